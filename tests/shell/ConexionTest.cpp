// The connection dialog in the running program, opened by codes 60, 61 and 62 and worked through its
// controls, with devices attached to the simulated USB backend: twelve of the machine's models (a simulated
// Kel II and Brom III among bare devices), one of no model, two temperature modules and two control boxes.
// The service threads are stopped after the first resize; the boards, modules and the receive pump are
// stepped here.

#include "shell/Form1.h"
#include "tests/setup_dialogs/Probador.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/KelCr.h"
#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "setup_dialogs/DialogConexion.h"
#include "shell/Sembrador.h"
#include "sim/SimBromIII.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "sim/SimLink.h"
#include "sim/SimPyrlo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Works the connection dialog against simulated devices and checks its port list, its status
// display and the connection records written when the program closes. The fixture seeds the stored
// serials, builds the main form over them and stops the two service threads, so the test thread
// alone steps devices and pump through Correr. Abrir scripts the user's actions first and then
// dispatches the code, since the modal dialog is answered from inside that call. The connections
// live in program globals and carry over from one dialog to the next, so the file checks at the
// end depend on the choices made before them.
std::vector<std::string> Elementos(TComboBox* combo) {
    std::vector<std::string> v;
    for (int i = 0; i < combo->getItems()->getCount(); ++i)
        v.push_back(combo->getItems()->getString(i).ToUtf8());
    return v;
}

// A negative index means nothing is selected; the placeholder keeps it away from getString and
// reads clearly in a failed comparison.
std::string Elegido(TComboBox* combo) {
    const int i = combo->getItemIndex();
    return i < 0 ? "(none)" : combo->getItems()->getString(i).ToUtf8();
}

class Conexion : public ::testing::Test {
protected:
    void SetUp() override {
        previo = std::filesystem::current_path();
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to restore.
        std::filesystem::current_path(dir.path());
        // Listed in the order they are attached.
        for (const char* s : {"CONX01", "CONX02", "CONX03", "CONX04", "CONX05"})
            sueltos.push_back(std::make_unique<SimLink>("KELII", s));
        // Attached sixth and seventh, which is why these two serials appear between CONX05 and
        // CONX08 in the expected lists.
        kel = std::make_unique<TSimKelII>("CONKEL01");
        bromIII = std::make_unique<TSimBromIII>("CONB3");
        for (const char* s : {"CONX08", "CONX09", "CONX10", "CONX11", "CONX12"})
            sueltos.push_back(std::make_unique<SimLink>("BROMII", s));
        // Its description is none of the machine's models, so it must stay out of the machine's
        // list.
        otro = std::make_unique<SimLink>("FT232R USB UART", "OTRO0001");
        pyrlos.push_back(std::make_unique<SimPyrlo>(SimPyrlo::Model::Pyrlo, "CONPYR01"));
        pyrlos.push_back(std::make_unique<SimPyrlo>(SimPyrlo::Model::PyrloTc, "CONPYR02"));
        cajas.push_back(std::make_unique<SimKelCr>("CONCR001"));
        cajas.push_back(std::make_unique<SimKelCr>("CONCR002"));

        // Set before the pause hook is installed, because Pausar dereferences it and building the
        // form may already connect and pause.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        // The serials must be on disk before the form is built, as it connects to the stored
        // devices.
        ASSERT_TRUE(
            TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar("CONKEL01", "CONPYR01", "CONCR001"));
        form = new TForm1(Application);
        form->FormResize(form);
        // Once WaitFor returns, neither loop runs any more. The thread objects stay, and the test
        // calls their Pasada and DespacharComando itself without racing them.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "every stored device is attached";
        ASSERT_TRUE(Maquinas[0]->getConectado() && ModuloTemp->getConectado() &&
                    ControlExterno->getConectado());
        // Language 0 is English, which the captions expected below rely on.
        Entorno->Config.Idioma = 0;
        Correr(0.05);
    }

    void TearDown() override {
        // Released while the pause hook and activo are still in place, so a pause during the
        // release still finds the fixture. The hook is then restored before activo becomes null.
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        setPausador(pausadorPrevio);
        activo = nullptr;
        // Leaves the temporary folder before dir is destroyed, which happens after TearDown.
        std::filesystem::current_path(previo);
    }

    // Connecting pauses with the device's lock held: only the devices run meanwhile.
    static void Pausar(unsigned ms) { activo->Dispositivos(ms / 1000.0); }

    // Shared by Pausar and Correr. The bare links have no behaviour of their own to step.
    void Dispositivos(double s) {
        kel->Avanzar(s);
        bromIII->Avanzar(s);
        for (auto& p : pyrlos)
            p->advance(s);
        for (auto& c : cajas)
            c->advance(s);
    }

    // The devices and the receive pump.
    void Correr(double s) {
        // The small tolerance absorbs the rounding left by repeated subtraction, so 0.05 gives
        // five passes and not a sixth for a tiny remainder.
        for (; s > 1e-9; s -= 0.01) {
            Dispositivos(0.01);
            ThreadComu->Pasada();
        }
    }

