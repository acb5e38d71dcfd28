#pragma once
// What the tool windows use of the command dispatcher: post a code, read the program state and change the
// flags. The shell's dispatcher implements it and installs itself in Despachador; while none is installed a
// code goes nowhere, the state reads idle and the flags stay as they are.

#include "machine/AccionMaquina.h"

#include <cstdint>

class TDespachador {
public:
    // Bit 0 of the flags: a tool window the dispatcher opened is open.
    static constexpr std::int32_t FlagVentanaHerramienta = 0x1;

    // Replaces a code still pending.
    virtual void setComando(std::uint8_t codigo) = 0;
    virtual TAccionMaquina getEstado() = 0;
    // Flags := (flags and not mascara) or (valor and mascara).
    virtual void setFlags(std::int32_t valor, std::int32_t mascara) = 0;

protected:
    ~TDespachador() = default;
};

extern TDespachador* Despachador;
