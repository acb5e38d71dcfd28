// The file commands end to end: posted to the dispatcher and taken by one dispatch, with the responder
// answering the open and save dialogs and the questions.

#include "shell/ComandosArchivo.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "shell/DialogAcercaDe.h"

#include <fstream>
#include <iterator>

namespace {

using vcl::testing::Answer;
using vcl::testing::CancelFile;
using vcl::testing::ChooseFile;
using vcl::testing::CloseWindow;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// Starts each test with the default file, A with three tests and B with one, in that order in
// Abiertos. Opening them here writes nothing to disk, so a file found there later proves that a
// command wrote it.
class ComandosArchivoTest : public ProgramaConArchivos {
protected:
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        a = AbrirArchivo("A.kel", {0, 0, 0});
        b = AbrirArchivo("B.kel", {0});
    }

    // The commands act on the file whose node is selected in the tree; a null archive clears the
    // selection and leaves no current file.
    void Actual(TArchivo* archivo) { form->TreeView->setSelected(archivo ? archivo->Nodo : nullptr); }

    std::string NoSePuedeAbrir(const std::string& que) const { return "\"" + que + "\" can not be opened"; }

    // A missing file reads as an empty string, so a non-empty result shows both that the file
    // exists and that something was written.
    std::string Leer(const std::string& nombre) const {
        std::ifstream f(dir.file(nombre), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    TArchivo* a = nullptr;
    TArchivo* b = nullptr;
};

TEST_F(ComandosArchivoTest, CommandsOnTheCurrentFileSayNoFileSelectedWithoutOne) {
    Actual(nullptr);
    for (TComandoProg codigo : {cpGuardar, cpGuardarComo, cpExportar, cpReportar, cpCerrar, cpDeleteAllTests,
                                cpEnsBorrar, cpPegar}) {
        // The record is cleared for each command, so the list compared below holds just the one
        // box of this command.
        vcl::testing::ResetResponder();
        Script(Answer(IDOK));
        Despachar(codigo);
        EXPECT_EQ(TextosMostrados(), std::vector<std::string>{Enmarcado("No file selected")}) << int{codigo};
    }
    EXPECT_EQ(Abiertos().size(), 3u);
    EXPECT_EQ(a->getEnsayos().size(), 3u);
}

TEST_F(ComandosArchivoTest, SaveWritesTheCurrentFileAndLeavesTheDefaultFileAlone) {
    a->setModificado(true);
    Actual(a);
    Despachar(cpGuardar);
    EXPECT_EQ(EnsayosEnDisco("A.kel"), 3);
    EXPECT_FALSE(a->getModificado());

    // A plain save of the default file is silent and writes nothing, even with a test in it.
    AgregarEnsayos(ArchivoDefault, {0});
    Actual(ArchivoDefault);
    Despachar(cpGuardar);
    EXPECT_FALSE(dir.exists("Default.kel")) << "saved only by save-as";
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());

    // A folder where the file should go makes the write fail.
    std::filesystem::create_directory(dir.path() / "Roto.kel");
    TArchivo* roto = AbrirArchivo("Roto.kel", {0});
    roto->setModificado(true);
    Actual(roto);
    Script(Answer(IDOK));
    Despachar(cpGuardar);
    EXPECT_EQ(TextosMostrados(), std::vector<std::string>{NoSePuedeAbrir(dir.file("Roto.kel"))});
    // The changed mark must survive a failed write, or closing the file later would drop its
    // changes without a question.
    EXPECT_TRUE(roto->getModificado());
}

// A is saved over the path of B, which is open too. B is closed, A is written there and the result
// is opened again, so three open files become two. The old pointers a and b are not used after the
// command.
TEST_F(ComandosArchivoTest, SaveAsOntoAnotherOpenFileClosesItWritesAndReopensOnce) {
    a->setModificado(true);
    Actual(a);
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("B.kel")));
    Despachar(cpGuardarComo);
    const vcl::testing::Shown dialogo = vcl::testing::LastShown();
    EXPECT_EQ(dialogo.caption, "Save");
    EXPECT_EQ(dialogo.filter, "Standard file (.kel)|*.kel");
    // The proposed name is the full path without its extension.
    EXPECT_EQ(dialogo.fileName, Ruta("A"));
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u) << "no question for the file that goes";

    const std::vector<TArchivo*> abiertos = Abiertos();
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0], ArchivoDefault);
    EXPECT_EQ(abiertos[1]->getRuta(), Ruta("B.kel"));
    // A held three tests and B one, so the count tells which contents ended up in the file.
    EXPECT_EQ(abiertos[1]->getEnsayos().size(), 3u) << "what A held";
    EXPECT_FALSE(abiertos[1]->getModificado());
    EXPECT_EQ(abiertos[1]->Nodo->getCount(), 3);
}