    // The code as the dispatcher's tick runs it, the modal dialog answered by act and closed with Close.
    void Abrir(TComandoProg codigo, const char* titulo, const std::function<void(TDialogConexion&)>& act) {
        // With mrNone the script itself does not close the dialog; the mrOk expected below has to
        // come from the click on Close.
        Script(AnswerModal(mrNone, [&] {
            ASSERT_NE(DialogConexion, nullptr);
            EXPECT_EQ(DialogConexion->getCaption(), titulo);
            act(*DialogConexion);
            Pulsar(DialogConexion->ButtonClose);
        }));
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
        EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
        EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u) << "no message box";
        EXPECT_EQ(DialogConexion, nullptr);
        // Clears the record of shown windows, so the count of one also holds for the next call.
        vcl::testing::ResetResponder();
    }

    // The port list is enabled only while disconnected, so the test has to disconnect before it
    // can choose another device.
    static void VerEstado(TDialogConexion& d, bool conectado) {
        EXPECT_EQ(d.getConectado(), conectado);
        EXPECT_EQ(d.LabelEstConexion->getCaption(), conectado ? "Connected" : "Disconnected");
        EXPECT_EQ(d.LabelEstConexion->getFont()->getColor(), conectado ? clGreen : clRed);
        EXPECT_EQ(d.ButtonConexion->getCaption(), conectado ? "Disconnect" : "Connect");
        EXPECT_EQ(d.ComboBoxPuerto->getEnabled(), !conectado);
    }

    TempDir dir;
    std::filesystem::path previo;
    std::vector<std::unique_ptr<SimLink>> sueltos;
    std::unique_ptr<TSimKelII> kel;
    std::unique_ptr<TSimBromIII> bromIII;
    std::unique_ptr<SimLink> otro;
    std::vector<std::unique_ptr<SimPyrlo>> pyrlos;
    std::vector<std::unique_ptr<SimKelCr>> cajas;
    TForm1* form = nullptr;
    // Pausar is static and receives only the milliseconds, so it reaches the fixture through this
    // pointer.
    static inline Conexion* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
};

