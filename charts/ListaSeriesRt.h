#pragma once
// The live curves of one chart while the shock actuator cycles, newest first: the newest black, the older
// ones grey. The window that owns the chart owns the list; the graph manager starts the curves and trims
// the list to the settings' count.

#include "charts/NodoSerieRt.h"
#include "platform/vcl/AnsiString.h"

class TChart;
class TFastLineSeries;

class TListaSeriesRt {
public:
    // Every curve goes on chart with this title, on the left (eje 0) or right (1) axis.
    TListaSeriesRt(TChart* chart, const AnsiString& titulo, int eje);
    ~TListaSeriesRt();
    TListaSeriesRt(const TListaSeriesRt&) = delete;
    TListaSeriesRt& operator=(const TListaSeriesRt&) = delete;

    // Greys the newest curve (or shows it again if it was hidden) and the one before it, then starts a new
    // black curve at the head.
    TFastLineSeries* AgregarSerie();
    // Nothing when empty.
    void BorrarMasVieja();
    void Borrar();

    TNodoSerieRt* getPrimera() const { return primera_; }
    int getCantidad() const { return cantidad_; }
    TChart* getGrafico() const { return grafico_; }
    const AnsiString& getTitulo() const { return titulo_; }
    int getEjeVertical() const { return ejeVertical_; }

private:
    TNodoSerieRt* primera_ = nullptr;
    int cantidad_ = 0;
    TChart* grafico_;
    AnsiString titulo_;
    int ejeVertical_;
};
