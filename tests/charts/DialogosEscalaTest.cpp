// The two scale dialogs and the histogram resolution dialog, driven through their controls inside their
// modal loops: what they show, what OK refuses and with which message, and what reaches the settings record
// and the settings file.

#include "charts/DialogSetEscalasGraf.h"
#include "charts/DialogSetResolucionHistograma.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Entorno.h"
#include "tests/charts/VentanasFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::MouseClick;
using vcl::testing::Script;

// The value picks both the dialog a test opens and the block of scale records it works on, so the
// table tests can run the same cases over the two dialogs.
enum class Cual { Din, Est };

// The two concrete dialogs come back behind their common base, which is what lets one case table
// serve both. Texts, boxes and edits can be inspected on the result without showing it, because
// the tests find them ready after construction.
std::unique_ptr<TDialogSetEscalasGraf> Crear(Cual cual) {
    if (cual == Cual::Din) return std::make_unique<TDialogSetEscalasGraf_EnsDin>(Application);
    return std::make_unique<TDialogSetEscalasGraf_EnsEst>(Application);
}

// The eight axis records lie in one array: 0 to 3 belong to the Din dialog and 4 to 7 to the Est
// dialog. Group k of a dialog is therefore record Primera + k; group 2 of Est, for example, is
// record 6.
int Primera(Cual cual) {
    return cual == Cual::Din ? 0 : 4;
}

// The click lands near the left edge at half height, a point that serves buttons and check boxes
// alike. It goes through mouse input, so the control's own click handling runs.
void Pulsar(TControl* c) {
    MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
}

// The fixture owns the global settings object the dialogs read and a temporary folder for the
// settings file, so a test can compare the record in memory with the bytes on disk.
class DialogosEscalaTest : public ::testing::Test {
protected:
    // Settings must exist before a dialog is built. The maximum differs per record (100 + k), so a
    // value that reaches the wrong record shows up; minimum 0 and step 10 make each record
    // acceptable to OK as it stands.
    void SetUp() override {
        Entorno = new TEntorno();
        Entorno->Directorio = AnsiString(dir.file(""));
        Entorno->Config.Idioma = 0;
        for (int k = 0; k < kCantEscalas; ++k)
            Entorno->Config.Escalas[k] = {0, {}, 0, 100 + k, 10};
        // Scripted answers and the list of shown windows would otherwise carry over from the
        // previous case, and the table test below counts those windows exactly.
        vcl::testing::ResetResponder();
    }
    // The global is set back to null after the delete so that no later code finds a dangling
    // pointer. The table test also calls this by hand between its cases.
    void TearDown() override {
        delete Entorno;
        Entorno = nullptr;
    }

    // Opens the dialog, lets act type, then OK; the modal result.
    int Ok(Cual cual, const std::function<void(TDialogSetEscalasGraf&)>& act, bool mensaje) {
        auto d = Crear(cual);
        // The action runs inside the modal loop. If OK closes the dialog, ShowModal returns mrOk;
        // if OK refuses, the dialog is still open when the action ends and the scripted mrCancel
        // closes it. So mrCancel from this helper means refused.
        Script(AnswerModal(mrCancel, [&] {
            act(*d);
            // The answer has to be queued before the click: the message box opens inside the
            // click's handling and runs its own modal loop, so no line after the click would be
            // reached until it is answered.
            if (mensaje) Script(vcl::testing::Answer(IDOK));
            Pulsar(d->ButtonOk);
        }));
        return d->ShowModal();
    }

    // The settings file's record as written.
    TConfigEntorno Escrito() {
        // Zero-filled first, so a short file yields a blank record instead of indeterminate
        // values.
        TConfigEntorno c{};
        const auto bytes = dir.read("Entorno.cfg");
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and is
        // not allowed in a function that returns one. The size is tested again before the copy for
        // the same reason: the function carries on after a failure.
        EXPECT_GE(bytes.size(), sizeof c);
        if (bytes.size() >= sizeof c) std::memcpy(&c, bytes.data(), sizeof c);
        return c;
    }

    // One folder per test, not per case: files written by one table case are still there for the
    // next unless they are removed.
    TempDir dir;
};

