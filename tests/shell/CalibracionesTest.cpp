// The calibrations and the live measurement windows in the running program: a main window whose machine 1 is
// a simulated Kel II (or, reconnected, a Brom II or a Brom III) with a simulated temperature module; the
// dispatcher's codes and the menu handlers open the dialogs, which are worked through their controls. The
// service threads are stopped after the first resize; the device pauses step the boards and run a pass of
// the receive pump every 10 ms, unless the caller holds the machine's lock (the pump would wait then).

#include "shell/Form1.h"
#include "tests/setup_dialogs/Probador.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Testing.h"
#include "records/Entorno.h"
#include "setup_dialogs/DialogCalibAna.h"
#include "setup_dialogs/DialogCalibFuerza.h"
#include "setup_dialogs/DialogCalibPosAmort.h"
#include "setup_dialogs/DialogCalibTemp.h"
#include "setup_dialogs/DialogMediAna.h"
#include "setup_dialogs/DialogMediFue.h"
#include "setup_dialogs/DialogMediTemp.h"
#include "shell/DialogAcercaDe.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"
#include "sim/SimKelII.h"
#include "sim/SimPyrlo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// The simulators are built with these serial numbers, and the program connects by serial number:
// SetUp seeds the Kel II and the temperature module, Conectar asks for one of the Brom boards.
constexpr const char* kSerieKel = "CALKEL01";
constexpr const char* kSerieBromII = "CALBROM2";
constexpr const char* kSerieBromIII = "CALBROM3";
constexpr const char* kSeriePyrlo = "CALPYR01";

// The board machine 1 is connected to. SetUp leaves a Kel II connected, so that value needs no
// reconnection.
enum class TPlaca { KelII, BromII, BromIII };

const char* Nombre(TPlaca p) {
    return p == TPlaca::KelII ? "Kel II" : p == TPlaca::BromII ? "Brom II" : "Brom III";
}

// A force calibration in the board's own terms.
struct TCalibPlaca {
    // The offset is added after the gain and is the negative of the zero shown in the dialogs: a
    // zero of 2 kgf is an offset of -2.
    float ganancia, offset;
};

// Steps the simulated boards by the given seconds. The pauser is a free function without access to
// the fixture, so it reaches the boards through this; it must be set for as long as that pauser is
// installed.
std::function<void(double)> gAvanzar;

// Before the first resize there is no pump yet: the pauses of the devices' connection only step the boards.
void PausaConPlacas(unsigned ms) {
    TMaquina& m = *Maquinas[0];
    // The lock is probed from another thread because a lock its owner may enter again would look
    // free from the owner's own thread. It is released at once, and get() waits for the answer, so
    // one result holds for the whole pause.
    const bool bloqueada = !std::async(std::launch::async, [&m] {
                                if (!m.getBloqueo().TryEnter()) return false;
                                m.getBloqueo().Leave();
                                return true;
                            }).get();
    // Steps of 10 ms with a shorter last one: 25 ms gives 10, 10 and 5. The 1e-9 limit keeps the
    // rounding left over by the subtractions from adding another tiny step.
    for (double s = ms / 1000.0; s > 1e-9; s -= 0.01) {
        gAvanzar(s < 0.01 ? s : 0.01);
        if (!bloqueada && ThreadComu) ThreadComu->Pasada();
    }
}

