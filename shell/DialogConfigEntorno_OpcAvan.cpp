/*
 * Shows the advanced settings, spread over Opciones, CantMaquinas and MascaraGraficos, and applies
 * them to the machine slots. The constructor turns the stored values into boxes, radio buttons and
 * a list. ButtonOkClick gathers them into a copy, stores and saves it, and then walks Maquinas so
 * that the connections match the new count. Last of all it brings the active machine within that
 * count.
 */
#include "shell/DialogConfigEntorno_OpcAvan.h"

#include "machine/Maquina.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "shell/Comun.h"
#include "shell/ControlesDialogo.h"
#include "shell/TituloGrafico.h"

#include <cstdint>

TDialogConfigEntorno_OpcAvan* DialogConfigEntorno_OpcAvan = nullptr;

namespace {

using shell::Bit;
using shell::Literal;
using shell::Mensaje;
using shell::Texto;

constexpr int kLitConfigAvanzada = 145;
constexpr int kLitEnsayos = 76;
constexpr int kLitHabilitado = 353;
constexpr int kLitEnsayoFrecuencia = 343;
constexpr int kLitEnsayoLineaProd = 344;
constexpr int kLitEnsayoEstatico = 345;
constexpr int kLitEnsayoCurvaPers = 346;
constexpr int kLitEnsayoFrecCarrera = 347;
constexpr int kLitTipoConfig = 147;
constexpr int kLitNormal = 148;
constexpr int kLitAvanzada = 143;
constexpr int kTxtModulos = 57;
constexpr int kTxtModuloTemperatura = 58;
constexpr int kTxtControlExterno = 59;
constexpr int kLitCantMaquinas = 388;
constexpr int kLitDepuracion = 111;
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
constexpr int kMsgSinConexionMaquina = 43; // carries its leading blanks only

// Serves both as the id for the graph's title and as its bit position in MascaraGraficos; 0 gives
// the mask 1u << 0 = 1.
constexpr int kIdGrafDebug = 0;
// Bounds the list of counts, the index accepted on OK and the walk over Maquinas, so the three
// stay in step.
constexpr int kCantSlots = 4;

} // namespace

TDialogConfigEntorno_OpcAvan::TDialogConfigEntorno_OpcAvan(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(417);
    setClientHeight(397);
    setCaption(Literal(kLitConfigAvanzada));

    const TConfigEntorno& c = Entorno->Config;
    GroupBoxEnsayos = shell::NuevoGrupo(this, this, 8, 8, 401, 135, Literal(kLitEnsayos));
    // One row per test kind: the caption joins the kind's name with the shared word in
    // kLitHabilitado, and the tick comes from the kind's bit in Opciones.
    auto tipo = [&](int top, int fila, std::uint32_t bit) {
        return shell::NuevaCaja(this, GroupBoxEnsayos, 12, top, 377,
                                Format("%s %s", Literal(fila), Literal(kLitHabilitado)),
                                (c.Opciones & bit) != 0);
    };
    CheckBox_EnsFrec_Enab = tipo(20, kLitEnsayoFrecuencia, kOpcEnsayoFrecuencia);
    CheckBox_EnsEst_Enab = tipo(42, kLitEnsayoEstatico, kOpcEnsayoEstatico);
    CheckBox_EnsTrackAny_Enab = tipo(64, kLitEnsayoCurvaPers, kOpcEnsayoCurvaPers);
    CheckBox_EnsTrackSin_Enab = tipo(86, kLitEnsayoFrecCarrera, kOpcEnsayoFrecCarrera);
    CheckBox_EnsayoFrecuenciaProduccion = tipo(108, kLitEnsayoLineaProd, kOpcEnsayoLineaProd);

    GroupBoxTipoConfigEns = shell::NuevoGrupo(this, this, 8, 150, 401, 47, Literal(kLitTipoConfig));
    auto radio = [&](int left, int fila, bool marcado) {
        auto* r = new TRadioButton(this);
        r->setParent(GroupBoxTipoConfigEns);
        r->SetBounds(left, 20, 180, 17);
        r->setCaption(Literal(fila));
        r->setChecked(marcado);
        return r;
    };
    // One bit drives both radio buttons, so exactly one of them is marked at the start.
    const bool avanzada = (c.Opciones & kOpcConfigAvanzada) != 0;
    RadioButtonConfigEnsNormal = radio(12, kLitNormal, !avanzada);
    RadioButtonConfigEnsAvanzada = radio(200, kLitAvanzada, avanzada);

    GroupBoxModules = shell::NuevoGrupo(this, this, 8, 204, 401, 101, Texto(kTxtModulos));
    CheckBoxPyrloEnabled = shell::NuevaCaja(this, GroupBoxModules, 12, 20, 377, Texto(kTxtModuloTemperatura),
                                            (c.Opciones & kOpcModuloTemperatura) != 0);
    CheckBoxKelCrEnabled = shell::NuevaCaja(this, GroupBoxModules, 12, 42, 377, Texto(kTxtControlExterno),
                                            (c.Opciones & kOpcControlExterno) != 0);
    Label_CantMaq = shell::NuevaEtiqueta(this, GroupBoxModules, 12, 71, Literal(kLitCantMaquinas));
    ComboBox_CantMaq = new TComboBox(this);
    ComboBox_CantMaq->setParent(GroupBoxModules);
    ComboBox_CantMaq->SetBounds(300, 67, 89, 21);
    ComboBox_CantMaq->setStyle(csDropDownList);
    for (int n = 1; n <= kCantSlots; ++n)
        ComboBox_CantMaq->getItems()->Add(IntToStr(n));
    // Item k stands for k + 1 machines: a stored 3 selects item 2, which reads "3".
    ComboBox_CantMaq->setItemIndex(c.CantMaquinas - 1); // none out of range

    GroupBoxDebug = shell::NuevoGrupo(this, this, 8, 312, 401, 45, Literal(kLitDepuracion));
    CheckBoxGrafDebug = shell::NuevaCaja(this, GroupBoxDebug, 12, 18, 377, shell::TituloGrafico(kIdGrafDebug),
                                         (c.MascaraGraficos & (1u << kIdGrafDebug)) != 0);

    shell::NuevosBotonesOkCancelar(this, 248, 366, Literal(kLitOk), Literal(kLitCancelar));
}