// The four cases cross the two dialogs with both languages and both unit systems, without listing
// all eight combinations. Language 0 gives English and 1 Spanish; unit system 0 gives kgf and mm,
// 1 gives lbf and in.
TEST_F(DialogosEscalaTest, TextsFollowTheLanguageAndUnitsTheUnitSystem) {
    struct Caso {
        Cual cual;
        int idioma, sistema;
        const char* titulo;
        std::vector<std::string> grupos;
        // One label is sampled from each of three groups, chosen so that different kinds of unit
        // appear: the second group's minimum, the first group's maximum and the fourth group's
        // grid.
        const char *minimo2, *maximo1, *grilla4, *ok, *cancelar;
    };
    const Caso casos[] = {
        {Cual::Din,
         0,
         0,
         "configuration of the graphics scale (Frequency test)",
         {"Force", "Velocity", "Position", "Time"},
         "Minimum [mm/s]:",
         "Maximum [kgf]:",
         "Grid [s]:",
         "Ok",
         "Cancel"},
        {Cual::Din,
         1,
         1,
         "Configuración de la escala de los gráficos (Ensayo de frecuencia)",
         {"Fuerza", "Velocidad", "Posición", "Tiempo"},
         "Minimo [in/s]:",
         "Máximo [lbf]:",
         "Grilla [s]:",
         "Aceptar",
         "Cancelar"},
        {Cual::Est,
         0,
         1,
         "configuration of the graphics scale (Static test)",
         {"Force", "Rate of force", "Position", "Absolute position"},
         "Minimum [lbf/in]:",
         "Maximum [lbf]:",
         "Grid [in]:",
         "Ok",
         "Cancel"},
        {Cual::Est,
         1,
         0,
         "Configuración de la escala de los gráficos (Ensayo estático)",
         {"Fuerza", "Tasa de fuerza", "Posición", "Posición absoluta"},
         "Minimo [kgf/cm]:",
         "Máximo [kgf]:",
         "Grilla [mm]:",
         "Aceptar",
         "Cancelar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Language and units are set before the dialog is created, since the captions are checked
        // straight after construction with no call to refresh them.
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;
        auto d = Crear(c.cual);
        EXPECT_EQ(d->getCaption().ToUtf8(), c.titulo);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d->Grupos[k].GroupBox->getCaption().ToUtf8(), c.grupos[static_cast<std::size_t>(k)]);
            EXPECT_EQ(d->Grupos[k].CheckBoxAutoMinMax->getCaption(), "Auto");
            EXPECT_EQ(d->Grupos[k].CheckBoxAutoGrid->getCaption(), "Auto");
        }
        EXPECT_EQ(d->Grupos[1].LabelMin->getCaption().ToUtf8(), c.minimo2);
        EXPECT_EQ(d->Grupos[0].LabelMax->getCaption().ToUtf8(), c.maximo1);
        EXPECT_EQ(d->Grupos[3].LabelGrid->getCaption().ToUtf8(), c.grilla4);
        EXPECT_EQ(d->ButtonOk->getCaption().ToUtf8(), c.ok);
        EXPECT_EQ(d->ButtonCancel->getCaption().ToUtf8(), c.cancelar);
    }
}

// Eight pieces in each of four groups make the thirty-two controls; the group boxes are checked
// besides. A control's name is the piece followed by the group, such as EditMinEscFue, and the
// group names differ between the dialogs in the second and fourth place.
TEST_F(DialogosEscalaTest, EachDialogNamesItsThirtyTwoControlsAfterItsGroups) {
    const char* const piezas[] = {"EditMin",  "EditMax",   "EditGrid",           "LabelMin",
                                  "LabelMax", "LabelGrid", "CheckBoxAutoMinMax", "CheckBoxAutoGrid"};
    const std::vector<std::string> din = {"EscFue", "EscVel", "EscPos", "EscTiempo"};
    const std::vector<std::string> est = {"EscFue", "EscCteElast", "EscPos", "EscPosAbs"};
    for (Cual cual : {Cual::Din, Cual::Est}) {
        auto d = Crear(cual);
        const auto& grupos = cual == Cual::Din ? din : est;
        for (int k = 0; k < 4; ++k) {
            const std::string& g = grupos[static_cast<std::size_t>(k)];
            // The box is compared by identity, which ties the name to its position in Grupos; the
            // pieces are only required to exist under their names.
            EXPECT_EQ(d->FindComponent(AnsiString("GroupBox" + g)), d->Grupos[k].GroupBox) << g;
            for (const char* p : piezas)
                EXPECT_NE(d->FindComponent(AnsiString(p + g)), nullptr) << p << g;
        }
    }
    TDialogSetEscalasGraf_EnsDin din1(Application);
    // Construction publishes the dialog in the global of its class.
    EXPECT_EQ(DialogSetEscalasGraf_EnsDin, &din1);
    // The named members and the Grupos entries are two ways to the same control, so code may loop
    // over the groups or use the names and act on one object.
    EXPECT_EQ(din1.EditGridEscTiempo, din1.Grupos[3].EditGrid);
    EXPECT_EQ(din1.CheckBoxAutoMinMaxEscVel, din1.Grupos[1].CheckBoxAutoMinMax);
    TDialogSetEscalasGraf_EnsEst est1(Application);
    EXPECT_EQ(est1.LabelMaxEscCteElast, est1.Grupos[1].LabelMax);
    EXPECT_EQ(est1.EditMinEscPosAbs, est1.Grupos[3].EditMin);
}

