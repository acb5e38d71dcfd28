/*
 * Sends every pause through one atomically swapped function pointer, falling back to Sleep when it
 * is null.
 */
#include "machine/Pausa.h"

#include "platform/vcl/SyncObjs.h"

#include <atomic>

namespace {
std::atomic<TPausador> pausador{nullptr};
}

void Pausar(unsigned ms) {
    if (TPausador p = pausador.load())
        p(ms);
    else
        Sleep(ms);
}

TPausador setPausador(TPausador p) {
    return pausador.exchange(p);
}
