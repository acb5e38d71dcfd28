/*
 * Answers mouse events on a chart with popup menus of values. A right click reads one point and,
 * without Ctrl, stores it as the reference that later Ctrl clicks subtract. A Shift-drag runs
 * through start, move and finish, which share one flag and the start corner; the finish turns
 * pixels into axis values and averages the points inside. Both paths empty the menu, add items and
 * then open it, and both take names from the chart's title lines.
 */
#include "charts/base/LecturaGrafico.h"

#include "platform/tee/ChartAxis.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

AnsiString LineaTitulo(TChart* chart, int i) {
    const TStrings* lineas = chart->getTitle()->getText();
    return i >= 0 && i < lineas->getCount() ? lineas->getString(i) : AnsiString();
}

TLecturaGrafico::TLecturaGrafico(TForm* ventana, TTextosGrafico textos) : ventana_(ventana), textos_(textos) {
    PopupMenuXY = new TPopupMenu(ventana);
    PopupMenuXY->setName("PopupMenuXY");
    PopupMenuXY->setAutoPopup(false);
    X1 = new TMenuItem(ventana);
    X1->setCaption("X:");
    Y1 = new TMenuItem(ventana);
    Y1->setCaption("Y:");
    PopupMenuXY->getItems()->Add(X1);
    PopupMenuXY->getItems()->Add(Y1);
}

AnsiString TLecturaGrafico::TextoX(double x) const {
    return Format("%.5g", x);
}

AnsiString TLecturaGrafico::TextoXPromedio(double x) const {
    return Format("%.5g", x);
}

void TLecturaGrafico::VaciarMenu() {
    PopupMenuXY->getItems()->Clear();
    // The two design items leave the menu here, so their pointers are cleared rather than left
    // pointing at removed items.
    X1 = Y1 = nullptr;
}

void TLecturaGrafico::AgregarItem(const AnsiString& caption) {
    auto* item = new TMenuItem(ventana_);
    item->setCaption(caption);
    PopupMenuXY->getItems()->Add(item);
}

// At (x, y) of the chart: its left offset in the window counts, its top does not.
void TLecturaGrafico::AbrirMenu(TChart* chart, int x, int y) {
    const TPoint p = ventana_->ClientToScreen(TPoint(chart->getLeft() + x, y));
    PopupMenuXY->Popup(p.X, p.Y);
}

void TLecturaGrafico::LeerPunto(TChart* chart, TChartSeries* series, int indice, TMouseButton boton,
                                TShiftState shift, int x, int y) {
    if (boton != mbRight) return;
    const bool diferencia = shift.Contains(ssCtrl);
    const AnsiString titulo = series->getTitle();
    // A difference only has meaning within one quantity, so a Ctrl click on a series with another
    // title than the reference opens nothing.
    if (diferencia && titulo != SerieReferencia) return;
    const double px = series->getXValue(indice), py = series->getYValue(indice);
    double vx = px, vy = py;
    if (diferencia) {
        // With the reference at X 2, Y 10, a point at X 5, Y 4 reads as X 3, Y -6.
        vx -= XReferencia;
        vy -= YReferencia;
    }
    VaciarMenu();
    if (diferencia) {
        AgregarItem(TextoGrafico(textos_, tgDiferencial));
        AgregarItem("-");
    }
    AgregarItem(Format("%s: %.5g", titulo, vy));
    AgregarItem(Format("%s: %s", LineaTitulo(chart, 0), TextoX(vx)));
    AbrirMenu(chart, x, y);
    // A Ctrl readout keeps the reference, so several points can be compared with the same one.
    if (!diferencia) {
        SerieReferencia = titulo;
        XReferencia = px;
        YReferencia = py;
    }
}

void TLecturaGrafico::IniciarRectangulo(TChart* chart, TMouseButton boton, TShiftState shift, int x, int y) {
    InicioRectanguloX = x;
    InicioRectanguloY = y;
    if (boton != mbLeft) return;
    SeleccionandoRectangulo = shift.Contains(ssShift);
    // The chart's own zoom would take the same drag.
    if (SeleccionandoRectangulo) chart->setAllowZoom(false);
}

