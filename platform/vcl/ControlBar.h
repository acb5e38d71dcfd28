#pragma once
// A container for tool bars, each at the place its Left and Top give.

#include "platform/vcl/Controls.h"

class TControlBar : public TWinControl {
public:
    explicit TControlBar(TComponent* owner);
    // Height of one row of tool bars, in pixels.
    int getRowSize() const { return rowSize_; }
    void setRowSize(int pixels) { rowSize_ = pixels; }

protected:
    bool isContainer() const override { return true; }

private:
    int rowSize_ = 26;
};
