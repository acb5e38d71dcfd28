/*
 * Reads parts of the old records, a float table and the head of a configuration, and reports a
 * refused or short read as false.
 */
#include "records/Historico.h"

#include <new>

namespace {

// -1 when the stream cannot tell.
long BytesRestantes(std::FILE* f) {
    const long aqui = std::ftell(f);
    if (aqui < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long fin = std::ftell(f);
    if (std::fseek(f, aqui, SEEK_SET) != 0) return -1;
    return fin < 0 ? -1 : fin - aqui;
}

} // namespace

namespace hist {

bool LeerTablaF32(std::FILE* f, std::int32_t n, std::vector<float>& tabla) {
    tabla.clear();
    if (n < 0) return false;
    if (n == 0) return true;
    const long restantes = BytesRestantes(f);
    // A count larger than the rest of the file can hold is refused before memory is taken for it;
    // when the rest is unknown (-1), the read itself decides.
    if (restantes >= 0 &&
        static_cast<unsigned long>(restantes) / sizeof(float) < static_cast<unsigned long>(n))
        return false;
    try {
        tabla.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (LeerBytes(f, tabla.data(), tabla.size() * sizeof(float))) return true;
    tabla.clear();
    return false;
}

bool LeerCabeceraConfig(std::FILE* f, std::uint32_t& flags, double& umbralPos, double& umbralNeg,
                        std::int32_t& intervAlmac, std::int32_t& tipoEnsayo) {
    // Read one by one, the five fields take 28 bytes with no alignment padding; a failure part-way
    // leaves the earlier ones overwritten.
    return LeerBytes(f, &flags, 4) && LeerBytes(f, &umbralPos, 8) && LeerBytes(f, &umbralNeg, 8) &&
           LeerBytes(f, &intervAlmac, 4) && LeerBytes(f, &tipoEnsayo, 4);
}

} // namespace hist