TEST_F(DialogosEscalaTest, OpensWithTheRecordsInFiveDigitsAndTheAutoBoxesDisablingWhatTheyCover) {
    // Records 4 to 7 feed the Est dialog. The numbers exercise the five significant digits:
    // -0.123456 is rounded to -0.12346, and 1234567 needs an exponent, 1.2346E6.
    Entorno->Config.Escalas[4] = {kEscalaAutoMinMax, {}, -0.123456, 1234567, 2.5};
    Entorno->Config.Escalas[5] = {kEscalaAutoPaso, {}, 1, 2, 0};
    // The 0x80 bit belongs to neither box. It is set here to show that the boxes look at their own
    // bits and do not compare the whole flags value.
    Entorno->Config.Escalas[6] = {kEscalaAutoMinMax | kEscalaAutoPaso | 0x80, {}, 0, 50, 5};
    TDialogSetEscalasGraf_EnsEst d(Application);
    EXPECT_EQ(d.EditMinEscFue->getText(), "-0.12346");
    EXPECT_EQ(d.EditMaxEscFue->getText(), "1.2346E6");
    EXPECT_EQ(d.EditGridEscFue->getText(), "2.5");
    // Expected enabled state per group, the opposite of the box that covers it. The four records
    // give the four combinations: range automatic, grid automatic, both, and neither (record 7
    // keeps the default flags 0).
    const bool rango[] = {false, true, false, true};
    const bool grilla[] = {true, false, false, true};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto& g = d.Grupos[k];
        EXPECT_EQ(g.CheckBoxAutoMinMax->getChecked(), !rango[k]);
        EXPECT_EQ(g.CheckBoxAutoGrid->getChecked(), !grilla[k]);
        // The casts give the list one element type; labels and edits are different classes, and a
        // braced list cannot deduce a common base by itself.
        for (TControl* c : {static_cast<TControl*>(g.LabelMin), static_cast<TControl*>(g.EditMin),
                            static_cast<TControl*>(g.LabelMax), static_cast<TControl*>(g.EditMax)})
            EXPECT_EQ(c->getEnabled(), rango[k]);
        EXPECT_EQ(g.LabelGrid->getEnabled(), grilla[k]);
        EXPECT_EQ(g.EditGrid->getEnabled(), grilla[k]);
    }
    EXPECT_EQ(d.EditMaxEscPos->getText(), "50") << "a disabled edit keeps its text";
}

TEST_F(DialogosEscalaTest, TheBoxesApplyTheirRuleWhenClickedAndFromTheKeyboard) {
    TDialogSetEscalasGraf_EnsDin d(Application);
    // The action leaves the dialog open, so the scripted mrCancel is what ends the ShowModal
    // below.
    Script(AnswerModal(mrCancel, [&] {
        EXPECT_TRUE(d.EditMinEscVel->getEnabled());
        Pulsar(d.CheckBoxAutoMinMaxEscVel);
        EXPECT_FALSE(d.EditMinEscVel->getEnabled());
        EXPECT_FALSE(d.LabelMaxEscVel->getEnabled());
        EXPECT_TRUE(d.EditGridEscVel->getEnabled()) << "each box its own edits";
        EXPECT_TRUE(d.EditMinEscFue->getEnabled()) << "and its own group";
        // The key press needs the focus on the box first. This path changes the state with no
        // mouse click, so the enabling rule must hang on the change itself and not on the mouse.
        d.CheckBoxAutoGridEscTiempo->SetFocus();
        vcl::testing::PressKey(d.CheckBoxAutoGridEscTiempo, VK_SPACE);
        EXPECT_TRUE(d.CheckBoxAutoGridEscTiempo->getChecked());
        EXPECT_FALSE(d.EditGridEscTiempo->getEnabled());
        EXPECT_FALSE(d.LabelGridEscTiempo->getEnabled());
    }));
    d.ShowModal();
}

