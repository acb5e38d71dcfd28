/*
 * Builds the lamp frame, decodes the button frame and orders the resulting codes, keeping no state
 * between calls.
 */
#include "machine/KelCrCodec.h"

#include <initializer_list>

void TKelCrCodec::ArmarSalidas(std::uint8_t niveles, std::uint8_t mascara,
                               std::uint8_t (&payload)[LargoSalidas]) {
    payload[0] = CodSalidas;
    payload[1] = niveles;
    payload[2] = mascara;
}

bool TKelCrCodec::LeerEntradas(const std::uint8_t* payload, std::size_t largo, std::uint8_t& activas) {
    if (!payload || largo < LargoEntradas || payload[0] != CodEntradas) return false;
    // A received 0xFE becomes 0x01: input 0 pressed.
    activas = static_cast<std::uint8_t>(~payload[1]);
    return true;
}

int TKelCrCodec::CodigosAPostear(std::uint8_t pulsadas, std::uint8_t (&codigos)[8]) {
    int n = 0;
    // Two passes over the bits, stops second: presses 0x06 (bits 1 and 2) give 7 and then 2, so
    // the stop is posted last.
    for (const bool paradas : {false, true})
        for (int bit = 0; bit < 8; ++bit)
            if ((pulsadas >> bit & 1) && EsParada(CodigoEntrada[bit]) == paradas)
                codigos[n++] = CodigoEntrada[bit];
    return n;
}
