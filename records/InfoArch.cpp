#include "records/InfoArch.h"

#include "platform/vcl/DateTime.h"
#include "records/ColoresSerie.h"

void TInfoArch::PorDefecto() {
    Flags = 0;
    Fecha = Now();
    ContadorEnsayos = 0;
    Color = static_cast<std::uint32_t>(ColoresSerie[0]);
    CantEnsayos = 0;
    CantEnsRechazados = 0;
}
