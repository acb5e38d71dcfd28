// The import dialog with a stand-in main window that lends its open dialog and its tree of open files: the
// name the new file takes beside the export, what a broken export and a cancelled choice leave, and Esc.

#include "tests/test_dialogs/BancoInfo.h"

#include "platform/vcl/FileDialog.h"
#include "test_dialogs/DialogImportar.h"
#include "test_dialogs/VentanaPrincipal.h"
#include "tests/records/EntornoKel.h"

#include <filesystem>

namespace {

using namespace info;
using vcl::testing::CancelFile;
using vcl::testing::ChooseFile;
using vcl::testing::WindowKind;

// A main window of fixed answers: saving as another name is refused, the saved path is empty, and
// updates and flags do nothing. The open dialog alone is a real object, so the import can go as
// far as choosing a file.
class PrincipalConAbrir : public TVentanaPrincipal {
public:
    bool GuardarComo(TArchivo*) override { return false; }
    AnsiString getRutaGuardada() override { return AnsiString(); }
    void ActualizarInterfaz() override {}
    void setFlags(std::int32_t, std::int32_t) override {}
    // The address of a member is lent, so the window keeps ownership and must outlive any dialog
    // that uses it.
    TOpenDialog* getOpenDialog() override { return &abrir; }
    TOpenDialog abrir{nullptr};
};

// An export of the other maker's program: one run of a sine, 1.5 periods of 8 samples, in in and lbf, and
// its temperatures.
std::string Exportacion() {
    // The samples sit halfway between the 45 degree steps, at 22.5, 67.5 and so on, so none is
    // zero. The second table is the first moved by two samples: cos[0] equals sin[6], -0.9239.
    const char* sin[] = {"0.3827", "0.9239", "0.9239", "0.3827", "-0.3827", "-0.9239", "-0.9239", "-0.3827"};
    const char* cos[] = {"-0.9239", "-0.3827", "0.3827", "0.9239", "0.9239", "0.3827", "-0.3827", "-0.9239"};
    std::string pos, vel, fue;
    // Twelve samples over tables of eight: i % 8 takes 8 to 11 back to the first four values, the
    // half period after the whole one. The space goes before each value but the first. Force just
    // counts, 10 to 21.
    for (int i = 0; i < 12; ++i) {
        pos += std::string(i ? " " : "") + sin[i % 8];
        vel += std::string(i ? " " : "") + cos[i % 8];
        fue += std::string(i ? " " : "") + std::to_string(10 + i);
    }
    return "<Session>\n <Type><ProgramID>Types.CVPType</ProgramID></Type>\n <Runs>\n  <Run>\n"
           "   <Constants>\n"
           "    <Constant><Name>Amplitude</Name><Units>in</Units><Value>1.25</Value></Constant>\n"
           "    <Constant><Name>Gas_Force</Name><Units>in</Units><Value>10</Value></Constant>\n"
           "    <Constant><Name>Test_Speed</Name><Units>in</Units><Value>2</Value></Constant>\n"
           "   </Constants>\n   <DefaultRate>100</DefaultRate>\n   <Signals>\n"
           "    <Signal><Name>Displacement</Name><Data>" +
           pos + "</Data></Signal>\n    <Signal><Name>Velocity</Name><Data>" + vel +
           "</Data></Signal>\n    <Signal><Name>Force</Name><Data>" + fue +
           "</Data></Signal>\n    <Signal><Name>Temperature</Name><Data>20 21</Data></Signal>\n"
           "   </Signals>\n  </Run>\n </Runs>\n</Session>";
}

// Fixture that puts its own main window in the global VentanaPrincipal for the length of one test.
class DialogImportarTest : public BancoInfo {
protected:
    void SetUp() override {
        BancoInfo::SetUp();
        VentanaPrincipal = &principal;
    }
    void TearDown() override {
        // The files go first, while the tree, the global main window and the base fixture's set-up
        // are all still there. The rest is undone in the reverse order of SetUp.
        CerrarTodos();
        VentanaPrincipal = nullptr;
        BancoInfo::TearDown();
    }

    // The export written as run.xml in the folder D.
    AnsiString Exportar(const std::string& contenido) {
        // An existing folder is no error here, so a test may call this once per case and simply
        // overwrite the same run.xml.
        std::filesystem::create_directories(dir.path() / "D");
        dir.write("D/run.xml", std::vector<unsigned char>(contenido.begin(), contenido.end()));
        return Ruta("D/run.xml");
    }
    // An open file of that name, elsewhere.
    void AbrirOtro(const std::string& nombre) {
        // Only the name can clash with the import, since the path is in another folder and this
        // helper writes nothing to disk. The raw pointer is found again through the tree, and
        // CerrarTodos deletes it.
        auto* a = new TArchivo(Ruta("otros/" + nombre + ".kel"));
        a->AgregarAlArbol();
    }
    // Reads the open files off the top level of the tree, in sibling order. The import test takes
    // the last one as the file just opened.
    std::vector<TArchivo*> Abiertos() {
        std::vector<TArchivo*> archivos;
        for (TTreeNode* n = vista.getTreeView()->getItems()->getFirstNode(); n; n = n->getNextSibling())
            archivos.push_back(static_cast<TArchivo*>(n->getData()));
        return archivos;
    }
    // Last opened first, each out of the view's list before it goes.
    void CerrarTodos() {
        // Rebuilding the list from the tree also catches files that the dialog opened itself. With
        // an empty tree the loop does not run, so a test may close everything and TearDown can
        // call this again.
        vista.files = Abiertos();
        while (!vista.files.empty()) {
            TArchivo* a = vista.files.back();
            vista.files.pop_back();
            delete a;
        }
    }

