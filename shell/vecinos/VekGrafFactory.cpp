/*
 * Provides the shared factory; its setup and refresh calls have empty bodies.
 */
#include "shell/vecinos/VekGrafFactory.h"

VekGrafFactory* VekGrafFactory::getInstance(TApplication*, TForm*) {
    // Constructed on the first call and destroyed at normal process exit.
    static VekGrafFactory fabrica;
    return &fabrica;
}

void VekGrafFactory::setButtonsToolBar(TToolBar*) {}

void VekGrafFactory::CrearGraficos(const char (*)[kLargoNombreGraficoLib], int) {}

void VekGrafFactory::PoblarToolBarBotonesVisibles(TForm*) {}

void VekGrafFactory::ActualizarGraficosHabilitados() {}
