#pragma once
// The customized-curve text file: blank-separated tokens, "TS", the sampling time in seconds, then one
// position in millimetres per token, sample k at k x the sampling time. The samples end at the end of the
// file, at a token too long for the 20-character buffer or at the first token that is no number; nothing
// is ever reported. A last value that the end of the file ends, without a line end after it, is a sample.

#include "platform/vcl/AnsiString.h"

#include <optional>
#include <vector>

class TTxtFile;

struct TCurvaArchivo {
    // False for a file whose first token is not "TS" or whose second is missing or no number: no samples
    // and a sampling time of 0 then.
    bool CabeceraValida = false;
    double TiempoSampleo = 0;       // s
    std::vector<double> Posiciones; // mm, as written, whatever the unit system
};

// Tokens are read into a buffer of this many characters, the terminator included.
constexpr int kLargoTokenCurva = 20;

// From the reader's present position to the end of its file.
TCurvaArchivo LeerArchivoCurva(TTxtFile& archivo);
// The file at ruta; nothing when it cannot be opened.
std::optional<TCurvaArchivo> LeerArchivoCurva(const AnsiString& ruta);
