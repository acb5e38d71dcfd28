// The information and import dialogs on the running main window with the simulated Kel II: the import of
// an export through command 105 and the main window's open dialog, and a frequency test measured with code
// 1 shown in the test dialog from the tree's popup item, whose OK rebuilds the test's series and marks the
// file changed.

#include "tests/shell/ProgramaKelII.h"

#include "charts/AdaptadorGraficosCiclo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TestingInput.h"
#include "platform/vcl/TreeView.h"
#include "records/Ensayo.h"
#include "records/GraficosCiclo.h"
#include "shell/Comun.h"
#include "test_dialogs/DialogImportar.h"
#include "test_dialogs/DialogInfoEnsayo.h"

#include <map>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// What the charts are asked to build; the cycles get no series.
class GraficosRegistrados : public TGraficosCiclo {
public:
    // Calls are counted per cycle and the other arguments ignored, so a test can tell a cycle
    // built once from one built twice or left out.
    void CrearSeries(TCiclado& c, std::uint32_t, TColor, bool, double, double, double, double, bool,
                     double) override {
        ++series[&c];
    }
    void AgregarATabla(TCiclado&) override {}
    void BorrarDeTabla(TCiclado&) override {}
    void setImagenFila(TCiclado&, int) override {}
    // Names are kept in call order, repeats included, so comparing the whole list also catches a
    // second call for the same test.
    void BorrarEnsayosGraficados(const AnsiString& nombre) override { olvidados.push_back(nombre.str()); }
    bool VentanaResumenVisible() override { return false; }
    void CrearSeriesResumen(TEnsayo&) override {}
    void CrearGraficosResumen(TArchivo&) override {}

    std::map<const TCiclado*, int> series;
    std::vector<std::string> olvidados;
};

class DialogosInformacionKelII : public ProgramaKelII {
protected:
    void TearDown() override {
        // The program's own chart side back, so the closing removes the cycles' table rows with the files.
        TAdaptadorGraficosCiclo::Instalar();
        ProgramaKelII::TearDown();
    }
    // Half the width and half the height put the click at the control's centre, whatever its size.
    static void Pulsar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
    }
    // Lives in the fixture, so it outlasts TearDown, which takes the global chart pointer off it
    // before it is destroyed.
    GraficosRegistrados graficos;
};

TEST_F(DialogosInformacionKelII, Code105ImportsAnExportIntoANewUnsavedOpenFileWithItsTestInTheTree) {
    // One run, hence one test expected in the tree. The eight samples go once round a cycle:
    // displacement is the sine of 22.5, 67.5, 112.5 degrees and so on to two decimals, velocity
    // minus the cosine of the same angles. Force has one value per sample, temperature a single
    // one.
    const std::string xml =
        "<Session><Type><ProgramID>Types.CVPType</ProgramID></Type><Runs><Run><Constants>"
        "<Constant><Name>Test_Speed</Name><Value>2</Value></Constant></Constants><DefaultRate>100</"
        "DefaultRate>"
        "<Signals><Signal><Name>Displacement</Name><Data>0.38 0.92 0.92 0.38 -0.38 -0.92 -0.92 -0.38</Data>"
        "</Signal><Signal><Name>Velocity</Name><Data>-0.92 -0.38 0.38 0.92 0.92 0.38 -0.38 -0.92</Data>"
        "</Signal><Signal><Name>Force</Name><Data>10 11 12 13 14 15 16 17</Data></Signal>"
        "<Signal><Name>Temperature</Name><Data>20</Data></Signal></Signals></Run></Runs></Session>";
    std::filesystem::create_directories(dir.path() / "exportes");
    dir.write("exportes/Amort 12.xml", std::vector<unsigned char>(xml.begin(), xml.end()));
    const AnsiString ruta = AnsiString::FromUtf8(dir.file("exportes/Amort 12.xml"));
    const std::size_t antes = form->ArchivosAbiertos().size();

    // Both replies are queued before the dispatch, because the dialogs open and close inside it.
    // The import dialog is answered first and the file choice second, which is why the open dialog
    // is the last window shown.
    Script(AnswerModal(mrNone, [] {
        ASSERT_NE(DialogImportar, nullptr) << "kept while shown";
        Pulsar(DialogImportar->ButtonOk);
    }));
    Script(ChooseFile(WindowKind::OpenDialog, ruta));
    Despachar(cpImportar);
    EXPECT_EQ(DialogImportar, nullptr);
    EXPECT_EQ(vcl::testing::ShownWindows().back().kind, WindowKind::OpenDialog);
    EXPECT_EQ(form->OpenDialog->getTitle().str(), "Import") << "the main window's own open dialog";

    const std::vector<TArchivo*> abiertos = form->ArchivosAbiertos();
    ASSERT_EQ(abiertos.size(), antes + 1);
    TArchivo* nuevo = abiertos.back();
    // The new file takes the export's folder and base name with the extension changed: "Amort
    // 12.xml" gives "Amort 12.kel".
    EXPECT_EQ(nuevo->getRuta(), AnsiString::FromUtf8(dir.file("exportes/Amort 12.kel")));
    EXPECT_TRUE(nuevo->getModificado());
    EXPECT_FALSE(dir.exists("exportes/Amort 12.kel")) << "not saved";
    ASSERT_NE(nuevo->Nodo, nullptr);
    EXPECT_EQ(nuevo->Nodo->getCount(), 1) << "one test in the tree";
}

