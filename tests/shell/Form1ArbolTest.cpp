// The main window's tree of open files through the mouse, offscreen: selection rules, the choice of context
// menu, the states and actions of its items, renaming, copy and paste, colours and the information dialogs.

#include "tests/shell/ProgramaConArchivos.h"

#include "records/InfoArch.h"
#include "test_dialogs/DialogInfoArchivo.h"
#include "test_dialogs/DialogInfoEnsayo.h"

#include <map>

namespace {

using vcl::testing::Script;

// The default file D without tests, file A with tests A0 (one cycle A0c), A1 and A2, file B with test B0.
class Form1ArbolTest : public ProgramaConArchivos {
protected:
    // The base set-up has to run first, because the files opened here and ArchivoDefault rely on
    // the program it starts. Each number in the braces is the cycle count of one test, so {1, 0,
    // 0} makes three tests of which only the first has a cycle. The node pointers are taken once:
    // files that a test opens later are not in the map and are reached through their own Nodo.
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        a = AbrirArchivo("A.kel", {1, 0, 0});
        b = AbrirArchivo("B.kel", {0});
        nodos = {{"D", ArchivoDefault->Nodo},
                 {"A", a->Nodo},
                 {"A0", a->getEnsayos()[0]->Nodo},
                 {"A0c", a->getEnsayos()[0]->getCiclado(0)->Nodo},
                 {"A1", a->getEnsayos()[1]->Nodo},
                 {"A2", a->getEnsayos()[2]->Nodo},
                 {"B", b->Nodo},
                 {"B0", b->getEnsayos()[0]->Nodo}};
    }

    // Translates nodes back to their short labels so that a failed comparison is readable. The
    // result follows the order of lista and not the map's alphabetical order, which lets the tests
    // check the order of selection too. A node that is not in the map adds no name, so an
    // unexpected one shows as a shorter list.
    std::vector<std::string> Nombres(const std::vector<TTreeNode*>& lista) {
        std::vector<std::string> nombres;
        for (TTreeNode* n : lista)
            for (const auto& [nombre, nodo] : nodos)
                if (nodo == n) nombres.push_back(nombre);
        return nombres;
    }

    // The node selected alone, as a plain left click leaves it.
    void Seleccionar(const std::string& nombre) { form->TreeView->setSelected(nodos.at(nombre)); }

    // Plain observers: the fixture never deletes these files.
    TArchivo* a = nullptr;
    TArchivo* b = nullptr;
    std::map<std::string, TTreeNode*> nodos;
};

// Each case builds a starting selection with real clicks, makes one more click and compares the
// whole selection, order included.
TEST_F(Form1ArbolTest, MouseSelectionKeepsMultipleSelectionAmongTestsOfOneFileOnly) {
    const TShiftState ctrl = TShiftState() << ssCtrl;
    struct Caso {
        std::vector<std::string> antes; // selected in this order by Ctrl-clicks after the first
        std::string nodo;
        TMouseButton boton;
        TShiftState teclas;
        std::vector<std::string> despues;
        const char* porque;
    };
    // The first three rows cover clicks without a key; the Ctrl rows show that a multiple
    // selection grows only with tests under one file. A refused test (A0, then Ctrl on B0) leaves
    // the old selection alone, while a file or a cycle replaces it.
    const Caso casos[] = {
        {{"A0", "A1"}, "A1", mbRight, {}, {"A0", "A1"}, "a right click inside the selection keeps it"},
        {{"A0", "A1"}, "A2", mbRight, {}, {"A2"}, "a right click outside selects that node alone"},
        {{"A0", "A1"}, "A2", mbLeft, {}, {"A2"}, "a plain left click selects alone"},
        {{"A0"}, "A1", mbLeft, ctrl, {"A0", "A1"}, "Ctrl adds a second test of the same file"},
        {{"A0"}, "B0", mbLeft, ctrl, {"A0"}, "a test of another file is refused"},
        {{"A0", "A1"}, "A", mbLeft, ctrl, {"A"}, "Ctrl on a file node selects the file alone"},
        {{"A"}, "B", mbLeft, ctrl, {"B"}, "two files are never selected together"},
        {{"A0"}, "A0c", mbLeft, ctrl, {"A0c"}, "nor a cycle with anything"},
    };
    for (const Caso& c : casos) {
        // A plain click selects alone, so it also drops whatever the previous case left selected.
        Clic(nodos.at(c.antes[0]));
        for (std::size_t i = 1; i < c.antes.size(); ++i)
            Clic(nodos.at(c.antes[i]), mbLeft, ctrl);
        // The starting selection is asserted, not just expected, since the result of the final
        // click says nothing if it began from another state.
        ASSERT_EQ(Nombres(Seleccion()), c.antes) << c.porque;
        Clic(nodos.at(c.nodo), c.boton, c.teclas);
        EXPECT_EQ(Nombres(Seleccion()), c.despues) << c.porque;
    }
    // The last case ends on the cycle A0c, two levels below its file, and the case before it ended
    // on file B. The current file must therefore have moved back to A by way of the cycle's
    // ancestors.
    EXPECT_EQ(form->NodoArchivoActual, a->Nodo) << "the cycle's file";
}

