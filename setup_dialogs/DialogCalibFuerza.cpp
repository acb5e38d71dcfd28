/*
 * Binds the shared gain and offset dialog to the machine's force calibration. The constructor
 * reads the pair and hands it to Presentar, Aplicar sends the edited pair, and PlacaLaToma names
 * the models that accept it.
 */
#include "setup_dialogs/DialogCalibFuerza.h"

#include "platform/vcl/Forms.h"
#include "setup_dialogs/DialogMediFue.h"
#include "setup_dialogs/Filas.h"

TDialogCalibFuerza* DialogCalibFuerza = nullptr;

TDialogCalibFuerza::TDialogCalibFuerza(TComponent* owner)
    : TDialogoCalibracion(owner, {"LabelFactorFue", "EditFactorFue", "ButtonMedirFuerza"}, TMagnitud::Fuerza,
                          TPresentacion::Unidad(filas::UnidadFuerza)) {
    LabelFactorFue = EtiquetaFactor;
    EditFactorFue = EditFactor;
    ButtonMedirFuerza = BotonMedir;
    double ganancia = 0, offset = 0;
    // Presentar is told whether the read worked, and a missing machine counts as a failed read.
    const bool leido = Maquina && Maquina->getCalibFuerza(&ganancia, &offset);
    Presentar(leido, ganancia, offset);
}

bool TDialogCalibFuerza::Aplicar() {
    return Maquina && Maquina->setCalibFuerza(placa::Real32(Factor), placa::Real32(Offset));
}

// A board model added later counts as not taking the calibration until it is listed here.
bool TDialogCalibFuerza::PlacaLaToma() const {
    return Modelo == TMaquina::ModeloKelII || Modelo == TMaquina::ModeloBromII ||
           Modelo == TMaquina::ModeloBromIII;
}

TVentanaMedicionCero* TDialogCalibFuerza::AbrirVentana() {
    return TVentanaHerramienta::Abrir(DialogMediFue, getCaption(), false, [] {
        return new TDialogMediFue(Application, 100, TDialogMediFue::CeldaTrav, 0);
    });
}

TVentanaMedicionCero* TDialogCalibFuerza::VentanaActual() const {
    return DialogMediFue;
}
