// The thermocouple module "Pyrlo-Tc"'s reading frames (81, status and count little-endian) through the
// receive pump.

#include "tests/fuzz/TramasPyrlo.h"

namespace {
fuzz::TramasPyrlo* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    banco =
        new fuzz::TramasPyrlo("Pyrlo-Tc", [](const fuzz::Carga& c) { return c.size() >= 5 && c[0] == 0x81; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    banco->Probar(datos, n);
    return 0;
}
