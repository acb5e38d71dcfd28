#include "test_dialogs/ArchivoCurva.h"

#include "platform/vcl/SysUtils.h"
#include "records/TxtFile.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The next whole token; false at the end of the data. A token the end of the file ends counts: only a cut
// one, or none, ends the data.
bool LeerTokenCurva(TTxtFile& archivo, char (&buffer)[kLargoTokenCurva]) {
    if (archivo.LeerToken(buffer, kLargoTokenCurva)) return true;
    return !archivo.getCortado() && buffer[0] != '\0';
}

} // namespace

TCurvaArchivo LeerArchivoCurva(TTxtFile& archivo) {
    TCurvaArchivo curva;
    char token[kLargoTokenCurva];
    double ts = 0;
    if (!LeerTokenCurva(archivo, token) || std::strcmp(token, "TS") != 0 || !LeerTokenCurva(archivo, token) ||
        !TryStrToFloat(token, ts))
        return curva;
    curva.CabeceraValida = true;
    curva.TiempoSampleo = ts;
    // A table counts its samples in 32 bits.
    constexpr std::size_t kMaxMuestras = std::numeric_limits<std::int32_t>::max();
    double posicion = 0;
    while (curva.Posiciones.size() < kMaxMuestras && LeerTokenCurva(archivo, token) &&
           TryStrToFloat(token, posicion))
        curva.Posiciones.push_back(posicion);
    return curva;
}

std::optional<TCurvaArchivo> LeerArchivoCurva(const AnsiString& ruta) {
    TTxtFile archivo;
    if (!archivo.Abrir(ruta)) return std::nullopt;
    return LeerArchivoCurva(archivo);
}
