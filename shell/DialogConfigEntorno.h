#pragma once
// The environment dialog: warnings, autosave, the enabled graph windows and which of them plot live, the
// motion and force limits and the data-table columns, with buttons to the three option pages. OK checks the
// entries, stops at the first bad one with its message, then writes them into the settings, saves them and
// shows or hides the table's columns at once. The charting library's graph boxes act as soon as they are
// clicked, whatever the dialog's end.

#include "platform/vcl/Form.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/ValoresMostrados.h"

#include <vector>

struct TConfigEntorno;

// Graph ids of the boxes of the dynamic-test group that have a real-time box beside them: 1 to 9.
constexpr int kPrimerGrafTiempoReal = 1;
constexpr int kCantGrafTiempoReal = 9;
constexpr int kCantIdsGraficos = 20;

class TDialogConfigEntorno : public TForm {
public:
    explicit TDialogConfigEntorno(TComponent* owner);

    TButton* ButtonOk;
    TButton* ButtonCancel;
    TButton* ButtonAvanzado;
    TPageControl* PageControl;

    TTabSheet* TabSheetGeneral;
    TGroupBox* GroupBoxDisplay;
    TCheckBox* CheckBoxMostrarMsgEnsCancel;
    TCheckBox* CheckBoxAdvTestLinkedToDefault;
    TCheckBox* CheckBoxAdvTestLinkedToOtherThanDefault;
    TGroupBox* GroupBox_Autoguardado;
    TCheckBox* CheckBox_Autoguardado_CantEnsEnab;
    TEdit* Edit_Autoguardado_CantEns;
    TCheckBox* CheckBox_Autoguardado_TiempoEnab;
    TEdit* Edit_Autoguardado_Tiempo; // minutes
    TCheckBox* CheckBox_Autoguardado_ExportarEnab;
    TGroupBox* GroupBox_CtrlCic;
    TButton* Button_ConfigCtrlCic;
    TGroupBox* GroupBox_CtrlLin;
    TButton* Button_ConfigCtrlLin;

    TTabSheet* TabSheet_Graficos;
    TGroupBox* GroupBoxGrafEnsAmort;
    TCheckBox* CheckBoxGraf_PyFvsT;
    TCheckBox* CheckBoxGraf_VyFvsT;
    TCheckBox* CheckBoxGraf_FvsP;
    TCheckBox* CheckBoxGraf_FvsV;
    TCheckBox* CheckBoxGraf_FvsVabs;
    TCheckBox* CheckBoxGraf_FvsVaccel;
    TCheckBox* CheckBoxGraf_FvsVdecel;
    TCheckBox* CheckBoxGraf_Rombo;
    TCheckBox* CheckBoxGraf_FpromvsV;
    TCheckBox* CheckBoxGraf_FvsVp;
    TCheckBox* CheckBoxGraf_Tabla;
    TCheckBox* CheckBoxGraf_Track_FminvsFrec;
    TLabel* LabelRT;
    TCheckBox* CheckBox_RtPlot_PyFvsT;
    TCheckBox* CheckBox_RtPlot_VyFvsT;
    TCheckBox* CheckBox_RtPlot_FvsP;
    TCheckBox* CheckBox_RtPlot_FvsV;
    TCheckBox* CheckBox_RtPlot_FvsVabs;
    TCheckBox* CheckBox_RtPlot_FvsVaccel;
    TCheckBox* CheckBox_RtPlot_FvsVdecel;
    TCheckBox* CheckBox_RtPlot_Rombo;
    TCheckBox* CheckBox_RtPlot_FpromvsV;
    TGroupBox* GroupBoxGrafTracComp;
    TCheckBox* CheckBoxGrafTrav_FvsP;
    TCheckBox* CheckBoxGrafTrav_FvsPabs;
    TCheckBox* CheckBoxGrafTrav_KaccvsP;
    TCheckBox* CheckBoxGrafTrav_KaccvsP_Filtrado;
    TCheckBox* CheckBoxGrafTrav_KaccvsP_SinFiltrar;
    TCheckBox* CheckBoxGrafTrav_KvsP;
    TCheckBox* CheckBoxGrafTrav_KvsP_Filtrado;
    TCheckBox* CheckBoxGrafTrav_KvsP_SinFiltrar;
    TGroupBox* GroupBoxGrafArch;
    TCheckBox* CheckBoxGrafContEns;
    TCheckBox* CheckBoxGrafDispEns;
    TCheckBox* CheckBoxGrafDistribDisp;
    TGroupBox* GroupBoxRtPlotting;
    TLabel* LabelRtPlotting_CantCiclos;
    TEdit* EditRtPlot_CantCiclos;

