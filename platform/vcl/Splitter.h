#pragma once
// A bar between aligned controls: dragging it resizes the control it follows (the one on its left for a
// left-aligned splitter, above it for a top-aligned one).

#include "platform/vcl/Controls.h"

class TSplitter : public TControl {
public:
    explicit TSplitter(TComponent* owner);
    // The smallest size the resized control keeps, in pixels.
    int getMinSize() const { return minSize_; }
    void setMinSize(int pixels) { minSize_ = pixels; }

    TNotifyEvent OnMoved;

    // Inside the layer: a drag by delta pixels.
    void DragBy(int delta);

private:
    TControl* Target() const;
    int minSize_ = 30;
};
