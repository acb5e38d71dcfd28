#pragma once
// Looks the chart windows share.

#include "platform/tee/ChartAxis.h"

// Axis titles in Arial, bold, black, 8 points.
void EstiloTituloEje(TChartAxis* eje);
