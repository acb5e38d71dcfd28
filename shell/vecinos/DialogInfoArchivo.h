#pragma once
// Stand-in for the modal information dialog of a test file, which the tree's file menu shows. Replaced by
// the dialog itself when the test configuration and information dialogs join; until then ShowModal shows
// nothing and returns what a test asks for.

#include "platform/vcl/Form.h"

#include <functional>

class TArchivo;
class TComponent;

class TDialogInfoArchivo {
public:
    TDialogInfoArchivo(TComponent* owner, TArchivo* archivo);
    virtual ~TDialogInfoArchivo() = default;

    // The result of Respuesta, or mrCancel while none is set.
    TModalResult ShowModal();

    TArchivo* const Archivo;
    // Tests: answers every ShowModal.
    static std::function<TModalResult(TDialogInfoArchivo&)> Respuesta;
};

// Kept while it is shown.
extern TDialogInfoArchivo* DialogInfoArchivo;
