#pragma once
// The machine parameters: the whole configuration block of the active machine on two pages, "Motor drives"
// (the shock actuator's frequency control, the traverse drive, its position and force loops and limits)
// and "Sensors" (the direction flags). It edits a copy of the block, read without a request; each OK
// attempt reads the edits into the copy and checks up to 27 rules, and a full success writes the whole block
// (taken by the Kel II and the Brom II) and has the board store it. Every field and flag bit it does not
// show goes back as read.
//
// The drive kind of the model (PostRigMaquina) chooses the fields: kind 0 (the Kel II) has the shock
// actuator's group and the drive's maximum speed configuration, kind 1 (the Brom boards) a position step of
// the order instead and its shock group disabled and empty.

#include "machine/ConfigMaq.h"
#include "platform/vcl/PageControl.h"
#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialogConfigMaq : public TDialogoConfigPlaca {
public:
    static constexpr double DeltaTMax = 0.2046;        // s, met by the typed number
    static constexpr double VelMaxPorPaso = 2000000.0; // the fastest order, per mm of step, mm/s

    explicit TDialogConfigMaq(TComponent* owner);

    TPageControl* PageControl1;
    TTabSheet* TabSheetVariadores;
    TTabSheet* TabSheetSensores;

    TGroupBox* GroupBoxAmort;
    TLabel* Label_Amort_FrecMaxVari;
    TEdit* Edit_Amort_FrecMaxVari;
    TLabel* Label_Amort_OrdenFrecMax;
    TEdit* Edit_Amort_OrdenFrecMax;
    TLabel* Label_Amort_OrdenFrecMin;
    TEdit* Edit_Amort_OrdenFrecMin;
    TLabel* Label_Amort_FrecPosic;
    TEdit* Edit_Amort_FrecPosic;
    TLabel* Label_Amort_ErrorMaxConfigVari_Factor;
    TEdit* Edit_Amort_ErrorMaxConfigVari_Factor;
    TLabel* Label_Amort_ErrorFrec;
    TEdit* Edit_Amort_ErrorFrec;
    TLabel* Label_Amort_CtrlFrec_Tau;
    TEdit* Edit_Amort_CtrlFrec_Tau;
    TLabel* Label_Amort_CtrlFrec_ErrorPorc;
    TEdit* Edit_Amort_CtrlFrec_ErrorPorc;

    TGroupBox* GroupBoxTraversa;
    TCheckBox* CheckBoxCompHaciaAbajo;
    TGroupBox* GroupBox_Trav_Variador;
    TLabel* Label_Trav_VelMaxVari;
    TEdit* Edit_Trav_VelMaxVari;
    TLabel* Label_Trav_PasoOrdenDrive;
    TEdit* Edit_Trav_PasoOrdenDrive;
    TLabel* Label_Trav_OrdenVelMax;
    TEdit* Edit_Trav_OrdenVelMax;
    TLabel* Label_Trav_OrdenVelMin;
    TEdit* Edit_Trav_OrdenVelMin;
    TGroupBox* GroupBox_Trav_CtrlPos;
    TLabel* Label_Trav_CtrlPos_Tau;
    TEdit* Edit_Trav_CtrlPos_Tau;
    TLabel* LabelTrav_CtrlPos_ErrorFinal;
    TEdit* EditTrav_CtrlPos_ErrorFinal;
    TGroupBox* GroupBox_Trav_CtrlFue;
    TLabel* Label_Trav_CtrlFue_Tau;
    TEdit* Edit_Trav_CtrlFue_Tau;
    TLabel* LabelTrav_CtrlFue_ErrorFinal;
    TEdit* EditTrav_CtrlFue_ErrorFinal;
    TLabel* Label_Trav_CtrlFue_CorrTau_DeltaT;
    TEdit* Edit_Trav_CtrlFue_CorrTau_DeltaT;
    TLabel* LabelTrav_CtrlFue_TauFiltro;
    TEdit* EditTrav_CtrlFue_TauFiltro;
    TGroupBox* GroupBox_Trav_LimitFue;
    TCheckBox* CheckBox_Trav_LimitFueEnab;
    TLabel* Label_Trav_Limit_FueFor;
    TEdit* Edit_Trav_Limit_FueFor;
    TLabel* Label_Trav_Limit_FueRev;
    TEdit* Edit_Trav_Limit_FueRev;
    TGroupBox* GroupBox_Trav_LimitPos;
    TCheckBox* CheckBox_Trav_LimitPosEnab;
    TLabel* Label_Trav_Limit_PosMax;
    TEdit* Edit_Trav_Limit_PosMax;
    TLabel* Label_Trav_Limit_PosMin;
    TEdit* Edit_Trav_Limit_PosMin;

    TGroupBox* GroupBoxPosAmort;
    TCheckBox* CheckBoxInvPosAmort;
    TGroupBox* GroupBoxPosTrav;
    TCheckBox* CheckBoxInvPosTrav;
    TCheckBox* CheckBox_Trav_PosAbsEnab;
    TCheckBox* CheckBox_PosTrav_CeroFor;
    TGroupBox* GroupBoxFuerza;
    TCheckBox* CheckBoxInvFueAdq;

    void ButtonOkClick(TObject* Sender) override;
    // The enabling steps follow every change of their box, by mouse, keyboard or code.
    void CheckBox_Trav_PosAbsEnabClick(TObject* Sender);
    void CheckBox_Trav_LimitFueEnabClick(TObject* Sender);
    void CheckBox_Trav_LimitPosEnabClick(TObject* Sender);

    // The edits into the copy, then the rules; false after the message of the first failure. The copy
    // keeps what was read, also from a failed attempt.
    bool LeerYValidar();
    const TConfigMaq& getCopia() const { return Copia; }
    // 0 or 1; -1 while not connected.
    int getTipoDrive() const { return Tipo; }

private:
    void Crear();
    void Rotular();
    void Mostrar();
    void Disponer();
    void LeerEdits(double& deltaTecleado);
    bool Validar(double deltaTecleado) const;
    bool ValidarAmort() const;
    bool ValidarVariador() const;
    bool ValidarLazos(double deltaTecleado) const;
    bool ValidarLimites() const;
    void AplicarSensores();

    TConfigMaq Copia{};
    int Tipo = -1;
};

extern TDialogConfigMaq* DialogConfigMaq;
