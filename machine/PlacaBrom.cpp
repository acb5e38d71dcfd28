/*
 * Keeps the process-wide driver factory in one atomic pointer, swapped and read whole.
 */
#include "machine/PlacaBrom.h"

#include <atomic>

namespace {
// As a local static it is initialised on first use, even from another static initialiser.
std::atomic<TFabricaPlacaBrom>& Fabrica() {
    static std::atomic<TFabricaPlacaBrom> f{nullptr};
    return f;
}
} // namespace

TFabricaPlacaBrom setFabricaPlacaBrom(TFabricaPlacaBrom f) {
    return Fabrica().exchange(f);
}

TFabricaPlacaBrom getFabricaPlacaBrom() {
    return Fabrica().load();
}
