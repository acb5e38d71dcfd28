// The main window's life cycle in a program directory of its own: the messages of construction, the first
// resize, and the closing with its questions and aborts. Message boxes and the save dialog are answered by
// the responder; the service threads really run and are waited for.

#include "shell/Form1.h"
#include "tests/shell/LiberarPrograma.h"

#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "records/GeneradorCurva.h"
#include "records/Textos.h"
#include "shell/Sembrador.h"
#include "shell/Simulacion.h"
#include "shell/ThreadProg.h"
#include "sim/SimKelCr.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::CancelFile;
using vcl::testing::ChooseFile;
using vcl::testing::CloseWindow;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// Ten spaces, the margin that most expected messages carry on both sides. Where a text from the
// Mensajes table is followed by a machine number, the test appends this margin by hand after the
// number instead of framing the whole.
const std::string kMarco = "          ";

std::string Enmarcado(const std::string& texto) {
    return kMarco + texto + kMarco;
}

// The settings file: the 2,056-byte record (options at 0, language at 4, machine count at 0x800), then the
// length of the customer text.
std::vector<unsigned char> ArchivoEntorno(std::uint32_t opciones, std::int32_t idioma) {
    // The last 4 bytes are the length of the customer text, which no put below touches. The total,
    // 2056 + 4 = 2060, is also the size expected of Entorno.cfg after a closing has rewritten it.
    RecordBytes r(2056 + 4);
    r.put<std::uint32_t>(0x000, opciones).put<std::int32_t>(0x004, idioma).put<std::int32_t>(0x800, 1);
    return r.bytes();
}

// Each test runs one program, or two in turn, inside its own temporary directory. Construir only
// builds the main window; Arrancar also sends the first resize, which creates the threads, so a
// test that needs ThreadProg has to go through that step. Cerrar calls the close handler directly,
// and TearDown releases whatever is left.
class Form1Test : public ::testing::Test {
protected:
    // The program looks for its files in the current directory, so the change must come before any
    // window is built. The old directory is noted first, for TearDown.
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }

    // The program is released while its directory is still the current one. The process then
    // leaves that directory before the fixture's destruction reaches dir.
    void TearDown() override {
        Liberar();
        std::filesystem::current_path(previo);
    }

    AnsiString Ruta(const std::string& nombre) const { return AnsiString::FromUtf8(dir.file(nombre)); }

    // Construction with every message answered; the texts shown, in order.
    std::vector<std::string> Construir() {
        // Twelve answers are more than the ten messages of the longest start expected here, so an
        // extra message shows up as a difference in the list instead of finding no answer.
        for (int i = 0; i < 12; ++i)
            Script(Answer(IDOK));
        form = new TForm1(Application);
        std::vector<std::string> textos;
        // The texts are copied before the reset below, which drops both the unused answers and the
        // list of windows. Later checks of ShownWindows therefore count only what appears after
        // construction.
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            textos.push_back(s.text.str());
        vcl::testing::ResetResponder();
        return textos;
    }

    // A running program in English, with files that hold no surprises.
    void Arrancar() {
        // Options 0 leaves both modules uninstalled and language 0 selects English, which is why
        // the tests built on this compare with English literals.
        dir.write("Entorno.cfg", ArchivoEntorno(0, 0));
        Construir();
        // The first resize creates ThreadProg; setting a handler before it would go through a null
        // pointer.
        form->FormResize(form);
        // Replaces the real stop command with a counter, so a test can tell how many times the
        // closing asked for everything to stop.
        ThreadProg->setManejador(cpDetenerAll, [this] { ++detenciones; });
    }

    // The returned file belongs to the running program, not to the test: the closing may delete
    // it, after which the pointer must not be used. The modified mark makes the closing ask about
    // it.
    TArchivo* AbrirArchivo(const std::string& nombre) {
        auto* archivo = new TArchivo(Ruta(nombre));
        archivo->AgregarAlArbol();
        archivo->setModificado(true);
        return archivo;
    }

    // The action starts as caFree, which the handler leaves alone when the closing goes through
    // and turns into caNone when it is aborted. Because the handler is called directly, the form
    // itself survives and can be inspected afterwards.
    TCloseAction Cerrar() {
        TCloseAction accion = caFree;
        form->FormClose(form, accion);
        return accion;
    }

    // Reads the file again into a separate object, so the result reflects the disk and not what
    // the program holds in memory. A file that cannot be loaded gives -1, distinct from the 0 of a
    // sound file without tests.
    int EnsayosEnDisco(const std::string& nombre) {
        TArchivo leido(Ruta(nombre));
        return leido.Cargar() ? static_cast<int>(leido.getEnsayos().size()) : -1;
    }

    // Tests that start the program twice call this between the two starts; TearDown calls it for
    // the last one.
    void Liberar() { LiberarPrograma(form); }

    TempDir dir;
    std::filesystem::path previo;
    TForm1* form = nullptr;
    int detenciones = 0;
};

