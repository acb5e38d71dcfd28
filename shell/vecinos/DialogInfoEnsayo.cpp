/*
 * Lets the static Respuesta choose the modal result; it receives the dialog, and with it Ensayo.
 */
#include "shell/vecinos/DialogInfoEnsayo.h"

TDialogInfoEnsayo* DialogInfoEnsayo = nullptr;
std::function<TModalResult(TDialogInfoEnsayo&)> TDialogInfoEnsayo::Respuesta;

TDialogInfoEnsayo::TDialogInfoEnsayo(TComponent*, TEnsayo* ensayo) : Ensayo(ensayo) {}

TModalResult TDialogInfoEnsayo::ShowModal() {
    return Respuesta ? Respuesta(*this) : mrCancel;
}
