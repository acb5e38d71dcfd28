/*
 * Defines the shared main-window pointer, null until one is installed.
 */
#include "test_dialogs/VentanaPrincipal.h"

TVentanaPrincipal* VentanaPrincipal = nullptr;
