/*
 * Edits four bits of Entorno->Config.OpcionesAmort through check boxes. The constructor reads the
 * word once and ticks each box from its bit, so Entorno must exist before the dialog is created.
 * ButtonOkClick goes the other way, from boxes to bits, and then stores and saves. Each box must
 * be paired with the same bit in both places, or a setting would be shown from one bit and written
 * to another.
 */
#include "shell/DialogConfigEntorno_EnsDin.h"

#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "shell/Comun.h"
#include "shell/ControlesDialogo.h"

#include <cstdint>

TDialogConfigEntorno_EnsDin* DialogConfigEntorno_EnsDin = nullptr;

namespace {

using shell::Bit;
using shell::Literal;
using shell::Texto;

constexpr int kLitConfiguracion = 144;
constexpr int kLitEnsayoFrecuencia = 343;
constexpr int kTxtDisplay = 54;
constexpr int kLitAvisoEstadoTrav = 80;
constexpr int kTxtPuntoVelocidadCero = 56;
constexpr int kLitInicializacionAuto = 73;
constexpr int kLitAvisoPosicion = 295;
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;

} // namespace

TDialogConfigEntorno_EnsDin::TDialogConfigEntorno_EnsDin(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(417);
    setClientHeight(163);
    setCaption(Format("%s - %s", Literal(kLitConfiguracion), Literal(kLitEnsayoFrecuencia)));

    const std::uint32_t opciones = Entorno->Config.OpcionesAmort;
    GroupBoxDisplay = shell::NuevoGrupo(this, this, 8, 8, 401, 113, Texto(kTxtDisplay));
    // Builds one box per row, 22 pixels apart, ticked when its bit is set in the word read above.
    auto caja = [&](int top, const AnsiString& caption, std::uint32_t bit) {
        return shell::NuevaCaja(this, GroupBoxDisplay, 12, top, 377, caption, (opciones & bit) != 0);
    };
    CheckBoxAdvEstadoTrav = caja(20, Literal(kLitAvisoEstadoTrav), kAmortAvisoMarcoFijo);
    CheckBoxShowZeroVelPointGrafFvsVp_On = caja(42, Texto(kTxtPuntoVelocidadCero), kAmortPuntoVelocidadCero);
    CheckBoxAmort_AutoPosic = caja(64, Literal(kLitInicializacionAuto), kAmortInicializacionAuto);
    CheckBoxAmort_AdvPosicOnCancel = caja(86, Literal(kLitAvisoPosicion), kAmortAvisoPosicionMinima);

    shell::NuevosBotonesOkCancelar(this, 248, 130, Literal(kLitOk), Literal(kLitCancelar));
}

void TDialogConfigEntorno_EnsDin::ButtonOkClick(TObject*) {
    TConfigEntorno copia = Entorno->Config;
    // A reference into the copy: the calls below change just the four named bits, and the rest of
    // OpcionesAmort goes back as it was read.
    std::uint32_t& o = copia.OpcionesAmort;
    Bit(o, kAmortAvisoMarcoFijo, CheckBoxAdvEstadoTrav->getChecked());
    Bit(o, kAmortPuntoVelocidadCero, CheckBoxShowZeroVelPointGrafFvsVp_On->getChecked());
    Bit(o, kAmortInicializacionAuto, CheckBoxAmort_AutoPosic->getChecked());
    Bit(o, kAmortAvisoPosicionMinima, CheckBoxAmort_AdvPosicOnCancel->getChecked());
    // The copy must be in Entorno before Guardar, which is called without arguments.
    Entorno->Config = copia;
    Entorno->Guardar();
    setModalResult(mrOk);
}
