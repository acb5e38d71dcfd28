/*
 * Lets one owner hide, show, recolour or delete a set of chart series together. Poner fills the
 * slots and the setters walk them, passing over empty ones. NuevaSerieLinea builds ownerless line
 * series for such slots, so that the group alone deletes them.
 */
#include "charts/GrupoSeries.h"

#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"

TGrupoSeries::TGrupoSeries(int slots) : slots_(static_cast<std::size_t>(slots)) {}

TGrupoSeries::~TGrupoSeries() {
    for (TSlot& s : slots_)
        delete s.serie;
}

void TGrupoSeries::Poner(int slot, TCustomSeries* serie, TChart* chart, bool puntosFijos) {
    // Ownership passes even when the slot is out of range, so the series is deleted rather than
    // leaked.
    if (slot < 0 || slot >= getSlots()) {
        delete serie;
        return;
    }
    TSlot& s = slots_[static_cast<std::size_t>(slot)];
    // Putting the same series again only updates its chart and marker flag; deleting it here would
    // leave a dangling pointer.
    if (s.serie != serie) delete s.serie;
    s = {serie, chart, puntosFijos};
}

TCustomSeries* TGrupoSeries::getSerie(int slot) const {
    return slot >= 0 && slot < getSlots() ? slots_[static_cast<std::size_t>(slot)].serie : nullptr;
}

TChart* TGrupoSeries::getChart(int slot) const {
    return slot >= 0 && slot < getSlots() ? slots_[static_cast<std::size_t>(slot)].chart : nullptr;
}

void TGrupoSeries::setVisible(bool visible) {
    for (TSlot& s : slots_) {
        if (!s.serie) continue;
        s.serie->setParentChart(visible ? s.chart : nullptr);
        // A series built while its owner was hidden was built inactive; shown, it must draw.
        if (visible) s.serie->setActive(true);
    }
}

void TGrupoSeries::setPuntos(bool puntos) {
    for (TSlot& s : slots_)
        if (s.serie && !s.puntosFijos) s.serie->getPointer()->setVisible(puntos);
}

void TGrupoSeries::setColor(TColor color) {
    for (TSlot& s : slots_)
        if (s.serie) s.serie->setColor(color);
}

TCustomSeries* NuevaSerieLinea(TChart* chart, const AnsiString& titulo, TColor color, bool activa,
                               bool puntos) {
    auto* serie = new TLineSeries(nullptr);
    // TeeChart sorts line points by X by default, which would scramble curves that turn back in X.
    serie->setXValuesOrder(loNone);
    serie->setParentChart(chart);
    serie->setTitle(titulo);
    serie->setActive(activa);
    serie->setColor(color);
    TSeriesPointer* puntero = serie->getPointer();
    puntero->setStyle(psCircle);
    puntero->getPen()->setVisible(false);
    puntero->setVisible(puntos);
    return serie;
}
