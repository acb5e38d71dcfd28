// The table window and the scale dialog in the running program on a simulated Kel II: a frequency test run
// through the dispatcher fills one row per cycle, the rows and captions follow the unit system, hiding and
// showing the window brings the rows back once, and an axis click on the force-against-position window
// opens the dynamic scale dialog, whose OK reaches every dynamic window and the settings file.

#include "charts/DialogSetEscalasGraf.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafRombo.h"
#include "charts/GrafTabla.h"
#include "charts/Graficos.h"
#include "charts/base/Graf.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/TestingInput.h"
#include "records/Ensayo.h"
#include "tests/shell/ProgramaKelII.h"

#include <cmath>
#include <string>

namespace {

using vcl::testing::MouseClick;

// Bit n stands for window n, so this mask leaves window 0 and the static windows from 12 up
// switched off. Bit 11 belongs to the table, which the hiding test clears on its own.
constexpr std::uint32_t kVentanasDinamicas = 0x0FFE; // ids 1 to 11

class GrafTablaProgramaTest : public ProgramaKelII {
protected:
    GrafTablaProgramaTest() { mostrarAlArrancar = true; }
    // The settings are loaded, changed and saved through a local object, so the fields not touched
    // here keep what the file held. The mask and the language have to be in the file before the
    // program starts.
    void AntesDeArrancar() override {
        TEntorno entorno;
        ASSERT_TRUE(entorno.Cargar());
        entorno.Config.MascaraGraficos = kVentanasDinamicas;
        entorno.Config.Idioma = 0;
        ASSERT_TRUE(entorno.Guardar(AnsiString()));
    }

    // Steps the timers by one period of the main window's visual timer. A changed window mask
    // takes effect on that tick, so the tests call this after each change of the mask.
    void Tick() { vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs); }

    TListItems* Filas() { return GrafTabla->ListViewTabla->getItems(); }
    // A list item holds column 0 as its caption and the others as sub-items counted from 0, so
    // column 4 is read from sub-item 3. Callers must ask for a row that exists.
    std::string Celda(int fila, int columna) {
        TListItem* f = Filas()->getItem(fila);
        return (columna == 0 ? f->getCaption() : f->getSubItems()->getString(columna - 1)).ToUtf8();
    }
    // std::stod throws when the text does not begin with a number, so this suits the numeric
    // columns 2 to 5 and not the names or the verdict.
    double Numero(int fila, int columna) { return std::stod(Celda(fila, columna)); }

    // The one test of the default file, run through the dispatcher.
    TEnsayo* Ensayar() {
        // The checks here are EXPECT because a helper that returns a value cannot use ASSERT. When
        // no test was stored the result is null, and callers assert on it before going on. The
        // test still belongs to ArchivoDefault.
        Despachar(cpComenzarEns);
        EXPECT_TRUE(HastaReposo());
        EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
        return ArchivoDefault->getEnsayos().empty() ? nullptr : ArchivoDefault->getEnsayos().front().get();
    }
};

