#include "records/SafeSave.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

bool GuardarSeguro(const AnsiString& ruta, const std::function<bool(std::FILE*)>& escribir) {
    const std::string destino = ruta.ToUtf8();
    const std::string temporal = destino + ".tmp~";
    std::FILE* f = std::fopen(temporal.c_str(), "wb");
    if (!f) return false;
    bool ok = escribir(f);
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporal.c_str(), destino.c_str()) == 0;
    if (!ok) std::remove(temporal.c_str());
    return ok;
}

std::FILE* AbrirParaLeer(const AnsiString& ruta) { return std::fopen(ruta.ToUtf8().c_str(), "rb"); }

bool EscribirBytes(std::FILE* f, const void* p, std::size_t n) { return n == 0 || std::fwrite(p, 1, n, f) == n; }

bool LeerBytes(std::FILE* f, void* p, std::size_t n) { return n == 0 || std::fread(p, 1, n, f) == n; }