// A file that cannot be opened gives an empty vector, so a missing file shows up in the caller's
// check of the size.
std::vector<char> Bytes(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads eight bytes as a double in the host's own layout, copying them because the offset need not
// be aligned. Gives 0 when they do not fit: offset 104 needs at least 112 bytes.
double DobleEn(const std::vector<char>& b, std::size_t offset) {
    double v = 0;
    if (b.size() >= offset + sizeof v) std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// Holds the simulators and the program running against them. Each test scripts what is to be done
// in a modal window first and opens it afterwards, since the opening call returns only when the
// window has closed.
class Calibraciones : public ::testing::Test {
protected:
    Calibraciones()
        : kel(kSerieKel), bromII(kSerieBromII), bromIII(kSerieBromIII),
          pyrlo(SimPyrlo::Model::Pyrlo, kSeriePyrlo) {}

    // The order matters: the working folder, the board stepper and the pauser must be in place
    // before the form is built and connects to the devices, and the services can be stopped only
    // once the resize has started them.
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        // The three boards advance together, whichever is connected. The temperature module is not
        // stepped: it sends when a test calls sendRaw.
        gAvanzar = [this](double s) {
            kel.Avanzar(s);
            bromII.Avanzar(s);
            bromIII.Avanzar(s);
        };
        pausador = setPausador(&PausaConPlacas);
        // The control box is not there: its message.
        ASSERT_TRUE(
            TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerieKel, kSeriePyrlo, "NOHAYCR"));
        // The answer must be queued before the form is built. The reset that follows leaves the
        // record of shown windows empty, so that a test's count starts from its own windows.
        Script(Answer(IDOK));
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // From here on the tests call the receive pump and the dispatcher themselves, on their own
        // thread, so that nothing runs between two steps. The thread objects stay in use after
        // their threads have ended.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        ASSERT_TRUE(ModuloTemp->getConectado());
        // The expected captions are the English ones, so the language is set whatever the seeded
        // configuration holds.
        Entorno->Config.Idioma = 0;
        Correr(0.05); // the configuration the board sends on connection
    }

    // The program is released while the simulators and the pauser are still there. The former
    // pauser goes back before gAvanzar is emptied, because calling an empty std::function throws.
    // The working folder is left before dir is destroyed.
    void TearDown() override {
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        setPausador(pausador);
        gAvanzar = nullptr;
        std::filesystem::current_path(previo);
    }

    // A Kel II returns at once because SetUp has connected it, which is why the loops over boards
    // list it first. For the others, the 50 ms at the end let the new board's configuration
    // arrive.
    void Conectar(TPlaca placa) {
        if (placa == TPlaca::KelII) return;
        Maquinas[0]->Desconectar();
        ASSERT_TRUE(Maquinas[0]->ConectarNumSerie(placa == TPlaca::BromII ? kSerieBromII : kSerieBromIII));
        Correr(0.05);
    }

    // The boards and the receive pump.
    void Correr(double s) {
        // Whole 10 ms steps, each with a receive pass: 0.3 s makes 30 of them. Unlike the pauser
        // it does not probe the lock.
        for (; s > 1e-9; s -= 0.01) {
            gAvanzar(0.01);
            ThreadComu->Pasada();
        }
    }

    // As the dispatcher does on its 100 ms tick.
    void Despachar(TComandoProg codigo) {
        // The command runs to its end on the test's own thread. A code that opens a modal dialog
        // returns only after the dialog has closed, so its script must be queued before.
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // Set while a measurement window opened by the dispatcher is showing; one opened from a
    // calibration dialog leaves it clear.
    bool HerramientaAbierta() { return ThreadProg->getFlags() & TThreadProg::FlagVentanaHerramienta; }

    // The force calibration the board is applying now, which a trial changes. The switch has no
    // default, so a compiler that checks enumerations can point out a board added later.
    TCalibPlaca Trabajo(TPlaca p) {
        switch (p) {
        case TPlaca::KelII:
            return {kel.getConfig().Ganancia, kel.getConfig().Offset};
        case TPlaca::BromII:
            return {bromII.getConfig().Ganancia, bromII.getConfig().Offset};
        case TPlaca::BromIII:
            break;
        }
        return {bromIII.getConfig().Ganancia, bromIII.getConfig().Offset};
    }
    // The force calibration the board has stored. Comparing it with Trabajo tells a value on trial
    // from one that was confirmed.
    TCalibPlaca Guardada(TPlaca p) {
        switch (p) {
        case TPlaca::KelII:
            return {kel.getConfigGuardada().Ganancia, kel.getConfigGuardada().Offset};
        case TPlaca::BromII:
            return {bromII.getConfigGuardada().Ganancia, bromII.getConfigGuardada().Offset};
        case TPlaca::BromIII:
            break;
        }
        return {bromIII.getConfigGuardada().Ganancia, bromIII.getConfigGuardada().Offset};
    }
    // What the load cell sees, kgf: the Kel II's damper pushes with its gas force, the Brom boards have none.
    double Fisica(TPlaca p) {
        return p == TPlaca::KelII    ? kel.Fisica().getFuerzaSinRuido()
               : p == TPlaca::BromII ? bromII.Fisica().getFuerzaSinRuido()
                                     : bromIII.Fisica().getFuerzaSinRuido();
    }

    // Declared first, so destroyed last: the folder outlives the simulators and the other members.
    TempDir dir;
    std::filesystem::path previo;
    TSimKelII kel;
    TSimBromII bromII;
    TSimBromIII bromIII;
    // Temperature module; its readings are the raw counts a test sends.
    SimPyrlo pyrlo;
    // Null until SetUp builds it; TearDown hands it to LiberarPrograma.
    TForm1* form = nullptr;
    // The pauser that was installed before SetUp, put back by TearDown.
    TPausador pausador = nullptr;
};

// Two rounds for each board: the first tries a typed zero, takes a measured one and confirms with
// OK; the second tries other values and cancels, and must end with what the first one stored.
TEST_F(Calibraciones, ForceCalibrationTriesOnTheWorkingConfigurationStoresOnOkAndUndoesOnCancel) {
    for (TPlaca placa : {TPlaca::KelII, TPlaca::BromII, TPlaca::BromIII}) {
        SCOPED_TRACE(Nombre(placa));
        Conectar(placa);
        const TCalibPlaca inicial = Guardada(placa);
        double cero = 0;
        // With mrNone the script imposes no result: the dialog has to close through its own OK
        // button, which is what the later check for mrOk proves.
        Script(AnswerModal(mrNone, [&] {
            ASSERT_NE(DialogCalibFuerza, nullptr);
            TDialogCalibFuerza& d = *DialogCalibFuerza;
            EXPECT_EQ(d.getCaption(), "Force calibration");
            EXPECT_EQ(d.EditFactorFue->getText(), TPresentacion::Numero(inicial.ganancia))
                << "the board's gain";
            EXPECT_EQ(d.Edit_Cero->getText(), "0");
            Teclear(d, {{"Edit_Cero", "2"}}, true);
            Pulsar(d.ButtonMedirFuerza);
            EXPECT_EQ(Trabajo(placa).offset, -2.0f) << "the trial is in the working configuration";
            EXPECT_EQ(Trabajo(placa).ganancia, inicial.ganancia);
            EXPECT_EQ(Guardada(placa).offset, inicial.offset) << "and not stored";
            EXPECT_FALSE(HerramientaAbierta()) << "a calibration's live window is not the dispatcher's";
            ASSERT_NE(DialogMediFue, nullptr);
            TDialogMediFue& v = *DialogMediFue;
            EXPECT_TRUE(v.getVisible());
            EXPECT_EQ(v.getCaption(), "Force calibration");
            EXPECT_EQ(v.LabelCero->getCaption(), "Zero:   2 kgf");

            // The board has to run before measuring, so that the samples averaged were taken under
            // the trial's offset.
            Correr(0.3);
            Pulsar(v.ButtonMedir);
            ASSERT_NE(v.getSerieMuestras(), nullptr);
            EXPECT_EQ(v.getSerieMuestras()->getCount(), 100);
            const double medido = v.getPromedio();
            // Each board's default configuration reads the damper's compression as a negative force.
            EXPECT_NEAR(medido, -Fisica(placa) - 2.0, 0.15) << "gross forces under the trial's offset";
            Pulsar(v.ButtonTomarCero);
            // The new zero is the one on trial plus the average. With a force of 50 kgf the trial
            // reads -50 - 2 = -52, the zero becomes 2 - 52 = -50 and the offset 50, so the next
            // average is -50 + 50 = 0.
            cero = v.getCero();
            EXPECT_DOUBLE_EQ(cero, 2.0 + medido);
            EXPECT_NEAR(Trabajo(placa).offset, -cero, 1e-4) << "the zero is tried on the board";
            Correr(0.3);
            Pulsar(v.ButtonMedir);
            EXPECT_NEAR(v.getPromedio(), 0.0, 0.1);
            Pulsar(v.ButtonClose);
            EXPECT_EQ(d.Edit_Cero->getText(), TPresentacion::Numero(cero)) << "the window's zero came back";
            Pulsar(d.ButtonOk);
        }));
        Despachar(cpMaqCalibFuerza);
        EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
        EXPECT_EQ(DialogCalibFuerza, nullptr);
        // The board keeps single precision, so the zero is narrowed the same way before comparing;
        // that allows an exact match where the trial above needed a tolerance.
        EXPECT_EQ(Guardada(placa).offset, placa::Real32(-cero)) << "the zero taken, exactly";
        EXPECT_EQ(Guardada(placa).ganancia, inicial.ganancia);
        EXPECT_EQ(Trabajo(placa).offset, Guardada(placa).offset);
        vcl::testing::ResetResponder();

        const TCalibPlaca confirmada = Guardada(placa);
        // The live window is left open on purpose: cancelling the dialog has to hide it as well as
        // undo the gain of 3 and the offset of -5.
        Script(AnswerModal(mrCancel, [&] {
            Teclear(*DialogCalibFuerza, {{"EditFactorFue", "3"}, {"Edit_Cero", "5"}}, true);
            Pulsar(DialogCalibFuerza->ButtonMedirFuerza);
            EXPECT_EQ(Trabajo(placa).offset, -5.0f);
            EXPECT_EQ(Trabajo(placa).ganancia, 3.0f);
        }));
        Despachar(cpMaqCalibFuerza);
        EXPECT_FALSE(DialogMediFue->getVisible()) << "closed before the board reloaded";
        // The board needs these steps to act on the reload before its working configuration is
        // compared.
        Correr(0.05);
        EXPECT_EQ(Guardada(placa).offset, confirmada.offset);
        EXPECT_EQ(Trabajo(placa).offset, confirmada.offset) << "the working configuration reloaded";
        EXPECT_EQ(Trabajo(placa).ganancia, confirmada.ganancia);
        vcl::testing::ResetResponder();
    }
}

// The zero taken in a window still open at OK used to be overwritten by the typed one.
TEST_F(Calibraciones, OkWithTheLiveWindowStillShownStoresTheZeroTakenThere) {
    // The two boards differ at OK: the Kel II refuses it until its replies to the last rewrite
    // have arrived, the Brom III accepts it straight away.
    for (TPlaca placa : {TPlaca::KelII, TPlaca::BromIII}) {
        SCOPED_TRACE(Nombre(placa));
        Conectar(placa);
        double cero = 0;
        bool avisado = false;
        Script(AnswerModal(mrNone, [&] {
            TDialogCalibFuerza& d = *DialogCalibFuerza;
            Pulsar(d.ButtonMedirFuerza);
            Correr(0.2);
            Pulsar(DialogMediFue->ButtonMedir);
            Pulsar(DialogMediFue->ButtonTomarCero);
            cero = DialogMediFue->getCero();
            if (placa == TPlaca::KelII) {
                // The rewrite of the zero just went out: the block is complete again only once the board's
                // replies are in.
                Script(Answer(IDOK));
                Pulsar(d.ButtonOk);
                // A result still at mrNone shows that the refused OK left the dialog open. The 50
                // ms after it bring in the replies, and the second OK goes through.
                avisado = d.getModalResult() == mrNone;
                Correr(0.05);
            }
            EXPECT_TRUE(DialogMediFue->getVisible() || placa == TPlaca::KelII);
            Pulsar(d.ButtonOk);
        }));
        Despachar(cpMaqCalibFuerza);
        if (placa == TPlaca::KelII) {
            EXPECT_TRUE(avisado);
            // The first entry is the dialog itself, the second the message raised by the refused
            // OK.
            ASSERT_EQ(vcl::testing::ShownWindows().size(), 2u);
            EXPECT_EQ(vcl::testing::ShownWindows()[1].text.str(),
                      kMarco + "Check the connection to the machine" + kMarco);
        }
        EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
        EXPECT_FALSE(DialogMediFue->getVisible());
        EXPECT_EQ(Guardada(placa).offset, placa::Real32(-cero));
        vcl::testing::ResetResponder();
    }
}

TEST_F(Calibraciones, AnalogCalibrationOfChannel2OnABromIIIThroughItsMenuItem) {
    Conectar(TPlaca::BromIII);
    bromIII.setEntradaAnalogica(2, 10.0f);
    // The whole stored configuration is kept, to prove at the end that calibrating channel 2
    // changed neither the other channels nor the force calibration.
    const TConfigPlacaBromIII inicial = bromIII.getConfigGuardada();
    Script(AnswerModal(mrNone, [&] {
        ASSERT_NE(DialogCalibAna, nullptr);
        TDialogCalibAna& d = *DialogCalibAna;
        EXPECT_EQ(d.getCaption(), "Analog input calibration 2");
        EXPECT_EQ(d.Label_Cero->getCaption(), "Zero [mm]:");
        Teclear(d, {{"Edit_m", "2"}, {"Edit_Cero", "1"}}, true);
        Pulsar(d.Button_Medir);
        EXPECT_EQ(bromIII.getConfig().Canales[2].Ganancia, 2.0f);
        EXPECT_EQ(bromIII.getConfig().Canales[2].Offset, -1.0f);
        EXPECT_EQ(bromIII.getConfigGuardada().Canales[2].Ganancia, inicial.Canales[2].Ganancia);
        ASSERT_NE(DialogMediAna, nullptr);
        TDialogMediAna& v = *DialogMediAna;
        EXPECT_EQ(v.getCaption(), "Analog input calibration 2");
        Correr(0.3);
        Pulsar(v.ButtonMedir);
        EXPECT_DOUBLE_EQ(v.getPromedio(), 19.0) << "10 x 2 - 1";
        // The zero becomes 1 + 19 = 20 and the offset -20, so the next average is 10 x 2 - 20 = 0.
        // The simulated input is constant, which lets the averages be compared without a
        // tolerance.
        Pulsar(v.ButtonTomarCero);
        EXPECT_EQ(bromIII.getConfig().Canales[2].Offset, -20.0f);
        Correr(0.3);
        Pulsar(v.ButtonMedir);
        EXPECT_DOUBLE_EQ(v.getPromedio(), 0.0);
        Pulsar(v.ButtonClose);
        EXPECT_EQ(d.Edit_Cero->getText(), "20");
        Pulsar(d.ButtonOk);
    }));
    // Goes through the menu item's click instead of the dispatcher; it too returns only when the
    // dialog has closed.
    form->MenuItem_SetCalib_Ana2->Click();
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_EQ(DialogCalibAna, nullptr);
    const TConfigPlacaBromIII guardada = bromIII.getConfigGuardada();
    EXPECT_EQ(guardada.Canales[2].Ganancia, 2.0f);
    EXPECT_EQ(guardada.Canales[2].Offset, -20.0f);
    for (int c : {0, 1, 3}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(guardada.Canales[c].Ganancia, inicial.Canales[c].Ganancia);
        EXPECT_EQ(guardada.Canales[c].Offset, inicial.Canales[c].Offset);
    }
    EXPECT_EQ(guardada.Ganancia, inicial.Ganancia) << "the main board's force is not the channel's";
    EXPECT_EQ(guardada.Offset, inicial.Offset);
}

TEST_F(Calibraciones, AnalogCalibrationOnAKelIIClosesWithOkAfterSendingOnlyTheStore) {
    std::vector<TOrdenKelII> ordenes;
    Script(AnswerModal(mrNone, [&] {
        kel.TomarOrdenes(); // the readback request of the construction
        Teclear(*DialogCalibAna, {{"Edit_m", "1"}, {"Edit_Cero", "0"}}, true);
        Pulsar(DialogCalibAna->ButtonOk);
        // Collected inside the script, right after OK, so that nothing sent once the dialog has
        // closed is counted. The earlier call emptied the list of what the construction had sent.
        ordenes = kel.TomarOrdenes();
    }));
    form->MenuItem_SetCalib_Ana0Click(form);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u) << "no message";
    ASSERT_EQ(ordenes.size(), 1u);
    EXPECT_EQ(ordenes[0].Codigo, 3) << "the store";
}

