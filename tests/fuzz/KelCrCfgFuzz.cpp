// The control box file "KelCr.cfg": the bare connection record.

#include "machine/KelCr.h"
#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"
#include "tests/fuzz/CfgModulos.h"

namespace {
// One object serves every input, so what one input leaves in it is there for the next.
TKelCr* caja = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    d2xx::setHardwareEnabled(false);
    setPausador([](unsigned) {});
    // It gets the folder ProbarCfg writes to, so both mean the same file.
    caja = new TKelCr(fuzz::Directorio());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::ProbarCfg(*caja, "KelCr.cfg", sizeof(TParamConexion), datos, n);
    return 0;
}