// The menu depends on the node under the mouse and on how many tests are selected after the right
// click has applied the selection rules.
TEST_F(Form1ArbolTest, ARightClickShowsTheMenuOfTheNodeAtTheMousePoint) {
    struct Caso {
        std::vector<std::string> seleccion;
        std::string nodo;
        // A pointer to a member of the form, resolved with form->*menu when the case runs, so the
        // table does not need the menu objects themselves.
        TPopupMenu* TForm1::*menu; // nullptr: no menu
        const char* porque;
    };
    const Caso casos[] = {
        {{}, "D", &TForm1::PopupMenuUntitled, "the default file, the tree's first node"},
        {{}, "A", &TForm1::PopupMenuArchivo, "another file"},
        {{}, "A1", &TForm1::PopupMenuEnsayo, "one test"},
        {{}, "A0c", nullptr, "a cycle"},
        {{"A0", "A2"}, "A2", &TForm1::PopupMenuEnsMultiSelect, "several tests"},
    };
    for (const Caso& c : casos) {
        // With an empty list the selection of the previous case stays. The right click on A1, for
        // instance, happens while A is still selected and must move the selection before the menu
        // is chosen.
        if (!c.seleccion.empty()) {
            Clic(nodos.at(c.seleccion[0]));
            for (std::size_t i = 1; i < c.seleccion.size(); ++i)
                Clic(nodos.at(c.seleccion[i]), mbLeft, TShiftState() << ssCtrl);
        }
        // Cleared after the preparing clicks, so that the count and the last menu below belong to
        // the right click alone.
        vcl::testing::ResetPopups();
        Clic(nodos.at(c.nodo), mbRight);
        EXPECT_EQ(vcl::testing::LastPopup(), c.menu ? form->*c.menu : nullptr) << c.porque;
        // The count tells a cycle, which opens nothing, from a menu opened twice.
        EXPECT_EQ(vcl::testing::PopupCount(), c.menu ? 1 : 0) << c.porque;
    }

    // At the mouse point on the screen; over empty space nothing pops up.
    const TRect r = nodos.at("B")->DisplayRect(true);
    // The centre of the node's text, in the tree's client coordinates. The menu takes screen
    // coordinates, hence the ClientToScreen in the check.
    const TPoint punto((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    vcl::testing::MouseClick(form->TreeView, mbRight, TShiftState(), punto.X, punto.Y);
    EXPECT_EQ(form->PopupMenuArchivo->getPopupPoint(), form->TreeView->ClientToScreen(punto));
    vcl::testing::ResetPopups();
    // Five pixels above the bottom edge lies below the last node only while the tree is taller
    // than its rows; more nodes in the fixture or a lower tree would put this point on a node.
    vcl::testing::MouseClick(form->TreeView, mbRight, TShiftState(), 5, form->TreeView->getHeight() - 5);
    EXPECT_EQ(vcl::testing::PopupCount(), 0);
    // With AutoPopup on, the VCL would open a menu by itself on a right click, apart from the
    // choice by node tested above.
    for (TPopupMenu* m : {form->PopupMenuArchivo, form->PopupMenuUntitled, form->PopupMenuEnsayo,
                          form->PopupMenuEnsMultiSelect})
        EXPECT_FALSE(m->getAutoPopup());
}

// Compares the same menu in two opposite situations: idle with a valid configuration, a visible
// master curve and a copied test, then busy with none of these.
TEST_F(Form1ArbolTest, FileMenusDisableTheIdleOnlyItemsWhileAnActionRuns) {
    // The file needs both the flag and the curve object; ownership of the object passes to the
    // file with the move.
    auto master = std::make_unique<TEnsayo>();
    a->Config.Flags |= kConfigCurvaMaestra;
    a->setCurvaMaestra(std::move(master));
    ASSERT_TRUE(CopyData);
    // The temporary vector only supplies an array of one pointer and dies at the end of this
    // statement, so the array can be read only during the call.
    CopyData->Copiar(std::vector<TEnsayo*>{b->getEnsayos()[0].get()}.data(), 1);

    // The items are read after a right click, and the click is repeated after each change, because
    // opening the menu is what brings their states up to date.
    Clic(nodos.at("A"), mbRight);
    EXPECT_TRUE(form->PopupMenuArchPatronVisible->getEnabled());
    EXPECT_TRUE(form->PopupMenuArchPatronVisible->getChecked());
    EXPECT_TRUE(form->PopupMenuArchCurvasArchVisible->getChecked());
    EXPECT_FALSE(form->PopupMenuArchCurvasArchPuntosOn->getChecked());
    EXPECT_TRUE(form->PopupMenuArchPegar->getEnabled());
    for (TMenuItem* i : {form->PopupMenuArchGuardar, form->PopupMenuArchGuardarComo,
                         form->PopupMenuArchExportar, form->PopupMenuArchReportar, form->PopupMenuArchCerrar})
        EXPECT_TRUE(i->getEnabled()) << i->getName().str();

    // Four conditions change together: an action runs, the configuration is no longer valid, the
    // master curve is hidden and the copy is empty. The checks below thus show the combined
    // result, not which condition disables which item.
    ThreadProg->setEstado(amEnsayoFrecuencia);
    a->Info.Flags &= ~kInfoArchConfigValida;
    a->getCurvaMaestra()->Ocultar();
    CopyData->Vaciar();
    Clic(nodos.at("A"), mbRight);
    for (TMenuItem* i :
         {form->PopupMenuArchGuardar, form->PopupMenuArchGuardarComo, form->PopupMenuArchExportar,
          form->PopupMenuArchReportar, form->PopupMenuArchCerrar, form->PopupMenuArchPegar})
        EXPECT_FALSE(i->getEnabled()) << i->getName().str();
    EXPECT_FALSE(form->PopupMenuArchPatronVisible->getChecked());
    // Information, visibility and colour stay usable; delete-all is refused by the dispatcher instead.
    for (TMenuItem* i :
         {form->PopupMenuArchInfo, form->PopupMenuArchPatronVisible, form->PopupMenuArchCurvasArchVisible,
          form->PopupMenuArchCurvasArchColor, form->PopupMenuArchVer, form->PopupMenuArchOcultar,
          form->PopupMenuArchDeleteAllTests})
        EXPECT_TRUE(i->getEnabled()) << i->getName().str();

    // The default file has its own menu with its own items, so the same rules are checked again
    // there while the action still runs.
    Clic(nodos.at("D"), mbRight);
    EXPECT_FALSE(form->PopupMenuUntitledPatronVisible->getEnabled()) << "no master curve";
    for (TMenuItem* i : {form->PopupMenuUntitledGuardarComo, form->PopupMenuUntitledExportar,
                         form->PopupMenuUntitledDeleteAllTests, form->PopupMenuUntitledReportar})
        EXPECT_FALSE(i->getEnabled()) << i->getName().str();
    // Only the state goes back to idle. The valid flag was cleared on A and not on the default
    // file, so its report item comes back.
    ThreadProg->setEstado(amInactivo);
    Clic(nodos.at("D"), mbRight);
    EXPECT_TRUE(form->PopupMenuUntitledReportar->getEnabled()) << "the default file's configuration is valid";
    EXPECT_TRUE(form->PopupMenuUntitledDeleteAllTests->getEnabled());
}

// A check mark is read when the menu opens and the click inverts the test's state, so the test
// goes through open, click and open again.
TEST_F(Form1ArbolTest, TestItemsShowTheTestsStateAndToggleIt) {
    TEnsayo* a1 = a->getEnsayos()[1].get();
    Clic(nodos.at("A1"), mbRight);
    EXPECT_TRUE(form->PopupMenuEnsVisible->getChecked());
    EXPECT_FALSE(form->PopupMenuEnsPuntos->getChecked());
    // Click runs the item's handler directly on the selection that the right click left.
    form->PopupMenuEnsVisible->Click();
    form->PopupMenuEnsPuntos->Click();
    EXPECT_FALSE(a1->getVisible());
    // A hidden test's node is marked as cut, which the tree view draws dimmed.
    EXPECT_TRUE(nodos.at("A1")->getCut());
    EXPECT_TRUE(a1->getPuntos());
    Clic(nodos.at("A1"), mbRight);
    EXPECT_FALSE(form->PopupMenuEnsVisible->getChecked());
    EXPECT_TRUE(form->PopupMenuEnsPuntos->getChecked());

    // Several tests at once; the file's own graphs and all its tests through the file menu.
    Clic(nodos.at("A0"));
    // A1 is left out on purpose: it is still hidden from the steps above and shows whether the
    // next two items touch anything outside the selection.
    Clic(nodos.at("A2"), mbLeft, TShiftState() << ssCtrl);
    form->PopupMenuEnsMultiSelectHide->Click();
    EXPECT_FALSE(a->getEnsayos()[0]->getVisible());
    EXPECT_FALSE(a->getEnsayos()[2]->getVisible());
    form->PopupMenuEnsMultiSelectShow->Click();
    EXPECT_TRUE(a->getEnsayos()[0]->getVisible());
    EXPECT_FALSE(a1->getVisible()) << "not selected";
    Seleccionar("A");
    // The file's show item reaches every test of the file, so A1 becomes visible again without
    // being selected.
    form->PopupMenuArchVer->Click();
    EXPECT_TRUE(a1->getVisible());
    // This switches the file's own graphs, whose visibility is separate from that of its tests.
    form->PopupMenuArchCurvasArchVisible->Click();
    EXPECT_FALSE(a->getVisible());
    EXPECT_TRUE(nodos.at("A")->getCut());
    form->PopupMenuArchCurvasArchPuntosOn->Click();
    EXPECT_TRUE(a->getPuntos());
    EXPECT_TRUE(b->getVisible()) << "only the current file";
}

// Two left clicks bring the cycle back to visible, so the right click that follows would be
// noticed if it toggled as well.
TEST_F(Form1ArbolTest, ALeftReleaseOverACycleTogglesIt) {
    TCiclado* ciclo = a->getEnsayos()[0]->getCiclado(0);
    Clic(nodos.at("A0c"));
    EXPECT_FALSE(ciclo->getVisible());
    EXPECT_TRUE(nodos.at("A0c")->getCut());
    Clic(nodos.at("A0c"));
    EXPECT_TRUE(ciclo->getVisible());
    Clic(nodos.at("A0c"), mbRight);
    EXPECT_TRUE(ciclo->getVisible()) << "only the left button";
}

TEST_F(Form1ArbolTest, OnlyTestsCanBeRenamedAndARenamedTestMarksItsFile) {
    // EditText returns false when the tree refuses to open its inline editor for the node.
    EXPECT_FALSE(nodos.at("A")->EditText());
    EXPECT_FALSE(nodos.at("A0c")->EditText());
    // Checked before the rename, so that the mark found at the end can come only from it.
    EXPECT_FALSE(a->getModificado());
    ASSERT_TRUE(nodos.at("A1")->EditText());
    vcl::testing::TypeText(form->TreeView, "Shock 7");
    // The argument of EndEdit is Cancel, so false accepts the typed text. The name then has to
    // reach both the test and its node.
    nodos.at("A1")->EndEdit(false);
    EXPECT_EQ(a->getEnsayos()[1]->getNombre(), "Shock 7");
    EXPECT_EQ(nodos.at("A1")->getText(), "Shock 7");
    EXPECT_TRUE(a->getModificado());
    EXPECT_FALSE(b->getModificado());
}

// Follows the copies through a refused paste and an accepted one: the first keeps them, the second
// uses them up.
TEST_F(Form1ArbolTest, CopiedTestsPasteIntoAFileOfTheSameConfigurationLastSelectedFirst) {
    TArchivo* c = AbrirArchivo("C.kel");
    TArchivo* frecuencia = AbrirArchivo("F.kel");
    // A different test kind is enough to make this file's configuration differ from that of A,
    // where the copies come from.
    frecuencia->Config.TipoEnsayo = 0;
    // Only the two tests to be copied get names, so their order can be read in the target file; A1
    // keeps Test1.
    a->getEnsayos()[0]->setNombre("first");
    a->getEnsayos()[2]->setNombre("second");
    Clic(nodos.at("A0"));
    Clic(nodos.at("A2"), mbLeft, TShiftState() << ssCtrl);
    Clic(nodos.at("A2"), mbRight);
    ASSERT_EQ(vcl::testing::LastPopup(), form->PopupMenuEnsMultiSelect);
    form->PopupMenuEnsMultiSelectCopiar->Click();
    ASSERT_TRUE(CopyData->HayDatos());

    // Another test kind: refused, and the copies are kept for a file that fits.
    form->TreeView->setSelected(frecuencia->Nodo);
    // The answer has to be queued before the command runs, because the message box is modal and is
    // answered from inside Despachar.
    Script(vcl::testing::Answer(IDOK));
    Despachar(cpPegar);
    EXPECT_EQ(vcl::testing::LastShown().text, Enmarcado("Test configuration do not match"));
    EXPECT_TRUE(frecuencia->getEnsayos().empty());
    EXPECT_TRUE(CopyData->HayDatos());

    form->TreeView->setSelected(c->Nodo);
    Despachar(cpPegar);
    // A0 was selected first and A2 last, so the paste gives second before first.
    EXPECT_EQ(NombresEnsayos(c), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(c->Nodo->getCount(), 2);
    EXPECT_EQ(NombresEnsayos(a), (std::vector<std::string>{"first", "Test1", "second"}))
        << "copies were pasted";
    // An accepted paste empties the copy, so the count of one at the end belongs to B0 alone.
    EXPECT_FALSE(CopyData->HayDatos());

    // The one-test menu copies its test.
    Clic(nodos.at("B0"), mbRight);
    form->PopupMenuEnsCopiar->Click();
    ASSERT_EQ(CopyData->getCantidad(), 1);
}

TEST_F(Form1ArbolTest, TestAndFileColoursComeFromTheColourDialog) {
    TEnsayo* a1 = a->getEnsayos()[1].get();
    const TColor antes = a1->getColor();
    Clic(nodos.at("A1"), mbRight);
    // The answers are used in order: the first click on the item chooses a colour, the second one
    // cancels.
    Script({vcl::testing::ChooseColor(0x00A0B0), vcl::testing::CancelColor()});
    form->PopupMenuEnsColor->Click();
    // The dialog must open on the test's present colour, which is why it was saved before the
    // change.
    EXPECT_EQ(vcl::testing::LastShown().color, antes);
    EXPECT_EQ(a1->getColor(), 0x00A0B0);
    EXPECT_TRUE(a->getModificado());
    // The mark is cleared so that a cancelled dialog that set it again would be seen.
    a->setModificado(false);
    form->PopupMenuEnsColor->Click();
    EXPECT_EQ(a1->getColor(), 0x00A0B0);
    EXPECT_FALSE(a->getModificado()) << "cancelled";

    Clic(nodos.at("B"), mbRight);
    Script(vcl::testing::ChooseColor(0x112233));
    form->PopupMenuArchCurvasArchColor->Click();
    EXPECT_EQ(b->getColor(), 0x112233);
    EXPECT_TRUE(b->getModificado());
    Clic(nodos.at("D"), mbRight);
    Script(vcl::testing::ChooseColor(0x445566));
    form->PopupMenuUntitledCurvasArchColor->Click();
    EXPECT_EQ(ArchivoDefault->getColor(), 0x445566);
}

TEST_F(Form1ArbolTest, InformationDialogsGetTheirFileOrTestAndAnOkMarksTheTestsFile) {
    TEnsayo* a2 = a->getEnsayos()[2].get();
    // Clicks the middle of a control with the mouse, so the dialog closes by its own button and
    // not by a result set from outside.
    auto pulsar = [](TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
    };
    // The lambda runs while the dialog is open, the only time the global pointer can be followed.
    // A failed ASSERT in it leaves the lambda, not the test.
    Script(vcl::testing::AnswerModal(mrCancel, [&] {
        ASSERT_NE(DialogInfoEnsayo, nullptr) << "kept while shown";
        EXPECT_EQ(DialogInfoEnsayo->Ensayo, a2);
    }));
    Clic(nodos.at("A2"), mbRight);
    form->PopupMenuEnsInfo->Click();
    EXPECT_FALSE(a->getModificado());
    // With mrNone the script itself does not close the dialog; the mrOk checked below has to come
    // from ButtonOk.
    Script(vcl::testing::AnswerModal(mrNone, [&] { pulsar(DialogInfoEnsayo->ButtonOk); }));
    form->PopupMenuEnsInfo->Click();
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    EXPECT_TRUE(a->getModificado());
    EXPECT_EQ(DialogInfoEnsayo, nullptr);

    TArchivo* visto = nullptr;
    // The file is copied out to a local here because DialogInfoArchivo is null again once the
    // dialog has closed.
    Script(vcl::testing::AnswerModal(mrCancel, [&] { visto = DialogInfoArchivo->Archivo; }));
    Clic(nodos.at("B"), mbRight);
    form->PopupMenuArchInfo->Click();
    EXPECT_EQ(visto, b);
    EXPECT_FALSE(b->getModificado()) << "cancelled";
    EXPECT_EQ(DialogInfoArchivo, nullptr);
}

// Only the link from item to command code is tested: a recorder replaces each command's handler,
// so nothing is saved, closed or deleted.
TEST_F(Form1ArbolTest, ItemsThatAreCommandsPostTheirCode) {
    struct Caso {
        std::string nodo;
        TMenuItem* TForm1::*item;
        TComandoProg codigo;
    };
    const Caso casos[] = {
        {"A", &TForm1::PopupMenuArchGuardar, cpGuardar},
        {"D", &TForm1::PopupMenuArchGuardar, cpGuardarComo}, // the shared handler, on the default file
        {"A", &TForm1::PopupMenuArchGuardarComo, cpGuardarComo},
        {"A", &TForm1::PopupMenuArchExportar, cpExportar},
        {"A", &TForm1::PopupMenuArchReportar, cpReportar},
        {"A", &TForm1::PopupMenuArchPegar, cpPegar},
        {"A", &TForm1::PopupMenuArchDeleteAllTests, cpDeleteAllTests},
        {"A", &TForm1::PopupMenuArchCerrar, cpCerrar},
        {"D", &TForm1::PopupMenuUntitledConfigEns, cpConfigEns},
        {"D", &TForm1::PopupMenuUntitledGuardarComo, cpGuardarComo},
        {"D", &TForm1::PopupMenuUntitledExportar, cpExportar},
        {"D", &TForm1::PopupMenuUntitledReportar, cpReportar},
        {"D", &TForm1::PopupMenuUntitledPegar, cpPegar},
        {"D", &TForm1::PopupMenuUntitledDeleteAllTests, cpDeleteAllTests},
        {"A1", &TForm1::PopupMenuEnsBorrar, cpEnsBorrar},
        {"A1", &TForm1::PopupMenuEnsMultiSelectDelete, cpEnsBorrar},
    };
    for (const Caso& c : casos) {
        Seleccionar(c.nodo);
        // Reset for each case, so a code recorded by the previous one cannot make this one pass.
        TComandoProg visto = TComandoProg{};
        ThreadProg->setManejador(c.codigo, [&visto, codigo = c.codigo] { visto = codigo; });
        (form->*c.item)->Click();
        // The item's click only posts the code; the recorder runs when the command is dispatched
        // here.
        ThreadProg->DespacharComando();
        EXPECT_EQ(visto, c.codigo) << (form->*c.item)->getName().str();
        // The recorder holds a reference to visto, which ends with this turn of the loop, so it
        // must be removed before then.
        ThreadProg->setManejador(c.codigo, nullptr);
    }
}

TEST_F(Form1ArbolTest, RelabellingFollowsTheLanguageInMenusAndCycleNodes) {
    // Language 1 is Spanish and 0 English. The change takes effect in the captions only through
    // ActualizarInterfaz.
    Entorno->Config.Idioma = 1;
    form->ActualizarInterfaz();
    EXPECT_EQ(nodos.at("A0c")->getText(), "Curva0") << "the unnamed cycle's Spanish text";
    struct Caso {
        TMenuItem* TForm1::*item;
        const char* ingles;
        const char* espanol;
    };
    const Caso casos[] = {
        {&TForm1::PopupMenuUntitledConfigEns, "Test configuration...", "Configuración de ensayo..."},
        {&TForm1::PopupMenuUntitledDeleteAllTests, "Delete all tests", "Eliminar todos los ensayos"},
        {&TForm1::PopupMenuEnsMultiSelectCopiar, "Copy", "Copiar"},
        {&TForm1::PopupMenuArchInfo, "Information...", "Información..."},
        {&TForm1::PopupMenuArchCerrar, "Close", "Cerrar"},
        {&TForm1::PopupMenuEnsMultiSelectDelete, "Delete", "Eliminar"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ((form->*c.item)->getCaption().ToUtf8(), c.espanol);
    // Going back to English shows that each refresh writes the captions afresh and that the order
    // of languages does not matter.
    Entorno->Config.Idioma = 0;
    form->ActualizarInterfaz();
    for (const Caso& c : casos)
        EXPECT_EQ((form->*c.item)->getCaption().ToUtf8(), c.ingles);
    EXPECT_EQ(nodos.at("A0c")->getText(), "Trace0");
}

} // namespace
