// The print command end to end: a frequency test measured on the simulated Kel II, the print settings
// dialog answered OK and the print dialog with a PDF, read back with the poppler tools.

#include "charts/GrafTemporal.h"
#include "charts/Graficos.h"
#include "charts/base/Graf.h"
#include "platform/tee/Series.h"
#include "platform/vcl/ListView.h"
#include "records/Ensayo.h"
#include "records/Textos.h"
#include "shell/DialogConfigImpresion.h"
#include "tests/shell/ProgramaKelII.h"
#include "tests/support/Pdf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// The words of the line whose top lies dy printer pixels below ref's, left to right.
std::string Linea(const std::vector<pdf::Word>& palabras, const pdf::Word& ref, double dy) {
    std::vector<const pdf::Word*> linea;
    for (const pdf::Word& w : palabras)
        if (w.page == ref.page && std::abs((w.yMin - ref.yMin) * 1200 / 72 - dy) < 40) linea.push_back(&w);
    std::sort(linea.begin(), linea.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
    std::string texto;
    for (const pdf::Word* w : linea)
        texto += (texto.empty() ? "" : " ") + w->text;
    return texto;
}

constexpr int kTablaX = 708, kTablaArriba = 9612; // the table's rectangle at a chart height of 50 %

class ImpresionProgramaTest : public ProgramaKelII {
protected:
    void SetUp() override {
        ProgramaKelII::SetUp();
        if (HasFatalFailure()) return;
        Entorno->Config.Opciones = kOpcEnsayoFrecuencia;
        Entorno->Config.OpcionesAmort = kAmortAvisoMarcoFijo;
        Script(Answer(IDOK));
        form->MenuItemComenzarEns->Click();
        ThreadProg->DespacharComando();
        ASSERT_TRUE(HastaReposo());
        ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
        ensayo = ArchivoDefault->getEnsayos().front().get();
    }
    void TearDown() override {
        // The program's windows back in their places before the closing deletes them.
        for (const auto& [id, programa] : propias)
            VentanasGraficos[id] = programa;
        ventanas.reset();
        ProgramaKelII::TearDown();
    }

    // Windows of the test's own in place of the program's for ids 3, 8, 11 and 17, filled here with the
    // measured cycle in the test's colour: nothing plots the measured cycles into the program's yet.
    void Poner(int id, TForm* ventana) {
        propias.emplace(id, VentanasGraficos[id]);
        VentanasGraficos[id] = ventana;
    }
    void Ventanas() {
        ventanas = std::make_unique<TComponent>(nullptr);
        const TCiclado* ciclo = ensayo->getCiclado(0);
        ASSERT_NE(ciclo, nullptr);
        const auto curva = [&](TChart* chart, const float* x, const float* y) {
            auto* s = new TLineSeries(ventanas.get());
            s->setColor(ensayo->getColor());
            s->setXValuesOrder(loNone);
            for (int i = 0; i < ciclo->Info.CantMuestras; ++i)
                s->AddXY(x[i], y[i]);
            s->getLinePen()->setWidth(3);
            s->setParentChart(chart);
        };
        auto* fuerzaPos = new TGraf(ventanas.get());
        fuerzaPos->setCaption(NombresGraficos[3]);
        fuerzaPos->Chart1->getBottomAxis()->getTitle()->setCaption("Position [mm]");
        curva(fuerzaPos->Chart1, ciclo->getPosicion(), ciclo->getFuerza());
        Poner(3, fuerzaPos);

        auto* rombo = new TGraf(ventanas.get());
        rombo->setCaption(NombresGraficos[8]);
        auto* chart2 = new TChart(rombo);
        chart2->setName("Chart2");
        chart2->setParent(rombo);
        rombo->Chart1->setAlign(alLeft);
        chart2->setAlign(alClient);
        curva(rombo->Chart1, ciclo->getVelocidad(), ciclo->getFuerza());
        curva(chart2, ciclo->getVelocidad(), ciclo->getFuerza());
        Poner(8, rombo);

        auto* cantidad = new TGrafTemporal(ventanas.get());
        cantidad->setCaption(NombresGraficos[17]);
        Poner(17, cantidad);

        auto* tabla = new TForm(ventanas.get());
        tabla->setCaption(NombresGraficos[11]);
        auto* lista = new TListView(tabla);
        lista->setParent(tabla);
        for (const char* columna : {"Cycle", "Frequency [Hz]", "Stroke [mm]"})
            lista->getColumns()->Add()->setCaption(columna);
        for (int i = 0; i < ensayo->getCantCiclados(); ++i) {
            TListItem* fila = lista->getItems()->Add();
            fila->setCaption(ensayo->getNombre());
            fila->getSubItems()->Add(FloatToStrF(ensayo->getCiclado(i)->Info.Frecuencia, ffGeneral, 5, 0));
            fila->getSubItems()->Add("25");
        }
        tabla->Show();
        Poner(11, tabla);
    }

    // The settings the dialog opens with: graphs 3, 8, 11 and 17 of the frequency group, chart height 50,
    // two legend columns, a customer text and logo.
    void Ajustes() {
        TConfigEntorno& c = Entorno->Config;
        c.MascaraGraficos = (1u << 3) | (1u << 8) | (1u << 11) | (1u << 17);
        c.TipoGraficosImpresion = 0;
        c.CantGraficosImpresion = 4;
        const int ids[] = {3, 8, 11, 17};
        for (int k = 0; k < 4; ++k)
            c.GraficosImpresion[k] = ids[k];
        c.AlturaGraficoImpresion = 50;
        c.ColumnasLeyenda = 2;
        c.ImprimirLogoCliente = 1;
        Entorno->TextoCliente = "Acme Amortiguadores S.A.";
        TBitmap verde;
        verde.setSize(30, 20);
        TCanvas canvas(&verde);
        canvas.getBrush()->setColor(clLime);
        canvas.FillRect(TRect(0, 0, 30, 20));
        TJPEGImage logo;
        logo.Assign(&verde);
        logo.SaveToFile(AnsiString::FromUtf8(dir.file("ImagenImpr.jpg")));
    }

    void PulsarOk() {
        Script(AnswerModal(mrNone, [] {
            ASSERT_NE(DialogConfigImpresion, nullptr);
            DialogConfigImpresion->ButtonOk->Click();
        }));
    }

    TEnsayo* ensayo = nullptr;
    std::unique_ptr<TComponent> ventanas;
    std::map<int, TForm*> propias; // the program's windows, by id
};

TEST_F(ImpresionProgramaTest, PrintCommandWritesTheReportOfTheMeasuredTest) {
    Ventanas();
    Ajustes();
    const std::string pdf = dir.file("informe.pdf");
    PulsarOk();
    Script(vcl::testing::ChooseFile(WindowKind::PrintDialog, AnsiString::FromUtf8(pdf)));
    form->MenuItemImprimir->Click();
    ThreadProg->DespacharComando();
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
    EXPECT_EQ(DialogConfigImpresion, nullptr);

    const pdf::Info info = pdf::ReadInfo(pdf);
    ASSERT_GE(info.pages, 1);
    EXPECT_NEAR(info.widthPt, 595.3, 0.5) << "A4 portrait";
    EXPECT_NEAR(info.heightPt, 841.9, 0.5);
    const auto palabras = pdf::Words(pdf);
    const std::string texto = pdf::PageText(palabras, 1);
    for (const char* buscado : {"Acme Amortiguadores S.A.", "Position [mm]", "Number of tests: 1",
                                "Stroke: 50mm Preload:", "Tests count vs Time"})
        EXPECT_NE(texto.find(buscado), std::string::npos) << buscado << "\n" << texto;
    for (int id : {3, 8, 11, 17})
        EXPECT_NE(texto.find(NombresGraficos[id].ToUtf8()), std::string::npos) << id << "\n" << texto;
    // The table's header and first row, read along their lines.
    const pdf::Word* cycle = pdf::Find(palabras, "Cycle", 1);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(Linea(palabras, *cycle, 0), "Cycle Frequency [Hz] Stroke [mm]");
    EXPECT_EQ(Linea(palabras, *cycle, 236),
              ensayo->getNombre().ToUtf8() + " " +
                  FloatToStrF(ensayo->getCiclado(0)->Info.Frecuencia, ffGeneral, 5, 0).ToUtf8() + " 25");

    pdf::RenderPng(pdf, 1, 100, (previo / "capturas" / "informe_p1.png").string());
    const pdf::Image p = pdf::Render(pdf, 1, 100);
    ASSERT_GT(p.width, 0);
    const auto cuenta = [&](int x0, int y0, int x1, int y1, auto cumple) {
        int n = 0;
        for (int y = y0 / 12; y < y1 / 12; ++y)
            for (int x = x0 / 12; x < x1 / 12; ++x)
                n += cumple(p.Pixel(x, y));
        return n;
    };
    // The maker's logo in its 40 x 12 mm box, the customer's green in its 30 x 20 mm box.
    EXPECT_GT(cuenta(7555, 472, 9444, 1038, [](int c) { return c != clWhite; }), 100);
    int verdes = 0;
    for (int y = 472 / 12; y < 1416 / 12; ++y)
        for (int x = 708 / 12; x < 2124 / 12; ++x)
            verdes += p.Near(x, y, clLime, 40);
    EXPECT_GT(verdes, 1000) << "the customer logo, through two lossy compressions";
    // Three charts in a 2 x 2 grid of the 50 % chart area (2124..9140): force-position at the top left,
    // the accel/decel window's two halves at the top right, both with the test's colour.
    const TColor color = ensayo->getColor();
    const auto delColor = [&](int c) { return c == color; };
    EXPECT_GT(cuenta(708, 2124, 5076, 5632, delColor), 20) << "force-position cell";
    EXPECT_GT(cuenta(5076, 2124, 7260, 5632, delColor), 20) << "left half";
    EXPECT_GT(cuenta(7260, 2124, 9444, 5632, delColor), 20) << "right half";
    // The table below: grey header, then silver and white rows 5 mm apart.
    const int anchoColumna = (9444 - 708) / 4;
    const int x = (kTablaX + 2 * anchoColumna - 40) / 12;
    const pdf::Word* cabecera = pdf::Find(palabras, "Cycle", 1);
    ASSERT_NE(cabecera, nullptr);
    const int arribaCabecera = static_cast<int>(cabecera->yMin * 1200 / 72) - 18;
    EXPECT_GT(arribaCabecera, kTablaArriba);
    EXPECT_EQ(p.Pixel(x, (arribaCabecera + 118) / 12), clGray);
    EXPECT_EQ(p.Pixel(x, (arribaCabecera + 236 + 118) / 12), clSilver);
    ASSERT_GT(ensayo->getCantCiclados(), 1);
    EXPECT_EQ(p.Pixel(x, (arribaCabecera + 2 * 236 + 118) / 12), clWhite);
}

TEST_F(ImpresionProgramaTest, ACancelledPrintDialogWritesAndShowsNothing) {
    Ventanas();
    Ajustes();
    PulsarOk();
    Script(vcl::testing::CancelFile(WindowKind::PrintDialog));
    form->MenuItemImprimir->Click();
    ThreadProg->DespacharComando();
    EXPECT_EQ(vcl::testing::LastShown().kind, WindowKind::PrintDialog);
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
    EXPECT_EQ(vcl::testing::PendingReplies(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("informe.pdf")));
}

} // namespace
