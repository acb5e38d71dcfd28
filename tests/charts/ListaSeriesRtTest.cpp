// The live curves: which windows the two masks let receive them, the settings' count per list, black for
// the newest and grey for the older ones, and clearing.

#include "charts/ListaSeriesRt.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafPyFvsT.h"
#include "charts/GrafRombo.h"
#include "tests/charts/GraficosFixture.h"

namespace {

using fixture::GraficosTest;

// The list's curves, newest first.
std::vector<TFastLineSeries*> Curvas(const TListaSeriesRt* lista) {
    std::vector<TFastLineSeries*> curvas;
    for (const TNodoSerieRt* n = lista->getPrimera(); n; n = n->Siguiente)
        curvas.push_back(n->Serie);
    return curvas;
}

std::vector<int> SlotsOcupados() {
    std::vector<int> slots;
    // Slots are scanned upwards, so the result is in ascending order and can be compared directly
    // with a literal list such as {9, 10, 11}.
    for (int s = 0; s < kCantSeriesTiempoReal; ++s)
        if (Graficos->getSerieTiempoReal(s)) slots.push_back(s);
    return slots;
}

class ListaSeriesRtTest : public GraficosTest {};

TEST_F(ListaSeriesRtTest, WithTheDefaultsOnlyTheForceAgainstPositionWindowReceivesCurves) {
    Graficos->IniciarSeriesTiempoReal();
    EXPECT_EQ(SlotsOcupados(), std::vector<int>{4});
    ASSERT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 1);
    TFastLineSeries* s = GrafFvsP->SeriesRtFuerza->getPrimera()->Serie;
    EXPECT_EQ(Graficos->getSerieTiempoReal(4), s);
    EXPECT_EQ(s->getParentChart(), GrafFvsP->Chart1);
    EXPECT_EQ(s->getTitle(), "Force");
    EXPECT_EQ(s->getColor(), clBlack);
    EXPECT_EQ(s->getVertAxis(), aLeftAxis);
    EXPECT_EQ(s->getXValuesOrder(), loNone);
    // With no owner, component ownership will not free the curve, so deleting it falls to the
    // list.
    EXPECT_EQ(s->getOwner(), nullptr);
    EXPECT_FALSE(GrafFvsP->getVisible()) << "shown or not";
}

