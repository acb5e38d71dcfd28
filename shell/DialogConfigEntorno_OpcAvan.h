#pragma once
// The advanced options of the environment dialog: the offered test kinds, normal or advanced test
// configuration, the installed modules, the number of machines and the debugging graph. OK saves them at
// once and then connects the machine slots in use and disconnects the others.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigEntorno_OpcAvan : public TForm {
public:
    explicit TDialogConfigEntorno_OpcAvan(TComponent* owner);

    TGroupBox* GroupBoxEnsayos;
    TCheckBox* CheckBox_EnsFrec_Enab;
    TCheckBox* CheckBox_EnsEst_Enab;
    TCheckBox* CheckBox_EnsTrackAny_Enab;
    TCheckBox* CheckBox_EnsTrackSin_Enab;
    TCheckBox* CheckBox_EnsayoFrecuenciaProduccion;
    TGroupBox* GroupBoxTipoConfigEns;
    TRadioButton* RadioButtonConfigEnsNormal;
    TRadioButton* RadioButtonConfigEnsAvanzada;
    TGroupBox* GroupBoxModules;
    TCheckBox* CheckBoxPyrloEnabled;
    TCheckBox* CheckBoxKelCrEnabled;
    TLabel* Label_CantMaq;
    TComboBox* ComboBox_CantMaq; // "1" to "4"
    TGroupBox* GroupBoxDebug;
    TCheckBox* CheckBoxGrafDebug;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogConfigEntorno_OpcAvan* DialogConfigEntorno_OpcAvan;
