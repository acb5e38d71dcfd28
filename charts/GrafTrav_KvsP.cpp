/*
 * Lets a range series set the left axis and refits it before a drawing that finds a different
 * number of active series.
 */
#include "charts/GrafTrav_KvsP.h"

#include "charts/DialogosEscala.h"
#include "charts/SerieRango.h"

TGrafTrav_KvsP* GrafTrav_KvsP = nullptr;

TGrafTrav_KvsP::TGrafTrav_KvsP(TComponent* owner) : TGraf(owner) {
    Series1 = CrearSerieRango(this, "Series1", Chart1, aLeftAxis);
    Chart1->OnBeforeDrawSeries = [this](TObject* s) { Chart1BeforeDrawSeries(s); };
}

void TGrafTrav_KvsP::Chart1BeforeDrawSeries(TObject*) {
    const int n = ContarSeriesActivas(Chart1);
    // This test ends the cycle that Repaint starts below: the new count is already stored when
    // drawing comes back here.
    if (n == cantSeries_) return;
    ExpandirRango();
    cantSeries_ = n;
    Chart1->Repaint();
}

void TGrafTrav_KvsP::ExpandirRango() {
    ExpandirRangoVertical(Chart1, Series1);
}

void TGrafTrav_KvsP::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsEst, Button);
}
