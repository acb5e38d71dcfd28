// The axis dialog on an axis of a chart, driven through its controls inside its modal loop: what it shows
// when it opens, what it refuses and with which message, and what OK and Cancel leave on the axis.

#include "charts/base/DialogSetEje.h"

#include "platform/tee/Chart.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vcl::testing::MouseClick;

namespace {

// One axis state, used both as what Preparar writes to the axis and as what a test expects to find
// there afterwards. The tables fill it by position, so a change in the order of the fields changes
// the meaning of every row.
struct Eje {
    bool automatico;
    double minimo, maximo;
    // Also tells whether the grid is automatic: the cases take 10 as automatic, and 0 and 7 as a
    // grid of fixed size.
    int separacion;
    double incremento;
};

class DialogSetEjeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global settings must exist before a dialog is built, since its texts follow
        // Config.Idioma. Language 0 gives the English messages that the OK test compares.
        Entorno = new TEntorno();
        Entorno->Config.Idioma = 0;
        chart = std::make_unique<TChart>(nullptr);
        eje = chart->getLeftAxis();
    }
    void TearDown() override {
        // The chart goes while the global settings still exist, and the global is then nulled so
        // that it does not keep pointing at a deleted object.
        chart.reset();
        delete Entorno;
        Entorno = nullptr;
    }

    void Preparar(const Eje& e) {
        // The automatic flag is written after the range, so the value a case asks for stands
        // whatever SetMinMax does to it.
        eje->SetMinMax(e.minimo, e.maximo);
        eje->setAutomatic(e.automatico);
        eje->setLabelsSeparation(e.separacion);
        eje->setIncrement(e.incremento);
    }

    // Clicks 7 pixels in from the left edge and halfway down, going through the mouse so that the
    // control's own click handling runs.
    void Pulsar(TControl* c) { MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2); }

    std::unique_ptr<TChart> chart;
    // Borrowed from chart, and dangling once TearDown has reset it.
    TChartAxis* eje = nullptr;
};

// The dialog is built but never shown here, so these checks see the state its constructor leaves.
TEST_F(DialogSetEjeTest, OpensWithTheAxisInFiveDigitsAndItsAutomaticSettings) {
    struct Caso {
        const char* porque;
        Eje eje;
        // A null minimum skips the text check of both limits; the automatic row uses it, because
        // there the chart chooses the range.
        const char *minimo, *maximo, *grilla;
        bool autoRango, autoGrilla;
    };
    // Five significant digits turn 0.123456 into 0.12346. 1234567 has seven digits before the
    // point, more than five can show, so it appears with an exponent as 1.2346E6.
    const Caso casos[] = {
        {"fixed range, separation 10 is the automatic grid",
         {false, 0.123456, 1234567, 10, 0},
         "0.12346",
         "1.2346E6",
         "0",
         false,
         true},
        {"separation 7 is a fixed grid", {false, -5, 5, 7, 2.5}, "-5", "5", "2.5", false, false},
        {"separation 0 too", {false, 0, 1, 0, 0.1}, "0", "1", "0.1", false, false},
        {"an automatic range", {true, 0, 0, 10, 0}, nullptr, nullptr, "0", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        Preparar(c.eje);
        TDialogSetEje d(Application, eje);
        if (c.minimo) {
            EXPECT_EQ(d.EditMin->getText(), c.minimo);
            EXPECT_EQ(d.EditMax->getText(), c.maximo);
        }
        EXPECT_EQ(d.EditGrid->getText(), c.grilla);
        EXPECT_EQ(d.CheckBoxAutoMinMax->getChecked(), c.autoRango);
        EXPECT_EQ(d.CheckBoxAutoGrid->getChecked(), c.autoGrilla);
        // The range box governs both edits and their labels together; the cast gives the two
        // control types one common pointer type for the list.
        for (TControl* r : {static_cast<TControl*>(d.LabelMin), static_cast<TControl*>(d.EditMin),
                            static_cast<TControl*>(d.LabelMax), static_cast<TControl*>(d.EditMax)})
            EXPECT_EQ(r->getEnabled(), !c.autoRango);
        EXPECT_EQ(d.EditGrid->getEnabled(), !c.autoGrilla);
        EXPECT_EQ(d.LabelGrid->getEnabled(), !c.autoGrilla);
        EXPECT_EQ(d.getClientWidth(), 241);
        EXPECT_EQ(d.getClientHeight(), 194);
    }
}

TEST_F(DialogSetEjeTest, ClickingAnAutoBoxEnablesOrDisablesWhatItCovers) {
    // An automatic range with separation 0 starts one box checked and the other unchecked, so one
    // click on each covers both directions: the first enables its edits, the second disables its
    // own.
    Preparar({true, 0, 0, 0, 1});
    TDialogSetEje d(Application, eje);
    // Queued before ShowModal, which does not return until the dialog closes. The checks run
    // inside the modal loop, and mrCancel then ends it.
    vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
        EXPECT_FALSE(d.EditMin->getEnabled());
        Pulsar(d.CheckBoxAutoMinMax);
        EXPECT_FALSE(d.CheckBoxAutoMinMax->getChecked());
        EXPECT_TRUE(d.EditMin->getEnabled());
        EXPECT_TRUE(d.LabelMax->getEnabled());
        EXPECT_TRUE(d.EditGrid->getEnabled());
        Pulsar(d.CheckBoxAutoGrid);
        EXPECT_FALSE(d.EditGrid->getEnabled());
        EXPECT_FALSE(d.LabelGrid->getEnabled());
        EXPECT_TRUE(d.EditMax->getEnabled()) << "each box its own edits";
    }));
    d.ShowModal();
}

