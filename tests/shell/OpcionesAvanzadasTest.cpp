// The environment dialog's advanced page on a program with simulated boards: the machine slots follow the
// number of machines when it is confirmed, and a module switched off is disconnected at once.

#include "shell/DialogConfigEntorno.h"
#include "shell/DialogConfigEntorno_OpcAvan.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Entorno.h"
#include "shell/Form1.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "sim/SimPyrlo.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Clicks 6 pixels in from the left edge at half height, a point that serves the buttons and the
// check boxes alike, so the control's own click handling runs instead of a property being set.
void Pulsar(TControl* control) {
    vcl::testing::MouseClick(control, mbLeft, TShiftState(), 6, control->getHeight() / 2);
}

class OpcionesAvanzadas : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can go back to it; the program works from the temporary directory
        // meanwhile.
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        for (const char* s : {"ENTKEL01", "ENTKEL02", "ENTKEL03"})
            placas.push_back(std::make_unique<TSimKelII>(s));
        // Set before the pauser is installed, because the static Pausar dereferences it without a
        // check.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        // The seeded serial numbers are those of the first board, pyrlo and caja, and they must be
        // stored before the form is built, which attaches the stored devices.
        ASSERT_TRUE(
            TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar("ENTKEL01", "ENTPYR01", "ENTCR001"));
        form = new TForm1(Application);
        form->FormResize(form);
        // With both service threads stopped and joined, a command runs only when a test dispatches
        // it from its own thread.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(vcl::testing::ShownWindows().empty()) << "every stored device is attached";
        ASSERT_TRUE(Maquinas[0]->getConectado() && ModuloTemp->getConectado() &&
                    ControlExterno->getConectado());
        // Language 0 is English, which the message texts compared below rely on.
        Entorno->Config.Idioma = 0;
    }

    // The program is freed while the pauser and activo still stand, so a pause made during the
    // release still advances the boards.
    void TearDown() override {
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        setPausador(pausadorPrevio);
        activo = nullptr;
        std::filesystem::current_path(previo);
    }

    // Connecting pauses with the device's lock held: only the devices run meanwhile.
    static void Pausar(unsigned ms) {
        // Simulated time replaces real waiting: a pause of 250 ms advances each device by 0.25 s.
        const double s = ms / 1000.0;
        for (auto& p : activo->placas)
            if (p) p->Avanzar(s);
        activo->pyrlo.advance(s);
        activo->caja.advance(s);
    }

    // Code 50, then the advanced page driven by act and confirmed; mensajes answers the slots' messages.
    // The environment dialog is then cancelled: what the page did stays.
    void Avanzado(const std::function<void(TDialogConfigEntorno_OpcAvan&)>& act, int mensajes = 0,
                  const std::function<void(TDialogConfigEntorno&)>& despues = {}) {
        // Each answer is queued before the action that opens its window, since a modal window
        // holds up the code that opened it. The outer one covers the environment dialog, the inner
        // one the advanced page.
        Script(AnswerModal(mrCancel, [&] {
            Script(AnswerModal(mrCancel, [&] {
                act(*DialogConfigEntorno_OpcAvan);
                // Queued after act and before the click on ButtonOk, as confirming is what raises
                // the messages.
                for (int i = 0; i < mensajes; ++i)
                    Script(Answer(IDOK));
                Pulsar(DialogConfigEntorno_OpcAvan->ButtonOk);
            }));
            Pulsar(DialogConfigEntorno->ButtonAvanzado);
            // Runs with the page already closed and the environment dialog still open, so it sees
            // what the page did on its own.
            if (despues) despues(*DialogConfigEntorno);
            Pulsar(DialogConfigEntorno->ButtonCancel);
        }));
        ThreadProg->setComando(cpConfigEntorno);
        ThreadProg->DespacharComando();
        EXPECT_EQ(DialogConfigEntorno, nullptr);
    }

    // Leaves out the dialogs, which are also recorded as shown windows, and keeps the order of the
    // record.
    std::vector<std::string> Mensajes() const {
        std::vector<std::string> textos;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            if (s.kind == vcl::testing::WindowKind::MessageBox) textos.push_back(s.text.str());
        return textos;
    }

    TempDir dir;
    std::filesystem::path previo;
    // Held by pointer so that a test can remove a single board.
    std::vector<std::unique_ptr<TSimKelII>> placas;
    SimPyrlo pyrlo{SimPyrlo::Model::Pyrlo, "ENTPYR01"};
    SimKelCr caja{"ENTCR001"};
    TForm1* form = nullptr;
    static inline OpcionesAvanzadas* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
};

