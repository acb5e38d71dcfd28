#pragma once
// The read-only static view of the information dialogs: block B of a static configuration laid out as the
// static section of the test configuration window. Its group box is disabled, so nothing in it takes input;
// the fill greys, one by one, the controls the block does not use. It runs once, while the dialog is built,
// and attaches no handler.
//
// The two dialogs name a few controls apart (the members below carry neutral names, the controls the
// dialog's own) and differ in the register points: the file dialog shows the configured points in six rows,
// the test dialog the points the test measured in a table of force, position and rate.

#include "test_dialogs/Vista.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TEnsayo;
class TForm;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TStringGrid;
struct TConformEnsTrav;

class TVistaConformEnsTrav {
public:
    static constexpr int kAncho = 620, kAlto = 590; // pixels of the group box it fills
    static constexpr int kFilasPtosReg = 6;
    static constexpr int kFilasTablaPuntos = 7; // data rows of the test dialog's table

    // Controls and captions into grupo, owned by dialogo.
    TVistaConformEnsTrav(TForm& dialogo, TGroupBox* grupo, vista::TDialogoVista cual);

    const vista::TDialogoVista Dialogo;
    TGroupBox* GroupBoxConformEnsTrav;
    TPanel* PanelSentido; // the direction buttons need a parent of their own to be exclusive
    TRadioButton* RadioButtonEnsTravComp;
    TRadioButton* RadioButtonEnsTravTrac;
    TComboBox* ComboBoxEnsTravTipo;
    TGroupBox* GroupBoxEnsTravPosic;
    TRadioButton* RadioButtonEnsTravFueInit;
    TEdit* EditEnsTravFueInit;
    TRadioButton* RadioButtonEnsTravPosAbsInit;
    TEdit* EditEnsTravPosAbsInit;
    TLabel* LabelEnsTravPosicVel;
    TEdit* EditEnsTravPosicVel;
    TGroupBox* GroupBoxMedicion;
    TLabel* LabelEnsTravMedPrecarga;
    TEdit* EditEnsTravMedPrecarga;
    TLabel* LabelRangoMedicion;
    TEdit* EditRangoMed_EnsEst;
    TCheckBox* CheckBoxRotura;
    TEdit* EditDeltaFuerzaFinMed_EnsEst;
    TLabel* LabelVelMed_EnsEst;
    TEdit* EditVelMed_EnsEst;
    TLabel* LabelTasaFuerza;
    TEdit* EditTasaFuerza;
    TGroupBox* GroupBoxExtensometro;
    TCheckBox* CheckBoxExtensometro;
    TLabel* LabelPuntoInsercion;
    TEdit* EditPuntoInsercion;
    TLabel* LabelPuntoRemocion;
    TEdit* EditPuntoRemocion;
    TGroupBox* GroupBoxSensorAnalogico;
    TCheckBox* CheckBoxSensorAnalogico;
    TLabel* LabelSensorAnalogico;
    TEdit* EditSensorAnalogico;
    TGroupBox* GroupBoxEnsTravRegreso;
    TCheckBox* CheckBoxEnsTravRegreso;
    TLabel* LabelEnsTravDistRegreso;
    TEdit* EditEnsTravDistRegreso;
    TGroupBox* GroupBoxPtosReg;
    // File dialog: the configured points, rows 1 to 6.
    TLabel* LabelCantPtosReg = nullptr;
    TComboBox* ComboBoxCantPtosReg = nullptr;
    TLabel* PtoRegEtiquetas[kFilasPtosReg]{};
    TEdit* PtoRegEdits[kFilasPtosReg]{};
    TLabel* PtoRegUnidades[kFilasPtosReg]{};
    // Test dialog: force, position and rate at each measured point.
    TStringGrid* StringGridPuntosReg = nullptr;

    // What the dialog's construction writes from the configuration it shows: the extensometer and analog
    // sensor settings and the force rate.
    void MostrarAjustes(const TConformEnsTrav& bloque);
    // Direction, type, positioning, measurement, return and, in the file dialog, the register points.
    // Nothing fails.
    void MostrarConformEnsTrav(const TConformEnsTrav& bloque);
    // Test dialog: the points the test measured, from the first samples of its first cycle; rows the test
    // did not reach, or all of them when that cycle keeps no position or force, stay empty.
    void MostrarPuntosRegistrados(const TEnsayo& ensayo, const TConformEnsTrav& bloque);

private:
    void CrearPosicionamiento(TForm& dialogo);
    void CrearMedicion(TForm& dialogo);
    void CrearSensores(TForm& dialogo);
    void CrearPuntosArchivo(TForm& dialogo);
    void CrearPuntosEnsayo(TForm& dialogo);
    void MostrarTipo(const TConformEnsTrav& bloque);
    void MostrarMedicion(const TConformEnsTrav& bloque);
    void MostrarPuntosArchivo(const TConformEnsTrav& bloque);
    const char* Nombre(const char* archivo, const char* ensayo) const;
};
