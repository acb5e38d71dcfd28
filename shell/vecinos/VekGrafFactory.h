#pragma once
// Stand-in for the chart factory of the charting library, with the calls the main window makes at start-up
// and on its timer. Replaced by the library's own factory when it joins; until then there are no graphs and
// no graph buttons.

#include "records/ConfigEntorno.h"

class TApplication;
class TForm;
class TToolBar;

class VekGrafFactory {
public:
    // The one factory of the process, whatever the arguments after the first call.
    static VekGrafFactory* getInstance(TApplication* aplicacion, TForm* principal);

    void setButtonsToolBar(TToolBar* barra);
    void CrearGraficos(const char (*nombres)[kLargoNombreGraficoLib], int cantidad);
    void PoblarToolBarBotonesVisibles(TForm* principal);
    // Repaints the graphs that have new points; there are none yet.
    void ActualizarGraficosHabilitados();
};
