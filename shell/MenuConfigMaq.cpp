/*
 * Builds a dialog, captions it where needed and hands it to Mostrar, which owns it through a
 * blocking modal call; the form's menu handlers are thin calls into the same static openers. The
 * connection openers go through Conexion first and differ only in device and title. The traverse
 * position calibration is the exception: it goes to TVentanaHerramienta, so its call can return
 * with the window still open. The openers share no state beyond the program-wide dialog pointers.
 */
#include "shell/MenuConfigMaq.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "setup_dialogs/DialogCalibAna.h"
#include "setup_dialogs/DialogCalibFuerza.h"
#include "setup_dialogs/DialogCalibPosAmort.h"
#include "setup_dialogs/DialogCalibPosTrav.h"
#include "setup_dialogs/DialogCalibTemp.h"
#include "setup_dialogs/DialogConexion.h"
#include "setup_dialogs/DialogConfigMaq.h"
#include "setup_dialogs/Dialog_SetConf_Disp.h"
#include "setup_dialogs/Dialog_SetConf_FlagsAna.h"
#include "setup_dialogs/Dialog_SetConf_FlagsFue.h"
#include "setup_dialogs/Dialog_SetConf_MovCic_CarreraMin.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlFue.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsCtrl.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_Limits.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_RefDrive.h"
#include "setup_dialogs/Dialog_SetConf_Track_DetecMinMax.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/Presentacion.h"
#include "setup_dialogs/VentanaHerramienta.h"
#include "shell/Form1.h"

#include <memory>

namespace {

// The dialog lives for one modal showing, its pointer set meanwhile.
template <class D> void Mostrar(D*& puntero, D* dialogo) {
    // Takes ownership first, so the dialog is freed even if ShowModal throws. Locals are destroyed
    // in reverse order: limpiar nulls the pointer and only then does propio delete the dialog, so
    // the program-wide pointer is already null while the destructor runs.
    std::unique_ptr<D> propio(dialogo);
    struct Limpiar {
        // A reference to the program-wide pointer itself; nulling a copy would leave the real one
        // dangling.
        D*& p;
        ~Limpiar() { p = nullptr; }
    } limpiar{puntero};
    puntero = dialogo;
    dialogo->ShowModal();
}

// One dialog class serves the machine, the temperature module and the control box; titulo is the
// index of the caption's text, not the text.
void Conexion(const TDispositivoConexion& dispositivo, int titulo) {
    auto* d = new TDialogConexion(Application, dispositivo);
    d->setCaption(TPresentacion::Texto(titulo));
    Mostrar(DialogConexion, d);
}

// The number is shown as the code counts it, from 0: n = 3 gives the row's text, a space and "3".
AnsiString Numerado(int fila, int n) {
    return TPresentacion::Literal(fila) + " " + IntToStr(n);
}

} // namespace

void TMenuConfigMaq::SetConfDisp(int disp) {
    // The constructor gets no owner, so Mostrar's unique_ptr alone frees this dialog.
    Mostrar(Dialog_SetConf_Disp, new TDialog_SetConf_Disp(disp));
}

void TMenuConfigMaq::SetConfFlagsFue() {
    auto* d = new TDialog_SetConf_FlagsFue(Application);
    // The caption has to be set before Mostrar, which returns only once the dialog is closed and
    // deleted; d must not be used after it.
    d->setCaption(TPresentacion::Literal(filas::MovimientoLineal) + " - " +
                  TPresentacion::Literal(filas::SensorFuerza));
    Mostrar(Dialog_SetConf_FlagsFue, d);
}

void TMenuConfigMaq::SetConfFlagsPos() {
    Mostrar(Dialog_SetConf_MovLin_FlagsPos, new TDialog_SetConf_MovLin_FlagsPos(Application));
}

void TMenuConfigMaq::SetConfFlagsCtrl() {
    Mostrar(Dialog_SetConf_MovLin_FlagsCtrl, new TDialog_SetConf_MovLin_FlagsCtrl(Application));
}

void TMenuConfigMaq::SetConfCtrlPos() {
    Mostrar(Dialog_SetConf_MovLin_CtrlPos, new TDialog_SetConf_MovLin_CtrlPos(Application));
}

void TMenuConfigMaq::SetConfCtrlFue() {
    Mostrar(Dialog_SetConf_MovLin_CtrlFue, new TDialog_SetConf_MovLin_CtrlFue(Application));
}

void TMenuConfigMaq::SetConfRefDrive() {
    Mostrar(Dialog_SetConf_MovLin_RefDrive, new TDialog_SetConf_MovLin_RefDrive(Application));
}

void TMenuConfigMaq::SetConfLimits() {
    Mostrar(Dialog_SetConf_MovLin_Limits, new TDialog_SetConf_MovLin_Limits(Application));
}

void TMenuConfigMaq::SetConfCarreraMin() {
    Mostrar(Dialog_SetConf_MovCic_CarreraMin, new TDialog_SetConf_MovCic_CarreraMin(Application));
}

void TMenuConfigMaq::TrackDetecMinMax() {
    Mostrar(Dialog_SetConf_Track_DetecMinMax, new TDialog_SetConf_Track_DetecMinMax(Application));
}

void TMenuConfigMaq::SetConfFlagsAna(int sensor) {
    auto* d = new TDialog_SetConf_FlagsAna(Application, sensor, TMaquina::DispAnalogico);
    const AnsiString titulo = Numerado(filas::ConfigSensorAnalogico, sensor);
    d->setCaption(titulo);
    // The group box repeats the window's title, so both name the same sensor number.
    d->GroupBox1->setCaption(titulo);
    Mostrar(Dialog_SetConf_FlagsAna, d);
}

