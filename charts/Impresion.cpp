/*
 * Prints the report: a header with logos and client text, the chosen charts in a grid, the table
 * if it was chosen, and a legend of tests or files. Imprimir opens and closes the printer
 * document, and Paginas works out the pixel scales and the page rectangles before anything is
 * drawn, since the other methods depend on them. The legend methods share a cursor that flows down
 * columns and over pages inside RectTexto. EspaciosPendientes counts the blank lines since the
 * last printed text, so that blocks can avoid doubling a gap.
 */
#include "charts/Impresion.h"

#include "charts/GrafTemporal.h"
#include "charts/Texto.h"
#include "charts/base/Graf.h"
#include "platform/tee/Chart.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <algorithm>
#include <cmath>

// Source of the print dialog, logos, client text, graph windows and file tree. Imprimir does
// nothing while it is null, and the legends and the table test it again for themselves.
TEnlaceImpresion* EnlaceImpresion = nullptr;
TImpresion* Impresion = nullptr;

namespace {

constexpr int kIdTabla = 11;
constexpr int kIdCantEnsayos = 17;
constexpr int kIdDispEnsayos = 18;
constexpr int kCantIds = 20;
constexpr double kLinea = 3.7; // mm, every legend line, indent and right margin

// TextosLiterales rows of the legend.
constexpr int kTxtDespl = 3, kTxtFuerza = 5, kTxtTasa = 6, kTxtLote = 17, kTxtCliente = 18, kTxtObs = 19,
              kTxtCantEnsayos = 20, kTxtRechazados = 21, kTxtRechazado = 22, kTxtPaso = 23, kTxtComienzo = 24,
              kTxtRango = 25, kTxtCarrera = 26, kTxtPrecarga = 27, kTxtCompresion = 30, kTxtTraccion = 32,
              kTxtDesvMaxima = 176, kTxtUmbralPos = 286, kTxtUmbralNeg = 287;

// SistUnidades rows.
constexpr int kUnidadFuerza = 1, kUnidadLongitud = 3, kUnidadRigidez = 6;

// Each row holds two languages side by side, the second used when Idioma is 1: row 3 is at index 6
// or 7. Without Entorno the first is used.
AnsiString Literal(int fila) {
    return TextosLiterales[2 * fila + (Entorno && Entorno->Config.Idioma == 1 ? 1 : 0)];
}

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

AnsiString Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

// Five significant digits, not five decimals: 12.34567 prints as 12.346.
AnsiString Num(double v) {
    return FloatToStrF(v, ffGeneral, 5, 0);
}

AnsiString Longitud(double mm) {
    return Num(Imperial() ? mm * 0.03937007874015748 : mm);
}

AnsiString Fuerza(double kgf) {
    return Num(Imperial() ? kgf * 2.2046226218487757 : kgf);
}

// The factor is the force factor over the length factor for one centimetre: 2.20462 / 0.393701 =
// 5.59974, from kgf/cm to lbf/in.
AnsiString Rigidez(double kgfPorCm) {
    return Num(Imperial() ? kgfPorCm * 5.599741459506754 : kgfPorCm);
}

// Rounds to four decimals with halves away from zero: 1.23456 becomes 12346.1, is cut to 12346 and
// returns 1.2346. Adding the half with the sign of v makes the truncation work for negatives too.
double Redondear4(double v) {
    return std::trunc(v * 10000 + (v > 0 ? 0.5 : -0.5)) * 0.0001;
}

TCanvas* CanvasImpresora() {
    return Printer()->getCanvas();
}

// The charts a graph window prints: its own, both halves of a window with a second chart, or the time
// chart of the trend windows.
void ChartsDeVentana(TForm* ventana, int id, TChart*& chart, TChart*& chart2) {
    // Both are cleared first, so a window of an unexpected class yields no chart and the caller
    // skips it.
    chart = chart2 = nullptr;
    if (id == kIdCantEnsayos || id == kIdDispEnsayos) {
        if (auto* temporal = dynamic_cast<TGrafTemporal*>(ventana)) chart = temporal->Chart1;
        return;
    }
    if (auto* graf = dynamic_cast<TGraf*>(ventana)) {
        chart = graf->Chart1;
        // The second chart is found by its component name; a window without one gives null and
        // prints as a single chart.
        chart2 = dynamic_cast<TChart*>(graf->FindComponent("Chart2"));
    } else if (auto* temporal = dynamic_cast<TGrafTemporal*>(ventana)) {
        chart = temporal->Chart1;
    }
}

// The table window's list: the one list view the window owns.
TListView* ListaTabla(TForm* ventana) {
    if (!ventana) return nullptr;
    for (int i = 0; i < ventana->getComponentCount(); ++i)
        if (auto* lista = dynamic_cast<TListView*>(ventana->getComponent(i))) return lista;
    return nullptr;
}

// Printed as one chart of a fixed size, then given back its own layout.
void ImprimirChart(TChart* chart, const TRect& rect, bool mitad) {
    // Only a half chart needs its old width back, because alLeft keeps the width it is given while
    // alClient takes its size from the parent.
    const int ancho = chart->getWidth();
    // The alignment goes first; while it is active the VCL would override the size set below.
    chart->setAlign(alNone);
    chart->setHeight(600);
    // The fixed size makes the printed proportions independent of the window's size on screen. Two
    // halves of 400 add up to the 800 of a whole chart.
    chart->setWidth(mitad ? 400 : 800);
    chart->PrintPartialCanvas(CanvasImpresora(), rect);
    if (mitad) {
        chart->setAlign(alLeft);
        chart->setWidth(ancho);
    } else {
        chart->setAlign(alClient);
    }
}

} // namespace

