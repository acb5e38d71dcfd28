#pragma once
// What the machine actions ask of the graph manager and of the real-time data window. The charts live above
// this folder, so they implement this and install it in GraficosAccion; while it is null the actions plot
// nothing.

#include <cstdint>

class TGraficosAccion {
public:
    // The data set the live plots draw from, copied: positions mm, velocities mm/s, forces kgf, times s. A
    // null channel stays empty; without times and with a non-zero period (s) the times are i x period +
    // start.
    virtual void setDatos(const float* posicion, const float* velocidad, const float* fuerza,
                          const float* tiempo, double inicio, double periodo, std::int32_t cantidad) = 0;
    // A new current series in every window enabled for live curves, dropping the oldest beyond the
    // settings' count.
    virtual void IniciarSeriesTiempoReal() = 0;
    // Plots the data set into the current real-time series.
    virtual void GraficarTiempoReal() = 0;
    // Empties every real-time list, so the live plots start afresh.
    virtual void BorrarSeriesTiempoReal() = 0;

    // The real-time data window exists and is visible.
    virtual bool getDebugVisible() = 0;
    // Its eight series deleted and made anew, empty.
    virtual void CrearSeriesDebug() = 0;
    // A point (s, value) with an empty label and the chart's default colour in series 0 .. 7.
    virtual void AgregarPuntoDebug(int serie, double x, double y) = 0;
    // Range of the window's bottom axis, s.
    virtual void setRangoDebug(double minimo, double maximo) = 0;

protected:
    ~TGraficosAccion() = default;
};

extern TGraficosAccion* GraficosAccion;
