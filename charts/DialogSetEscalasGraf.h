#pragma once
// The two scale dialogs: the four axis scale records of the dynamic-test graphs (force, velocity, position,
// time) and those of the static-test graphs (force, rate of force, position, absolute position). One design
// built twice. Each group edits one record: its range or automatic range, its grid step or automatic grid,
// in the units the charts show; nothing is converted.
//
// The dialog works on a copy of the settings' graph block (graph options to the eighth scale record), taken
// when it opens and again at each OK, so an OK starts from the settings as they are. A good OK copies the
// block back, saves the settings file and applies the scales to the charts.
//
// Made with the application as owner, shown modally and deleted by whoever opened it.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "records/ConfigEntorno.h"

class TDialogSetEscalasGraf : public TForm {
public:
    struct TGrupo {
        TGroupBox* GroupBox;
        TLabel* LabelMin;
        TEdit* EditMin;
        TLabel* LabelMax;
        TEdit* EditMax;
        TLabel* LabelGrid;
        TEdit* EditGrid;
        TCheckBox* CheckBoxAutoMinMax;
        TCheckBox* CheckBoxAutoGrid;
    };
    static constexpr int kCantGrupos = 4;

    ~TDialogSetEscalasGraf() override;

    TButton* ButtonOk;
    TButton* ButtonCancel;
    TGrupo Grupos[kCantGrupos];

    // Checks every group in order and stores them all, or shows the first fault and stores nothing.
    void ButtonOkClick(TObject* Sender);

protected:
    struct TDiseno {
        int primeraEscala; // the record of group 1
        int tituloEnsayo;  // TextosLiterales row of the caption's test kind
        struct {
            const char* nombre; // of the group's controls: "EscFue" names EditMinEscFue...
            int titulo;         // TextosLiterales row
            int unidad;         // SistUnidades row
        } grupos[kCantGrupos];
    };
    TDialogSetEscalasGraf(TComponent* owner, const TDiseno& diseno);

    // The group's enabling rules, from its two boxes.
    void HabilitarRango(int grupo);
    void HabilitarGrilla(int grupo);

private:
    void CopiarBloque(TConfigEntorno& destino, const TConfigEntorno& origen) const;
    // False with its message shown.
    bool LeerGrupo(int grupo);

    int primeraEscala_;
    TConfigEntorno copia_{};
};

class TDialogSetEscalasGraf_EnsDin : public TDialogSetEscalasGraf {
public:
    explicit TDialogSetEscalasGraf_EnsDin(TComponent* owner);
    ~TDialogSetEscalasGraf_EnsDin() override;

    TGroupBox *GroupBoxEscFue, *GroupBoxEscVel, *GroupBoxEscPos, *GroupBoxEscTiempo;
    TEdit *EditMinEscFue, *EditMaxEscFue, *EditGridEscFue;
    TLabel *LabelMinEscFue, *LabelMaxEscFue, *LabelGridEscFue;
    TCheckBox *CheckBoxAutoMinMaxEscFue, *CheckBoxAutoGridEscFue;
    TEdit *EditMinEscVel, *EditMaxEscVel, *EditGridEscVel;
    TLabel *LabelMinEscVel, *LabelMaxEscVel, *LabelGridEscVel;
    TCheckBox *CheckBoxAutoMinMaxEscVel, *CheckBoxAutoGridEscVel;
    TEdit *EditMinEscPos, *EditMaxEscPos, *EditGridEscPos;
    TLabel *LabelMinEscPos, *LabelMaxEscPos, *LabelGridEscPos;
    TCheckBox *CheckBoxAutoMinMaxEscPos, *CheckBoxAutoGridEscPos;
    TEdit *EditMinEscTiempo, *EditMaxEscTiempo, *EditGridEscTiempo;
    TLabel *LabelMinEscTiempo, *LabelMaxEscTiempo, *LabelGridEscTiempo;
    TCheckBox *CheckBoxAutoMinMaxEscTiempo, *CheckBoxAutoGridEscTiempo;

    // Run on every change of the box, also from the keyboard.
    void CheckBoxAutoMinMaxEscFueMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarRango(0); }
    void CheckBoxAutoGridEscFueMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarGrilla(0); }
    void CheckBoxAutoMinMaxEscVelMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarRango(1); }
    void CheckBoxAutoGridEscVelMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarGrilla(1); }
    void CheckBoxAutoMinMaxEscPosMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarRango(2); }
    void CheckBoxAutoGridEscPosMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarGrilla(2); }
    void CheckBoxAutoMinMaxEscTiempoMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarRango(3);
    }
    void CheckBoxAutoGridEscTiempoMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarGrilla(3);
    }
};

class TDialogSetEscalasGraf_EnsEst : public TDialogSetEscalasGraf {
public:
    explicit TDialogSetEscalasGraf_EnsEst(TComponent* owner);
    ~TDialogSetEscalasGraf_EnsEst() override;

    TGroupBox *GroupBoxEscFue, *GroupBoxEscCteElast, *GroupBoxEscPos, *GroupBoxEscPosAbs;
    TEdit *EditMinEscFue, *EditMaxEscFue, *EditGridEscFue;
    TLabel *LabelMinEscFue, *LabelMaxEscFue, *LabelGridEscFue;
    TCheckBox *CheckBoxAutoMinMaxEscFue, *CheckBoxAutoGridEscFue;
    TEdit *EditMinEscCteElast, *EditMaxEscCteElast, *EditGridEscCteElast;
    TLabel *LabelMinEscCteElast, *LabelMaxEscCteElast, *LabelGridEscCteElast;
    TCheckBox *CheckBoxAutoMinMaxEscCteElast, *CheckBoxAutoGridEscCteElast;
    TEdit *EditMinEscPos, *EditMaxEscPos, *EditGridEscPos;
    TLabel *LabelMinEscPos, *LabelMaxEscPos, *LabelGridEscPos;
    TCheckBox *CheckBoxAutoMinMaxEscPos, *CheckBoxAutoGridEscPos;
    TEdit *EditMinEscPosAbs, *EditMaxEscPosAbs, *EditGridEscPosAbs;
    TLabel *LabelMinEscPosAbs, *LabelMaxEscPosAbs, *LabelGridEscPosAbs;
    TCheckBox *CheckBoxAutoMinMaxEscPosAbs, *CheckBoxAutoGridEscPosAbs;

    void CheckBoxAutoMinMaxEscFueMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarRango(0); }
    void CheckBoxAutoGridEscFueMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarGrilla(0); }
    void CheckBoxAutoMinMaxEscCteElastMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarRango(1);
    }
    void CheckBoxAutoGridEscCteElastMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarGrilla(1);
    }
    void CheckBoxAutoMinMaxEscPosMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarRango(2); }
    void CheckBoxAutoGridEscPosMouseUp(TObject*, TMouseButton, TShiftState, int, int) { HabilitarGrilla(2); }
    void CheckBoxAutoMinMaxEscPosAbsMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarRango(3);
    }
    void CheckBoxAutoGridEscPosAbsMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        HabilitarGrilla(3);
    }
};

// Set while each dialog exists.
extern TDialogSetEscalasGraf_EnsDin* DialogSetEscalasGraf_EnsDin;
extern TDialogSetEscalasGraf_EnsEst* DialogSetEscalasGraf_EnsEst;