// ---- Page, header and charts ----

TCanvas* TImpresion::Canvas() const {
    return CanvasImpresora();
}

// pos is in printer pixels and mm is an offset from it, negative towards the left. At 20 pixels
// per mm, X(100, 15) is 400.
int TImpresion::X(double pos, double mm) const {
    return static_cast<int>(pos + mm * PixelesPorMmX);
}

int TImpresion::Y(double pos, double mm) const {
    return static_cast<int>(pos + mm * PixelesPorMmY);
}

void TImpresion::Imprimir() {
    // A cancelled dialog returns before BeginDoc, so no empty document is started.
    if (!EnlaceImpresion || !EnlaceImpresion->EjecutarPrintDialog()) return;
    TPrinter* printer = Printer();
    printer->BeginDoc();
    try {
        Paginas();
    } catch (...) {
        // The document is closed whatever failed, so the next report can begin.
        try {
            // An error from closing is dropped here, so that the caller gets the one that stopped
            // the printing.
            printer->EndDoc();
        } catch (...) {
        }
        throw;
    }
    printer->EndDoc();
}

void TImpresion::Paginas() {
    TPrinter* printer = Printer();
    // Entorno must be set before a report is printed, because the layout and the choice of graphs
    // are read from it.
    const TConfigEntorno& c = Entorno->Config;

    // The printable page is taken as 210 x 297 mm whatever the paper, so on another size the
    // layout stretches with it. The two axes have separate scales because printer resolutions can
    // differ.
    PixelesPorMmY = printer->getPageHeight() * (1.0 / 297);
    PixelesPorMmX = printer->getPageWidth() * (1.0 / 210);
    // The frame runs from 15 to 200 mm across and from 10 to 287 mm down; the table and the legend
    // go back to it on every new page.
    RectMarco = TRect(X(0, 15), Y(0, 10), X(0, 200), Y(0, 287));
    RectEncabezado = TRect(RectMarco.Left, RectMarco.Top, RectMarco.Right, Y(RectMarco.Top, 20));
    RectGraficos.Left = RectMarco.Left;
    RectGraficos.Right = RectMarco.Right;
    RectGraficos.Top = Y(RectEncabezado.Bottom, 15);
    // AlturaGraficoImpresion is a percentage of the page height. The charts start at 45 mm, so a
    // value of 40 gives 118.8 mm and ends them near 164 mm. The frame's bottom is the limit for
    // larger values.
    RectGraficos.Bottom =
        std::min(Y(RectGraficos.Top, 0.01 * c.AlturaGraficoImpresion * 297), RectMarco.Bottom);
    // The legend starts 5 mm below the charts. With charts down to the frame's bottom the
    // rectangle has no height, and ReservarEspacio then sends the first line to a new page.
    RectTexto = TRect(RectMarco.Left, std::min(Y(RectGraficos.Bottom, 5), RectMarco.Bottom), RectMarco.Right,
                      RectMarco.Bottom);

    TCanvas* canvas = Canvas();
    canvas->TextOut(0, 0, "");

    TImage* logo = EnlaceImpresion->getImageLogoCorvane();
    const int izqLogo = X(RectEncabezado.Right, -40);
    if (logo)
        canvas->StretchDraw(TRect(izqLogo, RectEncabezado.Top, X(izqLogo, 40), Y(RectEncabezado.Top, 12)),
                            logo->getPicture()->getGraphic());
    TImage* cliente = EnlaceImpresion->getImageLogoCliente();
    if (c.ImprimirLogoCliente && cliente)
        canvas->StretchDraw(
            TRect(RectEncabezado.Left, RectEncabezado.Top, X(RectEncabezado.Left, 30), RectEncabezado.Bottom),
            cliente->getPicture()->getGraphic());

    canvas->getFont()->setStyle(TFontStyles() << fsBold);
    TMemo* memo = EnlaceImpresion->getMemoTextoCliente();
    // The text sits between the logos with 5 mm free on both sides: 30 + 5 from the left and 40 +
    // 5 from the right. Lines of 5 mm in a header of 20 mm leave room for four; further ones are
    // cut.
    ImprimirTextoEnRect(TRect(X(RectEncabezado.Left, 35), RectEncabezado.Top, X(RectEncabezado.Right, -45),
                              RectEncabezado.Bottom),
                        memo ? memo->getText() : AnsiString(), 5, 0, true, false, clWhite, false);

    // The ids as stored; a count or an id out of range (a damaged settings file) is left out.
    const int cant = std::clamp<int>(c.CantGraficosImpresion, 0, kMaxGraficosImpresion);
    std::vector<int> ids;
    bool conTabla = false, con17 = false;
    for (int k = 0; k < cant; ++k) {
        const int id = c.GraficosImpresion[k];
        if (id < 0 || id >= kCantIds) continue;
        // The table takes no cell in the grid, and naming it twice still prints it once.
        if (id == kIdTabla) {
            conTabla = true;
            continue;
        }
        // Window 17 in the report makes the file legend list more files, as passed on below.
        if (id == kIdCantEnsayos) con17 = true;
        ids.push_back(id);
    }
    const int n = static_cast<int>(ids.size());
    if (n > 0) {
        // Starts from the whole part of the square root, then adds a row and, if still short, a
        // column. Five charts give 2 x 2, then 3 rows by 2 columns; seven give 3 x 2, then 3 x 3.
        // Rounding before the cut keeps a root a hair under 3 from becoming 2.
        int filas = static_cast<int>(Redondear4(std::sqrt(static_cast<double>(n))));
        int columnas = filas;
        if (filas * columnas < n) ++filas;
        if (filas * columnas < n) ++columnas;
        const int alto = RectGraficos.Height() / filas, ancho = RectGraficos.Width() / columnas;
        for (int k = 0; k < n; ++k) {
            const int fila = k / columnas, columna = k % columnas;
            const int izq = RectGraficos.Left + columna * ancho, arriba = RectGraficos.Top + fila * alto;
            TForm* ventana = EnlaceImpresion->getVentanaGrafico(ids[k]);
            // The cell comes from k, so a window that is missing or has no chart leaves its place
            // empty and the others stay put.
            if (!ventana) continue;
            TChart *chart, *chart2;
            ChartsDeVentana(ventana, ids[k], chart, chart2);
            if (!chart) continue;
            ImprimirGrafico(TRect(izq, arriba, izq + ancho, arriba + alto), ventana->getCaption(), chart,
                            chart2);
        }
    }

    if (conTabla) {
        const int y = ImprimirTabla(
            TRect(RectGraficos.Left, Y(RectGraficos.Bottom, 10), RectGraficos.Right, RectMarco.Bottom));
        // The legend goes on 10 mm below the last row, on whichever page the table ended.
        RectTexto.Top = Y(y, 10);
    }

    const int columnas = std::clamp<int>(c.ColumnasLeyenda, 1, 3);
    const int anchoLeyenda = RectMarco.Width() / columnas;
    // Kinds 0 and 1 list the visible tests of that same kind and 4 lists files; other values print
    // no legend.
    switch (c.TipoGraficosImpresion) {
    case 0:
    case 1:
        ImprimirLeyendaEnsayos(anchoLeyenda, c.TipoGraficosImpresion);
        break;
    case 4:
        ImprimirLeyendaArchivos(anchoLeyenda, !con17);
        break;
    default:
        break;
    }
}

