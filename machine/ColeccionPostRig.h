#pragma once
// What the post-rig action collects while its curves run, and how a frequency-and-stroke run is cut into
// cycles afterwards; free of I/O, so both are exercised on arrays. Per machine in use: position (mm),
// velocity (mm/s), force (kgf) and, with the analog option, the analog value; one time series (s) for all.

#include "platform/vcl/AnsiString.h"
#include "records/TablaSin.h"
#include "records/VectFloat.h"

#include <cstdint>
#include <vector>

struct TMuestraMaquina;

// The samples of one cycle of one curve: a sine row, the cycle within it and a range of collected steps.
struct TTramoPostRig {
    std::int32_t Fila = 0;  // 0-based sine row
    std::int32_t Ciclo = 0; // 0-based cycle within the row
    std::int32_t Desde = 0; // first collected step
    std::int32_t Cantidad = 0;
};

class TColeccionPostRig {
public:
    static constexpr int kMaxMaquinas = 4;

    // For n machines (1 .. 4), with or without the analog series. Empties what was collected.
    void Iniciar(int n, bool conAnalogico);
    // Room for this many steps, so that collecting does not allocate; best effort.
    void Reservar(std::int32_t pasos);
    // One step: each machine's net position, net velocity and net force, its analog value (with the analog
    // option; else analogicos may be null), then the time. False when a series cannot grow: the step is then
    // not counted, and what was appended of it stays past getCantidad.
    bool Agregar(const TMuestraMaquina* muestras, const float* analogicos, double t);
    void Vaciar();

    std::int32_t getCantidad() const { return Cantidad; }
    int getMaquinas() const { return N; }
    bool getConAnalogico() const { return ConAnalogico; }
    const TVectFloat& getPosicion(int i) const { return Posicion[i]; }
    const TVectFloat& getVelocidad(int i) const { return Velocidad[i]; }
    const TVectFloat& getFuerza(int i) const { return Fuerza[i]; }
    const TVectFloat& getAnalogico(int i) const { return Analogico[i]; }
    const TVectFloat& getTiempo() const { return Tiempo; }

    // Cuts one curve's run into the cycles of its sine rows: a cycle closes at each bottom reversal of the
    // position (stroke-reversal detector with the minimum stroke, mm) and at the last step; the samples run
    // from the previous close up to, not including, the closing step. Rows in use are taken within 0 .. 10
    // and rows of no cycles are passed over, as the table built from them holds none; reversals after the
    // last row give nothing.
    static std::vector<TTramoPostRig> DividirEnCiclos(const float* posicion, const float* velocidad,
                                                      std::int32_t n, const TTablaSin& tabla,
                                                      double carreraMin);
    // "Col %d Cur %d Rep %d": the curve (0-based), the row and the cycle (1-based).
    static AnsiString NombreCiclo(int curva, const TTramoPostRig& tramo);

private:
    int N = 0;
    bool ConAnalogico = false;
    std::int32_t Cantidad = 0;
    TVectFloat Posicion[kMaxMaquinas];
    TVectFloat Velocidad[kMaxMaquinas];
    TVectFloat Fuerza[kMaxMaquinas];
    TVectFloat Analogico[kMaxMaquinas];
    TVectFloat Tiempo;
};