TEST_F(ListaSeriesRtTest, BothMasksMustEnableAWindowWhetherShownOrNot) {
    // Window numbers and slot numbers differ: in these rows window 1 fills slots 0 and 1, window 3
    // fills slot 4, and windows 8 and 9 together fill slots 9 to 11. In the second row window 1 is
    // in the live mask but lacks the enabled bit, so slot 4 alone is filled.
    const struct Caso {
        const char* porque;
        std::uint32_t habilitadas, tiempoReal;
        std::vector<int> slots;
    } casos[] = {
        {"enabled for live curves but hidden: no file wants it", Bits({1}), Bits({1}), {0, 1}},
        {"live curves without the enabled bit: none", Bits({3}), Bits({1, 3}), {4}},
        {"ids beyond the live windows do nothing", 0xFFFFF, Bits({0, 10, 12}), {}},
        {"both halves of the accel/decel window", Bits({8, 9}), Bits({8, 9}), {9, 10, 11}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Each row starts from no curves, so the slots read below come from this row's masks
        // alone.
        Graficos->BorrarSeriesTiempoReal();
        Entorno->Config.MascaraGraficos = c.habilitadas;
        Entorno->Config.MascaraTiempoReal = c.tiempoReal;
        Graficos->IniciarSeriesTiempoReal();
        EXPECT_EQ(SlotsOcupados(), c.slots);
    }
    // Clearing happens at the start of a row, so the last row's curves are still there to inspect.
    // Window 1 last had curves in the first row, so its list is empty by now.
    EXPECT_EQ(GrafRombo->SeriesRtDecel->getPrimera()->Serie->getParentChart(), GrafRombo->Chart2);
    EXPECT_EQ(GrafRombo->SeriesRtDecel->getPrimera()->Serie->getVertAxis(), aRightAxis);
    EXPECT_EQ(GrafPyFvsT->SeriesRtPosicion->getCantidad(), 0) << "emptied by the clearing";
}

TEST_F(ListaSeriesRtTest, TheEleventhCurveDropsTheFirstAndALimitBelowOneKeepsOne) {
    // guardadas is the limit that takes effect: 0 and -5 both act as 1.
    const struct Caso { int limite, guardadas; } casos[] = {{10, 10}, {3, 3}, {1, 1}, {0, 1}, {-5, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("limit " + std::to_string(c.limite));
        Graficos->BorrarSeriesTiempoReal();
        Entorno->Config.CiclosTiempoReal = c.limite;
        // The pointers are kept for comparison: the last start deletes the first curve, so
        // iniciadas[0] must not be dereferenced after the loop.
        std::vector<TFastLineSeries*> iniciadas;
        // One start more than the limit, so exactly one curve is dropped: limit 3 starts s0 to s3
        // and leaves s3, s2, s1.
        for (int i = 0; i <= c.guardadas; ++i) {
            Graficos->IniciarSeriesTiempoReal();
            iniciadas.push_back(GrafFvsP->SeriesRtFuerza->getPrimera()->Serie);
        }
        // The newest first; the first started is gone.
        const std::vector<TFastLineSeries*> esperadas(iniciadas.rbegin(), iniciadas.rend() - 1);
        EXPECT_EQ(Curvas(GrafFvsP->SeriesRtFuerza), esperadas);
        EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), c.guardadas);
        // The 1 is the series the chart holds besides the live curves; it is also what remains
        // when a list has been emptied.
        EXPECT_EQ(GrafFvsP->Chart1->getSeriesCount(), 1 + c.guardadas) << "the deleted left the chart";
        EXPECT_EQ(esperadas.front()->getColor(), clBlack);
    }
}

TEST_F(ListaSeriesRtTest, TheNewestIsBlackTheOlderGreyAndAHiddenPreviousOneIsShownAgain) {
    // A list built directly on the chart, without the manager, so that adding and deleting can be
    // driven one call at a time.
    TListaSeriesRt lista(GrafFvsP->Chart1, "Force", 0);
    lista.AgregarSerie();
    lista.AgregarSerie();
    lista.AgregarSerie();
    std::vector<TColor> colores;
    for (TFastLineSeries* s : Curvas(&lista))
        colores.push_back(s->getColor());
    EXPECT_EQ(colores, (std::vector<TColor>{clBlack, clGray, clGray}));

    TFastLineSeries* oculta = lista.getPrimera()->Serie;
    oculta->setActive(false);
    lista.AgregarSerie();
    EXPECT_TRUE(oculta->getActive());
    EXPECT_EQ(oculta->getColor(), clBlack) << "shown again, not greyed";

    // Four curves have been added by now, so dropping the oldest leaves three.
    lista.BorrarMasVieja();
    EXPECT_EQ(lista.getCantidad(), 3);
    lista.Borrar();
    EXPECT_EQ(lista.getPrimera(), nullptr);
    lista.BorrarMasVieja(); // nothing when empty
    EXPECT_EQ(lista.getCantidad(), 0);
    EXPECT_EQ(GrafFvsP->Chart1->getSeriesCount(), 1);
}

TEST_F(ListaSeriesRtTest, ClearingForgetsTheCurrentCurvesUntilTheNextStart) {
    Graficos->IniciarSeriesTiempoReal();
    Graficos->IniciarSeriesTiempoReal();
    // Clearing has to empty the manager's slots together with the lists, because a slot left
    // filled would point at a deleted curve.
    Graficos->BorrarSeriesTiempoReal();
    EXPECT_TRUE(SlotsOcupados().empty());
    EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 0);
    Graficos->IniciarSeriesTiempoReal();
    EXPECT_EQ(SlotsOcupados(), std::vector<int>{4});
    EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 1);
}

} // namespace
