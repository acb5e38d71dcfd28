#pragma once
// The timer, and the image control.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

// Calls OnTimer every Interval milliseconds in the GUI thread while Enabled, Interval > 0 and OnTimer is
// set; it keeps firing inside modal loops and message boxes. Created and used on the GUI thread only. Under
// test the timers are stepped by vcl::testing::StepTimers instead of the real clock.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned getInterval() const;
    // Restarts the count.
    void setInterval(unsigned milliseconds);
    bool getEnabled() const;
    void setEnabled(bool enabled);

    TNotifyEvent OnTimer;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A control showing one picture: at its own size from the top-left corner, centred (Center) or stretched to
// the control's size (Stretch, which wins over Center). Loading or setting another picture repaints it.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* getPicture() const { return picture_.get(); }
    bool getStretch() const { return stretch_; }
    void setStretch(bool stretch);
    bool getCenter() const { return center_; }
    void setCenter(bool center);

protected:
    bool clicksFromMouse() const override { return true; }

private:
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
};
