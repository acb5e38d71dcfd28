// The customized-curve file reader against a plain reading of the same bytes: tokens split at the blanks,
// "TS" and a number, then every number up to the first token that is none or does not fit the reader's
// buffer. The sampling time and every position must be the ones the plain reading finds, bit for bit.

#include "platform/vcl/SysUtils.h"
#include "test_dialogs/ArchivoCurva.h"
#include "tests/fuzz/FuzzComun.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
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

// What the reader's buffer holds of a token that fits: up to its first NUL, as a C string ends.
std::optional<std::string> Entero(const std::string& token) {
    if (token.size() > static_cast<std::size_t>(kLargoTokenCurva - 1)) return std::nullopt;
    return std::string(token.c_str());
}

std::optional<double> Numero(const std::string& token) {
    const std::optional<std::string> t = Entero(token);
    double v = 0;
    if (!t || !TryStrToFloat(AnsiString(t->c_str()), v)) return std::nullopt;
    return v;
}

bool Iguales(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::NuevaEntrada();
    const std::string ruta = fuzz::EscribirArchivo("Curva.txt", datos, n);
    const std::vector<std::string> tokens = Separar(datos, n);

    const std::optional<TCurvaArchivo> curva = LeerArchivoCurva(AnsiString::FromUtf8(ruta));
    FUZZ_COMPROBAR(curva.has_value());

    const std::optional<std::string> primero = tokens.empty() ? std::nullopt : Entero(tokens[0]);
    const std::optional<double> ts = tokens.size() < 2 ? std::nullopt : Numero(tokens[1]);
    const bool valida = primero && *primero == "TS" && ts;
    FUZZ_COMPROBAR(curva->CabeceraValida == valida);
    if (!valida) {
        FUZZ_COMPROBAR(curva->TiempoSampleo == 0 && curva->Posiciones.empty());
        return 0;
    }
    FUZZ_COMPROBAR(Iguales(curva->TiempoSampleo, *ts));
    std::vector<double> esperadas;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        const std::optional<double> v = Numero(tokens[i]);
        if (!v) break;
        esperadas.push_back(*v);
    }
    FUZZ_COMPROBAR(curva->Posiciones.size() == esperadas.size());
    for (std::size_t k = 0; k < esperadas.size(); ++k)
        FUZZ_COMPROBAR(Iguales(curva->Posiciones[k], esperadas[k]));
    return 0;
}
