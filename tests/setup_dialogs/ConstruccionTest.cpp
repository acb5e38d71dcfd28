// What the set-up dialogs show when they open: the panel without a valid configuration, the fields of the
// board's drive kind, the enabling steps of the machine parameter dialog, and captures for review.

#include "setup_dialogs/DialogCalibAna.h"
#include "setup_dialogs/DialogCalibFuerza.h"
#include "setup_dialogs/DialogCalibPosAmort.h"
#include "setup_dialogs/DialogConfigMaq.h"
#include "setup_dialogs/Dialog_SetConf_Disp.h"
#include "setup_dialogs/Dialog_SetConf_FlagsAna.h"
#include "setup_dialogs/Dialog_SetConf_FlagsFue.h"
#include "setup_dialogs/Dialog_SetConf_MovCic_CarreraMin.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlFue.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsCtrl.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_Limits.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_RefDrive.h"
#include "setup_dialogs/Dialog_SetConf_Track_DetecMinMax.h"
#include "tests/setup_dialogs/BancoDialogo.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::Script;

using TFabrica = std::function<TDialogoConfigPlaca*()>;

// Opens the set-up dialogs over a simulated or disconnected machine and checks which controls are
// shown, enabled and filled. Bench and TEscenario have to exist before the dialog, because the
// constructor reads the active machine, language and units; the tables therefore hold factories,
// not dialogs. De makes the factory for a dialog that takes only an owner, and the others are
// written out as lambdas. Checks on visibility or enabling can follow construction directly, while
// those on what really shows, on keys or on clicks run through Mostrar.
template <class D> TFabrica De() {
    return [] { return new D(nullptr); };
}

// Shows the dialog modally; inside its loop mirar looks at it and leaves it with a modal result.
int Mostrar(TDialogoConfigPlaca& d, const std::function<void()>& mirar) {
    // With mrNone the script does not close the dialog, so mirar has to do it, by a key, a click
    // or setModalResult; otherwise the modal loop has no reason to end.
    Script(AnswerModal(mrNone, mirar));
    return d.ShowModal();
}

// There are two ways to have no valid configuration: a machine that is not connected, the default
// of the table, and a connected Kel II that does not answer one of the replies.
TEST(Construccion, WithoutAValidConfigurationOnlyThePanelAndTheButtonsShowAndCancelCloses) {
    const struct {
        const char* dialogo;
        TFabrica crear;
        // Name of the container that holds the dialog's fields, which must be hidden; it differs
        // in the machine parameter and shock position dialogs.
        const char* editables;
        TPlaca placa = TPlaca::Desconectada;
        std::function<void(TBancoDialogo&)> antes = {};
    } casos[] = {
        {"device word", [] { return new TDialog_SetConf_Disp(0); }, "GroupBox1"},
        {"analog sensor", [] { return new TDialog_SetConf_FlagsAna(nullptr, 2, 10); }, "GroupBox1"},
        {"force flags", De<TDialog_SetConf_FlagsFue>(), "GroupBox1"},
        {"position flags", De<TDialog_SetConf_MovLin_FlagsPos>(), "GroupBox1"},
        {"control flags", De<TDialog_SetConf_MovLin_FlagsCtrl>(), "GroupBox1"},
        {"position control", De<TDialog_SetConf_MovLin_CtrlPos>(), "GroupBox1"},
        {"force control", De<TDialog_SetConf_MovLin_CtrlFue>(), "GroupBox1"},
        {"limits", De<TDialog_SetConf_MovLin_Limits>(), "GroupBox1"},
        {"drive reference", De<TDialog_SetConf_MovLin_RefDrive>(), "GroupBox1"},
        {"minimum stroke", De<TDialog_SetConf_MovCic_CarreraMin>(), "GroupBox1"},
        {"minimum stroke of a Kel II that sends no reply 20", De<TDialog_SetConf_MovCic_CarreraMin>(),
         "GroupBox1", TPlaca::KelII, [](TBancoDialogo& b) { b.kel->placa.setResponderCarreraMin(false); }},
        {"machine parameters", De<TDialogConfigMaq>(), "PageControl1"},
        {"force calibration", De<TDialogCalibFuerza>(), "GroupBox1"},
        {"analog calibration", [] { return new TDialogCalibAna(nullptr, 10, 1, "mm"); }, "GroupBox1"},
        {"shock position calibration", De<TDialogCalibPosAmort>(), "GroupBoxParam"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dialogo);
        // For the Kel II row, antes silences the reply before the connection, so the machine never
        // receives that part of its configuration.
        TBancoDialogo banco(c.placa, c.antes);
        TEscenario escenario(banco.maquina());
        // The factories create the dialog without an owner, so it is deleted here, at the end of
        // the pass and before the scenario and the bench it reads.
        std::unique_ptr<TDialogoConfigPlaca> d(c.crear());
        const int r = Mostrar(*d, [&] {
            auto* editables = dynamic_cast<TControl*>(d->FindComponent(c.editables));
            ASSERT_NE(editables, nullptr);
            // Showing also depends on the parents being visible, so it is checked inside the modal
            // loop; before ShowModal it would be false for the panel as well.
            EXPECT_FALSE(editables->getShowing());
            EXPECT_TRUE(d->Panel_NoValidConfMaq->getShowing());
            EXPECT_EQ(d->Panel_NoValidConfMaq->getCaption(), "There is no valid machine configuration");
            EXPECT_FALSE(d->ButtonOk->getEnabled());
            EXPECT_EQ(d->ButtonOk->getCaption(), "Ok");
            EXPECT_EQ(d->ButtonCancel->getCaption(), "Cancel");
            // A click on the disabled button must change nothing. The Esc below is what ends the
            // dialog.
            Pulsar(d->ButtonOk);
            EXPECT_EQ(d->getModalResult(), mrNone) << "OK is disabled";
            vcl::testing::PressKey(d.get(), VK_ESCAPE);
        });
        EXPECT_EQ(r, mrCancel) << "Esc is Cancel";
        // The one window is the dialog itself; a message box would be the second.
        EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u) << "no message";
        vcl::testing::ResetResponder();
    }
}

