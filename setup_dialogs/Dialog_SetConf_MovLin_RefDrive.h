#pragma once
// The traverse drive's reference: the minimum and maximum speed orders (mm/s), and by the drive kind of the
// board model (PostRigMaquina) either the position step of the order (kind 1, the Brom boards; mm) or the
// drive's maximum speed configuration (kind 0, the Kel II; mm/s). The group carries no maximum speed
// configuration: on kind 0 its edit starts empty, must be typed above the maximum order, and is not
// written; the step goes back as read.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_RefDrive : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovLin_RefDrive(TComponent* owner);

    TGroupBox* GroupBox1;
    TLabel* Label_Trav_VelMaxVari;
    TEdit* Edit_Trav_VelMaxVari;
    TLabel* Label_Trav_PasoOrdenDrive;
    TEdit* Edit_Trav_PasoOrdenDrive;
    TLabel* Label_Trav_OrdenVelMax;
    TEdit* Edit_Trav_OrdenVelMax;
    TLabel* Label_Trav_OrdenVelMin;
    TEdit* Edit_Trav_OrdenVelMin;

    void ButtonOkClick(TObject* Sender) override;
    // 0 or 1; -1 while not connected.
    int getTipoDrive() const { return Tipo; }

private:
    int Tipo = -1;
    float Paso = 0;   // mm
    float VelMin = 0; // mm/s
    float VelMax = 0; // mm/s
};

extern TDialog_SetConf_MovLin_RefDrive* Dialog_SetConf_MovLin_RefDrive;