TEST_F(DialogSetEjeTest, OkAppliesWhatIsValidAndRefusesTheRestWithItsMessage) {
    const char* amplitud = "          The amplitude of the scale must be greater than zero          ";
    const char* grilla = "          The size of the grid must be greater than zero          ";
    const char* invalidos = "          Invalid values          ";
    // Both the starting state of every case and the expected state after a refusal. With grid 0
    // and limits 0 and 5, for instance, the maximum must still be 10, so a range applied before
    // the grid was checked would be noticed.
    const Eje antes{false, 0, 10, 0, 1};
    struct Caso {
        const char* porque;
        const char *minimo, *maximo, *paso;
        bool autoRango, autoGrilla;
        const char* mensaje; // nullptr: accepted
        Eje despues;
    };
    // 1.000001 and 1.000002 both round to 1 at five digits, so the range is 0 and is refused. An
    // accepted automatic grid leaves separation 10 and increment 0 on the axis, even with "x" in
    // its edit.
    const Caso casos[] = {
        {"0 and 0", "0", "0", "1", false, false, amplitud, antes},
        {"a maximum below the minimum", "5", "2", "1", false, false, amplitud, antes},
        {"five significant digits",
         "1.234567",
         "3",
         "0.5",
         false,
         false,
         nullptr,
         {false, 1.2346, 3, 0, 0.5}},
        {"digits beyond five make a range of 0", "1.000001", "1.000002", "1", false, false, amplitud, antes},
        {"grid 0", "0", "5", "0", false, false, grilla, antes},
        {"a negative grid", "0", "5", "-1", false, false, grilla, antes},
        {"a word in the minimum", "low", "5", "1", false, false, invalidos, antes},
        {"a word in the grid", "0", "5", "x", false, false, invalidos, antes},
        {"an automatic grid reads nothing of its edit",
         "0",
         "5",
         "x",
         false,
         true,
         nullptr,
         {false, 0, 5, 10, 0}},
        {"an automatic range reads nothing of its edits",
         "low",
         "",
         "2",
         true,
         false,
         nullptr,
         {true, 0, 10, 0, 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        Preparar(antes);
        // Forgets the windows of the previous case, since the number shown is compared exactly
        // below.
        vcl::testing::ResetResponder();
        TDialogSetEje d(Application, eje);
        // An accepted OK closes the dialog with mrOk. After a refusal it is still open, and the
        // scripted mrCancel closes it, so the result of ShowModal tells the two apart.
        vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
            d.EditMin->setText(c.minimo);
            d.EditMax->setText(c.maximo);
            d.EditGrid->setText(c.paso);
            d.CheckBoxAutoMinMax->setChecked(c.autoRango);
            d.CheckBoxAutoGrid->setChecked(c.autoGrilla);
            // The message box opens during the click, so its answer has to be queued before it,
            // and only when a box is expected.
            if (c.mensaje) vcl::testing::Script(vcl::testing::Answer(IDOK));
            MouseClick(d.ButtonOk, mbLeft, TShiftState(), 10, 10);
        }));
        EXPECT_EQ(d.ShowModal(), c.mensaje ? mrCancel : mrOk);
        const auto vistos = vcl::testing::ShownWindows();
        // The dialog itself is entry 0 and the message box entry 1. A wrong count ends the test
        // here, before vistos[1] is read.
        ASSERT_EQ(vistos.size(), c.mensaje ? 2u : 1u);
        if (c.mensaje) {
            EXPECT_EQ(vistos[1].kind, vcl::testing::WindowKind::MessageBox);
            EXPECT_EQ(vistos[1].text, c.mensaje);
            EXPECT_EQ(vistos[1].buttons, MB_OK);
        }
        EXPECT_EQ(eje->getAutomatic(), c.despues.automatico);
        // With an automatic range the limits are the chart's to choose, so only the flag is
        // compared.
        if (!c.despues.automatico) {
            EXPECT_DOUBLE_EQ(eje->getMinimum(), c.despues.minimo);
            EXPECT_DOUBLE_EQ(eje->getMaximum(), c.despues.maximo);
        }
        EXPECT_EQ(eje->getLabelsSeparation(), c.despues.separacion);
        EXPECT_DOUBLE_EQ(eje->getIncrement(), c.despues.incremento);
    }
}

