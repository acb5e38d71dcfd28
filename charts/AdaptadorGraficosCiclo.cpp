#include "charts/AdaptadorGraficosCiclo.h"

#include "charting/Tessaro.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrafTabla.h"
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

void TAdaptadorGraficosCiclo::AgregarATabla(TCiclado& ciclo) {
    tabla_ciclos::AgregarATabla(ciclo);
}

void TAdaptadorGraficosCiclo::BorrarDeTabla(TCiclado& ciclo) {
    tabla_ciclos::BorrarDeTabla(ciclo);
}

void TAdaptadorGraficosCiclo::setImagenFila(TCiclado& ciclo, int indice) {
    tabla_ciclos::setImagenFila(ciclo, indice);
}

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
