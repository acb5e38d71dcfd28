// The foreign XML test import on a file of the input's bytes. An export it takes must give a test file that
// saves, loads again and exports: a sweep row without its cycle or a cycle without samples would not.

#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/ImportRoehrig.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    Entorno = new TEntorno;
    Entorno->Config.Idioma = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::NuevaEntrada();
    const std::string ruta = fuzz::EscribirArchivo("Export.xml", datos, n);
    TArchivo archivo(fuzz::Directorio() + "Importado.kel");
    TImportRoehrig importacion;
    if (!importacion.Importar(archivo, AnsiString::FromUtf8(ruta))) return 0;

    FUZZ_COMPROBAR(archivo.Guardar());
    FUZZ_COMPROBAR(archivo.Exportar(fuzz::Directorio() + "Importado.txt", false));
    TArchivo releido(fuzz::Directorio() + "Importado.kel");
    FUZZ_COMPROBAR(releido.Cargar());
    FUZZ_COMPROBAR(releido.getEnsayos().size() == archivo.getEnsayos().size());
    return 0;
}
