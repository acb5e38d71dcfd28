#pragma once
// The read-only frequency view of the information dialogs: block A of a frequency or production-line
// configuration laid out as the frequency section of the test configuration window. Its group box is
// disabled, so nothing in it takes input; the fill greys, one by one, the controls the block does not use.
// It runs once, while the dialog is built, and attaches no handler.
//
// Both dialogs build it alike and give its controls the same names. Sweep table: grid row i + 1 holds sweep
// row i; columns 0 step (none in grid row 1), 1 frequency, 2 peak velocity, 3 to 6 the production-line
// limits LimMinComp, LimMaxComp, LimMinExp, LimMaxExp.

class TCheckBox;
class TComboBox;
class TEdit;
class TForm;
class TGroupBox;
class TLabel;
class TRadioButton;
class TStringGrid;
struct TConformEnsAmort;

class TVistaConformEnsAmort {
public:
    static constexpr int kAncho = 620, kAlto = 590; // pixels of the group box it fills
    static constexpr int kColumnas = 7;
    static constexpr const char* kTextoSinPaso = "        ---------";

    // Controls and captions into grupo, owned by dialogo; the sweep table laid out for the kind (the
    // production line's seven columns, or the first three).
    TVistaConformEnsAmort(TForm& dialogo, TGroupBox* grupo, int tipoEnsayo);

    TGroupBox* GroupBoxConformEnsAmort;
    TRadioButton* RadioButtonFrecEnsDin;
    TRadioButton* RadioButtonVpEnsDin;
    TStringGrid* StringGridBarridos;
    TLabel* LabelCantBarridos;
    TComboBox* ComboBoxCantBarridos;
    TLabel* LabelCarreraActualEnsDin;
    TEdit* EditCarreraActualEnsDin;
    TGroupBox* GroupBoxPromedio;
    TLabel* LabelCantCiclosProm;
    TComboBox* ComboBoxCantCiclosProm;
    TGroupBox* GroupBoxPreCicEnsDin;
    TCheckBox* CheckBoxPreCicEnsDin;
    TComboBox* ComboBoxAmortPreCicTipo;
    TLabel* LabelVelPreCicEnsDin;
    TEdit* EditVpPreCicEnsDin;   // under the frequency edit
    TEdit* EditFrecPreCicEnsDin; // the one seen
    TLabel* LabelTestStart_PreCicEnsDin;
    TEdit* EditTestStartCycles_PreCicEnsDin; // the three in one place, one visible
    TEdit* EditTestStartTime_PreCicEnsDin;
    TEdit* EditTestStartTemp_PreCicEnsDin;
    TGroupBox* GroupBoxPresurizado_EnsDin;
    TCheckBox* CheckBoxPresurizado_EnsDin;
    TLabel* LabelFrecCeradoPresurizado_EnsDin;
    TEdit* EditFrecCeradoPresurizado_EnsDin;
    TGroupBox* GroupBoxChequeoCarreraEnsDin;
    TCheckBox* CheckBoxChequeoCarreraEnsDin;
    TLabel* LabelCarreraChequeoEnsDin;
    TEdit* EditCarreraChequeoEnsDin;
    TLabel* LabelDesvMaxCarreraEnsDin;
    TEdit* EditDesvMaxCarreraEnsDin;

    // Mode, pre-cycling, sweep table, gas test and stroke check; produccion: the limit columns are written.
    // Nothing fails.
    void MostrarConformEnsAmort(const TConformEnsAmort& bloque, bool produccion);

private:
    void CrearTabla(TForm& dialogo, int tipoEnsayo);
    void CrearPreciclado(TForm& dialogo);
    void CrearPresurizadoYChequeo(TForm& dialogo);
    void MostrarModo(const TConformEnsAmort& bloque);
    void MostrarPreciclado(const TConformEnsAmort& bloque);
    void MostrarTabla(const TConformEnsAmort& bloque, bool produccion);
    void MostrarPresurizado(const TConformEnsAmort& bloque);
    void MostrarChequeoCarrera(const TConformEnsAmort& bloque);
};
