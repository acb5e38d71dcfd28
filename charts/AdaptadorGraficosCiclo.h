#pragma once
// The chart side of the cycles, tests and files (GraficosCiclo): installed once the windows exist, removed
// before they are deleted. The summary window's visibility and the table rows are answered; the plots and
// the summary series are not built, so those calls leave the objects without series.

#include "records/GraficosCiclo.h"

class TAdaptadorGraficosCiclo : public TGraficosCiclo {
public:
    void CrearSeries(TCiclado& ciclo, std::uint32_t mascara, TColor color, bool puntos, double offsetPosicion,
                     double offsetFuerza, double offsetSensorExterno, double offsetTiempo,
                     bool offsetsLibreria, double offsetFuerzaMin) override;
    void AgregarATabla(TCiclado& ciclo) override;
    void BorrarDeTabla(TCiclado& ciclo) override;
    void setImagenFila(TCiclado& ciclo, int indice) override;
    void BorrarEnsayosGraficados(const AnsiString& nombreEnsayo) override;
    bool VentanaResumenVisible() override;
    void CrearSeriesResumen(TEnsayo& ensayo) override;
    void CrearGraficosResumen(TArchivo& archivo) override;

    static void Instalar();
    static void Retirar();
};
