// The live measurement windows on simulated devices: what Measure plots and averages, the axes it sets, the
// zero it takes and clears, where that zero goes, and the captions in both languages.

#include "setup_dialogs/DialogMediAna.h"
#include "setup_dialogs/DialogMediFue.h"
#include "setup_dialogs/DialogMediTemp.h"
#include "tests/machine/BancoBrom.h"
#include "tests/machine/BancoKelII.h"
#include "tests/setup_dialogs/BancoTemperatura.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

constexpr double kGradosPorCuenta = TBancoTemperatura::GradosPorCuenta;

// A Kel II whose load cell sees a steady force (no noise): the shock's gas force at rest, 20 kgf.
TModeloFisico::TParametros SinRuido() {
    // Starts from the model's defaults and removes the noise alone, so repeated measurements give
    // the same average and the flat-signal rule can be tested.
    TModeloFisico::TParametros p;
    p.Ruido = 0.0;
    return p;
}

void Medir(TVentanaMedicion& v) {
    Pulsar(v.ButtonMedir);
}

// Consecutive raw counts give averages that can be worked out by hand: Crudos(100, 40) holds 100
// to 139, with mean (100 + 139) / 2 = 119.5.
std::vector<int> Crudos(int desde, int cantidad) {
    std::vector<int> v(static_cast<std::size_t>(cantidad));
    std::iota(v.begin(), v.end(), desde);
    return v;
}

// The 32-bit float the machine file holds at offset.
float FloatDelArchivo(const std::string& ruta, std::size_t offset) {
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(f), {}};
    float v = 0;
    // A missing or short file gives 0, which the caller's comparison with a non-zero tare then
    // reports. memcpy takes the bytes in the host's order and needs no alignment.
    if (b.size() >= offset + 4) std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// Each case is a function that builds its own bench, settings and window, because the cases need
