// The calibration dialogs on simulated boards and a simulated temperature module: what OK and Measure refuse,
// that an unedited OK stores the same factor and offset again, and that a second Measure replaces the live
// window. The dialogs' openers and the whole calibration runs are tested in tests/shell.

#include "setup_dialogs/DialogCalibAna.h"
#include "setup_dialogs/DialogCalibFuerza.h"
#include "setup_dialogs/DialogCalibPosAmort.h"
#include "setup_dialogs/DialogCalibTemp.h"
#include "setup_dialogs/DialogMediFue.h"
#include "setup_dialogs/DialogMediTemp.h"
#include "setup_dialogs/VentanaHerramienta.h"
#include "tests/setup_dialogs/BancoDialogo.h"
#include "tests/setup_dialogs/BancoTemperatura.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Runs the calibration dialogs over a bench built in a fixed order: board and temperature module
// first, then TEscenario, which makes the machine the active one, and the dialog last, because its
// constructor already reads them. The table tests choose a dialog by TCalib, and Crear,
// NombreFactor and BotonMedir turn that value into a form and its controls, so one body serves
// dialogs with different control names. Input is scripted before ShowModal and runs inside the
// modal loop. Results are read afterwards from the configuration the board stored or from the
// module.
enum class TCalib { Fuerza, Analogico, Posicion, Temperatura };

// Call it only once the TEscenario exists. The analog dialog is created for channel index 2, the
// Canales[2] that the tests read back from the board. Temperatura leaves the switch and is built
// by the last return, so every path returns a dialog.
std::unique_ptr<TDialogoConfigPlaca> Crear(TCalib c) {
    switch (c) {
    case TCalib::Fuerza:
        return std::make_unique<TDialogCalibFuerza>(nullptr);
    case TCalib::Analogico:
        return std::make_unique<TDialogCalibAna>(nullptr, 10, 2, "mm");
    case TCalib::Posicion:
        return std::make_unique<TDialogCalibPosAmort>(nullptr);
    case TCalib::Temperatura:
        break;
    }
    return std::make_unique<TDialogCalibTemp>(nullptr);
}

// The position and temperature dialogs share one name for the factor edit; the zero edit, where a
// test types into it, is "Edit_Cero" in all of them.
const char* NombreFactor(TCalib c) {
    return c == TCalib::Fuerza ? "EditFactorFue" : c == TCalib::Analogico ? "Edit_m" : "EditFactor";
}

// Tries the three names in turn: the cast of a null FindComponent result is null too, so the
// search just goes on to the next name. A dialog with none of them gives null, which Pulsar can't
// take, so a row with medir set needs a dialog that has the button.
TButton* BotonMedir(TDialogoConfigPlaca& d) {
    for (const char* n : {"ButtonMedirFuerza", "Button_Medir", "ButtonMedir"})
        if (auto* b = dynamic_cast<TButton*>(d.FindComponent(n))) return b;
    return nullptr;
}