// This dialog is the exception to the table above: the minimum stroke is held by the TMaquina, not
// read from the board, so it can be edited without a connection.
TEST(Construccion, TheDetectionDialogOpensWithTheMachineDisconnected) {
    TBancoDialogo banco(TPlaca::Desconectada);
    // Set before the dialog is created, since the constructor fills the edit: 2.5 mm / 25.4 =
    // 0.0984252 in, shown with five significant digits as 0.098425.
    banco.maquina()->setTrackCarreraMin(2.5);
    TEscenario escenario(banco.maquina(), 0, 1);
    TDialog_SetConf_Track_DetecMinMax d(nullptr);
    EXPECT_TRUE(d.ButtonOk->getEnabled());
    // getVisible and not getShowing, because the form itself is not shown in this test.
    EXPECT_TRUE(d.GroupBox_CarreraMinima->getVisible());
    EXPECT_FALSE(d.Panel_NoValidConfMaq->getVisible());
    EXPECT_EQ(d.Label_CarreraMin->getCaption(), "Minimum stroke [in]:");
    EXPECT_EQ(d.Edit_CarreraMin->getText(), "0.098425");
    EXPECT_EQ(d.getCaption(), "Detection of maxima and minima");
}

TEST(Construccion, TheDetectionDialogClosesWithOkWhenTheMachineFileCannotBeWritten) {
    TempDir dir;
    // The folder does not exist, so a write of the machine file fails while the object itself
    // works as usual.
    TMaquina maquina(AnsiString(dir.file("no-such-folder/")), 0);
    TEscenario escenario(&maquina);
    TDialog_SetConf_Track_DetecMinMax d(nullptr);
    Script(AnswerModal(mrNone, [&] {
        Teclear(d, {{"Edit_CarreraMin", "4"}});
        Pulsar(d.ButtonOk);
    }));
    // OK must close without a message and keep the new stroke in memory. The units are metric
    // here, so the typed 4 is stored as 4.0 with no conversion.
    EXPECT_EQ(d.ShowModal(), mrOk) << "the closing writes the machine files again and tells a failure then";
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_DOUBLE_EQ(maquina.getTrackCarreraMin(), 4.0);
}

// Kind 0, the Kel II, uses the maximum speed of the drive, and kind 1, the Brom III, uses the
// order step. The field of the other kind stays visible but is disabled.
TEST(Construccion, TheDriveReferenceShowsTheFieldsOfTheBoardsDriveKind) {
    {
        TBancoDialogo banco(TPlaca::KelII);
        TEscenario escenario(banco.maquina());
        TDialog_SetConf_MovLin_RefDrive d(nullptr);
        EXPECT_EQ(d.getTipoDrive(), 0);
        EXPECT_FALSE(d.Edit_Trav_PasoOrdenDrive->getEnabled());
        EXPECT_FALSE(d.Label_Trav_PasoOrdenDrive->getEnabled());
        // The disabled field is also left empty, so that it shows no value that the board does not
        // use.
        EXPECT_EQ(d.Edit_Trav_PasoOrdenDrive->getText(), "");
        EXPECT_TRUE(d.Edit_Trav_VelMaxVari->getEnabled());
        EXPECT_EQ(d.Edit_Trav_VelMaxVari->getText(), "")
            << "the group carries no maximum speed configuration";
        EXPECT_EQ(d.Edit_Trav_OrdenVelMax->getText(), "39.999");
    }
    {
        TBancoDialogo banco(TPlaca::BromIII);
        // Language 1 and unit system 1 are used together, so the captions below are in Spanish
        // with inches in the brackets.
        TEscenario escenario(banco.maquina(), 1, 1);
        TDialog_SetConf_MovLin_RefDrive d(nullptr);
        EXPECT_EQ(d.getTipoDrive(), 1);
        EXPECT_TRUE(d.Edit_Trav_PasoOrdenDrive->getEnabled());
        // 0.001 / 25.4 = 0.00003937, which has to appear in plain decimals and not with an
        // exponent.
        EXPECT_EQ(d.Edit_Trav_PasoOrdenDrive->getText().str(), "0.00003937") << "0.001 mm in inches";
        EXPECT_FALSE(d.Edit_Trav_VelMaxVari->getEnabled());
        EXPECT_FALSE(d.Label_Trav_VelMaxVari->getEnabled());
        // Captions with accents are compared as UTF-8, the encoding of the literals here.
        EXPECT_EQ(d.Label_Trav_OrdenVelMax->getCaption().ToUtf8(), "Orden velocidad máxima [in/s]:");
        EXPECT_EQ(d.GroupBox1->getCaption().ToUtf8(), "Movimiento lineal - Variador");
        EXPECT_EQ(d.getCaption().ToUtf8(), "Configuración remota");
    }
}

