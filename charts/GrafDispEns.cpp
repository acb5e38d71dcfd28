/*
 * Defines the global pointer to the window, null at start.
 */
#include "charts/GrafDispEns.h"

TGrafDispEns* GrafDispEns = nullptr;
