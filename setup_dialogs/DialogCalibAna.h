#pragma once
// Calibration of one analog input (channel 0 .. 3) of the active machine's analog module: the channel's
// gain and offset (mm), which only a Brom III takes; on another board OK sends only the store and closes.

#include "setup_dialogs/DialogoCalibracion.h"

class TDialogCalibAna : public TDialogoCalibracion {
public:
    // unidad: the length label of the unit system.
    TDialogCalibAna(TComponent* owner, int disp, int canal, const AnsiString& unidad);

    TLabel* Label_m;
    TEdit* Edit_m;
    TButton* Button_Medir;

    void Button_MedirClick(TObject*) { Medir(); }

protected:
    bool Aplicar() override;
    bool PlacaLaToma() const override { return EsBromIII(); }
    int Disp() const override { return DispAna; }
    TVentanaMedicionCero* AbrirVentana() override;
    TVentanaMedicionCero* VentanaActual() const override;

private:
    const int DispAna;
    const int Canal;
};

extern TDialogCalibAna* DialogCalibAna;
