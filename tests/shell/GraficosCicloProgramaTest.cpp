// A frequency test on the simulated Kel II drawn everywhere it goes: live curves while it runs, then the
// stored test's cycles in the graph windows and the charting library, its summary series and the file's
// summary graphs; the same series after saving and opening the file again; hidden and shown from the tree.

#include "charting/Tessaro.h"
#include "charts/GrafContEns.h"
#include "charts/GrafDispEns.h"
#include "charts/GrafDistribDisp.h"
#include "charts/GrafFpromvsV.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafFvsV.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrupoSeries.h"
#include "charts/ListaSeriesRt.h"
#include "charts/SeriesLibreria.h"
#include "platform/tee/Series.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/TestingInput.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "tests/shell/ProgramaKelII.h"

namespace {

using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// The same text goes into the settings and into the search of ChartLib, so it has to match the
// library's own name for the chart exactly.
constexpr const char* kGraficoLib = "Fuerza_Vs_Posicion_Produccion";

struct Punto {
    double x, y;
    // The comparison is exact, with no tolerance. A live curve, its stored cycle and the cycle
    // read back from the file must agree in every point.
    bool operator==(const Punto&) const = default;
};

// The points are copied out, so they outlive the series they came from. The live curves are
// deleted when the action ends.
std::vector<Punto> Puntos(const TChartSeries* s) {
    std::vector<Punto> p;
    for (int i = 0; i < s->getCount(); ++i)
        p.push_back({s->getXValue(i), s->getYValue(i)});
    return p;
}

// A cast to a reference throws std::bad_cast on a wrong type, where a pointer would give null. The
// cycle must already have its series, since the pointer is dereferenced unchecked.
const TGrupoSeries& PorTipo(const TCiclado& c) {
    return dynamic_cast<const TGrupoSeries&>(*c.SeriesPorTipo);
}

// Pixels of the colour inside the chart's plot area, as the window shows it now.
int PixelesDe(TForm* ventana, TChart* chart, TColor color) {
    // Pending messages are handled and the chart is painted anew before the capture, or the
    // picture could still show the state before the last change.
    Application->ProcessMessages();
    chart->Repaint();
    TBitmap foto;
    vcl::testing::Capture(chart, &foto);
    const int x0 = chart->getBottomAxis()->CalcPosValue(chart->getBottomAxis()->getMinimum());
    const int x1 = chart->getBottomAxis()->CalcPosValue(chart->getBottomAxis()->getMaximum());
    // Pixel rows grow downwards, so the axis' maximum gives the upper edge y0 and its minimum the
    // lower edge y1.
    const int y0 = chart->getLeftAxis()->CalcPosValue(chart->getLeftAxis()->getMaximum());
    const int y1 = chart->getLeftAxis()->CalcPosValue(chart->getLeftAxis()->getMinimum());
    TCanvas lienzo(&foto);
    int n = 0;
    // The border pixels are left out so that the axis lines are not counted. With a plot from 40
    // to 240, the loop looks at 41 to 239.
    for (int y = y0 + 1; y < y1; ++y)
        for (int x = x0 + 1; x < x1; ++x)
            if (lienzo.getPixel(x, y) == color) ++n;
    (void)ventana;
    return n;
}

class GraficosCicloProgramaTest : public ProgramaKelII {
protected:
    GraficosCicloProgramaTest() { mostrarAlArrancar = true; }
    void AntesDeArrancar() override {
        TEntorno entorno;
        ASSERT_TRUE(entorno.Cargar());
        entorno.Config.Idioma = 0;
        // The mask is built from zero, so the windows listed are the only ones enabled. Window 1
        // stays off, which the check of slot 0 relies on.
        entorno.Config.MascaraGraficos = 0;
        for (int id : {3, 4, 9, 10, 17, 18, 19})
            entorno.Config.MascaraGraficos |= 1u << id;
        // Windows 3 and 4 also draw in real time. They are the two whose live lists the test
        // reads.
        entorno.Config.MascaraTiempoReal = (1u << 3) | (1u << 4);
        entorno.Config.CantGraficosLib = 1;
        entorno.Config.setNombreGraficoLib(0, kGraficoLib);
        ASSERT_TRUE(entorno.Guardar(AnsiString()));
    }

