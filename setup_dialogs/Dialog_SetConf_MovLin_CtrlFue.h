#pragma once
// The traverse's force control loop: Tau (s), the final error (kgf), and the time delta and filter Tau of
// its position-force relation (s).

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_CtrlFue : public TDialogoConfigPlaca {
public:
    // The longest time delta the board takes, s; a typed 0.2046 is accepted.
    static constexpr double DeltaTMax = 0.2046;

    explicit TDialog_SetConf_MovLin_CtrlFue(TComponent* owner);

    TGroupBox* GroupBox1;
    TLabel* Label_Trav_CtrlFue_Tau;
    TEdit* Edit_Trav_CtrlFue_Tau;
    TLabel* LabelTrav_CtrlFue_ErrorFinal;
    TEdit* EditTrav_CtrlFue_ErrorFinal;
    TLabel* Label_Trav_CtrlFue_CorrTau_DeltaT;
    TEdit* Edit_Trav_CtrlFue_CorrTau_DeltaT;
    TLabel* LabelTrav_CtrlFue_TauFiltro;
    TEdit* EditTrav_CtrlFue_TauFiltro;

    void ButtonOkClick(TObject* Sender) override;

private:
    float Tau = 0;        // s
    float ErrorFinal = 0; // kgf
    float DeltaT = 0;     // s
    float TauFiltro = 0;  // s
};

extern TDialog_SetConf_MovLin_CtrlFue* Dialog_SetConf_MovLin_CtrlFue;
