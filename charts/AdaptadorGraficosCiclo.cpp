/*
 * Connects cycle and test records to the chart windows through one static adapter, published in
 * GraficosCiclo. Table calls go straight to the tabla_ciclos functions, and the plotting calls
 * have empty bodies.
 */
#include "charts/AdaptadorGraficosCiclo.h"

#include "charts/GrafFvsVp.h"
#include "charts/GrafTabla.h"

namespace {

TAdaptadorGraficosCiclo gAdaptador;

} // namespace

// The cycle plots join here.
void TAdaptadorGraficosCiclo::CrearSeries(TCiclado&, std::uint32_t, TColor, bool, double, double, double,
                                          double, bool, double) {}

void TAdaptadorGraficosCiclo::AgregarATabla(TCiclado& ciclo) {
    tabla_ciclos::AgregarATabla(ciclo);
}

void TAdaptadorGraficosCiclo::BorrarDeTabla(TCiclado& ciclo) {
    tabla_ciclos::BorrarDeTabla(ciclo);
}

void TAdaptadorGraficosCiclo::setImagenFila(TCiclado& ciclo, int indice) {
    tabla_ciclos::setImagenFila(ciclo, indice);
}

// The charting library's point-per-test graphs join here.
void TAdaptadorGraficosCiclo::BorrarEnsayosGraficados(const AnsiString&) {}

bool TAdaptadorGraficosCiclo::VentanaResumenVisible() {
    // A summary window that was not created counts as not visible.
    return GrafFvsVp && GrafFvsVp->getVisible();
}

// The summary series join here.
void TAdaptadorGraficosCiclo::CrearSeriesResumen(TEnsayo&) {}
void TAdaptadorGraficosCiclo::CrearGraficosResumen(TArchivo&) {}

void TAdaptadorGraficosCiclo::Instalar() {
    GraficosCiclo = &gAdaptador;
}

void TAdaptadorGraficosCiclo::Retirar() {
    // Compares first, so removing this adapter does not disconnect a different one that took its
    // place.
    if (GraficosCiclo == &gAdaptador) GraficosCiclo = nullptr;
}
