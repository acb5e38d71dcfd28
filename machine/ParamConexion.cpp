/*
 * Copies text into and out of fixed-size character fields, bounding every access by the field size
 * because a full field has no terminator.
 */
#include "machine/ParamConexion.h"

#include <algorithm>
#include <cstring>

AnsiString TParamConexion::Campo(const char* campo, std::size_t size) {
    const char* end = std::find(campo, campo + size, '\0');
    return AnsiString(campo, static_cast<std::size_t>(end - campo));
}

void TParamConexion::FijarCampo(char* campo, std::size_t size, const AnsiString& s) {
    // Clearing first leaves no tail of a longer previous text.
    std::memset(campo, 0, size);
    std::memcpy(campo, s.data(), std::min(size, static_cast<std::size_t>(s.Length())));
}