TEST_F(DialogSetEjeTest, CancelLeavesTheAxisAsItWas) {
    Preparar({false, 2, 8, 0, 1});
    TDialogSetEje d(Application, eje);
    // mrNone leaves the closing to the button, so the mrCancel expected below has to come from the
    // click on Cancel.
    vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [&] {
        d.EditMin->setText("0");
        d.CheckBoxAutoMinMax->setChecked(true);
        d.CheckBoxAutoGrid->setChecked(true);
        MouseClick(d.ButtonCancel, mbLeft, TShiftState(), 10, 10);
    }));
    EXPECT_EQ(d.ShowModal(), mrCancel);
    EXPECT_FALSE(eje->getAutomatic());
    EXPECT_EQ(eje->getMinimum(), 2);
    EXPECT_EQ(eje->getLabelsSeparation(), 0);
    EXPECT_EQ(eje->getIncrement(), 1);
}

TEST_F(DialogSetEjeTest, TextsFollowTheLanguageAndTheLibrarysAreEnglish) {
    struct Caso {
        TTextosGrafico textos;
        int idioma;
        const char *titulo, *extremos, *minimo, *maximo, *grilla, *ok, *cancelar, *amplitud;
    };
    const Caso casos[] = {
        {TTextosGrafico::Programa, 0, "Scale configuration", "Ends", "Minimum:", "Maximum:", "Grid:", "Ok",
         "Cancel", "The amplitude of the scale must be greater than zero"},
        {TTextosGrafico::Programa, 1, "Configuración de escala", "Extremos", "Minimo:", "Máximo:", "Grilla:",
         "Aceptar", "Cancelar", "La amplitud de la escala debe ser mayor que cero"},
        {TTextosGrafico::Biblioteca, 1, "Scale settings", "Ends", "Minimum:", "Maximum:", "Grid:", "Ok",
         "Cancel", "The amplitude of the scale must be greater than zero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Set before the dialog is built, because the captions are checked without showing it. The
        // last row keeps language 1 and still expects English, as the library's texts do not
        // follow the setting.
        Entorno->Config.Idioma = c.idioma;
        Preparar({false, 0, 10, 0, 1});
        vcl::testing::ResetResponder();
        TDialogSetEje d(Application, eje, c.textos);
        EXPECT_EQ(d.getCaption().ToUtf8(), c.titulo);
        EXPECT_EQ(d.GroupBoxExtremos->getCaption().ToUtf8(), c.extremos);
        EXPECT_EQ(d.LabelMin->getCaption().ToUtf8(), c.minimo);
        EXPECT_EQ(d.LabelMax->getCaption().ToUtf8(), c.maximo);
        EXPECT_EQ(d.GroupBoxGrid->getCaption(), "Grilla") << "kept in every language";
        EXPECT_EQ(d.LabelGrid->getCaption().ToUtf8(), c.grilla);
        EXPECT_EQ(d.CheckBoxAutoMinMax->getCaption(), "Auto");
        EXPECT_EQ(d.ButtonOk->getCaption().ToUtf8(), c.ok);
        EXPECT_EQ(d.ButtonCancel->getCaption().ToUtf8(), c.cancelar);
        vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
            // The minimum is 0 already, so a maximum of 0 makes a range of zero and brings up the
            // amplitude message.
            d.EditMax->setText("0");
            vcl::testing::Script(vcl::testing::Answer(IDOK));
            MouseClick(d.ButtonOk, mbLeft, TShiftState(), 10, 10);
        }));
        d.ShowModal();
        // The message box opened after the dialog, so it is the last window shown. The padding
        // spaces are part of its text.
        EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(),
                  "          " + std::string(c.amplitud) + "          ");
    }
}

} // namespace
