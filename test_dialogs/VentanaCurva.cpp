/*
 * Defines the maker pointer, null until a maker is installed.
 */
#include "test_dialogs/VentanaCurva.h"

TCrearVentanaCurva CrearGrafCurvaTrack = nullptr;
