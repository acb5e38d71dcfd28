/*
 * Defines the global pointer to the window, null at start.
 */
#include "charts/GrafContEns.h"

TGrafContEns* GrafContEns = nullptr;
