/*
 * Keeps a chart's live curves in a singly linked list headed by the newest, so adding takes one
 * step while dropping the oldest walks to the tail.
 */
#include "charts/ListaSeriesRt.h"

namespace {

constexpr TColor kGris = static_cast<TColor>(0x808080);

} // namespace

TListaSeriesRt::TListaSeriesRt(TChart* chart, const AnsiString& titulo, int eje)
    : grafico_(chart), titulo_(titulo), ejeVertical_(eje) {}

TListaSeriesRt::~TListaSeriesRt() {
    Borrar();
}

TFastLineSeries* TListaSeriesRt::AgregarSerie() {
    if (primera_) {
        TFastLineSeries* ultima = primera_->Serie;
        if (ultima->getActive())
            ultima->setColor(kGris);
        else
            ultima->setActive(true);
        // A hidden head was shown again above but kept its black, so greying the second node here
        // catches it on the following call.
        if (primera_->Siguiente) primera_->Siguiente->Serie->setColor(kGris);
    }
    auto* nodo = new TNodoSerieRt(grafico_, titulo_, ejeVertical_, true);
    nodo->Siguiente = primera_;
    primera_ = nodo;
    ++cantidad_;
    return nodo->Serie;
}

void TListaSeriesRt::BorrarMasVieja() {
    if (!primera_) return;
    // enlace points at the link rather than the node, so a lone head is unlinked exactly like a
    // tail.
    TNodoSerieRt** enlace = &primera_;
    while ((*enlace)->Siguiente)
        enlace = &(*enlace)->Siguiente;
    delete *enlace;
    *enlace = nullptr;
    --cantidad_;
}

void TListaSeriesRt::Borrar() {
    while (primera_) {
        TNodoSerieRt* siguiente = primera_->Siguiente;
        delete primera_;
        primera_ = siguiente;
    }
    cantidad_ = 0;
}