TEST_F(Form1Test, StartingInAnEmptyDirectoryTellsOfEveryMissingFileInOrder) {
    // No settings file exists here, so the defaults apply.
    const std::vector<std::string> textos = Construir();
    // Spanish, the default language; one machine configured, neither module installed.
    auto lit = [](int fila) { return TextosLiterales[2 * fila + 1].str(); };
    // Both text tables hold two entries per row, English at 2 * fila and Spanish at 2 * fila + 1:
    // row 43 in Spanish is entry 87.
    auto msg = [](int fila) { return Mensajes[2 * fila + 1].str(); };
    // All four machine files are read although one machine is configured, but a connection is
    // tried only for machine 1. The last two messages depend on the module files: the test with
    // damaged settings seeds those files, has no module installed either, and expects neither
    // message.
    const std::vector<std::string> esperados = {
        Enmarcado(lit(265) + ", " + lit(268)),
        Enmarcado(lit(266) + ", " + lit(268)),
        Enmarcado(lit(267) + " 1, " + lit(268)),
        Enmarcado(lit(267) + " 2, " + lit(268)),
        Enmarcado(lit(267) + " 3, " + lit(268)),
        Enmarcado(lit(267) + " 4, " + lit(268)),
        msg(43) + " 1" + kMarco,
        msg(5),
        msg(6),
    };
    EXPECT_EQ(textos, esperados);
    // Every slot of Maquinas holds an object, whatever the number of machines configured.
    for (TMaquina* m : Maquinas)
        EXPECT_NE(m, nullptr);
    EXPECT_FALSE(ModuloTemp->getConectado());
    EXPECT_FALSE(ControlExterno->getConectado());
}

TEST_F(Form1Test, InstalledModulesAreConnectedAfterTheirFileMessage) {
    // The bits 0x10 and 0x20 install the two modules. With them set, each module's file message is
    // followed by a connection attempt, and its failure, before the next module's turn.
    dir.write("Entorno.cfg", ArchivoEntorno(0x10 | 0x20, 0));
    const std::vector<std::string> esperados = {
        Enmarcado("Test configuration not found, defaults were restored"),
        Enmarcado("Could not open the machine file 1, defaults were restored"),
        Enmarcado("Could not open the machine file 2, defaults were restored"),
        Enmarcado("Could not open the machine file 3, defaults were restored"),
        Enmarcado("Could not open the machine file 4, defaults were restored"),
        Enmarcado("Unable to connect to the machine 1"),
        Enmarcado("Temperature module configuration not found, restoring to default"),
        Enmarcado("Unable to connect to the temperature module"),
        Enmarcado("External control configuration not found, restoring to default"),
        Enmarcado("Unable to connect to the external control"),
    };
    EXPECT_EQ(Construir(), esperados);
}

TEST_F(Form1Test, ASeededDirectoryStartsConnectedToTheSimulatedDevices) {
    TSimulacion simulacion;
    // The simulated devices must exist before construction, which is when the program connects.
    // The serials here and in the seeded files have to match, or the connections would fail with a
    // message.
    ASSERT_TRUE(simulacion.Crear("KELII:TSTKEL01,PYRLO:TSTPYR01,KEL-CR:TSTCR01").empty());
    ASSERT_TRUE(TSembrador(Ruta("")).Sembrar("TSTKEL01", "TSTPYR01", "TSTCR01"));
    EXPECT_TRUE(Construir().empty());
    EXPECT_TRUE(Maquinas[0]->getConectado());
    EXPECT_EQ(Maquinas[0]->getModelo(), TMaquina::ModeloKelII);
    EXPECT_TRUE(ModuloTemp->getConectado());
    EXPECT_TRUE(ControlExterno->getConectado());
}

