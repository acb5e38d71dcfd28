/*
 * Gives the process one scratch folder, created the first time a path is asked for, and builds the
 * names the targets use inside it. Input bytes go to disk through EscribirArchivo, the code under
 * test opens them by path, and LeerArchivo brings back what it saved for a byte comparison.
 * Trouble in this plumbing aborts just as a broken check does.
 */
#include "tests/fuzz/FuzzComun.h"

#include "platform/vcl/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace fuzz {

namespace {

// In memory where the system offers it: every save ends in an fsync, which a disk makes slow.
const std::filesystem::path& Temporal() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        // With the error code a missing /dev/shm gives false instead of throwing, and the system's
        // temporary folder is used.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string plantilla = (base / "ventrix-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        if (!mkdtemp(plantilla.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return std::filesystem::path(plantilla);
    }();
    return dir;
}

} // namespace

// The toolkit's libraries keep allocations for the life of the process: the test suites' suppressions.
// Called while the sanitizer starts up, before the C runtime is ready: plain loops, no library calls.
extern "C" __attribute__((no_sanitize("address", "undefined"))) const char* __lsan_default_options() {
    static char options[1024];
    if (options[0] == '\0') {
        const char* parts[] = {"suppressions=", __FILE__, "../support/lsan.supp:print_suppressions=0"};
        std::size_t n = 0;
        for (const char* c = parts[0]; *c; ++c)
            options[n++] = *c;
        // dirEnd follows the last slash, so "tests/fuzz/FuzzComun.cpp" is cut to "tests/fuzz/"
        // before the relative part is added. Stopping the path at 700 leaves room for that part
        // within 1024.
        std::size_t dirEnd = n;
        for (const char* c = parts[1]; *c && n < 700; ++c) {
            options[n++] = *c;
            if (*c == '/') dirEnd = n;
        }
        n = dirEnd;
        for (const char* c = parts[2]; *c; ++c)
            options[n++] = *c;
        options[n] = '\0';
    }
    return options;
}

void Iniciar(int* argc, char*** argv) {
    vcl::testing::InitTestApplication(*argc, *argv);
    vcl::testing::SetFailureHandler([](const std::string&) {});
    vcl::testing::AnswerBoxesWithoutWindow(true);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Temporal(), ec);
    });
}

void NuevaEntrada() {
    vcl::testing::ResetResponder();
}

const std::string& Carpeta() {
    static const std::string c = Temporal().string() + "/";
    return c;
}

AnsiString Directorio() {
    return AnsiString::FromUtf8(Carpeta());
}

std::string EscribirArchivo(const std::string& nombre, const std::uint8_t* datos, std::size_t n) {
    const std::string ruta = Carpeta() + nombre;
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    // An empty input skips fwrite and leaves an empty file. fclose is checked too, since buffered
    // bytes may fail to reach the disk only then.
    if (!f || (n > 0 && std::fwrite(datos, 1, n, f) != n) || std::fclose(f) != 0) {
        std::perror(ruta.c_str());
        std::abort();
    }
    return ruta;
}

std::string LeerArchivo(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    // A file that cannot be opened reads as empty, with no error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Fallo(const char* que, const char* archivo, int linea) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", archivo, linea, que);
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
