// Preset test files: "Save..." writes the configuration and master curve of the form into a file of its own,
// "Load..." brings a file's configuration and master curve into the form; the master curve's "Load" takes the
// first test with samples of another file.

#include "tests/test_dialogs/BancoDialogo.h"

#include "records/Ensayo.h"

namespace {

using namespace banco;
using vcl::testing::Answer;
using vcl::testing::CancelFile;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// Offset 1832. It fits the files saved from the form here, but not Preset(), whose curve table
// moves TInfoArch further on.
constexpr std::size_t kInfo = 12 + 1820; // TInfoArch of a file without curve tables

class Presets : public BancoDialogo {
protected:
    // Base set-up first, then a machine of 50 mm stroke for each test; that stroke, not the one in
    // a loaded preset, is what the stored configuration must carry.
    void SetUp() override {
        BancoDialogo::SetUp();
        Maquina(50);
    }

    // A preset of two frequency rows, with blocks of the other kinds and a curve table of its own.
    kel::Image Preset() {
        kel::File f;
        f.config.sweepRows = 2;
        f.config.sweep0 = 1.5;
        f.config.staticFlags = 0x25;
        f.config.curve0 = {1.0f, 2.0f, 3.0f};
        kel::Image img = kel::Build(f);
        RecordBytes& r = img.bytes;
        // Put straight into the image: + 8 addresses the second double of an array, so row 2 gets
        // sweep 2.5 and step 1.0. r refers to img.bytes, so the changes are in what is returned.
        r.put<double>(kBarridos + 8, 2.5).put<double>(kPasos + 8, 1.0).put<std::int32_t>(kCantCiclosProm, 5);
        r.put<double>(kB + 8, 12.5).put<double>(kC + 952, 7.5).put<std::int32_t>(kC + 8, 3);
        return img;
    }

    void Cargar(const std::string& nombre) {
        // The file choice is scripted first, because the dialog runs inside the button press.
        Script(ChooseFile(WindowKind::OpenDialog, Ruta(nombre)));
        Pulsar(dlg->ButtonCargarConfigEnsayo);
    }
};

TEST_F(Presets, SaveWritesTheConfigurationAndTheMasterCurveInUseIntoAFileWithoutTests) {
    ArchivoConMaestra(0);
    Abrir();
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("Preset")));
    Pulsar(dlg->ButtonGuardarConfigEnsayo);
    const vcl::testing::Shown guardar = vcl::testing::LastShown();
    EXPECT_EQ(guardar.caption, "Save");
    EXPECT_EQ(guardar.filter, "Standard file (.kel)|*.kel");
    EXPECT_TRUE(dlg->SaveDialog->getOptions().Contains(ofOverwritePrompt));
    EXPECT_TRUE(dlg->getVisible());

    RecordBytes p;
    p.append(dir.read("Preset.kel")); // the default extension was added
    ASSERT_GT(p.size(), kInfo + 32);
    EXPECT_EQ(p.get<std::int32_t>(8), 15);
    EXPECT_EQ(p.get<std::uint32_t>(kFlags), 1u);
    EXPECT_DOUBLE_EQ(p.get<double>(kCarrera), 50.0);
    EXPECT_EQ(p.get<std::uint32_t>(kInfo), 1u) << "a valid configuration";
    EXPECT_EQ(p.get<std::int32_t>(kInfo + 24), 0) << "no tests";
    // 1832 + 32 + 12 = 1876: the three empty texts take 4 bytes each, and the master curve starts
    // right behind them.
    const std::size_t maestra = kInfo + 32 + 12; // after three empty texts
    ASSERT_GT(p.size(), maestra + 1820 + 280) << "the master curve follows";
    EXPECT_EQ(p.get<std::int32_t>(maestra + 24), 0) << "of the frequency kind";

    // Without the master box the master curve stays out; the form as typed goes in.
    Marcar(dlg->CheckBoxPatron);
    // Two sweeps, so that this file can be told from the default file with its one.
    Filas(2);
    Celda(0, 2, "1");
    Celda(1, 2, "2");
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("SinMaestra.kel")));
    Pulsar(dlg->ButtonGuardarConfigEnsayo);
    RecordBytes s;
    s.append(dir.read("SinMaestra.kel"));
    EXPECT_EQ(s.get<std::uint32_t>(kFlags), 0u);
    EXPECT_EQ(s.get<std::int32_t>(kCantBarridos), 2);
    EXPECT_DOUBLE_EQ(s.get<double>(kBarridos + 8), 2.0);
    // Exactly 1876 bytes: the file ends where the master curve would start, so none was written.
    EXPECT_EQ(s.size(), kInfo + 32 + 12);
    EXPECT_DOUBLE_EQ(dlg->ConfigTrabajo.ConformEnsAmort.Barridos[1], 2.0) << "the form was read";
    EXPECT_EQ(Guardado().get<std::int32_t>(kCantBarridos), 1) << "the default file is not touched";
}