TEST_F(Form1Test, DamagedSettingsAndDefaultFilesAreKeptAsBadAndSoundOnesWrittenAtClosing) {
    TSimulacion simulacion;
    ASSERT_TRUE(simulacion.Crear("KELII:TSTKEL01").empty());
    ASSERT_TRUE(TSembrador(Ruta("")).Sembrar("TSTKEL01", "TSTPYR01", "TSTCR01"));
    // The seeded settings are cut to 100 of their bytes, and the cut copy is kept to be compared
    // with the .bad file later.
    std::vector<unsigned char> entorno = dir.read("Entorno.cfg");
    entorno.resize(100);
    dir.write("Entorno.cfg", entorno);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 azar(15);
    std::vector<unsigned char> basura(3000);
    for (unsigned char& b : basura)
        b = static_cast<unsigned char>(azar() % 255); // never the FF of a header
    dir.write("Default.kel", basura);
    // This older .bad file must be replaced: the check after closing expects the newly damaged
    // bytes in it, not 1, 2, 3.
    dir.write("Entorno.cfg.bad", {1, 2, 3}); // from an earlier start

    // The settings are then Spanish, one machine, no module installed.
    auto lit = [](int fila) { return TextosLiterales[2 * fila + 1].str(); };
    const std::vector<std::string> esperados = {
        Enmarcado(lit(265) + ", " + lit(268)),
        Mensajes[2 * 1 + 1].str(), // "Unknown file", from the test file's reader
        Enmarcado(lit(266) + ", " + lit(268)),
    };
    EXPECT_EQ(Construir(), esperados);
    form->FormResize(form);
    EXPECT_EQ(Cerrar(), caFree);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "an empty default file asks nothing";
    EXPECT_EQ(dir.read("Entorno.cfg.bad"), entorno);
    EXPECT_EQ(dir.read("Default.kel.bad"), basura);
    // A full record again, 2056 + 4 bytes, in place of the 100 that were found.
    EXPECT_EQ(dir.read("Entorno.cfg").size(), 2060u);
    EXPECT_EQ(EnsayosEnDisco("Default.kel"), 0);
    Liberar();

    // The machine's simulated device still exists, so a silent start shows that both rewritten
    // files were accepted.
    EXPECT_TRUE(Construir().empty()) << "the next start finds sound files";
}

