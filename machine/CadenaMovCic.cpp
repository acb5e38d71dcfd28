/*
 * Turns the shock actuator's samples into evenly spaced, filtered points and cuts those into
 * cycles at top reversals, for the averaged cycle or the live plot. For each sample
 * ProcesarMuestra runs the reversal detector and resamples into the ring, then Colectar or
 * AvanzarGraficoLibre drains the ring through a read index of its own. CerrarMuestra comes last,
 * because the next resampling interpolates from the sample it stores. Both readers look D entries
 * behind their index, where all three filter outputs are already in place. Promediar works on the
 * collected arrays alone and can be called again until they hold enough cycles.
 */
#include "machine/CadenaMovCic.h"

#include "machine/GraficosAccion.h"
#include "records/Filtro.h"
#include "records/Senales.h"

#include <algorithm>
#include <cmath>

namespace {

std::int32_t Retardo(const TFiltro* f) {
    return f ? f->getRetardo() : 0;
}

} // namespace

// The initialisers run in declaration order, so the delays and D must stay declared before Indice,
// and Indice before the arrays sized from it. With a largest delay of 50 the ring has 2 x 50 +
// 1024 + 1 = 1125 entries.
TCadenaMovCic::TCadenaMovCic(TFiltro* filtroPos, TFiltro* filtroVel, TFiltro* filtroFue)
    : FiltroPos(filtroPos), FiltroVel(filtroVel), FiltroFue(filtroFue), DP(Retardo(filtroPos)),
      DV(Retardo(filtroVel)), DF(Retardo(filtroFue)), D(std::max({DP, DV, DF, 0})),
      Indice(2 * D + kPuntosPorCiclo + 1), AnPos(Indice.getTamano()), AnVel(Indice.getTamano()),
      AnFue(Indice.getTamano()), AnTiempo(Indice.getTamano()), PromPosicion(kMaxPuntosPromedio),
      PromVelocidad(kMaxPuntosPromedio), PromFuerza(kMaxPuntosPromedio) {
    for (TFiltro* f : {FiltroPos, FiltroVel, FiltroFue})
        if (f) f->Reiniciar();
}

void TCadenaMovCic::IniciarDetectores(double carreraMin) {
    Detector = TMovCicParam(carreraMin);
    DetectorLibre = TMovCicParam(carreraMin);
    PrimeraCarrera = -1.0;
}

// TR returns to 0 and the zeroed sample copy becomes the left end of the first interpolation, so
// sample times should start again near 0 as well. At 2 Hz a first sample at 10 s would ask for
// 20,480 points at once. The detectors, the filters and the ring keep their state.
void TCadenaMovCic::Reiniciar() {
    CuentaCiclos = 0;
    CuentaTopes = 0;
    TR = 0.0;
    TMedio = TMedioPrevio = VelEst = VelEstPrevia = 0.0;
    PrevioProcesado = UltimaVelNoCero = AnteriorVelNoCero = VelNoCeroEnTope = TMuestraMaquina{};
    Tope = Fondo = false;
}

bool TCadenaMovCic::ProcesarMuestra(const TMuestraMaquina& m, double frecComandada) {
    // Cleared before the early return, so that a sample without a new measurement does not report
    // the previous reversal again.
    Tope = Fondo = false;
    if (m.PosAmort.DeltaT == 0.0) return false;

    Detector.Actualizar(m.PosAmort.NetaCruda, m.PosAmort.VelocidadNeta);
    Tope = Detector.MaximoDetectado;
    Fondo = Detector.MinimoDetectado;
    if (Tope) {
        ++CuentaCiclos;
        if (CuentaTopes < 3) ++CuentaTopes;
        // Reversal times are those of the last sample before each sign change of the velocity.
        const double periodo = UltimaVelNoCero.PosAmort.TiempoAcum - VelNoCeroEnTope.PosAmort.TiempoAcum;
        // The first top has no earlier one to measure from, hence the count of 2. Tops whose last
        // moving samples lie at 2.0 s and 2.5 s give 1 / 0.5 = 2 Hz.
        if (CuentaTopes >= 2 && periodo > 0.0) FrecMedida = 1.0 / periodo;
    }
    Remuestrear(m, frecComandada);
    return true;
}

bool TCadenaMovCic::VerificarCarrera(double carreraPlaca) {
    if (PrimeraCarrera == -1.0) {
        PrimeraCarrera = Detector.Carrera;
        return true;
    }
    // A first stroke of 50 mm accepts 45 to 55 mm afterwards. The reference stays the first stroke
    // and does not follow later ones, so a slow drift is caught too.
    return std::fabs(carreraPlaca - PrimeraCarrera) <= 0.1 * PrimeraCarrera;
}

