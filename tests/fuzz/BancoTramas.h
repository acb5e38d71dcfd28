#pragma once
// One device on a simulated FTDI link, served by a receive pump that is never started: an input is the byte
// stream the device sends, pushed into the driver's queue a piece at a time with a pump pass after each,
// as the pump meets it every 10 ms. Zeros after the input end any frame it left open, so no frame of one
// input reaches the next. A scanner of its own counts the frames a reader must have taken.

#include "machine/Pausa.h"
#include "machine/ThreadComu.h"
#include "platform/d2xx/D2xx.h"
#include "platform/d2xx/VirtualPort.h"
#include "tests/fuzz/FuzzComun.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fuzz {

using Carga = std::vector<std::uint8_t>;

// The payloads of the well-formed frames of a stream, by the framing the devices send: 0x23, L up to 128,
// L bytes, 0x0D. A 0x23 followed by a larger L is noise; a frame with a wrong end byte is dropped.
inline std::vector<Carga> CargasDe(const std::uint8_t* s, std::size_t n) {
    std::vector<Carga> cargas;
    std::size_t i = 0;
    while (i + 1 < n) {
        if (s[i] != 0x23) {
            ++i;
            continue;
        }
        const std::size_t l = s[i + 1];
        if (l > 128) {
            ++i;
            continue;
        }
        if (i + 2 + l >= n) break;
        if (s[i + 2 + l] == 0x0D) {
            cargas.emplace_back(s + i + 2, s + i + 2 + l);
            i += 3 + l;
        } else {
            i += 2 + l;
        }
    }
    return cargas;
}

inline std::uint16_t U16(const Carga& c, std::size_t o) {
    return static_cast<std::uint16_t>(c[o] | c[o + 1] << 8);
}

class BancoTramas {
public:
    static constexpr std::size_t Pedazo = 256; // bytes a pass finds waiting: a little under 10 ms of the link
    static constexpr std::size_t Cierre = 131; // the longest frame: any frame still open ends in these

    explicit BancoTramas(const char* descripcion) : puerto(descripcion, "FUZZ1") {
        d2xx::setHardwareEnabled(false);
        setPausador([](unsigned) {});
    }

    // Pushes the input in pieces with a pump pass after each, then the closing zeros and one more pass.
    void Alimentar(TThreadComu& bomba, const std::uint8_t* datos, std::size_t n) {
        for (std::size_t hecho = 0; hecho < n;) {
            const std::size_t pedazo = std::min(Pedazo, n - hecho);
            FUZZ_COMPROBAR(puerto.push(datos + hecho, pedazo) == pedazo);
            hecho += pedazo;
            bomba.Pasada();
        }
        static const std::uint8_t ceros[Cierre] = {};
        FUZZ_COMPROBAR(puerto.push(ceros, Cierre) == Cierre);
        bomba.Pasada();
        FUZZ_COMPROBAR(puerto.waiting() == 0);
    }

    d2xx::VirtualPort puerto;
};

} // namespace fuzz
