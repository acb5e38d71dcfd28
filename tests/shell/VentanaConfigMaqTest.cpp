// The set-up dialogs in the running program: a main window whose machine 1 is a simulated board, code 90
// posted to the dispatcher and a set-up menu handler, each dialog edited and confirmed through its controls.
// The service threads are stopped after the first resize; the device pauses step the board and run a pass of
// the receive pump every 10 ms, unless the caller holds the machine's lock (the pump would wait then).

#include "shell/Form1.h"
#include "tests/setup_dialogs/Probador.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ThreadComu.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Entorno.h"
#include "setup_dialogs/DialogConfigMaq.h"
#include "setup_dialogs/Dialog_SetConf_FlagsFue.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimBromIII.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// The first serial number goes both to the simulated board and to the seeded settings, which is
// how the main window finds machine 1 at start-up. The second is used only by ConectarBromIII.
constexpr const char* kSerieKel = "VENTKEL01";
constexpr const char* kSerieBrom = "VENTBROM01";

// What the pauses step: the boards of the running test.
std::function<void(double)> gAvanzar;

// Stands in for the program's pauses, so simulated time passes only while the code under test
// waits or a test calls gAvanzar itself.
void PausaConPlacas(unsigned ms) {
    TMaquina& m = *Maquinas[0];
    // The lock is tried from another thread because a re-entrant lock would let its own owner in
    // and hide that it is held. It is tried once, before the loop: a caller that owns it cannot
    // release it while it waits here.
    const bool bloqueada = !std::async(std::launch::async, [&m] {
                                if (!m.getBloqueo().TryEnter()) return false;
                                m.getBloqueo().Leave();
                                return true;
                            }).get();
    // A pause of 25 ms becomes steps of 10, 10 and 5 ms. The 1e-9 bound keeps a rounding residue
    // from adding another step.
    for (double s = ms / 1000.0; s > 1e-9; s -= 0.01) {
        gAvanzar(s < 0.01 ? s : 0.01);
        if (!bloqueada) ThreadComu->Pasada();
    }
}

class VentanaConfigMaqTest : public ::testing::Test {
protected:
    VentanaConfigMaqTest() : kel(kSerieKel), brom(kSerieBrom) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        // Relative paths used by the program now fall in the temporary folder; TearDown goes back
        // before that folder is removed.
        std::filesystem::current_path(dir.path());
        kel.setEnviarDatos(false);
        brom.setEnviarDatos(false);
        brom.setEnviarCanales(false);
        // Both boards are stepped, so the same pause serves whichever one is connected. The lambda
        // holds this fixture, hence the reset in TearDown.
        gAvanzar = [this](double s) {
            kel.Avanzar(s);
            brom.Avanzar(s);
        };
        pausador = setPausador(&PausaConPlacas);
        // Neither module is there: their two messages.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerieKel, "NOHAYPYR", "NOHAYCR"));
        // Queued before the window is created, because the messages come up while it starts.
        Script({Answer(IDOK), Answer(IDOK)});
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // Both threads must have ended before a test calls Pasada or DespacharComando itself,
        // otherwise two threads would run the same pass. The objects stay alive for those direct
        // calls.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        Entorno->Config.Idioma = 0;
        // The board needs simulated time to send before the pass has anything to receive.
        gAvanzar(0.05);
        ThreadComu->Pasada(); // the configuration the board sends on connection
    }

    // The program is released first, while the pause function and the boards are still in place,
    // so a pause during the release still works.
    void TearDown() override {
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        setPausador(pausador);
        gAvanzar = nullptr;
        std::filesystem::current_path(previo);
    }

    // Moves machine 1 from the Kel II to the Bromo III simulator; call it before scripting a
    // dialog.
    void ConectarBromIII() {
        Maquinas[0]->Desconectar();
        ASSERT_TRUE(Maquinas[0]->ConectarNumSerie(kSerieBrom));
        ASSERT_EQ(Maquinas[0]->getModelo(), TMaquina::ModeloBromIII);
        brom.TomarOrdenes();
    }

    // As the dispatcher does on its 100 ms tick.
    void Despachar(TComandoProg codigo) {
        // The command runs on the test's thread and a dialog it opens is modal inside the second
        // call, so answers must be scripted beforehand.
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // Declared first and so destroyed last, after both simulators.
    TempDir dir;
    std::filesystem::path previo;
    TSimKelII kel;
    TSimBromIII brom;
    TForm1* form = nullptr;
    TPausador pausador = nullptr;
};