TEST(Calibracion, RefusedFactorsAndTextsKeepTheDialogOpenAndSendNothing) {
    // Kept without the frame of spaces because the position and temperature dialogs show this text
    // bare, while the force and analog ones put kMarco on both sides.
    const std::string factorMayorQueCero = "The calibration factor must be greater than zero";
    const std::string invalidos = kMarco + "Invalid typed values" + kMarco;
    // A null cero means that no zero is typed, as in the position rows. The row with factor "0"
    // and zero "x" has two errors at once and fixes which one is told: the factor message, not the
    // one for invalid values.
    const struct {
        TCalib dialogo;
        bool medir; // Measure instead of OK
        const char* factor;
        const char* cero;
        std::string mensaje;
        const char* why;
    } casos[] = {
        {TCalib::Fuerza, false, "0", "0", kMarco + factorMayorQueCero + kMarco, "a factor of 0"},
        {TCalib::Fuerza, false, "-2", "0", kMarco + factorMayorQueCero + kMarco, "a negative factor"},
        {TCalib::Fuerza, false, "uno", "0", invalidos, "a word for the factor"},
        {TCalib::Fuerza, false, "0", "x", kMarco + factorMayorQueCero + kMarco,
         "the factor is checked first"},
        {TCalib::Fuerza, false, "1", "x", invalidos, "a word for the zero"},
        {TCalib::Fuerza, true, "0", "0", kMarco + factorMayorQueCero + kMarco, "Measure checks as OK does"},
        {TCalib::Analogico, false, "0", "0", kMarco + factorMayorQueCero + kMarco, "analog: a factor of 0"},
        {TCalib::Analogico, true, "1", "x", invalidos, "analog: Measure with a word for the zero"},
        {TCalib::Posicion, false, "uno", nullptr, kMarco + "Invalid calibration parameters" + kMarco,
         "position: its own message for a word"},
        {TCalib::Posicion, false, "0", nullptr, factorMayorQueCero, "position: the factor message unframed"},
        {TCalib::Posicion, false, "-1", nullptr, factorMayorQueCero, "position: a negative factor"},
        {TCalib::Temperatura, false, "0", "0", factorMayorQueCero, "temperature: unframed"},
        {TCalib::Temperatura, false, "uno", "0", invalidos, "temperature: a word for the factor"},
        {TCalib::Temperatura, true, "1", "x", invalidos, "temperature: Measure with a word for the zero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.why);
        TBancoDialogo banco(TPlaca::BromIII);
        TBancoTemperatura modulo;
        // Set before the dialog is created, so that these are the values it finds. Both 1.5 and
        // 2.5 are exact in binary, which lets the end of the pass compare with EXPECT_EQ.
        modulo.pyrlo.setCalib(1.5, 2.5);
        TEscenario escenario(banco.maquina());
        auto d = Crear(c.dialogo);
        banco.bromIII->Ordenes();
        bool abierto = false;
        // With mrCancel the script itself closes the dialog after the lambda returns, which is
        // needed here because a refused OK or Measure leaves it open.
        Script(AnswerModal(mrCancel, [&] {
            std::vector<TTecleo> tecleos{{NombreFactor(c.dialogo), c.factor}};
            if (c.cero) tecleos.push_back({"Edit_Cero", c.cero});
            Teclear(*d, tecleos);
            // The message box opens inside the click, so its answer has to be queued before Pulsar
            // is called.
            Script(Answer(IDOK));
            Pulsar(c.medir ? BotonMedir(*d) : d->ButtonOk);
            // Sampled here because the script's own cancel follows; after ShowModal the result
            // could no longer tell a refusal from an accepted OK.
            abierto = d->getModalResult() == mrNone;
            VerContenidos(*d, tecleos);
        }));
        d->ShowModal();
        EXPECT_TRUE(abierto);
        // Window 0 is the dialog and window 1 the message. The ASSERT guards the index below when
        // no message was shown.
        ASSERT_EQ(vcl::testing::ShownWindows().size(), 2u);
        EXPECT_EQ(vcl::testing::ShownWindows()[1].text.str(), c.mensaje);
        // A refused Measure must stop before it creates its live window, so both globals are still
        // null.
        EXPECT_EQ(DialogMediFue, nullptr);
        EXPECT_EQ(DialogMediTemp, nullptr);
        for (const TOrdenBromIII& o : banco.bromIII->Ordenes())
            EXPECT_NE(o.Codigo, 0x1302) << "no calibration reached the board";
        double g = 0, o = 0;
        modulo.pyrlo.getCalib(&g, &o);
        EXPECT_EQ(g, 1.5) << "a cancel restores what was read, and nothing else was set";
        EXPECT_EQ(o, 2.5);
        // Clears the list of shown windows too: without it the next row would find more than its
        // two.
        vcl::testing::ResetResponder();
    }
}

// Shown values are rounded to five digits and converted: read back from the text they would change.
TEST(Calibracion, AnUneditedOkStoresTheSameFactorAndOffsetAgainInImperialUnits) {
    {
        SCOPED_TRACE("force on a Kel II");
        // Written to the board before Conectar, so the machine receives these values in its
        // configuration and the dialog opens on them.
        TBancoDialogo banco(TPlaca::KelII, [](TBancoDialogo& b) {
            TConfigPlacaKelII c = b.kel->placa.getConfig();
            c.Ganancia = 1.0123457f;
            c.Offset = -3.1415927f;
            b.kel->placa.setConfig(c);
        });
        TEscenario escenario(banco.maquina(), 0, 1);
        TDialogCalibFuerza d(nullptr);
        // mrNone leaves the closing to the lambda: the dialog ends only because OK is accepted,
        // and ShowModal then returns mrOk.
        Script(AnswerModal(mrNone, [&] {
            EXPECT_EQ(d.EditFactorFue->getText(), "1.0123");
            // The zero shown is the offset with its sign changed and converted: 3.1415927 /
            // 0.45359237 = 6.92602, shown as 6.926. Read back from that text it would be -3.14158,
            // so the exact comparison after OK fails if the dialog parses an edit nobody touched.
            EXPECT_EQ(d.Edit_Cero->getText(), "6.926") << "lbf";
            Pulsar(d.ButtonOk);
        }));
        EXPECT_EQ(d.ShowModal(), mrOk);
        EXPECT_EQ(banco.kel->placa.getConfigGuardada().Ganancia, 1.0123457f);
        EXPECT_EQ(banco.kel->placa.getConfigGuardada().Offset, -3.1415927f);
        vcl::testing::ResetResponder();
    }
    {
        SCOPED_TRACE("analog channel 2 on a Brom III");
        TBancoDialogo banco(TPlaca::BromIII, [](TBancoDialogo& b) {
            TConfigPlacaBromIII c = b.bromIII->placa().getConfig();
            c.Canales[2].Ganancia = 0.3333333f;
            c.Canales[2].Offset = 12.345678f;
            b.bromIII->placa().setConfig(c);
        });
        TEscenario escenario(banco.maquina(), 0, 1);
        TDialogCalibAna d(nullptr, 10, 2, "in");
        Script(AnswerModal(mrNone, [&] {
            EXPECT_EQ(d.Label_Cero->getCaption(), "Zero [in]:");
            Pulsar(d.ButtonOk);
        }));
        EXPECT_EQ(d.ShowModal(), mrOk);
        EXPECT_EQ(banco.bromIII->placa().getConfigGuardada().Canales[2].Ganancia, 0.3333333f);
        EXPECT_EQ(banco.bromIII->placa().getConfigGuardada().Canales[2].Offset, 12.345678f);
        vcl::testing::ResetResponder();
    }
    // The zero is the negated offset in Fahrenheit: -0.1234567 * 1.8 + 32 = 31.77778, shown as
    // 31.778. Converted back, that text gives an offset of 0.12333, not 0.1234567. An offset of 0
    // shows as 32.
    const struct {
        double offset;
        const char* mostrado;
    } temperaturas[] = {{0.1234567, "31.778"}, {0.0, "32"}};
    for (const auto& t : temperaturas) {
        SCOPED_TRACE(std::string("temperature, zero shown ") + t.mostrado);
        TBancoTemperatura modulo;
        modulo.pyrlo.setCalib(1.2345678, t.offset);
        // No machine is active: the temperature dialog works on ModuloTemp alone, and its OK is
        // accepted all the same.
        TEscenario escenario(nullptr, 0, 1);
        TDialogCalibTemp d(nullptr);
        Script(AnswerModal(mrNone, [&] {
            EXPECT_EQ(d.Edit_Cero->getText(), t.mostrado);
            EXPECT_EQ(d.Label_Cero->getCaption().ToUtf8(), "Zero [ºF]:");
            Pulsar(d.ButtonOk);
        }));
        EXPECT_EQ(d.ShowModal(), mrOk);
        double g = 0, o = 0;
        modulo.pyrlo.getCalib(&g, &o);
        EXPECT_EQ(g, 1.2345678);
        EXPECT_EQ(o, t.offset);
        vcl::testing::ResetResponder();
    }
}

// The stored offset is the typed zero, converted and negated: 1 lbf gives -0.45359237, 1 in gives
// -25.4, and 50 ºF gives (50 - 32) / 1.8 = 10, so -10. Crear passes "mm" to the analog dialog here
// too, so the row also shows that the conversion follows the unit system and not that text.
TEST(Calibracion, TypedZerosConvertFromImperialUnits) {
    const struct {
        TCalib dialogo;
        const char* cero;
        double offset;
    } casos[] = {
        {TCalib::Fuerza, "1", -0.45359237},
        {TCalib::Analogico, "1", -25.4},
        {TCalib::Temperatura, "32", 0.0},
        {TCalib::Temperatura, "50", -10.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cero);
        TBancoDialogo banco(TPlaca::BromIII);
        TBancoTemperatura modulo;
        TEscenario escenario(banco.maquina(), 0, 1);
        auto d = Crear(c.dialogo);
        Script(AnswerModal(mrNone, [&] {
            Teclear(*d, {{NombreFactor(c.dialogo), "2"}, {"Edit_Cero", c.cero}});
            Pulsar(d->ButtonOk);
        }));
        EXPECT_EQ(d->ShowModal(), mrOk);
        if (c.dialogo == TCalib::Temperatura) {
            // Starts at 1 so that a getCalib that left it alone would not pass for the expected 0.
            double o = 1;
            modulo.pyrlo.getCalib(nullptr, &o);
            EXPECT_DOUBLE_EQ(o, c.offset);
            // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, and negating a zero of 0 gives -0.0,
            // so the sign needs its own check.
            EXPECT_FALSE(std::signbit(o) && o == 0) << "no negative zero";
        } else {
            const auto& guardada = banco.bromIII->placa().getConfigGuardada();
            // The force offset sits in the configuration itself, the analog one in its channel.
            // Both are floats, hence the comparison in float precision.
            const float o = c.dialogo == TCalib::Fuerza ? guardada.Offset : guardada.Canales[2].Offset;
            EXPECT_FLOAT_EQ(o, static_cast<float>(c.offset));
        }
        vcl::testing::ResetResponder();
    }
}

// The dialogs are not shown: the buttons must already be disabled when the constructor returns.
TEST(Calibracion, WithoutAValidConfigurationMeasureIsDisabledAsOkIs) {
    TBancoDialogo banco(TPlaca::Desconectada);
    TEscenario escenario(banco.maquina());
    for (TCalib c : {TCalib::Fuerza, TCalib::Analogico}) {
        auto d = Crear(c);
        EXPECT_FALSE(d->ButtonOk->getEnabled());
        EXPECT_FALSE(BotonMedir(*d)->getEnabled());
        // The component's name differs from the member's, so a lookup by name has to use the
        // shorter one.
        EXPECT_EQ(d->FindComponent("Panel_NoValidConf"), d->Panel_NoValidConfMaq);
    }
}

TEST(Calibracion, ASecondMeasureReplacesTheLiveWindow) {
    // Data frames are switched on here, unlike in the other tests, because the force window is
    // opened for real.
    TBancoDialogo banco(TPlaca::BromIII, {}, 1, true);
    TEscenario escenario(banco.maquina());
    TDialogCalibFuerza d(nullptr);
    d.setCaption("Force calibration");
    TDialogMediFue* primera = nullptr;
    int formas = 0;
    Script(AnswerModal(mrCancel, [&] {
        Pulsar(d.ButtonMedirFuerza);
        primera = DialogMediFue;
        // A failed ASSERT leaves only this lambda; the script still cancels the dialog.
        ASSERT_NE(primera, nullptr);
        EXPECT_EQ(primera->getCaption(), "Force calibration");
        EXPECT_TRUE(primera->getVisible());
        EXPECT_FALSE(primera->getIndependiente());
        formas = Screen->getFormCount();
        // The first window is deleted during this click, so from here on primera is only compared
        // and not dereferenced.
        Pulsar(d.ButtonMedirFuerza);
        EXPECT_NE(DialogMediFue, primera);
        // The count was taken with the first window alive: one form deleted and one created leave
        // it the same, while a window left behind would make it one higher.
        EXPECT_EQ(Screen->getFormCount(), formas) << "the first window was deleted";
    }));
    d.ShowModal();
    EXPECT_FALSE(DialogMediFue->getVisible()) << "closed with the dialog";
    // Closing the dialog only hides the live window. It has to be deleted here, or DialogMediFue
    // would still be set for a later test that expects null.
    TVentanaHerramienta::BorrarTodas();
    EXPECT_EQ(DialogMediFue, nullptr);
}

// Pictures for a reviewer, kept under the build folder's artefacts/setup_dialogs/: not compared.
TEST(Calibracion, PicturesOfTheDialogs) {
    // Board and module are both present so that all four dialogs open with valid data; the
    // scenario asks for language 1, the Spanish texts.
    TBancoDialogo banco(TPlaca::BromIII);
    TBancoTemperatura modulo;
    TEscenario escenario(banco.maquina(), 1);
    for (TCalib c : {TCalib::Fuerza, TCalib::Analogico, TCalib::Posicion, TCalib::Temperatura}) {
        auto d = Crear(c);
        const char* nombre = c == TCalib::Fuerza      ? "CalibFuerza"
                             : c == TCalib::Analogico ? "CalibAna"
                             : c == TCalib::Posicion  ? "CalibPosAmort"
                                                      : "CalibTemp";
        // The capture is taken inside the modal loop, while the dialog is on screen, and mrCancel
        // then closes it without storing anything.
        Script(AnswerModal(mrCancel, [&] {
            TBitmap imagen;
            vcl::testing::Capture(d.get(), &imagen);
            EXPECT_TRUE(vcl::testing::SavePng(
                &imagen,
                AnsiString::FromUtf8(std::string(VENTRIX_ARTEFACTS "/setup_dialogs/") + nombre + ".png")));
        }));
        d->ShowModal();
    }
}

} // namespace