// Even the file's own path means closing and opening again: B moves up to index 1 and A comes back
// at the end of the list as a new object, so a is stale while b is still valid.
TEST_F(ComandosArchivoTest, SaveAsOntoItsOwnPathReopensItAsTheLastFile) {
    Actual(a);
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("A.kel")));
    Despachar(cpGuardarComo);
    const std::vector<TArchivo*> abiertos = Abiertos();
    ASSERT_EQ(abiertos.size(), 3u);
    EXPECT_EQ(abiertos[1], b);
    EXPECT_EQ(abiertos[2]->getRuta(), Ruta("A.kel"));
    EXPECT_EQ(abiertos[2]->getEnsayos().size(), 3u);
}

// The default file cannot be closed like the others. Its object stays first in the list without
// tests, and the written copy is opened after A and B, at index 3.
TEST_F(ComandosArchivoTest, SaveAsOfTheDefaultFileEmptiesItAndOpensTheWrittenFile) {
    AgregarEnsayos(ArchivoDefault, {0, 0});
    Actual(ArchivoDefault);
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("Guardado.kel")));
    Despachar(cpGuardarComo);
    EXPECT_EQ(vcl::testing::LastShown().fileName, "Default") << "its name only";
    const std::vector<TArchivo*> abiertos = Abiertos();
    ASSERT_EQ(abiertos.size(), 4u);
    EXPECT_EQ(abiertos[0], ArchivoDefault);
    EXPECT_TRUE(ArchivoDefault->getEnsayos().empty());
    EXPECT_EQ(abiertos[3]->getNombre(), "Guardado");
    EXPECT_EQ(abiertos[3]->getEnsayos().size(), 2u);
}

TEST_F(ComandosArchivoTest, SaveAsOntoTheDefaultFilesPathIsRefusedForEveryFile) {
    AgregarEnsayos(ArchivoDefault, {0, 0});
    a->setModificado(true);
    // The cases run one after another on the same files, so each must leave everything as it found
    // it for the next to start from the same state.
    struct Caso {
        TArchivo* archivo;
        std::string ruta;
        const char* porque;
    };
    const Caso casos[] = {
        {a, dir.file("Default.kel"), "another file would be written over by the default file's next save"},
        {ArchivoDefault, dir.file("Default.kel"), "the default file itself: its tests would go"},
        {a, dir.file("./Default.kel"), "another spelling of the same path"},
    };
    for (const Caso& c : casos) {
        vcl::testing::ResetResponder();
        Actual(c.archivo);
        // One answer for the save dialog and one for the box that refuses the path.
        Script({ChooseFile(WindowKind::SaveDialog, AnsiString::FromUtf8(c.ruta)), Answer(IDOK)});
        Despachar(cpGuardarComo);
        EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("\"Default\" already opened")) << c.porque;
        EXPECT_FALSE(dir.exists("Default.kel")) << c.porque;
        EXPECT_EQ(Abiertos(), (std::vector<TArchivo*>{ArchivoDefault, a, b})) << c.porque;
        EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 2u) << c.porque;
        EXPECT_TRUE(a->getModificado()) << c.porque;
    }
}

