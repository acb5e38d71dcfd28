#pragma once
// The unit-system dialog: metric or imperial. Values stay metric in memory and on disk; the choice changes
// only how they are shown and typed. OK stores it and saves the settings at once.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigSistUnidades : public TForm {
public:
    explicit TDialogConfigSistUnidades(TComponent* owner);

    TGroupBox* GroupBoxUnitSystem;
    TRadioButton* RadioButtonUnitSystemMetrico;
    TRadioButton* RadioButtonUnitSystemImperial;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogConfigSistUnidades* DialogConfigSistUnidades;