// The rule for the travel fields differs from the drive reference dialog: the field of the other
// drive kind is hidden, not disabled.
TEST(Construccion, TheMachineParameterDialogShowsTheFieldsOfTheBoardsDriveKind) {
    {
        TBancoDialogo banco(TPlaca::KelII);
        TEscenario escenario(banco.maquina());
        TDialogConfigMaq d(nullptr);
        EXPECT_EQ(d.getTipoDrive(), 0);
        EXPECT_EQ(d.PageControl1->getActivePage(), d.TabSheetVariadores);
        EXPECT_EQ(d.TabSheetVariadores->getCaption(), "Motor drives");
        EXPECT_EQ(d.TabSheetSensores->getCaption(), "Sensors");
        EXPECT_EQ(d.Edit_Amort_FrecMaxVari->getText(), "30");
        // The dialog multiplies by 100 for display: a stored 0.1 appears as 10, in line with the
        // [%] of its caption.
        EXPECT_EQ(d.Edit_Amort_ErrorMaxConfigVari_Factor->getText(), "10")
            << "a fraction shown as a percentage";
        EXPECT_EQ(d.Edit_Amort_CtrlFrec_ErrorPorc->getText(), "2");
        EXPECT_EQ(d.Label_Amort_ErrorMaxConfigVari_Factor->getCaption(),
                  "Maximum allowable frequency error [%]:");
        EXPECT_EQ(d.Label_Amort_CtrlFrec_Tau->getCaption(), "Frequency control - Tau [s]:");
        EXPECT_TRUE(d.Edit_Trav_VelMaxVari->getVisible());
        EXPECT_FALSE(d.Edit_Trav_PasoOrdenDrive->getVisible());
        EXPECT_EQ(d.CheckBoxInvPosAmort->getCaption(),
                  "Reverse position (You should reverse the position to change the dead spot of detention)");
    }
    {
        TBancoDialogo banco(TPlaca::BromII);
        TEscenario escenario(banco.maquina());
        TDialogConfigMaq d(nullptr);
        EXPECT_EQ(d.getTipoDrive(), 1);
        // For drive kind 1 these shock fields stay on the page but are disabled and emptied, while
        // the travel fields below swap visibility.
        for (TEdit* e : {d.Edit_Amort_FrecMaxVari, d.Edit_Amort_ErrorFrec, d.Edit_Amort_CtrlFrec_ErrorPorc}) {
            EXPECT_FALSE(e->getEnabled());
            EXPECT_EQ(e->getText(), "");
        }
        EXPECT_FALSE(d.Label_Amort_FrecPosic->getEnabled());
        EXPECT_FALSE(d.Edit_Trav_VelMaxVari->getVisible());
        EXPECT_TRUE(d.Edit_Trav_PasoOrdenDrive->getVisible());
        // Unit system 0 leaves the step in mm, as it is stored.
        EXPECT_EQ(d.Edit_Trav_PasoOrdenDrive->getText(), "0.001");
    }
}

