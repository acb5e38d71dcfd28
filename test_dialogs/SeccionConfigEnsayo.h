#pragma once
// A parameter section of the test configuration window that plugs in from outside the window: the static,
// customized-curve and frequency-and-stroke sections. Each is built inside the group box the window gives
// it, which the window shows for the section's test kind, disables while a master curve is used (static)
// and places with the others; the section owns nothing else of the window.

#include <memory>

class TConfigEns;
class TDialogConfigEnsayo;
class TGroupBox;

class TSeccionConfigEnsayo {
public:
    virtual ~TSeccionConfigEnsayo() = default;
    // Record to controls, with the section's own enable rules. Never fails.
    virtual void Mostrar(const TConfigEns& config) = 0;
    // Controls to record in the section's order; false after the section's own message for the first
    // failing check. A parse the section does not guard may throw the layer's EConvertError.
    virtual bool Leer(TConfigEns& config) = 0;
};

// Called once by the window's constructor, after its own texts, with its components in place; the section
// sets its texts in the settings language there. A null section leaves its group empty: its fill does
// nothing and its read stores nothing and succeeds.
std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionEnsTrav(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);
std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackAny(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);
std::unique_ptr<TSeccionConfigEnsayo> CrearSeccionTrackSin(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);