TEST_F(Form1Test, AControlBoxButtonReachesItsHandlerOnceTheProgramRuns) {
    SimKelCr caja("TSTCR02");
    // Only the control box has a simulated device behind its serial; the other two names match
    // nothing, which accounts for the two messages expected below.
    ASSERT_TRUE(TSembrador(Ruta("")).Sembrar("NOHAYKEL", "NOHAYPYR", "TSTCR02"));
    EXPECT_EQ(Construir().size(), 2u); // machine 1 and the temperature module are not there
    ASSERT_TRUE(ControlExterno->getConectado());
    // Needed before setManejador, since this call creates the dispatcher.
    form->FormResize(form);
    // Atomic, so that the wait below sees the change whichever thread runs the handler.
    std::atomic<bool> corrio{false};
    ThreadProg->setManejador(cpComenzarEns, [&] { corrio = true; });

    // The box's first report only sets the reference; the next press of input 0 asks for a test.
    caja.press(0);
    caja.release(0);
    caja.press(0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop keeps serving the GUI thread's messages, since a plain wait would block work that
    // other threads hand to it. The ten-second limit turns a lost press into a failure instead of
    // a hang.
    while (!corrio && std::chrono::steady_clock::now() < limite)
        Application->ProcessMessages();
    EXPECT_TRUE(corrio);
}

TEST_F(Form1Test, FindsTheHelpFileInTheCurrentDirectoryBeforeThePath) {
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned. An unset PATH becomes an empty text, as a string cannot be built from null.
    const std::string pathPrevio = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::filesystem::create_directory(dir.path() / "ayuda");
    dir.write("ayuda/ZURUZEZAZUV.HLP", {1});
    // The search has to get past a folder that does not exist and an empty entry, between the two
    // colons, before it reaches the folder with the help file.
    setenv("PATH", ("/no/existe::" + dir.file("ayuda")).c_str(), 1);
    Construir();
    EXPECT_EQ(form->getArchivoAyuda().ToUtf8(), dir.file("ayuda/ZURUZEZAZUV.HLP"));
    // The help file is looked up during construction, so a second program is needed to see the
    // effect of the new file.
    Liberar();

    dir.write("ZURUZEZAZUV.HLP", {1});
    Construir();
    EXPECT_EQ(form->getArchivoAyuda().ToUtf8(), dir.file("ZURUZEZAZUV.HLP"));
    // The environment belongs to the whole process and would reach later tests. The checks above
    // are EXPECTs, which do not leave the test, so this line runs even when one fails.
    setenv("PATH", pathPrevio.c_str(), 1);
}

TEST_F(Form1Test, TheDefaultFileIsTheCurrentFileFromTheStart) {
    // No resize is sent: all that is checked here must already be set by the constructor.
    Construir();
    ASSERT_NE(ArchivoDefault, nullptr);
    ASSERT_NE(form->NodoArchivoActual, nullptr);
    EXPECT_EQ(form->NodoArchivoActual->getData(), ArchivoDefault);
    EXPECT_EQ(form->NodoArchivoActual->getStateIndex(), kEstadoArchivoActual);
    for (int b : {0, 1})
        for (int i = 0; i < TForm1::CantPanelesBarra; ++i)
            EXPECT_EQ((b ? form->StatusBar2 : form->StatusBar1)->getPanels()->getItem(i)->getWidth(), 200);
    EXPECT_EQ(form->PanelValorAccion, form->StatusBar2->getPanels()->getItem(5));
}

TEST_F(Form1Test, SelectingAnotherFilesTestMakesThatFileCurrent) {
    Arrancar();
    TArchivo* otro = AbrirArchivo("Otro.kel");
    auto ensayo = std::make_unique<TEnsayo>();
    ensayo->Info.Flags |= 1; // a valid test, which the tree shows
    // The plain pointer is taken before the move, which hands the test over to the file and leaves
    // ensayo null.
    TEnsayo* e = ensayo.get();
    otro->AgregarEnsayo(std::move(ensayo), true);
    e->AgregarAlArbol();
    ASSERT_NE(otro->Nodo->getFirstChild(), nullptr);
    // The selected node is the test's, one level below the file's. The selection handler has to
    // climb to the file node, mark it as current and take the mark from the default file.
    form->TreeView->setSelected(otro->Nodo->getFirstChild());
    EXPECT_EQ(form->NodoArchivoActual, otro->Nodo);
    EXPECT_EQ(otro->Nodo->getStateIndex(), kEstadoArchivoActual);
    EXPECT_EQ(ArchivoDefault->Nodo->getStateIndex(), kEstadoArchivo);
    // With nothing selected there is no current file at all; it does not fall back to the default
    // file.
    form->TreeView->setSelected(nullptr);
    EXPECT_EQ(form->NodoArchivoActual, nullptr);
}

TEST_F(Form1Test, ClosingAFileLowersThePictureIndexesOfTheFilesAfterIt) {
    Arrancar();
    // Seven fixed pictures, then the default file's colour square.
    ASSERT_EQ(form->ImageListEnsayos->getCount(), kCantImagenesFijas + 1);
    TArchivo* a = AbrirArchivo("A.kel");
    TArchivo* b = AbrirArchivo("B.kel");
    ASSERT_EQ(b->Nodo->getImageIndex(), kCantImagenesFijas + 2);
    // With seven fixed pictures the default file has index 7, A has 8 and B has 9. Deleting A
    // removes picture 8, so the count falls from 10 to 9 and B must move to 8, or it would point
    // past the end. The default file comes before A and keeps 7.
    delete a;
    EXPECT_EQ(form->ImageListEnsayos->getCount(), kCantImagenesFijas + 2);
    EXPECT_EQ(b->Nodo->getImageIndex(), kCantImagenesFijas + 1);
    EXPECT_EQ(ArchivoDefault->Nodo->getImageIndex(), kCantImagenesFijas);
}

TEST_F(Form1Test, ShowingMaximizesAndTheFirstResizeStartsTheProgramOnce) {
    dir.write("Entorno.cfg", ArchivoEntorno(0, 0));
    Construir();
    form->Show();
    // Showing the window only queues work; the resize that starts the program arrives while
    // messages are processed.
    Application->ProcessMessages();
    EXPECT_EQ(form->getWindowState(), wsMaximized);
    ASSERT_FALSE(form->PrimerResize);
    EXPECT_EQ(form->getCaption(), "Zudero zez Urizodi Roriroz Idivozer");
    ASSERT_NE(ThreadProg, nullptr);
    ASSERT_NE(ThreadComu, nullptr);
    EXPECT_EQ(EstadoPrograma, ThreadProg);
    EXPECT_TRUE(form->TimerVisual->getEnabled());
    EXPECT_TRUE(form->getKeyPreview());
    EXPECT_FALSE(ForceCurrentDirectory);

    TThreadProg* despachador = ThreadProg;
    // A second resize must leave the threads alone. Comparing the pointers shows that no new
    // dispatcher replaced the running one.
    form->FormResize(form);
    EXPECT_EQ(ThreadProg, despachador);
}

TEST_F(Form1Test, ClosingAbortsAtAModifiedFileWhoseQuestionIsClosedUnanswered) {
    Arrancar();
    TArchivo* primero = AbrirArchivo("Primero.kel");
    TArchivo* segundo = AbrirArchivo("Segundo.kel");
    bool corrioDuranteElCierre = false;
    // Must not run: a command that arrives while the closing has a question open is not to be
    // carried out.
    ThreadProg->setManejador(cpAyudaAcercaDe, [&] { corrioDuranteElCierre = true; });
    vcl::testing::Reply si = Answer(IDYES);
    // A command that reaches the dispatcher while a question of the closing is open.
    si.act = [] {
        ThreadProg->setComando(cpAyudaAcercaDe);
        ThreadProg->DespacharComando();
    };
    // The first question is answered yes, with the command sent while it is open; the second is
    // closed without an answer, which aborts the closing.
    Script({si, CloseWindow()});

    EXPECT_EQ(Cerrar(), caNone);
    const std::vector<vcl::testing::Shown> vistas = vcl::testing::ShownWindows();
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[0].text, Enmarcado("Save changes to \"Primero\""));
    EXPECT_EQ(vistas[0].buttons, MB_YESNO);
    EXPECT_EQ(vistas[0].icon, 0);
    EXPECT_EQ(vistas[1].text, Enmarcado("Save changes to \"Segundo\""));
    EXPECT_FALSE(corrioDuranteElCierre);
    // Everything is stopped once before the questions, even though the closing is then aborted.
    EXPECT_EQ(detenciones, 1);

    // The abort does not undo what was already done: the first file was saved and closed, while
    // the second stays open and unsaved.
    EXPECT_TRUE(dir.exists("Primero.kel"));
    EXPECT_FALSE(dir.exists("Segundo.kel"));
    std::vector<void*> abiertos;
    // Walks only the top level of the tree, where the file nodes are; their data pointers identify
    // the open files.
    for (TTreeNode* n = form->TreeView->getItems()->getFirstNode(); n; n = n->getNextSibling())
        abiertos.push_back(n->getData());
    EXPECT_EQ(abiertos, (std::vector<void*>{ArchivoDefault, segundo}));
    (void)primero;

    // Running again: the dispatcher takes commands.
    bool corrio = false;
    ThreadProg->setManejador(cpAyudaAcercaDe, [&] { corrio = true; });
    ThreadProg->setComando(cpAyudaAcercaDe);
    ThreadProg->DespacharComando();
    EXPECT_TRUE(corrio);
    EXPECT_TRUE(form->TimerVisual->getEnabled());
}