// Each case runs on both dialogs. A refused OK must leave the whole settings record and the disk
// as they were, even when the fault lies in a later group than the valid ones; an accepted OK
// stores, saves and closes.
TEST_F(DialogosEscalaTest, OkStoresAllFourGroupsOrNothingWithTheFirstFaultsMessage) {
    const char* amplitud = "          The amplitude of the scale must be greater than zero          ";
    const char* grilla = "          The size of the grid must be greater than zero          ";
    const char* invalidos = "          Invalid values          ";
    // Empty functions mean nothing to prepare or to type. An accepted case, one with a null
    // mensaje, must supply comprobar, because the loop calls it without a test.
    struct Caso {
        const char* porque;
        std::function<void(TConfigEntorno&)> antes; // the settings before the dialog opens
        std::function<void(TDialogSetEscalasGraf&)> escribir;
        const char* mensaje; // nullptr: accepted
        // The index of the dialog's first record is passed in, so one check fits both dialogs by
        // adding the group number to it.
        std::function<void(const TConfigEntorno&, int primera)> comprobar;
    };
    auto rango = [](int k, const char* min, const char* max) {
        // Captured by copy: the returned function runs later, inside the modal loop, when the
        // parameters of rango are gone. The copied text pointers stay valid because they point to
        // literals.
        return [=](TDialogSetEscalasGraf& d) {
            d.Grupos[k].EditMin->setText(min);
            d.Grupos[k].EditMax->setText(max);
        };
    };
    const Caso casos[] = {
        {"minimum 10 and maximum 10", nullptr, rango(0, "10", "10"), amplitud, nullptr},
        {"an automatic range whose stored maximum does not exceed its minimum",
         [](TConfigEntorno& c) {
             // Records 1 and 5 are both the second group, one in each dialog, so the case holds
             // whichever dialog is running. The amplitude is 7 - 7 = 0, and it is refused although
             // the range is automatic and its edits are disabled.
             c.Escalas[1].Maximo = c.Escalas[1].Minimo = 7;
             c.Escalas[5].Maximo = c.Escalas[5].Minimo = 7;
             c.Escalas[1].Flags = c.Escalas[5].Flags = kEscalaAutoMinMax;
         },
         nullptr, amplitud, nullptr},
        {"grid 0 typed with the automatic grid on is ignored, the stored step stays",
         [](TConfigEntorno& c) { c.Escalas[2].Flags = c.Escalas[6].Flags = kEscalaAutoPaso; },
         [](TDialogSetEscalasGraf& d) { d.Grupos[2].EditGrid->setText("0"); }, nullptr,
         [](const TConfigEntorno& c, int p) {
             // With the automatic grid on, the disabled edit is not read: the typed 0 neither
             // raises the grid message nor replaces the stored 10.
             EXPECT_EQ(c.Escalas[p + 2].Paso, 10);
             EXPECT_EQ(c.Escalas[p + 2].Flags, kEscalaAutoPaso);
         }},
        {"a typed maximum of 123.456789 is stored as 123.46", nullptr, rango(3, "-1", "123.456789"), nullptr,
         [](const TConfigEntorno& c, int p) {
             // The typed number is cut to the same five significant digits the dialog displays, so
             // reopening it shows exactly what is stored.
             EXPECT_EQ(c.Escalas[p + 3].Maximo, 123.46);
             EXPECT_EQ(c.Escalas[p + 3].Minimo, -1);
         }},
        {"an empty minimum", nullptr, rango(1, "", "5"), invalidos, nullptr},
        {"a word in a grid", nullptr, [](TDialogSetEscalasGraf& d) { d.Grupos[3].EditGrid->setText("fine"); },
         invalidos, nullptr},
        {"within a group the reading comes before the amplitude", nullptr,
         [](TDialogSetEscalasGraf& d) {
             // The range 9 to 1 would also fail the amplitude test. The expected message is the
             // one for the unreadable grid, which shows that the three edits are read before any
             // of them is judged.
             d.Grupos[0].EditMin->setText("9");
             d.Grupos[0].EditMax->setText("1");
             d.Grupos[0].EditGrid->setText("x");
         },
         invalidos, nullptr},
        {"and the amplitude before the grid", nullptr,
         [](TDialogSetEscalasGraf& d) {
             // Both numbers are readable and both rules are broken; the amplitude is reported.
             d.Grupos[2].EditMin->setText("9");
             d.Grupos[2].EditMax->setText("1");
             d.Grupos[2].EditGrid->setText("0");
         },
         amplitud, nullptr},
        {"groups in order: a bad grid in group 1 before a word in group 2", nullptr,
         [](TDialogSetEscalasGraf& d) {
             // Checking goes group by group: the first group is read and judged in full before the
             // second is read, so -2 is reported and the x is not reached.
             d.Grupos[0].EditGrid->setText("-2");
             d.Grupos[1].EditMax->setText("x");
         },
         grilla, nullptr},
        {"an automatic grid with a stored step of 0",
         [](TConfigEntorno& c) {
             // Here the zero step comes from the record and not from the edit. The automatic grid
             // skips the reading of the edit but not the check on the step that would be stored.
             c.Escalas[3].Paso = c.Escalas[7].Paso = 0;
             c.Escalas[3].Flags = c.Escalas[7].Flags = kEscalaAutoPaso;
         },
         nullptr, grilla, nullptr},
        {"the boxes set and clear their bits and leave the others",
         [](TConfigEntorno& c) { c.Escalas[0].Flags = c.Escalas[4].Flags = 0x80 | kEscalaAutoPaso; },
         [](TDialogSetEscalasGraf& d) {
             // Starting from 0x80 with the grid bit, one box is switched on and the other off. The
             // result must be 0x80 with the range bit, which a plain overwrite of the flags would
             // not give.
             d.Grupos[0].CheckBoxAutoMinMax->setChecked(true);
             d.Grupos[0].CheckBoxAutoGrid->setChecked(false);
             d.Grupos[0].EditGrid->setText("2.5");
         },
         nullptr,
         [](const TConfigEntorno& c, int p) {
             EXPECT_EQ(c.Escalas[p].Flags, 0x80u | kEscalaAutoMinMax);
             EXPECT_EQ(c.Escalas[p].Paso, 2.5);
             // The maximum is still the default of its record: 100 for Din and 104 for Est.
             EXPECT_EQ(c.Escalas[p].Maximo, 100 + p) << "an automatic range keeps its values";
         }},
    };
    for (Cual cual : {Cual::Din, Cual::Est}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(cual == Cual::Din ? "dynamic: " : "static: ") + c.porque);
            // GoogleTest calls these two once per test, not per loop round, so they are repeated
            // here. The final automatic TearDown then releases the last case's settings.
            TearDown(); // a fresh settings object for each case
            SetUp();
            // The folder outlives the cases. A file left by an accepted case would make the next
            // refused one fail its check that nothing was written.
            std::filesystem::remove(dir.file("Entorno.cfg"));
            if (c.antes) c.antes(Entorno->Config);
            // The copy is taken after antes has run, so the comparison shows what OK did and not
            // what the case prepared.
            const TConfigEntorno inicial = Entorno->Config;
            // The message pointer doubles as the flag for an expected message box: null means
            // accepted, and no answer is queued.
            const int resultado = Ok(
                cual, c.escribir ? c.escribir : [](TDialogSetEscalasGraf&) {}, c.mensaje);
            const auto vistos = vcl::testing::ShownWindows();
            if (c.mensaje) {
                EXPECT_EQ(resultado, mrCancel);
                // The dialog itself is the first window and the message the second. The assertion
                // is fatal because the next lines index the second entry.
                ASSERT_EQ(vistos.size(), 2u);
                EXPECT_EQ(vistos[1].kind, vcl::testing::WindowKind::MessageBox);
                EXPECT_EQ(vistos[1].text, c.mensaje);
                // Comparing the raw bytes covers the whole record, so a change to a setting these
                // dialogs do not show would be noticed too.
                EXPECT_EQ(std::memcmp(&Entorno->Config, &inicial, sizeof inicial), 0) << "nothing stored";
                EXPECT_FALSE(dir.exists("Entorno.cfg"));
            } else {
                EXPECT_EQ(resultado, mrOk);
                EXPECT_EQ(vistos.size(), 1u);
                c.comprobar(Entorno->Config, Primera(cual));
                const TConfigEntorno escrito = Escrito();
                EXPECT_EQ(std::memcmp(&escrito, &Entorno->Config, sizeof escrito), 0) << "saved as stored";
                // The first index of the dialog that was not opened: 4 when Din is running, 0 when
                // Est is. Its four records must come through unchanged.
                const int otra = Primera(cual == Cual::Din ? Cual::Est : Cual::Din);
                EXPECT_EQ(std::memcmp(&Entorno->Config.Escalas[otra], &inicial.Escalas[otra],
                                      4 * sizeof(TEscalaEje)),
                          0)
                    << "the other dialog's records untouched";
            }
        }
    }
}

