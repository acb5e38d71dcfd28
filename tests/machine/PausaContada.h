#pragma once
// The device pauses of machine/ are added up here instead of slept (installed for every test of this folder).

#include <atomic>

struct PausaContada {
    static inline std::atomic<unsigned long> totalMs{0};
    static void Pausar(unsigned ms) { totalMs += ms; }
};
