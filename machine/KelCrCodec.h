#pragma once
// Payloads of the external control box, with no I/O: the output frame that switches its four lamps and the
// input frame that reports its eight push buttons.

#include <cstddef>
#include <cstdint>

class TKelCrCodec {
public:
    static constexpr std::uint8_t CodSalidas = 0x01;
    static constexpr std::uint8_t CodEntradas = 0xF1;
    static constexpr std::size_t LargoSalidas = 3;
    static constexpr std::size_t LargoEntradas = 2;
    static constexpr std::uint8_t TodasLasSalidas = 0x0F;

    // Command code posted for each input bit: start test, stop test, cycle shock, stop shock, traverse up,
    // traverse down, stop traverse, stop everything.
    static constexpr std::uint8_t CodigoEntrada[8] = {1, 2, 7, 3, 10, 11, 4, 5};
    static constexpr std::uint8_t CodigoDetenerTodo = 5;

    static constexpr bool EsParada(std::uint8_t codigo) { return codigo >= 2 && codigo <= 5; }

    // 01, new levels, mask of the outputs to change (bit i = output i).
    static void ArmarSalidas(std::uint8_t niveles, std::uint8_t mascara,
                             std::uint8_t (&payload)[LargoSalidas]);

    // The pressed inputs of an input frame, active high (the box reports them active low). False for any
    // other frame, or one too short to hold the inputs.
    static bool LeerEntradas(const std::uint8_t* payload, std::size_t largo, std::uint8_t& activas);

    // Inputs that went from released to pressed.
    static constexpr std::uint8_t Pulsadas(std::uint8_t activas, std::uint8_t previas) {
        return static_cast<std::uint8_t>((activas ^ previas) & activas);
    }

    // Codes of the newly pressed inputs in the order they are posted: by input bit, except that stop codes
    // come after every other code. The dispatcher keeps only the last code of a burst, and that must never
    // be a start that hides a stop. Returns the count.
    static int CodigosAPostear(std::uint8_t pulsadas, std::uint8_t (&codigos)[8]);
};