    kel::View vista;
    PrincipalConAbrir principal;
};

TEST_F(DialogImportarTest, TheNewFileGoesBesideTheExportUnderANameNoOpenFileAndNoFileThereHas) {
    struct Caso {
        const char* porque;
        std::vector<std::string> abiertos;
        bool kelEnD;
        std::string nombre;
    };
    // Names are compared by exact letters, so an open "Run" leaves "run" free. With run and run_1
    // open the first free number is 2, and a run.kel on disk counts as taken even though no open
    // file has that name.
    const Caso casos[] = {
        {"no open file named run", {}, false, "run"},
        {"run and run_1 open", {"run", "run_1"}, false, "run_2"},
        {"names differ in letter case", {"Run"}, false, "run"},
        {"a test file run.kel already beside the export, which a save would replace", {}, true, "run_1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        const AnsiString xml = Exportar(Exportacion());
        // Each case starts without run.kel, so only the case that asks for it finds one. Removing
        // a file that is not there is no error.
        std::filesystem::remove(dir.file("D/run.kel"));
        if (c.kelEnD) dir.write("D/run.kel", {1, 2, 3});
        for (const std::string& n : c.abiertos)
            AbrirOtro(n);

        TDialogImportar d(nullptr);
        EXPECT_EQ(d.getCaption().str(), "Connection");
        EXPECT_EQ(d.ComboBoxTipoArch->getItems()->getString(0).str(), "XML file (Roehrig)");
        // Both answers are queued before ShowModal, which would otherwise wait for a user. The
        // outer one presses OK inside the dialog, and the file choice then answers the window this
        // opens. As the outer answer is mrNone, the mrOk below has to come from the dialog itself.
        vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [&] { Pulsar(d.ButtonOk); }));
        vcl::testing::Script(ChooseFile(WindowKind::OpenDialog, xml));
        EXPECT_EQ(d.ShowModal(), mrOk) << "a successful import closes the dialog";
        // The last window shown is still the file choice, as a successful import puts up no
        // message after it.
        const vcl::testing::Shown abrir = vcl::testing::LastShown();
        EXPECT_EQ(abrir.kind, WindowKind::OpenDialog);
        EXPECT_EQ(abrir.caption.str(), "Import");
        EXPECT_EQ(abrir.filter.str(), "Standard file (.xml)|*.xml");

        const std::vector<TArchivo*> abiertos = Abiertos();
        // Stops the test here on a wrong count, because back() on an empty list would be
        // undefined.
        ASSERT_EQ(abiertos.size(), c.abiertos.size() + 1);
        TArchivo* nuevo = abiertos.back();
        EXPECT_EQ(nuevo->getNombre().str(), c.nombre);
        EXPECT_EQ(nuevo->getRuta(), Ruta("D/" + c.nombre + ".kel"));
        EXPECT_TRUE(nuevo->getModificado()) << "not saved";
        EXPECT_EQ(nuevo->getEnsayos().size(), 1u);
        // The new file lives in memory only. In the last case the expected name is run_1, so
        // run_1.kel must be missing while run.kel keeps its three bytes.
        EXPECT_EQ(dir.exists("D/" + c.nombre + ".kel"), c.kelEnD && c.nombre == "run") << "nothing written";
        EXPECT_EQ(dir.read("D/run.kel").size(), c.kelEnD ? 3u : 0u);
        // Empties the tree for the next case, whose count and free names would otherwise include
        // these files.
        CerrarTodos();
    }
}

TEST_F(DialogImportarTest, ABrokenExportNamesItsPathAndTheDialogStaysOpenWithNoNewFile) {
    // The first 300 characters end inside the third constant, before any signal, with all the
    // outer elements left unclosed.
    const AnsiString xml = Exportar(Exportacion().substr(0, 300));
    TDialogImportar d(nullptr);
    // The dialog is closed by this mrCancel once the steps have run. The check inside is what
    // shows that the failed import left the modal result alone.
    vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
        Pulsar(d.ButtonOk);
        EXPECT_EQ(d.getModalResult(), mrNone) << "still open";
    }));
    // Two windows follow the press of OK, in this order: the file choice, then the message box
    // about the failure.
    vcl::testing::Script({ChooseFile(WindowKind::OpenDialog, xml), vcl::testing::Answer(IDOK)});
    EXPECT_EQ(d.ShowModal(), mrCancel);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"\"" + xml.str() + "\" can not be imported"});
    EXPECT_TRUE(Abiertos().empty());
}

TEST_F(DialogImportarTest, ACancelledChoiceKeepsTheDialogOpenAndEscClosesItWithoutImporting) {
    // The export on disk is a good one, so only the cancelled choice can be the reason that
    // nothing is imported.
    Exportar(Exportacion());
    TDialogImportar d(nullptr);
    // With mrNone as the answer, closing is left to the Esc key, and the mrCancel below is its
    // doing.
    vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [&] {
        Pulsar(d.ButtonOk);
        EXPECT_EQ(d.getModalResult(), mrNone) << "still open";
        vcl::testing::PressKey(&d, VK_ESCAPE);
    }));
    vcl::testing::Script(CancelFile(WindowKind::OpenDialog));
    EXPECT_EQ(d.ShowModal(), mrCancel);
    EXPECT_TRUE(Abiertos().empty());
    // Cancelling is no failure, so no message box may appear.
    EXPECT_TRUE(Mensajes().empty());
}

} // namespace
