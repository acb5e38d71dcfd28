#pragma once
// The shock actuator's stroke position scale (mm per count) of the active machine. Only a Kel II takes it
// (a block rewrite) and then stores it; on another board OK sends nothing and closes. There is no trial and
// nothing to undo.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialogCalibPosAmort : public TDialogoConfigPlaca {
public:
    explicit TDialogCalibPosAmort(TComponent* owner);

    TPanel* Panel_NoValidConf; // the family's panel under its calibration name, lying under GroupBoxParam
    TGroupBox* GroupBoxParam;
    TLabel* LabelFactor;
    TEdit* EditFactor;

    void ButtonOkClick(TObject* Sender) override;

    double getFactor() const { return Factor; }

private:
    double Factor = 0;
};

extern TDialogCalibPosAmort* DialogCalibPosAmort;
