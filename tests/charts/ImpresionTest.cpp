/*
 * Prints reports into a PDF and checks them in three ways: the measurements the report object
 * keeps, the place and order of the words, and the colours of pages rendered at 100 dpi. A test
 * typically sets the configuration, builds windows and tree records through the fixture, calls
 * Imprimir and reads the results; the text box test opens and closes the printer document itself.
 * Expected positions are printer pixels, 236 of them to 5 mm, with tolerances for rounding and for
 * the gap between a line's edge and its letters. Looped cases share one fixture, so some clear the
 * windows or the tree between runs.
 */
#include "tests/charts/ImpresionFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

using fixture::ImpresionTest;

namespace {

// Colours the pictures give the page: dark enough to be ink.
bool Tinta(int rgb) {
    // The three channels must add up to less than 480. Silver gives 3 * 192 = 576 and so is not
    // ink, which lets text be counted on a silver cell.
    return rgb != -1 && ((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF)) < 3 * 160;
}

// Printer pixels to the pixels of a page rendered at 100 dpi.
int A100(int pixel) {
    // 1200 pixels per inch over 100 is 12. The division drops the remainder, so an edge may be off
    // by a pixel, and the tests probe a few pixels to either side of it.
    return pixel / 12;
}

// A single colour makes the size irrelevant: however the 6 x 4 bitmap is stretched, each point of
// the printed picture has that colour.
std::unique_ptr<TBitmap> Lleno(TColor color) {
    auto b = std::make_unique<TBitmap>();
    b->setSize(6, 4);
    TCanvas c(b.get());
    c.getBrush()->setColor(color);
    c.FillRect(TRect(0, 0, 6, 4));
    return b;
}

} // namespace

// ---- Page geometry ----

TEST_F(ImpresionTest, RectanglesFollowTheChartHeightOnTheA4Page) {
    struct Caso {
        double alto;
        TRect graficos, texto;
    };
    // The charts start at 2124 and take the given percentage of the page's 14033 pixels: for 20
    // that is 2806, ending at 4930, and the text starts 236 lower at 5166. For 80 the charts end
    // at 13350 and the text would start at 13586, past the frame's 13560.
    const Caso casos[] = {
        {20, {708, 2124, 9444, 4930}, {708, 5166, 9444, 13560}},
        {50, {708, 2124, 9444, 9140}, {708, 9376, 9444, 13560}},
        // The legend would start below the frame: it is lowered onto the frame's bottom.
        {80, {708, 2124, 9444, 13350}, {708, 13560, 9444, 13560}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.alto);
        Entorno->Config.AlturaGraficoImpresion = caso.alto;
        Imprimir();
        EXPECT_DOUBLE_EQ(impresion.PixelesPorMmX, kPorMmX);
        EXPECT_DOUBLE_EQ(impresion.PixelesPorMmY, kPorMmY);
        EXPECT_EQ(impresion.RectMarco, TRect(708, 472, 9444, 13560));
        EXPECT_EQ(impresion.RectEncabezado, TRect(708, 472, 9444, 1416));
        EXPECT_EQ(impresion.RectGraficos, caso.graficos);
        EXPECT_EQ(impresion.RectTexto, caso.texto);
        const pdf::Info info = pdf::ReadInfo(pdf);
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.widthPt, 595.3, 0.5);
        EXPECT_NEAR(info.heightPt, 841.9, 0.5);
    }
}

TEST_F(ImpresionTest, ACancelledPrintDialogWritesNothing) {
    // The report is called directly here, since the fixture's Imprimir would queue an accepted
    // dialog and then read a PDF that must not exist.
    vcl::testing::Script(vcl::testing::CancelFile(vcl::testing::WindowKind::PrintDialog));
    Graficos({3});
    Ventana(3, "Fuerza", clRed);
    impresion.Imprimir();
    EXPECT_FALSE(dir.exists("informe.pdf"));
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 0);
}

