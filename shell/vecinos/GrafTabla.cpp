#include "shell/vecinos/GrafTabla.h"

TGrafTabla* GrafTabla = nullptr;

void TGrafTabla::GuardarAnchoColumnas() {}
