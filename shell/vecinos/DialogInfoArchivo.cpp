/*
 * Answers ShowModal through the replaceable static Respuesta, which receives the dialog and so can
 * read its Archivo.
 */
#include "shell/vecinos/DialogInfoArchivo.h"

TDialogInfoArchivo* DialogInfoArchivo = nullptr;
std::function<TModalResult(TDialogInfoArchivo&)> TDialogInfoArchivo::Respuesta;

TDialogInfoArchivo::TDialogInfoArchivo(TComponent*, TArchivo* archivo) : Archivo(archivo) {}

TModalResult TDialogInfoArchivo::ShowModal() {
    return Respuesta ? Respuesta(*this) : mrCancel;
}
