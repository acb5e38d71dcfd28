#include "records/LecturaKel.h"

#include "platform/vcl/Dialogs.h"
#include "records/Entorno.h"
#include "records/SafeSave.h"
#include "records/Textos.h"
#include "records/historic/HistoricoActual.h"

#include <cstring>
#include <string>

namespace {

constexpr int kFilaArchivoDesconocido = 1; // Mensajes

// A failed read of the configuration image is damage unless the stream ran out: the image checks its counts
// and its table sizes against the bytes left before it reads them.
TLectura LeerConfig(std::FILE* f, TConfigEns& config) {
    std::clearerr(f);
    if (config.Leer(f)) return TLectura::Completa;
    return std::feof(f) ? TLectura::Corta : TLectura::Danada;
}

bool InfoArchValida(const TInfoArch& info) {
    return info.CantEnsayos >= 0;
}

// Register points index two six-entry arrays.
bool InfoEnsValida(const TInfoEns& info) {
    return info.CantCiclos >= 0 && info.CantPtosReg >= 0 && info.CantPtosReg <= TInfoEns::kMaxPtosReg;
}

// The velocity indexes address the samples; the name is read as a zero-terminated text.
bool InfoCicValida(const TInfoCic& info) {
    const std::int32_t n = info.CantMuestras;
    const auto indice = [n](std::int32_t i) { return n == 0 || (i >= 0 && i < n); };
    return n >= 0 && indice(info.IdxVelMax) && indice(info.IdxVelMin) &&
           std::memchr(info.Nombre, 0, sizeof info.Nombre) != nullptr;
}

} // namespace

void AvisarArchivoDesconocido() {
    const int idioma = Entorno ? Entorno->Config.Idioma : 1;
    ShowMessage(Mensajes[2 * kFilaArchivoDesconocido + idioma]);
}

bool AceptarLectura(TLectura lectura) {
    if (lectura == TLectura::Danada) AvisarArchivoDesconocido();
    return lectura == TLectura::Completa;
}

bool CabenEnArchivo(std::FILE* f, std::int64_t n, std::int64_t tamMinimo) {
    if (n < 0) return false;
    if (n == 0) return true;
    const long long restantes = BytesPorLeer(f);
    return restantes < 0 || n <= restantes / tamMinimo;
}

bool EscribirTexto(std::FILE* f, const AnsiString& texto) {
    const std::int32_t largo = texto.Length();
    return EscribirBytes(f, &largo, sizeof largo) && EscribirBytes(f, texto.data(), texto.str().size());
}

TLectura LeerTexto(std::FILE* f, AnsiString& texto) {
    std::int32_t largo = 0;
    if (!LeerBytes(f, &largo, sizeof largo)) return TLectura::Corta;
    if (!CabenEnArchivo(f, largo, 1)) return TLectura::Danada;
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(largo));
    } catch (const std::bad_alloc&) {
        return TLectura::Corta;
    }
    if (!LeerBytes(f, bytes.data(), bytes.size())) return TLectura::Corta;
    texto = AnsiString(std::move(bytes));
    return TLectura::Completa;
}

// Versions 4 to 14 are read through their historic layouts and upgraded step by step; the current checks
// then apply to what the upgrade gives.
TLectura LeerBloqueArchivo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info) {
    TLectura l = TLectura::Danada;
    if (version == kVersionKel) {
        l = LeerConfig(f, config);
        if (l == TLectura::Completa && !LeerBytes(f, &info, sizeof info)) l = TLectura::Corta;
    } else {
        l = LeerBloqueArchivoAntiguo(f, version, config, info);
    }
    if (l != TLectura::Completa) return l;
    return InfoArchValida(info) ? TLectura::Completa : TLectura::Danada;
}

TLectura LeerBloqueEnsayo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info) {
    TLectura l = TLectura::Danada;
    if (version == kVersionKel) {
        l = LeerConfig(f, config);
        if (l == TLectura::Completa && !LeerBytes(f, &info, sizeof info)) l = TLectura::Corta;
    } else {
        l = LeerBloqueEnsayoAntiguo(f, version, config, info);
    }
    if (l != TLectura::Completa) return l;
    return InfoEnsValida(info) ? TLectura::Completa : TLectura::Danada;
}

// An old cycle's sample count and velocity indexes are checked as it is read; its name is carried for at
// most 51 bytes, so it may fill the field without a terminator.
TLectura LeerInfoCiclo(std::FILE* f, int version, TInfoCic& info) {
    if (version < kVersionKel) return LeerInfoCicloAntiguo(f, version, info);
    if (!LeerBytes(f, &info, sizeof info)) return TLectura::Corta;
    return InfoCicValida(info) ? TLectura::Completa : TLectura::Danada;
}

std::int64_t TamMinimoEnsayo(int version) {
    // Configuration image, information record and two empty texts; version 4's test block is the smallest.
    return version >= kVersionKel ? std::int64_t{kBytesImagenConfigEns} + 280 + 8 : 464 + 8;
}

std::int64_t TamMinimoCiclo(int version) {
    return version >= kVersionKel ? 152 : version >= 13 ? 120 : 40;
}
