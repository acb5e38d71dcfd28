#pragma once
// The cyclic-control options of the environment dialog: four bits of OpcionesAmort. OK writes them into
// the settings and saves them at once, whatever the environment dialog does afterwards.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigEntorno_EnsDin : public TForm {
public:
    explicit TDialogConfigEntorno_EnsDin(TComponent* owner);

    TGroupBox* GroupBoxDisplay;
    TCheckBox* CheckBoxAdvEstadoTrav;
    TCheckBox* CheckBoxShowZeroVelPointGrafFvsVp_On;
    TCheckBox* CheckBoxAmort_AutoPosic;
    TCheckBox* CheckBoxAmort_AdvPosicOnCancel;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogConfigEntorno_EnsDin* DialogConfigEntorno_EnsDin;
