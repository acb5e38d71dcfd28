#include "records/VectCrecible.h"

#include <cstdlib>
#include <limits>

namespace {
// The standard library's functions are not addressable; this one is.
void* ReallocC(void* bloque, std::size_t bytes) {
    return std::realloc(bloque, bytes);
}

// One hook per element type, so a test that starves one array type leaves the other alone.
template <typename T> typename TVectCrecible<T>::Realocador realocador = &ReallocC;
} // namespace

template <typename T> typename TVectCrecible<T>::Realocador TVectCrecible<T>::setRealocador(Realocador r) {
    const Realocador anterior = realocador<T>;
    realocador<T> = r ? r : &ReallocC;
    return anterior;
}

template <typename T> void TVectCrecible<T>::Vaciar() {
    std::free(datos_);
    datos_ = nullptr;
    capacidad_ = 0;
    cantidad_ = 0;
}

template <typename T> bool TVectCrecible<T>::Reservar(std::int32_t n) {
    if (n < 0) return false;
    if (n == 0) {
        Vaciar();
        return true;
    }
    void* bloque = realocador<T>(datos_, static_cast<std::size_t>(n) * sizeof(T));
    if (!bloque) return false;
    datos_ = static_cast<T*>(bloque);
    capacidad_ = n;
    // A count beyond the block would let readers run past its end.
    if (cantidad_ > n) cantidad_ = n;
    return true;
}

template <typename T> bool TVectCrecible<T>::Agregar(T valor) {
    if (cantidad_ >= capacidad_) {
        constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();
        if (capacidad_ == maximo) return false;
        const std::int32_t nueva = capacidad_ == 0 ? 1 : (capacidad_ > maximo / 2 ? maximo : 2 * capacidad_);
        if (!Reservar(nueva)) return false;
    }
    datos_[cantidad_++] = valor;
    return true;
}

template class TVectCrecible<float>;
template class TVectCrecible<double>;
