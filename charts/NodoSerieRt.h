#pragma once
// One live curve of a TListaSeriesRt: a fast-line series of its own, drawn on the list's chart.

#include "platform/tee/Series.h"
#include "platform/vcl/AnsiString.h"

class TChart;

class TNodoSerieRt {
public:
    // A black fast-line series with no owner on chart, titled titulo, on the left (eje 0) or right (1)
    // axis, its points kept in the order they come.
    TNodoSerieRt(TChart* chart, const AnsiString& titulo, int eje, bool activa);
    // Deleting the series takes it off its chart.
    ~TNodoSerieRt();
    TNodoSerieRt(const TNodoSerieRt&) = delete;
    TNodoSerieRt& operator=(const TNodoSerieRt&) = delete;

    TFastLineSeries* Serie;
    // The next older curve; nullptr for the oldest.
    TNodoSerieRt* Siguiente = nullptr;
};
