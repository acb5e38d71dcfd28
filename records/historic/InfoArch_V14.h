#pragma once
// File information of version-14 files, 32 bytes: the layout of the current TInfoArch.

#include "platform/vcl/DateTime.h"
#include "records/historic/Historico.h"
#include "records/historic/InfoArch_V13.h"

struct TInfoArch_V14 {
    std::uint32_t Flags = 0; // bit 0: the file holds a valid test configuration
    std::uint8_t Reservado4[4]{};
    double Fecha = Now();
    std::int32_t ContadorEnsayos = 0;
    std::uint32_t Color = 0xFF0000; // TColor, the first curve colour
    std::int32_t CantEnsayos = 0;
    std::int32_t CantEnsRechazados = 0;

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return CantEnsayos >= 0; }

    void ConvertirDeV13(const TInfoArch_V13& v13);
};

HIST_OFFSET(TInfoArch_V14, Fecha, 8);
HIST_OFFSET(TInfoArch_V14, ContadorEnsayos, 16);
HIST_OFFSET(TInfoArch_V14, Color, 20);
HIST_OFFSET(TInfoArch_V14, CantEnsayos, 24);
HIST_OFFSET(TInfoArch_V14, CantEnsRechazados, 28);
static_assert(sizeof(TInfoArch_V14) == 32);
