#pragma once
// Every file the program writes goes through here: the bytes go to a temporary file beside the target, which
// replaces the target only after every write and the close succeeded. A failed save leaves the old file
// intact.

#include "platform/vcl/AnsiString.h"

#include <cstdio>
#include <functional>

// escribir writes the whole file into the open stream and returns false on any failure.
bool GuardarSeguro(const AnsiString& ruta, const std::function<bool(std::FILE*)>& escribir);

// Moves a file that could not be read aside as ruta + ".bad", replacing an older one, so that what is written
// at ruta next does not lose it. False when there is no such file or it could not be moved.
bool ApartarIlegible(const AnsiString& ruta);

// Opens a file for reading by its program path (Windows-1252 text, converted for the file system).
std::FILE* AbrirParaLeer(const AnsiString& ruta);

// fwrite/fread of exactly n bytes.
bool EscribirBytes(std::FILE* f, const void* p, std::size_t n);
bool LeerBytes(std::FILE* f, void* p, std::size_t n);

// Bytes from the position to the end of the stream; -1 when the stream cannot tell (a pipe).
long long BytesPorLeer(std::FILE* f);

// While it lives, the end of f is taken as known, so the checks of counts against the bytes left need no seek
// (a seek to the end drops the stream's buffer). For a stream that is only read while it lives.
class TFinDeLectura {
public:
    explicit TFinDeLectura(std::FILE* f);
    ~TFinDeLectura();
    TFinDeLectura(const TFinDeLectura&) = delete;
    TFinDeLectura& operator=(const TFinDeLectura&) = delete;

private:
    std::FILE* anterior_;
    long long finAnterior_;
};
