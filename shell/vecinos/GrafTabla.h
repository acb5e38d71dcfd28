#pragma once
// Stand-in for the data-table graph window, with the calls of the main window's closing and the column
// functions of the environment dialog. Replaced by the charts' table window when it joins; until then the
// window does not exist and the pointer stays null unless a test sets one.

#include "platform/vcl/AnsiString.h"

constexpr int kCantColumnasGrafTabla = 13;

class TGrafTabla {
public:
    TGrafTabla();

    // Copies the column widths into the settings record.
    void GuardarAnchoColumnas();
    int getCantColumnas() const { return kCantColumnasGrafTabla; }
    // False outside the columns.
    bool getColumnaVisible(int columna) const;
    // Empty outside the columns.
    AnsiString getNombreColumna(int columna) const;
    // Both act only on a change, and not at all for an index outside the columns.
    void OcultarColumna(int columna);
    void MostrarColumna(int columna);
    // The width the column has in the window now, 0 while hidden.
    int getAnchoColumna(int columna) const;

    bool ColVisible[kCantColumnasGrafTabla];
    int ColAncho[kCantColumnasGrafTabla]; // remembered while hidden
    int Ancho[kCantColumnasGrafTabla];    // as shown
};

extern TGrafTabla* GrafTabla;
