/*
 * Factories that build each section of the test window behind the TSeccionConfigEnsayo interface,
 * so a caller needs no concrete section type; the unique_ptr returned gives the caller ownership
 * of the section.
 */
#include "test_dialogs/SeccionConfigEnsayo.h"

#include "test_dialogs/SeccionEnsTrav.h"
#include "test_dialogs/SeccionTrackAny.h"
#include "test_dialogs/SeccionTrackSin.h"

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionEnsTrav(TDialogConfigEnsayo& dialogo, TGroupBox* grupo) {
    return std::make_unique<TSeccionEnsTrav>(dialogo, grupo);
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackAny(TDialogConfigEnsayo& dialogo, TGroupBox* grupo) {
    return std::make_unique<TSeccionTrackAny>(dialogo, grupo);
}

std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackSin(TDialogConfigEnsayo& dialogo, TGroupBox* grupo) {
    return std::make_unique<TSeccionTrackSin>(dialogo, grupo);
}
