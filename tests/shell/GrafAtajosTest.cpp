// A chart window shown as an MDI child of the running main window takes the main window's keyboard
// commands: a key typed while it has the focus runs the main window's shortcut handler exactly as a key
// typed in the main window does.

#include "charts/base/Graf.h"
#include "platform/vcl/Keys.h"
#include "shell/ComandoProg.h"
#include "tests/shell/ProgramaConArchivos.h"

namespace {

// The main window is the application's main form, as the program makes it.
class GrafAtajosTest : public ProgramaConArchivos {
protected:
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        antes = Application->getMainForm();
        Application->setMainForm(form);
    }
    void TearDown() override {
        Application->setMainForm(antes);
        ProgramaConArchivos::TearDown();
    }
    TForm* antes = nullptr;
};

TEST_F(GrafAtajosTest, EscInAFocusedChartWindowStopsEverythingAsInTheMainWindow) {
    int detenciones = 0;
    ThreadProg->setManejador(cpDetenerAll, [&] { ++detenciones; });
    int atajos = 0;
    const TShortCutEvent original = form->OnShortCut;
    ASSERT_TRUE(original);
    form->OnShortCut = [&](TWMKey& msg, bool& handled) {
        ++atajos;
        original(msg, handled);
    };
    auto* graf = new TGraf(Application);
    for (bool enGrafico : {false, true}) {
        SCOPED_TRACE(enGrafico ? "chart window" : "main window");
        atajos = detenciones = 0;
        if (enGrafico) {
            graf->BringToFront();
            ASSERT_EQ(form->getActiveMDIChild(), graf);
            vcl::testing::PressKey(graf->Chart1, VK_ESCAPE);
        } else {
            graf->Hide();
            form->BringToFront();
            vcl::testing::PressKey(form->TreeView, VK_ESCAPE);
            graf->Show();
        }
        ThreadProg->DespacharComando();
        EXPECT_EQ(atajos, 1);
        EXPECT_EQ(detenciones, 1);
    }
    delete graf;
}

} // namespace
