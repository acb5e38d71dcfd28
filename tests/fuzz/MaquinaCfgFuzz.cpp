// The machine file "Maquina1.cfg": the connection record, then the local calibration.

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"
#include "tests/fuzz/CfgModulos.h"

namespace {
TMaquina* maquina = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    d2xx::setHardwareEnabled(false);
    setPausador([](unsigned) {});
    maquina = new TMaquina(fuzz::Directorio(), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::ProbarCfg(*maquina, "Maquina1.cfg", sizeof(TParamConexion) + sizeof(TCalibLocal), datos, n);
    // The calibration as the motion commands and decoders take it.
    FUZZ_COMPROBAR(maquina->getSignoPosTrav() == 1 || maquina->getSignoPosTrav() == -1);
    FUZZ_COMPROBAR(maquina->getSignoFueTrav() == 1 || maquina->getSignoFueTrav() == -1);
    FUZZ_COMPROBAR(maquina->getSignoFueAmort() == 1 || maquina->getSignoFueAmort() == -1);
    maquina->getCeroPosTrav();
    maquina->getCeroFueTrav();
    maquina->getCeroFueAmort();
    maquina->getTrackCarreraMin();
    return 0;
}
