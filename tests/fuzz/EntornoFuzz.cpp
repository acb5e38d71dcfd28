// The settings file "Entorno.cfg" on the input's bytes. Whatever it held, the fields the program indexes or
// divides with are in range afterwards; a file that loads saves to bytes that load to the same settings.

#include "records/ConfigEntorno.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Entorno reads from the working folder; libFuzzer's own paths need the original one back.
class EnCarpeta {
public:
    EnCarpeta() : antes_(std::filesystem::current_path()) { std::filesystem::current_path(fuzz::Carpeta()); }
    ~EnCarpeta() { std::filesystem::current_path(antes_); }

private:
    std::filesystem::path antes_;
};

void ComprobarRangos(const TConfigEntorno& c) {
    FUZZ_COMPROBAR(c.Idioma == 0 || c.Idioma == 1);
    FUZZ_COMPROBAR(c.SistemaUnidades == 0 || c.SistemaUnidades == 1);
    FUZZ_COMPROBAR(c.CantMaquinas >= 1 && c.CantMaquinas <= 4);
    FUZZ_COMPROBAR(c.MaquinaActiva >= 0 && c.MaquinaActiva <= 3);
    FUZZ_COMPROBAR(c.CantGraficosLib >= 0 && c.CantGraficosLib <= kMaxGraficosLib);
    FUZZ_COMPROBAR(c.CantGraficosImpresion >= 0 && c.CantGraficosImpresion <= kMaxGraficosImpresion);
    for (int i = 0; i < c.CantGraficosImpresion; ++i)
        FUZZ_COMPROBAR(c.GraficosImpresion[i] >= 0 && c.GraficosImpresion[i] < kCantNombresGraficos);
    FUZZ_COMPROBAR(c.ColumnasLeyenda >= 1 && c.ColumnasLeyenda <= 3);
    for (const TSensorAnalogico& s : c.SensoresAnalogicos)
        FUZZ_COMPROBAR(s.UnidadSensor >= 0 && s.UnidadSensor <= 3);
    FUZZ_COMPROBAR(c.CiclosTiempoReal >= 1);
    FUZZ_COMPROBAR(c.ResolucionHistograma >= 0.0001); // a narrower class never ends the histogram loop
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::NuevaEntrada();
    const EnCarpeta aqui;
    fuzz::EscribirArchivo("Entorno.cfg", datos, n);
    TEntorno entorno;
    const bool cargado = entorno.Cargar();
    ComprobarRangos(entorno.Config);
    // What the rest of the program does with them first.
    entorno.getSiguienteColor();
    entorno.getFrecuenciaMovCic();
    FUZZ_COMPROBAR(!Mensajes[2 * 4 + entorno.Config.Idioma].IsEmpty());
    if (!cargado) return 0;

    FUZZ_COMPROBAR(entorno.Guardar());
    TEntorno releido;
    FUZZ_COMPROBAR(releido.Cargar());
    FUZZ_COMPROBAR(std::memcmp(&releido.Config, &entorno.Config, sizeof entorno.Config) == 0);
    FUZZ_COMPROBAR(releido.TextoCliente == entorno.TextoCliente);
    return 0;
}
