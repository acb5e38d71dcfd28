#pragma once
// The linear-control options of the environment dialog: three bits of OpcionesTrav. OK writes them into
// the settings and saves them at once, whatever the environment dialog does afterwards.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigEntorno_EnsEst : public TForm {
public:
    explicit TDialogConfigEntorno_EnsEst(TComponent* owner);

    TGroupBox* GroupBoxDisplay;
    TCheckBox* CheckBox_AdvEstadoTrav;
    TGroupBox* GroupBoxEjecEns;
    TCheckBox* CheckBox_ChequeoSwitchCerado;
    TCheckBox* CheckBoxRegresoOnEnsTravCancel;
    TLabel* Label_RegresoOnEnsTravCancel;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogConfigEntorno_EnsEst* DialogConfigEntorno_EnsEst;
