/*
 * Drives timers through a simulated clock and checks how an image control paints its picture.
 * StepTimers advances the clock by milliseconds and runs the handlers that fall due before it
 * returns, so counts can be read straight after it. One test uses real timers instead, and the
 * image is checked by capturing it into a bitmap and reading pixels.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <vector>

using vcl::testing::StepTimers;

TEST(Timer, FiresEveryIntervalWhileEnabledAndRestartsOnANewInterval) {
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, timer);
        ++ticks;
    };
    timer->setInterval(200);
    StepTimers(199);
    EXPECT_EQ(ticks, 0);
    StepTimers(1);
    EXPECT_EQ(ticks, 1);
    // 1000 ms hold five intervals of 200, which makes 1 + 5 = 6 ticks.
    StepTimers(1000);
    EXPECT_EQ(ticks, 6);
    timer->setEnabled(false);
    StepTimers(1000);
    EXPECT_EQ(ticks, 6);
    timer->setEnabled(true);
    StepTimers(150);
    // Had the 150 ms already passed been kept, the new interval of 100 would fire within the next
    // 99.
    timer->setInterval(100); // the count starts again
    StepTimers(99);
    EXPECT_EQ(ticks, 6);
    StepTimers(1);
    EXPECT_EQ(ticks, 7);
}

TEST(Timer, FiresInDueOrderAndSurvivesAHandlerThatDeletesATimer) {
    TComponent owner(nullptr);
    std::vector<int> order;
    auto* fast = new TTimer(&owner);
    auto* slow = new TTimer(&owner);
    fast->setInterval(100);
    slow->setInterval(250);
    fast->OnTimer = [&](TObject*) { order.push_back(100); };
    slow->OnTimer = [&](TObject*) {
        order.push_back(250);
        // fast has fired at 100 and 200; deleted at 250, it must not fire at 300 or 400 although
        // the same step is still running.
        delete fast;
    };
    StepTimers(400);
    EXPECT_EQ(order, (std::vector<int>{100, 100, 250}));
}

TEST(Timer, ExceptionInTheHandlerIsShownAndTheTimerGoesOn) {
    TTimer timer(nullptr);
    timer.setInterval(100);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        // Only the first tick throws, so a count of 2 shows that the timer survived it.
        if (++ticks == 1) throw Exception("autosave failed");
    };
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    StepTimers(200);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(vcl::testing::LastShown().text, AnsiString("autosave failed"));
}

TEST(Timer, RealTimerKeepsFiringInsideAMessageBox) {
    // Here the ticks have to come from the box's own modal loop, not from StepTimers.
    vcl::testing::UseSteppedTimers(false);
    TTimer timer(nullptr);
    timer.setInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    vcl::testing::Reply reply = vcl::testing::Answer(IDOK);
    // Holds the box open until three ticks have arrived.
    reply.until = [&] { return ticks >= 3; };
    vcl::testing::Script(reply);
    ShowMessage("waiting for the timer");
    EXPECT_GE(ticks, 3);
}

TEST(Image, DrawsItsPictureAtItsSizeCentredOrStretched) {
    TPanel parent(nullptr);
    TImage image(nullptr);
    image.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 100, 100);
    image.SetBounds(10, 10, 20, 20);
    TBitmap red;
    red.setSize(4, 4);
    TCanvas paint(&red);
    paint.getBrush()->setColor(clRed);
    paint.FillRect(TRect(0, 0, 4, 4));
    image.getPicture()->setGraphic(&red);

    struct Case {
        bool stretch, center;
        // A negative notRedAt means there is no point to check, as the stretched picture covers
        // the whole control.
        TPoint redAt, notRedAt;
        const char* why;
    };
    const Case cases[] = {
        {false, false, {0, 0}, {8, 8}, "at its own size from the corner"},
        {false, true, {9, 9}, {0, 0}, "centred: 8..11 in a 20-pixel control"},
        {true, false, {19, 19}, {-1, -1}, "stretched over the whole control"},
        {true, true, {0, 0}, {-1, -1}, "stretch wins over centre"},
    };
    for (const Case& c : cases) {
        image.setStretch(c.stretch);
        image.setCenter(c.center);
        TBitmap shown;
        // Pixels are relative to the image, so its corner is (0, 0) although it sits at (10, 10)
        // in the panel.
        vcl::testing::Capture(&image, &shown);
        TCanvas canvas(&shown);
        EXPECT_EQ(canvas.getPixel(c.redAt.X, c.redAt.Y), clRed) << c.why;
        if (c.notRedAt.X >= 0) {
            EXPECT_NE(canvas.getPixel(c.notRedAt.X, c.notRedAt.Y), clRed) << c.why;
        }
    }
    image.setParent(nullptr);
}