TEST_F(VentanaConfigMaqTest, Code90ShowsTheMachineParametersAndTheBoardStoresWhatWasConfirmed) {
    // The action runs while the dialog is open. mrNone leaves the closing to the OK button, so the
    // mrOk checked below can only come from the click.
    Script(AnswerModal(mrNone, [] {
        ASSERT_NE(DialogConfigMaq, nullptr);
        Teclear(*DialogConfigMaq, {{"Edit_Trav_CtrlPos_Tau", "0.03"}, {"CheckBoxInvFueAdq", "[x]"}}, true);
        Pulsar(DialogConfigMaq->ButtonOk);
    }));
    Despachar(cpMaqConfParam);
    EXPECT_EQ(DialogConfigMaq, nullptr);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_EQ(vcl::testing::LastShown().caption, "Remote configuration");
    // 0.03 s / 0.0002 s = 150 ticks.
    EXPECT_EQ(kel.getConfigGuardada().TauPos, 150) << "ticks of 0.2 ms";
    EXPECT_EQ(kel.getConfigGuardada().FlagsFue, 0x1u);
    vcl::testing::ResetResponder();

    // Opening the dialog again shows that the values come back. They are copied inside the action
    // because the dialog is gone when Despachar returns.
    std::string tau, invertida;
    Script(AnswerModal(mrCancel, [&] {
        tau = Contenido(*DialogConfigMaq, "Edit_Trav_CtrlPos_Tau");
        invertida = Contenido(*DialogConfigMaq, "CheckBoxInvFueAdq");
    }));
    Despachar(cpMaqConfParam);
    EXPECT_EQ(tau, "0.03");
    EXPECT_EQ(invertida, "[x]");
}

TEST_F(VentanaConfigMaqTest, ASetUpMenuHandlerWritesItsGroupToABromIII) {
    ConectarBromIII();
    Script(AnswerModal(mrNone, [] {
        Teclear(*Dialog_SetConf_MovLin_CtrlPos, {{"Edit_Trav_CtrlPos_Tau", "0.04"}}, true);
        Pulsar(Dialog_SetConf_MovLin_CtrlPos->ButtonOk);
    }));
    form->MenuItem_SetConf_MovLin_CtrlPosClick(form);
    EXPECT_EQ(Dialog_SetConf_MovLin_CtrlPos, nullptr);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    // This board keeps seconds as a float, so the value matches 0.04f exactly, with no ticks. Both
    // the configuration in use and the stored one must have changed.
    EXPECT_EQ(brom.getConfig().TauPos, 0.04f);
    EXPECT_EQ(brom.getConfigGuardada().TauPos, 0.04f);
    vcl::testing::ResetResponder();

    std::string tau;
    Script(AnswerModal(mrCancel,
                       [&] { tau = Contenido(*Dialog_SetConf_MovLin_CtrlPos, "Edit_Trav_CtrlPos_Tau"); }));
    form->MenuItem_SetConf_MovLin_CtrlPosClick(form);
    EXPECT_EQ(tau, "0.04");
}

TEST_F(VentanaConfigMaqTest, ALinkUnpluggedBeforeOkGivesTheConnectionMessageAndTheDialogStaysOpen) {
    ConectarBromIII();
    bool abierto = false;
    // Answers are used in the order the windows open: this one for the dialog, the next for the
    // message raised by its OK. The link is cut inside the action, after the dialog has opened.
    Script(AnswerModal(mrCancel, [&] {
        brom.Enlace().unplug();
        Teclear(*Dialog_SetConf_MovLin_CtrlPos, {{"Edit_Trav_CtrlPos_Tau", "0.04"}}, true);
        Pulsar(Dialog_SetConf_MovLin_CtrlPos->ButtonOk);
        // Read right after the click, before mrCancel closes the dialog; mrNone means OK did not
        // close it.
        abierto = Dialog_SetConf_MovLin_CtrlPos->getModalResult() == mrNone;
    }));
    Script(Answer(IDOK));
    form->MenuItem_SetConf_MovLin_CtrlPosClick(form);
    EXPECT_TRUE(abierto) << "still open after the message";
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 2u);
    EXPECT_EQ(vcl::testing::ShownWindows()[1].text.str(),
              kMarco + "Check the connection to the machine" + kMarco);
    EXPECT_EQ(vcl::testing::LastShown().result, IDOK);
    EXPECT_EQ(brom.getConfigGuardada().TauPos, 0.01f) << "nothing stored";
    brom.Enlace().plug();
}

TEST_F(VentanaConfigMaqTest,
       AStoreThatDoesNotGoOutGivesTheConnectionMessageThoughTheWriteWasNotTheBoardsToTake) {
    std::string titulo;
    bool abierto = false;
    Script(AnswerModal(mrCancel, [&] {
        titulo = Dialog_SetConf_FlagsFue->getCaption().ToUtf8();
        // Set inside the action so that the cut hits the write made by OK and not earlier traffic.
        kel.Enlace().limitNextWrite(2); // the store's frame goes out cut
        Pulsar(Dialog_SetConf_FlagsFue->ButtonOk);
        abierto = Dialog_SetConf_FlagsFue->getModalResult() == mrNone;
    }));
    Script(Answer(IDOK));
    // The result is dropped here; the call after the dialog looks at the orders of this exchange.
    // An empty list passes the loop as well.
    kel.TomarOrdenes();
    form->MenuItem_SetConf_MovLin_FlagsFueClick(form);
    EXPECT_EQ(titulo, "Linear motion - Force sensor");
    EXPECT_TRUE(abierto);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 2u);
    EXPECT_EQ(vcl::testing::ShownWindows()[1].text.str(),
              kMarco + "Check the connection to the machine" + kMarco);
    for (const TOrdenKelII& o : kel.TomarOrdenes())
        EXPECT_FALSE(o.Aceptada) << "no command reached the board, code " << o.Codigo;
}

} // namespace