TEST_F(ImpresionTest, HeaderPutsTheLogosInTheirBoxesAndTheCustomerTextBetweenThem) {
    // The bitmap is gone at the end of the statement; this relies on the picture holding its own
    // copy, as a VCL TPicture does.
    logoCorvane->getPicture()->setGraphic(Lleno(clRed).get());
    logoCliente->getPicture()->setGraphic(Lleno(clLime).get());
    Entorno->Config.ImprimirLogoCliente = 1;
    memo->setText("Uno\r\nDos\r\nTres\r\nCuatro\r\nCinco\r\nSeis");
    Imprimir();
    pdf::RenderPng(pdf, 1, 100, fixture::Artefacto("informe_encabezado.png"));
    const pdf::Image pagina = pdf::Render(pdf, 1, 100);
    // Maker's logo 40 x 12 mm at the top right: 7555..9444 x 472..1038.
    EXPECT_TRUE(pagina.Near(A100(7555) + 2, A100(472) + 2, clRed));
    // Two opposite corners, each two pixels inside the box, show that the small bitmap was
    // stretched over all of it; the white probes just outside show that it went no further.
    EXPECT_TRUE(pagina.Near(A100(9444) - 2, A100(1038) - 2, clRed));
    EXPECT_EQ(pagina.Pixel(A100(7555) - 3, A100(600)), clWhite);
    EXPECT_EQ(pagina.Pixel(A100(8000), A100(1038) + 3), clWhite);
    // Customer logo 30 x 20 mm at the top left: 708..2124 x 472..1416.
    EXPECT_TRUE(pagina.Near(A100(708) + 2, A100(472) + 2, clLime));
    EXPECT_TRUE(pagina.Near(A100(2124) - 2, A100(1416) - 2, clLime));
    EXPECT_EQ(pagina.Pixel(A100(2124) + 3, A100(900)), clWhite);
    // Four 5-mm lines fill the 20-mm band; the fifth and sixth would end below it.
    for (const char* linea : {"Uno", "Dos", "Tres", "Cuatro"}) {
        const pdf::Word* w = Palabra(linea);
        ASSERT_NE(w, nullptr) << linea;
        // The text starts 35 mm from the frame's left, about pixel 2360, which is 5 mm to the
        // right of the 30 mm customer logo.
        EXPECT_NEAR(Izquierda(w), 708 + 35 * kPorMmX, 30);
    }
    // Lines are 236 apart, so the fourth ends at 472 + 4 * 236 = 1416, exactly the header's
    // bottom, while a fifth would end at 1652.
    EXPECT_NEAR(Arriba(Palabra("Dos")) - Arriba(Palabra("Uno")), 236, 3);
    EXPECT_EQ(Palabra("Cinco"), nullptr);
    EXPECT_EQ(Palabra("Seis"), nullptr);
}

TEST_F(ImpresionTest, WithoutTheCustomerLogoOptionItsBoxStaysWhite) {
    // The picture is loaded all the same, so a white point near the middle of its box shows that
    // the option alone keeps it out.
    logoCliente->getPicture()->setGraphic(Lleno(clLime).get());
    Imprimir();
    EXPECT_EQ(pdf::Render(pdf, 1, 100).Pixel(A100(1400), A100(900)), clWhite);
}

// ---- Chart grid ----

TEST_F(ImpresionTest, ChartsFillAGridRowByRowInStoredOrderLeavingTheTableOut) {
    struct Caso {
        int n, filas, columnas;
    };
    // Number of charts, then rows and columns. Five charts need three rows of two and leave one
    // cell over; from seven on the grid is three by three.
    const Caso casos[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2},
                          {6, 3, 2}, {7, 3, 3}, {8, 3, 3}, {9, 3, 3}};
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.n);
        ventanas.clear();
        TConfigEntorno& c = Entorno->Config;
        // The table's id among the charts takes no cell.
        c.CantGraficosImpresion = static_cast<std::int16_t>(caso.n + 1);
        c.GraficosImpresion[0] = 11;
        for (int k = 0; k < caso.n; ++k) {
            // For three charts the list reads 11, 3, 2, 1, and G0 is the window with id 3. A
            // report that sorted by id would put G2 in the first cell.
            c.GraficosImpresion[k + 1] = ids[caso.n - 1 - k]; // stored order, not id order
            Ventana(ids[caso.n - 1 - k], ("G" + std::to_string(k)).c_str(), clRed);
        }
        Imprimir();
        const TRect area = impresion.RectGraficos;
        // Cell sizes are whole pixels. With five charts the area of 8736 x 7016 gives cells of
        // 4368 x 2338, so G3 is in column 1 of row 1, at 5076, 4462, and its caption starts 6
        // percent of the width further right, at 5338.
        const int alto = area.Height() / caso.filas, ancho = area.Width() / caso.columnas;
        for (int k = 0; k < caso.n; ++k) {
            const pdf::Word* w = Palabra("G" + std::to_string(k), 1);
            ASSERT_NE(w, nullptr) << k;
            const int izq = area.Left + (k % caso.columnas) * ancho,
                      arriba = area.Top + (k / caso.columnas) * alto;
            EXPECT_NEAR(Izquierda(w), izq + static_cast<int>(ancho * 0.06), 20) << k;
            EXPECT_NEAR(Arriba(w), arriba, 20) << k;
        }
        EXPECT_EQ(Palabra("G" + std::to_string(caso.n)), nullptr);
    }
}