TEST_F(Form1Test, ClosingWithTestsInTheDefaultFileAnsweredNoLeavesItEmptyOnDisk) {
    Arrancar();
    ArchivoDefault->AgregarEnsayo(std::make_unique<TEnsayo>(), true);
    // The test is stored first, so that the count on disk going from 1 to 0 proves that the
    // closing rewrote the file.
    ASSERT_TRUE(ArchivoDefault->Guardar());
    ASSERT_EQ(EnsayosEnDisco("Default.kel"), 1);
    Script(Answer(IDNO));

    EXPECT_EQ(Cerrar(), caFree);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(
        vcl::testing::LastShown().text,
        Enmarcado("\"Default file\" contains tests that will be deleted. Would you like to save them?"));
    EXPECT_EQ(vcl::testing::LastShown().buttons, MB_YESNOCANCEL);
    EXPECT_EQ(EnsayosEnDisco("Default.kel"), 0);

    // The whole sequence ran: files stored, threads ended, objects gone.
    for (const char* archivo : {"Maquina1.cfg", "Maquina4.cfg", "Pyrlo.cfg", "KelCr.cfg", "Entorno.cfg"})
        EXPECT_TRUE(dir.exists(archivo)) << archivo;
    // The form and both thread objects still exist after the handler, so their state can be read,
    // while the globals below must have been set back to null.
    EXPECT_FALSE(form->TimerVisual->getEnabled());
    EXPECT_TRUE(ThreadComu->getFinished());
    EXPECT_TRUE(ThreadProg->getFinished());
    EXPECT_EQ(ArchivoDefault, nullptr);
    EXPECT_EQ(Maquinas[3], nullptr);
    EXPECT_EQ(GeneradorCurvaActivo, nullptr) << "gone with the machines";
    EXPECT_EQ(Entorno, nullptr);
}

