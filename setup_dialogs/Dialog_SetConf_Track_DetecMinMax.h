#pragma once
// The minimum stroke of the maximum and minimum detection of the curve tests (mm): a value of the machine's
// own file, not of the board, so it opens and stores with the machine disconnected.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_Track_DetecMinMax : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_Track_DetecMinMax(TComponent* owner);

    TGroupBox* GroupBox_CarreraMinima;
    TLabel* Label_CarreraMin;
    TEdit* Edit_CarreraMin;

    void ButtonOkClick(TObject* Sender) override;

private:
    float CarreraMin = 0; // mm, as the machine file holds it
};

extern TDialog_SetConf_Track_DetecMinMax* Dialog_SetConf_Track_DetecMinMax;
