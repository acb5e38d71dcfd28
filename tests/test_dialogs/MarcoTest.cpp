// The frame of the test configuration window: what it shows for each kind and option, its master-curve copy
// and state, the question about the file's tests on OK, and the ways it closes.

#include "tests/test_dialogs/BancoDialogo.h"

#include "records/Ensayo.h"

namespace {

using namespace banco;
using vcl::testing::Answer;
using vcl::testing::CloseWindow;
using vcl::testing::Script;

// TInfoArch starts at 12 + 1820 = 1832 and the number of tests lies 24 bytes into it. A curve
// table would push it further back, so this holds only for files without one.
constexpr std::size_t kCantEnsayos = 12 + 1820 + 24; // TInfoArch of a file without curve tables

class Marco : public BancoDialogo {};

TEST_F(Marco, EachKindShowsItsGroupOrTheDisabledOneAndTheAdvancedGroupsOnlyWithTheirOption) {
    // Kinds 0, 2 and 4 are allowed here; kinds 1 and 3 stay off, so choosing either has to bring
    // up the disabled group.
    Entorno->Config.Opciones = kOpcEnsayoFrecuencia | kOpcEnsayoCurvaPers | kOpcEnsayoLineaProd;
    Maquina(50);
    Abrir();
    EXPECT_EQ(dlg->getCaption(), "Test configuration");
    EXPECT_EQ(dlg->getFormStyle(), fsNormal);
    EXPECT_EQ(dlg->getBorderStyle(), bsDialog);
    EXPECT_EQ(dlg->getPosition(), poScreenCenter);
    EXPECT_TRUE(dlg->ButtonCancel->getCancel());
    ASSERT_EQ(dlg->ComboBoxTipoEns->getItems()->getCount(), 5);
    EXPECT_EQ(dlg->ComboBoxTipoEns->getItems()->getString(4), "Production line frequency test");
    EXPECT_FALSE(dlg->GroupBoxStorage->getVisible());
    EXPECT_FALSE(S().GroupBoxChequeoCarreraEnsDin->getVisible());
    EXPECT_EQ(dlg->LabelPatron_UmbralDispNeg->getCaption(), "Negative deviation threshold [%]:");

    struct Caso {
        int tipo;
        TGroupBox* TDialogConfigEnsayo::*grupo;
        bool patron;  // the master-curve group shown
        bool pasos;   // the step column shown
        bool limites; // the limit columns shown
    };
    const Caso casos[] = {
        {0, &TDialogConfigEnsayo::GroupBoxConformEnsAmort, true, true, false},
        {1, &TDialogConfigEnsayo::GroupBoxEnsayoDeshabilitado, true, true, false}, // option off
        {2, &TDialogConfigEnsayo::GroupBox_TrackAny, true, true, false},
        {3, &TDialogConfigEnsayo::GroupBoxEnsayoDeshabilitado, true, true, false},
        {4, &TDialogConfigEnsayo::GroupBoxConformEnsAmort, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Elegir(dlg->ComboBoxTipoEns, c.tipo);
        // Checking the five groups each time proves that the one shown before was hidden, as well
        // as that the new one appeared.
        for (TGroupBox* g :
             {dlg->GroupBoxConformEnsAmort, dlg->GroupBoxConformEnsTrav, dlg->GroupBox_TrackAny,
              dlg->GroupBox_TrackSin, dlg->GroupBoxEnsayoDeshabilitado})
            EXPECT_EQ(g->getVisible(), g == dlg->*c.grupo);
        EXPECT_EQ(dlg->GroupBoxPatron->getVisible(), c.patron);
        // A hidden column is one of width 0. Columns 3 and 6 are the first and last limit columns.
        EXPECT_EQ(G()->getColWidths(0) > 0, c.pasos);
        EXPECT_EQ(G()->getColWidths(3) > 0, c.limites);
        EXPECT_EQ(G()->getColWidths(6) > 0, c.limites);
    }
    EXPECT_FALSE(dlg->GroupBoxEnsayoDeshabilitado->getEnabled());
    EXPECT_EQ(dlg->LabelEnsayoDeshabilitado->getCaption(), "Test disabled");

    Entorno->Config.Opciones |= kOpcConfigAvanzada;
    Abrir();
    EXPECT_TRUE(dlg->GroupBoxStorage->getVisible());
    EXPECT_TRUE(S().GroupBoxChequeoCarreraEnsDin->getVisible());
}

TEST_F(Marco, WorksOnACopyOfTheMasterCurveAndShowsTheFilesOwnAgainWhenItCloses) {
    ArchivoConMaestra(0);
    TEnsayo* maestra = ArchivoDefault->getCurvaMaestra();
    // Guards the dereferences below; later checks compare against this pointer to tell the file's
    // own curve from the window's copy.
    ASSERT_NE(maestra, nullptr);
    Abrir();
    ASSERT_NE(dlg->Patron, nullptr);
    EXPECT_NE(dlg->Patron.get(), maestra);
    EXPECT_EQ(dlg->Patron->getNombre(), "Master") << "the copy keeps the master's name";
    EXPECT_FALSE(maestra->getVisible()) << "the file's own master curve is hidden";
    EXPECT_TRUE(dlg->Patron->getVisible());
    EXPECT_TRUE(dlg->CheckBoxPatron->getChecked());
    EXPECT_FALSE(dlg->GroupBoxConformEnsAmort->getEnabled()) << "its parameters come from the master curve";
    EXPECT_TRUE(dlg->EditPatron_UmbralDispPos->getEnabled());

    // Another kind only hides the copy. It is not dropped, because going back to kind 0 must show
    // it again without a new load.
    Elegir(dlg->ComboBoxTipoEns, 4);
    EXPECT_FALSE(dlg->Patron->getVisible()) << "shown only while its kind is selected";
    Elegir(dlg->ComboBoxTipoEns, 0);
    EXPECT_TRUE(dlg->Patron->getVisible());

    // Marcar clicks the box, which is ticked here, so this clears it: the parameters become
    // editable and the controls that belong to the master curve are disabled.
    Marcar(dlg->CheckBoxPatron);
    EXPECT_TRUE(dlg->GroupBoxConformEnsAmort->getEnabled());
    EXPECT_FALSE(dlg->ButtonCargarPatron->getEnabled());
    EXPECT_FALSE(dlg->EditPatron_UmbralDispNeg->getEnabled());
    EXPECT_FALSE(dlg->Patron->getVisible());

    const std::vector<unsigned char> antes = Disco();
    // Escape works as ButtonCancel, the window's cancel button. The copy is released and the
    // file's own curve shown again, even though the master box was cleared before.
    Tecla(dlg, VK_ESCAPE);
    EXPECT_FALSE(dlg->getVisible());
    EXPECT_EQ(dlg->Patron, nullptr);
    EXPECT_TRUE(maestra->getVisible());
    EXPECT_EQ(principal.flags, 0);
    EXPECT_EQ(Disco(), antes);
    EXPECT_EQ(ArchivoDefault->getCurvaMaestra(), maestra);
}

TEST_F(Marco, CancelAndTheCloseBoxStoreNothingAndANewWindowShowsTheFilesConfiguration) {
    Maquina(50);
    const std::vector<unsigned char> antes = Disco();
    for (int forma = 0; forma < 2; ++forma) {
        Abrir();
        // Set by hand after opening, so that the 0 below proves the closing cleared it and is not
        // just its starting value.
        principal.flags = 1;
        Filas(4);
        Celda(1, 1, "3");
        if (forma == 0)
            Pulsar(dlg->ButtonCancel);
        else
            dlg->Close(); // the window's close box
        EXPECT_FALSE(dlg->getVisible());
        EXPECT_EQ(principal.flags, 0);
        EXPECT_EQ(Disco(), antes);
    }
    Abrir();
    // Two grid rows are the title and one sweep: the four rows and the 3 Hz typed above are gone.
    EXPECT_EQ(G()->getRowCount(), 2);
    EXPECT_EQ(Texto(1, 1), "1");
}

TEST_F(Marco, TickedByKeyboardTheMasterBoxShowsTheMastersParametersAndOkStoresThem) {
    Maquina(50);
    kel::File master;
    kel::Test t = EnsayoDe(0, "Reference");
    // One sweep of 2.5 Hz, unlike the 4 typed into the form, so the text shown after loading tells
    // whose parameters they are.
    t.config.sweepRows = 1;
    t.config.sweep0 = 2.5;
    master.tests = {t};
    dir.write("Reference.kel", kel::Build(master).bytes.bytes());
    Abrir();
    Celda(1, 1, "4");

    Script(vcl::testing::ChooseFile(vcl::testing::WindowKind::OpenDialog, Ruta("Reference.kel")));
    ASSERT_FALSE(dlg->ButtonCargarPatron->getEnabled());
    Tecla(dlg->CheckBoxPatron, VK_SPACE);
    ASSERT_TRUE(dlg->ButtonCargarPatron->getEnabled());
    Pulsar(dlg->ButtonCargarPatron);
    const vcl::testing::Shown abierto = vcl::testing::LastShown();
    EXPECT_EQ(abierto.caption, "Abrir...");
    EXPECT_EQ(abierto.filter, "Standard file (.kel)|*.kel");
    ASSERT_NE(dlg->Patron, nullptr);
    EXPECT_EQ(dlg->Patron->getNombre(), "Master curve");
    EXPECT_EQ(dlg->Patron->getColor(), static_cast<TColor>(0x808080));
    EXPECT_EQ(Texto(1, 1), "2.5") << "the master's own sweep";
    EXPECT_FALSE(dlg->GroupBoxConformEnsAmort->getEnabled());

    Pulsar(dlg->ButtonOk);
    const RecordBytes b = Guardado();
    // Flag 1 marks the master curve as in use. The sweep stored next to it is the master's 2.5,
    // not the 4 typed earlier.
    EXPECT_EQ(b.get<std::uint32_t>(kFlags), 1u);
    EXPECT_DOUBLE_EQ(b.get<double>(kBarridos), 2.5);
    ASSERT_NE(ArchivoDefault->getCurvaMaestra(), nullptr);
    EXPECT_EQ(ArchivoDefault->getCurvaMaestra()->getNombre(), "Master curve");
    // Read back by a second TArchivo, so the check covers what is on disk and not the object in
    // memory.
    TArchivo leido(Ruta("Default.kel"));
    ASSERT_TRUE(leido.Cargar());
    EXPECT_NE(leido.getCurvaMaestra(), nullptr) << "saved with its master curve";
}

TEST_F(Marco, OkOnAFileWithTestsAsksWhetherToKeepThem) {
    Maquina(50);
    kel::File f;
    f.tests = {EnsayoDe(0, "T0"), EnsayoDe(0, "T1")};
    const std::string pregunta =
        Enmarcado("\"Default\" contains tests that will be deleted. Would you like to save them?");

    struct Caso {
        const char* porQue;
        vcl::testing::Reply respuesta;
        bool guardado;
    };
    // Order matters: the Yes case must stay last, because the save-as count checked after the loop
    // comes from the final round only.
    const Caso casos[] = {
        {"No deletes them and stores the configuration", Answer(IDNO), true},
        {"closing the box stores nothing", CloseWindow(), false},
        {"Yes with a save-as that did not happen stores nothing", Answer(IDYES), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porQue);
        // Each case needs the two tests back, since answering No deletes them from the file.
        ArchivoDefaultDe(f);
        Abrir();
        principal = VentanaPrincipalFalsa();
        // Two rows differ from the file's configuration, so a store that should not happen would
        // change the bytes on disk.
        Filas(2);
        Celda(1, 2, "3");
        const std::vector<unsigned char> antes = Disco();
        Script(c.respuesta);
        Pulsar(dlg->ButtonOk);
        const vcl::testing::Shown caja = vcl::testing::LastShown();
        EXPECT_EQ(caja.text.str(), pregunta);
        EXPECT_EQ(caja.buttons, MB_YESNO);
        EXPECT_EQ(caja.icon, 0);
        // The window closes only when the configuration was stored; otherwise the operator keeps
        // the form as typed.
        EXPECT_EQ(dlg->getVisible(), !c.guardado);
        if (c.guardado) {
            const RecordBytes b = Guardado();
            EXPECT_EQ(b.get<std::int32_t>(kCantEnsayos), 0);
            EXPECT_EQ(b.get<std::int32_t>(kCantBarridos), 2);
            EXPECT_TRUE(ArchivoDefault->getEnsayos().empty());
        } else {
            EXPECT_EQ(Disco(), antes);
            EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 2u);
        }
    }
    // The fake main window is reset in each round, so this 1 belongs to the Yes answer: save-as
    // was asked for once, and as it did not happen, the tests stayed.
    EXPECT_EQ(principal.guardarComo, 1);
}

TEST_F(Marco, CountsBelowOneInAStoredConfigurationAreShownAndStoredAsOne) {
    Maquina(50);
    kel::File f;
    f.config.sweepRows = 0;
    kel::Image img = kel::Build(f);
    img.bytes.put<std::int32_t>(kCantCiclosProm, -3);
    dir.write("Default.kel", img.bytes.bytes());
    // The load itself must accept counts of 0 and -3, otherwise the window could not be opened on
    // them.
    ASSERT_TRUE(ArchivoDefault->Cargar());
    Abrir();
    EXPECT_EQ(T().ComboBoxCantBarridos->getText(), "1");
    EXPECT_EQ(T().ComboBoxCantCiclosProm->getText(), "1");
    EXPECT_EQ(G()->getRowCount(), 2);
    // OK without any edit: the counts shown as 1 have to reach the file and replace the 0 and the
    // -3.
    Pulsar(dlg->ButtonOk);
    const RecordBytes b = Guardado();
    EXPECT_EQ(b.get<std::int32_t>(kCantBarridos), 1);
    EXPECT_EQ(b.get<std::int32_t>(kCantCiclosProm), 1);
}

} // namespace
