#pragma once
// Reads a text file as blank-separated tokens with one character of look-ahead (customized curve files).

#include "platform/vcl/AnsiString.h"

#include <cstdio>

class TTxtFile {
public:
    TTxtFile() = default;
    ~TTxtFile();
    TTxtFile(const TTxtFile&) = delete;
    TTxtFile& operator=(const TTxtFile&) = delete;

    // Reads the first character on success; a file already open is closed first.
    bool Abrir(const AnsiString& nombre);
    void Cerrar();
    // Returns the new look-ahead: 0..255, or -1 at the end of the file or when closed.
    int LeerCaracter();
    // Space, tab, line feed, vertical tab, form feed and carriage return.
    static bool EsBlanco(int c);
    // Stores the next token, at most n - 1 characters and a zero (nothing when n < 1). False when the token
    // was cut (the rest of it is consumed) or when the end of the file follows it: callers take false as the
    // end of the data, so a last token without a blank after it is stored but reported as the end.
    bool LeerToken(char* buffer, int n);
    // Whether the last LeerToken dropped characters: a false result without it, with a token stored, is a
    // complete last token that the end of the file ended.
    bool getCortado() const { return cortado_; }

private:
    std::FILE* archivo_ = nullptr;
    int actual_ = -1;
    int anterior_ = -1;
    bool cortado_ = false;
};