void TImpresion::ImprimirGrafico(const TRect& celda, const AnsiString& titulo, TChart* chart,
                                 TChart* chart2) {
    Canvas()->getFont()->setStyle(TFontStyles() << fsBold);
    TRect rectTitulo = celda;
    rectTitulo.Left += static_cast<int>(celda.Width() * 0.06);
    // The title shrinks with the cell: 7 mm when one row fills the chart area, 3.5 mm with two
    // rows.
    const double alto = 7.0 * celda.Height() / RectGraficos.Height();
    const int y = ImprimirTextoEnRect(rectTitulo, titulo, alto, 0, true, false, clWhite, false);
    TRect rect = celda;
    // The chart takes what the title leaves, so a title that wraps onto more lines makes the chart
    // lower.
    rect.Top = y;
    if (chart2) rect.Right = (celda.Left + celda.Right) / 2;
    ImprimirChart(chart, rect, chart2 != nullptr);
    if (chart2) {
        rect.Left = (celda.Left + celda.Right) / 2;
        rect.Right = celda.Right;
        ImprimirChart(chart2, rect, true);
    }
}

// Works in two modes. With a line height in mm it prints the wrapped lines from the top of rect;
// with 0 it fits a single line to the height of the box. It returns the y below the text plus the
// margin, where the caller goes on. With recortar, lines that would pass the bottom margin are
// dropped.
int TImpresion::ImprimirTextoEnRect(const TRect& rect, const AnsiString& texto, double altoLineaMm,
                                    double factorMargen, bool recortar, bool enmarcado, TColor relleno,
                                    bool centrado) {
    TCanvas* canvas = Canvas();
    if (enmarcado) {
        canvas->getPen()->setWidth(static_cast<int>(0.2 * PixelesPorMmY));
        canvas->getPen()->setStyle(psSolid);
        canvas->getPen()->setColor(clBlack);
        canvas->getBrush()->setStyle(bsSolid);
        canvas->getBrush()->setColor(relleno);
        canvas->Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    } else {
        canvas->getBrush()->setColor(clWhite);
    }
    int h, m;
    if (altoLineaMm != 0) {
        h = static_cast<int>(altoLineaMm * PixelesPorMmY);
        m = static_cast<int>(h * factorMargen);
    } else {
        // A box 100 pixels high gives letters of 85 and a margin of 7. Height plus both margins
        // never exceeds the box, so stacked table rows don't drift past their planned height.
        h = static_cast<int>(0.85 * rect.Height());
        m = (rect.Height() - h) / 2;
    }
    TRect texto_ = TRect(rect.Left + m, rect.Top + m, rect.Right - m, rect.Top + m + h);
    // The font height must be on the canvas before any width is measured; TextWidth below uses it
    // for centring.
    canvas->getFont()->setHeight(h);
    TTexto medidor(canvas, texto_.Width());
    for (const AnsiString& linea : medidor.Lineas(texto)) {
        // In the one-line mode the second line always fails this test, since 7 + 2 x 85 is far
        // past the bottom of a box of 100.
        if (recortar && texto_.Bottom > rect.Bottom - m) break;
        // A table cell prints the whole text, not its first wrapped piece, and TextRect clips it
        // at the cell's edge.
        const AnsiString impresa = altoLineaMm != 0 ? linea : texto;
        const int desplazamiento = centrado ? (texto_.Width() - canvas->TextWidth(impresa)) / 2 : 0;
        canvas->TextRect(texto_, texto_.Left + desplazamiento, texto_.Top, impresa);
        texto_.Top += h;
        texto_.Bottom += h;
    }
    // Text was just printed, so the next block has to add its own blank line.
    EspaciosPendientes = 0;
    return texto_.Top + m;
}

