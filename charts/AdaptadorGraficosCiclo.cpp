#include "charts/AdaptadorGraficosCiclo.h"

#include "charting/Tessaro.h"
#include "charts/GrafFvsVp.h"
#include "charts/SeriesCiclo.h"

namespace {

TAdaptadorGraficosCiclo gAdaptador;

} // namespace

void TAdaptadorGraficosCiclo::CrearSeries(TCiclado& ciclo, std::uint32_t mascara, TColor color, bool puntos,
                                          double offsetPosicion, double offsetFuerza,
                                          double offsetSensorExterno, double offsetTiempo,
                                          bool offsetsLibreria, double divisorFuerzaMin) {
    CrearSeriesCiclo(ciclo, mascara, color, puntos, offsetPosicion, offsetFuerza, offsetSensorExterno,
                     offsetTiempo, offsetsLibreria, divisorFuerzaMin);
}

// The table window's rows join here.
void TAdaptadorGraficosCiclo::AgregarATabla(TCiclado&) {}
void TAdaptadorGraficosCiclo::BorrarDeTabla(TCiclado&) {}
void TAdaptadorGraficosCiclo::setImagenFila(TCiclado&, int) {}

void TAdaptadorGraficosCiclo::BorrarEnsayosGraficados(const AnsiString& nombreEnsayo) {
    if (VekGrafFactory* fabrica = VekGrafFactory::getInstance(nullptr, nullptr))
        fabrica->BorrarEnsayosGraficados(nombreEnsayo);
}

bool TAdaptadorGraficosCiclo::VentanaResumenVisible() {
    return GrafFvsVp && GrafFvsVp->getVisible();
}

void TAdaptadorGraficosCiclo::CrearSeriesResumen(TEnsayo& ensayo) {
    CrearSeriesResumenEnsayo(ensayo);
}

void TAdaptadorGraficosCiclo::CrearGraficosResumen(TArchivo& archivo) {
    CrearGraficosResumenArchivo(archivo);
}

void TAdaptadorGraficosCiclo::Instalar() {
    GraficosCiclo = &gAdaptador;
}

void TAdaptadorGraficosCiclo::Retirar() {
    if (GraficosCiclo == &gAdaptador) GraficosCiclo = nullptr;
}
