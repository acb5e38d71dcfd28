/*
 * Converts stiffnesses for display, 10 kgf/cm becoming about 56 lbf/in, and turns edits into plain
 * result fields.
 */
#include "test_dialogs/Vista.h"

#include "platform/vcl/StdCtrls.h"
#include "test_dialogs/Comun.h"

namespace vista {

double RigidezMostrada(double kgfCm) {
    return dialogos::Imperial() ? kgfCm * 5.599741459506754 : kgfCm;
}

void SoloLectura(TEdit* edit) {
    edit->setReadOnly(true);
    edit->setColor(clBtnFace);
    edit->setTabStop(false);
}

} // namespace vista
