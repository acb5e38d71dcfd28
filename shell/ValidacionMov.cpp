#include "shell/ValidacionMov.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kMarco = "          ";
constexpr double kMmPorPulgada = 25.4;
constexpr double kPulgadasPorMm = 0.03937007874015748;

// TextosLiterales rows.
constexpr int kLitFrecMenor = 207;       // "Shock frequency must be greater than or equal to"
constexpr int kLitFrecMayor = 208;       // "Shock frequency must be less than or equal to"
constexpr int kLitVelPicoMenor = 209;    // "Shock peak velocity must be greater than or equal to"
constexpr int kLitVelPicoMayor = 210;    // "Shock peak velocity must be less than or equal to"
constexpr int kLitSinCarrera = 211;      // "Actualize the stroke value of the shock"
constexpr int kLitVelAmortMala = 212;    // "Invalid movement speed of the shock"
constexpr int kLitVelTravMala = 213;     // "Invalid movement speed of the traverse"
constexpr int kLitDesplNoPositivo = 220; // "The displacement of the traverse must be greater than"
constexpr int kLitDesplMalo = 269;       // "The displacement of the traverse is invalid"
constexpr int kLitPosAbsMala = 270;      // "The target position of the traverse is invalid"
constexpr int kMsgVelTravFuera = 72;     // Mensajes: "The top frame velocity must be between %s %s and %s %s"
// SistUnidades rows.
constexpr int kUniLongitud = 3;
constexpr int kUniVelocidad = 4;
constexpr int kUniFrecuencia = 5;

int Idioma() {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}
bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}
const AnsiString& Literal(int fila) {
    return TextosLiterales[2 * fila + Idioma()];
}
const AnsiString& Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

AnsiString Numero(double x) {
    return FloatToStrF(x, ffGeneral, 5, 0);
}
double AMostrado(double metrico) {
    return Imperial() ? metrico * kPulgadasPorMm : metrico;
}

void Avisar(const AnsiString& texto) {
    ShowMessage(kMarco + texto + kMarco);
}
// "%s %s %s": the relation phrase, the limit and its unit.
void AvisarLimite(int fila, const AnsiString& limite, const AnsiString& unidad) {
    Avisar(Format("%s %s %s", Literal(fila), limite, unidad));
}

// The text in metric units; false when it is not a number.
bool LeerMetrico(const AnsiString& texto, double& valor) {
    if (!TryStrToFloat(texto, valor)) return false;
    if (Imperial()) valor *= kMmPorPulgada;
    return true;
}

} // namespace

double TValidacionMov::Redondear4(double x) {
    return std::trunc(x * 10000.0 + (x > 0 ? 0.5 : -0.5)) * 0.0001;
}

AnsiString TValidacionMov::TextoMostrado(double metrico) {
    return Numero(AMostrado(metrico));
}

bool TValidacionMov::ValidarVelMovAmort(const AnsiString& texto, bool picoVelocidad, double carreraMm,
                                        double& valor) {
    double v = 0;
    if (!TryStrToFloat(texto, v)) {
        Avisar(Literal(kLitVelAmortMala));
        return false;
    }
    double f = v;
    if (picoVelocidad) {
        if (Imperial()) v *= kMmPorPulgada;
        if (!(carreraMm > 0.0) || !std::isfinite(carreraMm)) {
            Avisar(Literal(kLitSinCarrera));
            return false;
        }
        // The same conversion the cycling action commands with, once the stroke is stored.
        f = TEntorno::FrecuenciaVelPico(v, carreraMm);
    }
    const double minimo = Entorno->Config.FrecMinAmort, maximo = Entorno->Config.FrecMaxAmort;
    for (const bool bajo : {true, false}) {
        if (bajo ? !(f < minimo) : !(f > maximo)) continue;
        const double limite = bajo ? minimo : maximo;
        if (picoVelocidad)
            AvisarLimite(bajo ? kLitVelPicoMenor : kLitVelPicoMayor,
                         Numero(AMostrado(std::numbers::pi * carreraMm * limite)), Unidad(kUniVelocidad));
        else
            AvisarLimite(bajo ? kLitFrecMenor : kLitFrecMayor, Numero(limite), Unidad(kUniFrecuencia));
        return false;
    }
    valor = v;
    return true;
}

bool TValidacionMov::ValidarVelMovTrav(const AnsiString& texto, double& valor) {
    double v = 0;
    if (!LeerMetrico(texto, v)) {
        Avisar(Literal(kLitVelTravMala));
        return false;
    }
    const double minimo = Entorno->Config.VelMinTrav, maximo = Entorno->Config.VelMaxTrav;
    if (!(Redondear4(minimo) <= v && v <= Redondear4(maximo))) {
        const AnsiString& unidad = Unidad(kUniVelocidad);
        ShowMessage(Format(Mensajes[2 * kMsgVelTravFuera + Idioma()].c_str(), TextoMostrado(minimo), unidad,
                           TextoMostrado(maximo), unidad));
        return false;
    }
    valor = Entorno->Config.VelocidadTrav = v;
    return true;
}

bool TValidacionMov::ValidarDesplMovTrav(const AnsiString& texto, double& valor) {
    double d = 0;
    if (!LeerMetrico(texto, d)) {
        Avisar(Literal(kLitDesplMalo));
        return false;
    }
    if (!(d > 0)) {
        AvisarLimite(kLitDesplNoPositivo, "0", Unidad(kUniLongitud));
        return false;
    }
    valor = Entorno->Config.DesplazamientoTrav = d;
    return true;
}

bool TValidacionMov::ValidarPosAbsMovTrav(const AnsiString& texto, double& valor) {
    double p = 0;
    if (!LeerMetrico(texto, p)) {
        Avisar(Literal(kLitPosAbsMala));
        return false;
    }
    valor = Entorno->Config.PosicionAbsTrav = p;
    return true;
}
