// The Brom III board's addressed frames (main-board data 0x1010, analog channels 0x1000, replies of both
// devices) through the receive pump into a machine: one sample per main-board data frame, one channel value
// per frame of channels 0 to 3 of the analog module (device 10).

#include "tests/fuzz/TramasMaquina.h"

namespace {

fuzz::TramasMaquina* banco = nullptr;

constexpr int DispAnalogico = 10;

bool EsDatos(const fuzz::Carga& c) {
    return c.size() >= 44 && fuzz::U16(c, 0) == 0x1010 && c[3] != DispAnalogico;
}

bool EsCanal(const fuzz::Carga& c, int canal) {
    return c.size() >= 12 && fuzz::U16(c, 0) == 0x1000 && c[3] == DispAnalogico && c[2] == canal;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    banco = new fuzz::TramasMaquina("BROMIII", EsDatos);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::vector<fuzz::Carga> cargas = banco->Probar(datos, n);
    for (int canal = 0; canal < TMaquina::CantCanales; ++canal) {
        const int esperados = static_cast<int>(std::count_if(
            cargas.begin(), cargas.end(), [&](const fuzz::Carga& c) { return EsCanal(c, canal); }));
        static float valores[TModuloExterno::TamanoAnillo];
        FUZZ_COMPROBAR(banco->maquina.LeerUltimosValoresCanal(canal, valores, TModuloExterno::TamanoAnillo) ==
                       std::min(esperados, TModuloExterno::TamanoAnillo - 1));
    }
    return 0;
}
