#pragma once
// The bus that joins simulated Brom III boards: one microsecond clock for all of them, stepped a millisecond
// at a time or free-running, and the relay of commands addressed to every device (0xFF), which each board on
// the bus carries out in the same millisecond. A board built without a bus gets a bus of its own. The bus
// outlives the boards put on it.

#include "sim/MarchaSim.h"

#include <cstdint>
#include <mutex>
#include <vector>

class TSimBromIII;
struct TOrdenBromIII;

class TSimBusBromIII {
public:
    TSimBusBromIII() = default;
    ~TSimBusBromIII();
    TSimBusBromIII(const TSimBusBromIII&) = delete;
    TSimBusBromIII& operator=(const TSimBusBromIII&) = delete;

    // Every board runs for this long, one millisecond at a time in step; fractions carry over.
    void Avanzar(double segundos);
    // Free-running: factor times real time, until Parar or destruction.
    void Arrancar(double factor);
    void Parar();

    // The board time, us; it wraps as a 32-bit count.
    std::uint32_t getTiempo();
    void setTiempo(std::uint32_t us);

private:
    friend class TSimBromIII;

    void Agregar(TSimBromIII* placa);
    void Quitar(TSimBromIII* placa);
    // Called by the board that read a command to device 0xFF, within the bus's millisecond: every other
    // board carries it out too.
    void Difundir(const TOrdenBromIII& o, const TSimBromIII* origen);
    void PasoMs();

    std::recursive_mutex M; // the boards' state and the clock
    std::vector<TSimBromIII*> Placas;
    std::uint32_t Tiempo = 0;
    TMarchaSim Marcha;
};
