#pragma once
// File information of version-12 files, 32 bytes: the layout of the current TInfoArch.

#include "platform/vcl/DateTime.h"
#include "records/historic/DefEnsayo_V11.h"
#include "records/historic/Historico.h"

struct TInfoArch_V12 {
    std::uint32_t Flags = 0; // bit 0: the file holds a valid test configuration
    std::uint8_t Reservado4[4]{};
    double Fecha = Now();
    std::int32_t ContadorEnsayos = 0;
    std::uint32_t Color = 0xFF0000; // TColor, the first curve colour
    std::int32_t CantEnsayos = 0;
    std::int32_t CantEnsRechazados = 0;

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return CantEnsayos >= 0; }

    // From the head of a version-11 file-level definition record.
    void ConvertirDeV11(const TDefEnsayoArch_V11& v11);
};

HIST_OFFSET(TInfoArch_V12, Fecha, 8);
HIST_OFFSET(TInfoArch_V12, ContadorEnsayos, 16);
HIST_OFFSET(TInfoArch_V12, Color, 20);
HIST_OFFSET(TInfoArch_V12, CantEnsayos, 24);
HIST_OFFSET(TInfoArch_V12, CantEnsRechazados, 28);
static_assert(sizeof(TInfoArch_V12) == 32);