TEST_F(Form1Test, SavingTheDefaultFilesTestsAtClosingWritesThemElsewhereAndEmptiesIt) {
    Arrancar();
    ArchivoDefault->AgregarEnsayo(std::make_unique<TEnsayo>(), true);
    Script({Answer(IDYES), ChooseFile(WindowKind::SaveDialog, Ruta("Guardados.kel"))});

    EXPECT_EQ(Cerrar(), caFree);
    // The save dialog proposes the name without its extension.
    EXPECT_EQ(vcl::testing::LastShown().fileName, "Default");
    EXPECT_EQ(EnsayosEnDisco("Guardados.kel"), 1);
    EXPECT_EQ(EnsayosEnDisco("Default.kel"), 0);
}

TEST_F(Form1Test, CancellingTheSaveDialogOfTheDefaultFilesTestsAbortsTheClosing) {
    Arrancar();
    ArchivoDefault->AgregarEnsayo(std::make_unique<TEnsayo>(), true);
    Script({Answer(IDYES), CancelFile(WindowKind::SaveDialog)});

    EXPECT_EQ(Cerrar(), caNone);
    // The unsaved test is still in memory, so cancelling the dialog loses nothing.
    EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    EXPECT_FALSE(dir.exists("Default.kel"));
}

TEST_F(Form1Test, AFailedMachineFileWriteAnsweredNoKeepsTheProgramRunning) {
    Arrancar();
    // A folder where machine 2's file should go makes its write fail.
    std::filesystem::create_directory(dir.path() / "Maquina2.cfg");
    // Arrancar wrote this file itself. Removing it lets the check below tell whether the closing
    // got as far as storing the settings.
    std::filesystem::remove(dir.path() / "Entorno.cfg");
    // OK dismisses the error message, and No answers the question about leaving the program.
    Script({Answer(IDOK), Answer(IDNO)});

    EXPECT_EQ(Cerrar(), caNone);
    const std::vector<vcl::testing::Shown> vistas = vcl::testing::ShownWindows();
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[0].text, Enmarcado("Program cannot save machine configuration on disk"));
    EXPECT_EQ(vistas[1].text, Enmarcado("Exit application?"));
    EXPECT_EQ(vistas[1].buttons, MB_YESNO);
    // The settings come later, and an empty default file is never rewritten.
    EXPECT_FALSE(dir.exists("Entorno.cfg"));
    EXPECT_FALSE(dir.exists("Default.kel"));
    EXPECT_NE(Maquinas[0], nullptr);
    EXPECT_FALSE(ThreadProg->getFinished());
}

