/*
 * Holds a private, possibly shortened copy of a name and a link to the next node; the destructor
 * frees the text only, never the chain.
 */
#include "records/NodoStr.h"

#include <cstring>

TNodoStr::TNodoStr(const char* texto, int capacidad, TNodoStr* siguiente) : siguiente_(siguiente) {
    const int bloque = capacidad < 1 ? 1 : capacidad;
    texto_ = new char[bloque];
    const std::size_t largo = texto ? std::strlen(texto) : 0;
    const std::size_t copia = largo < std::size_t(bloque - 1) ? largo : std::size_t(bloque - 1);
    if (copia > 0) std::memcpy(texto_, texto, copia);
    texto_[copia] = '\0';
}

TNodoStr::~TNodoStr() {
    delete[] texto_;
}
