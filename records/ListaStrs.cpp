/*
 * Keeps names in a singly linked chain, newest first. Apilar and Desapilar change cantidad_
 * together with the chain, and the destructor frees what is left through Vaciar.
 */
#include "records/ListaStrs.h"

#include <cstring>

TListaStrs::TListaStrs(int capacidad) : capacidad_(capacidad < 1 ? 1 : capacidad) {}

TListaStrs::~TListaStrs() {
    Vaciar();
}

int TListaStrs::Apilar(const char* nombre) {
    tope_ = new TNodoStr(nombre, capacidad_, tope_);
    return ++cantidad_;
}

int TListaStrs::Desapilar(char* buffer, int n) {
    if (!tope_) return cantidad_;
    if (buffer && n > 0) {
        const char* texto = tope_->getTexto();
        const std::size_t largo = std::strlen(texto);
        // With n = 5, "Fuerza" is cut to "Fuer" and the zero goes into buffer[4].
        const std::size_t copia = largo < std::size_t(n - 1) ? largo : std::size_t(n - 1);
        std::memcpy(buffer, texto, copia);
        buffer[copia] = '\0';
    }
    TNodoStr* viejo = tope_;
    // The link must be read before the node is deleted.
    tope_ = viejo->getSiguiente();
    delete viejo;
    return --cantidad_;
}

// Iterative, so that a deeply nested file cannot exhaust the call stack.
void TListaStrs::Vaciar() {
    while (tope_) {
        TNodoStr* viejo = tope_;
        tope_ = viejo->getSiguiente();
        delete viejo;
    }
    cantidad_ = 0;
}