// ---- Table ----

TRect TImpresion::CeldaTabla(const TRect& rect, int columna) const {
    // The first column is two units wide, which is why ImprimirTabla divides by the column count
    // plus one. Three columns on 400 pixels have a unit of 100: 0 to 200, 200 to 300 and 300 to
    // 400.
    if (columna == 0)
        return TRect(rect.Left, rect.Top, rect.Left + 2 * AnchoColumnaTabla, rect.Top + AltoFilaTabla);
    const int izq = rect.Left + (columna + 1) * AnchoColumnaTabla;
    return TRect(izq, rect.Top, izq + AnchoColumnaTabla, rect.Top + AltoFilaTabla);
}

int TImpresion::ImprimirTituloTabla(TRect rect, const AnsiString& titulo) {
    Canvas()->getFont()->setStyle(TFontStyles() << fsBold);
    // Taken before the indent, which would otherwise make the title smaller too.
    const int ancho = rect.Width();
    rect.Left += static_cast<int>(ancho * 0.06);
    return ImprimirTextoEnRect(rect, titulo, 7.0 * ancho / RectGraficos.Width(), 0, true, false, clWhite,
                               false);
}

int TImpresion::ImprimirEncabezadoTabla(const TRect& rect, TListView* lista) {
    Canvas()->getFont()->setStyle(TFontStyles());
    int y = rect.Top;
    for (int j = 0; j < ColumnasTabla; ++j)
        y = ImprimirTextoEnRect(CeldaTabla(rect, j), lista->getColumns()->getItem(j)->getCaption(), 0, 0,
                                true, true, clGray, j > 0);
    return y;
}

// Whole rows between rect.Top and the frame's bottom: 1000 pixels with rows of 118 hold 8.
int TImpresion::FilasQueCaben(const TRect& rect) const {
    return AltoFilaTabla > 0 ? (RectMarco.Bottom - rect.Top) / AltoFilaTabla : 0;
}

int TImpresion::ImprimirFilaTabla(const TRect& rect, TListView* lista, int fila) {
    Canvas()->getFont()->setStyle(TFontStyles());
    const TListItem* item = lista->getItems()->getItem(fila);
    // The shade follows the row's index in the list, so the stripes carry on across pages.
    const TColor relleno = fila % 2 == 0 ? clSilver : clWhite;
    int y = rect.Top;
    for (int j = 0; j < ColumnasTabla; ++j) {
        AnsiString texto;
        if (j == 0)
            texto = item->getCaption();
        else if (j - 1 < item->getSubItems()->getCount())
            texto = item->getSubItems()->getString(j - 1);
        const int abajo = ImprimirTextoEnRect(CeldaTabla(rect, j), texto, 0, 0, true, true, relleno, j > 0);
        if (j == 0) y = abajo;
    }
    return y;
}