TEST_F(DialogosEscalaTest, EachOkStartsFromTheSettingsAsTheyAreAndAFailedSaveStillCloses) {
    // The dialog is built first and the settings change afterwards, so anything it had copied at
    // construction is stale by the time OK is clicked.
    auto d = std::make_unique<TDialogSetEscalasGraf_EnsDin>(Application);
    // Changed by someone else while the dialog is open: an OK keeps it, whatever the dialog saw.
    Entorno->Config.ResolucionHistograma = 0.2;
    Entorno->Config.VariantesRigidez = 9;
    Entorno->Config.Escalas[6].Maximo = 77;
    // Saving needs a folder that exists; this one does not, so the write fails while the values in
    // memory are still updated.
    Entorno->Directorio = AnsiString(dir.file("no-such-folder/"));
    Script(AnswerModal(mrCancel, [&] {
        d->EditMaxEscFue->setText("55");
        Script(vcl::testing::Answer(IDOK)); // the save message
        Pulsar(d->ButtonOk);
    }));
    // A failed save is reported but does not count as a refusal: the result is mrOk and the new
    // maximum of 55 stays in the settings in memory.
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(vcl::testing::ShownWindows().back().text,
              "          Program cannot save system configuration on disk          ");
    EXPECT_EQ(Entorno->Config.Escalas[0].Maximo, 55);
    EXPECT_EQ(Entorno->Config.ResolucionHistograma, 0.2);
    EXPECT_EQ(Entorno->Config.VariantesRigidez, 9u);
    EXPECT_EQ(Entorno->Config.Escalas[6].Maximo, 77);
}

