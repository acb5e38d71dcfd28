#pragma once
// What the test file, its tests and its cycles share when they read and write a ".kel" file: texts, the
// check of a count against the bytes left, the "Unknown file" refusal, and the one place that reads the
// versioned blocks of each file version into the current records.

#include "platform/vcl/AnsiString.h"
#include "records/ConfigEns.h"
#include "records/InfoArch.h"
#include "records/InfoCic.h"
#include "records/InfoEns.h"
#include "records/SafeSave.h"
#include "records/historic/Historico.h"

#include <cstdint>
#include <cstdio>

constexpr int kVersionKel = 15; // written; read back to kVersionKelMin
constexpr int kVersionKelMin = 4;

// Shows "Unknown file" in the current language.
void AvisarArchivoDesconocido();
// A damaged block is refused with "Unknown file"; a short read ends the load without a message.
bool AceptarLectura(TLectura lectura);

// Whether n records of at least tamMinimo bytes each can still be in the file.
bool CabenEnArchivo(std::FILE* f, std::int64_t n, std::int64_t tamMinimo);

// i32 length, then that many bytes without a terminating zero.
bool EscribirTexto(std::FILE* f, const AnsiString& texto);
TLectura LeerTexto(std::FILE* f, AnsiString& texto);

// The file-level, test-level and cycle-level blocks of a file of the given version 4 to 15, carried up to the
// current records and checked.
TLectura LeerBloqueArchivo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info);
TLectura LeerBloqueEnsayo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info);
TLectura LeerInfoCiclo(std::FILE* f, int version, TInfoCic& info);

// Smallest test and cycle records of a version, to bound the counts that announce them.
std::int64_t TamMinimoEnsayo(int version);
std::int64_t TamMinimoCiclo(int version);
