/*
 * Reads the two pieces of an old file that are not a single record image: a counted table of
 * floats and the configuration header.
 */
#include "records/historic/Historico.h"

#include "records/SafeSave.h"

#include <new>

namespace hist {

bool LeerTablaF32(std::FILE* f, std::int32_t n, std::vector<float>& tabla) {
    tabla.clear();
    if (n < 0) return false;
    if (n == 0) return true;
    const long long restantes = BytesPorLeer(f);
    // A negative byte count skips this test and leaves the verdict to the read. With 100 bytes
    // left, 25 entries pass and 26 are refused.
    if (restantes >= 0 &&
        static_cast<unsigned long long>(restantes) / sizeof(float) < static_cast<unsigned long long>(n))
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
    // A failure partway leaves the earlier outputs already overwritten.
    return LeerBytes(f, &flags, 4) && LeerBytes(f, &umbralPos, 8) && LeerBytes(f, &umbralNeg, 8) &&
           LeerBytes(f, &intervAlmac, 4) && LeerBytes(f, &tipoEnsayo, 4);
}

} // namespace hist
