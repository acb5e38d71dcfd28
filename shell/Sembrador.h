#pragma once
// Seeds a program directory for the simulated devices, so that a new user sees a connected machine: a
// settings file with the static test offered and the temperature module and the control box marked
// installed, the files of machine 1 (with the local calibration of the simulated load cell), the module and
// the box pointing at the simulated devices' serial numbers, default files for machines 2 to 4 and an empty
// default test file, so that the first start shows no message. A file that exists is left as it is.

#include "platform/vcl/AnsiString.h"

class TSembrador {
public:
    // directorio ends with the separator.
    explicit TSembrador(const AnsiString& directorio) : Directorio(directorio) {}

    // False when a file could not be written.
    bool Sembrar(const AnsiString& seriePlaca, const AnsiString& serieTemperatura,
                 const AnsiString& serieCaja);

private:
    bool SembrarEntorno();

    AnsiString Directorio;
};
