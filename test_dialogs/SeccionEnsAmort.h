#pragma once
// The frequency section of the test configuration window, for frequency and production-line tests (block
// A): whether the sweep values are frequencies or peak velocities, the pre-cycling, the sweep table, the gas
// zeroing and the stroke check. While the operator edits, frequencies and peak velocities convert with the
// window's CarreraActual (v = pi x stroke x f); the block's own conversions use its Carrera, which the read
// takes from the table's stroke edit first.
//
// What the user changes in a box or radio button runs its handler whether done by mouse or keys; the fill
// sets them in code and runs only its own steps.

#include "platform/vcl/Classes.h"

#include <memory>

class TButton;
class TCheckBox;
class TComboBox;
class TDialogConfigEnsayo;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TTablaBarridos;
struct TConformEnsAmort;

class TSeccionEnsAmort {
public:
    // Builds its controls inside grupo (GroupBoxConformEnsAmort), owned by the window.
    TSeccionEnsAmort(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);
    ~TSeccionEnsAmort();

    TGroupBox* GroupBoxConformEnsAmort;
    TPanel* PanelModoEnsDin; // the mode buttons need a parent of their own to be exclusive
    TRadioButton* RadioButtonFrecEnsDin;
    TRadioButton* RadioButtonVpEnsDin;
    std::unique_ptr<TTablaBarridos> Tabla;
    TGroupBox* GroupBoxPreCicEnsDin;
    TCheckBox* CheckBoxPreCicEnsDin;
    TComboBox* ComboBoxAmortPreCicTipo;
    TLabel* LabelVelPreCicEnsDin;
    TEdit* EditFrecPreCicEnsDin;
    TEdit* EditVpPreCicEnsDin;
    TLabel* LabelTestStart_PreCicEnsDin;
    TEdit* EditTestStartCycles_PreCicEnsDin;
    TEdit* EditTestStartTime_PreCicEnsDin;
    TEdit* EditTestStartTemp_PreCicEnsDin;
    TGroupBox* GroupBoxPresurizado_EnsDin;
    TCheckBox* CheckBoxPresurizado_EnsDin;
    TLabel* LabelFrecCeradoPresurizado_EnsDin;
    TEdit* EditFrecCeradoPresurizado_EnsDin;
    TGroupBox* GroupBoxChequeoCarreraEnsDin; // shown only with the advanced test configuration
    TCheckBox* CheckBoxChequeoCarreraEnsDin;
    TLabel* LabelCarreraChequeoEnsDin;
    TEdit* EditCarreraChequeoEnsDin;
    TButton* ButtonTomarCarreraActualEnsDin;
    TLabel* LabelDesvMaxCarreraEnsDin;
    TEdit* EditDesvMaxCarreraEnsDin;

    // Mode, sweep table, pre-cycling, gas test, stroke check, in this order. Nothing fails.
    void MostrarConformEnsAmort(const TConformEnsAmort& bloque);
    // The stroke, mode, pre-cycling, sweep table, gas test and stroke check, in this order; false after the
    // message of the first failing check. The zeroing frequency and the stroke have no message of their
    // own: a text there that is no number throws the layer's EConvertError.
    bool LeerConformEnsAmort(TConformEnsAmort& bloque);

    // The checked mode to the table's titles and the pre-cycling edits.
    void ActualizarModoEnsAmort();
    void ActualizarPreciclado();
    void ActualizarTipoPreciclado();
    void ActualizarPresurizado();
    void ActualizarChequeoCarrera();
    void ConvertirVpPreciclado();
    void ConvertirFrecPreciclado();

    // Named after the mouse-up handlers of the original form; they run on every change by the user.
    void RadioButtonFrecEnsDinMouseUp(TObject* Sender);
    void RadioButtonVpEnsDinMouseUp(TObject* Sender);
    void CheckBoxPreCicEnsDinMouseUp(TObject* Sender);
    void CheckBoxPresurizado_EnsDinMouseUp(TObject* Sender);
    void CheckBoxChequeoCarreraEnsDinMouseUp(TObject* Sender);
    void ComboBoxAmortPreCicTipoChange(TObject* Sender);
    void EditVpPreCicEnsDinChange(TObject* Sender);
    void EditFrecPreCicEnsDinChange(TObject* Sender);
    void ButtonTomarCarreraActualEnsDinClick(TObject* Sender);

private:
    bool ModoFrecuencia() const;
    void ConvertirPasos(bool aFrecuencia);
    void MostrarModoEnsAmort(const TConformEnsAmort& bloque);
    void MostrarPreciclado(const TConformEnsAmort& bloque);
    void MostrarPresurizado(const TConformEnsAmort& bloque);
    void MostrarChequeoCarrera(const TConformEnsAmort& bloque);
    bool LeerPreciclado(TConformEnsAmort& bloque);
    bool LeerPresurizado(TConformEnsAmort& bloque);
    bool LeerChequeoCarrera(TConformEnsAmort& bloque);

    TDialogConfigEnsayo& dialogo_;
};
