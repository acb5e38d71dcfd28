/*
 * Moves received bytes through a ring and cuts frames out of them. Writing advances one index and
 * scanning the other, both wrapped by the mask. The scanner restarts from the read index at each
 * call and runs a cursor ahead of it; the read index moves only past noise, a dropped start or a
 * finished frame, so a frame still arriving is scanned again later.
 */
#include "machine/AnilloTramas.h"

#include <algorithm>
#include <cstring>

std::uint32_t TAnilloTramas::Escribir(const std::uint8_t* p, std::uint32_t n) {
    // Bytes that do not fit are left out and nothing unread is overwritten; an empty ring takes
    // 32768 - 1 = 32767.
    n = std::min(n, Libres() - 1);
    if (n == 0) return 0;
    const std::uint32_t primero = std::min(n, HastaFin());
    std::memcpy(ZonaEscritura(), p, primero);
    AvanzarEscritura(primero);
    // If the first part reached the ring's end, the index has wrapped to 0. With the index at
    // 32760 and 20 bytes, 8 go before the end and 12 at the start.
    std::memcpy(ZonaEscritura(), p + primero, n - primero);
    AvanzarEscritura(n - primero);
    return n;
}

bool TAnilloTramas::ExtraerTrama(std::uint8_t (&out)[LargoMax], std::uint8_t& largo) {
    enum class Estado { Buscar, Largo, Carga, Final };
    Estado estado = Estado::Buscar;
    std::uint32_t cursor = IdxLectura;
    std::uint32_t copiados = 0;
    std::uint8_t l = 0;
    while (cursor != IdxEscritura) {
        switch (estado) {
        case Estado::Buscar: {
            // Skip noise up to the next start byte in one sweep of the contiguous part.
            const std::uint32_t tope = cursor < IdxEscritura ? IdxEscritura : Tamano;
            const void* hallado = std::memchr(Datos + cursor, Inicio, tope - cursor);
            if (!hallado) {
                cursor = tope & Mascara;
                IdxLectura = cursor;
                break;
            }
            cursor = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(hallado) - Datos);
            IdxLectura = cursor;
            cursor = (cursor + 1) & Mascara;
            estado = Estado::Largo;
            break;
        }
        case Estado::Largo:
            l = Datos[cursor];
            if (l > LargoMax) {
                // Not a frame: drop the 0x23 and look at this byte again.
                IdxLectura = cursor;
                estado = Estado::Buscar;
                break;
            }
            copiados = 0;
            cursor = (cursor + 1) & Mascara;
            // A length of 0 is a valid frame without payload, so the end byte is expected next.
            estado = l == 0 ? Estado::Final : Estado::Carga;
            break;
        case Estado::Carga: {
            const std::uint32_t tope = cursor < IdxEscritura ? IdxEscritura : Tamano;
            const std::uint32_t n = std::min<std::uint32_t>(l - copiados, tope - cursor);
            // The payload is taken by length alone, so 0x23 or 0x0D inside it are plain data; out
            // may be partly filled even when the call ends in false.
            std::memcpy(out + copiados, Datos + cursor, n);
            copiados += n;
            cursor = (cursor + n) & Mascara;
            if (copiados == l) estado = Estado::Final;
            break;
        }
        case Estado::Final:
            // A wrong end byte drops the frame; that byte may itself start the next one.
            if (Datos[cursor] == Fin) {
                cursor = (cursor + 1) & Mascara;
                IdxLectura = cursor;
                largo = l;
                return true;
            }
            IdxLectura = cursor;
            estado = Estado::Buscar;
            break;
        }
    }
    return false;
}
