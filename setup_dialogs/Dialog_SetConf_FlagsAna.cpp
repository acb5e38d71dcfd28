/*
 * Edits one analog sensor whose data lives in two places: the reverse flag on the board and the
 * name and unit in Entorno. The constructor loads both halves into one group box. OK writes the
 * board first and touches the settings record once that has succeeded.
 */
#include "setup_dialogs/Dialog_SetConf_FlagsAna.h"

#include "records/Entorno.h"
#include "setup_dialogs/Filas.h"

TDialog_SetConf_FlagsAna* Dialog_SetConf_FlagsAna = nullptr;

namespace {

// Gives null when the settings are not loaded or the index is outside 0 to kCantSensoresAnalogicos
// - 1, so the array is not indexed out of range.
TSensorAnalogico* SensorDe(int sensor) {
    return Entorno && sensor >= 0 && sensor < kCantSensoresAnalogicos
               ? &Entorno->Config.SensoresAnalogicos[sensor]
               : nullptr;
}

} // namespace

TDialog_SetConf_FlagsAna::TDialog_SetConf_FlagsAna(TComponent* owner, int sensor, int disp)
    : TDialogoConfigPlaca(owner), Sensor(sensor), Disp(disp) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    CheckBoxInvFueAdq = NuevaCasilla(GroupBox1, "CheckBoxInvFueAdq");
    TextEditNombreDelSensor = NuevoEdit(GroupBox1, "TextEditNombreDelSensor");
    TextEditNombreDelSensor->setWidth(280);
    TextEditNombreDelSensor->setMaxLength(LargoNombre);
    RadioGroupUnidades = new TRadioGroup(this);
    RadioGroupUnidades->setName("RadioGroupUnidades");
    RadioGroupUnidades->setParent(GroupBox1);
    RadioGroupUnidades->SetBounds(0, 0, 280, 70);
    // The design's texts, the same in both languages.
    RadioGroupUnidades->setCaption("Fuerza");
    // The order matters: the item's index is what UnidadSensor stores, so kgf is 0, gr 1, cm 2 and
    // mm 3. Reordering the list would change the meaning of saved settings.
    for (const char* unidad : {"kgf", "gr", "cm", "mm"})
        RadioGroupUnidades->getItems()->Add(unidad);
    RadioGroupUnidades->setColumns(2);

    const TSensorAnalogico* s = SensorDe(Sensor);
    // The board is not asked for flags unless the sensor has a settings record and there is a
    // machine.
    Presentar(s && Maquina && Maquina->getFlagsAna(Disp, Sensor, &Flags), GroupBox1);

    CheckBoxInvFueAdq->setCaption(TPresentacion::Literal(filas::InvertirSensor));
    CheckBoxInvFueAdq->setChecked(Flags & 0x1);
    if (s) {
        RadioGroupUnidades->setItemIndex(s->UnidadSensor);
        TextEditNombreDelSensor->setText(s->getNombre());
    }
    DisponerGrupo(GroupBox1, {{CheckBoxInvFueAdq}, {TextEditNombreDelSensor}, {RadioGroupUnidades}});
}

void TDialog_SetConf_FlagsAna::ButtonOkClick(TObject*) {
    if (!Concluir(Maquina->setFlagsAna(Disp, Sensor, Bit(CheckBoxInvFueAdq, 0x1)), EsBromIII(), Disp)) return;
    // Only once the board has the flags, so a dialog kept open by a failed write leaves the settings alone.
    TSensorAnalogico* s = SensorDe(Sensor);
    s->setNombre(TextEditNombreDelSensor->getText());
    // The index is -1 while no unit is selected; the record then keeps its former unit.
    if (RadioGroupUnidades->getItemIndex() >= 0) s->UnidadSensor = RadioGroupUnidades->getItemIndex();
}
