#pragma once
// Hidden series that shape the automatic ranges of a chart: their points count in the ranges but are never
// drawn, and a click never finds them.

#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"

// Green, on chart and the given vertical axis, named nombre among owner's components.
TPointSeries* CrearSerieRango(TComponent* owner, const char* nombre, TChart* chart, TVertAxis eje);
int ContarSeriesActivas(const TChart* chart);
// rango cleared, then (lowest X, lowest - 1.5 r) and (highest X, highest + 1.5 r), r the span of the
// values on the chart's left axis: the curves keep to the middle quarter of the height.
void ExpandirRangoVertical(TChart* chart, TChartSeries* rango);
