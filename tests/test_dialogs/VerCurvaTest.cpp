// "See curve" of the two curve sections: the section read into the working configuration, and the preview
// given series A, the column's table plus its offset, and series B, the command curve the simulated Kel II
// makes of it, point for point. The preview here records what it is given; the picture of a kind-3 curve is
// drawn from those points with the chart layer.

#include "tests/test_dialogs/BancoDialogo.h"

#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "records/ConformTrack.h"

namespace {

using namespace banco;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

class VerCurva : public BancoDialogo {
protected:
    // Both curve kinds are enabled and a simulated machine is set up, since series B can be made
    // only when there is a machine to ask.
    void SetUp() override {
        BancoDialogo::SetUp();
        Entorno->Config.Opciones |= kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera;
        Maquina(50);
    }

    // The answer to the open dialog is queued before the button is pressed, because the press does
    // not return until the dialog has been answered.
    void Cargar(const std::string& contenido) {
        dir.write("curva.txt", std::vector<unsigned char>(contenido.begin(), contenido.end()));
        Script(ChooseFile(WindowKind::OpenDialog, Ruta("curva.txt")));
        Pulsar(Any().Button_TrackAny_Curva_Cargar);
    }

    // Expects exactly one preview to be alive and returns it. Call it after a press that opened
    // one, and fetch it again after another press, since that replaces the window.
    VentanaCurvaFalsa& LaVentana() {
        EXPECT_EQ(VentanaCurvaFalsa::Vivas().size(), 1u);
        return *VentanaCurvaFalsa::Vivas().front();
    }

    // What the machine makes of column c of the working configuration, asked here directly.
    std::vector<float> Comando(int c) {
        // The offset is added to a copy, so the working configuration keeps the plain table. The
        // sum is formed from the stored offset and then narrowed to float, the type the machine
        // takes.
        const TConfigEns& t = dlg->ConfigTrabajo;
        const std::int32_t n = t.ConformTrack.CantMuestras[c];
        std::vector<float> desplazada(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k)
            desplazada[k] = static_cast<float>(t.Curvas[c][k] + t.ConformTrack.Offset[c]);
        std::unique_ptr<float[]> out;
        // The result has its own length m, which need not be n, because the output spacing differs
        // from the input's. A result of 0 or less becomes an empty vector.
        const std::int32_t m = kel->maquina.GenerarCurvaComando(
            out, desplazada.data(), n, t.ConformTrack.TiempoSampleo[c], t.ConformTrack.FactorCompensacion[c]);
        return m > 0 ? std::vector<float>(out.get(), out.get() + m) : std::vector<float>();
    }

    // Point k is expected at time k * paso, multiplied and not summed, so rounding does not build
    // up. The factor turns mm into the units shown, and the size check comes first so that the
    // loop cannot run past the shorter list.
    static void IgualA(const std::vector<std::pair<double, double>>& serie, const std::vector<float>& y,
                       double paso, double factor) {
        ASSERT_EQ(serie.size(), y.size());
        for (std::size_t k = 0; k < y.size(); ++k) {
            EXPECT_DOUBLE_EQ(serie[k].first, k * paso) << "point " << k;
            EXPECT_DOUBLE_EQ(serie[k].second, y[k] * factor) << "point " << k;
        }
    }
};

TEST_F(VerCurva, SeriesAIsTheTablePlusItsOffsetAndSeriesBTheMachinesCurveAndEachPressReplacesTheWindow) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Cargar("TS 0.005\n0\n1.5\n3\n2.25\n-1\n0\n");
    Escribir(Any().Edit_TrackAny_Curva_Offset, "2");
    Escribir(Any().Edit_TrackAny_Curva_FeedForward_K, "30");
    // The file's bytes are kept from before the press, to show that previewing fills the working
    // configuration without saving it.
    const std::vector<unsigned char> archivo = Disco();
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    ASSERT_TRUE(Mensajes().empty());

