// The Kel II board's frames (data 151, configuration replies) through the receive pump into a machine.

#include "tests/fuzz/TramasMaquina.h"

namespace {
fuzz::TramasMaquina* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    banco = new fuzz::TramasMaquina(
        "KELII", [](const fuzz::Carga& c) { return c.size() >= 60 && fuzz::U16(c, 0) == 151; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    banco->Probar(datos, n);
    return 0;
}