// The settings are saved before the slots are connected, so the active machine is clamped after the save
// and reaches the file with the next one.
void TDialogConfigEntorno_OpcAvan::ButtonOkClick(TObject*) {
    // Work goes on in a copy, so the live settings change in one assignment after every control
    // has been read.
    TConfigEntorno copia = Entorno->Config;
    std::uint32_t& o = copia.Opciones;
    Bit(o, kOpcEnsayoFrecuencia, CheckBox_EnsFrec_Enab->getChecked());
    Bit(o, kOpcEnsayoEstatico, CheckBox_EnsEst_Enab->getChecked());
    Bit(o, kOpcEnsayoCurvaPers, CheckBox_EnsTrackAny_Enab->getChecked());
    Bit(o, kOpcEnsayoFrecCarrera, CheckBox_EnsTrackSin_Enab->getChecked());
    Bit(o, kOpcEnsayoLineaProd, CheckBox_EnsayoFrecuenciaProduccion->getChecked());
    // With neither button marked, the bit keeps its stored value.
    if (RadioButtonConfigEnsNormal->getChecked())
        Bit(o, kOpcConfigAvanzada, false);
    else if (RadioButtonConfigEnsAvanzada->getChecked())
        Bit(o, kOpcConfigAvanzada, true);
    Bit(o, kOpcModuloTemperatura, CheckBoxPyrloEnabled->getChecked());
    Bit(o, kOpcControlExterno, CheckBoxKelCrEnabled->getChecked());
    // Without a selection the count stays as it is.
    const int indice = ComboBox_CantMaq->getItemIndex();
    // The reverse of the constructor's mapping: item 2 stores 3.
    if (indice >= 0 && indice < kCantSlots) copia.CantMaquinas = indice + 1;
    // Touches the bit of this one graph; the other bits of the mask stay.
    Bit(copia.MascaraGraficos, 1u << kIdGrafDebug, CheckBoxGrafDebug->getChecked());
    Entorno->Config = copia;
    Entorno->Guardar();

    // Slots in use are connected again even when they are, so a board plugged in meanwhile is found.
    TConfigEntorno& c = Entorno->Config;
    // With a count of 2, slots 0 and 1 are connected and slots 2 and 3 disconnected. The walk
    // covers all the slots, since lowering the count must also release machines that were in use
    // before.
    for (int i = 0; i < kCantSlots; ++i) {
        TMaquina* maquina = Maquinas[i];
        // A slot without a machine object is passed over silently, even when it lies within the
        // count.
        if (!maquina) continue;
        // A failed connection is reported with the slot numbered from 1, so slot 0 appears as 1;
        // the walk then goes on to the next slot, and the dialog still closes.
        if (i >= c.CantMaquinas)
            maquina->Desconectar();
        else if (!maquina->Conectar())
            ShowMessage(Format("%s %d          ", Mensaje(kMsgSinConexionMaquina), i + 1));
    }
    // The index counts from 0: if machine 3 was active and the count drops to 2, it becomes 1, the
    // last slot in use.
    if (c.MaquinaActiva >= c.CantMaquinas) c.MaquinaActiva = c.CantMaquinas - 1;
    setModalResult(mrOk);
}
