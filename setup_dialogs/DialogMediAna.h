#pragma once
// The readout of one analog input of the active machine's analog module, opened by the analog calibration
// dialog: each zero is tried on the module as the channel's offset negated (not stored), and closing writes
// it into the dialog's zero edit, if the dialog still exists, for its OK to store.

#include "setup_dialogs/VentanaMedicionCero.h"

class TDialogMediAna : public TVentanaMedicionCero {
public:
    TDialogMediAna(TComponent* owner, int disp, int canal, int n);

    void FormClose(TObject* Sender, TCloseAction& Action) override;

protected:
    int LeerValores(double* valores, int n) override;
    void AplicarCero() override;

private:
    const int Disp;
    const int Canal;
    float Ganancia = 0;
    float Offset = 0; // mm
};

extern TDialogMediAna* DialogMediAna;
