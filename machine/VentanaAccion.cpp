#include "machine/VentanaAccion.h"

TVentanaAccion* VentanaAccion = nullptr;
