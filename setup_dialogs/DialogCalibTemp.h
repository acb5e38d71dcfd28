#pragma once
// Calibration of the temperature module (ModuloTemp): its gain and its offset (degC), the zero shown being
// the offset negated as a temperature of the unit system. Measure applies them (the module then drops every
// reading it held) and opens the temperature readout; OK applies them and writes "Pyrlo.cfg"; any other
// close gives the module back the gain and offset read when the dialog was built.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialogCalibTemp : public TDialogoConfigPlaca {
public:
    explicit TDialogCalibTemp(TComponent* owner);

    TGroupBox* GroupBoxParam;
    TLabel* LabelFactor;
    TEdit* EditFactor;
    TLabel* Label_Cero;
    TEdit* Edit_Cero;
    TButton* ButtonMedir;

    void ButtonOkClick(TObject* Sender) override;
    void ButtonMedirClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // Factor and offset from the edits, without a check of the factor.
    bool Leer();

    double FactorInicial = 1, OffsetInicial = 0;
    double Factor = 1, Offset = 0; // offset in degC
};

extern TDialogCalibTemp* DialogCalibTemp;