TEST_F(ImpresionTest, ThreeChartsLeaveTheBottomRightCellEmpty) {
    Graficos({3, 4, 5});
    Ventana(3, "A", clRed);
    Ventana(4, "B", clRed);
    Ventana(5, "C", clRed);
    Imprimir();
    const pdf::Image pagina = pdf::Render(pdf, 1, 100);
    const TRect area = impresion.RectGraficos;
    const int medioX = (area.Left + area.Right) / 2, medioY = (area.Top + area.Bottom) / 2;
    // On the left only the series colour counts, which proves that the third chart was drawn. On
    // the right anything not white counts, so even a stray frame or caption in the unused fourth
    // cell would show. Starting five pixels below the middle keeps the upper row out.
    int rojosAbajoIzq = 0, tintaAbajoDer = 0;
    for (int y = A100(medioY) + 5; y < A100(area.Bottom) - 1; y += 2)
        for (int x = A100(area.Left) + 1; x < A100(area.Right) - 1; x += 2) {
            const int p = pagina.Pixel(x, y);
            if (x < A100(medioX))
                rojosAbajoIzq += p == clRed;
            else
                tintaAbajoDer += p != clWhite;
        }
    EXPECT_GT(rojosAbajoIzq, 100);
    EXPECT_EQ(tintaAbajoDer, 0);
}

TEST_F(ImpresionTest, AWindowWithTwoChartsPrintsBothHalvesInOneCellUnderOneCaptionAndGetsItsLayoutBack) {
    Graficos({6});
    TGraf* rombo = Ventana(6, "Rombo", clRed, true, clBlue);
    TChart* chart2 = dynamic_cast<TChart*>(rombo->FindComponent("Chart2"));
    Imprimir();
    pdf::RenderPng(pdf, 1, 100, fixture::Artefacto("informe_rombo.png"));
    const pdf::Image pagina = pdf::Render(pdf, 1, 100);
    const TRect area = impresion.RectGraficos;
    // The scan leaves out the strip at the cell's top where the caption stands, and samples every
    // second pixel in both directions.
    const int medio = A100((area.Left + area.Right) / 2), y0 = A100(area.Top) + 20,
              y1 = A100(area.Bottom) - 5;
    int rojoIzq = 0, azulIzq = 0, rojoDer = 0, azulDer = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = A100(area.Left); x < A100(area.Right); x += 2) {
            const int p = pagina.Pixel(x, y);
            (x < medio ? rojoIzq : rojoDer) += p == clRed;
            (x < medio ? azulIzq : azulDer) += p == clBlue;
        }
    // Each colour has to appear on its own side and be absent from the other, which rules out
    // charts that overlap or are drawn in swapped order.
    EXPECT_GT(rojoIzq, 500);
    EXPECT_GT(azulDer, 500);
    EXPECT_EQ(rojoDer, 0);
    EXPECT_EQ(azulIzq, 0);
    // The first and the last occurrence coincide only if the caption is not repeated for the
    // second chart.
    EXPECT_EQ(TextoPagina(1).find("Rombo"), TextoPagina(1).rfind("Rombo"));
    // Both charts were created with alLeft and a width of 300, so these values show that
    // rearranging them for the page leaves no trace in the window.
    EXPECT_EQ(rombo->Chart1->getAlign(), alLeft);
    EXPECT_EQ(rombo->Chart1->getWidth(), 300);
    EXPECT_EQ(chart2->getAlign(), alLeft);
    EXPECT_EQ(chart2->getWidth(), 300);
}

TEST_F(ImpresionTest, ASingleChartIsClientAlignedAgainAfterPrinting) {
    Graficos({3});
    TGraf* v = Ventana(3, "Fuerza", clRed);
    Imprimir();
    EXPECT_EQ(v->Chart1->getAlign(), alClient);
    ASSERT_NE(Palabra("Fuerza"), nullptr);
}

// ---- Text box ----

TEST_F(ImpresionTest, TextBoxCentresItsLinesAndClipsAnAutomaticLineToTheCell) {
    Printer()->setFileName(pdf.c_str());
    Printer()->BeginDoc();
    // Nothing has run the report here, so the scale that turns millimetres into pixels must be set
    // by hand before text is laid out.
    impresion.PixelesPorMmX = kPorMmX;
    impresion.PixelesPorMmY = kPorMmY;
    const TRect ancho(1000, 1000, 5000, 1500);
    const int y = impresion.ImprimirTextoEnRect(ancho, "Centrado", 5, 0, true, false, clWhite, true);
    // The return value is the bottom of what was printed: one line of 5 mm is 236 pixels.
    EXPECT_EQ(y, 1000 + 236);
    impresion.EspaciosPendientes = 3;
    const TRect celda(1000, 3000, 1600, 3236);
    // A height of 0 asks for an automatic line: 0.85 of the 236-pixel cell is 200, and the
    // remaining 36 pixels are split into margins of 18. The text is far wider than the 600-pixel
    // cell and has spaces to break at, so it tests both the clipping and the ban on a second line.
    const int abajo = impresion.ImprimirTextoEnRect(celda, "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW", 0, 0, true,
                                                    true, clSilver, false);
    EXPECT_EQ(impresion.EspaciosPendientes, 0);
    EXPECT_EQ(abajo, 3000 + 200 + 2 * 18) << "one automatic line of 0.85 of the cell, with its margins";
    Printer()->EndDoc();
    palabras = pdf::Words(pdf);
    const pdf::Word* w = Palabra("Centrado");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR((Izquierda(w) + w->xMax / kPtPorPixel) / 2, 3000, 25);
    const pdf::Image pagina = pdf::Render(pdf, 1, 100);
    int fuera = 0, dentro = 0;
    // The rows reach well below the cell, so a wrapped line that spilled to the right would be
    // caught too. Inside only ink counts, because the cell's ground is silver; outside any colour
    // counts.
    for (int y2 = A100(3000); y2 < A100(3500); ++y2) {
        for (int x = A100(1000) + 2; x < A100(1600) - 2; ++x)
            dentro += Tinta(pagina.Pixel(x, y2));
        for (int x = A100(1600) + 1; x < A100(4000); ++x)
            fuera += pagina.Pixel(x, y2) != clWhite;
    }
    EXPECT_GT(dentro, 20);
    EXPECT_EQ(fuera, 0) << "nothing right of the cell";
    int debajo = 0;
    for (int y2 = A100(3236) + 2; y2 < A100(3600); ++y2)
        for (int x = A100(1000); x < A100(1600); ++x)
            debajo += pagina.Pixel(x, y2) != clWhite;
    EXPECT_EQ(debajo, 0) << "never a second line";
}