    // Looks the chart up by name among those the library supports. The result is null when none
    // has that name, so the caller asserts on it.
    TChart* ChartLib() const {
        for (VekGrafico* g : *VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosSoportados())
            if (g->getNombre() == kGraficoLib) return g->getVentana()->Chart1;
        return nullptr;
    }
};

TEST_F(GraficosCicloProgramaTest, AFrequencyTestIsDrawnLiveThenStoredInEveryChartAndReopensTheSame) {
    vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs);
    for (int id : {3, 4, 9, 10, 17, 18, 19})
        ASSERT_TRUE(VentanasGraficos[id]->getVisible()) << id;

    // The first averaged cycle's live curves, as they stand when it arrives.
    std::vector<Punto> vivoFvsP;
    // The value -1 means that no live curve was ever seen, so the later comparison with 1 also
    // fails if the callback never took its sample.
    int vivosFvsV = -1;
    Despachar(cpComenzarEns);
    // The live curves are gone once the action ends, so they must be read while it runs. The
    // callback is called on each pass and takes its sample on the first one that finds a curve.
    ASSERT_TRUE(HastaReposo([&](double) {
        // Returns early when the points are already taken or no curve has arrived, so a later
        // cycle cannot overwrite the first one.
        if (!vivoFvsP.empty() || GrafFvsP->SeriesRtFuerza->getCantidad() == 0) return;
        TNodoSerieRt* nuevo = GrafFvsP->SeriesRtFuerza->getPrimera();
        EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 1);
        EXPECT_EQ(nuevo->Serie->getColor(), clBlack);
        vivoFvsP = Puntos(nuevo->Serie);
        vivosFvsV = GrafFvsV->SeriesRtFuerza->getCantidad();
        EXPECT_EQ(GrafFvsV->SeriesRtFuerza->getPrimera()->Serie->getColor(), clBlack);
        EXPECT_EQ(GrafFvsV->SeriesRtFuerza->getPrimera()->Serie->getCount(),
                  static_cast<int>(vivoFvsP.size()));
    }));
    EXPECT_EQ(vivosFvsV, 1);
    // This is why the points were copied during the run: by now both lists are empty.
    EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 0) << "the action clears the live curves at its end";
    EXPECT_EQ(GrafFvsV->SeriesRtFuerza->getCantidad(), 0);

    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    TEnsayo* e = ArchivoDefault->getEnsayos().front().get();
    ASSERT_EQ(e->getCantCiclados(), 3);
    const TColor color = e->getColor();
    ASSERT_FALSE(vivoFvsP.empty());
    // Slot 4 is the series of force against position, so the first stored cycle is compared with
    // the live curve of the same window.
    EXPECT_EQ(Puntos(PorTipo(*e->getCiclado(0)).getSerie(4)), vivoFvsP)
        << "the live curve was the first cycle";
    TChart* lib = ChartLib();
    ASSERT_NE(lib, nullptr);
    std::vector<std::vector<Punto>> guardados;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TCiclado& c = *e->getCiclado(i);
        const TGrupoSeries& g = PorTipo(c);
        // Each slot of the group belongs to one chart. The series must exist, hang from that
        // chart, carry the test's colour and hold more than a handful of points.
        for (auto [slot, chart] : {std::pair{4, GrafFvsP->Chart1}, std::pair{5, GrafFvsV->Chart1},
                                   std::pair{11, GrafFpromvsV->Chart1}}) {
            ASSERT_NE(g.getSerie(slot), nullptr) << slot;
            EXPECT_EQ(g.getSerie(slot)->getParentChart(), chart);
            EXPECT_EQ(g.getSerie(slot)->getColor(), color);
            EXPECT_GT(g.getSerie(slot)->getCount(), 10);
        }
        EXPECT_EQ(g.getSerie(0), nullptr) << "window 1 is not enabled";
        // Each cycle owns its own set of five series in the library's chart, so the three cycles
        // put 15 there.
        const ListaPSeriesDatos& deLib = dynamic_cast<const TSeriesLibreria&>(*c.SeriesLibreria).Series;
        EXPECT_EQ(deLib.size(), 5u) << "one loop and four limit lines";
        for (const SerieGraficaDatos* s : deLib)
            EXPECT_EQ(s->getSerie()->getParentChart(), lib);
        // Kept in cycle order, to compare with the file opened again at the end of the test.
        guardados.push_back(Puntos(g.getSerie(4)));
    }
    const TGrupoSeries& resumen = dynamic_cast<const TGrupoSeries&>(*e->SeriesResumen);
    // Both summary series start at the origin, so three cycles give 1 + 3 = 4 points.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(resumen.getSerie(k)->getParentChart(), GrafFvsVp->Chart1);
        EXPECT_EQ(resumen.getSerie(k)->getCount(), 4) << "the origin and one point per cycle";
    }
    // The count, deviation and histogram series belong to the file and not to a test, so they are
    // reached through ArchivoDefault.
    EXPECT_EQ(dynamic_cast<const TGrupoSeries&>(*ArchivoDefault->SerieConteo).getSerie(0)->getParentChart(),
              GrafContEns->Chart1);
    EXPECT_EQ(
        dynamic_cast<const TGrupoSeries&>(*ArchivoDefault->SerieDesviacion).getSerie(0)->getParentChart(),
        GrafDispEns->Chart1);
    EXPECT_EQ(
        dynamic_cast<const TGrupoSeries&>(*ArchivoDefault->SerieHistograma).getSerie(0)->getParentChart(),
        GrafDistribDisp->Chart1);

    // The pictures, with the test's colour inside the plot areas.
    EXPECT_GT(PixelesDe(GrafFvsP, GrafFvsP->Chart1, color), 50);
    // The summary has four points per series against a whole loop, hence the much lower pixel
    // limit than for the window above.
    EXPECT_GT(PixelesDe(GrafFvsVp, GrafFvsVp->Chart1, color), 5);
    EXPECT_TRUE(
        vcl::testing::SaveCapture(GrafFvsP, VENTRIX_ARTEFACTS "/shell/fuerza_vs_posicion_ensayo.png"));
    EXPECT_TRUE(
        vcl::testing::SaveCapture(GrafFvsVp, VENTRIX_ARTEFACTS "/shell/fuerza_vs_velocidad_pico.png"));

    // Hidden and shown from the tree.
    form->TreeView->setSelected(e->Nodo);
    // The menu item acts on the node selected in the tree, so the selection has to come first.
    form->PopupMenuEnsVisible->Click();
    EXPECT_FALSE(e->getVisible());
    // Hiding detaches the series from its chart but does not delete it, which is why it can still
    // be asked for its parent.
    EXPECT_EQ(PorTipo(*e->getCiclado(0)).getSerie(4)->getParentChart(), nullptr);
    EXPECT_EQ(PixelesDe(GrafFvsP, GrafFvsP->Chart1, color), 0);
    // The same menu item switches both ways, and the series returns to the chart it was taken
    // from.
    form->PopupMenuEnsVisible->Click();
    EXPECT_TRUE(e->getVisible());
    EXPECT_EQ(PorTipo(*e->getCiclado(0)).getSerie(4)->getParentChart(), GrafFvsP->Chart1);

    // Saved under a name of its own, closed, opened again: the same series.
    const AnsiString ruta = AnsiString::FromUtf8(dir.file("Medido.kel"));
    // Finds the first open file other than the default one, or null when there is none. It is
    // evaluated anew at each call, so it follows the closing and the opening below.
    auto medido = [&]() -> TArchivo* {
        for (TArchivo* a : form->ArchivosAbiertos())
            if (a != ArchivoDefault) return a;
        return nullptr;
    };
    form->TreeView->setSelected(ArchivoDefault->Nodo);
    // The file dialog's answer is queued before the command that opens it, here and for the
    // opening below.
    Script(ChooseFile(WindowKind::SaveDialog, ruta));
    Despachar(cpGuardarComo);
    // If saving left the new file open, it is closed here. The opening below then has to read it
    // from disk, and could not be satisfied by an object still in memory.
    if (TArchivo* abierto = medido()) {
        form->TreeView->setSelected(abierto->Nodo);
        Despachar(cpCerrar);
    }
    ASSERT_EQ(medido(), nullptr);
    Script(ChooseFile(WindowKind::OpenDialog, ruta));
    Despachar(cpAbrir);
    TArchivo* abierto = medido();
    ASSERT_NE(abierto, nullptr);
    ASSERT_EQ(abierto->getEnsayos().size(), 1u);
    const TEnsayo* leido = abierto->getEnsayos().front().get();
    for (int i = 0; i < 3; ++i) {
        // The points must be equal, not merely close, so saving and reading may not lose any
        // precision in the curves.
        EXPECT_EQ(Puntos(PorTipo(*leido->getCiclado(i)).getSerie(4)), guardados[i]) << i;
        EXPECT_EQ(dynamic_cast<const TSeriesLibreria&>(*leido->getCiclado(i)->SeriesLibreria).Series.size(),
                  5u);
    }
    EXPECT_NE(abierto->SerieConteo, nullptr);
}

} // namespace
