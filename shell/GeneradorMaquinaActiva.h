#pragma once
// The command-curve generator the test configuration uses: it forwards every call to the machine the settings
// name as active at that moment, so a change of the active machine needs nothing more.

#include "records/GeneradorCurva.h"

class TGeneradorMaquinaActiva : public TGeneradorCurva {
public:
    // -1, with out empty, while the active machine does not exist.
    std::int32_t GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* posiciones, std::int32_t n,
                                     double dt, double factor) override;

    // GeneradorCurvaActivo: installed once the machines exist, removed before they are deleted.
    static void Instalar();
    static void Retirar();
};
