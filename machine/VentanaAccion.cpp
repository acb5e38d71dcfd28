/*
 * Formats labelled measurements for the action panels and shows traverse velocity as block means.
 * Samples gather in TVelocidadMedia until a block is full; the mean then goes through TextoMedida
 * to the window, if one is installed, and the sums restart.
 */
#include "machine/VentanaAccion.h"

#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <cmath>

TVentanaAccion* VentanaAccion = nullptr;

namespace {
constexpr int kLitVel = 43;         // "Vel"
constexpr int kUnidadVelocidad = 4; // SistUnidades row
constexpr double kPulgadasPorMm = 0.03937007874015748;

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}
} // namespace

AnsiString TextoMedida(int literal, int unidad, double valor) {
    const int idioma = Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
    return Format("%s [%s]: %s", TextosLiterales[2 * literal + idioma], SistUnidades[2 * unidad + Imperial()],
                  FloatToStrF(valor, ffGeneral, 5, 0));
}

void TVelocidadMedia::Reiniciar() {
    Suma = 0.0;
    Cantidad = 0;
}

void TVelocidadMedia::Sumar(double mmps) {
    Suma += mmps;
    if (++Cantidad < kMuestras) return;
    // The sign is dropped after averaging, so opposite moves cancel: eight samples at 2 and eight
    // at -2 show 0.
    const double v = std::fabs(Suma / Cantidad) * (Imperial() ? kPulgadasPorMm : 1.0);
    if (VentanaAccion) VentanaAccion->setTextoFrecVel(TextoMedida(kLitVel, kUnidadVelocidad, v));
    Reiniciar();
}
