#pragma once
// The readback requests of a Brom III board: an 8-byte header of code, address (device x 256 + channel) and
// a zero word. The machine's per-group getters send them whatever board is connected; a board that does not
// know them ignores them. Each request 0x1310 + n is answered by the reply 0x1200 + n.

#include "machine/PayloadPlaca.h"

#include <cstdint>

class TPedidoBromIII {
public:
    static constexpr std::uint16_t ConfDisp = 0x1310;
    static constexpr std::uint16_t CalibPos = 0x1311; // position scale and flags
    static constexpr std::uint16_t CalibFuerza = 0x1312;
    static constexpr std::uint16_t FlagsFue = 0x1313;
    static constexpr std::uint16_t FlagsCtrl = 0x1314;
    static constexpr std::uint16_t CtrlPos = 0x1315;
    static constexpr std::uint16_t CtrlFue = 0x1316;
    static constexpr std::uint16_t RefDrive = 0x1317;
    static constexpr std::uint16_t Limites = 0x1318;
    static constexpr std::uint8_t Largo = 8;

    static void Armar(TPayloadPlaca& p, std::uint16_t codigo, int disp = 0, int canal = 0) {
        p.Iniciar(codigo, static_cast<std::uint16_t>(((disp & 0xFF) << 8) | (canal & 0xFF)), Largo);
    }
};
