#pragma once
// What the chart windows share on top of the chart's own zoom and scroll: the readout of a point under a
// right click (absolute, or with Ctrl relative to the reference point), and the means of the points inside a
// Shift-drag rectangle, per quantity. Both read the chart's hidden title: line 0 names the X quantity, lines
// 1 to n the vertical ones; a series belongs to the quantity whose name is its title.
//
// A window derives from its form and from this class, and calls the four operations from its chart's
// handlers (with the chart that sent the event: a window may have more than one).

#include "charts/base/TextosGrafico.h"
#include "platform/tee/Chart.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"

class TLecturaGrafico {
public:
    TLecturaGrafico(const TLecturaGrafico&) = delete;
    TLecturaGrafico& operator=(const TLecturaGrafico&) = delete;

    // Opened by code only; its items are rebuilt for every readout.
    TPopupMenu* PopupMenuXY;
    // The design items "X:" and "Y:"; nullptr once the menu was first rebuilt.
    TMenuItem* X1;
    TMenuItem* Y1;

    // The reference point: the last point read without Ctrl (its series' title and its values).
    AnsiString SerieReferencia;
    double XReferencia = 0;
    double YReferencia = 0;
    // From a Shift+left press to the next left release.
    bool SeleccionandoRectangulo = false;
    // Chart client pixels of the last press and the last release.
    int InicioRectanguloX = 0, InicioRectanguloY = 0;
    int FinRectanguloX = 0, FinRectanguloY = 0;

    // The means popup for the rectangle xmin..xmax, ymin..ymax in axis units, bounds included.
    void MostrarPromediosRectangulo(TChart* chart, double xmin, double xmax, double ymin, double ymax);

protected:
    // The popup belongs to ventana, which also places it on the screen.
    TLecturaGrafico(TForm* ventana, TTextosGrafico textos);
    virtual ~TLecturaGrafico() = default;

    // The right-click readout of a point.
    void LeerPunto(TChart* chart, TChartSeries* series, int indice, TMouseButton boton, TShiftState shift,
                   int x, int y);
    void IniciarRectangulo(TChart* chart, TMouseButton boton, TShiftState shift, int x, int y);
    void MoverRectangulo(TChart* chart, int x, int y);
    void TerminarRectangulo(TChart* chart, TMouseButton boton, int x, int y);

    // How the popups show an X: of a point or a difference, and of a mean. "%.5g" unless a window says
    // otherwise.
    virtual AnsiString TextoX(double x) const;
    virtual AnsiString TextoXPromedio(double x) const;

    TTextosGrafico textos() const { return textos_; }

private:
    void VaciarMenu();
    void AgregarItem(const AnsiString& caption);
    void AbrirMenu(TChart* chart, int x, int y);

    TForm* ventana_;
    TTextosGrafico textos_;
};

// Line i of the chart's title text, empty past its end.
AnsiString LineaTitulo(TChart* chart, int i);