void TLecturaGrafico::MoverRectangulo(TChart* chart, int x, int y) {
    // Charts of one window share the flag, so the zoom that the press switched off tells the chart
    // where the drag began from the others.
    if (!SeleccionandoRectangulo || chart->getAllowZoom()) return;
    // Wipes the rectangle of the previous move; without it each move would leave one more outline
    // on the chart.
    chart->Repaint();
    TCanvas* canvas = chart->getCanvas();
    canvas->getBrush()->setStyle(bsClear);
    canvas->getPen()->setStyle(psSolid);
    canvas->getPen()->setColor(clRed);
    canvas->Rectangle(InicioRectanguloX, InicioRectanguloY, x, y);
}

void TLecturaGrafico::TerminarRectangulo(TChart* chart, TMouseButton boton, int x, int y) {
    FinRectanguloX = x;
    FinRectanguloY = y;
    if (boton != mbLeft) return;
    const TChartAxis* horizontal = chart->getBottomAxis();
    const TChartAxis* vertical =
        chart->getLeftAxis()->getVisible() ? chart->getLeftAxis() : chart->getRightAxis();
    double xmin = horizontal->CalcPosPoint(InicioRectanguloX),
           xmax = horizontal->CalcPosPoint(FinRectanguloX);
    double ymin = vertical->CalcPosPoint(InicioRectanguloY), ymax = vertical->CalcPosPoint(FinRectanguloY);
    // The drag may go either way, and pixel Y grows downwards: from the value 8 down to 3, ymin
    // starts as 8 and ymax as 3, and the swap gives the 3..8 that the means need.
    if (xmax < xmin) std::swap(xmin, xmax);
    if (ymax < ymin) std::swap(ymin, ymax);
    if (!SeleccionandoRectangulo) return;
    SeleccionandoRectangulo = false;
    chart->setAllowZoom(true);
    MostrarPromediosRectangulo(chart, xmin, xmax, ymin, ymax);
    chart->Repaint();
}

void TLecturaGrafico::MostrarPromediosRectangulo(TChart* chart, double xmin, double xmax, double ymin,
                                                 double ymax) {
    const int n = std::max(0, chart->getTitle()->getText()->getCount() - 1);
    std::vector<double> sumaX(n, 0.0), sumaY(n, 0.0);
    std::vector<int> cuenta(n, 0);
    for (int s = 0; s < chart->getSeriesCount(); ++s) {
        const TChartSeries* serie = chart->getSeries(s);
        if (!serie->getActive()) continue;
        for (int i = 0; i < n; ++i) {
            // Series with the same title add to the same sums, so their points are averaged
            // together.
            if (LineaTitulo(chart, i + 1) != serie->getTitle()) continue;
            for (int p = 0; p < serie->getCount(); ++p) {
                const double x = serie->getXValue(p), y = serie->getYValue(p);
                // "-" marks the points that only close a loop.
                if (x < xmin || x > xmax || y < ymin || y > ymax || serie->getLabel(p) == "-") continue;
                sumaX[i] += x;
                sumaY[i] += y;
                ++cuenta[i];
            }
        }
    }
    VaciarMenu();
    for (int i = 0; i < n; ++i) {
        // A quantity with no points inside shows 0 instead of dividing by zero.
        const double mx = cuenta[i] > 0 ? sumaX[i] / cuenta[i] : 0;
        const double my = cuenta[i] > 0 ? sumaY[i] / cuenta[i] : 0;
        AgregarItem(Format("%s: %.5g", LineaTitulo(chart, i + 1), my));
        AgregarItem(Format("%s: %s", LineaTitulo(chart, 0), TextoXPromedio(mx)));
        AgregarItem("-");
    }
    AbrirMenu(chart, FinRectanguloX, FinRectanguloY);
}