TEST_F(GrafTablaProgramaTest, AFrequencyTestAddsOneRowPerCycleInTheUnitSystemOfTheSettings) {
    Tick();
    ASSERT_NE(GrafTabla, nullptr);
    ASSERT_TRUE(GrafTabla->getVisible());
    EXPECT_EQ(Filas()->getCount(), 0);
    TEnsayo* ensayo = Ensayar();
    ASSERT_NE(ensayo, nullptr);
    ASSERT_EQ(ensayo->getCantCiclados(), 3);
    ASSERT_EQ(Filas()->getCount(), 3);
    // The three frequencies the default file sweeps, one per cycle. The cell is compared closely
    // with the measured frequency and loosely, within 0.2, with these nominal ones.
    const double barridos[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TCiclado* c = ensayo->getCiclado(i);
        EXPECT_EQ(c->FilaTabla, Filas()->getItem(i)) << "rows in the order of the cycles";
        EXPECT_EQ(Celda(i, 0), ensayo->getNombre().ToUtf8());
        EXPECT_EQ(Celda(i, 1), ArchivoDefault->getNombre().ToUtf8());
        // The cell is rounded text, so the tolerance is relative: at 4 Hz it allows a difference
        // of 0.0004.
        EXPECT_NEAR(Numero(i, 2), c->Info.Frecuencia, 1e-4 * c->Info.Frecuencia);
        EXPECT_NEAR(Numero(i, 2), barridos[i], 0.2) << "the sweep row's frequency";
        const float* v = c->getVelocidad();
        // The velocity column holds the mean of the two peaks' magnitudes. With peaks of 100 and
        // -98 the row shows 99.
        const double pico = (std::fabs(v[c->Info.IdxVelMax]) + std::fabs(v[c->Info.IdxVelMin])) / 2;
        EXPECT_NEAR(Numero(i, 3), pico, 1e-4 * pico);
        EXPECT_NEAR(Numero(i, 4), ensayo->Info.CarreraEnsDin, 1e-4 * ensayo->Info.CarreraEnsDin);
        // The compression force is the one at the sample of greatest velocity, not the greatest
        // force of the cycle.
        const double fuerza = c->getFuerza()[c->Info.IdxVelMax];
        EXPECT_NEAR(Numero(i, 5), fuerza, 1e-4 * std::fabs(fuerza));
        EXPECT_EQ(Celda(i, 12), " EXP  COMP ") << "a frequency test's limits are 0";
    }
    EXPECT_EQ(GrafTabla->ListViewTabla->getColumns()->getItem(4)->getCaption(), "Stroke [mm]");

    // The unit system is changed in memory alone. Refreshing the axis titles is what makes the
    // table rewrite its captions and rows, and the count must stay at 3 because the old rows give
    // way to the new ones.
    Entorno->Config.SistemaUnidades = 1;
    Graficos->ActualizarTitulosEjes();
    ASSERT_EQ(Filas()->getCount(), 3) << "replaced, not added";
    EXPECT_EQ(GrafTabla->ListViewTabla->getColumns()->getItem(4)->getCaption(), "Stroke [in]");
    EXPECT_EQ(GrafTabla->ListViewTabla->getColumns()->getItem(5)->getCaption(), "Comp Force [lbf]");
    EXPECT_EQ(GrafTabla->ListViewTabla->getColumns()->getItem(0)->getWidth(), 150);
    for (int i = 0; i < 3; ++i) {
        TCiclado* c = ensayo->getCiclado(i);
        const double pulgadas = ensayo->Info.CarreraEnsDin / 25.4;
        EXPECT_NEAR(Numero(i, 4), pulgadas, 1e-4 * pulgadas);
        // The fixed 1e-3 is added so that the tolerance does not shrink to nothing when the force
        // is close to zero.
        const double libras = c->getFuerza()[c->Info.IdxVelMax] * 2.2046226218487757;
        EXPECT_NEAR(Numero(i, 5), libras, 1e-4 * std::fabs(libras) + 1e-3);
    }
    GrafTabla->SetBounds(0, 0, 1100, 160); // wide enough for every column
    Application->ProcessMessages();
    TBitmap foto;
    vcl::testing::Capture(GrafTabla, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, VENTRIX_ARTEFACTS "/shell/tabla_datos_imperial.png"));
}

TEST_F(GrafTablaProgramaTest, HidingAndShowingTheWindowBringsTheRowsBackOnce) {
    Tick();
    TEnsayo* ensayo = Ensayar();
    ASSERT_NE(ensayo, nullptr);
    ASSERT_EQ(Filas()->getCount(), 3);
    // The second round would show rows doubled or links left over from the first hiding.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // Clearing bit 11 turns 0x0FFE into 0x07FE, so the table goes and the other dynamic
        // windows stay.
        Entorno->Config.MascaraGraficos = kVentanasDinamicas & ~(1u << 11);
        Tick();
        EXPECT_FALSE(GrafTabla->getVisible());
        EXPECT_EQ(Filas()->getCount(), 0);
        // Hiding empties the list, so each cycle has to forget its row or it would keep a pointer
        // to a deleted item.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ensayo->getCiclado(i)->FilaTabla, nullptr);
        Entorno->Config.MascaraGraficos = kVentanasDinamicas;
        Tick();
        EXPECT_TRUE(GrafTabla->getVisible());
        ASSERT_EQ(Filas()->getCount(), 3);
        // The cycles are linked to the new items in the same order as before.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ensayo->getCiclado(i)->FilaTabla, Filas()->getItem(i));
    }
}