// ---- Table ----

TEST_F(ImpresionTest, TableRunsOverPagesWithAHeaderOnEachAndColoursByWholeTableIndex) {
    Entorno->Config.AlturaGraficoImpresion = 20;
    Graficos({11});
    TListView* lista = Tabla(40);
    lista->getColumns()->getItem(2)->setWidth(0); // hidden in the window, printed all the same
    Imprimir();
    // The sizes stay in the report object after printing. The width is divided by five for four
    // columns because the first takes two shares: 8736 / 5 = 1747.
    EXPECT_EQ(impresion.FilasTabla, 40);
    EXPECT_EQ(impresion.ColumnasTabla, 4);
    EXPECT_EQ(impresion.AltoFilaTabla, 236);
    EXPECT_EQ(impresion.AnchoColumnaTabla, (9444 - 708) / 5);
    EXPECT_EQ(pdf::ReadInfo(pdf).pages, 2);
    // Title at 5402, header 5732, rows from 5968: 32 rows fit above the frame's bottom.
    ASSERT_NE(Palabra("Tabla", 1), nullptr);
    // The title is 236 below the text area's top of 5166. From 5968 the frame leaves 7592 pixels,
    // enough for 32 rows of 236, so R31 ends at 13520 and R32 would end at 13756, past 13560.
    EXPECT_NEAR(Arriba(Palabra("Tabla", 1)), 5402, 15);
    EXPECT_NE(Palabra("R31", 1), nullptr);
    EXPECT_EQ(Palabra("R32", 1), nullptr);
    const pdf::Word* r32 = Palabra("R32", 2);
    ASSERT_NE(r32, nullptr);
    // On the second page the header stands at the frame's top, 472, and the first row right below
    // it at 708; the extra 18 is the cell's upper margin.
    EXPECT_NEAR(Arriba(r32), 472 + 236 + 18, 15);
    const pdf::Word* cabecera = Palabra("C2", 2);
    ASSERT_NE(cabecera, nullptr) << "the hidden column's caption on every page";
    EXPECT_NEAR(Arriba(cabecera), 472 + 18, 15);
    EXPECT_NE(Palabra("392", 2), nullptr) << "row 39, column 2";
    // Columns: the first two widths, the others one each, centred.
    const pdf::Word* c1 = Palabra("C1", 2);
    ASSERT_NE(c1, nullptr);
    const int w = impresion.AnchoColumnaTabla;
    // C1 comes after the double first column, so its centre is 708 + 3494 + 873 = 5075.
    EXPECT_NEAR((Izquierda(c1) + c1->xMax / kPtPorPixel) / 2, 708 + 2 * w + w / 2, 20);
    EXPECT_NEAR(Izquierda(Palabra("Ciclo", 2)), 708 + 18, 15);

    pdf::RenderPng(pdf, 2, 100, fixture::Artefacto("informe_tabla_p2.png"));
    const pdf::Image p2 = pdf::Render(pdf, 2, 100);
    // The probe is 40 pixels short of the first column's right edge, and 118 is half a row, so the
    // colour is read in the middle of the row, away from borders and letters.
    const int x = A100(708 + 2 * w - 40); // right part of column 0, clear of its text
    EXPECT_EQ(p2.Pixel(x, A100(472 + 118)), clGray);
    EXPECT_EQ(p2.Pixel(x, A100(472 + 236 + 118)), clSilver) << "row 32 is even";
    EXPECT_EQ(p2.Pixel(x, A100(472 + 2 * 236 + 118)), clWhite) << "row 33 is odd";
    const pdf::Image p1 = pdf::Render(pdf, 1, 100);
    EXPECT_EQ(p1.Pixel(x, A100(5968 + 118)), clSilver) << "row 0";
    EXPECT_EQ(p1.Pixel(x, A100(5968 + 236 + 118)), clWhite);
}

