#pragma once
// The deviation histogram of a test file's summary graphs, computed apart from the series that show it.

#include "records/InfoEns.h"

#include <cstdint>
#include <vector>

// One corner of the histogram's step line: deviation in percent, number of tests.
struct TPuntoHistograma {
    double DesviacionPorc;
    std::int32_t Cantidad;
};

// Deviation a test shows in the summary graphs, as a fraction: the larger of its positive result and minus
// its negative one.
double DesviacionResumen(const TInfoEns& info);

// Classes (x - ancho, x] for x = ancho, then each x rounded to four decimals plus ancho, while x <= 1; each
// class gives the two corners of its flat step, (100 (x - ancho), n) and (100 x, n). Deviations above 1 are
// not shown. A width below 0.0001 (or not a number) gives nothing: the rounded steps would never advance.
std::vector<TPuntoHistograma> PuntosHistograma(std::vector<double> desviaciones, double ancho);
