#pragma once
// What the traverse action asks of the charting library's graphs: a live series in every enabled graph, one
// measured point at a time into them, and the end of those series. The library lives above this folder, so
// the shell implements this and installs it in GraficosLibreria; while it is null nothing is plotted.

#include "records/MapaMediciones.h"

class TGraficosLibreria {
public:
    // Every enabled graph drops its live series, if any, and starts an empty one.
    virtual void IniciarSeriesTiempoReal() = 0;
    // Every enabled graph appends the point, read through the map during the call only.
    virtual void AgregarMedicion(MapaMediciones& medicion) = 0;
    // Every enabled graph deletes its live series.
    virtual void TerminarSeriesTiempoReal() = 0;

protected:
    ~TGraficosLibreria() = default;
};

extern TGraficosLibreria* GraficosLibreria;
