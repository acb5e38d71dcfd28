#pragma once
// Reading frames of the two temperature module models, with no I/O. The module only sends; the program
// never writes to it.

#include <cstddef>
#include <cstdint>

class TPyrloCodec {
public:
    static constexpr std::uint8_t CodPyrlo = 0x80;   // "PYRLO": 80, raw count big-endian
    static constexpr std::uint8_t CodPyrloTc = 0x81; // "Pyrlo-Tc": 81, status LE, raw count LE
    static constexpr std::size_t LargoPyrlo = 3;
    static constexpr std::size_t LargoPyrloTc = 5;
    static constexpr double EscalaPyrlo = 0.015259; // degC per count
    static constexpr double EscalaPyrloTc = 0.25;   // degC per count

    // False for a frame of another code or one too short for its layout.
    static bool LeerPyrlo(const std::uint8_t* payload, std::size_t largo, std::int16_t& crudo);
    static bool LeerPyrloTc(const std::uint8_t* payload, std::size_t largo, std::uint16_t& estado,
                            std::int16_t& crudo);

    // degC, in the module's own order of operations.
    static constexpr double Temperatura(std::int16_t crudo, double escala, double ganancia, double offset) {
        return crudo * escala * ganancia + offset;
    }
};
