/*
 * Edits the flags and number of one bus device. The constructor reads both from the machine into
 * Flags and Numero and fills the controls from them; OK parses and checks the number, rebuilds the
 * flag word from the boxes and writes the two together to the same Disp.
 */
#include "setup_dialogs/Dialog_SetConf_Disp.h"

#include "platform/vcl/SysUtils.h"
#include "setup_dialogs/Filas.h"

TDialog_SetConf_Disp* Dialog_SetConf_Disp = nullptr;

namespace {

constexpr std::uint16_t kFlagMaestro = 0x1;
constexpr std::uint16_t kFlagRepetidor = 0x2;
constexpr int kNumeroTope = 255; // device numbers lie in 1 .. 254

} // namespace

TDialog_SetConf_Disp::TDialog_SetConf_Disp(int disp)
    : TDialogoConfigPlaca(nullptr), Disp(disp == DispModuloAnalogico ? TMaquina::DispAnalogico : disp) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    CheckBox_SyncMaster = NuevaCasilla(GroupBox1, "CheckBox_SyncMaster");
    CheckBox_RepeatCan = NuevaCasilla(GroupBox1, "CheckBox_RepeatCan");
    Label_NumDisp = NuevaEtiqueta(GroupBox1, "Label_NumDisp");
    Edit_NumDisp = NuevoEdit(GroupBox1, "Edit_NumDisp");

    // This call fills Flags and Numero, so it has to come before the controls are set from them.
    Presentar(Maquina && Maquina->getConfDisp(Disp, &Flags, &Numero), GroupBox1);

    using P = TPresentacion;
    setCaption(P::Literal(filas::ConfigRemota));
    CheckBox_SyncMaster->setCaption(P::Literal(filas::SincronizacionTiempo) + " (" +
                                    P::Literal(filas::Maestro) + ")");
    CheckBox_RepeatCan->setCaption(P::Literal(filas::RepetidorBus));
    Label_NumDisp->setCaption(P::Etiqueta(P::Literal(filas::NumeroDispositivo)));
    CheckBox_SyncMaster->setChecked(Flags & kFlagMaestro);
    CheckBox_RepeatCan->setChecked(Flags & kFlagRepetidor);
    Edit_NumDisp->setText(IntToStr(static_cast<int>(Numero)));

    DisponerGrupo(GroupBox1, {{CheckBox_SyncMaster}, {CheckBox_RepeatCan}, {Edit_NumDisp, Label_NumDisp}});
}

void TDialog_SetConf_Disp::ButtonOkClick(TObject*) {
    int numero = 0;
    if (!Interpretar([&] { numero = TValoresMostrados::LeerEntero(Edit_NumDisp); })) return;
    // Checked on the typed number: as a 16-bit value 65537 would pass as 1 and -1 as 65535.
    const AnsiString campo = TMensajeRegla::Campo(filas::NumeroDispositivo);
    // The || stops at the first broken rule, so one message appears at most. 254 passes and 255 is
    // refused, because the upper bound is strict.
    if (!Regla(numero > 0, campo, TMensajeRegla::MayorQueCero) ||
        !Regla(numero < kNumeroTope, campo, TMensajeRegla::Menor, TMensajeRegla::FinalEntero(kNumeroTope)))
        return;
    // The word is built from the two boxes alone: both ticked give 0x1 | 0x2 = 0x3, and other bits
    // that were read are not carried over.
    const auto flags = static_cast<std::uint16_t>(Bit(CheckBox_SyncMaster, kFlagMaestro) |
                                                  Bit(CheckBox_RepeatCan, kFlagRepetidor));
    const bool escrito = Maquina->setConfDisp(Disp, flags, static_cast<std::uint16_t>(numero));
    Concluir(escrito, EsBromIII(), Disp);
}
