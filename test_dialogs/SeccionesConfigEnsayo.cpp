#include "test_dialogs/SeccionConfigEnsayo.h"

// The static, customized-curve and frequency-and-stroke sections are not built yet.

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionEnsTrav(TDialogConfigEnsayo&, TGroupBox*) {
    return nullptr;
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackAny(TDialogConfigEnsayo&, TGroupBox*) {
    return nullptr;
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackSin(TDialogConfigEnsayo&, TGroupBox*) {
    return nullptr;
}
