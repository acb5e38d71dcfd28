#pragma once
// The machine actions' way to the graph manager and the real-time data window (GraficosAccion): installed
// once the windows exist, removed before they are deleted.

#include "machine/GraficosAccion.h"

class TAdaptadorGraficosAccion : public TGraficosAccion {
public:
    void setDatos(const float* posicion, const float* velocidad, const float* fuerza, const float* tiempo,
                  double inicio, double periodo, std::int32_t cantidad) override;
    void IniciarSeriesTiempoReal() override;
    void GraficarTiempoReal() override;
    void BorrarSeriesTiempoReal() override;
    bool getDebugVisible() override;
    void CrearSeriesDebug() override;
    void AgregarPuntoDebug(int serie, double x, double y) override;
    void setRangoDebug(double minimo, double maximo) override;

    static void Instalar();
    static void Retirar();
};
