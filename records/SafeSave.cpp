/*
 * Saves files through a temporary and a rename, and moves exact byte counts. BytesPorLeer finds a
 * stream's end by seeking, unless a live TFinDeLectura has stored it for that stream in the
 * thread's pair of variables. Each such object puts back the pair it found, so nested ones must
 * end in reverse order.
 */
#include "records/SafeSave.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

bool GuardarSeguro(const AnsiString& ruta, const std::function<bool(std::FILE*)>& escribir) {
    const std::string destino = ruta.ToUtf8();
    const std::string temporal = destino + ".tmp~";
    std::FILE* f = std::fopen(temporal.c_str(), "wb");
    if (!f) return false;
    bool ok = escribir(f);
    // The call stands before "&& ok" so that flush, sync and close still run after a failed write.
    ok = std::fflush(f) == 0 && ok;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporal.c_str(), destino.c_str()) == 0;
    if (!ok) std::remove(temporal.c_str());
    return ok;
}

bool ApartarIlegible(const AnsiString& ruta) {
    namespace fs = std::filesystem;
    const fs::path origen = fs::u8path(ruta.ToUtf8());
    std::error_code error;
    if (!fs::is_regular_file(origen, error)) return false;
    fs::path destino = origen;
    destino += ".bad";
    fs::rename(origen, destino, error);
    return !error;
}

std::FILE* AbrirParaLeer(const AnsiString& ruta) {
    return std::fopen(ruta.ToUtf8().c_str(), "rb");
}

bool EscribirBytes(std::FILE* f, const void* p, std::size_t n) {
    return n == 0 || std::fwrite(p, 1, n, f) == n;
}

bool LeerBytes(std::FILE* f, void* p, std::size_t n) {
    return n == 0 || std::fread(p, 1, n, f) == n;
}

namespace {

// The stream being read and its end, set by TFinDeLectura.
thread_local std::FILE* flujoConFin = nullptr;
thread_local long long finDelFlujo = -1;

long long PosicionFinal(std::FILE* f) {
    const long aqui = std::ftell(f);
    if (aqui < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long fin = std::ftell(f);
    // Returns to where the caller was reading; if that fails, the end counts as unknown.
    if (std::fseek(f, aqui, SEEK_SET) != 0) return -1;
    return fin;
}

} // namespace

long long BytesPorLeer(std::FILE* f) {
    const long long fin = f == flujoConFin ? finDelFlujo : PosicionFinal(f);
    const long aqui = std::ftell(f);
    if (fin < 0 || aqui < 0) return -1;
    return fin > aqui ? fin - aqui : 0;
}

TFinDeLectura::TFinDeLectura(std::FILE* f) : anterior_(flujoConFin), finAnterior_(finDelFlujo) {
    // An end that cannot be found is stored as -1, which BytesPorLeer passes on as unknown.
    const long long fin = PosicionFinal(f);
    flujoConFin = f;
    finDelFlujo = fin;
}

TFinDeLectura::~TFinDeLectura() {
    flujoConFin = anterior_;
    finDelFlujo = finAnterior_;
}