TEST_F(ImpresionTest, ALastRowFillingThePageExactlyGivesAnEmptyPageWithTheLegendBelowItsTop) {
    Entorno->Config.AlturaGraficoImpresion = 20;
    Entorno->Config.TipoGraficosImpresion = 0;
    Graficos({11});
    Tabla(32);
    Archivo("Lote7");
    Ensayo("Ensayo1");
    Imprimir();
    // The 32 rows end at 13520, and with no space for another the page is broken although no row
    // is left. The second page then carries only the legend.
    EXPECT_EQ(pdf::ReadInfo(pdf).pages, 2);
    EXPECT_NE(Palabra("R31", 1), nullptr);
    EXPECT_EQ(Palabra("Ciclo", 2), nullptr) << "no header without rows";
    const pdf::Word* archivo = Palabra("Lote7", 2);
    ASSERT_NE(archivo, nullptr);
    EXPECT_NEAR(Arriba(archivo), 472 + 472, 15) << "10 mm below the frame's top";
    EXPECT_EQ(impresion.RectTexto.Top, 472 + 472);
}

TEST_F(ImpresionTest, ATableThatCannotShowItsFirstRowAboveTheFrameStartsAtTheTopOfTheNextPage) {
    Entorno->Config.AlturaGraficoImpresion = 76;
    Graficos({3, 11});
    Ventana(3, "Fuerza", clRed);
    Tabla(3);
    Imprimir();
    // The charts end at 2124 + 10665 = 12789, which puts the title at 13261 and the header at
    // 13591, already below the frame. The title therefore moves to the next page along with the
    // table instead of being left behind.
    EXPECT_EQ(pdf::ReadInfo(pdf).pages, 2);
    const pdf::Word* titulo = Palabra("Tabla", 2);
    ASSERT_NE(titulo, nullptr);
    EXPECT_NEAR(Arriba(titulo), 472, 15);
    EXPECT_NE(Palabra("R0", 2), nullptr);
    for (const pdf::Word& w : palabras)
        if (w.page == 1) {
            EXPECT_LE(w.yMax / kPtPorPixel, 13560 + 5) << w.text;
        }
}

// ---- Legend ----

namespace {

// A frequency block in Hz: rows and their own steps.
void Barrido(TConfigEns& config, std::initializer_list<std::pair<double, double>> filas) {
    config.TipoEnsayo = kEnsayoFrecuencia;
    TConformEnsAmort& b = config.ConformEnsAmort;
    // With the peak velocity flag cleared the rows are read as frequencies. The count must match
    // the rows written below, since it tells how many entries are valid.
    b.Flags &= ~kEnsAmortVelocidadPico;
    b.CantBarridos = static_cast<std::int32_t>(filas.size());
    int i = 0;
    for (const auto& [frecuencia, paso] : filas) {
        b.Barridos[i] = frecuencia;
        b.Pasos[i++] = paso;
    }
}

// A cycle whose first position and force samples are the given ones.
std::unique_ptr<TCiclado> Ciclo(float posicion, float fuerza, double frecuencia = 1) {
    // Only the first sample of position and force matters to the static legend, which measures its
    // register points from it; the second is one unit higher.
    auto c = std::make_unique<TCiclado>();
    const float pos[] = {posicion, posicion + 1}, vel[] = {0, 0}, fue[] = {fuerza, fuerza + 1},
                sen[] = {0, 0};
    c->setDatos(pos, vel, 0.001, 2, nullptr, sen, fue);
    c->Info.Frecuencia = frecuencia;
    return c;
}

} // namespace

