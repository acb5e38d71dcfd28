#pragma once
// The device word of a Brom III device: its flags (bit 0 time-synchronisation master, bit 1 bus repeater)
// and its device number, 1 to 254. Device 0 is the main board; 255 stands for the analog module, which is
// read, written and stored at its own address 10: at 255 every device on the bus would take the module's
// number and flags, and every one would restart.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_Disp : public TDialogoConfigPlaca {
public:
    static constexpr int DispModuloAnalogico = 255;

    // Created without an owner.
    explicit TDialog_SetConf_Disp(int disp);

    TGroupBox* GroupBox1;
    TCheckBox* CheckBox_SyncMaster;
    TCheckBox* CheckBox_RepeatCan;
    TLabel* Label_NumDisp;
    TEdit* Edit_NumDisp;

    void ButtonOkClick(TObject* Sender) override;
    // The device the orders go to.
    int getDisp() const { return Disp; }

private:
    int Disp;
    std::uint16_t Flags = 0;
    std::uint16_t Numero = 0;
};

extern TDialog_SetConf_Disp* Dialog_SetConf_Disp;
