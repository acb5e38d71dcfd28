#pragma once
// What the test configuration needs of a machine to turn a sampled curve into the command curve the board
// runs. The machine layer implements it and installs the active machine's generator.

#include <cstdint>
#include <memory>

class TGeneradorCurva {
public:
    virtual ~TGeneradorCurva() = default;

    // Resamples n positions (mm), given every dt seconds, onto a 1 ms grid with lag compensation by factor.
    // Returns the point count and the new array in out; a negative count, with out left empty, when refused.
    virtual std::int32_t GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* posiciones,
                                             std::int32_t n, double dt, double factor) = 0;
};

// The generator of the machine the settings name as active; null until the machine layer installs one.
extern TGeneradorCurva* GeneradorCurvaActivo;