TEST_F(ImpresionTest, FrequencyLegendListsEachFileOnceWithItsVisibleTestsOfTheKind) {
    Entorno->Config.TipoGraficosImpresion = 0;
    Entorno->Config.AlturaGraficoImpresion = 20;
    TArchivo* a = Archivo("Amortiguadores");
    a->setLote("L-12");
    // The three rows cover the three ways a step is shown: none for the first row, the distance to
    // the previous row when the own step is 0 (3 - 1 = 2Hz), and the own step when there is one
    // (0.5Hz).
    Barrido(a->Config, {{1, 0}, {3, 0}, {4, 0.5}});
    TEnsayo* e1 = Ensayo("Primero", kEnsayoFrecuencia, clRed);
    e1->Info.CarreraEnsDin = 12.5;
    e1->Info.PrecargaEnsDin = 30;
    Ensayo("Oculto")->Ocultar();
    Ensayo("Estatico", kEnsayoEstatico);
    Ensayo("Linea", kEnsayoLineaProd);
    Ensayo("Segundo", kEnsayoFrecuencia, clBlue);
    // A file whose tests are hidden or of other kinds has no section.
    Archivo("Nada");
    Ensayo("OtroOculto")->Ocultar();
    Ensayo("OtroEstatico", kEnsayoEstatico);
    // Without a valid configuration every test prints its own.
    TArchivo* b = Archivo("Mezcla", false);
    // The file says 9Hz and the test 7Hz, so the printed figure tells whose configuration was
    // used.
    TEnsayo* propio = Ensayo("Propio");
    Barrido(b->Config, {{9, 0}});
    Barrido(propio->Config, {{7, 0}});
    Imprimir();
    // The count reads 0 although tests are listed, because it comes from the file's CantEnsayos,
    // which is not set here, and not from the nodes in the tree.
    const std::string texto = TextoTodo();
    EXPECT_NE(
        texto.find("Amortiguadores Batch: L-12 1Hz 3Hz (Step: 2Hz) 4Hz (Step: 0.5Hz) Number of tests: 0 "
                   "Primero Stroke: 12.5mm Preload: 30kgf Segundo Stroke: 0mm Preload: 0kgf Mezcla"),
        std::string::npos)
        << texto;
    EXPECT_NE(texto.find("Mezcla Number of tests: 0 Propio 7Hz Stroke"), std::string::npos) << texto;
    // The search matches parts of words, so Oculto and Estatico also cover OtroOculto and
    // OtroEstatico.
    for (const char* fuera : {"Oculto", "Estatico", "Linea", "Nada", "9Hz"})
        EXPECT_EQ(texto.find(fuera), std::string::npos) << fuera;

    // Lines 3.7 mm apart from the legend area's top; tests indented 3.7 mm behind a colour square.
    const pdf::Word* archivo = Palabra("Amortiguadores");
    const pdf::Word* ensayo = Palabra("Primero");
    ASSERT_NE(archivo, nullptr);
    ASSERT_NE(ensayo, nullptr);
    EXPECT_NEAR(Arriba(archivo), 5166, 15);
    EXPECT_NEAR(Izquierda(archivo), 708, 15);
    EXPECT_NEAR(Izquierda(ensayo), 708 + 174, 15);
    // File name, batch, three rows, the blank, the count, the blank after the announcement.
    EXPECT_NEAR(Arriba(ensayo) - Arriba(archivo), 8 * 3.7 * kPorMmY, 15);
    const pdf::Image pagina = pdf::Render(pdf, 1, 100);
    // The middle of the line, about 80 pixels down. The square is looked for 52 pixels into the
    // 174-pixel indent, and white at 140 shows that it stops before the name.
    const int cuadroY = static_cast<int>(Arriba(ensayo) + 1.7 * kPorMmY);
    EXPECT_EQ(pagina.Pixel(A100(708 + 52), A100(cuadroY)), clRed) << "the test's colour square";
    EXPECT_EQ(pagina.Pixel(A100(708 + 140), A100(cuadroY)), clWhite);
}

TEST_F(ImpresionTest, MaximumDeviationTakesTheNegativeOnATieAndTheCycleFrequencyOnlyForACycleOfTheTest) {
    Entorno->Config.TipoGraficosImpresion = 0;
    TArchivo* a = Archivo("Maestra");
    a->Config.Flags |= kConfigCurvaMaestra;
    a->Config.UmbralDispPos = 0.1;
    // Thresholds are stored as signed fractions, but the legend prints the negative one by its
    // size: -0.1 becomes 10%.
    a->Config.UmbralDispNeg = -0.1;
    a->Info.CantEnsRechazados = 2;
    struct Caso {
        const char* nombre;
        double pos, neg;
        int cicloPos, cicloNeg;
        const char* linea;
    };
    // The deviation with the larger size is printed: 0.05 against -0.02 gives 5%, and an exact tie
    // goes to the negative one. Each test has one cycle, so only index 0 names one. With -1 or 7
    // the expected line has no frequency and no rejection mark, although 30% is beyond the
    // threshold.
    const Caso casos[] = {
        {"Empate", 0.12, -0.12, 0, 0, "Maximum deviation: -12% - 2.5Hz (Rejected)"},
        {"Positiva", 0.05, -0.02, 0, 0, "Maximum deviation: 5% - 2.5Hz Stroke"},
        {"SinCiclo", 0.01, -0.3, 0, -1, "Maximum deviation: -30% Stroke"},
        // An index naming no cycle of the test, as a damaged file may hold.
        {"Perdido", 0.01, -0.3, 0, 7, "Maximum deviation: -30% Stroke"},
    };
    for (const Caso& caso : casos) {
        TEnsayo* e = Ensayo(caso.nombre);
        // Copied once the file's flags and thresholds are set, so that each test carries the same
        // master curve settings as its file.
        e->Config.Copiar(a->Config);
        e->Info.DesvMaxPos = caso.pos;
        e->Info.DesvMaxNeg = caso.neg;
        e->Info.CicloDesvMaxPos = caso.cicloPos;
        e->Info.CicloDesvMaxNeg = caso.cicloNeg;
        e->AgregarCiclado(Ciclo(0, 0, 2.5), false, false);
    }
    Imprimir();
    // The words of all pages are joined, so a section may break across pages without upsetting the
    // search.
    const std::string texto = TextoTodo();
    EXPECT_NE(
        texto.find("Positive deviation threshold: 10% Negative deviation threshold: 10% Number of tests: 0 "
                   "(2 rejected)"),
        std::string::npos)
        << texto;
    for (const Caso& caso : casos)
        EXPECT_NE(texto.find(std::string(caso.nombre) + " " + caso.linea), std::string::npos)
            << caso.nombre << "\n"
            << texto;
}

