/*
 * Looks up the active machine anew on each call and lets it compute the curve, while one static
 * object is published and withdrawn through GeneradorCurvaActivo.
 */
#include "shell/GeneradorMaquinaActiva.h"

#include "machine/Maquina.h"
#include "records/Entorno.h"

namespace {

TGeneradorMaquinaActiva gGenerador;

} // namespace

std::int32_t TGeneradorMaquinaActiva::GenerarCurvaComando(std::unique_ptr<float[]>& out,
                                                          const float* posiciones, std::int32_t n, double dt,
                                                          double factor) {
    out.reset();
    const int activa = Entorno ? Entorno->Config.MaquinaActiva : -1;
    // An index outside 0 to 3 or an empty slot yields null, hence -1.
    TMaquina* maquina = activa >= 0 && activa < 4 ? Maquinas[activa] : nullptr;
    return maquina ? maquina->GenerarCurvaComando(out, posiciones, n, dt, factor) : -1;
}

void TGeneradorMaquinaActiva::Instalar() {
    GeneradorCurvaActivo = &gGenerador;
}

void TGeneradorMaquinaActiva::Retirar() {
    // Leaves a generator installed by someone else in place.
    if (GeneradorCurvaActivo == &gGenerador) GeneradorCurvaActivo = nullptr;
}