    EXPECT_EQ(dlg->ConfigTrabajo.ConformTrack.CantMuestras[0], 6) << "the section went into ConfigTrabajo";
    EXPECT_EQ(dlg->ConfigTrabajo.ConformTrack.Offset[0], 2);
    EXPECT_EQ(Disco(), archivo) << "not into the file";
    VentanaCurvaFalsa& v = LaVentana();
    // These are the six loaded samples plus the offset of 2: 1.5 becomes 3.5 and -1 becomes 1. The
    // compensation factor plays no part in series A.
    IgualA(v.a, {2, 3.5, 5, 4.25, 1, 2}, 0.005, 1);
    const std::vector<float> b = Comando(0);
    ASSERT_FALSE(b.empty());
    // Six samples 5 ms apart span 25 ms, so output at 1 ms must hold clearly more than the six
    // points given.
    EXPECT_GT(b.size(), 20u) << "resampled at 1 ms";
    IgualA(v.b, b, 0.001, 1);

    // Creadas counts windows over the whole test while Vivas lists those still open, so 2 and 1
    // together mean that the first window was closed and not reused.
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    EXPECT_EQ(VentanaCurvaFalsa::Creadas(), 2);
    EXPECT_EQ(VentanaCurvaFalsa::Vivas().size(), 1u) << "the second press replaced the first window";
    Pulsar(dlg->ButtonCancel);
    EXPECT_TRUE(VentanaCurvaFalsa::Vivas().empty()) << "closing the window takes the preview";

    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Cargar("TS 0.01\n1\n2\n");
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    ASSERT_EQ(VentanaCurvaFalsa::Vivas().size(), 1u);
    // Deletes the dialog without closing it, to cover the path that skips Cancel. The pointer is
    // cleared at once so that nothing later reaches the deleted object.
    delete dlg;
    dlg = nullptr;
    EXPECT_TRUE(VentanaCurvaFalsa::Vivas().empty()) << "destroying the window takes it too";
}

TEST_F(VerCurva, InImperialUnitsBothSeriesAreInInchesAndWithoutAMachineSeriesBStaysEmpty) {
    Entorno->Config.SistemaUnidades = 1;
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Cargar("TS 0.01\n25.4\n50.8\n");
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    const double enPulgadas = 1 / 25.4;
    // The loaded file is in mm even when the dialog shows inches: 25.4 is kept as it is in the
    // table and appears in the preview as 1 inch.
    IgualA(LaVentana().a, {25.4f, 50.8f}, 0.01, enPulgadas);
    IgualA(LaVentana().b, Comando(0), 0.001, enPulgadas);

    // Without a machine the press still opens a preview with both points of series A; only series
    // B is left out.
    Maquinas[0] = nullptr;
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    EXPECT_EQ(LaVentana().a.size(), 2u);
    EXPECT_TRUE(LaVentana().b.empty()) << "no machine to make the curve";
}

TEST_F(VerCurva, AReadThatFailsOpensNoWindowAndChangesNothing) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    // An image of the whole working configuration is compared after both failures, so a read that
    // stored some fields before stopping would be caught.
    const std::vector<unsigned char> trabajo = Imagen(dlg->ConfigTrabajo);
    Script(vcl::testing::Answer(IDOK));
    Pulsar(Any().Button_TrackAny_Curva_Ver);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{
                              Enmarcado("The sampling time must be greater than or equal to 0.001 s")});
    EXPECT_EQ(VentanaCurvaFalsa::Creadas(), 0);
    EXPECT_EQ(Imagen(dlg->ConfigTrabajo), trabajo);

    // The same rule is checked for the sine section: 9 Hz lies above the limit of 6, and the image
    // taken before the first failure must still match.
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    CeldaDe(Sin().StringGrid_TrackSin_Curva, 0, 1, "9");
    Script(vcl::testing::Answer(IDOK));
    Pulsar(Sin().Button_TrackSin_Curva_Ver);
    EXPECT_EQ(Mensajes(),
              std::vector<std::string>{Enmarcado("Frequency must be less than or equal to 6 Hz")});
    EXPECT_EQ(VentanaCurvaFalsa::Creadas(), 0);
    EXPECT_EQ(Imagen(dlg->ConfigTrabajo), trabajo);
}

