/*
 * Makes invisible point series that stretch a chart's automatic axes, and counts the active
 * series.
 */
#include "charts/SerieRango.h"

TPointSeries* CrearSerieRango(TComponent* owner, const char* nombre, TChart* chart, TVertAxis eje) {
    auto* serie = new TPointSeries(owner);
    serie->setName(nombre);
    serie->setTitle(nombre);
    serie->setColor(clGreen);
    // Only the pointer is hidden; the series itself is not deactivated, so ContarSeriesActivas
    // counts it when active.
    serie->getPointer()->setVisible(false);
    serie->setVertAxis(eje);
    serie->setParentChart(chart);
    return serie;
}

int ContarSeriesActivas(const TChart* chart) {
    int n = 0;
    for (int i = 0; i < chart->getSeriesCount(); ++i)
        if (chart->getSeries(i)->getActive()) ++n;
    return n;
}

void ExpandirRangoVertical(TChart* chart, TChartSeries* rango) {
    // Cleared before the extremes are read, or each call would widen the previous widening. Values
    // from 10 to 30 give r = 20 and points at -20 and 60.
    rango->Clear();
    TChartAxis* izquierdo = chart->getLeftAxis();
    TChartAxis* abajo = chart->getBottomAxis();
    const double menor = chart->MinYValue(izquierdo), mayor = chart->MaxYValue(izquierdo);
    const double r = mayor - menor;
    rango->AddXY(chart->MinXValue(abajo), menor - 1.5 * r);
    rango->AddXY(chart->MaxXValue(abajo), mayor + 1.5 * r);
}
