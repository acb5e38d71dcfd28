#pragma once
// Timer and image components.

#include "platform/vcl/Classes.h"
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

// A component showing one picture. (It becomes a control on a form when forms join the layer.)
class TImage : public TComponent {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* getPicture() const { return picture_.get(); }

private:
    std::unique_ptr<TPicture> picture_;
};
