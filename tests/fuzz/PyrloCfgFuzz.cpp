// The temperature module file "Pyrlo.cfg": the connection record, then f64 gain and f64 offset.

#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "platform/d2xx/D2xx.h"
#include "tests/fuzz/CfgModulos.h"

namespace {
TPyrlo* pyrlo = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    d2xx::setHardwareEnabled(false);
    setPausador([](unsigned) {});
    pyrlo = new TPyrlo(fuzz::Directorio());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::ProbarCfg(*pyrlo, "Pyrlo.cfg", TPyrlo::TamanoArchivo, datos, n);
    double ganancia = 0, offset = 0;
    pyrlo->getCalib(&ganancia, &offset);
    return 0;
}
