#pragma once
// Little-endian fields at a board's own offsets, as the simulated boards read and write their payloads.
// Written from the device's side: the program's codecs are not used here.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bytes_placa {

// Zero for a field that does not fit in the payload.
template <class T> T Tomar(const std::vector<std::uint8_t>& p, std::size_t o) {
    T v{};
    if (o <= p.size() && sizeof v <= p.size() - o) std::memcpy(&v, p.data() + o, sizeof v);
    return v;
}

template <class T> void Poner(std::uint8_t* b, std::size_t o, T v) {
    std::memcpy(b + o, &v, sizeof v);
}

template <class T> void Poner(std::vector<std::uint8_t>& p, std::size_t o, T v) {
    Poner(p.data(), o, v);
}

template <class T> void Anexar(std::vector<std::uint8_t>& p, T v) {
    p.resize(p.size() + sizeof v);
    std::memcpy(p.data() + p.size() - sizeof v, &v, sizeof v);
}

} // namespace bytes_placa
