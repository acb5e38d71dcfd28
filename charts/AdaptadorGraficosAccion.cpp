/*
 * Forwards the machine actions' chart calls to the graph manager and to the debug window, doing
 * nothing when the one concerned does not exist. One static adapter serves the whole program, and
 * callers reach it through GraficosAccion between Instalar() and Retirar().
 */
#include "charts/AdaptadorGraficosAccion.h"

#include "charts/GrafDebug.h"
#include "charts/Graficos.h"

namespace {

TAdaptadorGraficosAccion gAdaptador;

TLineSeries* SerieDebug(int serie) {
    // Valid indices run from 0 to kCantSeries - 1; anything else gives nullptr, so
    // AgregarPuntoDebug drops the point instead of reading past the array.
    if (!GrafDebug || serie < 0 || serie >= TGrafDebug::kCantSeries) return nullptr;
    return GrafDebug->Series[serie];
}

} // namespace

void TAdaptadorGraficosAccion::setDatos(const float* posicion, const float* velocidad, const float* fuerza,
                                        const float* tiempo, double inicio, double periodo,
                                        std::int32_t cantidad) {
    if (Graficos) Graficos->setDatos(posicion, velocidad, fuerza, tiempo, inicio, periodo, cantidad);
}

void TAdaptadorGraficosAccion::IniciarSeriesTiempoReal() {
    if (Graficos) Graficos->IniciarSeriesTiempoReal();
}

// The plots into the live curves are not built yet: the curves stay empty.
void TAdaptadorGraficosAccion::GraficarTiempoReal() {}

void TAdaptadorGraficosAccion::BorrarSeriesTiempoReal() {
    if (Graficos) Graficos->BorrarSeriesTiempoReal();
}

bool TAdaptadorGraficosAccion::getDebugVisible() {
    return GrafDebug && GrafDebug->getVisible();
}

void TAdaptadorGraficosAccion::CrearSeriesDebug() {
    if (GrafDebug) GrafDebug->CrearSeries();
}

void TAdaptadorGraficosAccion::AgregarPuntoDebug(int serie, double x, double y) {
    if (TLineSeries* s = SerieDebug(serie)) s->AddXY(x, y, AnsiString(), clTeeColor);
}

void TAdaptadorGraficosAccion::setRangoDebug(double minimo, double maximo) {
    if (GrafDebug) GrafDebug->Chart1->getBottomAxis()->SetMinMax(minimo, maximo);
}

void TAdaptadorGraficosAccion::Instalar() {
    GraficosAccion = &gAdaptador;
}

void TAdaptadorGraficosAccion::Retirar() {
    // Clears the pointer only while it still refers to this adapter, so another one installed
    // meanwhile stays in place.
    if (GraficosAccion == &gAdaptador) GraficosAccion = nullptr;
}
