/*
 * Titles the peak velocity chart, puts a range series with a single point on its left axis, and
 * sends axis clicks to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsVp.h"

#include "charts/DialogosEscala.h"
#include "charts/SerieRango.h"

TGrafFvsVp* GrafFvsVp = nullptr;

TGrafFvsVp::TGrafFvsVp(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Velocidad");
    Series1 = CrearSerieRango(this, "Series1", Chart1, aLeftAxis);
    Series1->AddXY(0, 0);
}

void TGrafFvsVp::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