TEST_F(DialogosInformacionKelII, AMeasuredFrequencyTestShowsItsStrokeAndOkRebuildsItsSeriesAndMarksTheFile) {
    Despachar(cpComenzarEns);
    ASSERT_TRUE(HastaReposo());
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    TEnsayo* ensayo = ArchivoDefault->getEnsayos()[0].get();
    // A stroke well above zero keeps the later text comparison from passing on an unmeasured
    // value.
    ASSERT_GT(ensayo->Info.CarreraEnsDin, 1.0);
    ASSERT_NE(ensayo->Nodo, nullptr);
    // Cleared after the measurement, so that the mark found at the end can come only from the
    // dialog's OK.
    ArchivoDefault->setModificado(false);
    // Put in place only now, so its counts start empty and hold nothing from the measurement
    // itself.
    GraficosCiclo = &graficos;

    form->TreeView->setSelected(ensayo->Nodo);
    std::string carrera;
    // The text is copied out while the dialog is open, since the dialog no longer exists once
    // Click returns.
    Script(AnswerModal(mrNone, [&] {
        ASSERT_NE(DialogInfoEnsayo, nullptr);
        EXPECT_TRUE(DialogInfoEnsayo->GroupBoxInfoEnsDin->getVisible());
        carrera = DialogInfoEnsayo->EditCarrera_EnsDin->getText().str();
        Pulsar(DialogInfoEnsayo->ButtonOk);
    }));
    form->PopupMenuEnsInfo->Click();
    EXPECT_EQ(carrera, shell::Numero(ensayo->Info.CarreraEnsDin).str()) << "the measured stroke";
    EXPECT_EQ(DialogInfoEnsayo, nullptr);
    EXPECT_TRUE(ArchivoDefault->getModificado());
    EXPECT_EQ(graficos.olvidados, std::vector<std::string>{ensayo->getNombre().str()});
    // Checked before the loop, because looking up an absent cycle in the map would insert it with
    // 0. The size together with a count of 1 for each cycle means that none was skipped, repeated
    // or foreign.
    ASSERT_EQ(graficos.series.size(), static_cast<std::size_t>(ensayo->getCantCiclados()));
    for (int i = 0; i < ensayo->getCantCiclados(); ++i)
        EXPECT_EQ(graficos.series[ensayo->getCiclado(i)], 1) << "cycle " << i;
}

} // namespace
