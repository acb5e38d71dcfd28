#pragma once
// Growable array for samples collected one at a time. Grows by doubling and reports an exhausted heap by a
// false result, so a long acquisition can stop in order. Built for float and double only (see
// records/VectCrecible.cpp); each element type has its own allocator hook.

#include <cstddef>
#include <cstdint>

template <typename T> class TVectCrecible {
public:
    // Reallocating primitive with the contract of std::realloc (null on failure, old block kept); the block
    // is released with std::free. Tests install one that fails.
    using Realocador = void* (*)(void* bloque, std::size_t bytes);

    TVectCrecible() = default;
    ~TVectCrecible() { Vaciar(); }
    TVectCrecible(const TVectCrecible&) = delete;
    TVectCrecible& operator=(const TVectCrecible&) = delete;

    void Vaciar();
    bool Agregar(T valor);
    // Keeps the first min(n, capacity) elements; a count above n is cut to n. False, with nothing changed,
    // when n is negative or the block cannot be obtained.
    bool Reservar(std::int32_t n);

    std::int32_t getCantidad() const { return cantidad_; }
    std::int32_t getCapacidad() const { return capacidad_; }
    // Contiguous; may move on the next append.
    T* getDatos() { return datos_; }
    const T* getDatos() const { return datos_; }
    T& operator[](std::int32_t i) { return datos_[i]; }
    T operator[](std::int32_t i) const { return datos_[i]; }

    // Returns the previous primitive; null restores std::realloc.
    static Realocador setRealocador(Realocador r);

private:
    std::int32_t capacidad_ = 0;
    std::int32_t cantidad_ = 0;
    T* datos_ = nullptr;
};

extern template class TVectCrecible<float>;
extern template class TVectCrecible<double>;