TEST_F(Presets, ACheckThatFailsBeforeSavingAsksForNoFileAndKeepsTheWorkingConfiguration) {
    Abrir();
    Celda(1, 1, "9");
    // Taken after typing 9 Hz, which is above the limit of 6, so equality later shows that a
    // failed check leaves no part of the form in ConfigTrabajo.
    const std::vector<unsigned char> trabajo = Imagen(dlg->ConfigTrabajo);
    // Only the message box is answered. No file choice is scripted, as no file dialog may open.
    Script(Answer(IDOK));
    Pulsar(dlg->ButtonGuardarConfigEnsayo);
    EXPECT_EQ(Mensajes(),
              std::vector<std::string>{Enmarcado("Shock frequency must be less than or equal to 6 Hz")});
    EXPECT_EQ(Imagen(dlg->ConfigTrabajo), trabajo);
}

TEST_F(Presets, LoadThenOkGivesTheDefaultFileThePresetsWholeConfiguration) {
    const kel::Image preset = Preset();
    dir.write("Preset.kel", preset.bytes.bytes());
    Abrir();
    Cargar("Preset.kel");
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_EQ(G()->getRowCount(), 3);
    EXPECT_EQ(Texto(1, 2), "2.5");
    EXPECT_EQ(T().ComboBoxCantCiclosProm->getText(), "5");
    Pulsar(dlg->ButtonOk);

    const std::vector<unsigned char> guardado = Disco();
    const std::vector<unsigned char>& esperado = preset.bytes.bytes();
    // tramo slices by iterator, so the length is checked first. The + 12 is the curve table: three
    // floats of 4 bytes.
    ASSERT_GE(guardado.size(), kFinConfig + 12);
    auto tramo = [](const std::vector<unsigned char>& v, std::size_t desde, std::size_t hasta) {
        return std::vector<unsigned char>(v.begin() + desde, v.begin() + hasta);
    };
    // The comparison runs in two pieces around the 8 bytes of the stroke, which OK replaces with
    // the machine's. Starting at 12 skips the bytes ahead of the configuration.
    EXPECT_EQ(tramo(guardado, 12, kCarrera), tramo(esperado, 12, kCarrera)) << "header and block A as loaded";
    EXPECT_DOUBLE_EQ(Guardado().get<double>(kCarrera), 50.0) << "the machine's stroke";
    EXPECT_EQ(tramo(guardado, kCarrera + 8, kFinConfig + 12), tramo(esperado, kCarrera + 8, kFinConfig + 12))
        << "the blocks of the other kinds and the curve table too";
}

TEST_F(Presets, LoadThenCancelLeavesTheDefaultFileAsItWas) {
    dir.write("Preset.kel", Preset().bytes.bytes());
    const std::vector<unsigned char> antes = Disco();
    Abrir();
    Cargar("Preset.kel");
    Pulsar(dlg->ButtonCancel);
    EXPECT_EQ(Disco(), antes);
    // The loaded preset has two sweeps; 1 here shows that the configuration in memory was not
    // replaced either.
    EXPECT_EQ(ArchivoDefault->Config.ConformEnsAmort.CantBarridos, 1);
}