TEST_F(ComandosArchivoTest, SaveAsClosesTheOtherFileOfThatPathOnlyOnceTheWriteSucceeded) {
    // A folder at the target path makes the write fail while a changed file of that same path is
    // open. If that file were closed before the write, its changes would be gone with nothing on
    // disk to replace them.
    std::filesystem::create_directory(dir.path() / "Otro.kel");
    TArchivo* otro = AbrirArchivo("Otro.kel", {0, 0});
    otro->setModificado(true);
    a->setModificado(true);
    Actual(a);
    Script({ChooseFile(WindowKind::SaveDialog, Ruta("Otro.kel")), Answer(IDOK)});
    Despachar(cpGuardarComo);
    EXPECT_EQ(vcl::testing::LastShown().text.str(), NoSePuedeAbrir(dir.file("Otro.kel")));
    // The same four objects in the same order: the file being saved was not closed or opened again
    // either.
    EXPECT_EQ(Abiertos(), (std::vector<TArchivo*>{ArchivoDefault, a, b, otro})) << "its changes are not lost";
    EXPECT_TRUE(otro->getModificado());
    EXPECT_TRUE(a->getModificado());
}

// The chosen extension is kept, so A.txt is written, but the opening that follows refuses that
// type. By then A has been closed, so it is missing from the list although its data is on disk.
// Two boxes follow the dialog: the reason and the name of the file.
TEST_F(ComandosArchivoTest, AWrittenFileThatCannotBeReadBackIsNamedInTheMessage) {
    Actual(a);
    Script({ChooseFile(WindowKind::SaveDialog, Ruta("A.txt")), Answer(IDOK), Answer(IDOK)});
    Despachar(cpGuardarComo);
    EXPECT_TRUE(dir.exists("A.txt"));
    // The leading empty string is the save dialog, which is recorded without a text.
    EXPECT_EQ(TextosMostrados(),
              (std::vector<std::string>{"", Enmarcado("Wrong file type"), NoSePuedeAbrir("A")}));
    EXPECT_EQ(Abiertos(), (std::vector<TArchivo*>{ArchivoDefault, b}));
}

// Saving everything must cope with the list changing under it: the default file comes first and
// its save-as closes B and appends the new file. A pointer to B kept from before would be stale by
// the time its turn came. The write that fails for one file is reported and the others are still
// saved.
TEST_F(ComandosArchivoTest, SaveAllSavesEveryChangedFileWhileTheDefaultFilesSaveAsClosesOne) {
    AgregarEnsayos(ArchivoDefault, {0});
    std::filesystem::create_directory(dir.path() / "Roto.kel");
    TArchivo* roto = AbrirArchivo("Roto.kel");
    TArchivo* quieto = AbrirArchivo("Quieto.kel");
    // The fourth file, quieto, is left unchanged on purpose, to show that save all skips it.
    for (TArchivo* f : {a, b, roto})
        f->setModificado(true);
    // The default file's tests go to B's path: B is closed there, before its turn comes.
    Script({ChooseFile(WindowKind::SaveDialog, Ruta("B.kel")), Answer(IDOK)});
    Despachar(cpGuardarTodo);

    EXPECT_EQ(TextosMostrados(), (std::vector<std::string>{"", NoSePuedeAbrir(dir.file("Roto.kel"))}));
    EXPECT_EQ(EnsayosEnDisco("A.kel"), 3);
    EXPECT_EQ(EnsayosEnDisco("B.kel"), 1) << "the default file's test";
    EXPECT_FALSE(dir.exists("Quieto.kel")) << "unchanged";
    EXPECT_TRUE(ArchivoDefault->getEnsayos().empty());
    const std::vector<TArchivo*> abiertos = Abiertos();
    // Still five: B was closed and the file written at its path was added at the end.
    ASSERT_EQ(abiertos.size(), 5u);
    EXPECT_EQ((std::vector<TArchivo*>{abiertos[0], abiertos[1], abiertos[2], abiertos[3]}),
              (std::vector<TArchivo*>{ArchivoDefault, a, roto, quieto}));
    EXPECT_EQ(abiertos[4]->getRuta(), Ruta("B.kel"));
    EXPECT_TRUE(roto->getModificado());
    EXPECT_FALSE(a->getModificado());
}