TEST_F(DialogosEscalaTest, CancelAndAChangedUnitSystemChangeNoStoredValue) {
    // Changing the unit system alters the labels but converts no number: group 2 of Est is record
    // 6, whose maximum of 100 + 6 is displayed as 106 beside inches.
    Entorno->Config.SistemaUnidades = 1;
    const TConfigEntorno inicial = Entorno->Config;
    TDialogSetEscalasGraf_EnsEst d(Application);
    EXPECT_EQ(d.LabelMaxEscPos->getCaption(), "Maximum [in]:");
    EXPECT_EQ(d.EditMaxEscPos->getText(), "106") << "the number as stored, beside the new unit";
    // The scripted answer is mrNone, so the mrCancel expected from ShowModal has to come from the
    // Cancel button and not from the script.
    Script(AnswerModal(mrNone, [&] {
        d.EditMaxEscPos->setText("1");
        d.CheckBoxAutoMinMaxEscFue->setChecked(true);
        Pulsar(d.ButtonCancel);
    }));
    EXPECT_EQ(d.ShowModal(), mrCancel);
    EXPECT_EQ(std::memcmp(&Entorno->Config, &inicial, sizeof inicial), 0);
    EXPECT_FALSE(dir.exists("Entorno.cfg"));
}

TEST_F(DialogosEscalaTest, ThePicturesShowTheFourGroupsWithTheirLabelsWhole) {
    // An automatic range in one dialog and an automatic grid in the other put disabled controls in
    // the pictures as well as enabled ones.
    Entorno->Config.Escalas[1].Flags = kEscalaAutoMinMax;
    Entorno->Config.Escalas[5].Flags = kEscalaAutoPaso;
    {
        TDialogSetEscalasGraf_EnsDin d(Application);
        d.Show();
        // Pending messages are handled before the capture so that the window has been painted.
        Application->ProcessMessages();
        EXPECT_TRUE(
            vcl::testing::SaveCapture(&d, AnsiString(fixture::Artefacto("DialogSetEscalasGraf_EnsDin.png"))));
    }
    // The second dialog is captured in the other language and unit system, where the texts have
    // other lengths.
    Entorno->Config.Idioma = 1;
    Entorno->Config.SistemaUnidades = 1;
    TDialogSetEscalasGraf_EnsEst d(Application);
    d.Show();
    Application->ProcessMessages();
    EXPECT_TRUE(
        vcl::testing::SaveCapture(&d, AnsiString(fixture::Artefacto("DialogSetEscalasGraf_EnsEst.png"))));
    // Position plus width gives the label's right edge. Only this second dialog is measured, and
    // the minimum's edit serves as the boundary for the three labels of its group.
    for (const auto& g : d.Grupos)
        for (TControl* l : {static_cast<TControl*>(g.LabelMin), static_cast<TControl*>(g.LabelMax),
                            static_cast<TControl*>(g.LabelGrid)})
            EXPECT_LE(l->getLeft() + l->getWidth(), g.EditMin->getLeft()) << "the label ends before its edit";
}