TEST_F(ImpresionTest, StaticLegendPrintsItsBlockAndRegisterPointsInBothUnitSystemsAndLanguages) {
    struct Caso {
        int idioma, unidades;
        const char* modo;
        const char* cabeza;
        std::vector<std::string> puntos;
    };
    const Caso casos[] = {
        {0,
         0,
         "Force + Position (Compression) Start: 20kgf Range: 50mm",
         "Displ [mm] Force [kgf] Rate [kgf/cm]",
         {"1 0.1 1", "0 0 -", "2 4 20"}},
        {0,
         1,
         "Force + Position (Compression) Start: 44.092lbf Range: 1.9685in",
         "Displ [in] Force [lbf] Rate [lbf/in]",
         {"0.03937 0.22046 5.5997", "0 0 -", "0.07874 8.8185 111.99"}},
        {1,
         0,
         "Fuerza + Posición (Compresión) Comienzo: 20kgf Rango: 50mm",
         "Despl [mm] Fuerza [kgf] Tasa [kgf/cm]",
         {"1 0.1 1", "0 0 -", "2 4 20"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modo);
        // Files of the previous case would otherwise be listed again, and the search for Resorte1
        // could find their words in the wrong units. The records themselves stay alive in the
        // fixture.
        arbol->getItems()->Clear();
        Entorno->Config.Idioma = caso.idioma;
        Entorno->Config.SistemaUnidades = caso.unidades;
        Entorno->Config.TipoGraficosImpresion = 1;
        TArchivo* a = Archivo("Resortes");
        a->Config.TipoEnsayo = kEnsayoEstatico;
        TConformEnsTrav& t = a->Config.ConformEnsTrav;
        t.Tipo = kEnsTravFuerzaPosicion;
        t.Flags |= kEnsTravCompresion;
        t.Precarga = 20;
        t.RangoMedicion = 50;
        TEnsayo* e = Ensayo("Resorte1", kEnsayoEstatico);
        e->AgregarCiclado(Ciclo(10, 5), false, false);
        e->Info.CantPtosReg = 3;
        // Points are measured from the cycle's first sample, 10 mm and 5 kgf. The first gives 1 mm
        // and 0.1 kgf, so 0.1 over 0.1 cm is a rate of 1; the last gives 2 mm and 4 kgf, a rate of
        // 20. The second equals the reference, and with no displacement to divide by its rate is a
        // dash.
        const double puntos[3][2] = {{11, 5.1}, {10, 5}, {12, 9}};
        for (int k = 0; k < 3; ++k) {
            e->Info.PosPtosReg[k] = puntos[k][0];
            e->Info.FuePtosReg[k] = puntos[k][1];
        }
        // No first cycle: the points cannot be measured from it.
        TEnsayo* sinCiclo = Ensayo("Resorte2", kEnsayoEstatico);
        sinCiclo->Info.CantPtosReg = 1;
        Imprimir();
        EXPECT_NE(TextoTodo().find(caso.modo), std::string::npos) << TextoTodo();
        // A line below the name and its blank line, the grey head row, then a row per point.
        const double fila = static_cast<int>(0.85 * 174) + 2 * 13;
        const pdf::Word* nombre = Palabra("Resorte1");
        ASSERT_NE(nombre, nullptr);
        // Comparing the whole line also proves that nothing else is printed at that height, which
        // holds because the legend has a single column here.
        EXPECT_EQ(Linea(nombre, 2 * 174), caso.cabeza);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Linea(nombre, 2 * 174 + (k + 1) * fila), caso.puntos[k]) << k;
        const pdf::Word* sinReferencia = Palabra("Resorte2");
        ASSERT_NE(sinReferencia, nullptr);
        EXPECT_EQ(Linea(sinReferencia, 2 * 174), caso.cabeza);
        // Without a cycle there is no reference, so all three values are dashes but the row is
        // still printed.
        EXPECT_EQ(Linea(sinReferencia, 2 * 174 + fila), "- - -");
    }
}

