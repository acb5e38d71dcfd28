#pragma once
// The measuring half of the cycling action, free of I/O: each machine sample of the shock actuator feeds
// the raw reversal detector (cycle count, frequency, stroke) and is resampled at 1,024 points per commanded
// cycle through the three FIR filters into a ring; the measuring phase collects from the ring and averages
// N cycles into one; free cycling cuts the ring into cycles for the live plot.
//
// Ring entries at least D places behind the head hold a time and the three filtered values of that time, D
// being the largest filter delay. Everything is allocated at construction except the collection arrays,
// which grow by doubling.

#include "machine/IdxCirc.h"
#include "machine/MovCicParam.h"
#include "machine/MuestraMaquina.h"
#include "records/VectFloat.h"

#include <cstdint>
#include <vector>

class TFiltro;
class TGraficosAccion;

class TCadenaMovCic {
public:
    static constexpr int kPuntosPorCiclo = 1024;
    // Length of the averaged cycle's arrays; longer cycles are cut to it.
    static constexpr int kMaxPuntosPromedio = 2048;

    // A null filter passes its channel unfiltered, with delay 0. The filters are reset here.
    TCadenaMovCic(TFiltro* filtroPos, TFiltro* filtroVel, TFiltro* filtroFue);
    TCadenaMovCic(const TCadenaMovCic&) = delete;
    TCadenaMovCic& operator=(const TCadenaMovCic&) = delete;

    // Fresh detectors with the machine's minimum stroke (mm); no stroke measured yet.
    void IniciarDetectores(double carreraMin);
    // Counters 0, resampling time 0, sample copies zero.
    void Reiniciar();

    // Steps before the phase handler. False for a sample without a new shock-position measurement, which
    // changes nothing. frecComandada (Hz) sets the resampling step; without a positive one nothing is
    // resampled.
    bool ProcesarMuestra(const TMuestraMaquina& m, double frecComandada);
    // The last processed sample completed a top (bottom) reversal of the raw signal.
    bool getTope() const { return Tope; }
    bool getFondo() const { return Fondo; }
    // At a bottom reversal: the first stroke becomes the detector's; later the board's stroke (mm) must stay
    // within 10 % of it. False when it does not.
    bool VerificarCarrera(double carreraPlaca);
    // Steps after the phase handler: sample copies move on.
    void CerrarMuestra(const TMuestraMaquina& m);

    // Measuring collection. Reiniciar starts it over at the next Colectar; Colectar takes every ring entry
    // up to the head, forces less the preload (kgf). False when an array failed to grow.
    void ReiniciarColeccion() { LectorColeccion = -1; }
    bool Colectar(double precarga);
    void VaciarColeccion();
    std::int32_t getCantColectada() const { return ColTiempo.getCantidad(); }
    const TVectFloat& getColeccionPosicion() const { return ColPosicion; }
    const TVectFloat& getColeccionVelocidad() const { return ColVelocidad; }
    const TVectFloat& getColeccionFuerza() const { return ColFuerza; }
    const TVectFloat& getColeccionTiempo() const { return ColTiempo; }

    // Averages the first n whole cycles of the collection that follow its first top reversal into one cycle
    // as long as the shortest of them, positions centred on the middle of the stroke. False while the
    // collection does not hold them yet.
    bool Promediar(int n);
    const float* getPromPosicion() const { return PromPosicion.data(); }
    const float* getPromVelocidad() const { return PromVelocidad.data(); }
    const float* getPromFuerza() const { return PromFuerza.data(); }
    double getPeriodoProm() const { return PeriodoProm; } // s
    std::int32_t getCantProm() const { return CantProm; }

    // Free-cycling live plot: each cycle between two top reversals of the filtered signal is handed to the
    // charts once it is complete, centred like the average, with its own time axis from 0. False when an
    // array failed to grow.
    bool AvanzarGraficoLibre(double precarga, TGraficosAccion* graficos);

    std::int32_t getRetardo() const { return D; }
    std::int32_t getTamanoAnillo() const { return Indice.getTamano(); }
    std::int32_t getCabeza() const { return Indice.getCabeza(); }

    // Top reversals since the phase began; the action sets it to -1 at each phase entry and while the board
    // says the frequency has not settled.
    std::int32_t CuentaCiclos = 0;
    std::int32_t CuentaTopes = 0; // up to 3
    double FrecMedida = 0.0;      // Hz
    double PrimeraCarrera = -1.0; // mm, -1 until measured
    TMovCicParam Detector{0.0};   // raw signal

    // Copies of earlier samples.
    TMuestraMaquina PrevioProcesado{};
    TMuestraMaquina UltimaVelNoCero{};
    TMuestraMaquina AnteriorVelNoCero{};
    TMuestraMaquina VelNoCeroEnTope{};

private:
    void Remuestrear(const TMuestraMaquina& m, double frecComandada);
    double Filtrar(TFiltro* f, double x);
    std::int32_t Atras(std::int32_t i, std::int32_t k) const { return Indice.Sumar(i, -k); }

    TFiltro* FiltroPos;
    TFiltro* FiltroVel;
    TFiltro* FiltroFue;
    std::int32_t DP, DV, DF, D;

    bool Tope = false;
    bool Fondo = false;
    double TMedio = 0.0, TMedioPrevio = 0.0; // s
    double VelEst = 0.0, VelEstPrevia = 0.0; // mm/s at the sample times
    double TR = 0.0;                         // next resampling time, s

    TIdxCirc Indice;
    std::vector<double> AnPos, AnVel, AnFue, AnTiempo;

    std::int32_t LectorColeccion = -1;
    TVectFloat ColPosicion, ColVelocidad, ColFuerza, ColTiempo;

    std::vector<float> PromPosicion, PromVelocidad, PromFuerza;
    double PeriodoProm = 0.0;
    std::int32_t CantProm = 0;

    TMovCicParam DetectorLibre{0.0};
    std::int32_t LectorLibre = 0;
    std::int32_t CantLibre = -1; // -1: waiting for the first cycle boundary
    double InicioLibre = 0.0;    // s
    TVectFloat LibPosicion, LibVelocidad, LibFuerza, LibTiempo;
};
