#pragma once
// The force readout of the active machine's shock-actuator (load cell 0) or traverse (1) load cell.
// Standalone (opened by the dispatcher) it shows net forces and its zero is the load cell's tare, the local
// zero of the machine file: stored as sign x zero, in effect for the next samples, saved to the file when the
// window closes. Opened by the force calibration dialog it shows gross forces and its zero is the board's
// force offset negated: each zero is tried on the board (not stored), and closing writes it into the dialog's
// zero edit, if the dialog still exists, for its OK to store.

#include "setup_dialogs/VentanaMedicionCero.h"

#include <cstdint>

class TDialogMediFue : public TVentanaMedicionCero {
public:
    static constexpr int CeldaAmort = 0;
    static constexpr int CeldaTrav = 1;

    TDialogMediFue(TComponent* owner, int n, int celda, std::uint8_t independiente);

    void FormClose(TObject* Sender, TCloseAction& Action) override;

    bool getIndependiente() const { return Independiente != 0; }

protected:
    int LeerValores(double* valores, int n) override;
    void AplicarCero() override;

private:
    const int Celda;
    const std::uint8_t Independiente;
    int Signo = 1;
    double Ganancia = 0;
    double Offset = 0; // kgf
};

extern TDialogMediFue* DialogMediFue;
