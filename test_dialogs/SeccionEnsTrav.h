#pragma once
// The static test section of the test configuration window (kind 1, block B): compression or traction, the
// static test type, the initial positioning, the measurement, up to six register points, the return at the
// end of the test, the extensometer points and the external analog sensor. The type says whether the
// preload is a force or a length, and whether the range, the register points and the extensometer points
// are lengths or forces; every value is held metric and shown in the settings' unit system.
//
// What the user changes in a box or radio button runs its handler whether done by mouse or keys; the fill
// sets them in code and runs only its own steps, except the external-sensor box, whose rule runs whenever
// its state changes.

#include "test_dialogs/SeccionConfigEnsayo.h"

#include "platform/vcl/Classes.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TRadioButton;
struct TConformEnsTrav;

class TSeccionEnsTrav : public TSeccionConfigEnsayo {
public:
    static constexpr int kFilasPtosReg = 6;

    // Builds its controls inside grupo (GroupBoxConformEnsTrav), owned by the window.
    TSeccionEnsTrav(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);

    void Mostrar(const TConfigEns& config) override;
    bool Leer(TConfigEns& config) override;

    TGroupBox* GroupBoxConformEnsTrav;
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
    TGroupBox* GroupBoxEnsTravMed;
    TLabel* LabelEnsTravMedPrecarga;
    TEdit* EditEnsTravMedPrecarga;
    TLabel* LabelRangoMedicion;
    TEdit* EditRangoMed_EnsEst;
    TCheckBox* CheckBoxDeltaFuerzaRotura;
    TEdit* EditDeltaFueFinMed_EnsEst; // percent
    TLabel* LabelVelocidadPicoEnsayo;
    TEdit* EditVelMed_EnsEst;
    TLabel* LabelRadioButtonTasaDeFuerzaEnsayo;
    TEdit* TextEditTasaDeFuerza;
    TGroupBox* GroupBoxEnsTravPtosReg;
    TLabel* LabelCantPtosReg;
    TComboBox* ComboBoxCantPtosReg; // "0" to "6"
    // Row i of the register points is element i of each.
    TLabel* PtoRegEtiquetas[kFilasPtosReg];
    TEdit* PtoRegEdits[kFilasPtosReg];
    TLabel* PtoRegUnidades[kFilasPtosReg];
    TGroupBox* GroupBoxEnsTravRegreso;
    TCheckBox* CheckBoxEnsTravRegreso;
    TLabel* LabelEnsTravDistRegreso;
    TEdit* EditEnsTravDistRegreso;
    TLabel* Label_EnsEst_VelRegr;
    TEdit* Edit_EnsEst_VelRegr;
    TGroupBox* GroupBoxMensajesExtensometro;
    TCheckBox* CheckBoxHabilitarMensajesExtensometro;
    TLabel* LabelFuerzaDeInsercion;
    TEdit* TextEditPuntoInsercionExtensometro;
    TLabel* LabelFuerzaDeRemocion;
    TEdit* TextEditPuntoRemocionExtensometro;
    TGroupBox* GroupBoxUsarSensorAnalogico;
    TCheckBox* CheckBoxUsarSensorAnalogico;
    TLabel* LabelUsarSensorAnalogico;
    TEdit* TextEditUsarSensorAnalogico;

    // Block B to the controls. Nothing fails.
    void MostrarConformEnsTrav(const TConformEnsTrav& bloque);
    // The controls into block B in the section's order; false after the message of the first failing check.
    // The peak force rate has no message of its own: a text there that is no number throws the layer's
    // EConvertError.
    bool LeerConformEnsTrav(TConformEnsTrav& bloque);

    // The labels of the type's quantities and the force-rate edit.
    void ActualizarTipoEnsTrav();
    void ActualizarPosicionamiento();
    void ActualizarPtosReg();
    void ActualizarRegreso();

    // Named after the handlers of the original form; the mouse-up ones run on every change by the user.
    void ComboBoxEnsTravTipoChange(TObject* Sender);
    void RadioButtonEnsTravFueInitMouseUp(TObject* Sender);
    void RadioButtonEnsTravPosAbsInitMouseUp(TObject* Sender);
    void ComboBoxCantPtosRegChange(TObject* Sender);
    // Also attached to the extensometer box and to the return and analog-sensor boxes of the curve sections;
    // it always updates this section's return distance.
    void CheckBoxEnsTravRegresoMouseUp(TObject* Sender);
    void CheckBoxUsarSensorAnalogicoClick(TObject* Sender);

private:
    void CrearControles(TGroupBox* grupo);
    void PonerTextos();
    bool LeerPosicionamiento(TConformEnsTrav& bloque);
    bool LeerMedicion(TConformEnsTrav& bloque);
    bool LeerExtensometro(TConformEnsTrav& bloque);
    bool LeerSensor(TConformEnsTrav& bloque);
    bool LeerPtosReg(TConformEnsTrav& bloque);
    bool LeerRegreso(TConformEnsTrav& bloque);

    TDialogConfigEnsayo& dialogo_;
};
