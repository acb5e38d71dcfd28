#include "shell/vecinos/Impresion.h"

TImpresion* Impresion = nullptr;
