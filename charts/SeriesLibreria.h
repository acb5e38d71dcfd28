#pragma once
// The series the charting library made for one cycle (its ListaPSeriesDatos), owned by the cycle through
// this group: hidden, shown, marked and coloured by the library's own calls, deleted with the group.

#include "charting/Tessaro.h"
#include "records/GraficosCiclo.h"

class TSeriesLibreria : public TSeriesGraficas {
public:
    TSeriesLibreria() = default;
    ~TSeriesLibreria() override;
    TSeriesLibreria(const TSeriesLibreria&) = delete;
    TSeriesLibreria& operator=(const TSeriesLibreria&) = delete;

    void setVisible(bool visible) override;
    void setPuntos(bool puntos) override;
    void setColor(TColor color) override;

    // The library appends to it.
    ListaPSeriesDatos Series;
};
