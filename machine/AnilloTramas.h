#pragma once
// The link's receive ring of 32,768 bytes and the scanner that cuts frames out of it. A frame is 0x23, a
// length byte L, L payload bytes, 0x0D; the receiver takes L up to 128 and treats a larger length byte as
// noise. At most 32,767 bytes are held, so a full ring is never mistaken for an empty one.

#include <cstdint>

class TAnilloTramas {
public:
    static constexpr std::uint32_t Tamano = 32768;
    static constexpr std::uint32_t Mascara = Tamano - 1;
    static constexpr std::uint8_t Inicio = 0x23;
    static constexpr std::uint8_t Fin = 0x0D;
    static constexpr std::uint8_t LargoMax = 128;

    std::uint32_t Usados() const { return (IdxEscritura - IdxLectura) & Mascara; }
    // Tamano - Usados: one more than can still be written.
    std::uint32_t Libres() const { return Tamano - Usados(); }

    // Where received bytes go next, and how many fit before the ring's end.
    std::uint8_t* ZonaEscritura() { return Datos + IdxEscritura; }
    std::uint32_t HastaFin() const { return Tamano - IdxEscritura; }
    void AvanzarEscritura(std::uint32_t n) { IdxEscritura = (IdxEscritura + n) & Mascara; }

    // Copies in as many of n bytes as fit (at most Libres - 1), wrapping at the end; the count copied.
    std::uint32_t Escribir(const std::uint8_t* p, std::uint32_t n);

    // Takes the next complete frame's payload into out and its length into largo. An incomplete frame stays
    // for the next call; bytes of out beyond largo keep what they held.
    bool ExtraerTrama(std::uint8_t (&out)[LargoMax], std::uint8_t& largo);

    void Vaciar() { IdxEscritura = IdxLectura = 0; }

    std::uint32_t getIdxEscritura() const { return IdxEscritura; }
    std::uint32_t getIdxLectura() const { return IdxLectura; }

private:
    std::uint8_t Datos[Tamano] = {};
    std::uint32_t IdxEscritura = 0;
    std::uint32_t IdxLectura = 0;
};