// Prints the header and as many rows as fit, moving fila and rect forward for the caller, which
// repeats the call until no rows remain.
int TImpresion::ImprimirPaginaTabla(TRect& rect, TListView* lista, int& fila) {
    rect.Top = ImprimirEncabezadoTabla(rect, lista);
    // Counted after the header, so that its height is already taken off.
    const int caben = FilasQueCaben(rect);
    int enPagina = 0;
    while (fila < FilasTabla) {
        rect.Top = ImprimirFilaTabla(rect, lista, fila);
        ++fila;
        // Tested after a row is printed, so each call prints at least one row even when none fits,
        // and the loop in ImprimirTabla always ends. A last row that fills the page also starts a
        // new one, where the legend then follows.
        if (++enPagina >= caben) {
            Printer()->NewPage();
            rect = RectMarco;
            break;
        }
    }
    return rect.Top;
}

int TImpresion::ImprimirTabla(TRect rect) {
    TForm* ventana = EnlaceImpresion ? EnlaceImpresion->getVentanaGrafico(kIdTabla) : nullptr;
    TListView* lista = ListaTabla(ventana);
    // Without a list the start position is returned, and the legend begins just below it.
    if (!lista) return rect.Top;
    FilasTabla = lista->getItems()->getCount();
    ColumnasTabla = lista->getColumns()->getCount();
    AltoFilaTabla = Y(0, 5);
    AnchoColumnaTabla = rect.Width() / (ColumnasTabla + 1);
    // A table that cannot show its title, header and first row above the frame's bottom starts on the
    // next page rather than below the frame.
    const int altoTitulo = static_cast<int>(7.0 * rect.Width() / RectGraficos.Width() * PixelesPorMmY);
    if (rect.Top + altoTitulo + 2 * AltoFilaTabla > RectMarco.Bottom) {
        Printer()->NewPage();
        rect.Top = RectMarco.Top;
    }
    rect.Top = ImprimirTituloTabla(rect, ventana->getCaption());
    int fila = 0;
    // The title is printed once and the header on every page. An empty list prints the title
    // alone.
    while (fila < FilasTabla)
        ImprimirPaginaTabla(rect, lista, fila);
    return rect.Top;
}

// ---- Legend ----

void TImpresion::ReservarEspacio(int ancho, double altoMm) {
    // Makes room for a block of altoMm. When it would pass the bottom, the cursor goes to the top
    // of the next column, or to a new page if that column leaves the right edge or is itself too
    // short. With two columns, the first overflow moves to the second column and the next one to a
    // new page.
    if (!(CursorY + altoMm * PixelesPorMmY > RectTexto.Bottom)) return;
    CursorX += ancho;
    CursorY = RectTexto.Top;
    if (CursorY + altoMm * PixelesPorMmY > RectTexto.Bottom || CursorX + ancho > RectTexto.Right) {
        Printer()->NewPage();
        // Only the first page has a header and charts above the legend; from here on the columns
        // use the whole frame.
        RectTexto = RectMarco;
        CursorX = RectTexto.Left;
        CursorY = RectTexto.Top;
    }
}

void TImpresion::AvanzarLinea(double altoMm) {
    // The cursor may pass the bottom here; the next ReservarEspacio puts that right before
    // anything is drawn.
    CursorY += altoMm * PixelesPorMmY;
    ++EspaciosPendientes;
}

int TImpresion::ImprimirLineas(int ancho, const AnsiString& texto, double altoLineaMm, double sangria,
                               double margenDerecho) {
    TCanvas* canvas = Canvas();
    canvas->getBrush()->setStyle(bsSolid);
    canvas->getBrush()->setColor(clWhite);
    canvas->getFont()->setHeight(static_cast<int>(altoLineaMm * PixelesPorMmY));
    // The indent and the margin use the vertical scale, as CuadroColor does, so the text stays
    // clear of the square even when the two scales differ.
    const TTexto medidor(canvas,
                         static_cast<int>(ancho - sangria * PixelesPorMmY - margenDerecho * PixelesPorMmY));
    const std::vector<AnsiString> lineas = medidor.Lineas(texto);
    for (const AnsiString& linea : lineas) {
        // Room is reserved line by line, so a long text can continue in the next column or page.
        ReservarEspacio(ancho, altoLineaMm);
        canvas->TextOut(static_cast<int>(CursorX + sangria * PixelesPorMmY), static_cast<int>(CursorY),
                        linea);
        AvanzarLinea(altoLineaMm);
        // AvanzarLinea counted this line as blank, but it holds text.
        EspaciosPendientes = 0;
    }
    return static_cast<int>(lineas.size());
}

void TImpresion::CuadroColor(TColor color) {
    TCanvas* canvas = Canvas();
    canvas->getPen()->setWidth(static_cast<int>(0.2 * PixelesPorMmY));
    canvas->getPen()->setStyle(psSolid);
    canvas->getPen()->setColor(clBlack);
    canvas->getBrush()->setStyle(bsSolid);
    canvas->getBrush()->setColor(color);
    // The square spans 0.666 to 2.886 mm below the cursor, inside a line of 3.7 mm and left of
    // text indented by the same 3.7 mm.
    const int izq = static_cast<int>(CursorX), arriba = Y(CursorY, 0.666);
    canvas->Rectangle(izq, arriba, static_cast<int>(CursorX + 2.22 * PixelesPorMmY),
                      Y(CursorY, 0.666 + 2.22));
}

