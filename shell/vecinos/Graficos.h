#pragma once
// Stand-in for the graph manager, with the calls of the main window's start-up and closing. Replaced by the
// charts' own manager when it joins; until then there are no graph windows.

class TGraficos {
public:
    TGraficos() = default;
    void CrearVentanas();
    void DestruirVentanas();
};

// Created on the main window's first resize; lives until the process ends.
extern TGraficos* Graficos;
