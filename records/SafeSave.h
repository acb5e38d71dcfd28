#pragma once
// Every file the program writes goes through here: the bytes go to a temporary file beside the target, which
// replaces the target only after every write and the close succeeded. A failed save leaves the old file intact.

#include "platform/vcl/AnsiString.h"

#include <cstdio>
#include <functional>

// escribir writes the whole file into the open stream and returns false on any failure.
bool GuardarSeguro(const AnsiString& ruta, const std::function<bool(std::FILE*)>& escribir);

// Opens a file for reading by its program path (Windows-1252 text, converted for the file system).
std::FILE* AbrirParaLeer(const AnsiString& ruta);

// fwrite/fread of exactly n bytes.
bool EscribirBytes(std::FILE* f, const void* p, std::size_t n);
bool LeerBytes(std::FILE* f, void* p, std::size_t n);
