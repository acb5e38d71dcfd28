#pragma once
// The readout of the temperature module (ModuloTemp): Measure plots and averages its newest readings. It
// writes nothing anywhere.

#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/VentanaMedicion.h"

class TDialogMediTemp : public TVentanaMedicion {
public:
    // unidad: "ºC" or "ºF", as the unit system shows temperatures.
    TDialogMediTemp(TComponent* owner, int n, const AnsiString& unidad);

    TGroupBox* GroupBoxMedicion;

protected:
    int LeerValores(double* valores, int n) override;
};

extern TDialogMediTemp* DialogMediTemp;
