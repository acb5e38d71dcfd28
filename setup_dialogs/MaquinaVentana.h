#pragma once
// The machine a tool window was made for: the settings' active machine at that moment, for as long as it
// is still in its slot. A window can outlive the machine it read (the program's closing deletes the
// machines); from then on it sees none, and its handlers and timer do nothing with it.

#include "machine/Maquina.h"

class TMaquinaVentana {
public:
    // The active machine now.
    TMaquinaVentana();

    TMaquina* get() const;
    TMaquina* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    int Indice = -1;
    TMaquina* Maquina = nullptr;
};