TEST_F(GrafTablaProgramaTest, TheForceAxisOfWindow3OpensTheDynamicScalesWhoseOkReachesEveryDynamicWindow) {
    Tick();
    ASSERT_TRUE(GrafFvsP->getVisible());
    TChart* chart = GrafFvsP->Chart1;
    // The chart is painted first so that the axes have their pixel positions when CalcPosValue is
    // asked for them.
    chart->Repaint();
    TChartAxis* izquierdo = chart->getLeftAxis();
    // The bottom axis' minimum lies on the left edge of the plot, so 12 pixels further left is
    // among the labels of the force axis. The height is taken halfway up that axis.
    const int x = chart->getBottomAxis()->CalcPosValue(chart->getBottomAxis()->getMinimum()) - 12;
    const int y = izquierdo->CalcPosValue((izquierdo->getMinimum() + izquierdo->getMaximum()) / 2);
    bool abierto = false;
    // The answer is queued before the click because the modal dialog runs inside it. The lambda
    // works the controls while the dialog is open.
    vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
        TDialogSetEscalasGraf_EnsDin* d = DialogSetEscalasGraf_EnsDin;
        ASSERT_NE(d, nullptr);
        abierto = true;
        ASSERT_TRUE(d->CheckBoxAutoMinMaxEscFue->getChecked()) << "the settings' default";
        // Automatic limits are switched off first, so that the typed -250 and 750 count.
        MouseClick(d->CheckBoxAutoMinMaxEscFue, mbLeft, TShiftState(), 7, 8);
        d->EditMinEscFue->setText("-250");
        d->EditMaxEscFue->setText("750");
        MouseClick(d->ButtonOk, mbLeft, TShiftState(), 10, 10);
    }));
    MouseClick(chart, mbLeft, TShiftState(), x, y);
    ASSERT_TRUE(abierto);
    EXPECT_EQ(DialogSetEscalasGraf_EnsDin, nullptr) << "deleted when it closed";

    // The loop ends at 10 because window 11 is the table, which has a list in place of a chart.
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        TGraf* graf = dynamic_cast<TGraf*>(VentanasGraficos[id]);
        ASSERT_NE(graf, nullptr);
        TChartAxis* eje = graf->Chart1->getLeftAxis();
        EXPECT_FALSE(eje->getAutomatic());
        EXPECT_EQ(eje->getMinimum(), -250);
        EXPECT_EQ(eje->getMaximum(), 750);
    }
    EXPECT_EQ(GrafRombo->Chart2->getRightAxis()->getMaximum(), 750) << "the right half of window 8";
    EXPECT_TRUE(dynamic_cast<TGraf*>(VentanasGraficos[12])->Chart1->getLeftAxis()->getAutomatic())
        << "a static window keeps its own record";

    // A second object reads the file again, so these values come from the disk and not from the
    // program's memory.
    TEntorno leido;
    ASSERT_TRUE(leido.Cargar());
    // With the automatic limits unticked, the automatic step is the one flag left.
    EXPECT_EQ(leido.Config.Escalas[0].Flags, kEscalaAutoPaso);
    EXPECT_EQ(leido.Config.Escalas[0].Minimo, -250);
    EXPECT_EQ(leido.Config.Escalas[0].Maximo, 750);
}

TEST_F(GrafTablaProgramaTest, Codes53And54OpenTheTwoScaleDialogs) {
    std::string titulos;
    // The two answers are used in order, one for each dialog. Each lambda adds its caption to the
    // same string, so the final comparison also proves the order.
    vcl::testing::Script(
        {vcl::testing::AnswerModal(mrCancel,
                                   [&] {
                                       ASSERT_NE(DialogSetEscalasGraf_EnsDin, nullptr);
                                       titulos += DialogSetEscalasGraf_EnsDin->getCaption().ToUtf8() + "|";
                                   }),
         vcl::testing::AnswerModal(mrCancel, [&] {
             ASSERT_NE(DialogSetEscalasGraf_EnsEst, nullptr);
             titulos += DialogSetEscalasGraf_EnsEst->getCaption().ToUtf8();
         })});
    Despachar(cpSetEscalasGraf_EnsDin);
    Despachar(cpSetEscalasGraf_EnsEst);
    EXPECT_EQ(titulos, "configuration of the graphics scale (Frequency test)|"
                       "configuration of the graphics scale (Static test)");
    EXPECT_EQ(DialogSetEscalasGraf_EnsDin, nullptr);
    EXPECT_EQ(DialogSetEscalasGraf_EnsEst, nullptr);
}

} // namespace