// different devices. An ASSERT inside one leaves that lambda alone, so the loop goes on with the
// next.
TEST(VentanaMedicion, MeasuringAsTheEdgeCasesShowIt) {
    const struct {
        const char* why;
        std::function<void()> probar;
    } casos[] = {
        {"40 samples held when 100 are asked for: 40 points from x 0, the axis from -60",
         [] {
             TBancoTemperatura modulo;
             TEscenario escenario(nullptr);
             modulo.Lecturas(Crudos(100, 40));
             TDialogMediTemp v(nullptr, 100, AnsiString::FromUtf8("ºC"));
             v.Show();
             Medir(v);
             TLineSeries* s = v.getSerieMuestras();
             ASSERT_NE(s, nullptr);
             ASSERT_EQ(s->getCount(), 40);
             EXPECT_EQ(s->getXValue(0), 0);
             EXPECT_EQ(s->getXValue(39), 39);
             EXPECT_DOUBLE_EQ(s->getYValue(39), 139 * kGradosPorCuenta);
             // The axis spans 100 positions and ends at the last sample: 39 - 99 = -60. The
             // averages' axis follows the same rule from its single point at 0: 0 - 99 = -99.
             EXPECT_EQ(v.ChartMedi->getBottomAxis()->getMinimum(), -60);
             EXPECT_EQ(v.ChartMedi->getBottomAxis()->getMaximum(), 39);
             EXPECT_NEAR(v.getPromedio(), 119.5 * kGradosPorCuenta, 1e-12);
             EXPECT_EQ(v.getSeriePromedios()->getCount(), 1);
             EXPECT_EQ(v.getSeriePromedios()->getXValue(0), 0);
             EXPECT_EQ(v.ChartMediProm->getBottomAxis()->getMinimum(), -99);
             EXPECT_EQ(v.ChartMediProm->getBottomAxis()->getMaximum(), 0);
         }},
        {"nothing in the ring: the framed message, charts and labels as they were",
         [] {
             TBancoTemperatura modulo;
             TEscenario escenario(nullptr);
             TDialogMediTemp v(nullptr, 100, AnsiString::FromUtf8("ºC"));
             v.Show();
             const AnsiString antes = v.LabelPromedio->getCaption();
             Script(Answer(IDOK));
             Medir(v);
             EXPECT_EQ(vcl::testing::LastShown().text.str(),
                       kMarco + "Requested data not available" + kMarco);
             EXPECT_EQ(v.getSerieMuestras(), nullptr);
             EXPECT_EQ(v.getSeriePromedios()->getCount(), 0);
             EXPECT_EQ(v.getMediciones(), 0);
             EXPECT_EQ(v.LabelPromedio->getCaption(), antes);
             // The start of the axis as a new window has it; a measurement would have moved it, as
             // the case above shows with -60.
             EXPECT_EQ(v.ChartMedi->getBottomAxis()->getMinimum(), -100);
         }},
        {"a flat signal fixes both vertical axes to the average +-0.01 in display units (lbf)",
         [] {
             BancoKelII banco(SinRuido());
             ASSERT_TRUE(banco.Conectar());
             banco.Correr(0.2);
             TEscenario escenario(&banco.maquina, 0, 1);
             TDialogMediFue v(nullptr, 100, TDialogMediFue::CeldaTrav, 1);
             v.Show();
             Medir(v);
             // Measured twice so that the averages' chart too has two equal points to judge as
             // flat.
             Medir(v);
             // getPromedio stays in kgf whatever is displayed, so the test converts: -20 kgf is
             // about -44.09 lbf, and both axes run from about -44.10 to -44.08.
             const double lbf = v.getPromedio() * 2.2046226218487757;
             EXPECT_NEAR(v.getPromedio(), -20.0, 0.05) << "the gas force, kgf: a compression reads negative";
             for (TChart* g : {v.ChartMedi, v.ChartMediProm}) {
                 SCOPED_TRACE(g->getName().str());
                 EXPECT_FALSE(g->getLeftAxis()->getAutomatic());
                 EXPECT_NEAR(g->getLeftAxis()->getMinimum(), lbf - 0.01, 1e-9);
                 EXPECT_NEAR(g->getLeftAxis()->getMaximum(), lbf + 0.01, 1e-9);
             }
         }},
        {"a signal that varies leaves the vertical axes automatic",
         [] {
             BancoKelII banco; // 0.2 kgf of noise
             ASSERT_TRUE(banco.Conectar());
             banco.Correr(0.2);
             TEscenario escenario(&banco.maquina);
             TDialogMediFue v(nullptr, 100, TDialogMediFue::CeldaTrav, 1);
             v.Show();
             Medir(v);
             // New samples are needed between the measures; otherwise both averages would come
             // from the same data and look flat.
             banco.Correr(0.2);
             Medir(v);
             EXPECT_TRUE(v.ChartMedi->getLeftAxis()->getAutomatic());
             EXPECT_TRUE(v.ChartMediProm->getLeftAxis()->getAutomatic())
                 << "two averages of noise differ by more than 0.01 kgf";
         }},
        {"the 101st measurement drops the first average: the axis from 1 to 100",
         [] {
             TBancoTemperatura modulo;
             TEscenario escenario(nullptr);
             modulo.Lecturas(Crudos(0, 10));
             TDialogMediTemp v(nullptr, 100, AnsiString::FromUtf8("ºC"));
             v.Show();
             // The ring is not refilled, so all 101 averages are equal; what matters is their
             // number. They are numbered from 0 to 100, the chart keeps 100 of them, and so the
             // point at x = 0 goes.
             for (int i = 0; i < 101; ++i)
                 Medir(v);
             TLineSeries* p = v.getSeriePromedios();
             ASSERT_EQ(p->getCount(), 100);
             EXPECT_EQ(p->getXValue(0), 1);
             EXPECT_EQ(p->getXValue(99), 100);
             EXPECT_EQ(v.ChartMediProm->getBottomAxis()->getMinimum(), 1);
             EXPECT_EQ(v.ChartMediProm->getBottomAxis()->getMaximum(), 100);
         }},
        {"0 degC shows as 32 in imperial units",
         [] {
             TBancoTemperatura modulo;
             TEscenario escenario(nullptr, 0, 1);
             // Raw counts of 0 are 0 ºC, so 0 * 1.8 + 32 = 32. A conversion that scaled without
             // the offset would show 0.
             modulo.Lecturas({0, 0, 0});
             TDialogMediTemp v(nullptr, 100, AnsiString::FromUtf8("ºF"));
             v.Show();
             Medir(v);
             EXPECT_EQ(v.LabelPromedio->getCaption().ToUtf8(), "Measurement (average):   32 ºF");
             EXPECT_EQ(v.getSerieMuestras()->getYValue(0), 32);
         }},
        {"take zero, then clear zero: the average comes back and the zero is 0 again",
         [] {
             BancoKelII banco;
             ASSERT_TRUE(banco.Conectar());
             banco.Correr(0.2);
             TEscenario escenario(&banco.maquina);
             TDialogMediFue v(nullptr, 100, TDialogMediFue::CeldaTrav, 1);
             v.Show();
             EXPECT_EQ(v.LabelCero->getCaption(), "Tare:   0 kgf");
             Medir(v);
             const AnsiString promedio = v.LabelPromedio->getCaption();
             const double medido = v.getPromedio();
             // The zero taken is the average just measured, so the average label falls to 0, the
             // zero label takes the old average and the machine receives it as the traverse's
             // zero.
             Pulsar(v.ButtonTomarCero);
             EXPECT_EQ(v.LabelCero->getCaption(), "Tare:   " + TPresentacion::Numero(medido) + " kgf");
             EXPECT_EQ(v.LabelPromedio->getCaption(), "Measurement (average):   0 kgf");
             EXPECT_FLOAT_EQ(static_cast<float>(banco.maquina.getCeroFueTrav()), static_cast<float>(medido));
             Pulsar(v.ButtonBorrarCero);
             // No measurement is taken in between: clearing the zero must act on the samples
             // already shown and give back the very text of before, so taking a zero must not lose
             // the original values.
             EXPECT_EQ(v.LabelPromedio->getCaption(), promedio);
             EXPECT_EQ(v.LabelCero->getCaption(), "Tare:   0 kgf");
             EXPECT_EQ(banco.maquina.getCeroFueTrav(), 0.0);
         }},
        {"a standalone tare on a load cell of sign -1 survives closing and reopening, stored as sign x zero",
         [] {
             BancoKelII banco;
             ASSERT_TRUE(banco.Conectar());
             banco.maquina.setSignoFueAmort(-1);
             banco.Correr(0.2);
             TEscenario escenario(&banco.maquina);
             double cero = 0;
             AnsiString mostrado;
             {
                 // This block ends the first window's life before the second is created, so the
                 // second cannot take the tare from it and has to get it from the machine.
                 TDialogMediFue v(nullptr, 100, TDialogMediFue::CeldaAmort, 1);
                 v.Show();
                 Medir(v);
                 EXPECT_GT(v.getPromedio(), 0) << "the gas force, a compression, seen with sign -1";
                 Pulsar(v.ButtonTomarCero);
                 cero = v.getCero();
                 mostrado = v.LabelCero->getCaption();
                 Pulsar(v.ButtonClose);
                 EXPECT_FALSE(v.getVisible());
             }
             // The file holds the zero with the sign removed: with sign -1, a displayed zero of 20
             // kgf would be written as -20. The comparison is in single precision because the file
             // stores a 32-bit float.
             EXPECT_FLOAT_EQ(FloatDelArchivo(banco.maquina.getNombreArchivo().str(), 96 + 12),
                             static_cast<float>(-cero))
                 << "the shock actuator's local zero in the machine file";
             banco.Correr(0.2);
             TDialogMediFue otra(nullptr, 100, TDialogMediFue::CeldaAmort, 1);
             // Checked ahead of Show and Medir, because the new window must have the stored tare
             // in its value and its label before it measures anything.
             EXPECT_FLOAT_EQ(static_cast<float>(otra.getCero()), static_cast<float>(cero));
             EXPECT_EQ(otra.LabelCero->getCaption(), mostrado);
             otra.Show();
             Medir(otra);
             // The tolerance of 0.1 kgf leaves room for the noise, since these samples are not
             // those the tare was taken from.
             EXPECT_NEAR(otra.getPromedio(), 0, 0.1) << "the tare applies to the samples";
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.why);
        c.probar();
        vcl::testing::ResetResponder();
    }
}

TEST(VentanaMedicion, ButtonCaptionsInBothLanguages) {
    // The calibration flag picks the wording of the zero in the force window, Cero in a
    // calibration and Tara otherwise; the analogue window has Cero without it. In English the two
    // buttons keep one wording and the label alone changes, between Zero and Tare.
    const struct {
        int idioma;
        bool calibracion;
        bool analogico;
        const char* tomar;
        const char* borrar;
        const char* medir;
        const char* cerrar;
        const char* cero;
    } casos[] = {
        {1, false, false, "Tomar Tara", "Borrar Tara", "Medir", "Cerrar", "Tara:   0 kgf"},
        {1, true, false, "Tomar Cero", "Borrar Cero", "Medir", "Cerrar", "Cero:   0 kgf"},
        {1, false, true, "Tomar Cero", "Borrar Cero", "Medir", "Cerrar", "Cero:   0 mm"},
        {0, false, false, "Zero Load Cell", "Default", "Measure", "Close", "Tare:   0 kgf"},
        {0, true, false, "Zero Load Cell", "Default", "Measure", "Close", "Zero:   0 kgf"},
        {0, false, true, "Zero Load Cell", "Default", "Measure", "Close", "Zero:   0 mm"},
    };
    BancoBromIII banco;
    ASSERT_TRUE(banco.Conectar());
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tomar) + (c.analogico     ? ", analog"
                                             : c.calibracion ? ", calibration"
                                                             : ""));
        // The language is in place before the window is created, since the captions are checked
        // without showing it.
        TEscenario escenario(&banco.maquina(), c.idioma);
        std::unique_ptr<TVentanaMedicionCero> v;
        if (c.analogico)
            v = std::make_unique<TDialogMediAna>(nullptr, 10, 0, 100);
        else
            v = std::make_unique<TDialogMediFue>(nullptr, 100, 1, c.calibracion ? 0 : 1);
        EXPECT_EQ(v->ButtonTomarCero->getCaption().ToUtf8(), c.tomar);
        EXPECT_EQ(v->ButtonBorrarCero->getCaption().ToUtf8(), c.borrar);
        EXPECT_EQ(v->ButtonMedir->getCaption().ToUtf8(), c.medir);
        EXPECT_EQ(v->ButtonClose->getCaption().ToUtf8(), c.cerrar);
        EXPECT_EQ(v->LabelCero->getCaption().ToUtf8(), c.cero);
    }
}

