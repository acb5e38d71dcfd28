// The XML reader on a file of the input's bytes, driven through its operations in an order the first byte
// seeds, with buffers exactly as large as the reader is told, so that a byte written past one is caught.
// Every operation must end: the file is read to its end within a bounded number of steps.

#include "records/XmlDoc.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Terminado(const std::vector<char>& b) {
    return std::memchr(b.data(), '\0', b.size()) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    std::uint32_t semilla = datos[0] * 2654435761u + 1;
    const std::string ruta = fuzz::EscribirArchivo("Doc.xml", datos + 1, n - 1);

    TXmlDoc xml;
    FUZZ_COMPROBAR(xml.Abrir(AnsiString::FromUtf8(ruta)));
    static const char* const ruta2[] = {"Session", "Run"};
    static const char* const nombres[] = {"Session", "Run", "Signal", "Data", "Type", "a"};
    int errores = 0;
    // Each operation reads at least one byte unless it fails at the end of the file.
    for (std::size_t paso = 0; paso < 4 * n + 16 && errores < 4; ++paso) {
        semilla = semilla * 1103515245u + 12345u;
        const int tamano = 1 + static_cast<int>((semilla >> 8) % 24);
        std::vector<char> buffer(static_cast<std::size_t>(tamano), 'x');
        int r = 0;
        switch ((semilla >> 16) % 7) {
        case 0:
        case 1:
            r = xml.LeerTag(buffer.data(), tamano);
            FUZZ_COMPROBAR(Terminado(buffer));
            break;
        case 2:
            r = xml.LeerTexto(buffer.data(), tamano);
            FUZZ_COMPROBAR(Terminado(buffer));
            r = r == 1 ? TXmlDoc::Error : 0;
            break;
        case 3:
            r = xml.BuscarTag(nombres[(semilla >> 4) % 6]);
            break;
        case 4:
            r = xml.SeguirRuta(ruta2, 2);
            break;
        case 5:
            r = xml.SaltarElemento();
            break;
        default:
            r = xml.SaltarHastaCierre(nombres[(semilla >> 4) % 6]);
            break;
        }
        errores = (r & TXmlDoc::Error) && xml.LeerCaracter() == -1 ? errores + 1 : 0;
        if (const TListaStrs* pila = xml.getPila()) (void)pila;
    }
    FUZZ_COMPROBAR(xml.LeerCaracter() == -1);
    return 0;
}
