/*
 * Runs the edit, trial and store cycle of a calibration made of a factor and a zero. Measure and
 * OK both pass through Validar, which fills Factor and Offset, and then through the derived
 * class's Aplicar, which sends them. Measure goes on to open the live window, while OK has the
 * board store the result.
 */
#include "setup_dialogs/DialogoCalibracion.h"

#include "platform/vcl/Dialogs.h"
#include "setup_dialogs/Filas.h"

TDialogoCalibracion::TDialogoCalibracion(TComponent* owner, const TNombres& nombres, TMagnitud magnitud,
                                         const AnsiString& unidad)
    : TDialogoConfigPlaca(owner), Magnitud(magnitud) {
    // Both pointers refer to one panel, so what the base class does to it through its own name
    // shows here too.
    Panel_NoValidConf = Panel_NoValidConfMaq;
    Panel_NoValidConf->setName("Panel_NoValidConf");
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    EtiquetaFactor = NuevaEtiqueta(GroupBox1, nombres.etiquetaFactor);
    EditFactor = NuevoEdit(GroupBox1, nombres.factor);
    Label_Cero = NuevaEtiqueta(GroupBox1, "Label_Cero");
    Edit_Cero = NuevoEdit(GroupBox1, "Edit_Cero");
    BotonMedir = new TButton(this);
    BotonMedir->setName(nombres.medir);
    BotonMedir->setParent(this);
    BotonMedir->OnClick = [this](TObject*) { Medir(); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    using P = TPresentacion;
    BotonMedir->setCaption(P::Literal(filas::Medir) + "...");
    EtiquetaFactor->setCaption(P::Etiqueta(P::Literal(filas::Factor)));
    Label_Cero->setCaption(P::Etiqueta(P::Literal(filas::Cero), unidad));
}

void TDialogoCalibracion::Presentar(bool leido, double factor, double offset) {
    TDialogoConfigPlaca::Presentar(leido, GroupBox1);
    BotonMedir->setEnabled(leido);
    Factor = factor;
    Offset = offset;
    Valores.Mostrar(EditFactor, Factor, TMagnitud::Pura);
    MostrarOffset(Offset);
    DisponerGrupo(GroupBox1, {{EditFactor, EtiquetaFactor}, {Edit_Cero, Label_Cero}});
    // Measure on the left of the button row.
    BotonMedir->SetBounds(Margen, ButtonOk->getTop(), ButtonOk->getWidth(), ButtonOk->getHeight());
}

void TDialogoCalibracion::MostrarOffset(double offset) {
    // The edit holds the offset with its sign turned, and Validar turns it back: an offset of 2.5
    // shows as a zero of -2.5.
    Valores.Mostrar(Edit_Cero, -offset, Magnitud);
}

// The factor first: its message comes before one about the zero.
bool TDialogoCalibracion::Validar() {
    double factor = 0, cero = 0;
    if (!Interpretar([&] { factor = Valores.Leer(EditFactor, TMagnitud::Pura); })) return false;
    // Written as a negated comparison so that a NaN, for which every ordering is false, is refused
    // as well.
    if (!(factor > 0)) {
        ShowMessage(TMensajeRegla::Enmarcado(TPresentacion::Literal(filas::FactorCalibracion) + " " +
                                             TPresentacion::Literal(TMensajeRegla::MayorQueCero)));
        return false;
    }
    if (!Interpretar([&] { cero = Valores.Leer(Edit_Cero, Magnitud); })) return false;
    // Both members change only once both edits have passed, so a refused entry leaves the last
    // valid pair in place.
    Factor = factor;
    Offset = 0.0 - cero; // a zero of 0 is an offset of +0, not -0
    return true;
}

void TDialogoCalibracion::Medir() {
    if (!Validar()) return;
    // A failed send stops here only if the board takes such writes; otherwise the window opens
    // without any message.
    if (!Aplicar() && PlacaLaToma()) {
        AvisarConexion();
        return;
    }
    Ventana = AbrirVentana();
}

void TDialogoCalibracion::CerrarVentana() {
    // The comparison with the current pointer comes before any call through Ventana, because the
    // window opened here may since have been closed or replaced.
    if (Ventana && Ventana == VentanaActual() && Ventana->getVisible()) Ventana->Close();
}

void TDialogoCalibracion::ButtonOkClick(TObject*) {
    // Has to precede Validar: closing the window can put a new zero in Edit_Cero, and Validar must
    // read that one.
    CerrarVentana();
    if (!Validar()) return;
    Concluir(Aplicar(), PlacaLaToma(), Disp());
}

void TDialogoCalibracion::FormClose(TObject*, TCloseAction&) {
    // After OK the board's configuration is the one just stored, so there is nothing to undo.
    if (getModalResult() == mrOk) return;
    CerrarVentana();
    if (Maquina) Maquina->RecargarConfigPlaca(Disp());
}
