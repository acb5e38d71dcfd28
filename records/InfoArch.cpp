/*
 * Resets a test file's bookkeeping record or fills it field by field from its version 14 form;
 * neither way touches Reservado1.
 */
#include "records/InfoArch.h"

#include "platform/vcl/DateTime.h"
#include "records/ColoresSerie.h"
#include "records/historic/InfoArch_V14.h"

void TInfoArch::PorDefecto() {
    Flags = 0;
    Fecha = Now();
    ContadorEnsayos = 0;
    Color = static_cast<std::uint32_t>(ColoresSerie[0]);
    CantEnsayos = 0;
    CantEnsRechazados = 0;
}

void TInfoArch::ConvertirDeV14(const TInfoArch_V14& v) {
    Flags = v.Flags;
    Fecha = v.Fecha;
    ContadorEnsayos = v.ContadorEnsayos;
    Color = v.Color;
    CantEnsayos = v.CantEnsayos;
    CantEnsRechazados = v.CantEnsRechazados;
}
