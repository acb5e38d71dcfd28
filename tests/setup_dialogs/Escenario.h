#pragma once
// What the set-up dialogs read while a test lives: a settings object in the given language and unit system,
// and the given machine (or none) as the active one, in slot 0. Both are put back at the end.

#include "machine/Maquina.h"
#include "records/Entorno.h"

struct TEscenario {
    explicit TEscenario(TMaquina* maquina, int idioma = 0, int unidades = 0) : previo(Entorno) {
        Entorno = &entorno;
        entorno.Config.Idioma = idioma;
        entorno.Config.SistemaUnidades = unidades;
        entorno.Config.MaquinaActiva = 0;
        Maquinas[0] = maquina;
    }
    ~TEscenario() {
        Maquinas[0] = nullptr;
        Entorno = previo;
    }
    TEscenario(const TEscenario&) = delete;
    TEscenario& operator=(const TEscenario&) = delete;

    TEntorno entorno;
    TEntorno* previo;
};