// The same dialog and the same typed factor on two boards: the Kel II must store it, while on the
// Brom III OK must close the dialog without any order going out.
TEST_F(Calibraciones, ShockPositionCalibrationIsStoredOnAKelIIAndSendsNothingToABromIII) {
    Script(AnswerModal(mrNone, [&] {
        ASSERT_NE(DialogCalibPosAmort, nullptr);
        TDialogCalibPosAmort& d = *DialogCalibPosAmort;
        EXPECT_EQ(d.getCaption(), "Position calibration (Cyclic control)");
        EXPECT_EQ(d.GroupBoxParam->getCaption(), "Calibration parameters");
        EXPECT_EQ(d.EditFactor->getText(), "0.001") << "mm per count";
        Teclear(d, {{"EditFactor", "0.002"}}, true);
        Pulsar(d.ButtonOk);
    }));
    Despachar(cpMaqCalibPosAmort);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_EQ(kel.getConfigGuardada().EscalaAmort, 0.002f);
    vcl::testing::ResetResponder();

    Conectar(TPlaca::BromIII);
    // Starts with one dummy order, so the final check for an empty list fails if the script did
    // not run.
    std::vector<TOrdenBromIII> ordenes{TOrdenBromIII{}};
    Script(AnswerModal(mrNone, [&] {
        // Discards what was sent up to here, so that only the effect of OK is collected below.
        bromIII.TomarOrdenes();
        Teclear(*DialogCalibPosAmort, {{"EditFactor", "0.002"}}, true);
        Pulsar(DialogCalibPosAmort->ButtonOk);
        ordenes = bromIII.TomarOrdenes();
    }));
    Despachar(cpMaqCalibPosAmort);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_TRUE(ordenes.empty()) << "a Brom III takes no shock position scale";
}

