#include "machine/IdxCirc.h"

// A size below 1 would let the head run past the end for good.
TIdxCirc::TIdxCirc(std::int32_t tamano) : Tamano(tamano < 1 ? 1 : tamano) {
    Reiniciar();
}

void TIdxCirc::Reiniciar() {
    Ultimo = Lector = Primero = Cabeza;
}

void TIdxCirc::Avanzar() {
    Ultimo = Cabeza;
    Cabeza = Cabeza + 1 == Tamano ? 0 : Cabeza + 1;
    if (Primero == Cabeza) {
        Primero = Primero + 1 == Tamano ? 0 : Primero + 1;
        // The reader would otherwise stand on the entry about to be overwritten.
        if (Lector == Cabeza) Lector = Primero;
    }
}

void TIdxCirc::ReiniciarLector() {
    Lector = Cabeza;
}

bool TIdxCirc::AvanzarLector() {
    if (Lector == Cabeza) return false;
    Lector = Lector + 1 == Tamano ? 0 : Lector + 1;
    return true;
}

std::int32_t TIdxCirc::Sumar(std::int32_t indice, std::int32_t delta) const {
    std::int32_t r = indice + delta;
    if (r < 0)
        r += Tamano;
    else if (r >= Tamano)
        r -= Tamano;
    return r;
}

std::int32_t TIdxCirc::Distancia(std::int32_t a, std::int32_t b) const {
    const std::int32_t d = a - b;
    return d < 0 ? d + Tamano : d;
}
