#pragma once
// Where the control box posts its command codes: the command dispatcher of the shell implements it. The box
// lives below the shell, so it only knows this slot.

#include <cstdint>

class TDestinoComandos {
public:
    // Called from the receive pump thread; the slot keeps only the last code posted.
    virtual void setComando(std::uint8_t codigo) = 0;

protected:
    ~TDestinoComandos() = default;
};
