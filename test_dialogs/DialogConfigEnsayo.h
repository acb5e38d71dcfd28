#pragma once
// The modeless window "Test configuration": the kind of the next test of a test file (the default file when
// command 70 opens it) and its parameters, a master curve with its deviation thresholds, the storage
// interval, and preset test files to load and save configurations. It works on a copy of the file's
// configuration and master curve (ConfigTrabajo, Patron) and writes both into the file, and saves it, only
// when OK succeeds.
//
// The frame holds the kind selector, the master-curve group, the storage interval, the preset buttons, OK
// and Cancel; the parameter sections share one area, one shown at a time by kind: the frequency section
// (kinds 0 and 4, TSeccionEnsAmort) and the sections of kinds 1 to 3, which plug in through
// SeccionConfigEnsayo.h. The window shows and reads a configuration through MostrarConfiguracion and
// LeerConfiguracion; every read goes into a temporary copy, kept only when the read succeeds, so a failed
// check or an unguarded parse (the layer's EConvertError, shown by the layer) changes nothing.
//
// Closing (OK, Cancel, Esc, the close box) hides the window and drops its master-curve copy and curve
// preview; command 70 builds a new window every time.

#include "platform/vcl/FileDialog.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "records/ConfigEns.h"
#include "test_dialogs/VentanaCurva.h"

#include <memory>

class TArchivo;
class TEnsayo;
class TSeccionConfigEnsayo;
class TSeccionEnsAmort;

class TDialogConfigEnsayo : public TForm {
public:
    TDialogConfigEnsayo(TComponent* owner, TArchivo* archivoConfig);
    ~TDialogConfigEnsayo() override;

    TGroupBox* GroupBoxTipoEns;
    TComboBox* ComboBoxTipoEns; // item index = test kind
    TGroupBox* GroupBoxPatron;
    TCheckBox* CheckBoxPatron;
    TLabel* LabelPatron_UmbralDispPos;
    TEdit* EditPatron_UmbralDispPos; // percent
    TLabel* LabelPatron_UmbralDispNeg;
    TEdit* EditPatron_UmbralDispNeg; // percent, typed positive
    TButton* ButtonCargarPatron;
    TGroupBox* GroupBoxStorage; // shown only with the advanced test configuration
    TLabel* LabelIntervAlmac;
    TEdit* EditIntervAlmac;
    TGroupBox* GroupBoxEnsayosPreseteados;
    TButton* ButtonCargarConfigEnsayo;
    TButton* ButtonGuardarConfigEnsayo;
    TButton* ButtonOk;
    TButton* ButtonCancel;
    TOpenDialog* OpenDialog;
    TSaveDialog* SaveDialog;

    // The section groups, in one place.
    TGroupBox* GroupBoxConformEnsAmort;
    TGroupBox* GroupBoxConformEnsTrav;
    TGroupBox* GroupBox_TrackAny;
    TGroupBox* GroupBox_TrackSin;
    TGroupBox* GroupBoxEnsayoDeshabilitado;
    TLabel* LabelEnsayoDeshabilitado;

    std::unique_ptr<TSeccionEnsAmort> SeccionEnsAmort;
    std::unique_ptr<TSeccionConfigEnsayo> SeccionEnsTrav;
    std::unique_ptr<TSeccionConfigEnsayo> SeccionTrackAny;
    std::unique_ptr<TSeccionConfigEnsayo> SeccionTrackSin;

    TArchivo* ArchivoConfig;         // not owned
    std::unique_ptr<TEnsayo> Patron; // the window's copy of the master curve, drawn in the charts
    TConfigEns ConfigTrabajo;
    double CarreraActual = 0; // mm, the active machine's stroke at construction; 0 while unknown
    std::unique_ptr<TVentanaCurva> VentanaCurva; // the curve preview the curve sections open

    // Record to the frame and every section. Nothing fails.
    void MostrarConfiguracion(const TConfigEns& config);
    // The frame and the section of the selected kind into config; false after the message of the first
    // failing check. The blocks of the other kinds keep what config held.
    bool LeerConfiguracion(TConfigEns& config);
    // The group of the selected kind, the sweep table's layout, the master-curve group, and the master-curve
    // copy shown in the charts only while its kind is selected.
    void ActualizarTipoEnsayo();
    void OcultarGruposEnsayo();
    // The state of CheckBoxPatron to the controls: while a master curve is used the frequency and static
    // parameters come from it and cannot be edited.
    void ActualizarPatron();
    // Selects the master-curve copy's kind and shows its parameters.
    void MostrarConfigPatron();

    // A new curve preview in place of the one shown; none while no maker is installed.
    void CrearVentanaCurva();
    // Column columna of config in a new preview: series A its table plus its offset, series B the command
    // curve the active machine makes of it (empty when the machine refuses), in display units.
    void VerCurva(const TConfigEns& config, int columna);

    // Where the sections plug in.
    void MostrarConformEnsAmort(const TConformEnsAmort& bloque);
    bool LeerConformEnsAmort(TConformEnsAmort& bloque);
    void MostrarConformEnsTrav(const TConfigEns& config);
    bool LeerConformEnsTrav(TConfigEns& config);
    void MostrarConformTrackAny(const TConfigEns& config);
    bool LeerConformTrackAny(TConfigEns& config);
    void MostrarConformTrackSin(const TConfigEns& config);
    bool LeerConformTrackSin(TConfigEns& config);

    void ButtonOkClick(TObject* Sender);
    void ButtonCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ButtonCargarConfigEnsayoClick(TObject* Sender);
    void ButtonGuardarConfigEnsayoClick(TObject* Sender);
    void ComboBoxTipoEnsChange(TObject* Sender);
    void ButtonCargarPatronClick(TObject* Sender);
    // Named after the mouse-up handler of the original form; it runs on every change by the user.
    void CheckBoxPatronMouseUp(TObject* Sender);

private:
    void CrearMarco();
    void CrearSecciones();
    void PonerTextos();
    AnsiString Filtro() const;
    // A copy of the test as the window's master curve, its series created; a loaded one is grey and named.
    void CrearPatron(const TEnsayo& origen, bool cargado);
    // The form read into a copy of ConfigTrabajo, which takes it on success.
    bool LeerEnTrabajo();
    // OK's question about the tests of the file; false when the window is to stay open with nothing stored.
    bool ResolverEnsayosDelArchivo();
};

// The one window, while it exists.
extern TDialogConfigEnsayo* DialogConfigEnsayo;
