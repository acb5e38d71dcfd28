/*
 * Turns elapsed time into whole millisecond steps, and runs a thread that feeds measured, scaled
 * time to a callback until told to stop.
 */
#include "sim/MarchaSim.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {
constexpr double Ms = 0.001;
}

std::int64_t TMarchaSim::Debidos(double segundos) {
    Resto += std::max(segundos, 0.0);
    std::int64_t n = 0;
    // The slack absorbs rounding, so ten calls of 0.0001 s yield their millisecond on the tenth.
    while (Resto >= Ms - 1e-12) {
        Resto -= Ms;
        ++n;
    }
    return n;
}

void TMarchaSim::Arrancar(std::function<void(double segundos)> avanzar, double factor) {
    // Assigning to a thread that is still joinable would end the program.
    Parar();
    Corriendo = true;
    Hilo = std::thread([this, avanzar = std::move(avanzar), factor] {
        auto antes = std::chrono::steady_clock::now();
        while (Corriendo) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto ahora = std::chrono::steady_clock::now();
            avanzar(std::chrono::duration<double>(ahora - antes).count() * factor);
            antes = ahora;
        }
    });
}

void TMarchaSim::Parar() {
    Corriendo = false;
    if (Hilo.joinable()) Hilo.join();
}
