#pragma once
// The part of the configuration the Kel II and the Brom II boards share: the same fields at the same offsets
// of their configuration command (4 to 75), and the same replies (200, 210, 211, 220, 221, 222). C is either
// board's configuration.

#include "sim/BytesPlaca.h"

#include <cstdint>
#include <vector>

namespace config_placa {

template <class C> void LeerComun(const std::vector<std::uint8_t>& p, C& c) {
    using bytes_placa::Tomar;
    c.Ganancia = Tomar<float>(p, 4);
    c.Offset = Tomar<float>(p, 8);
    c.EscalaAmort = Tomar<float>(p, 12);
    c.EscalaTrav = Tomar<float>(p, 16);
    c.FlagsFue = Tomar<std::uint32_t>(p, 28);
    c.FlagsPos = Tomar<std::uint32_t>(p, 32);
    c.FlagsCtrl = Tomar<std::uint32_t>(p, 36);
    c.FuerzaMax = Tomar<std::int16_t>(p, 40);
    c.FuerzaMin = Tomar<std::int16_t>(p, 42);
    c.LimPos1 = Tomar<std::int32_t>(p, 44);
    c.LimPos2 = Tomar<std::int32_t>(p, 48);
    c.TauPos = Tomar<std::int32_t>(p, 52);
    c.ErrorPos = Tomar<std::int32_t>(p, 56);
    c.TauFue = Tomar<std::int32_t>(p, 60);
    c.ErrorFue = Tomar<std::int32_t>(p, 64);
    c.CorrDeltaT = Tomar<std::int32_t>(p, 68);
    c.TauFiltro = Tomar<std::int32_t>(p, 72);
}

// The parameters of one shared reply; none for another code.
template <class C> std::vector<std::uint8_t> RespuestaComun(std::uint16_t codigo, const C& c) {
    using bytes_placa::Anexar;
    std::vector<std::uint8_t> q;
    switch (codigo) {
    case 200:
        Anexar(q, c.Ganancia), Anexar(q, c.Offset), Anexar(q, c.EscalaAmort), Anexar(q, c.EscalaTrav);
        break;
    case 210:
        Anexar(q, c.FlagsFue);
        break;
    case 211:
        Anexar(q, c.FlagsPos);
        break;
    case 220:
        Anexar(q, c.FlagsCtrl), Anexar(q, c.FuerzaMax), Anexar(q, c.FuerzaMin), Anexar(q, c.LimPos1),
            Anexar(q, c.LimPos2);
        break;
    case 221:
        Anexar(q, c.TauPos), Anexar(q, c.ErrorPos);
        break;
    case 222:
        Anexar(q, c.TauFue), Anexar(q, c.ErrorFue), Anexar(q, c.CorrDeltaT), Anexar(q, c.TauFiltro);
        break;
    default:
        break;
    }
    return q;
}

} // namespace config_placa
