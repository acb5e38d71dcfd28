#pragma once
// Indices of a fixed-size ring whose storage lives elsewhere. Writing never blocks: when the ring is full the
// oldest entry is given up, and a reader standing on it moves on. At most size - 1 entries are held. The
// owner serialises use.

#include <cstdint>

class TIdxCirc {
public:
    explicit TIdxCirc(std::int32_t tamano);

    // Empty again; the head keeps its place.
    void Reiniciar();
    // Commits the entry at the head.
    void Avanzar();
    // Everything held counts as read.
    void ReiniciarLector();
    // False when nothing is unread.
    bool AvanzarLector();

    // indice + delta brought back into 0 .. size - 1 by one wrap; -size <= delta <= size.
    std::int32_t Sumar(std::int32_t indice, std::int32_t delta) const;
    // a - b, plus size when negative.
    std::int32_t Distancia(std::int32_t a, std::int32_t b) const;

    std::int32_t getTamano() const { return Tamano; }
    // Entry the next value is written to.
    std::int32_t getCabeza() const { return Cabeza; }
    // Newest written entry, meaningful once something was written.
    std::int32_t getUltimo() const { return Ultimo; }
    // Next entry the reader has not read.
    std::int32_t getLector() const { return Lector; }
    // Oldest entry still held.
    std::int32_t getPrimero() const { return Primero; }

private:
    std::int32_t Tamano;
    std::int32_t Cabeza = 0;
    std::int32_t Ultimo = 0;
    std::int32_t Lector = 0;
    std::int32_t Primero = 0;
};
