// The ".kel" loader of every version (4 to 15) on a file of the input's bytes. A file it takes must also
// save as version 15, load again and save to the same bytes: an upgrade that leaves a count beside a missing
// table, or a name without its end, would load once and never again. Then what the program does with loaded
// tests: both text exports, the evaluation against the master curve, the summary histogram, and copy and
// paste into another file, which must save and load as well.

#include "records/Archivo.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "records/Histograma.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    Entorno = new TEntorno;
    Entorno->Config.Idioma = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::NuevaEntrada();
    const std::string ruta = fuzz::EscribirArchivo("Prueba.kel", datos, n);
    TArchivo archivo(AnsiString::FromUtf8(ruta));
    if (!archivo.Cargar()) return 0;

    const AnsiString guardado = fuzz::Directorio() + "Guardado.kel";
    FUZZ_COMPROBAR(archivo.GuardarComo(guardado));
    FUZZ_COMPROBAR(archivo.Exportar(fuzz::Directorio() + "Detalle.txt", false));
    FUZZ_COMPROBAR(archivo.Exportar(fuzz::Directorio() + "Reporte.txt", true));

    TArchivo releido(guardado);
    FUZZ_COMPROBAR(releido.Cargar());
    const AnsiString otraVez = fuzz::Directorio() + "OtraVez.kel";
    FUZZ_COMPROBAR(releido.GuardarComo(otraVez));
    FUZZ_COMPROBAR(fuzz::LeerArchivo(guardado.ToUtf8()) == fuzz::LeerArchivo(otraVez.ToUtf8()));

    std::vector<TEnsayo*> ensayos;
    std::vector<double> desviaciones;
    for (const auto& e : releido.getEnsayos()) {
        e->CompararConCurvaMaestra(releido.getCurvaMaestra());
        e->EsRechazado();
        e->getFechaTexto();
        e->getHoraTexto();
        desviaciones.push_back(DesviacionResumen(e->Info));
        ensayos.push_back(e.get());
    }
    PuntosHistograma(desviaciones, 0.01);
    TCopyData copia;
    copia.Copiar(ensayos.data(), static_cast<int>(ensayos.size()));
    TArchivo pegado(fuzz::Directorio() + "Pegado.kel");
    pegado.setConfiguracion(releido.Config, releido.getCurvaMaestra());
    if (copia.Pegar(pegado)) {
        FUZZ_COMPROBAR(pegado.Guardar());
        TArchivo pegadoLeido(fuzz::Directorio() + "Pegado.kel");
        FUZZ_COMPROBAR(pegadoLeido.Cargar());
        FUZZ_COMPROBAR(pegadoLeido.getEnsayos().size() == ensayos.size());
    }
    return 0;
}