void TImpresion::ImprimirLeyendaEnsayos(int ancho, int tipoEnsayo) {
    CursorX = RectTexto.Left;
    CursorY = RectTexto.Top;
    TTreeView* arbol = EnlaceImpresion ? EnlaceImpresion->getTreeView() : nullptr;
    if (!arbol) return;
    // Top-level nodes carry the files and their children the tests; nodes without data are
    // skipped.
    for (TTreeNode* nodo = arbol->getItems()->getFirstNode(); nodo; nodo = nodo->getNextSibling()) {
        auto* archivo = static_cast<TArchivo*>(nodo->getData());
        if (!archivo) continue;
        bool anunciado = false;
        for (TTreeNode* hijo = nodo->getFirstChild(); hijo; hijo = hijo->getNextSibling()) {
            auto* ensayo = static_cast<TEnsayo*>(hijo->getData());
            if (!ensayo || !ensayo->getVisible() || ensayo->Config.TipoEnsayo != tipoEnsayo) continue;
            // The file's heading waits for its first matching test, so files with none leave no
            // trace in the legend.
            if (!anunciado) {
                ImprimirArchivo(ancho, false, archivo, 0, kLinea);
                AvanzarLinea(kLinea);
                anunciado = true;
            }
            // A file with a valid configuration has it printed once under its heading; otherwise
            // each test prints its own.
            ImprimirEnsayo(ancho, !(archivo->Info.Flags & kInfoArchConfigValida), ensayo, kLinea, kLinea);
            // A test that printed nothing after its name and notes already ends in a blank line,
            // and a second one is avoided.
            if (EspaciosPendientes == 0) AvanzarLinea(kLinea);
        }
        if (anunciado) AvanzarLinea(kLinea);
    }
}

void TImpresion::ImprimirLeyendaArchivos(int ancho, bool sinGraficoCantEnsayos) {
    CursorX = RectTexto.Left;
    CursorY = RectTexto.Top;
    TTreeView* arbol = EnlaceImpresion ? EnlaceImpresion->getTreeView() : nullptr;
    if (!arbol) return;
    for (TTreeNode* nodo = arbol->getItems()->getFirstNode(); nodo; nodo = nodo->getNextSibling()) {
        auto* archivo = static_cast<TArchivo*>(nodo->getData());
        if (!archivo || archivo->Info.CantEnsayos < 1 || !archivo->getVisible() ||
            !(archivo->Info.Flags & kInfoArchConfigValida))
            continue;
        // Without window 17 in the report, only files with the kConfigCurvaMaestra flag are
        // listed.
        if (sinGraficoCantEnsayos && !(archivo->Config.Flags & kConfigCurvaMaestra)) continue;
        ImprimirArchivo(ancho, true, archivo, kLinea, kLinea);
        AvanzarLinea(kLinea);
        AvanzarLinea(kLinea);
    }
}

void TImpresion::ImprimirArchivo(int ancho, bool conCuadro, TArchivo* archivo, double sangria,
                                 double margenDerecho) {
    TCanvas* canvas = Canvas();
    canvas->getFont()->setStyle(TFontStyles() << fsBold);
    // The square is drawn before the name, so room is reserved first; otherwise the name could
    // move to the next column and leave the square behind.
    ReservarEspacio(ancho, kLinea);
    if (conCuadro) CuadroColor(static_cast<TColor>(archivo->Info.Color));
    ImprimirLineas(ancho, archivo->getNombre(), kLinea, sangria, margenDerecho);
    canvas->getFont()->setStyle(TFontStyles());
    const std::pair<int, AnsiString> textos[] = {{kTxtLote, archivo->getLote()},
                                                 {kTxtCliente, archivo->getCliente()},
                                                 {kTxtObs, archivo->getObservaciones()}};
    for (const auto& [fila, texto] : textos)
        if (!texto.IsEmpty())
            ImprimirLineas(ancho, Format("%s: ", Literal(fila)) + texto, kLinea, sangria, margenDerecho);
    AvanzarLinea(kLinea);
    const bool valida = archivo->Info.Flags & kInfoArchConfigValida;
    // The file's Config is read only while its valid flag is set, here and for the rejected count
    // below.
    if (valida) ImprimirConfiguracion(ancho, archivo->Config, sangria, margenDerecho);
    AnsiString linea = Format("%s: %s", Literal(kTxtCantEnsayos), Num(archivo->Info.CantEnsayos));
    if (valida && (archivo->Config.Flags & kConfigCurvaMaestra))
        linea += Format(" (%s %s)", Num(archivo->Info.CantEnsRechazados), Literal(kTxtRechazados));
    ImprimirLineas(ancho, linea, kLinea, sangria, margenDerecho);
}

