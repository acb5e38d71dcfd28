#pragma once
// What the three live measurement windows share: each Measure takes the sensor's newest N values, plots them
// in ChartMedi (x 0 .. count - 1, the axis from count - N to count - 1), averages them and adds the average
// to ChartMediProm, which keeps the last 100 (the axis from measurements - 100 to measurements - 1). A chart
// whose points span less than its vertical step (0.01 in display units) shows the latest average +- that
// step, so a steady sensor does not fill the chart with noise of the last digit; any other is automatic.
// Values are held metric and shown in the unit system of the settings.
//
// A derived window creates its container, calls CrearMedicion with it and reads its sensor in LeerValores.

#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"
#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/Presentacion.h"
#include "setup_dialogs/VentanaHerramienta.h"

class TVentanaMedicion : public TVentanaHerramienta {
public:
    static constexpr int CantPromedios = 100;
    static constexpr double IncrementoVertical = 0.01; // display units

    ~TVentanaMedicion() override;

    TLabel* LabelPromedio = nullptr;
    TChart* ChartMedi = nullptr;
    TChart* ChartMediProm = nullptr;
    TButton* ButtonMedir = nullptr;
    TButton* ButtonClose;

    void ButtonMedirClick(TObject* Sender);
    void ButtonCloseClick(TObject* Sender);

    // For the tests: the window's own view of what it measured.
    double getPromedio() const { return Promedio; }
    int getMediciones() const { return Mediciones; }
    TLineSeries* getSerieMuestras() const { return SerieMuestras; }
    TLineSeries* getSeriePromedios() const { return SeriePromedios; }

protected:
    // n values (n > 0) asked for the samples.
    TVentanaMedicion(TComponent* owner, int n, const AnsiString& unidad, TMagnitud magnitud);

    // The labels, charts and Measure button inside contenedor, from y down; returns the height they take.
    int CrearMedicion(TWinControl* contenedor, int y);
    // The newest values, oldest first, metric; the count read (at most n), 0 or less when none.
    virtual int LeerValores(double* valores, int n) = 0;

    double AMostrado(double valor) const { return TPresentacion::AMostrado(valor, Magnitud); }
    AnsiString Valor(double valor) const { return TPresentacion::Numero(AMostrado(valor)) + " " + Unidad; }
    void MostrarPromedio();
    // ButtonClose below what the form holds at (8, 8) with that size, and the form around them.
    void DisponerForm(int ancho, int alto);

    static constexpr int Margen = 8;
    static constexpr int AnchoGrafico = 460;

    const int N;
    const AnsiString Unidad;
    const TMagnitud Magnitud;
    double Promedio = 0;
    int Mediciones = 0;

private:
    TLineSeries* NuevaSerie(TChart* grafico, TColor color);
    void AjustarVertical(TChart* grafico, const TLineSeries* serie);

    TLineSeries* SerieMuestras = nullptr;
    TLineSeries* SeriePromedios = nullptr;
};
