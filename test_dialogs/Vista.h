#pragma once
// What the read-only configuration views and the information dialogs share beside Comun.h: which dialog a
// view is built for, the building of a named control, stiffnesses as the settings show them, read-only edits.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

class TEdit;

namespace vista {

// The two dialogs name a few view controls apart and differ in the static view's register points.
enum TDialogoVista { kVistaArchivo, kVistaEnsayo };

// The row of SistUnidades beside those of dialogos.
constexpr int kUnidadRigidez = 6;

// A control named nombre inside padre, owned by owner.
template <class C>
C* Crear(TComponent* owner, TWinControl* padre, const AnsiString& nombre, int left, int top, int width,
         int height) {
    auto* c = new C(owner);
    c->setName(nombre);
    c->setParent(padre);
    c->SetBounds(left, top, width, height);
    return c;
}

// kgf/cm held, lbf/in shown.
double RigidezMostrada(double kgfCm);

// Read-only edits, as the dialogs show measured results: the dialog face behind the text, no tab stop.
void SoloLectura(TEdit* edit);

} // namespace vista
