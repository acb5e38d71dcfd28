#pragma once
// Force calibration of the active machine: the board's force gain and offset (kgf), through the whole-block
// rewrite on a Kel II or a Brom II and the calibration command of device 0, channel 0 on a Brom III. Its
// live window reads the traverse load cell's gross forces.

#include "setup_dialogs/DialogoCalibracion.h"

class TDialogCalibFuerza : public TDialogoCalibracion {
public:
    explicit TDialogCalibFuerza(TComponent* owner);

    TLabel* LabelFactorFue;
    TEdit* EditFactorFue;
    TButton* ButtonMedirFuerza;

    void ButtonMedirFuerzaClick(TObject*) { Medir(); }

protected:
    bool Aplicar() override;
    bool PlacaLaToma() const override;
    int Disp() const override { return 0; }
    TVentanaMedicionCero* AbrirVentana() override;
    TVentanaMedicionCero* VentanaActual() const override;
};

extern TDialogCalibFuerza* DialogCalibFuerza;
