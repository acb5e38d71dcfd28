/*
 * Splits a file into blank-separated tokens, keeping one character read ahead in actual_. Opening
 * loads that character, and each token read stops on the blank or end that follows the token.
 * Since -1 marks both end of file and a closed reader, reading while closed gives an empty token
 * and false.
 */
#include "records/TxtFile.h"

#include "records/SafeSave.h"

TTxtFile::~TTxtFile() {
    Cerrar();
}

bool TTxtFile::Abrir(const AnsiString& nombre) {
    Cerrar();
    // Text and binary mode read alike here; a CR of a CR LF pair is a blank anyway.
    archivo_ = AbrirParaLeer(nombre);
    if (!archivo_) return false;
    actual_ = 0;
    LeerCaracter();
    return true;
}

void TTxtFile::Cerrar() {
    if (archivo_) std::fclose(archivo_);
    archivo_ = nullptr;
    actual_ = -1;
    anterior_ = -1;
}

int TTxtFile::LeerCaracter() {
    anterior_ = actual_;
    actual_ = archivo_ ? std::getc(archivo_) : -1;
    if (actual_ == EOF) actual_ = -1;
    return actual_;
}

bool TTxtFile::EsBlanco(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

bool TTxtFile::LeerToken(char* buffer, int n) {
    if (!buffer) n = 0;
    bool ok = true;
    cortado_ = false;
    while (EsBlanco(actual_))
        LeerCaracter();
    int guardados = 0;
    while (actual_ != -1 && !EsBlanco(actual_)) {
        // One byte stays free for the zero: with n = 4, "abcdef" stores "abc" and the rest is
        // consumed.
        if (guardados < n - 1) {
            buffer[guardados++] = static_cast<char>(actual_);
        } else {
            ok = false;
            cortado_ = true;
        }
        LeerCaracter();
    }
    if (n > 0) buffer[guardados] = '\0';
    if (actual_ == -1) ok = false;
    return ok;
}
