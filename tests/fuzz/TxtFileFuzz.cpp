// The token reader of the customized curve files against a plain split of the same bytes at the same
// blanks. The first byte of an input gives the size of the token buffer (1 to 64); the rest is the file.

#include "records/TxtFile.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Blanco(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> Separar(const std::uint8_t* s, std::size_t n) {
    std::vector<std::string> tokens;
    std::string actual;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Blanco(s[i])) {
            actual.push_back(static_cast<char>(s[i]));
        } else if (!actual.empty()) {
            tokens.push_back(actual);
            actual.clear();
        }
    }
    if (!actual.empty()) tokens.push_back(actual);
    return tokens;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    const int tamano = 1 + datos[0] % 64;
    const std::string ruta = fuzz::EscribirArchivo("Curva.txt", datos + 1, n - 1);
    const std::vector<std::string> esperados = Separar(datos + 1, n - 1);

    TTxtFile txt;
    FUZZ_COMPROBAR(txt.Abrir(AnsiString::FromUtf8(ruta)));
    // Exactly as large as asked, so a byte written past it is caught.
    std::vector<char> buffer(static_cast<std::size_t>(tamano));
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        const bool ok = txt.LeerToken(buffer.data(), tamano);
        const std::string& e = esperados[i];
        const std::size_t guardado = std::min<std::size_t>(e.size(), static_cast<std::size_t>(tamano - 1));
        FUZZ_COMPROBAR(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr);
        if (e.find('\0') == std::string::npos)
            FUZZ_COMPROBAR(std::string(buffer.data()) == e.substr(0, guardado));
        // Cut, or the file ends right after it: reported as the end of the data.
        const bool ultimoSinBlanco = i + 1 == esperados.size() && !Blanco(datos[n - 1]);
        FUZZ_COMPROBAR(ok == (guardado == e.size() && !ultimoSinBlanco));
    }
    FUZZ_COMPROBAR(!txt.LeerToken(buffer.data(), tamano) && buffer[0] == '\0');
    FUZZ_COMPROBAR(txt.LeerCaracter() == -1);
    return 0;
}
