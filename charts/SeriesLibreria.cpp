/*
 * Forwards show, mark and colour requests to every library series in the list, and deletes those
 * series with the group, so a pointer copied from the list must not be used after that.
 */
#include "charts/SeriesLibreria.h"

TSeriesLibreria::~TSeriesLibreria() {
    for (SerieGraficaDatos* s : Series)
        delete s;
}

void TSeriesLibreria::setVisible(bool visible) {
    for (SerieGraficaDatos* s : Series) {
        if (visible)
            s->setVisible();
        else
            s->setOculta();
    }
}

void TSeriesLibreria::setPuntos(bool puntos) {
    for (SerieGraficaDatos* s : Series) {
        if (puntos)
            s->setPuntosOn();
        else
            s->setPuntosOff();
    }
}

void TSeriesLibreria::setColor(TColor color) {
    for (SerieGraficaDatos* s : Series)
        s->setColor(color);
}
