#pragma once
// Stack of names with a fixed name capacity: the open elements of the XML reader. Owns its nodes.

#include "records/NodoStr.h"

class TListaStrs {
public:
    // capacidad counts the terminating zero: 21 holds names of up to 20 characters; longer ones are cut.
    explicit TListaStrs(int capacidad);
    ~TListaStrs();
    TListaStrs(const TListaStrs&) = delete;
    TListaStrs& operator=(const TListaStrs&) = delete;

    // Pushes a copy of nombre; returns the new count.
    int Apilar(const char* nombre);
    // Copies the top name into buffer (at most n - 1 characters and a zero; nothing when buffer is null or n
    // < 1) and removes it; returns the new count. An empty stack is left alone and buffer untouched.
    int Desapilar(char* buffer, int n);
    void Vaciar();

    int getCapacidad() const { return capacidad_; }
    int getCantidad() const { return cantidad_; }
    // Null when empty.
    const TNodoStr* getTope() const { return tope_; }

private:
    int capacidad_;
    TNodoStr* tope_ = nullptr;
    int cantidad_ = 0;
};
