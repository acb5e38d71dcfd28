#pragma once
// Inside the chart layer only: the steps between axis labels and the text of a value. No toolkit here.

#include "platform/vcl/AnsiString.h"

#include <functional>
#include <vector>

namespace tee::detail {

// The smallest 1, 2 or 5 x 10^n that is at least step.
double NiceStep(double step);
// The smallest date-time step (days) that is at least step: 1, 2, 5, 10, 15 and 30 s, the same in minutes,
// 1, 2, 3, 6 and 12 h, 1, 2, 7 and 15 days, about 1, 2, 3 and 6 months, then years; below a second the
// decimal steps.
double NiceDateTimeStep(double step);

struct StepRule {
    double span = 1;          // maximum - minimum, > 0
    double lengthPx = 1;      // pixels the span covers
    double desired = 0;       // the wished step; 0 chooses one
    bool dateTime = false;    // date-time steps when choosing
    double separation = 0;    // least gap between labels in percent of a label's size; < 0 ignores labels
    double smallestLabel = 0; // pixels no label can be smaller than along the axis; spares measuring
    // The size of a label along the axis, in pixels, for the labels a step gives.
    std::function<double(double step)> labelSize;
};

// The step in use: at least one grid line per 2 pixels apart, labels kept apart by the separation; a wished
// step is widened to a whole multiple of itself.
double ChooseStep(const StepRule& rule);

// The multiples of step within minimum .. maximum (ends included, within a rounding error), at most limit.
std::vector<double> StepValues(double minimum, double maximum, double step, std::size_t limit = 100000);

// "0.#####" and the like: at least as many integer digits as zeros before the point, the zeros after it
// always shown and the hashes while not trailing zeros, the user's decimal separator, thousands grouped
// when the integer part holds a comma. Text before the first and after the last digit character is kept.
AnsiString FormatValue(double value, const AnsiString& pattern);

} // namespace tee::detail
