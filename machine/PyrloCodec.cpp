/*
 * Checks pointer, length and code byte before assembling the values; a rejected payload leaves the
 * outputs untouched, and bytes beyond the layout are ignored.
 */
#include "machine/PyrloCodec.h"

bool TPyrloCodec::LeerPyrlo(const std::uint8_t* payload, std::size_t largo, std::int16_t& crudo) {
    if (!payload || largo < LargoPyrlo || payload[0] != CodPyrlo) return false;
    // The cast restores the sign: bytes FF 9C become 0xFF9C, which is -100.
    crudo = static_cast<std::int16_t>(payload[1] << 8 | payload[2]);
    return true;
}

bool TPyrloCodec::LeerPyrloTc(const std::uint8_t* payload, std::size_t largo, std::uint16_t& estado,
                              std::int16_t& crudo) {
    if (!payload || largo < LargoPyrloTc || payload[0] != CodPyrloTc) return false;
    estado = static_cast<std::uint16_t>(payload[1] | payload[2] << 8);
    crudo = static_cast<std::int16_t>(payload[3] | payload[4] << 8);
    return true;
}
