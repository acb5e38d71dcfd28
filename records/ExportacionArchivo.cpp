/*
 * Turns a test file held in memory into tab-separated text. Exportar picks the path and lets
 * GuardarSeguro supply the stream, on which a short-lived exporter runs ExportarArchivo. That
 * writes the file's heading and then either one table row per test or, for each test, its results
 * and the samples of its cycles. Text reaches the stream through EscribirLinea, whose ok_ flag
 * remembers the first failed write, so the methods in between need no checks of their own.
 * Quantities stay metric until they are formatted, when the helpers look up language and unit
 * system in Entorno.
 */
#include "records/ExportacionArchivo.h"

#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/SafeSave.h"
#include "records/Textos.h"

#include <algorithm>
#include <cmath>

namespace {

// TextosLiterales rows.
constexpr int kLitPosicion = 0;
constexpr int kLitDesplazamiento = 2;
constexpr int kLitVelocidad = 4;
constexpr int kLitFuerza = 5;
constexpr int kLitSensorExterno = 7;
constexpr int kLitTasaFuerza = 8;
constexpr int kLitFrecuencia = 13;
constexpr int kLitHora = 14;
constexpr int kLitFecha = 15;
constexpr int kLitReferencia = 16;
constexpr int kLitLote = 17;
constexpr int kLitCliente = 18;
constexpr int kLitObservaciones = 19;
constexpr int kLitCantEnsayos = 20;
constexpr int kLitRechazados = 21;
constexpr int kLitRechazado = 22;
constexpr int kLitPaso = 23;
constexpr int kLitComienzo = 24;
constexpr int kLitRango = 25;
constexpr int kLitCarrera = 26;
constexpr int kLitPrecarga = 27;
constexpr int kLitVelPicoPos = 28;
constexpr int kLitVelPicoNeg = 29;
constexpr int kLitCompresion = 30;
constexpr int kLitExpansion = 31;
constexpr int kLitTraccion = 32;
constexpr int kLitLongRegistro = 33;
constexpr int kLitTiempoMuestreo = 34;
constexpr int kLitPuntosRegistrados = 35;
constexpr int kLitDuracion = 175;
constexpr int kLitDesvMaxima = 176;
constexpr int kLitUmbralPos = 286;
constexpr int kLitUmbralNeg = 287;

// SistUnidades rows.
constexpr int kUniFuerza = 1;
constexpr int kUniLongitud = 3;
constexpr int kUniVelocidad = 4;
constexpr int kUniRigidez = 6;

constexpr double kMmPorPulgada = 25.4;
constexpr double kLbfPorKgf = 2.2046226218487757;
// A rate per inch is 2.54 times the rate per centimetre, so 1 kgf/cm becomes about 5.5997 in
// pounds-force per inch.
constexpr double kLbfPorPulgadaPorKgfPorCm = kLbfPorKgf * 2.54;

const char* const kTab = "\t";

// Column of the two-language tables. Only a stored 0 selects column 0; a missing Entorno or
// another value gives 1, so the index stays within the row.
int Idioma() {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

// Without an Entorno the export stays metric.
bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

// Rows hold two neighbouring texts, one per language: row 5 in language 1 is element 11.
const AnsiString& Lit(int fila) {
    return TextosLiterales[2 * fila + Idioma()];
}

const AnsiString& Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

// "Label: value".
AnsiString Etiqueta(int fila, const AnsiString& valor) {
    return Lit(fila) + ": " + valor;
}

// Five significant digits; whole values without a separator, scientific past five integer digits.
AnsiString Num(double v) {
    return FloatToStrF(v, ffGeneral, 5, 0);
}

// Serves velocities too: going from mm/s to in/s divides by the same 25.4.
double Longitud(double mm) {
    return Imperial() ? mm / kMmPorPulgada : mm;
}

double Fuerza(double kgf) {
    return Imperial() ? kgf * kLbfPorKgf : kgf;
}

// kgf/cm
double Rigidez(double kgfPorCm) {
    return Imperial() ? kgfPorCm * kLbfPorPulgadaPorKgfPorCm : kgfPorCm;
}

// A metric length or force in the unit system, with its unit label right after it.
AnsiString ConUnidad(double metrico, int filaUnidad) {
    // Any row other than kUniFuerza is converted as a length. That is right for lengths and
    // velocities but not for kUniRigidez, which has to go through Rigidez.
    return Num(filaUnidad == kUniFuerza ? Fuerza(metrico) : Longitud(metrico)) + Unidad(filaUnidad);
}

AnsiString Columna(int filaEtiqueta, int filaUnidad) {
    return Lit(filaEtiqueta) + " [" + Unidad(filaUnidad) + "]";
}

// Static test types 0 and 2 give ranges and register points as lengths, 1 and 3 as forces; -1 otherwise.
int UnidadRango(std::int32_t tipo) {
    // The -1 must not reach Unidad, where it would index before the table, so callers test for >=
    // 0 first.
    switch (tipo) {
    case kEnsTravFuerzaPosicion:
    case kEnsTravPosicionPosicion:
        return kUniLongitud;
    case kEnsTravFuerzaFuerza:
    case kEnsTravPosicionFuerza:
        return kUniFuerza;
    default:
        return -1;
    }
}

// The preload: a force for types 0 and 1, a length for 2 and 3.
int UnidadPrecarga(std::int32_t tipo) {
    // Preload and range can differ in kind: kEnsTravFuerzaPosicion has a force here and a length
    // in UnidadRango.
    switch (tipo) {
    case kEnsTravFuerzaPosicion:
    case kEnsTravFuerzaFuerza:
        return kUniFuerza;
    case kEnsTravPosicionPosicion:
    case kEnsTravPosicionFuerza:
        return kUniLongitud;
    default:
        return -1;
    }
}

bool UsaMaestra(const TConfigEns& c) {
    return (c.Flags & kConfigCurvaMaestra) != 0;
}

// |difference| to four decimals, in metric units before any conversion.
double RedondeoAbs(double diferencia) {
    // The sign is dropped: -1.23456 becomes 12346.1, is cut to 12346 and returns as 1.2346.
    // Differences below 0.00005 come out as exactly 0, which the d > 0 test in
    // ExportarResultadosTrav relies on.
    return std::trunc(std::fabs(diferencia) * 10000 + 0.5) * 0.0001;
}

// The deviation that is shown: the negative one when it is at least as large, a tie included.
struct DesvMaxima {
    // A signed fraction, which callers multiply by 100 for the percentage; ciclo is the index of
    // the cycle it belongs to, and a negative one means there is none to look up.
    double valor;
    std::int32_t ciclo;
};

// With -0.08 and 0.05 the result is -0.08, sign kept, together with the cycle of that side.
DesvMaxima getDesvMaxima(const TInfoEns& i) {
    if (-i.DesvMaxNeg >= i.DesvMaxPos) return {i.DesvMaxNeg, i.CicloDesvMaxNeg};
    return {i.DesvMaxPos, i.CicloDesvMaxPos};
}

// The first sample of a channel of the test's first cycle, the reference of the register points; none when
// the test has no cycle or that cycle no longer holds the channel.
bool PrimeraMuestra(const TEnsayo& e, int canal, float& valor) {
    // On false valor is left as it was, so callers must look at the result before they use it.
    const TCiclado* c = e.getCiclado(0);
    if (!c || c->Info.CantMuestras <= 0 || !c->getCanal(canal)) return false;
    valor = c->getCanal(canal)[0];
    return true;
}

// Channels as TCiclado::getCanal numbers them.
constexpr int kCanalPos = 0, kCanalFue = 2;

// The stored count bounds loops over fixed arrays, so it is limited to their size; a negative one
// becomes 0.
std::int32_t PtosMedidos(const TInfoEns& i) {
    return std::clamp<std::int32_t>(i.CantPtosReg, 0, TInfoEns::kMaxPtosReg);
}

} // namespace

bool TExportacionArchivo::Exportar(const TArchivo& archivo, const AnsiString& ruta, bool reporte) {
    // The parts are joined as they stand, with no separator added between directory and name.
    const AnsiString destino = ruta.IsEmpty() ? archivo.getDirectorio() + archivo.getNombre() + ".txt" : ruta;
    // The result of the lambda tells GuardarSeguro whether the text is complete, so a short write
    // anywhere in the export must end up as false here.
    return GuardarSeguro(destino, [&](std::FILE* f) {
        TExportacionArchivo exportacion(f);
        return exportacion.ExportarArchivo(archivo, reporte);
    });
}

// After the first failure further calls do nothing, so ok_ cannot return to true and no later line
// follows a gap.
void TExportacionArchivo::EscribirLinea(const AnsiString& texto) {
    if (!ok_) return;
    ok_ = EscribirBytes(f_, texto.data(), static_cast<std::size_t>(texto.Length())) &&
          EscribirBytes(f_, "\r\n", 2);
}

void TExportacionArchivo::NuevaLinea() {
    EscribirLinea(AnsiString());
}

bool TExportacionArchivo::ExportarArchivo(const TArchivo& archivo, bool reporte) {
    EscribirLinea(archivo.getNombre());
    EscribirLinea(Etiqueta(kLitFecha, archivo.getFechaTexto()));
    if (!archivo.getLote().IsEmpty()) EscribirLinea(Etiqueta(kLitLote, archivo.getLote()));
    if (!archivo.getCliente().IsEmpty()) EscribirLinea(Etiqueta(kLitCliente, archivo.getCliente()));
    if (!archivo.getObservaciones().IsEmpty())
        EscribirLinea(Etiqueta(kLitObservaciones, archivo.getObservaciones()));
    NuevaLinea();

    // A valid file configuration is written once up here, and the tests then leave theirs out.
    // Otherwise each test in the detailed layout prints its own, through the !valida argument
    // below.
    const bool valida = (archivo.Info.Flags & kInfoArchConfigValida) != 0;
    if (valida) ExportarConfiguracion(archivo.Config);
    AnsiString cantidad = Etiqueta(kLitCantEnsayos, Num(archivo.Info.CantEnsayos));
    // Rejection is a matter of the reference curve, so the count of rejected tests appears only
    // when the configuration uses one.
    if (valida && UsaMaestra(archivo.Config))
        cantidad += " (" + Num(archivo.Info.CantEnsRechazados) + " " + Lit(kLitRechazados) + ")";
    EscribirLinea(cantidad);

    const auto& ensayos = archivo.getEnsayos();
    if (reporte) {
        // A report without tests ends after the count, with no table heading.
        if (ensayos.empty()) return ok_;
        NuevaLinea();
        ExportarCabeceraTabla(archivo.Config);
        for (const auto& e : ensayos)
            ExportarFilaEnsayo(*e);
    } else {
        for (const auto& e : ensayos) {
            NuevaLinea();
            NuevaLinea();
            ExportarEnsayo(*e, !valida);
        }
    }
    return ok_;
}

// Column order must match ExportarFilaEnsayo. This heading goes by the file's configuration and
// the rows by each test's own, so the columns line up as long as both agree on test type,
// reference curve and number of points.
void TExportacionArchivo::ExportarCabeceraTabla(const TConfigEns& config) {
    AnsiString linea = Lit(kLitReferencia) + kTab + Lit(kLitFecha) + kTab + Lit(kLitHora);
    if (UsaMaestra(config)) linea += kTab + Lit(kLitDesvMaxima) + " [%]" + kTab + Lit(kLitRechazado);
    if (config.TipoEnsayo == kEnsayoEstatico) {
        const TConformEnsTrav& b = config.ConformEnsTrav;
        const int unidad = UnidadRango(b.Tipo);
        const std::int32_t puntos = std::clamp<std::int32_t>(b.CantPtosReg, 0, TConformEnsTrav::kMaxPtosReg);
        for (std::int32_t i = 0; i < puntos; ++i) {
            // The tab is added even when the type has no known unit, so the column keeps its place
            // with an empty heading.
            linea += kTab;
            if (unidad >= 0) linea += ConUnidad(b.PtosReg[i], unidad);
        }
    }
    EscribirLinea(linea);
}

void TExportacionArchivo::ExportarFilaEnsayo(const TEnsayo& ensayo) {
    const TConfigEns& config = ensayo.Config;
    const TInfoEns& info = ensayo.Info;
    AnsiString linea = ensayo.getNombre() + kTab + ensayo.getFechaTexto() + kTab + ensayo.getHoraTexto();
    if (UsaMaestra(config)) {
        // The fraction becomes a percentage, 0.034 giving 3.4; the % sign stands in the heading.
        // The tab after it opens the rejected column, which stays empty for an accepted test.
        linea += kTab + Num(getDesvMaxima(info).valor * 100) + kTab;
        if (ensayo.EsRechazado()) linea += "X";
    }
    if (config.TipoEnsayo == kEnsayoEstatico) {
        const std::int32_t tipo = config.ConformEnsTrav.Tipo;
        // Types 0 and 2 register at lengths and show the force reached; 1 and 3 the reverse.
        const int unidad = UnidadRango(tipo) == kUniLongitud ? kUniFuerza : kUniLongitud;
        // An unknown type falls into the length branch above, so this flag is what keeps its cells
        // empty.
        const bool conValor = UnidadRango(tipo) >= 0;
        // Channel and measured array must describe the same quantity, since the first sample of
        // one is subtracted from the other.
        const int canal = unidad == kUniFuerza ? kCanalFue : kCanalPos;
        const double* medidos = unidad == kUniFuerza ? info.FuePtosReg : info.PosPtosReg;
        float referencia = 0;
        // Cells show the change since the first sample: a force of 12.5 with a first sample of 2.5
        // prints as 10 plus its unit. Without that sample they stay empty but keep their tabs.
        const bool conReferencia = conValor && PrimeraMuestra(ensayo, canal, referencia);
        for (std::int32_t i = 0; i < PtosMedidos(info); ++i) {
            linea += kTab;
            if (conReferencia) linea += ConUnidad(RedondeoAbs(medidos[i] - referencia), unidad);
        }
    }
    EscribirLinea(linea);
}

void TExportacionArchivo::ExportarConfiguracion(const TConfigEns& config) {
    if (config.TipoEnsayo == kEnsayoFrecuencia)
        ExportarConformAmort(config.ConformEnsAmort);
    else if (config.TipoEnsayo == kEnsayoEstatico)
        ExportarConformTrav(config.ConformEnsTrav);
    if (UsaMaestra(config)) {
        EscribirLinea(Etiqueta(kLitUmbralPos, Num(config.UmbralDispPos * 100) + "%"));
        // The lower threshold is negated for display, so a stored 0.05 prints as -5%.
        EscribirLinea(Etiqueta(kLitUmbralNeg, Num(-config.UmbralDispNeg * 100) + "%"));
    }
}

void TExportacionArchivo::ExportarConformAmort(const TConformEnsAmort& a) {
    // The count comes from the record and is limited to the size of its tables.
    const int filas = std::clamp(a.CantBarridos, 0, TConformEnsAmort::kMaxBarridos);
    for (int i = 0; i < filas; ++i) {
        AnsiString linea = Num(a.getFrecBarrido(i)) + "Hz";
        if (i > 0) {
            // A stored step of 0 means the step has to be worked out from the neighbouring rows: 2
            // Hz after 1.5 Hz prints a step of 0.5. The first row has no predecessor and shows no
            // step.
            const double paso =
                a.Pasos[i] != 0 ? a.getFrecPaso(i) : a.getFrecBarrido(i) - a.getFrecBarrido(i - 1);
            linea += " (" + Etiqueta(kLitPaso, Num(paso)) + "Hz)";
        }
        EscribirLinea(linea);
    }
}

void TExportacionArchivo::ExportarConformTrav(const TConformEnsTrav& b) {
    AnsiString tipo;
    // The type is checked before it indexes the four names; outside 0 to 3 the name stays blank
    // and the line is still written.
    if (b.Tipo >= 0 && b.Tipo < 4) tipo = Lit(NombresTiposEnsTrav[b.Tipo]);
    EscribirLinea(tipo + " (" + Lit(b.Flags & kEnsTravCompresion ? kLitCompresion : kLitTraccion) + ")");
    const int unidadPrecarga = UnidadPrecarga(b.Tipo);
    const int unidadRango = UnidadRango(b.Tipo);
    // An unknown type leaves both values empty while their labels still appear.
    const AnsiString precarga = unidadPrecarga >= 0 ? ConUnidad(b.Precarga, unidadPrecarga) : AnsiString();
    const AnsiString rango = unidadRango >= 0 ? ConUnidad(b.RangoMedicion, unidadRango) : AnsiString();
    EscribirLinea(Etiqueta(kLitComienzo, precarga) + "    " + Etiqueta(kLitRango, rango));
}

void TExportacionArchivo::ExportarEnsayo(const TEnsayo& ensayo, bool conConfiguracion) {
    const TConfigEns& config = ensayo.Config;
    const TInfoEns& info = ensayo.Info;
    EscribirLinea(ensayo.getNombre());
    EscribirLinea(Etiqueta(kLitHora, ensayo.getHoraTexto()));
    if (!ensayo.getObservaciones().IsEmpty())
        EscribirLinea(Etiqueta(kLitObservaciones, ensayo.getObservaciones()));
    if (conConfiguracion) ExportarConfiguracion(config);
    NuevaLinea();
    // Duracion is held in days and a day has 86400 seconds, so 0.001 prints as 86.4s.
    EscribirLinea(Etiqueta(kLitDuracion, Num(info.Duracion * 86400) + "s"));
    if (UsaMaestra(config)) {
        const DesvMaxima d = getDesvMaxima(info);
        AnsiString linea = Etiqueta(kLitDesvMaxima, Num(d.valor * 100) + "%");
        // A negative index is not looked up, and the lookup itself may find no cycle. In both
        // cases the line ends after the percentage, without frequency or rejection mark.
        const TCiclado* ciclo = d.ciclo >= 0 ? ensayo.getCiclado(d.ciclo) : nullptr;
        if (config.TipoEnsayo == kEnsayoFrecuencia && ciclo) {
            linea += " - " + Num(ciclo->Info.Frecuencia) + "Hz";
            if (ensayo.EsRechazado()) linea += " (" + Lit(kLitRechazado) + ")";
        }
        EscribirLinea(linea);
    }
    if (config.TipoEnsayo == kEnsayoFrecuencia)
        ExportarResultadosAmort(info);
    else if (config.TipoEnsayo == kEnsayoEstatico)
        ExportarResultadosTrav(ensayo);
    for (int i = 0; i < ensayo.getCantCiclados(); ++i)
        ExportarCiclado(config.TipoEnsayo, *ensayo.getCiclado(i));
}

void TExportacionArchivo::ExportarResultadosAmort(const TInfoEns& info) {
    EscribirLinea(Etiqueta(kLitCarrera, ConUnidad(info.CarreraEnsDin, kUniLongitud)));
    EscribirLinea(Etiqueta(kLitPrecarga, ConUnidad(info.PrecargaEnsDin, kUniFuerza)));
}

void TExportacionArchivo::ExportarResultadosTrav(const TEnsayo& ensayo) {
    const TInfoEns& info = ensayo.Info;
    const TConformEnsTrav& b = ensayo.Config.ConformEnsTrav;
    const std::int32_t puntos = PtosMedidos(info);
    // Returning here keeps the title and column headings from appearing above an empty table.
    if (puntos == 0) return;
    NuevaLinea();
    EscribirLinea(Lit(kLitPuntosRegistrados) + ":");
    EscribirLinea(Columna(kLitDesplazamiento, kUniLongitud) + kTab + Columna(kLitFuerza, kUniFuerza) + kTab +
                  Columna(kLitTasaFuerza, kUniRigidez));
    // Both references are fetched once, before the loop. Position and force can be missing
    // independently, and each then blanks only its own column and the rate.
    float pos0 = 0, fue0 = 0;
    const bool conPos = PrimeraMuestra(ensayo, kCanalPos, pos0);
    const bool conFue = PrimeraMuestra(ensayo, kCanalFue, fue0);
    const bool conSensor = (b.Flags & kEnsTravSensorAnalogico) != 0;
    for (std::int32_t i = 0; i < puntos; ++i) {
        // The factor 10 in the rate below turns kgf/mm into kgf/cm: 50 kgf over 2.5 mm gives 200,
        // or 1119.9 once converted to imperial. A displacement that rounds to 0 prints "-" instead
        // of dividing by zero.
        const double d = RedondeoAbs(info.PosPtosReg[i] - pos0);
        const double f = RedondeoAbs(info.FuePtosReg[i] - fue0);
        AnsiString linea = conPos ? Num(Longitud(d)) : AnsiString();
        linea += kTab;
        if (conFue) linea += Num(Fuerza(f));
        linea += kTab;
        // kgf/cm from the rounded metric values, then converted.
        if (conPos && conFue) linea += d > 0 ? Num(Rigidez(f / d * 10)) : AnsiString("-");
        EscribirLinea(linea);
        // Follows each point as a line of its own; its wording is fixed and does not change with
        // the language setting.
        if (conSensor)
            EscribirLinea("Sensor analogico: " + b.getNombreSensorExterno() + kTab +
                          "Canal: " + IntToStr(b.NroSensorExterno));
    }
}

void TExportacionArchivo::ExportarCiclado(std::int32_t tipoEnsayo, const TCiclado& ciclado) {
    const TInfoCic& info = ciclado.Info;
    const std::int32_t n = info.CantMuestras;
    // A channel that the cycle does not hold comes back as a null pointer, and both the heading
    // and the rows below leave its column out.
    const float* pos = ciclado.getPosicion();
    const float* vel = ciclado.getVelocidad();
    const float* fue = ciclado.getFuerza();
    const float* sensor = ciclado.getSensorExterno();
    // Checked before anything is written, so a cycle without samples or channels leaves not even a
    // blank line.
    if (n <= 0 || !(pos || vel || fue || sensor)) return;

    NuevaLinea();
    if (tipoEnsayo == kEnsayoFrecuencia) {
        EscribirLinea(Etiqueta(kLitFrecuencia, Num(info.Frecuencia) + "Hz"));
        // A peak whose channel is gone or whose index lies outside the samples has no line.
        const auto pico = [&](int filaEtiqueta, std::int32_t idx, int filaSentido) {
            if (!vel || !fue || idx < 0 || idx >= n) return;
            EscribirLinea(Etiqueta(filaEtiqueta, ConUnidad(vel[idx], kUniVelocidad)) + " -> " +
                          Etiqueta(kLitFuerza, ConUnidad(fue[idx], kUniFuerza)) + " (" + Lit(filaSentido) +
                          ")");
        };
        pico(kLitVelPicoPos, info.IdxVelMax, kLitCompresion);
        pico(kLitVelPicoNeg, info.IdxVelMin, kLitExpansion);
    }
    EscribirLinea(Etiqueta(kLitLongRegistro, Num(n)));
    if (tipoEnsayo == kEnsayoFrecuencia)
        EscribirLinea(Etiqueta(kLitTiempoMuestreo, Num(info.PeriodoMuestreo) + "s"));

    // Later columns bring their own leading tab, so without positions the line starts with one.
    // The rows below are built by the same rule, which keeps values under their headings.
    AnsiString cabecera = pos ? Columna(kLitPosicion, kUniLongitud) : AnsiString();
    if (vel) cabecera += kTab + Columna(kLitVelocidad, kUniVelocidad);
    if (fue) cabecera += kTab + Columna(kLitFuerza, kUniFuerza);
    if (sensor) cabecera += kTab + Columna(kLitSensorExterno, kUniLongitud);
    EscribirLinea(cabecera);

    // The position column comes first, without a leading tab; the time channel is never exported.
    AnsiString linea;
    // Testing ok_ here spares the formatting of the remaining samples once a write has failed.
    for (std::int32_t i = 0; i < n && ok_; ++i) {
        linea = pos ? Num(Longitud(pos[i])) : AnsiString();
        if (vel) linea += kTab + Num(Longitud(vel[i]));
        if (fue) linea += kTab + Num(Fuerza(fue[i]));
        if (sensor) linea += kTab + Num(Longitud(sensor[i]));
        EscribirLinea(linea);
    }
}
