#pragma once
// Seeds a program directory for the simulated devices, so that a new user sees connected machines: a
// settings file offering the tests the listed boards can run, with the listed modules marked installed; the
// files of machines 1 to n pointing at the listed boards in list order (a Kel II with the local calibration
// of its simulated load cell), default files for the other machines, the module and box files (their
// defaults when not listed), and a default test file, so that the first start shows no message. With only Brom III boards listed, the default file
// holds a frequency-and-stroke test with one curve per board, so that starting a test runs them together. A
// file that exists is left as it is.

#include "platform/vcl/AnsiString.h"

#include <string>

class TSembrador {
public:
    // directorio ends with the separator.
    explicit TSembrador(const AnsiString& directorio) : Directorio(directorio) {}

    // A Kel II board, the temperature module and the control box. False when a file could not be written.
    bool Sembrar(const AnsiString& seriePlaca, const AnsiString& serieTemperatura,
                 const AnsiString& serieCaja);
    // The devices of a list written as the program's simulation reads it ("BROMIII:SIMBR01,..."): up to four
    // boards (KELII, BROMII, BROMIII), the first temperature module (PYRLO, Pyrlo-Tc) and the first control
    // box (KEL-CR); other entries are left out. False when a file could not be written.
    bool SembrarLista(const std::string& lista);

private:
    AnsiString Directorio;
};
