#pragma once
// One analog sensor: the reverse bit of its channel's flag word on the analog module, and its name and unit
// in the settings record in memory ("Entorno.cfg" gets them when the settings are next saved). The opener
// captions the dialog and GroupBox1.

#include "platform/vcl/RadioGroup.h"
#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_FlagsAna : public TDialogoConfigPlaca {
public:
    static constexpr int LargoNombre = 51; // characters the settings field holds besides its terminator

    // sensor 0 to 3, the channel of the module at disp (10).
    TDialog_SetConf_FlagsAna(TComponent* owner, int sensor, int disp);

    TGroupBox* GroupBox1;
    TCheckBox* CheckBoxInvFueAdq;
    TEdit* TextEditNombreDelSensor;
    TRadioGroup* RadioGroupUnidades;

    void ButtonOkClick(TObject* Sender) override;

private:
    int Sensor;
    int Disp;
    std::uint32_t Flags = 0;
};

extern TDialog_SetConf_FlagsAna* Dialog_SetConf_FlagsAna;
