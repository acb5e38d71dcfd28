#pragma once
// The printed report: the charts the user chose, the data table and the legend of the open files and tests,
// on A4 pages of the printer. Every length is in millimetres on A4, turned into printer pixels by the page
// width / 210 across and the page height / 297 down, and truncated.
//
// The report reaches the main window and the print settings dialog only through TEnlaceImpresion, which
// the shell installs: charts/ never includes the shell.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

class TArchivo;
class TCanvas;
class TChart;
class TConfigEns;
class TEnsayo;
class TForm;
class TImage;
class TListView;
class TMemo;
class TTreeView;
struct TConformEnsAmort;
struct TConformEnsTrav;
struct TInfoEns;

class TEnlaceImpresion {
public:
    virtual ~TEnlaceImpresion() = default;
    // The main window's print dialog; false when the user cancelled.
    virtual bool EjecutarPrintDialog() = 0;
    // Components of the print settings dialog, which exists while a report prints.
    virtual TImage* getImageLogoCorvane() = 0;
    virtual TImage* getImageLogoCliente() = 0;
    virtual TMemo* getMemoTextoCliente() = 0;
    // The main window's tree: files at the top, their tests below.
    virtual TTreeView* getTreeView() = 0;
    // The graph window of a graph id; nullptr when there is none.
    virtual TForm* getVentanaGrafico(int id) = 0;
};

// Installed by the shell for the whole run; tests install their own.
extern TEnlaceImpresion* EnlaceImpresion;

class TImpresion {
public:
    TImpresion() = default;

    // The whole report as one printer document, after the print dialog; nothing when it is cancelled.
    // Printer failures reach the caller.
    void Imprimir();

    // Prints text wrapped into rect and returns the y below its last line plus the margin. Line height 0 is
    // automatic: one line of 0.85 of the rectangle, centred in it.
    int ImprimirTextoEnRect(const TRect& rect, const AnsiString& texto, double altoLineaMm,
                            double factorMargen, bool recortar, bool enmarcado, TColor relleno,
                            bool centrado);
    // A caption and one chart, or two side by side, in the cell.
    void ImprimirGrafico(const TRect& celda, const AnsiString& titulo, TChart* chart, TChart* chart2);
    // The table window's list from rect's top down, over as many pages as it takes; the y below its last row.
    int ImprimirTabla(TRect rect);

    // The legend.
    void ImprimirLeyendaEnsayos(int ancho, int tipoEnsayo);
    void ImprimirLeyendaArchivos(int ancho, bool sinGraficoCantEnsayos);
    void ImprimirArchivo(int ancho, bool conCuadro, TArchivo* archivo, double sangria, double margenDerecho);
    void ImprimirEnsayo(int ancho, bool conConfiguracion, TEnsayo* ensayo, double sangria,
                        double margenDerecho);
    void ImprimirConfiguracion(int ancho, const TConfigEns& config, double sangria, double margenDerecho);
    void ImprimirConfigFrecuencia(int ancho, const TConformEnsAmort& bloque, double sangria,
                                  double margenDerecho);
    void ImprimirConfigEstatico(int ancho, const TConformEnsTrav& bloque, double sangria,
                                double margenDerecho);
    void ImprimirResultadosFrecuencia(int ancho, const TInfoEns& info, double sangria, double margenDerecho);
    void ImprimirPuntosEstatico(int ancho, TEnsayo* ensayo, double sangria, double margenDerecho);
    // The text wrapped to the column; the number of lines printed.
    int ImprimirLineas(int ancho, const AnsiString& texto, double altoLineaMm, double sangria,
                       double margenDerecho);
    void AvanzarLinea(double altoMm);
    // Moves to the next column, or the next page, when a line of that height does not fit.
    void ReservarEspacio(int ancho, double altoMm);

    double PixelesPorMmX = 0;
    double PixelesPorMmY = 0;
    TRect RectMarco;
    TRect RectEncabezado;
    TRect RectGraficos;
    TRect RectTexto;
    double CursorX = 0;
    double CursorY = 0;
    int EspaciosPendientes = 0;
    int FilasTabla = 0;
    int ColumnasTabla = 0;
    int AltoFilaTabla = 0;
    int AnchoColumnaTabla = 0;

private:
    // Everything printed between the begin and the end of the document.
    void Paginas();
    TCanvas* Canvas() const;
    // trunc(pos + mm x pixels per mm), across or down.
    int X(double pos, double mm) const;
    int Y(double pos, double mm) const;
    void CuadroColor(TColor color);
    int ImprimirTituloTabla(TRect rect, const AnsiString& titulo);
    int ImprimirEncabezadoTabla(const TRect& rect, TListView* lista);
    int FilasQueCaben(const TRect& rect) const;
    int ImprimirFilaTabla(const TRect& rect, TListView* lista, int fila);
    int ImprimirPaginaTabla(TRect& rect, TListView* lista, int& fila);
    TRect CeldaTabla(const TRect& rect, int columna) const;
};

// Made at the main window's first resize, kept until the program ends.
extern TImpresion* Impresion;