    TTabSheet* TabSheet_Limites;
    TGroupBox* GroupBox_LimitesAmort;
    TLabel* Label_FrecAmort_Min;
    TEdit* Edit_FrecAmort_Min;
    TLabel* Label_FrecAmort_Max;
    TEdit* Edit_FrecAmort_Max;
    TGroupBox* GroupBox_LimitesTrav;
    TLabel* Label_VelTrav_Min;
    TEdit* Edit_VelTrav_Min;
    TLabel* Label_VelTrav_Max;
    TEdit* Edit_VelTrav_Max;
    TGroupBox* GroupBox_LimitesFuerza;
    TLabel* Label_Fuerza_Max;
    TEdit* Edit_Fuerza_Max;

    TTabSheet* TabSheet_Tabla;
    TGroupBox* GB_TablaDeDatos;

    // The graph box of each graph id 1 to 19 (null at 0, the debugging graph of the advanced page), and the
    // real-time box of ids 1 to 9.
    TCheckBox* CajaGrafico(int id) const;
    TCheckBox* CajaTiempoReal(int id) const;
    // The data-table column boxes in column order, emptied by OK.
    const std::vector<TCheckBox*>& getTablaColumnasCheckBoxes() const { return TablaColumnasCheckBoxes; }

    void ButtonOkClick(TObject* Sender);
    void ButtonAvanzadoClick(TObject* Sender);
    void Button_ConfigCtrlCicClick(TObject* Sender);
    void Button_ConfigCtrlLinClick(TObject* Sender);
    // The dependent boxes and edits follow the box whatever changed it: mouse, keyboard or code.
    void CheckBoxGrafClick(TObject* Sender);
    void CheckBox_Autoguardado_CantEnsEnabClick(TObject* Sender);
    void CheckBox_Autoguardado_TiempoEnabClick(TObject* Sender);

    void MostrarAutoguardado();
    // Into the working copy; false after the message of the first bad entry.
    bool LeerAutoguardado(TConfigEntorno& copia);

private:
    void CrearPaginaGeneral();
    void CrearPaginaGraficos();
    void CrearPaginaLimites();
    void CrearPaginaTabla();
    void HabilitarGruposControl();
    void HabilitarTiempoReal();
    void HabilitarVariantes();
    void HabilitarAutoguardado();
    bool LeerLimites(TConfigEntorno& copia);
    bool LeerPar(const TEdit* editMin, const TEdit* editMax, TMagnitud m, int campo, int campoMin,
                 int campoMax, double& minimo, double& maximo) const;
    // The value shown, exactly, while the edit holds what was written; false for a text that is no number.
    bool Leer(const TEdit* edit, TMagnitud m, double& valor) const;
    void LeerGraficos(TConfigEntorno& copia);
    void LeerColumnas(TConfigEntorno& copia);

    TCheckBox* CajasGrafico[kCantIdsGraficos] = {};
    TCheckBox* CajasTiempoReal[kPrimerGrafTiempoReal + kCantGrafTiempoReal] = {};
    std::vector<TCheckBox*> TablaColumnasCheckBoxes;
    TValoresMostrados Mostrados;
    AnsiString TiempoMostrado;
};

// Kept while it is shown.
extern TDialogConfigEntorno* DialogConfigEntorno;
