#pragma once
// Stand-in for the modal information dialog of one test, which the tree's test menu shows; OK means its
// edits were stored into the test. Replaced by the dialog itself when the test configuration and
// information dialogs join; until then ShowModal shows nothing and returns what a test asks for.

#include "platform/vcl/Form.h"

#include <functional>

class TComponent;
class TEnsayo;

class TDialogInfoEnsayo {
public:
    TDialogInfoEnsayo(TComponent* owner, TEnsayo* ensayo);
    virtual ~TDialogInfoEnsayo() = default;

    // The result of Respuesta, or mrCancel while none is set.
    TModalResult ShowModal();

    TEnsayo* const Ensayo;
    // Tests: answers every ShowModal.
    static std::function<TModalResult(TDialogInfoEnsayo&)> Respuesta;
};

// Kept while it is shown.
extern TDialogInfoEnsayo* DialogInfoEnsayo;
