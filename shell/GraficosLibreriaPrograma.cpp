/*
 * Passes each live-series step to the enabled graphs through one shared loop, which asks the
 * factory for its list every time, so graphs enabled or disabled between calls are respected.
 */
#include "shell/GraficosLibreriaPrograma.h"

#include "charting/Tessaro.h"

namespace {

template <class Accion> void EnCadaHabilitado(Accion accion) {
    VekGrafFactory* fabrica = VekGrafFactory::getInstance(nullptr, nullptr);
    ListaPGraficos* graficos = fabrica ? fabrica->getGraficosSoportados() : nullptr;
    // Without a factory or a list the call does nothing.
    if (!graficos) return;
    for (VekGrafico* g : *graficos)
        if (g && g->getEnabled()) accion(*g);
}

} // namespace

void TGraficosLibreriaPrograma::IniciarSeriesTiempoReal() {
    EnCadaHabilitado([](VekGrafico& g) { g.AgregarSerieTiempoReal(); });
}

void TGraficosLibreriaPrograma::AgregarMedicion(MapaMediciones& medicion) {
    EnCadaHabilitado([&](VekGrafico& g) { g.AgregarMedicionRT(medicion); });
}

void TGraficosLibreriaPrograma::TerminarSeriesTiempoReal() {
    EnCadaHabilitado([](VekGrafico& g) { g.BorrarSerieTiempoReal(); });
}
