#pragma once
// A payload for a board: code, a second 16-bit word (0 or an address), then parameters, all little-endian,
// built in place without allocation. The readers below take values out of a received payload.

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct TPayloadPlaca {
    static constexpr std::size_t Capacidad = 128;

    std::uint8_t Bytes[Capacidad];
    std::uint8_t Largo;

    // n zero bytes with the code and the word in front.
    void Iniciar(std::uint16_t codigo, std::uint16_t palabra, std::uint8_t n) {
        std::memset(Bytes, 0, sizeof Bytes);
        Largo = n;
        PonerU16(0, codigo);
        PonerU16(2, palabra);
    }
    void PonerU16(std::size_t o, std::uint16_t v) { Poner(o, v); }
    void PonerI16(std::size_t o, std::int16_t v) { Poner(o, v); }
    void PonerU32(std::size_t o, std::uint32_t v) { Poner(o, v); }
    void PonerI32(std::size_t o, std::int32_t v) { Poner(o, v); }
    void PonerF32(std::size_t o, float v) { Poner(o, v); }

private:
    // The program runs on little-endian hosts only, as its raw record files already assume.
    template <class T> void Poner(std::size_t o, T v) { std::memcpy(Bytes + o, &v, sizeof v); }
};

namespace placa {

template <class T> T Leer(const std::uint8_t* p, std::size_t o) {
    T v;
    std::memcpy(&v, p + o, sizeof v);
    return v;
}
inline std::uint16_t LeerU16(const std::uint8_t* p, std::size_t o) {
    return Leer<std::uint16_t>(p, o);
}
inline std::int16_t LeerI16(const std::uint8_t* p, std::size_t o) {
    return Leer<std::int16_t>(p, o);
}
inline std::uint32_t LeerU32(const std::uint8_t* p, std::size_t o) {
    return Leer<std::uint32_t>(p, o);
}
inline std::int32_t LeerI32(const std::uint8_t* p, std::size_t o) {
    return Leer<std::int32_t>(p, o);
}
inline float LeerF32(const std::uint8_t* p, std::size_t o) {
    return Leer<float>(p, o);
}

// A double as the board's f32: beyond the float range it saturates to the largest float of its sign.
inline float Real32(double v) {
    if (v > FLT_MAX && v <= DBL_MAX) return FLT_MAX;
    if (v < -FLT_MAX && v >= -DBL_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

} // namespace placa
