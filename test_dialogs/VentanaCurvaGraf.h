#pragma once
// The curve preview on the tracking-curve graph window of charts/ (stay-on-top, visible, owned by the
// application): the maker that the main window installs in CrearGrafCurvaTrack once it is an MDI frame,
// and removes when it closes. Deleting the preview deletes its window unless the application already has.

#include "test_dialogs/VentanaCurva.h"

std::unique_ptr<TVentanaCurva> CrearVentanaCurvaGraf();
