#pragma once
// What every fuzz target shares: an offscreen application whose message boxes are closed unanswered (a
// reader that refuses a file says so in a box), one temporary folder for the files the readers take by path,
// and the check that turns a broken promise into a crash libFuzzer keeps.

#include "platform/vcl/AnsiString.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// From LLVMFuzzerInitialize: the application and the responder. The working folder stays, so that the paths
// libFuzzer is given still hold.
void Iniciar(int* argc, char*** argv);
// Forgets the windows shown so far; call at the start of every input, or the record grows for ever.
void NuevaEntrada();

// The temporary folder, with its trailing separator, as the program spells a directory.
const std::string& Carpeta();
AnsiString Directorio();
// Writes the bytes to Carpeta() + nombre, replacing what was there; the full path.
std::string EscribirArchivo(const std::string& nombre, const std::uint8_t* datos, std::size_t n);
std::string LeerArchivo(const std::string& ruta);

// A promise the code under test broke: printed and aborted, so the input is kept as a crash.
[[noreturn]] void Fallo(const char* que, const char* archivo, int linea);

} // namespace fuzz

#define FUZZ_COMPROBAR(cond)                                                                                 \
    do {                                                                                                     \
        if (!(cond)) ::fuzz::Fallo(#cond, __FILE__, __LINE__);                                               \
    } while (false)
