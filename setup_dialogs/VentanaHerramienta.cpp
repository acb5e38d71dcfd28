#include "setup_dialogs/VentanaHerramienta.h"

#include "platform/vcl/Screen.h"

#include <algorithm>
#include <vector>

TDespachador* Despachador = nullptr;

namespace {

std::vector<TVentanaHerramienta*> gVentanas; // every tool window that exists

} // namespace

TVentanaHerramienta::TVentanaHerramienta(TComponent* owner) : TForm(owner) {
    gVentanas.push_back(this);
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
}

TVentanaHerramienta::~TVentanaHerramienta() {
    // Going away while active must not call back into the parts already gone.
    OnDeactivate = nullptr;
    OnClose = nullptr;
    gVentanas.erase(std::remove(gVentanas.begin(), gVentanas.end(), this), gVentanas.end());
    if (Limpiar) Limpiar();
}

void TVentanaHerramienta::CerrarTodas() {
    const std::vector<TVentanaHerramienta*> ventanas = gVentanas;
    for (TVentanaHerramienta* v : ventanas)
        if (std::find(gVentanas.begin(), gVentanas.end(), v) != gVentanas.end() && v->getVisible())
            v->Close();
}

void TVentanaHerramienta::BorrarTodas() {
    while (!gVentanas.empty())
        delete gVentanas.back();
}

void TVentanaHerramienta::FormClose(TObject*, TCloseAction&) {
    if (Despachador) Despachador->setFlags(0, TDespachador::FlagVentanaHerramienta);
}

// The focus went elsewhere in the program: to the main window or a dialog shown before this window, it comes
// back; to a box or modal form shown after it, to another tool window, or out of the program, it stays there.
void TVentanaHerramienta::FormDeactivate(TObject*) {
    if (!getVisible() || !CanFocus()) return;
    TForm* activa = Screen->getActiveForm();
    if (activa == nullptr || activa == this || dynamic_cast<TVentanaHerramienta*>(activa)) return;
    BringToFront();
}