// ---- the histogram resolution dialog ----

TEST_F(DialogosEscalaTest, TheResolutionListShowsTheStoredWidthOnlyWhenItIsOneOfItsItems) {
    struct Caso {
        double guardada;
        int indice;
    };
    // The list holds percentages and the setting holds a fraction, so 0.05 finds the item 5 at
    // index 2. A width with no item gives -1. The 0.019 case fixes the conversion as truncating:
    // 1.9 becomes 1, index 0, where rounding would give index 1.
    const Caso casos[] = {{0.01, 0}, {0.02, 1},  {0.05, 2}, {0.1, 3},   {0.2, 4},
                          {0.5, 5},  {0.03, -1}, {0.0, -1}, {0.019, 0}, {1.0, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardada);
        Entorno->Config.ResolucionHistograma = c.guardada;
        TDialogSetResolucionHistograma d(Application);
        EXPECT_EQ(d.ComboBoxResolucionGrafDistribDisp->getItemIndex(), c.indice);
    }
    TDialogSetResolucionHistograma d(Application);
    // The dialogs of the loop are gone by now, and the global points to the one just built.
    EXPECT_EQ(DialogSetResolucionHistograma, &d);
    EXPECT_EQ(d.getCaption(), "Histogram resolution");
    EXPECT_EQ(d.LabelResolution->getCaption(), "Resolution [%]:");
    EXPECT_EQ(d.ComboBoxResolucionGrafDistribDisp->getItems()->getCount(), 6);
    EXPECT_EQ(d.ComboBoxResolucionGrafDistribDisp->getItems()->getString(5), "50");
    // The language is read at construction, so a second dialog is built to see the Spanish texts.
    Entorno->Config.Idioma = 1;
    TDialogSetResolucionHistograma es(Application);
    EXPECT_EQ(es.getCaption().ToUtf8(), "Resolución del histograma");
    EXPECT_EQ(es.LabelResolution->getCaption().ToUtf8(), "Resolución [%]:");
    EXPECT_EQ(es.ButtonCancel->getCaption(), "Cancelar");
}

TEST_F(DialogosEscalaTest, OkStoresTheChosenWidthAndWithNothingChosenGivesTheConversionMessage) {
    // 0.03 is not one of the items, so the dialog opens with nothing selected and OK has an empty
    // text to convert.
    Entorno->Config.ResolucionHistograma = 0.03;
    {
        TDialogSetResolucionHistograma d(Application);
        Script(AnswerModal(mrCancel, [&] {
            // This answers the conversion message. The dialog is still open afterwards, and the
            // outer mrCancel closes it.
            Script(vcl::testing::Answer(IDOK));
            Pulsar(d.ButtonOk);
        }));
        EXPECT_EQ(d.ShowModal(), mrCancel) << "the dialog stayed open";
        EXPECT_EQ(vcl::testing::ShownWindows().back().text, "'' is not a valid floating point value");
        EXPECT_EQ(Entorno->Config.ResolucionHistograma, 0.03);
        EXPECT_FALSE(dir.exists("Entorno.cfg"));
    }
    TDialogSetResolucionHistograma d(Application);
    Script(AnswerModal(mrCancel, [&] {
        // Index 4 is the item for 20 percent, stored as the fraction 0.2 in memory and in the
        // file.
        d.ComboBoxResolucionGrafDistribDisp->setItemIndex(4);
        Pulsar(d.ButtonOk);
    }));
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_EQ(Entorno->Config.ResolucionHistograma, 0.2);
    EXPECT_EQ(Escrito().ResolucionHistograma, 0.2);
}

} // namespace