void TImpresion::ImprimirEnsayo(int ancho, bool conConfiguracion, TEnsayo* ensayo, double sangria,
                                double margenDerecho) {
    Canvas()->getFont()->setStyle(TFontStyles());
    ReservarEspacio(ancho, kLinea);
    CuadroColor(ensayo->getColor());
    ImprimirLineas(ancho, ensayo->getNombre(), kLinea, sangria, margenDerecho);
    if (!ensayo->getObservaciones().IsEmpty())
        ImprimirLineas(ancho, Format("%s: ", Literal(kTxtObs)) + ensayo->getObservaciones(), kLinea, sangria,
                       margenDerecho);
    AvanzarLinea(kLinea);
    if (conConfiguracion) ImprimirConfiguracion(ancho, ensayo->Config, sangria, margenDerecho);
    const int tipo = ensayo->Config.TipoEnsayo;
    if (ensayo->Config.Flags & kConfigCurvaMaestra) {
        const TInfoEns& info = ensayo->Info;
        // DesvMaxNeg is negative, so its sign is turned for the comparison. With 0.05 and -0.08
        // the negative side wins and -8% is printed; a tie also goes to the negative side.
        const bool positiva = info.DesvMaxPos > -info.DesvMaxNeg;
        const double desviacion = positiva ? info.DesvMaxPos : info.DesvMaxNeg;
        const int ciclo = positiva ? info.CicloDesvMaxPos : info.CicloDesvMaxNeg;
        AnsiString linea = Format("%s: %s%%", Literal(kTxtDesvMaxima), Num(desviacion * 100));
        // An index naming no cycle of the test (a damaged file) is read as no cycle.
        if (tipo == kEnsayoFrecuencia && ciclo >= 0 && ciclo < ensayo->getCantCiclados()) {
            linea += Format(" - %sHz", Num(ensayo->getCiclado(ciclo)->Info.Frecuencia));
            if (ensayo->EsRechazado()) linea += Format(" (%s)", Literal(kTxtRechazado));
        }
        ImprimirLineas(ancho, linea, kLinea, sangria, margenDerecho);
    }
    if (tipo == kEnsayoFrecuencia)
        ImprimirResultadosFrecuencia(ancho, ensayo->Info, sangria, margenDerecho);
    else if (tipo == kEnsayoEstatico)
        ImprimirPuntosEstatico(ancho, ensayo, sangria, margenDerecho);
}

void TImpresion::ImprimirConfiguracion(int ancho, const TConfigEns& config, double sangria,
                                       double margenDerecho) {
    if (config.TipoEnsayo == kEnsayoFrecuencia)
        ImprimirConfigFrecuencia(ancho, config.ConformEnsAmort, sangria, margenDerecho);
    else if (config.TipoEnsayo == kEnsayoEstatico)
        ImprimirConfigEstatico(ancho, config.ConformEnsTrav, sangria, margenDerecho);
    if (config.Flags & kConfigCurvaMaestra) {
        ImprimirLineas(ancho, Format("%s: %s%%", Literal(kTxtUmbralPos), Num(config.UmbralDispPos * 100)),
                       kLinea, sangria, margenDerecho);
        // The lower threshold gets its minus sign here: a stored 0.1 prints as -10%, while the
        // upper one prints as 10%.
        ImprimirLineas(ancho, Format("%s: %s%%", Literal(kTxtUmbralNeg), Num(config.UmbralDispNeg * -100)),
                       kLinea, sangria, margenDerecho);
    }
}

void TImpresion::ImprimirConfigFrecuencia(int ancho, const TConformEnsAmort& bloque, double sangria,
                                          double margenDerecho) {
    const int filas = std::clamp<int>(bloque.CantBarridos, 0, TConformEnsAmort::kMaxBarridos);
    for (int i = 0; i < filas; ++i) {
        const double frecuencia = bloque.getFrecBarrido(i);
        if (i == 0) {
            ImprimirLineas(ancho, Format("%sHz", Num(frecuencia)), kLinea, sangria, margenDerecho);
            continue;
        }
        double paso = bloque.getFrecPaso(i);
        // A step stored as 0 is worked out from the previous frequency: 5 Hz followed by 8 Hz
        // shows a step of 3 Hz. The first row has no predecessor and shows its frequency alone.
        if (paso == 0) paso = frecuencia - bloque.getFrecBarrido(i - 1);
        ImprimirLineas(ancho, Format("%sHz (%s: %sHz)", Num(frecuencia), Literal(kTxtPaso), Num(paso)),
                       kLinea, sangria, margenDerecho);
    }
}