// Goes through the answers to opening one path: cancelled, not open yet, open and unchanged, and
// open with changes. The last asks first; No keeps the same object with its three tests, and Yes
// replaces it by the two on disk.
TEST_F(ComandosArchivoTest, OpenReadsAFileOnceAndAsksBeforeReplacingAChangedCopy) {
    {
        TArchivo enDisco(Ruta("Disco.kel"));
        enDisco.Config.TipoEnsayo = 1;
        AgregarEnsayos(&enDisco, {0, 0});
        ASSERT_TRUE(enDisco.Guardar());
    }
    Script(CancelFile(WindowKind::OpenDialog));
    Despachar(cpAbrir);
    EXPECT_EQ(Abiertos().size(), 3u);

    Script(ChooseFile(WindowKind::OpenDialog, Ruta("Disco.kel")));
    Despachar(cpAbrir);
    EXPECT_EQ(vcl::testing::LastShown().caption, "Open");
    EXPECT_EQ(vcl::testing::LastShown().filter, "Standard file (.kel)|*.kel");
    ASSERT_EQ(Abiertos().size(), 4u);
    TArchivo* disco = Abiertos()[3];
    EXPECT_EQ(disco->Nodo->getCount(), 2);

    Script({ChooseFile(WindowKind::OpenDialog, Ruta("Disco.kel")), Answer(IDOK)});
    Despachar(cpAbrir);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("\"Disco\" already opened"));
    EXPECT_EQ(Abiertos().size(), 4u);

    // The added test makes the open copy differ from the disk, so the next opening asks instead of
    // just refusing.
    AgregarEnsayos(disco, {0});
    Script({ChooseFile(WindowKind::OpenDialog, Ruta("Disco.kel")), Answer(IDNO)});
    Despachar(cpAbrir);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("Discard changes and reopen \"Disco\"?"));
    EXPECT_EQ(vcl::testing::LastShown().buttons, MB_YESNO);
    EXPECT_EQ(Abiertos().back(), disco);
    EXPECT_EQ(disco->getEnsayos().size(), 3u);

    // After this answer disco is stale; the reopened file is looked up in the list.
    Script({ChooseFile(WindowKind::OpenDialog, Ruta("Disco.kel")), Answer(IDYES)});
    Despachar(cpAbrir);
    ASSERT_EQ(Abiertos().size(), 4u);
    EXPECT_EQ(Abiertos().back()->getEnsayos().size(), 2u) << "read again from the disk";
}

