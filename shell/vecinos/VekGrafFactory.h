#pragma once
// Stand-in for the chart factory of the charting library, with the calls the main window makes at start-up
// and on its timer, and the graph list the traverse action's live points walk. Replaced by the library's own
// factory when it joins; until then there are no graphs and no graph buttons.

#include "records/ConfigEntorno.h"
#include "records/MapaMediciones.h"

#include <list>

class TApplication;
class TForm;
class TToolBar;

// One graph kind of the library; the stand-in factory creates none.
class VekGrafico {
public:
    bool getEnabled() const { return false; }
    void AgregarSerieTiempoReal() {}
    void BorrarSerieTiempoReal() {}
    void AgregarMedicionRT(MapaMediciones&) {}
};

using ListaPGraficos = std::list<VekGrafico*>;

class VekGrafFactory {
public:
    // The one factory of the process, whatever the arguments after the first call.
    static VekGrafFactory* getInstance(TApplication* aplicacion, TForm* principal);

    void setButtonsToolBar(TToolBar* barra);
    void CrearGraficos(const char (*nombres)[kLargoNombreGraficoLib], int cantidad);
    void PoblarToolBarBotonesVisibles(TForm* principal);
    // Repaints the graphs that have new points; there are none yet.
    void ActualizarGraficosHabilitados();
    // The created graphs, owned by the factory.
    ListaPGraficos* getGraficosSoportados() { return &Graficos; }

private:
    ListaPGraficos Graficos;
};
