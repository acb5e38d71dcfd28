/*
 * Keeps a range series on the left axis and widens the range just before drawing whenever the
 * number of active series has changed.
 */
#include "charts/GrafTrack_FminvsFrec.h"

#include "charts/DialogosEscala.h"
#include "charts/SerieRango.h"

TGrafTrack_FminvsFrec* GrafTrack_FminvsFrec = nullptr;

TGrafTrack_FminvsFrec::TGrafTrack_FminvsFrec(TComponent* owner) : TGraf(owner) {
    Series1 = CrearSerieRango(this, "Series1", Chart1, aLeftAxis);
    Chart1->OnBeforeDrawSeries = [this](TObject* s) { Chart1BeforeDrawSeries(s); };
}

void TGrafTrack_FminvsFrec::Chart1BeforeDrawSeries(TObject*) {
    const int n = ContarSeriesActivas(Chart1);
    // Repaint brings the chart back here. The count is stored before it, so the next pass finds it
    // equal and returns instead of repainting without end.
    if (n == cantSeries_) return;
    ExpandirRango();
    cantSeries_ = n;
    Chart1->Repaint();
}

void TGrafTrack_FminvsFrec::ExpandirRango() {
    ExpandirRangoVertical(Chart1, Series1);
}

void TGrafTrack_FminvsFrec::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int,
                                            int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsEst, Button);
}