TEST_F(ComandosArchivoTest, OpenOfTheDefaultFilesPathOrOfAnUnreadableFileOpensNothing) {
    // The default file is refused the same way whether changed or not: unlike other files, it gets
    // no offer to discard its changes and read it again.
    for (bool cambiado : {false, true}) {
        ArchivoDefault->setModificado(cambiado);
        vcl::testing::ResetResponder();
        Script({ChooseFile(WindowKind::OpenDialog, Ruta("Default.kel")), Answer(IDOK)});
        Despachar(cpAbrir);
        EXPECT_EQ(TextosMostrados(), (std::vector<std::string>{"", Enmarcado("\"Default\" already opened")}))
            << "changed " << cambiado;
        EXPECT_EQ(Abiertos().size(), 3u);
    }

    vcl::testing::ResetResponder();
    // Nine bytes that are no valid file. The reader gives its own message first and then the
    // command names the path, hence the two OK answers after the dialog.
    dir.write("Basura.kel", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Script({ChooseFile(WindowKind::OpenDialog, Ruta("Basura.kel")), Answer(IDOK), Answer(IDOK)});
    Despachar(cpAbrir);
    EXPECT_EQ(TextosMostrados(), (std::vector<std::string>{"", Enmarcado("Unknown file"),
                                                           NoSePuedeAbrir(dir.file("Basura.kel"))}));
    EXPECT_EQ(Abiertos().size(), 3u);
}

TEST_F(ComandosArchivoTest, ExportAndReportProposeTheirNamesAndTellOfAFailedWrite) {
    struct Caso {
        TComandoProg codigo;
        const char* titulo;
        const char* propuesto;
    };
    // The report's proposal has a prefix, so accepting both proposals for the same file gives
    // A.txt and Rep_A.txt instead of one overwriting the other.
    const Caso casos[] = {{cpExportar, "Export", "A"}, {cpReportar, "Report", "Rep_A"}};
    for (const Caso& c : casos) {
        vcl::testing::ResetResponder();
        Actual(a);
        // The name is chosen without an extension, as proposed; the file is then looked for with
        // .txt added.
        Script(ChooseFile(WindowKind::SaveDialog, Ruta(c.propuesto)));
        Despachar(c.codigo);
        const vcl::testing::Shown dialogo = vcl::testing::LastShown();
        EXPECT_EQ(dialogo.caption, c.titulo);
        EXPECT_EQ(dialogo.fileName, Ruta(c.propuesto));
        EXPECT_EQ(dialogo.filter, "Standard file (.txt)|*.txt");
        EXPECT_FALSE(Leer(std::string(c.propuesto) + ".txt").empty()) << "the default extension is added";

        // The folders do not exist, so the write cannot succeed, and the message must give the
        // whole path.
        Script({ChooseFile(WindowKind::SaveDialog, Ruta("no/such/folder/x.txt")), Answer(IDOK)});
        Despachar(c.codigo);
        EXPECT_EQ(vcl::testing::LastShown().text.str(), NoSePuedeAbrir(dir.file("no/such/folder/x.txt")));
    }
    EXPECT_NE(Leer("A.txt"), Leer("Rep_A.txt")) << "the detailed export and the report";
}

TEST_F(ComandosArchivoTest, CloseAsksForAChangedFileAndKeepsItUnlessSavedOrDiscarded) {
    std::filesystem::create_directory(dir.path() / "Roto.kel");
    struct Caso {
        std::string nombre;
        bool cambiado;
        std::vector<vcl::testing::Reply> respuestas;
        bool sigueAbierto;
        int enDisco; // tests on disk, -1 when not written
        const char* porque;
    };
    // Each case opens a file of its own name, so the ones that stay open do not disturb the next.
    // Closing the box without an answer counts as keeping the file, not as No.
    const Caso casos[] = {
        {"Si.kel", true, {Answer(IDYES)}, false, 1, "saved, then closed"},
        {"No.kel", true, {Answer(IDNO)}, false, -1, "changes discarded"},
        {"Cerrado.kel", true, {CloseWindow()}, true, -1, "the box closed without an answer"},
        {"Roto.kel", true, {Answer(IDYES), Answer(IDOK)}, true, -1, "the write failed"},
        {"Igual.kel", false, {}, false, -1, "unchanged: no question"},
    };
    for (const Caso& c : casos) {
        vcl::testing::ResetResponder();
        TArchivo* archivo = AbrirArchivo(c.nombre, {0});
        archivo->setModificado(c.cambiado);
        Actual(archivo);
        for (const auto& r : c.respuestas)
            Script(r);
        Despachar(cpCerrar);
        const std::vector<TArchivo*> abiertos = Abiertos();
        // After a close the pointer may be stale; here it is only compared as an address, not
        // dereferenced.
        EXPECT_EQ(std::find(abiertos.begin(), abiertos.end(), archivo) != abiertos.end(), c.sigueAbierto)
            << c.porque;
        // The path of this case is a folder, so there are no tests on disk to count.
        if (c.nombre != "Roto.kel") {
            EXPECT_EQ(EnsayosEnDisco(c.nombre), c.enDisco) << c.porque;
        }
        // Drops the four characters of ".kel": "Igual.kel" becomes "Igual", the name used in the
        // question.
        const std::string nombre = c.nombre.substr(0, c.nombre.size() - 4);
        const std::vector<std::string> textos = TextosMostrados();
        if (c.cambiado) {
            ASSERT_FALSE(textos.empty()) << c.porque;
            EXPECT_EQ(textos[0], Enmarcado("Save changes to \"" + nombre + "\"")) << c.porque;
            if (c.nombre == "Roto.kel") {
                EXPECT_EQ(textos.back(), NoSePuedeAbrir(dir.file("Roto.kel")));
            }
        } else {
            EXPECT_TRUE(textos.empty()) << c.porque;
        }
    }

    // The default file current when the command is taken: it stays open.
    ArchivoDefault->setModificado(true);
    Actual(ArchivoDefault);
    vcl::testing::ResetResponder();
    // Nothing was scripted because no window may appear, although the default file is marked as
    // changed.
    Despachar(cpCerrar);
    EXPECT_EQ(Abiertos().front(), ArchivoDefault);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
}

TEST_F(ComandosArchivoTest, DeleteAllTestsAsksOnlyWhenThereAreTests) {
    Actual(ArchivoDefault);
    Despachar(cpDeleteAllTests);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());

    Actual(a);
    // Two answers for two commands, one question each: the first leaves all three tests, the
    // second deletes them and their nodes in the tree.
    Script({Answer(IDNO), Answer(IDYES)});
    Despachar(cpDeleteAllTests);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("Delete all tests?"));
    EXPECT_EQ(vcl::testing::LastShown().buttons, MB_YESNO);
    EXPECT_EQ(a->getEnsayos().size(), 3u);
    Despachar(cpDeleteAllTests);
    EXPECT_TRUE(a->getEnsayos().empty());
    EXPECT_EQ(a->Nodo->getCount(), 0);
    // B is not current, so its test stays.
    EXPECT_EQ(b->getEnsayos().size(), 1u);
}