TEST_F(Calibraciones, TemperatureCalibrationTriesOnTheModuleWritesItsFileOnOkAndRestoresOnCancel) {
    // Sends n equal raw readings and then makes one 10 ms pass, so that they are in before the
    // next step of the test.
    auto lecturas = [&](int crudo, int n) {
        for (int i = 0; i < n; ++i)
            pyrlo.sendRaw(static_cast<std::int16_t>(crudo));
        Correr(0.01);
    };
    // Gives the module readings before the dialog opens; the missing data reported after the trial
    // then shows that the trial discarded them.
    lecturas(1000, 5);
    Script(AnswerModal(mrNone, [&] {
        ASSERT_NE(DialogCalibTemp, nullptr);
        TDialogCalibTemp& d = *DialogCalibTemp;
        EXPECT_EQ(d.getCaption(), "Temperature calibration");
        VerContenidos(d, {{"EditFactor", "1"}, {"Edit_Cero", "0"}});
        Teclear(d, {{"EditFactor", "2"}, {"Edit_Cero", "1"}}, true);
        Pulsar(d.ButtonMedir);
        double g = 0, o = 0;
        // The module also keeps the negative of the zero: 1 typed in the dialog is an offset of
        // -1.
        ModuloTemp->getCalib(&g, &o);
        EXPECT_EQ(g, 2.0);
        EXPECT_EQ(o, -1.0);
        ASSERT_NE(DialogMediTemp, nullptr);
        TDialogMediTemp& v = *DialogMediTemp;
        EXPECT_EQ(v.getCaption(), "Temperature measurement");
        EXPECT_FALSE(HerramientaAbierta());
        Script(Answer(IDOK));
        Pulsar(v.ButtonMedir);
        EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + "Requested data not available" + kMarco)
            << "the trial emptied the module's readings";
        lecturas(1000, 3);
        Pulsar(v.ButtonMedir);
        // The raw 1000 scales to 15.259; the gain of 2 and the zero of 1 make it 29.518.
        EXPECT_NEAR(v.getPromedio(), 1000 * 0.015259 * 2 - 1, 1e-9);
        Pulsar(d.ButtonOk);
    }));
    Despachar(cpPyrloCalib);
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_EQ(DialogCalibTemp, nullptr);
    const std::vector<char> archivo = Bytes(dir.path() / "Pyrlo.cfg");
    // The gain and the offset are the last two doubles of the file, at 96 and 104, and end exactly
    // at byte 112.
    ASSERT_EQ(archivo.size(), 112u);
    EXPECT_EQ(DobleEn(archivo, 96), 2.0);
    EXPECT_EQ(DobleEn(archivo, 104), -1.0);
    vcl::testing::ResetResponder();

    Script(AnswerModal(mrCancel, [&] {
        Teclear(*DialogCalibTemp, {{"EditFactor", "3"}, {"Edit_Cero", "4"}}, true);
        Pulsar(DialogCalibTemp->ButtonMedir);
        double g = 0;
        ModuloTemp->getCalib(&g, nullptr);
        EXPECT_EQ(g, 3.0);
    }));
    Despachar(cpPyrloCalib);
    // Cancel must bring back the 2 and -1 confirmed in the first round, not the 1 and 0 the module
    // started with.
    double g = 0, o = 0;
    ModuloTemp->getCalib(&g, &o);
    EXPECT_EQ(g, 2.0) << "as read when the dialog was built";
    EXPECT_EQ(o, -1.0);
}

