// A main form maximised as the program's is (from its OnShow), under a real window manager: maximised by the
// manager alone it fits the work area with its lowest status bar in sight, and restored it comes back at its
// own size with the title bar on the screen. The fault this guards against showed in about one start in
// seven, so each test starts the form several times.

#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Found by the messages of the expectations: TRect lives in the global namespace.
static std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

using vcl::testing::FrameRect;
using vcl::testing::ScreenRect;
using vcl::testing::WaitUntil;
using vcl::testing::WorkArea;

constexpr int kArranques = 5;
constexpr int kLimiteMs = 5000;
// What the window manager may still send after the state changed.
constexpr int kAsentarMs = 300;

bool Dentro(const TRect& r, const TRect& area) {
    return r.Left >= area.Left && r.Top >= area.Top && r.Right <= area.Right && r.Bottom <= area.Bottom;
}

void Asentar() {
    WaitUntil([] { return false; }, kAsentarMs);
}

// The program's main form in brief: an MDI frame of 1024 x 720 at the origin with two status bars below,
// maximised as it is shown.
struct Principal {
    Principal() : form(new TForm(Application)) {
        form->setFormStyle(fsMDIForm);
        form->SetBounds(0, 0, 1024, 720);
        for (TStatusBar** barra : {&inferior, &superior}) {
            *barra = new TStatusBar(form.get());
            (*barra)->setParent(form.get());
            (*barra)->setAlign(alBottom);
            (*barra)->getPanels()->Add()->setWidth(200);
        }
        form->OnShow = [this](TObject*) { form->setWindowState(wsMaximized); };
    }
    std::unique_ptr<TForm> form;
    TStatusBar* inferior = nullptr;
    TStatusBar* superior = nullptr;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (vcl::testing::PlatformName() != "xcb") GTEST_SKIP() << "needs an X server with a window manager";
        vcl::testing::UseSteppedTimers(false);
    }
};

TEST_F(WindowManagerTest, AMaximisedMainFormFitsTheWorkAreaWithItsLowestStatusBarInSight) {
    const TRect area = WorkArea();
    for (int arranque = 0; arranque < kArranques; ++arranque) {
        SCOPED_TRACE(arranque);
        Principal p;
        p.form->Show();
        ASSERT_TRUE(WaitUntil([&] { return p.form->getWindowState() == wsMaximized; }, kLimiteMs));
        Asentar();
        // On a loaded machine the layout may follow the manager's last size a while after the state changed.
        const bool sigue = WaitUntil(
            [&] { return ScreenRect(p.inferior).Bottom == ScreenRect(p.form.get()).Bottom; }, kLimiteMs);
        const TRect marco = FrameRect(p.form.get());
        EXPECT_TRUE(Dentro(marco, area)) << marco << " in " << area;
        EXPECT_GE(marco.Width(), area.Width() - 8) << "the manager gave it the work area";
        const TRect barra = ScreenRect(p.inferior);
        EXPECT_TRUE(Dentro(barra, marco)) << barra << " in " << marco;
        EXPECT_TRUE(Dentro(barra, area)) << barra << " in " << area;
        EXPECT_TRUE(sigue) << "the layout follows the maximised size";
        EXPECT_EQ(barra.Bottom, ScreenRect(p.form.get()).Bottom) << "the layout follows the maximised size";
    }
}

TEST_F(WindowManagerTest, RestoringTheMaximisedMainFormBringsBackItsOwnSizeWithTheTitleBarOnTheScreen) {
    const TRect area = WorkArea();
    for (int arranque = 0; arranque < kArranques; ++arranque) {
        SCOPED_TRACE(arranque);
        Principal p;
        p.form->Show();
        ASSERT_TRUE(WaitUntil([&] { return p.form->getWindowState() == wsMaximized; }, kLimiteMs));
        Asentar();
        p.form->setWindowState(wsNormal);
        ASSERT_TRUE(WaitUntil([&] { return p.form->getWindowState() == wsNormal; }, kLimiteMs));
        Asentar();
        const TRect marco = FrameRect(p.form.get());
        EXPECT_TRUE(Dentro(marco, area)) << marco << " in " << area;
        const TRect cliente = ScreenRect(p.form.get());
        EXPECT_GT(cliente.Top, marco.Top) << "a title bar above the client area";
        EXPECT_EQ(cliente.Width(), 1024);
        EXPECT_EQ(cliente.Height(), 720);
        EXPECT_TRUE(Dentro(ScreenRect(p.inferior), area));
    }
}

} // namespace
