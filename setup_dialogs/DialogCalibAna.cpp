/*
 * Binds the shared gain and offset dialog to one channel of one analog device. The constructor
 * reads the pair from the machine and hands it to Presentar, and Aplicar sends the edited pair
 * back to the same channel.
 */
#include "setup_dialogs/DialogCalibAna.h"

#include "platform/vcl/Forms.h"
#include "setup_dialogs/DialogMediAna.h"

TDialogCalibAna* DialogCalibAna = nullptr;

TDialogCalibAna::TDialogCalibAna(TComponent* owner, int disp, int canal, const AnsiString& unidad)
    : TDialogoCalibracion(owner, {"Label_m", "Edit_m", "Button_Medir"}, TMagnitud::Longitud, unidad),
      DispAna(disp), Canal(canal) {
    Label_m = EtiquetaFactor;
    Edit_m = EditFactor;
    Button_Medir = BotonMedir;
    float ganancia = 0, offset = 0;
    // False without a machine too; the pair then goes on as it stands, next to the failed flag.
    const bool leido = Maquina && Maquina->getCalibAna(DispAna, Canal, &ganancia, &offset);
    Presentar(leido, ganancia, offset);
}

bool TDialogCalibAna::Aplicar() {
    return Maquina && Maquina->setCalibAna(DispAna, Canal, placa::Real32(Factor), placa::Real32(Offset));
}

TVentanaMedicionCero* TDialogCalibAna::AbrirVentana() {
    // Copied to locals so that the function below holds the two numbers and no pointer to this
    // dialog.
    const int disp = DispAna, canal = Canal;
    return TVentanaHerramienta::Abrir(DialogMediAna, getCaption(), false, [disp, canal] {
        return new TDialogMediAna(Application, disp, canal, 100);
    });
}

TVentanaMedicionCero* TDialogCalibAna::VentanaActual() const {
    return DialogMediAna;
}