TEST_F(ImpresionTest, LegendFlowsDownColumnsAndOnToPagesOfTheWholeFrame) {
    struct Caso {
        int columnas;
        double alto; // of the charts, in percent
    };
    // At 70 percent the legend has a short strip under the charts, from 12183 to 13560, less than
    // eight lines, so sixty tests must overflow it with one column as well as with three. At 80
    // percent there is no strip at all.
    for (const Caso caso : {Caso{1, 70}, Caso{3, 70}, Caso{2, 80}}) {
        SCOPED_TRACE(caso.columnas);
        arbol->getItems()->Clear();
        Entorno->Config.ColumnasLeyenda = caso.columnas;
        Entorno->Config.AlturaGraficoImpresion = caso.alto;
        Entorno->Config.TipoGraficosImpresion = 0;
        Barrido(Archivo("Lista")->Config, {{1, 0}});
        for (int i = 0; i < 60; ++i)
            Ensayo(("E" + std::to_string(100 + i)).c_str());
        Imprimir();
        const int paginas = pdf::ReadInfo(pdf).pages;
        EXPECT_GE(paginas, 2);
        const int ancho = (9444 - 708) / caso.columnas;
        // A legend area of no height (charts down to the frame) starts the legend on a new page.
        const int arribaLeyenda = caso.alto == 80 ? -1 : 2124 + static_cast<int>(0.7 * 297 * kPorMmY) + 236;
        // The top line of every column of every page, and every line inside its column and the frame.
        std::map<std::pair<int, int>, double> arribaColumna;
        for (const pdf::Word& w : palabras) {
            const double x = Izquierda(&w);
            // Columns are counted from the frame's left. The cast cuts towards zero, so a word a
            // few pixels left of 708 still belongs to column 0.
            const int k = static_cast<int>((x - 708) / ancho);
            EXPECT_LT(k, caso.columnas);
            EXPECT_LE(w.yMax / kPtPorPixel, 13560 + 5) << w.text;
            // The first word seen opens the entry and later ones can only lower the value, so the
            // result does not depend on the order of the words in the PDF.
            auto [it, nuevo] = arribaColumna.try_emplace({w.page, k}, Arriba(&w));
            if (!nuevo) it->second = std::min(it->second, Arriba(&w));
        }
        for (const auto& [clave, arriba] : arribaColumna) {
            const auto [pagina, k] = clave;
            if (pagina == 1) {
                // With the charts down to the frame, a single word on page 1 creates an entry and
                // fails here.
                EXPECT_NE(arribaLeyenda, -1) << "nothing on the first page";
                EXPECT_NEAR(arriba, arribaLeyenda, 30) << k;
            } else {
                EXPECT_NEAR(arriba, 472, 30) << pagina << " " << k;
            }
        }
        // Every column used before a page breaks.
        for (int pagina = 1; pagina < paginas; ++pagina)
            if (pagina > 1 || arribaLeyenda != -1) {
                EXPECT_TRUE(arribaColumna.contains({pagina, caso.columnas - 1})) << pagina;
            }
        // The last of the sixty tests, 100 + 59. Finding it on the final page shows that the list
        // was finished and that no empty page follows it.
        const pdf::Word* ultimo = Palabra("E159");
        ASSERT_NE(ultimo, nullptr);
        EXPECT_EQ(ultimo->page, paginas);
    }
}

TEST_F(ImpresionTest, FileLegendListsFilesWithTestsWhenTheCountChartIsPrintedOrTheyUseAMaster) {
    // This legend lists files only, so no tests are put in the tree; how many a file has is taken
    // from its CantEnsayos.
    Entorno->Config.TipoGraficosImpresion = 4;
    TArchivo* conEnsayos = Archivo("ConEnsayos");
    conEnsayos->Info.CantEnsayos = 3;
    Barrido(conEnsayos->Config, {{1, 0}});
    TArchivo* maestra = Archivo("ConMaestra");
    maestra->Info.CantEnsayos = 1;
    maestra->Config.Flags |= kConfigCurvaMaestra;
    Archivo("Vacio");
    Archivo("Invalido", false)->Info.CantEnsayos = 2;
    TArchivo* oculto = Archivo("Oculto");
    oculto->Info.CantEnsayos = 2;
    oculto->Ocultar();
    Imprimir();
    EXPECT_EQ(Palabra("ConEnsayos"), nullptr) << "without the count chart";
    EXPECT_NE(Palabra("ConMaestra"), nullptr);

    // No window is registered for id 17: its place in the stored list is enough to bring in files
    // without a master curve. The second run overwrites the PDF and the words of the first.
    Graficos({17});
    Imprimir();
    for (const char* nombre : {"ConEnsayos", "ConMaestra"})
        EXPECT_NE(Palabra(nombre), nullptr) << nombre;
    // Each is left out for its own reason, even with the count chart: no tests, no valid
    // configuration, or hidden.
    for (const char* nombre : {"Vacio", "Invalido", "Oculto"})
        EXPECT_EQ(Palabra(nombre), nullptr) << nombre;
    EXPECT_NE(TextoPagina(1).find("ConEnsayos 1Hz Number of tests: 3"), std::string::npos) << TextoPagina(1);
}