void TMenuConfigMaq::MaqConfParam() {
    Mostrar(DialogConfigMaq, new TDialogConfigMaq(Application));
}

void TMenuConfigMaq::MaqCalibFuerza() {
    auto* d = new TDialogCalibFuerza(Application);
    d->setCaption(TPresentacion::Literal(filas::CalibracionFuerza));
    Mostrar(DialogCalibFuerza, d);
}

void TMenuConfigMaq::MaqCalibPosAmort() {
    auto* d = new TDialogCalibPosAmort(Application);
    // The text in brackets tells this calibration from MaqCalibPosTrav, whose caption starts with
    // the same words but names ControlLineal.
    d->setCaption(TPresentacion::Literal(filas::CalibracionPosicion) + " (" +
                  TPresentacion::Literal(filas::ControlCiclico) + ")");
    Mostrar(DialogCalibPosAmort, d);
}

void TMenuConfigMaq::PyrloCalib() {
    auto* d = new TDialogCalibTemp(Application);
    d->setCaption(TPresentacion::Texto(filas::TxtCalibracionTemperatura));
    Mostrar(DialogCalibTemp, d);
}

void TMenuConfigMaq::SetCalibAna(int canal) {
    auto* d = new TDialogCalibAna(Application, TMaquina::DispAnalogico, canal,
                                  TPresentacion::Unidad(filas::UnidadLongitud));
    d->setCaption(Numerado(filas::CalibracionEntradaAnalogica, canal));
    Mostrar(DialogCalibAna, d);
}

// ---- the main window's set-up menu items ----

void TForm1::MenuItem_SetConf_DispClick(TObject*) {
    TMenuConfigMaq::SetConfDisp(0);
}

void TForm1::MenuItem_SetConf_DispAnaClick(TObject*) {
    TMenuConfigMaq::SetConfDisp(TDialog_SetConf_Disp::DispModuloAnalogico);
}

void TForm1::MenuItem_SetConf_MovLin_FlagsPosClick(TObject*) {
    TMenuConfigMaq::SetConfFlagsPos();
}

void TForm1::MenuItem_SetConf_MovLin_FlagsFueClick(TObject*) {
    TMenuConfigMaq::SetConfFlagsFue();
}

void TForm1::MenuItem_SetConf_MovLin_FlagsCtrlClick(TObject*) {
    TMenuConfigMaq::SetConfFlagsCtrl();
}

void TForm1::MenuItem_SetConf_MovLin_CtrlPosClick(TObject*) {
    TMenuConfigMaq::SetConfCtrlPos();
}

void TForm1::MenuItem_SetConf_MovLin_CtrlFueClick(TObject*) {
    TMenuConfigMaq::SetConfCtrlFue();
}

void TForm1::MenuItem_SetConf_MovLin_RefDriveClick(TObject*) {
    TMenuConfigMaq::SetConfRefDrive();
}

void TForm1::MenuItem_SetConf_MovLin_LimitsClick(TObject*) {
    TMenuConfigMaq::SetConfLimits();
}

void TForm1::MenuItem_SetConf_MovCic_CarreraMinClick(TObject*) {
    TMenuConfigMaq::SetConfCarreraMin();
}

void TForm1::MenuItem_Track_DetecMinMaxClick(TObject*) {
    TMenuConfigMaq::TrackDetecMinMax();
}

// Not a click handler: the caller supplies the sensor number, so one method covers what the
// calibration items below do with four.
void TForm1::MostrarDialogoConfiguracionSensorAnalogico(int sensor) {
    TMenuConfigMaq::SetConfFlagsAna(sensor);
}

// The sender is ignored, so each of the four items has its channel fixed in its own handler.
void TForm1::MenuItem_SetCalib_Ana0Click(TObject*) {
    TMenuConfigMaq::SetCalibAna(0);
}

void TForm1::MenuItem_SetCalib_Ana1Click(TObject*) {
    TMenuConfigMaq::SetCalibAna(1);
}

void TForm1::MenuItem_SetCalib_Ana2Click(TObject*) {
    TMenuConfigMaq::SetCalibAna(2);
}

void TForm1::MenuItem_SetCalib_Ana3Click(TObject*) {
    TMenuConfigMaq::SetCalibAna(3);
}

void TMenuConfigMaq::ConexionAdq() {
    // The active machine is asked for at the moment of the call, whereas the two openers below
    // name their device directly.
    Conexion(TDialogoConfigPlaca::MaquinaActiva(), filas::TxtConexionAdq);
}

void TMenuConfigMaq::ConexionPyrlo() {
    Conexion(ModuloTemp, filas::TxtConexionPyrlo);
}

void TMenuConfigMaq::ConexionKelCr() {
    Conexion(ControlExterno, filas::TxtConexionKelCr);
}

// A window still shown closes first as the operator would close it: its move stopped and, unless it
// ended with OK, its trial undone, so the new window reads the board's own factor.
void TMenuConfigMaq::MaqCalibPosTrav() {
    // The null test comes first because there may be no window yet; one that exists but is hidden
    // is not closed here.
    if (DialogCalibPosTrav && DialogCalibPosTrav->getVisible()) DialogCalibPosTrav->Close();
    using P = TPresentacion;
    // Mostrar would delete the window on return, so a modeless one cannot go through it. Creation
    // is passed as a function, so the dialog is built when Abrir calls it and not while the
    // arguments are evaluated.
    TVentanaHerramienta::Abrir(DialogCalibPosTrav,
                               P::Literal(filas::CalibracionPosicion) + " (" +
                                   P::Literal(filas::ControlLineal) + ")",
                               true, [] { return new TDialogCalibPosTrav(Application); });
}