void TCadenaMovCic::CerrarMuestra(const TMuestraMaquina& m) {
    // Must precede the update below: at this point UltimaVelNoCero is still the last moving sample
    // before the reversal, which the next period is measured from.
    if (Tope) VelNoCeroEnTope = UltimaVelNoCero;
    if (m.PosAmort.VelocidadNeta != 0.0) {
        AnteriorVelNoCero = UltimaVelNoCero;
        UltimaVelNoCero = m;
    }
    PrevioProcesado = m;
}

double TCadenaMovCic::Filtrar(TFiltro* f, double x) {
    if (!f) return x;
    double y = 0.0;
    f->Filtrar(&y, x);
    return y;
}

void TCadenaMovCic::Remuestrear(const TMuestraMaquina& m, double frecComandada) {
    const TMuestraMaquina& p = PrevioProcesado;
    const double t = m.Segundos;
    const double t0 = p.Segundos;

    // The measured velocity belongs to the middle of its interval; move it to the sample time.
    TMedioPrevio = TMedio;
    TMedio = (t + t0) * 0.5;
    const double v = m.PosAmort.VelocidadNeta;
    const double pendiente =
        TMedio != TMedioPrevio ? (v - p.PosAmort.VelocidadNeta) / (TMedio - TMedioPrevio) : 0.0;
    VelEstPrevia = VelEst;
    // Extends the slope between the two interval middles by half an interval. With 90 mm/s at
    // 0.009 s and 100 mm/s at 0.011 s the slope is 5000 mm/s², so the sample at 0.012 s gets 100 +
    // 0.002 x 5000 x 0.5 = 105 mm/s.
    VelEst = v + (t - t0) * pendiente * 0.5;

    const double paso = 1.0 / (frecComandada * kPuntosPorCiclo);
    // A zero frequency gives an infinite step and a negative one would move TR backwards, so the
    // loop below would never end. The velocity estimates above are updated first and stay current
    // even when nothing is resampled.
    if (!(paso > 0.0) || !std::isfinite(paso)) return;
    while (TR < t) {
        double pos, vel, fue;
        if (!InterpolarLineal(&pos, TR, m.PosAmort.Neta, p.PosAmort.Neta, t, t0) ||
            !InterpolarLineal(&vel, TR, VelEst, VelEstPrevia, t, t0) ||
            !InterpolarLineal(&fue, TR, m.FuerzaAmort.Neta, p.FuerzaAmort.Neta, t, t0))
            break;
        // Each filter output belongs to the input its delay earlier, so it goes that far behind the head.
        const std::int32_t cabeza = Indice.getCabeza();
        // With DP = 10 the output for head 100 lands in entry 90, whose time was stored when the
        // head stood there. Time has no delay and goes to the head itself.
        AnPos[Atras(cabeza, DP)] = Filtrar(FiltroPos, pos);
        AnVel[Atras(cabeza, DV)] = Filtrar(FiltroVel, vel);
        AnFue[Atras(cabeza, DF)] = Filtrar(FiltroFue, fue);
        AnTiempo[cabeza] = TR;
        Indice.Avanzar();
        TR += paso;
    }
}

bool TCadenaMovCic::Colectar(double precarga) {
    const std::int32_t cabeza = Indice.getCabeza();
    if (LectorColeccion == -1) {
        // The call that starts a collection only marks the head and takes nothing. Because reading
        // lags by D, the first D entries collected later date from before this mark.
        LectorColeccion = cabeza;
        VaciarColeccion();
    }
    bool ok = true;
    while (LectorColeccion != cabeza) {
        const std::int32_t e = Atras(LectorColeccion, D);
        // The chain stops at the first array that fails, so the ones before it end up one longer.
        // The reader still moves on, and the entry is not tried again.
        const bool agregado = ColPosicion.Agregar(static_cast<float>(AnPos[e])) &&
                              ColVelocidad.Agregar(static_cast<float>(AnVel[e])) &&
                              ColFuerza.Agregar(static_cast<float>(AnFue[e] - precarga)) &&
                              ColTiempo.Agregar(static_cast<float>(AnTiempo[e]));
        ok = ok && agregado;
        LectorColeccion = Indice.Sumar(LectorColeccion, 1);
    }
    return ok;
}

void TCadenaMovCic::VaciarColeccion() {
    ColPosicion.Vaciar();
    ColVelocidad.Vaciar();
    ColFuerza.Vaciar();
    ColTiempo.Vaciar();
}

