#pragma once
// The language dialog: English or Spanish, named in the language the dialog opens with. OK stores the choice
// in the settings and saves them at once; the caller then relabels the main window.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigIdioma : public TForm {
public:
    explicit TDialogConfigIdioma(TComponent* owner);

    TLabel* LabelIdioma;
    TComboBox* ComboBoxIdiomaSelec; // item k is language k
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogConfigIdioma* DialogConfigIdioma;