TEST_F(VerCurva, AKindThreeCurveIsPreviewedWithItsPreCyclingAndKeptAsAPicture) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    TSeccionTrackSin& s = Sin();
    Elegir(s.ComboBox_TrackSin_Curva_CantFilas, 1);
    for (auto [r, hz, mm, veces] : {std::tuple{1, "2", "10", "2"}, std::tuple{2, "0.5", "20", "1"}}) {
        CeldaDe(s.StringGrid_TrackSin_Curva, 0, r, hz);
        CeldaDe(s.StringGrid_TrackSin_Curva, 1, r, mm);
        CeldaDe(s.StringGrid_TrackSin_Curva, 2, r, veces);
    }
    Marcar(s.CheckBox_TrackSin_Precic);
    Escribir(s.Edit_TrackSin_Precic_Frec, "1");
    Escribir(s.Edit_TrackSin_Precic_Carrera, "4");
    Escribir(s.Edit_TrackSin_Precic_Tiempo, "1");
    Escribir(s.Edit_TrackSin_Curva_Offset, "5");
    Pulsar(s.Button_TrackSin_Curva_Ver);
    ASSERT_TRUE(Mensajes().empty());

    // This reference points into the dialog's working configuration, so the dialog must stay open
    // while it is used.
    const TConformTrack& b = dlg->ConfigTrabajo.ConformTrack;
    ASSERT_GT(b.CantMuestrasPreciclado, 0);
    std::vector<float> tabla(dlg->ConfigTrabajo.Curvas[0].get(),
                             dlg->ConfigTrabajo.Curvas[0].get() + b.CantMuestras[0]);
    // The table in the working configuration has no offset in it; the 5 mm is added here, as the
    // preview is expected to do.
    for (float& y : tabla)
        y = static_cast<float>(y + 5.0);
    VentanaCurvaFalsa& v = LaVentana();
    EXPECT_EQ(v.a.size(), static_cast<std::size_t>(b.CantMuestras[0])) << "the pre-cycling samples included";
    for (std::size_t k = 0; k < v.a.size(); ++k)
        ASSERT_NEAR(v.a[k].second, tabla[k], 1e-5) << "point " << k;
    // A period starts at 1 - cos 0 = 0, so the first sample after the pre-cycling must show the
    // bare offset of 5. A pre-cycling cut in mid-period would break this.
    EXPECT_NEAR(v.a[static_cast<std::size_t>(b.CantMuestrasPreciclado)].second, 5, 1e-6)
        << "the rows start at rest, after whole pre-cycling periods";
    IgualA(v.b, Comando(0), 0.001, 1);

    // The two series as a preview draws them, A red, B green; A is wider, since the simulated machine has no
    // lag to compensate and B lies on it.
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    chart->setColor(clWhite);
    chart->getLegend()->setVisible(false);
    // Red comes first so that green is drawn over it. The pairs hold pointers into the preview
    // window, which therefore has to stay alive until the points are copied into the chart.
    const std::pair<const std::vector<std::pair<double, double>>*, TColor> series[] = {{&v.a, clRed},
                                                                                       {&v.b, clGreen}};
    for (const auto& [puntos, color] : series) {
        auto* linea = new TLineSeries(&owner);
        linea->setParentChart(chart);
        linea->setColor(color);
        if (color == clRed) linea->getLinePen()->setWidth(3);
        for (const auto& [x, y] : *puntos)
            linea->AddXY(x, y);
    }
    TBitmap foto;
    vcl::testing::RenderChart(chart, 800, 400, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(
        &foto, AnsiString(VENTRIX_ARTEFACTS "/test_dialogs/VerCurva_frecuencia_carrera_preciclado.png")));
    TCanvas lienzo(&foto);
    // Counts pixels of exactly the two line colours. Red can reach its 100 only because its wider
    // line shows on both sides of the green one; the loops cover the 800 by 400 size rendered
    // above.
    int rojos = 0, verdes = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x) {
            rojos += lienzo.getPixel(x, y) == clRed;
            verdes += lienzo.getPixel(x, y) == clGreen;
        }
    EXPECT_GT(rojos, 100);
    EXPECT_GT(verdes, 100);
}

} // namespace