TEST_F(Calibraciones, TheDispatchersToolWindowsReplaceTheirInstanceAndHoldFlagBit0WhileOpen) {
    Despachar(cpMedirFuerzaAmort);
    ASSERT_NE(DialogMediFue, nullptr);
    TDialogMediFue* primera = DialogMediFue;
    EXPECT_EQ(primera->getCaption(), "Force measurement (Frequency test)");
    EXPECT_TRUE(primera->getVisible());
    EXPECT_TRUE(primera->getIndependiente());
    EXPECT_TRUE(HerramientaAbierta());
    // Opening again builds a new window in place of the old one. From here on primera is compared
    // as an address and not dereferenced.
    Despachar(cpMedirFuerzaAmort);
    EXPECT_NE(DialogMediFue, primera) << "replaced";
    EXPECT_TRUE(HerramientaAbierta());
    Pulsar(DialogMediFue->ButtonClose);
    EXPECT_FALSE(HerramientaAbierta());
    EXPECT_NE(DialogMediFue, nullptr) << "hidden, kept until the next opening";

    // The static test uses the same window class and the same global pointer as the frequency
    // test; the caption tells which code opened it.
    Despachar(cpMedirFuerzaTrav);
    EXPECT_EQ(DialogMediFue->getCaption(), "Force measurement (Static test)");
    EXPECT_TRUE(HerramientaAbierta());
    DialogMediFue->Close(); // the window's close box
    EXPECT_FALSE(HerramientaAbierta());

    Despachar(cpPyrloMedir);
    ASSERT_NE(DialogMediTemp, nullptr);
    TDialogMediTemp* temperatura = DialogMediTemp;
    EXPECT_EQ(temperatura->getCaption(), "Temperature measurement");
    EXPECT_TRUE(HerramientaAbierta());

    // Code 17 is dropped while a window the dispatcher opened is open, whatever the program does.
    for (TAccionMaquina estado : {amInactivo, amCiclarAmort}) {
        ThreadProg->setEstado(estado);
        Despachar(cpPyrloMedir);
        EXPECT_EQ(DialogMediTemp, temperatura) << "state " << estado;
    }
    // The loop leaves amCiclarAmort set, so this code arrives during an action, and the force
    // window closed earlier must stay hidden.
    Despachar(cpMedirFuerzaAmort);
    EXPECT_FALSE(DialogMediFue->getVisible()) << "code 14 is for an idle program";
    Pulsar(temperatura->ButtonClose);
    EXPECT_FALSE(HerramientaAbierta());
    Despachar(cpPyrloMedir);
    EXPECT_NE(DialogMediTemp, temperatura) << "during an action, once no tool window is open";
    EXPECT_TRUE(DialogMediTemp->getVisible());
    // Leaves the program idle again before TearDown releases it.
    ThreadProg->setEstado(amInactivo);
}

