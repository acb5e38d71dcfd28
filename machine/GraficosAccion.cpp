/*
 * Defines the shared hook pointer, null until a chart implementation is installed.
 */
#include "machine/GraficosAccion.h"

TGraficosAccion* GraficosAccion = nullptr;