TEST_F(Presets, FilesWithoutAUsableConfigurationOrMasterCurveAreRefusedAndChangeNothing) {
    kel::File importado; // what the import of a foreign file gives: no valid configuration
    // A file saved with a valid configuration carries 1 here; with 0 the load is refused even
    // though the file holds a test.
    importado.infoFlags = 0;
    importado.tests = {EnsayoDe(0, "Run1")};
    dir.write("Importado.kel", kel::Build(importado).bytes.bytes());
    kel::File otroTipo;
    otroTipo.tests = {EnsayoDe(4, "Line")};
    dir.write("Linea.kel", kel::Build(otroTipo).bytes.bytes());
    kel::File curva;
    curva.tests = {EnsayoDe(2, "Curve")};
    dir.write("Curva.kel", kel::Build(curva).bytes.bytes());
    kel::File sinDatos;
    kel::Test vacio = EnsayoDe(0, "NoSamples");
    // With its flags at 0 the test counts as one that kept no samples, so there is no curve to
    // take.
    vacio.flags = 0;
    sinDatos.tests = {vacio};
    dir.write("SinDatos.kel", kel::Build(sinDatos).bytes.bytes());
    dir.write("Texto.txt", {'h', 'i'});

    const std::string sinConfig =
        Enmarcado("The selected test file does not have a valid test configuration");
    const std::string sinPatron = Enmarcado("The selected test file does not have a valid master curve");
    struct Caso {
        const char* porQue;
        TButton* TDialogConfigEnsayo::*boton;
        int tipo;
        const char* archivo;
        std::vector<std::string> mensajes;
    };
    // Messages are listed in the order shown: a file of the wrong type first gives that complaint,
    // then the same refusal as an unusable configuration.
    const Caso casos[] = {
        {"a preset without a valid configuration",
         &TDialogConfigEnsayo::ButtonCargarConfigEnsayo,
         0,
         "Importado.kel",
         {sinConfig}},
        {"a preset that is no test file",
         &TDialogConfigEnsayo::ButtonCargarConfigEnsayo,
         0,
         "Texto.txt",
         {Enmarcado("Wrong file type"), sinConfig}},
        {"a master curve of another kind than the selected",
         &TDialogConfigEnsayo::ButtonCargarPatron,
         0,
         "Linea.kel",
         {sinPatron}},
        {"a master curve of a curve kind, selected",
         &TDialogConfigEnsayo::ButtonCargarPatron,
         2,
         "Curva.kel",
         {sinPatron}},
        {"a file whose tests kept no samples",
         &TDialogConfigEnsayo::ButtonCargarPatron,
         0,
         "SinDatos.kel",
         {sinPatron}},
    };
    // Needed for kind 2, which would otherwise be a disabled test.
    Entorno->Config.Opciones |= kOpcEnsayoCurvaPers;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porQue);
        Abrir();
        // The button that loads a master curve is enabled only while this box is ticked. The
        // default file has no master curve here, so the click ticks it.
        Marcar(dlg->CheckBoxPatron);
        Elegir(dlg->ComboBoxTipoEns, c.tipo);
        // Taken after the box and the kind are set, so that only the refused load could make a
        // difference.
        const std::vector<unsigned char> trabajo = Imagen(dlg->ConfigTrabajo);
        Script(ChooseFile(WindowKind::OpenDialog, Ruta(c.archivo)));
        // One OK for each expected box; they are answered in turn during the single press below.
        for (std::size_t i = 0; i < c.mensajes.size(); ++i)
            Script(Answer(IDOK));
        Pulsar(dlg->*c.boton);
        EXPECT_EQ(Mensajes(), c.mensajes);
        EXPECT_EQ(dlg->Patron, nullptr);
        EXPECT_EQ(Imagen(dlg->ConfigTrabajo), trabajo);
        EXPECT_EQ(dlg->ComboBoxTipoEns->getItemIndex(), c.tipo);
    }

    // A preset without a master curve drops the window's copy; a cancelled dialog changes nothing.
    ArchivoConMaestra(0);
    dir.write("Preset.kel", Preset().bytes.bytes());
    Abrir();
    // The copy must exist first, or the null expected at the end would prove nothing.
    ASSERT_NE(dlg->Patron, nullptr);
    Script(CancelFile(WindowKind::OpenDialog));
    Pulsar(dlg->ButtonCargarConfigEnsayo);
    EXPECT_NE(dlg->Patron, nullptr);
    Cargar("Preset.kel");
    EXPECT_EQ(dlg->Patron, nullptr);
    EXPECT_FALSE(dlg->CheckBoxPatron->getChecked());
}

} // namespace