// The window must reclaim the focus from the main window, but leave it to a message box, a modal
// form or another measurement window.
TEST_F(Calibraciones, AToolWindowTakesTheFocusBackFromTheMainWindowOnly) {
    form->Show();
    Despachar(cpPyrloMedir);
    TDialogMediTemp* temperatura = DialogMediTemp;
    // Changes of activation take effect as messages are processed, so the queue is run before each
    // check of the focus.
    Application->ProcessMessages();
    ASSERT_TRUE(temperatura->getActive());

    form->BringToFront();
    Application->ProcessMessages();
    EXPECT_TRUE(temperatura->getActive()) << "back from the main window";
    EXPECT_FALSE(form->getActive());

    // Its own box: the module has sent nothing.
    bool activaEnCaja = true;
    vcl::testing::Reply caja = Answer(IDOK);
    caja.act = [&] {
        Application->ProcessMessages();
        activaEnCaja = temperatura->getActive();
    };
    Script(caja);
    Pulsar(temperatura->ButtonMedir);
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_FALSE(activaEnCaja) << "the box keeps the focus";

    // A modal form shown after it.
    temperatura->BringToFront();
    Application->ProcessMessages();
    // The window must be active again first; otherwise its losing the focus to the modal form
    // would prove nothing.
    ASSERT_TRUE(temperatura->getActive());
    bool activaEnAcercaDe = true;
    Script(AnswerModal(mrOk, [&] {
        Application->ProcessMessages();
        activaEnAcercaDe = temperatura->getActive();
    }));
    Despachar(cpAyudaAcercaDe);
    EXPECT_FALSE(activaEnAcercaDe);

    // Another tool window: the two do not hand the focus back and forth.
    Despachar(cpMedirFuerzaAmort);
    TDialogMediFue* fuerza = DialogMediFue;
    Application->ProcessMessages();
    EXPECT_TRUE(fuerza->getActive());
    temperatura->BringToFront();
    Application->ProcessMessages();
    EXPECT_TRUE(temperatura->getActive());
    EXPECT_FALSE(fuerza->getActive());
    fuerza->BringToFront();
    Application->ProcessMessages();
    EXPECT_TRUE(fuerza->getActive());
}

} // namespace
