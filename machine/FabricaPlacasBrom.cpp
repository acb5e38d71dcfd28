// The Brom II and Brom III drivers join every machine through the seam of PlacaBrom.h. The factory is
// installed when this library loads, before any machine can be built; a test that wants machines without
// them sets it to null and puts it back.

#include "machine/BromII.h"
#include "machine/BromIII.h"
#include "machine/Maquina.h"
#include "machine/PlacaBrom.h"

#include <memory>

namespace {

std::unique_ptr<TPlacaBrom> CrearPlacaBrom(TMaquina& maquina, int modelo) {
    if (modelo == TMaquina::ModeloBromII) return std::make_unique<TBromII>(maquina);
    if (modelo == TMaquina::ModeloBromIII) return std::make_unique<TBromIII>(maquina);
    return nullptr;
}

[[maybe_unused]] const bool instalada = (setFabricaPlacaBrom(&CrearPlacaBrom), true);

} // namespace
