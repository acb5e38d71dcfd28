#pragma once
// The chart side of cycles, tests and files: their series in the program's graph windows and in the charting
// library, the cycles' rows in the table window and the summary series. charts/ implements it and installs it
// in GraficosCiclo; while none is installed the objects hold no series and these calls are skipped.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>

class TArchivo;
class TCiclado;
class TEnsayo;

// A group of chart series that a cycle, test or file owns. The chart side derives it; deleting it takes every
// series of the group off its chart.
class TSeriesGraficas {
public:
    virtual ~TSeriesGraficas() = default;
    // Hidden series stay built and only leave their charts.
    virtual void setVisible(bool visible) = 0;
    virtual void setPuntos(bool puntos) = 0;
    virtual void setColor(TColor color) = 0;
};

class TGraficosCiclo {
public:
    // Builds the cycle's per-kind series into ciclo.SeriesPorTipo and its library series into
    // ciclo.SeriesLibreria, replacing what they held. mascara: bit n = graph id n. The four offsets (mm, kgf,
    // sensor unit, s) shift the static-test curves; the library gets them only when offsetsLibreria is set.
    // divisorFuerzaMin divides the forces of the curve tests' minimum-force plot; 0 plots nothing there.
    virtual void CrearSeries(TCiclado& ciclo, std::uint32_t mascara, TColor color, bool puntos,
                             double offsetPosicion, double offsetFuerza, double offsetSensorExterno,
                             double offsetTiempo, bool offsetsLibreria, double divisorFuerzaMin) = 0;
    // The cycle's row in the table window (ciclo.FilaTabla), re-added or removed.
    virtual void AgregarATabla(TCiclado& ciclo) = 0;
    virtual void BorrarDeTabla(TCiclado& ciclo) = 0;
    // The row shows picture indice of the tree's image list; -1 shows none.
    virtual void setImagenFila(TCiclado& ciclo, int indice) = 0;

    // The charting library forgets the points it holds for the named test.
    virtual void BorrarEnsayosGraficados(const AnsiString& nombreEnsayo) = 0;
    // The force-versus-peak-velocity window exists and is shown.
    virtual bool VentanaResumenVisible() = 0;
    // Builds the test's two summary series into ensayo.SeriesResumen, replacing what it held.
    virtual void CrearSeriesResumen(TEnsayo& ensayo) = 0;
    // Builds the file's count, deviation and histogram series (archivo.SerieConteo, SerieDesviacion,
    // SerieHistograma); called with the old ones already deleted and only for a file that holds tests.
    virtual void CrearGraficosResumen(TArchivo& archivo) = 0;

protected:
    ~TGraficosCiclo() = default;
};

extern TGraficosCiclo* GraficosCiclo;