// The position limits depend on two boxes, absolute positioning and their own limit box; the force
// limits depend on one. The steps switch each of them off and on again, by key and by click, since
// both ways must reach the same handler.
TEST(Construccion, TheEnablingStepsFollowTheirBoxesByMouseAndByKeyboard) {
    TBancoDialogo banco(TPlaca::KelII); // absolute positioning, force and position limits on
    TEscenario escenario(banco.maquina());
    TDialogConfigMaq d(nullptr);
    // Takes the edit of one direction and the label of the other, so that one check covers both
    // fields and both kinds of control.
    auto fuerza = [&] {
        return d.Edit_Trav_Limit_FueFor->getEnabled() && d.Label_Trav_Limit_FueRev->getEnabled();
    };
    auto posicion = [&] {
        return d.Edit_Trav_Limit_PosMin->getEnabled() && d.Label_Trav_Limit_PosMax->getEnabled();
    };
    // Not simply the opposite of posicion, which is already false when one of its two controls is
    // disabled: here the two edits and a label must all be disabled.
    auto ningunaPosicion = [&] {
        return !d.Edit_Trav_Limit_PosMin->getEnabled() && !d.Edit_Trav_Limit_PosMax->getEnabled() &&
               !d.Label_Trav_Limit_PosMin->getEnabled();
    };
    const int r = Mostrar(d, [&] {
        EXPECT_TRUE(fuerza());
        EXPECT_TRUE(posicion());

        // The space key toggles the box as a click does: it was checked, so it ends unchecked and
        // the force fields go off.
        vcl::testing::PressKey(d.CheckBox_Trav_LimitFueEnab, VK_SPACE);
        EXPECT_FALSE(d.CheckBox_Trav_LimitFueEnab->getChecked());
        EXPECT_FALSE(d.Edit_Trav_Limit_FueFor->getEnabled()) << "by keyboard";
        EXPECT_FALSE(d.Edit_Trav_Limit_FueRev->getEnabled());

        // Without absolute positioning the limit box is disabled but stays checked. That state
        // matters for the next step, where switching absolute positioning on again brings the
        // limit fields back with no further click.
        Marcar(d.CheckBox_Trav_PosAbsEnab, false);
        EXPECT_FALSE(d.CheckBox_Trav_LimitPosEnab->getEnabled()) << "by mouse";
        EXPECT_TRUE(d.CheckBox_Trav_LimitPosEnab->getChecked()) << "the box keeps its state";
        EXPECT_TRUE(ningunaPosicion());

        // Marcar brings the page to the front by itself; before a bare PressKey it is done by
        // hand.
        AlFrente(d.CheckBox_Trav_PosAbsEnab);
        vcl::testing::PressKey(d.CheckBox_Trav_PosAbsEnab, VK_SPACE);
        EXPECT_TRUE(d.CheckBox_Trav_LimitPosEnab->getEnabled());
        EXPECT_TRUE(posicion());

        // Now absolute positioning is on and the limit box alone is off, which must be enough to
        // disable the position fields.
        Marcar(d.CheckBox_Trav_LimitPosEnab, false);
        EXPECT_TRUE(ningunaPosicion());
        Marcar(d.CheckBox_Trav_LimitFueEnab, true);
        EXPECT_TRUE(fuerza());
        // Mostrar's script does not close the dialog, so the lambda ends it here.
        d.setModalResult(mrCancel);
    });
    EXPECT_EQ(r, mrCancel);
}

// Pictures for a reviewer, kept under the build folder's artefacts/setup_dialogs/: not compared.
TEST(Capturas, MachineParameterPagesOfBothDriveKindsAndAPanel) {
    // Takes any control, and the name becomes the file name, so each call needs its own name or it
    // overwrites an earlier picture.
    auto guardar = [](TControl* c, const std::string& nombre) {
        TBitmap imagen;
        vcl::testing::Capture(c, &imagen);
        EXPECT_TRUE(vcl::testing::SavePng(
            &imagen,
            AnsiString::FromUtf8(std::string(VENTRIX_ARTEFACTS "/setup_dialogs/") + nombre + ".png")));
    };
    // std::pair deduces const char* from both literals although their lengths differ, so the two
    // elements have one type and the list can be deduced.
    for (const auto& [placa, nombre] :
         {std::pair{TPlaca::KelII, "kel2"}, std::pair{TPlaca::BromII, "brom2"}}) {
        TBancoDialogo banco(placa);
        TEscenario escenario(banco.maquina());
        TDialogConfigMaq d(nullptr);
        Mostrar(d, [&] {
            guardar(&d, std::string("ConfigMaq-") + nombre + "-variadores");
            // A capture holds only the active page, so the page is changed between the two
            // pictures.
            d.PageControl1->setActivePage(d.TabSheetSensores);
            guardar(&d, std::string("ConfigMaq-") + nombre + "-sensores");
            d.setModalResult(mrCancel);
        });
        vcl::testing::ResetResponder();
    }
    // A separate bench without a connection, for a picture of the panel that takes the place of
    // the fields.
    TBancoDialogo banco(TPlaca::Desconectada);
    TEscenario escenario(banco.maquina());
    TDialog_SetConf_MovLin_CtrlFue d(nullptr);
    Mostrar(d, [&] {
        guardar(&d, "CtrlFue-sin-configuracion");
        d.setModalResult(mrCancel);
    });
}

} // namespace