void TImpresion::ImprimirConfigEstatico(int ancho, const TConformEnsTrav& bloque, double sangria,
                                        double margenDerecho) {
    const int modo = bloque.Tipo;
    const AnsiString nombre = modo >= 0 && modo <= 3 ? Literal(NombresTiposEnsTrav[modo]) : AnsiString();
    ImprimirLineas(
        ancho,
        nombre + Format(" (%s)", Literal(bloque.Flags & kEnsTravCompresion ? kTxtCompresion : kTxtTraccion)),
        kLinea, sangria, margenDerecho);
    AnsiString linea = Format("%s: ", Literal(kTxtComienzo));
    // The mode decides the quantity of both values. The start is a force in modes 0 and 1 and a
    // length in 2 and 3; the range is a length in 0 and 2 and a force in 1 and 3. Another mode
    // prints the labels without name or values.
    if (modo == 0 || modo == 1)
        linea += Format("%s%s", Fuerza(bloque.Precarga), Unidad(kUnidadFuerza));
    else if (modo == 2 || modo == 3)
        linea += Format("%s%s", Longitud(bloque.Precarga), Unidad(kUnidadLongitud));
    linea += Format("    %s: ", Literal(kTxtRango));
    if (modo == 0 || modo == 2)
        linea += Format("%s%s", Longitud(bloque.RangoMedicion), Unidad(kUnidadLongitud));
    else if (modo == 1 || modo == 3)
        linea += Format("%s%s", Fuerza(bloque.RangoMedicion), Unidad(kUnidadFuerza));
    ImprimirLineas(ancho, linea, kLinea, sangria, margenDerecho);
}

void TImpresion::ImprimirResultadosFrecuencia(int ancho, const TInfoEns& info, double sangria,
                                              double margenDerecho) {
    // Sets the results apart with one blank line, unless the block before already left one.
    if (EspaciosPendientes == 0) AvanzarLinea(kLinea);
    ImprimirLineas(
        ancho,
        Format("%s: %s%s", Literal(kTxtCarrera), Longitud(info.CarreraEnsDin), Unidad(kUnidadLongitud)),
        kLinea, sangria, margenDerecho);
    ImprimirLineas(
        ancho, Format("%s: %s%s", Literal(kTxtPrecarga), Fuerza(info.PrecargaEnsDin), Unidad(kUnidadFuerza)),
        kLinea, sangria, margenDerecho);
}

void TImpresion::ImprimirPuntosEstatico(int ancho, TEnsayo* ensayo, double sangria, double margenDerecho) {
    // A count read from a damaged file is kept to the six points the record holds.
    const int puntos = std::clamp<int>(ensayo->Info.CantPtosReg, 0, TInfoEns::kMaxPtosReg);
    if (puntos == 0) return;
    if (EspaciosPendientes == 0) AvanzarLinea(kLinea);
    TCanvas* canvas = Canvas();
    // Three equal columns share the width that the indent and the margin leave.
    const int columna =
        static_cast<int>((ancho - sangria * PixelesPorMmY - margenDerecho * PixelesPorMmY) / 3);
    const int alto = static_cast<int>(kLinea * PixelesPorMmY);
    const auto fila = [&](const AnsiString(&textos)[3], TColor relleno) {
        ReservarEspacio(ancho, kLinea);
        // Each cell overwrites CursorY with its own bottom, so the row's top is kept for all
        // three. After the last cell the cursor stands below the row.
        const int arriba = static_cast<int>(CursorY);
        for (int k = 0; k < 3; ++k) {
            const int izq = static_cast<int>(CursorX + sangria * PixelesPorMmY + k * columna);
            CursorY = ImprimirTextoEnRect(TRect(izq, arriba, izq + columna, arriba + alto), textos[k], 0, 0,
                                          true, true, relleno, false);
        }
    };
    canvas->getFont()->setStyle(TFontStyles() << fsBold);
    fila({Format("%s [%s]", Literal(kTxtDespl), Unidad(kUnidadLongitud)),
          Format("%s [%s]", Literal(kTxtFuerza), Unidad(kUnidadFuerza)),
          Format("%s [%s]", Literal(kTxtTasa), Unidad(kUnidadRigidez))},
         clGray);
    canvas->getFont()->setStyle(TFontStyles());
    // The reference is the first sample of the first cycle; without it every cell shows "-".
    const TCiclado* primero = ensayo->getCiclado(0);
    const bool conReferencia = primero && primero->getPosicion() && primero->getFuerza();
    for (int k = 0; k < puntos; ++k) {
        if (!conReferencia) {
            fila({"-", "-", "-"}, clWhite);
            continue;
        }
        // Both values are distances from the reference, without sign. Rounding turns a
        // displacement under 0.00005 mm into 0, which the next line shows as "-" instead of
        // dividing by it.
        const double d = Redondear4(std::fabs(ensayo->Info.PosPtosReg[k] - primero->getPosicion()[0]));
        const double f = Redondear4(std::fabs(ensayo->Info.FuePtosReg[k] - primero->getFuerza()[0]));
        // The factor 10 turns kgf/mm into the kgf/cm that Rigidez expects: 50 kgf over 2 mm is 25
        // kgf/mm, or 250 kgf/cm, printed as 1399.9 in imperial units.
        fila({Longitud(d), Fuerza(f), d > 0 ? Rigidez(f / d * 10) : AnsiString("-")}, clWhite);
    }
}