TEST_F(Form1Test, AFailedMachineFileWriteAnsweredYesGoesOnToTheEnd) {
    Arrancar();
    std::filesystem::create_directory(dir.path() / "Maquina3.cfg");
    // The same failure, but Yes lets the closing continue past the file that could not be written,
    // up to the release of the settings object.
    Script({Answer(IDOK), Answer(IDYES)});
    EXPECT_EQ(Cerrar(), caFree);
    EXPECT_EQ(Entorno, nullptr);
}

// Stands for a machine action: each step runs in the GUI thread and looks at a file the closing deletes.
class AccionDePrueba : public TThread {
public:
    explicit AccionDePrueba(TArchivo* archivo) : TThread(false), Archivo(archivo) {}
    // The thread uses this object's members, so it must have ended before they are destroyed, also
    // when a test leaves early.
    ~AccionDePrueba() override {
        Terminate();
        WaitFor();
    }
    std::atomic<bool> ArchivoAbiertoAlTerminar{false};

protected:
    // Each round needs the GUI thread to run its empty step. A closing that waited for this thread
    // without serving such steps would block both. The final step runs after Terminate and records
    // whether the file was still in the tree at that moment.
    void Execute() override {
        while (!Terminated()) {
            Synchronize([] {});
            Sleep(1);
        }
        Synchronize([this] { ArchivoAbiertoAlTerminar = Archivo->Nodo != nullptr && Form1 != nullptr; });
    }

private:
    TArchivo* Archivo;
};

TEST_F(Form1Test, ClosingWaitsForTheMachineActionsBeforeItClosesAnyFile) {
    Arrancar();
    TArchivo* archivo = AbrirArchivo("Abierto.kel");
    archivo->setModificado(false); // closed without a question
    AccionDePrueba accion(archivo);
    accion.Start();
    // The form is handed the address of a local object, whose own destructor ends it when the test
    // finishes.
    form->AgregarAccionMaquina([&]() -> TThread* { return &accion; });
    // Replaces the counter set by Arrancar. The thread loops until this handler terminates it, so
    // the closing must send the stop command before it starts waiting.
    ThreadProg->setManejador(cpDetenerAll, [&] { accion.Terminate(); });

    EXPECT_EQ(Cerrar(), caFree);
    EXPECT_TRUE(accion.getFinished());
    EXPECT_TRUE(accion.ArchivoAbiertoAlTerminar);
}

// Run in a child process: telling the application to terminate lasts for the rest of the process.
TEST(Form1SinDirectorio, WithoutAProgramDirectoryNothingIsCreatedAndClosingDoesNothing) {
    // In this style the child runs the test program afresh instead of continuing from a fork, so
    // it does not inherit the state of a process that has had threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation inside the child would not be reported by the parent. The conditions
    // are therefore gathered in one flag that becomes the exit code, 0 when all hold. The action
    // must still be caFree and only one message shown, because neither the resize nor the closing
    // does anything here.
    EXPECT_EXIT(
        {
            TempDir borrado;
            std::filesystem::current_path(borrado.path());
            std::filesystem::remove(borrado.path());
            Script(Answer(IDOK));
            auto* form = new TForm1(Application);
            bool bien = vcl::testing::LastShown().text == Mensajes[2 * 3 + 1] &&
                        Application->getTerminated() && ArchivoDefault == nullptr && Maquinas[0] == nullptr &&
                        ModuloTemp == nullptr;
            form->FormResize(form);
            TCloseAction accion = caFree;
            form->FormClose(form, accion);
            bien = bien && ThreadProg == nullptr && ThreadComu == nullptr && accion == caFree &&
                   vcl::testing::ShownWindows().size() == 1;
            delete form;
            delete Entorno;
            Entorno = nullptr;
            std::exit(bien ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