TEST(VentanaMedicion, WithoutAValidConfigurationOnlyThePanelAndCloseAreLeft) {
    TempDir dir;
    // A machine with no board bench behind it, so it has no valid configuration. The folder is
    // declared first and outlives it.
    TMaquina suelta(AnsiString(dir.file("")), 0);
    TEscenario escenario(&suelta);
    TDialogMediFue fuerza(nullptr, 100, 1, 0);
    TDialogMediAna analogico(nullptr, 10, 2, 100);
    for (TVentanaMedicionCero* v : std::vector<TVentanaMedicionCero*>{&fuerza, &analogico}) {
        v->Show();
        EXPECT_FALSE(v->Panel1->getShowing());
        EXPECT_TRUE(v->Panel_NoValidConfMaq->getShowing());
        EXPECT_EQ(v->Panel_NoValidConfMaq->getCaption(), "There is no valid machine configuration");
        // Close is not on the hidden panel, so it stays showing and must still close the window.
        EXPECT_TRUE(v->ButtonClose->getShowing());
        Pulsar(v->ButtonClose);
        EXPECT_FALSE(v->getVisible());
    }
}

// The picture is kept under the build folder's artefacts/setup_dialogs/ to be looked at; the colours of the
// samples and averages are checked where the charts put their points.
TEST(VentanaMedicion, PictureOfTheForceWindowAfterThreeMeasures) {
    BancoKelII banco;
    ASSERT_TRUE(banco.Conectar());
    TEscenario escenario(&banco.maquina);
    TDialogMediFue v(nullptr, 100, TDialogMediFue::CeldaAmort, 1);
    v.setCaption("Force measurement (Frequency test)");
    v.Show();
    for (int i = 0; i < 3; ++i) {
        banco.Correr(0.1);
        Medir(v);
    }
    // Both charts are drawn again before the capture, so that the axis positions used by
    // CalcPosValue below match the picture.
    v.ChartMedi->Repaint();
    v.ChartMediProm->Repaint();
    TBitmap imagen;
    vcl::testing::Capture(&v, &imagen);
    EXPECT_TRUE(vcl::testing::SavePng(
        &imagen,
        AnsiString::FromUtf8(std::string(VENTRIX_ARTEFACTS "/setup_dialogs/MediFue-tres-medidas.png"))));

    // The colour of point i of serie, in the window's client pixels.
    auto color = [&](TChart* g, TLineSeries* serie, int i) {
        // CalcPosValue gives a pixel inside the chart. The picture is of the whole window, so the
        // offsets of the chart in Panel1 and of Panel1 in the window are added: panel + chart + x,
        // and the same for y.
        const int x = g->getBottomAxis()->CalcPosValue(serie->getXValue(i));
        const int y = g->getLeftAxis()->CalcPosValue(serie->getYValue(i));
        return TCanvas(&imagen).getPixel(v.Panel1->getLeft() + g->getLeft() + x,
                                         v.Panel1->getTop() + g->getTop() + y);
    };
    // The first, an inner and the last of the 100 samples, so a wrong scale shows at either end.
    for (int i : {0, 37, 99}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(color(v.ChartMedi, v.getSerieMuestras(), i), clRed);
    }
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(color(v.ChartMediProm, v.getSeriePromedios(), i), clBlue);
    }
}

} // namespace
