#pragma once
// The progress gauge: a horizontal bar filled from the left by Progress within MinValue..MaxValue, with the
// percentage written across it.

#include "platform/vcl/Controls.h"

class TCGauge : public TControl {
public:
    explicit TCGauge(TComponent* owner);

    int getMinValue() const { return min_; }
    // Progress is drawn back into the new range.
    void setMinValue(int value);
    int getMaxValue() const { return max_; }
    void setMaxValue(int value);
    int getProgress() const { return progress_; }
    // Kept within MinValue..MaxValue.
    void setProgress(int value);
    // Whole percent of the range done; 0 while the range is empty.
    int getPercentDone() const;

private:
    void Apply();
    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
};
