/*
 * Defines the shared state pointer, null until an object is installed.
 */
#include "machine/AccionMaquina.h"

TEstadoPrograma* EstadoPrograma = nullptr;
