#pragma once
// Stand-in for the graph manager, with the calls of the main window's start-up, refresh, timer and closing.
// Replaced by the charts' own manager when it joins; until then no graph window is created, so the window
// array stays empty unless a test puts forms of its own there to stand for existing or shown windows.

class TForm;

constexpr int kCantVentanasGraficos = 20;

class TGraficos {
public:
    TGraficos() = default;
    void CrearVentanas();
    void DestruirVentanas();

    // The caption of every window in the array: its graph name in the current language.
    void ActualizarIdioma();
    // Which windows are shown is the manager's own choice: the stand-in changes nothing and says so.
    bool ActualizarVentanasVisibles();
    void ActualizarTitulosEjes();
    void AplicarEscalas();
    void BorrarSeriesTiempoReal();

    // The graph windows by graph id; null for a window that does not exist.
    TForm* Ventanas[kCantVentanasGraficos] = {};
};

// Created on the main window's first resize; lives until the process ends.
extern TGraficos* Graficos;
