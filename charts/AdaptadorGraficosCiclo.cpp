#include "charts/AdaptadorGraficosCiclo.h"

#include "charts/GrafFvsVp.h"

namespace {

TAdaptadorGraficosCiclo gAdaptador;

} // namespace

// The cycle plots join here.
void TAdaptadorGraficosCiclo::CrearSeries(TCiclado&, std::uint32_t, TColor, bool, double, double, double,
                                          double, bool, double) {}

// The table window's rows join here.
void TAdaptadorGraficosCiclo::AgregarATabla(TCiclado&) {}
void TAdaptadorGraficosCiclo::BorrarDeTabla(TCiclado&) {}
void TAdaptadorGraficosCiclo::setImagenFila(TCiclado&, int) {}

// The charting library's point-per-test graphs join here.
void TAdaptadorGraficosCiclo::BorrarEnsayosGraficados(const AnsiString&) {}

bool TAdaptadorGraficosCiclo::VentanaResumenVisible() {
    return GrafFvsVp && GrafFvsVp->getVisible();
}

// The summary series join here.
void TAdaptadorGraficosCiclo::CrearSeriesResumen(TEnsayo&) {}
void TAdaptadorGraficosCiclo::CrearGraficosResumen(TArchivo&) {}

void TAdaptadorGraficosCiclo::Instalar() {
    GraficosCiclo = &gAdaptador;
}

void TAdaptadorGraficosCiclo::Retirar() {
    if (GraficosCiclo == &gAdaptador) GraficosCiclo = nullptr;
}
