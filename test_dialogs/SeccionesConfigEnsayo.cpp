#include "test_dialogs/SeccionConfigEnsayo.h"

#include "test_dialogs/SeccionEnsTrav.h"

// The customized-curve and frequency-and-stroke sections are not built yet.

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionEnsTrav(TDialogConfigEnsayo& dialogo, TGroupBox* grupo) {
    return std::make_unique<TSeccionEnsTrav>(dialogo, grupo);
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackAny(TDialogConfigEnsayo&, TGroupBox*) {
    return nullptr;
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackSin(TDialogConfigEnsayo&, TGroupBox*) {
    return nullptr;
}