TEST_F(ComandosArchivoTest, DeleteSelectedDeletesOnlyTheSelectedTestsOfTheCurrentFile) {
    // The first test of C has two cycles, which gives the second case below a cycle node to
    // select.
    TArchivo* c = AbrirArchivo("C.kel", {2, 0, 0});
    TTreeView* arbol = form->TreeView;
    const TShiftState ctrl = TShiftState() << ssCtrl;
    // Selections that may stand when the command is taken, and the tests that survive them.
    struct Caso {
        std::vector<TTreeNode*> seleccion;
        std::size_t quedanEnA;
        const char* porque;
    };
    // The node pointers are collected here, before any command runs. The first two cases must
    // therefore delete nothing, or the third would select nodes that are gone.
    const Caso casos[] = {
        {{a->Nodo}, 3, "a file node alone holds no test to delete"},
        {{c->getEnsayos()[0]->getCiclado(1)->Nodo}, 3, "nor does a cycle node"},
        {{a->getEnsayos()[0]->Nodo, a->getEnsayos()[2]->Nodo}, 1, "two of the three tests"},
    };
    for (const Caso& k : casos) {
        // The first node replaces the selection left by the case before; the others are added to
        // it with Ctrl.
        arbol->setSelected(k.seleccion[0]);
        for (std::size_t i = 1; i < k.seleccion.size(); ++i)
            arbol->Select(k.seleccion[i], ctrl);
        // A Yes is ready in each case, even where no question should come, so a deletion that
        // should not happen would show in the counts.
        Script(Answer(IDYES));
        Despachar(cpEnsBorrar);
        EXPECT_EQ(a->getEnsayos().size(), k.quedanEnA) << k.porque;
        EXPECT_EQ(c->getEnsayos().size(), 3u) << k.porque;
    }
    // Tests are named from zero, so of Test0, Test1 and Test2 the middle one is left, and it keeps
    // its name.
    EXPECT_EQ(NombresEnsayos(a), std::vector<std::string>{"Test1"});

    arbol->setSelected(c->getEnsayos()[0]->Nodo);
    arbol->Select(c->getEnsayos()[1]->Nodo, ctrl);
    arbol->Select(c->getEnsayos()[2]->Nodo, ctrl);
    Script(Answer(IDNO));
    Despachar(cpEnsBorrar);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("Delete selected tests?"));
    EXPECT_EQ(vcl::testing::LastShown().buttons, MB_YESNO);
    EXPECT_EQ(c->getEnsayos().size(), 3u);
    vcl::testing::ResetResponder();
    // The selection is still standing after the No, so the same three tests are deleted without
    // selecting them again.
    Script(Answer(IDYES));
    Despachar(cpEnsBorrar);
    EXPECT_TRUE(c->getEnsayos().empty()) << "all three";
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u) << "after one question";
}

