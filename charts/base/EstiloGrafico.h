#pragma once
// Looks the chart windows share.

#include "platform/tee/Chart.h"
#include "platform/tee/ChartAxis.h"

// Axis titles in Arial, bold, black, 8 points; a vertical axis reads its title upwards (the right one
// downwards).
void EstiloTituloEje(TChartAxis* eje);
// The base window's chart: cross cursor, hidden legend, title ("X") and foot ("Tiempo"), a clear white
// wall, "0.#####" value labels over small-dot grids below and on the left, two short minor ticks below, a
// right axis stepping by 10. A window with a second chart gives it the same look.
void EstiloChart(TChart* chart);