// Needs n + 1 top reversals: the first opens cycle 0 and the last only closes cycle n - 1. For n =
// 3 and cycles of 1024, 1022 and 1025 points the result has 1022. While this returns false the
// averaged arrays may hold undivided sums, so read them only after true.
bool TCadenaMovCic::Promediar(int n) {
    if (n < 1) return false;
    // The four arrays may differ in length after a failed append; walk only what all of them hold.
    const std::int32_t total = std::min({ColPosicion.getCantidad(), ColVelocidad.getCantidad(),
                                         ColFuerza.getCantidad(), ColTiempo.getCantidad()});
    // Centred on the middle of the stroke as last detected: until the first bottom reversal the detector's
    // minimum is not known, so a centre taken while collecting would shift the first cycles.
    const double centro = (Detector.PosMaxima + Detector.PosMinima) * 0.5;
    TMovCicParam detector(Detector.CarreraMin);
    int ciclo = -1;
    std::int32_t j = 0;
    std::int32_t menor = 0;
    // Skips the D entries that precede the start of the collection.
    for (std::int32_t i = D; i < total; ++i) {
        detector.Actualizar(ColPosicion[i], ColVelocidad[i]);
        if (detector.MaximoDetectado) {
            ++ciclo;
            if (ciclo == 1)
                menor = j;
            else if (ciclo > 1)
                menor = std::min(menor, j);
            j = 0;
            if (ciclo == n) {
                PeriodoProm = total >= 2 ? double{ColTiempo[1]} - double{ColTiempo[0]} : 0.0;
                CantProm = std::min(menor, kMaxPuntosPromedio);
                return true;
            }
        }
        if (ciclo >= 0) {
            if (j < kMaxPuntosPromedio) {
                const std::size_t k = static_cast<std::size_t>(j);
                const float pos = static_cast<float>(ColPosicion[i] - centro);
                if (ciclo == 0) {
                    PromPosicion[k] = pos;
                    PromVelocidad[k] = ColVelocidad[i];
                    PromFuerza[k] = ColFuerza[i];
                } else {
                    // Where cycle 0 was shorter than this one, the sum starts from an old value.
                    // Such points lie at or beyond the shortest length, outside CantProm.
                    PromPosicion[k] += pos;
                    PromVelocidad[k] += ColVelocidad[i];
                    PromFuerza[k] += ColFuerza[i];
                }
                if (ciclo == n - 1) {
                    PromPosicion[k] /= static_cast<float>(n);
                    PromVelocidad[k] /= static_cast<float>(n);
                    PromFuerza[k] /= static_cast<float>(n);
                }
            }
            ++j;
        }
    }
    return false;
}

bool TCadenaMovCic::AvanzarGraficoLibre(double precarga, TGraficosAccion* graficos) {
    const std::int32_t cabeza = Indice.getCabeza();
    if (CuentaCiclos < 1) {
        // Until a top has been counted the reader is held at the head, so plotting starts with
        // fresh entries and the backlog is dropped.
        LectorLibre = cabeza;
        CantLibre = -1;
        InicioLibre = 0.0;
        return true;
    }
    bool ok = true;
    while (LectorLibre != cabeza) {
        const std::int32_t e = Atras(LectorLibre, D);
        const double pos = AnPos[e];
        DetectorLibre.Actualizar(pos, AnVel[e]);
        if (DetectorLibre.MaximoDetectado) {
            if (CantLibre > 0 && graficos) {
                // Centred when complete, for the reason given in Promediar.
                const float centro = static_cast<float>((Detector.PosMaxima + Detector.PosMinima) * 0.5);
                // Shifting in place is done once per cycle, as the arrays are emptied right after
                // the charts get them.
                for (std::int32_t k = 0; k < CantLibre; ++k)
                    LibPosicion[k] -= centro;
                graficos->setDatos(LibPosicion.getDatos(), LibVelocidad.getDatos(), LibFuerza.getDatos(),
                                   LibTiempo.getDatos(), 0.0, 0.0, CantLibre);
                graficos->IniciarSeriesTiempoReal();
                graficos->GraficarTiempoReal();
            }
            LibPosicion.Vaciar();
            LibVelocidad.Vaciar();
            LibFuerza.Vaciar();
            LibTiempo.Vaciar();
            // The entry at the reversal opens the new cycle and is appended below with time 0. The
            // first reversal, coming from -1, draws nothing.
            CantLibre = 0;
            InicioLibre = AnTiempo[e];
        }
        if (CantLibre >= 0) {
            const bool agregado = LibPosicion.Agregar(static_cast<float>(pos)) &&
                                  LibVelocidad.Agregar(static_cast<float>(AnVel[e])) &&
                                  LibFuerza.Agregar(static_cast<float>(AnFue[e] - precarga)) &&
                                  LibTiempo.Agregar(static_cast<float>(AnTiempo[e] - InicioLibre));
            if (agregado)
                ++CantLibre;
            else
                ok = false;
        }
        LectorLibre = Indice.Sumar(LectorLibre, 1);
    }
    return ok;
}