TEST_F(Conexion, TheMachineConnectsToTheSerialChosenAmongTenAndTheFilesKeepTheChoicesAtTheEnd) {
    TMaquina& m = *Maquinas[0];
    // Maps the number in a CONX serial to its index: 1 to 5 give 0 to 4, and 8 to 12 give 5 to 9.
    // Numbers 6 and 7 are the places of kel and bromIII, which are not in this vector.
    const auto suelto = [&](int n) -> SimLink& {
        return *sueltos[static_cast<std::size_t>(n <= 5 ? n - 1 : n - 3)];
    };
    Abrir(cpConexionAdq, "Acquisition connection", [&](TDialogConexion& d) {
        EXPECT_EQ(d.Label_UsbDisp->getCaption(), "USB device:");
        EXPECT_EQ(d.ButtonClose->getCaption(), "Close");
        VerEstado(d, true);
        EXPECT_EQ(Elementos(d.ComboBoxPuerto), std::vector<std::string>{"CONKEL01"});
        EXPECT_EQ(Elegido(d.ComboBoxPuerto), "CONKEL01");

        Pulsar(d.ButtonConexion);
        VerEstado(d, false);
        EXPECT_FALSE(m.getConectado());
        EXPECT_EQ(Elementos(d.ComboBoxPuerto),
                  (std::vector<std::string>{"CONX01", "CONX02", "CONX03", "CONX04", "CONX05", "CONKEL01",
                                            "CONB3", "CONX08", "CONX09", "CONX10"}))
            << "the first ten of the machine's models, in listing order";
        EXPECT_EQ(Elegido(d.ComboBoxPuerto), "CONKEL01") << "the stored serial";

        // Listed again as it drops down.
        for (int n : {2, 3, 4})
            suelto(n).unplug();
        // Twelve models less three plus this one make exactly ten. The device of no model was
        // attached earlier than this one, so without the filter it would have taken the tenth
        // place from CONX13.
        auto nuevo = std::make_unique<SimLink>("BROMIII", "CONX13");
        vcl::testing::DropDown(d.ComboBoxPuerto);
        EXPECT_EQ(Elementos(d.ComboBoxPuerto),
                  (std::vector<std::string>{"CONX01", "CONX05", "CONKEL01", "CONB3", "CONX08", "CONX09",
                                            "CONX10", "CONX11", "CONX12", "CONX13"}));
        // The selection follows the serial, not the position: CONKEL01 has moved from index 5 to
        // index 2.
        EXPECT_EQ(Elegido(d.ComboBoxPuerto), "CONKEL01");

        // The device chosen and the stored one gone before Connect: nothing to connect, nothing said.
        d.ComboBoxPuerto->setItemIndex(0);
        suelto(1).unplug();
        // The stored device goes too, or the refreshed list would select its serial again instead
        // of falling back to the first entry.
        kel->Enlace().unplug();
        Pulsar(d.ButtonConexion);
        VerEstado(d, false);
        EXPECT_FALSE(m.getConectado());
        EXPECT_EQ(Elementos(d.ComboBoxPuerto).front(), "CONX05");
        EXPECT_EQ(Elegido(d.ComboBoxPuerto), "CONX05") << "the stored serial is not there: the first";

        // The Brom III: samples and channel values come in through the pump.
        d.ComboBoxPuerto->setItemIndex(1);
        ASSERT_EQ(Elegido(d.ComboBoxPuerto), "CONB3");
        Pulsar(d.ButtonConexion);
        VerEstado(d, true);
        EXPECT_EQ(Elementos(d.ComboBoxPuerto), std::vector<std::string>{"CONB3"});
        EXPECT_EQ(m.getModelo(), TMaquina::ModeloBromIII);
        // Ten passes of devices and pump; samples reach the machine object only through the pump.
        Correr(0.1);
        float canal[4];
        double posicion = 0;
        EXPECT_TRUE(m.getPosicion(&posicion, nullptr));
        EXPECT_GT(m.LeerUltimosValoresCanal(0, canal, 4), 0);

        // The machine's own disconnection, which empties its channel rings too.
        Pulsar(d.ButtonConexion);
        VerEstado(d, false);
        // A count of zero shows that values from the closed connection cannot be read as if they
        // were current.
        EXPECT_EQ(m.LeerUltimosValoresCanal(0, canal, 4), 0);
        EXPECT_FALSE(m.getPosicion(&posicion, nullptr));
        // CONX05 is still first in the list, so this selection shows that connecting made CONB3
        // the stored serial.
        EXPECT_EQ(Elegido(d.ComboBoxPuerto), "CONB3");
        // Connected again so that the dialog closes with the Brom III in use, the state the saved
        // record is compared with.
        Pulsar(d.ButtonConexion);
        VerEstado(d, true);
    });
    // Closing the dialog leaves the connection open.
    EXPECT_EQ(m.getModelo(), TMaquina::ModeloBromIII);

    Abrir(cpConexionPyrlo, "Temperature module connection", [&](TDialogConexion& d) {
        VerEstado(d, true);
        EXPECT_EQ(Elementos(d.ComboBoxPuerto), std::vector<std::string>{"CONPYR01"});
        Pulsar(d.ButtonConexion);
        VerEstado(d, false);
        // Only the two modules are listed, although machine models and control boxes are attached
        // too.
        EXPECT_EQ(Elementos(d.ComboBoxPuerto), (std::vector<std::string>{"CONPYR01", "CONPYR02"}));
        d.ComboBoxPuerto->setItemIndex(1);
        Pulsar(d.ButtonConexion);
        VerEstado(d, true);
        // The first module is the plain model, so this value also proves that the second one was
        // connected.
        EXPECT_EQ(ModuloTemp->getModelo(), 1) << "the thermocouple model";
    });
    Abrir(cpConexionKelCr, "External control connection", [&](TDialogConexion& d) {
        VerEstado(d, true);
        Pulsar(d.ButtonConexion);
        EXPECT_EQ(Elementos(d.ComboBoxPuerto), (std::vector<std::string>{"CONCR001", "CONCR002"}));
        d.ComboBoxPuerto->setItemIndex(1);
        Pulsar(d.ButtonConexion);
        VerEstado(d, true);
        EXPECT_TRUE(ControlExterno->getConectado());
    });

    // The closing writes the connection records of the choices.
    TCloseAction accion = caFree;
    // Called directly, so the close handler runs but the form survives for TearDown to release. An
    // action of caNone would mean that the close was refused.
    form->FormClose(form, accion);
    ASSERT_NE(accion, caNone);
    const AnsiString directorio = AnsiString::FromUtf8(dir.file(""));
    // Fresh objects load the records from disk, so the checks do not depend on what the program's
    // globals hold in memory. Index 0 is machine 1.
    TMaquina maquina(directorio, 0);
    TPyrlo temperatura(directorio);
    TKelCr caja(directorio);
    ASSERT_TRUE(maquina.CargarCfg() && temperatura.CargarCfg() && caja.CargarCfg());
    const struct {
        TParamConexion p;
        const char *serie, *descripcion;
        std::uint32_t baudios;
    } archivos[] = {
        {maquina.getParamConexion(), "CONB3", "BROMIII", 1041667},
        {temperatura.getParamConexion(), "CONPYR02", "Pyrlo-Tc", 1041667},
        {caja.getParamConexion(), "CONCR002", "KEL-CR", 115200},
    };
    for (const auto& a : archivos) {
        SCOPED_TRACE(a.serie);
        EXPECT_EQ(a.p.getNumSerie(), a.serie);
        // The description saved is that of the chosen device, not of the seeded one: BROMIII has
        // replaced KELII.
        EXPECT_EQ(a.p.getDescripcion(), a.descripcion);
        EXPECT_EQ(a.p.Baudios, a.baudios);
        EXPECT_EQ(a.p.Modo, TParamConexion::ModoFtdi);
    }
}

} // namespace
