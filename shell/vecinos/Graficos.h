#pragma once
// Stand-in for the graph manager, with the calls of the main window's start-up and closing. Replaced by the
// charts' own manager when it joins; until then there are no graph windows.

class TForm;

class TGraficos {
public:
    TGraficos() = default;
    void CrearVentanas();
    void DestruirVentanas();

    // The graph windows by graph id, null while a window does not exist; tests put forms of their own here.
    TForm* VentanasGraficos[20] = {};
};

// Created on the main window's first resize; lives until the process ends.
extern TGraficos* Graficos;
