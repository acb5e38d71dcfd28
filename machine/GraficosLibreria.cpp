/*
 * Defines the shared hook pointer, null until the shell installs its implementation.
 */
#include "machine/GraficosLibreria.h"

TGraficosLibreria* GraficosLibreria = nullptr;
