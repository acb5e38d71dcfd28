/*
 * Edits three bits of Entorno->Config.OpcionesTrav, shown as check boxes in two groups, one for
 * display and one for what a test does. The constructor fills the boxes from the live settings, so
 * Entorno must exist by then. ButtonOkClick maps each box back to the same bit in a copy of the
 * settings, replaces the live ones with it and saves.
 */
#include "shell/DialogConfigEntorno_EnsEst.h"

#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "shell/Comun.h"
#include "shell/ControlesDialogo.h"

#include <cstdint>

TDialogConfigEntorno_EnsEst* DialogConfigEntorno_EnsEst = nullptr;

namespace {

using shell::Bit;
using shell::Literal;
using shell::Texto;

constexpr int kLitConfiguracion = 144;
constexpr int kLitEnsayoEstatico = 345;
constexpr int kTxtDisplay = 54;
constexpr int kLitAccionesEnsayo = 172;
constexpr int kLitAvisoEstadoTrav = 80;
constexpr int kLitChequeoSwitchCero = 81;
constexpr int kLitRegresoAlCancelar = 90;
constexpr int kLitRequiereLimitePos = 91;
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;

} // namespace

TDialogConfigEntorno_EnsEst::TDialogConfigEntorno_EnsEst(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(417);
    setClientHeight(185);
    setCaption(Format("%s - %s", Literal(kLitConfiguracion), Literal(kLitEnsayoEstatico)));

    // Read once, so the three boxes start from the same state of the word.
    const std::uint32_t opciones = Entorno->Config.OpcionesTrav;
    GroupBoxDisplay = shell::NuevoGrupo(this, this, 8, 8, 401, 47, Texto(kTxtDisplay));
    CheckBox_AdvEstadoTrav =
        shell::NuevaCaja(this, GroupBoxDisplay, 12, 20, 377, Literal(kLitAvisoEstadoTrav),
                         (opciones & kTravAvisoMarcoLibre) != 0);

    // Starts 7 pixels below the first group, which ends at 8 + 47 = 55.
    GroupBoxEjecEns = shell::NuevoGrupo(this, this, 8, 62, 401, 83, Literal(kLitAccionesEnsayo));
    CheckBox_ChequeoSwitchCerado =
        shell::NuevaCaja(this, GroupBoxEjecEns, 12, 20, 377, Literal(kLitChequeoSwitchCero),
                         (opciones & kTravVerificarFinCarreraCero) != 0);
    CheckBoxRegresoOnEnsTravCancel =
        shell::NuevaCaja(this, GroupBoxEjecEns, 12, 42, 377, Literal(kLitRegresoAlCancelar),
                         (opciones & kTravRegresoAlCancelar) != 0);
    // A note to the box above it, indented from 12 to 30 so that it reads as part of that option;
    // the format adds the parentheses.
    Label_RegresoOnEnsTravCancel =
        shell::NuevaEtiqueta(this, GroupBoxEjecEns, 30, 61, Format("(%s)", Literal(kLitRequiereLimitePos)));

    shell::NuevosBotonesOkCancelar(this, 248, 152, Literal(kLitOk), Literal(kLitCancelar));
}

void TDialogConfigEntorno_EnsEst::ButtonOkClick(TObject*) {
    TConfigEntorno copia = Entorno->Config;
    // Refers to the word inside the copy, so bits without a box here survive the OK unchanged.
    std::uint32_t& o = copia.OpcionesTrav;
    Bit(o, kTravAvisoMarcoLibre, CheckBox_AdvEstadoTrav->getChecked());
    Bit(o, kTravVerificarFinCarreraCero, CheckBox_ChequeoSwitchCerado->getChecked());
    Bit(o, kTravRegresoAlCancelar, CheckBoxRegresoOnEnsTravCancel->getChecked());
    Entorno->Config = copia;
    Entorno->Guardar();
    // Set last, so the dialog reports mrOk once the save call has returned.
    setModalResult(mrOk);
}
