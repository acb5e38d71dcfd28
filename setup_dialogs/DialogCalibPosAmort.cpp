/*
 * Shows and changes a single scale factor in the machine's configuration. The constructor reads it
 * before filling the edit; OK parses and checks the entry, keeps it, sends it and ends according
 * to the board model.
 */
#include "setup_dialogs/DialogCalibPosAmort.h"

#include "platform/vcl/Dialogs.h"
#include "setup_dialogs/Filas.h"

TDialogCalibPosAmort* DialogCalibPosAmort = nullptr;

TDialogCalibPosAmort::TDialogCalibPosAmort(TComponent* owner) : TDialogoConfigPlaca(owner) {
    Panel_NoValidConf = Panel_NoValidConfMaq;
    Panel_NoValidConf->setName("Panel_NoValidConf");
    GroupBoxParam = NuevoGrupo(this, "GroupBoxParam");
    LabelFactor = NuevaEtiqueta(GroupBoxParam, "LabelFactor");
    EditFactor = NuevoEdit(GroupBoxParam, "EditFactor");

    Presentar(Maquina && Maquina->getCalibPosAmort(&Factor), GroupBoxParam);

    using P = TPresentacion;
    GroupBoxParam->setCaption(P::Texto(filas::TxtParametrosCalibracion));
    LabelFactor->setCaption(P::Etiqueta(P::Literal(filas::Factor)));
    Valores.Mostrar(EditFactor, Factor, TMagnitud::Pura);
    DisponerGrupo(GroupBoxParam, {{EditFactor, LabelFactor}});
}

void TDialogCalibPosAmort::ButtonOkClick(TObject*) {
    double factor = 0;
    // Parsed into a local, so an entry that fails leaves Factor as it was.
    if (!Interpretar([&] { factor = Valores.Leer(EditFactor, TMagnitud::Pura); },
                     filas::MsgParamCalibInvalidos))
        return;
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives.
    if (!(factor > 0)) {
        ShowMessage(TPresentacion::Literal(filas::FactorCalibracionMayorQueCero));
        return;
    }
    Factor = factor;
    const bool escrito = Maquina && Maquina->setCalibPosAmort(placa::Real32(Factor));
    if (Modelo != TMaquina::ModeloKelII) {
        setModalResult(mrOk); // not this board's to take: nothing was sent
        return;
    }
    // Reached by a Kel II alone, the one model for which the result of the write counts.
    Concluir(escrito, true, 0);
}
