/*
 * Builds and frees the window's eight diagnostic line series. The array starts out null, so
 * CrearSeries has to run before an action writes to it, and each run replaces the objects, so a
 * series pointer must not be kept across runs.
 */
#include "charts/GrafDebug.h"

#include "platform/vcl/Forms.h"

TGrafDebug* GrafDebug = nullptr;

namespace {

constexpr TColor kColores[TGrafDebug::kCantSeries] = {
    clRed,     clGreen, clBlue, static_cast<TColor>(0xC0C000), static_cast<TColor>(0x004080),
    clFuchsia, clBlack, clGray};

} // namespace

TGrafDebug::TGrafDebug(TComponent* owner) : TGraf(owner) {}

TGrafDebug::~TGrafDebug() {
    for (TLineSeries*& s : Series) {
        delete s;
        s = nullptr;
    }
}

void TGrafDebug::CrearSeries() {
    for (int i = 0; i < kCantSeries; ++i) {
        delete Series[i];
        // Application is the owner, yet this window deletes the series itself, here and in the
        // destructor.
        auto* s = new TLineSeries(Application);
        // Points stay in the order they were added, so a curve may turn back in X.
        s->setXValuesOrder(loNone);
        s->setTitle("Var");
        TSeriesPointer* marcador = s->getPointer();
        marcador->setStyle(psCircle);
        marcador->getPen()->setVisible(false);
        marcador->setVisible(true);
        s->setActive(true);
        s->setColor(kColores[i]);
        s->setParentChart(Chart1);
        Series[i] = s;
    }
}