TEST_F(ComandosArchivoTest, ClosingRefusesTheDefaultFilesOwnPathForItsTests) {
    // Closing offers to save the default file's tests through the same save-as, so its own path
    // has to be refused there as well. The refusal turns the close action into caNone and keeps
    // the program open with both tests.
    AgregarEnsayos(ArchivoDefault, {0, 0});
    for (TArchivo* f : {a, b})
        delete f; // closed: only the default file's question comes
    TCloseAction accion = caFree;
    Script({Answer(IDYES), ChooseFile(WindowKind::SaveDialog, Ruta("Default.kel")), Answer(IDOK)});
    form->FormClose(form, accion);
    EXPECT_EQ(accion, caNone);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("\"Default\" already opened"));
    EXPECT_FALSE(dir.exists("Default.kel"));
    EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 2u);

    // The action is passed by reference and was changed to caNone, so it is set again before the
    // second attempt. This time the tests go to the other file and Default.kel is written with
    // none.
    accion = caFree;
    Script({Answer(IDYES), ChooseFile(WindowKind::SaveDialog, Ruta("Guardados.kel"))});
    form->FormClose(form, accion);
    EXPECT_EQ(accion, caFree);
    EXPECT_EQ(EnsayosEnDisco("Guardados.kel"), 2);
    EXPECT_EQ(EnsayosEnDisco("Default.kel"), 0);
}

TEST_F(ComandosArchivoTest, TheAboutBoxIsShownThroughTheDispatcherAndDeletedAfter) {
    bool guardado = false;
    // Puts a flag in place of the save command's handler, so that any dispatch of that command can
    // be seen.
    ThreadProg->setManejador(cpGuardar, [&] { guardado = true; });
    // The function runs while the box is open, the only moment at which the dialog's global can be
    // checked as set.
    vcl::testing::Reply respuesta = vcl::testing::AnswerModal(mrOk, [] {
        EXPECT_NE(DialogAcercaDe, nullptr);
        ThreadProg->setComando(cpGuardar); // chosen while the box is open: lost
    });
    Script(respuesta);
    Despachar(cpAyudaAcercaDe);
    EXPECT_EQ(vcl::testing::LastShown().caption, "About Zudero zez Urizodi Roriroz Idivozer");
    EXPECT_EQ(DialogAcercaDe, nullptr);
    // A second dispatch shows that the command set during the box was not kept for later: the flag
    // stays false.
    ThreadProg->DespacharComando();
    EXPECT_FALSE(guardado);
}

} // namespace