TEST_F(OpcionesAvanzadas, FewerMachinesDisconnectTheSlotsAboveReconnectTheRestAndMoveTheActiveMachine) {
    ASSERT_TRUE(Maquinas[1]->ConectarNumSerie("ENTKEL02"));
    ASSERT_TRUE(Maquinas[2]->ConectarNumSerie("ENTKEL03"));
    Entorno->Config.CantMaquinas = 3;
    Entorno->Config.MaquinaActiva = 2;
    // getConectado alone could not tell a slot that was reconnected from one left untouched, so
    // the connection count is compared too.
    const std::uint32_t conexiones = Maquinas[0]->getConexiones();
    Avanzado([](TDialogConfigEntorno_OpcAvan& p) {
        // The index is one below the number of machines: 2 stands for three, and 0, chosen next,
        // for one.
        EXPECT_EQ(p.ComboBox_CantMaq->getItemIndex(), 2);
        p.ComboBox_CantMaq->setItemIndex(0);
    });
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_TRUE(Maquinas[0]->getConectado());
    EXPECT_NE(Maquinas[0]->getConexiones(), conexiones) << "slot 0 is connected again";
    EXPECT_FALSE(Maquinas[1]->getConectado());
    EXPECT_FALSE(Maquinas[2]->getConectado());
    EXPECT_EQ(Entorno->Config.CantMaquinas, 1);
    EXPECT_EQ(Entorno->Config.MaquinaActiva, 0);
    RecordBytes f;
    f.append(dir.read("Entorno.cfg"));
    // The file holds the new count at 0x800 beside the old active index at 0x804, while in memory
    // that index is already 0.
    EXPECT_EQ(f.get<std::int32_t>(0x800), 1);
    EXPECT_EQ(f.get<std::int32_t>(0x804), 2) << "saved before the active machine moved";
}

TEST_F(OpcionesAvanzadas, MoreMachinesThanBoardsGiveOneMessagePerSlotThatFailsAndThePageStillCloses) {
    // Boards two and three are gone and a fourth never existed, so asking for four machines makes
    // slots 1 to 3 fail. Messages number slots from one, hence 2, 3 and 4.
    placas[1].reset();
    placas[2].reset();
    Avanzado([](TDialogConfigEntorno_OpcAvan& p) { p.ComboBox_CantMaq->setItemIndex(3); }, 3);
    const std::string fallo = "          Unable to connect to the machine";
    EXPECT_EQ(Mensajes(), (std::vector<std::string>{fallo + " 2          ", fallo + " 3          ",
                                                    fallo + " 4          "}));
    EXPECT_TRUE(Maquinas[0]->getConectado());
    // The failed connections do not reduce the confirmed count.
    EXPECT_EQ(Entorno->Config.CantMaquinas, 4);
    EXPECT_EQ(DialogConfigEntorno_OpcAvan, nullptr);
}

// Switched on again, a module waits for the next start or its connection dialog.
TEST_F(OpcionesAvanzadas, ClearingAModuleDisconnectsItAtOnceAndSettingItAgainDoesNotConnectIt) {
    Avanzado(
        [](TDialogConfigEntorno_OpcAvan& p) {
            EXPECT_TRUE(p.CheckBoxKelCrEnabled->getChecked());
            // The box starts checked, so this click clears it; the same click in the second pass
            // sets it again.
            Pulsar(p.CheckBoxKelCrEnabled);
        },
        0,
        [](TDialogConfigEntorno&) {
            EXPECT_FALSE(ControlExterno->getConectado()) << "before the environment dialog closes";
            EXPECT_TRUE(ModuloTemp->getConectado());
        });
    EXPECT_FALSE(Entorno->Config.Opciones & kOpcControlExterno);
    EXPECT_FALSE(form->MenuItemConexionKelCr->getVisible()) << "the page's refresh";
    Avanzado([](TDialogConfigEntorno_OpcAvan& p) { Pulsar(p.CheckBoxKelCrEnabled); });
    EXPECT_TRUE(Entorno->Config.Opciones & kOpcControlExterno);
    EXPECT_FALSE(ControlExterno->getConectado());
    EXPECT_TRUE(ModuloTemp->getConectado());
}

} // namespace
