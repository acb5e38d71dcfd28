// The receive ring and its frame scanner against a plain scanner over the whole stream: the same frames, in
// order, whatever the chunks the bytes arrive in and wherever in the ring they land. The last two bytes of
// an input say where the ring's indices start; the stream is cut into chunks of a length that the stream's
// own bytes give, written the way the link writes them (straight into the ring, up to its end, then from its
// start) or through Escribir.

#include "machine/AnilloTramas.h"
#include "tests/fuzz/FuzzComun.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Trama = std::vector<std::uint8_t>;

struct Referencia {
    std::vector<Trama> tramas;
    std::size_t pendientes = 0; // bytes a scanner must still hold: an incomplete frame at the end
};

// The framing as the boards send it: 0x23, L (up to 128, else the 0x23 was noise), L bytes, 0x0D. A frame
// whose end byte is wrong is dropped and the scan goes on at that byte.
Referencia Escanear(const std::uint8_t* s, std::size_t n) {
    Referencia r;
    std::size_t i = 0;
    while (i < n) {
        if (s[i] != 0x23) {
            ++i;
            continue;
        }
        if (i + 1 >= n) break;
        const std::size_t l = s[i + 1];
        if (l > 128) {
            ++i;
            continue;
        }
        if (i + 2 + l >= n) break;
        if (s[i + 2 + l] == 0x0D) {
            r.tramas.emplace_back(s + i + 2, s + i + 2 + l);
            i += 3 + l;
        } else {
            i += 2 + l;
        }
    }
    r.pendientes = n - i;
    return r;
}

// Written as the link writes: into the ring's free zone up to its end, then from its start.
std::uint32_t EscribirComoElPuerto(TAnilloTramas& a, const std::uint8_t* p, std::uint32_t n) {
    n = std::min(n, a.Libres() - 1);
    if (n == 0) return 0;
    const std::uint32_t primero = std::min(n, a.HastaFin());
    std::memcpy(a.ZonaEscritura(), p, primero);
    a.AvanzarEscritura(primero);
    std::memcpy(a.ZonaEscritura(), p + primero, n - primero);
    a.AvanzarEscritura(n - primero);
    return n;
}

void Extraer(TAnilloTramas& a, std::vector<Trama>& salida) {
    std::uint8_t carga[TAnilloTramas::LargoMax];
    std::uint8_t largo = 0;
    while (a.ExtraerTrama(carga, largo)) {
        FUZZ_COMPROBAR(largo <= TAnilloTramas::LargoMax);
        salida.emplace_back(carga, carga + largo);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 2) return 0;
    const std::uint32_t inicio = (datos[n - 2] | datos[n - 1] << 8) & TAnilloTramas::Mascara;
    n -= 2;

    static auto anillo = std::make_unique<TAnilloTramas>();
    TAnilloTramas& a = *anillo;
    a.Vaciar();
    // Noise without a start byte moves both indices to where this input begins.
    static const std::vector<std::uint8_t> relleno(TAnilloTramas::Tamano, 0x00);
    EscribirComoElPuerto(a, relleno.data(), inicio);
    std::vector<Trama> obtenidas;
    Extraer(a, obtenidas);
    FUZZ_COMPROBAR(obtenidas.empty() && a.Usados() == 0);

    std::size_t hecho = 0;
    bool porEscribir = false;
    while (hecho < n) {
        const std::uint32_t pedido = std::min<std::size_t>(1 + datos[hecho] % 200, n - hecho);
        const std::uint32_t escritos =
            porEscribir ? a.Escribir(datos + hecho, pedido) : EscribirComoElPuerto(a, datos + hecho, pedido);
        FUZZ_COMPROBAR(escritos == pedido);
        hecho += escritos;
        porEscribir = !porEscribir;
        Extraer(a, obtenidas);
    }

    const Referencia r = Escanear(datos, n);
    FUZZ_COMPROBAR(obtenidas == r.tramas);
    FUZZ_COMPROBAR(a.Usados() == r.pendientes);
    return 0;
}
