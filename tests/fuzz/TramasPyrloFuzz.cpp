// The "PYRLO" temperature module's reading frames (80, count big-endian) through the receive pump.

#include "tests/fuzz/TramasPyrlo.h"

namespace {
fuzz::TramasPyrlo* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    banco =
        new fuzz::TramasPyrlo("PYRLO", [](const fuzz::Carga& c) { return c.size() >= 3 && c[0] == 0x80; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    banco->Probar(datos, n);
    return 0;
}
