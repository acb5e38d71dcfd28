#include "test_dialogs/Vista.h"

#include "platform/vcl/StdCtrls.h"
#include "test_dialogs/Comun.h"

namespace vista {

double FuerzaMostrada(double kgf) {
    return dialogos::Imperial() ? kgf * 2.2046226218487757 : kgf;
}

double FuerzaLeida(double mostrada) {
    return dialogos::Imperial() ? mostrada * 0.45359237 : mostrada;
}

double RigidezMostrada(double kgfCm) {
    return dialogos::Imperial() ? kgfCm * 5.599741459506754 : kgfCm;
}

void SoloLectura(TEdit* edit) {
    edit->setReadOnly(true);
    edit->setColor(clBtnFace);
    edit->setTabStop(false);
}

} // namespace vista
