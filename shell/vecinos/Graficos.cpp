#include "shell/vecinos/Graficos.h"

TGraficos* Graficos = nullptr;

void TGraficos::CrearVentanas() {}

void TGraficos::DestruirVentanas() {}
