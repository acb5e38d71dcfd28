#pragma once
// What a left click on an axis of a graph window opens when it is not the axis dialog: the scales dialog of
// the dynamic or of the static tests, or the deviation histogram's resolution dialog. Each is modal, owned
// by the application, deleted when it closes, and stores its own result.

#include "platform/vcl/Controls.h"

class TLecturaGrafico;

enum class TEscalasGraf { EnsDin, EnsEst };

// The scales dialog, modal; its result is not used. Commands 53 and 54 open them too.
void MostrarEscalas(TEscalasGraf escalas);
// The window's click on any of its axes: left button only, and never while a Shift-rectangle is drawn.
void ClicEjeEscalas(const TLecturaGrafico& ventana, TEscalasGraf escalas, TMouseButton boton);
// True when the resolution dialog closed with OK.
bool MostrarResolucionHistograma();
