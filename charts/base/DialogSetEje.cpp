/*
 * Builds the axis dialog in code, fills it from the axis and writes back to the axis only when OK
 * is accepted. The constructor creates the controls, loads their values and then hooks up the
 * check boxes, whose handlers just refresh which edits are enabled. The OK handler reads the edits
 * whose automatic box is clear, checks them all and only then touches the axis. The axis is
 * borrowed, so it must outlive the dialog.
 */
#include "charts/base/DialogSetEje.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"

TDialogSetEje* DialogSetEje = nullptr;

namespace {

constexpr int kAnchoCliente = 241;
constexpr int kAltoCliente = 194;
// The labels separation that stands for an automatic grid.
constexpr int kSeparacionGrillaAuto = 10;

// Five significant digits, so 12.34567 shows as 12.346.
AnsiString General5(double v) {
    return FloatToStrF(v, ffGeneral, 5, 0);
}

// The typed number brought to 5 significant digits, as it would show; false when it is no number.
bool Leer5(const TEdit* edit, double& v) {
    return TryStrToFloat(edit->getText(), v) && TryStrToFloat(General5(v), v);
}

// The form is the owner and frees the control with itself; the parent decides where it appears and
// what its coordinates are relative to.
template <class T> T* Crear(TForm* form, TWinControl* parent, int left, int top, int width, int height) {
    T* c = new T(form);
    c->setParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

TLabel* Etiqueta(TForm* form, TWinControl* parent, int left, int top, const AnsiString& caption) {
    auto* l = new TLabel(form);
    l->setParent(parent);
    l->SetBounds(left, top, 0, 0);
    l->setCaption(caption);
    return l;
}

} // namespace

TDialogSetEje::TDialogSetEje(TComponent* owner, TChartAxis* eje, TTextosGrafico textos)
    : TForm(owner), Eje(eje), textos_(textos) {
    DialogSetEje = this;
    auto texto = [textos](TTextoGrafico t) { return TextoGrafico(textos, t); };
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(kAnchoCliente);
    setClientHeight(kAltoCliente);
    setCaption(texto(tgTituloEscala));

    GroupBoxExtremos = Crear<TGroupBox>(this, this, 8, 6, 225, 84);
    GroupBoxExtremos->setCaption(texto(tgExtremos));
    LabelMin = Etiqueta(this, GroupBoxExtremos, 10, 24, texto(tgMinimo) + ":");
    EditMin = Crear<TEdit>(this, GroupBoxExtremos, 76, 20, 81, 21);
    LabelMax = Etiqueta(this, GroupBoxExtremos, 10, 54, texto(tgMaximo) + ":");
    EditMax = Crear<TEdit>(this, GroupBoxExtremos, 76, 50, 81, 21);
    CheckBoxAutoMinMax = Crear<TCheckBox>(this, GroupBoxExtremos, 166, 36, 53, 17);
    CheckBoxAutoMinMax->setCaption(texto(tgAuto));

    GroupBoxGrid = Crear<TGroupBox>(this, this, 8, 96, 225, 54);
    GroupBoxGrid->setCaption("Grilla");
    LabelGrid = Etiqueta(this, GroupBoxGrid, 10, 24, texto(tgGrilla) + ":");
    EditGrid = Crear<TEdit>(this, GroupBoxGrid, 76, 20, 81, 21);
    CheckBoxAutoGrid = Crear<TCheckBox>(this, GroupBoxGrid, 166, 22, 53, 17);
    CheckBoxAutoGrid->setCaption(texto(tgAuto));

    ButtonOk = Crear<TButton>(this, this, 38, 161, 75, 25);
    ButtonOk->setCaption(texto(tgOk));
    ButtonOk->setDefault(true);
    // OK gets no modal result of its own, unlike Cancel, because the handler must be able to
    // refuse and keep the dialog open.
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, this, 128, 161, 75, 25);
    ButtonCancel->setCaption(texto(tgCancelar));
    ButtonCancel->setCancel(true);
    ButtonCancel->setModalResult(mrCancel);

    EditMin->setText(General5(Eje->getMinimum()));
    EditMax->setText(General5(Eje->getMaximum()));
    // An increment of 0 shows as 0, so clearing the automatic box and pressing OK without typing a
    // step brings up the message that it must be greater than zero.
    EditGrid->setText(General5(Eje->getIncrement()));
    CheckBoxAutoMinMax->setChecked(Eje->getAutomatic());
    // The axis keeps no flag for this, so the state is recognised by the same separation value
    // that the OK handler writes.
    CheckBoxAutoGrid->setChecked(Eje->getLabelsSeparation() == kSeparacionGrillaAuto);
    // Called once by hand, since the handlers below run only on a mouse release over a check box.
    Habilitar();
    CheckBoxAutoMinMax->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CheckBoxAutoMinMaxMouseUp(s, b, sh, x, y);
    };
    CheckBoxAutoGrid->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CheckBoxAutoGridMouseUp(s, b, sh, x, y);
    };
}

TDialogSetEje::~TDialogSetEje() {
    if (DialogSetEje == this) DialogSetEje = nullptr;
}

// Sets the enabled state afresh from both boxes, so it can be called at any time and either
// handler can use it.
void TDialogSetEje::Habilitar() {
    const bool rango = !CheckBoxAutoMinMax->getChecked();
    for (TControl* c : {static_cast<TControl*>(LabelMin), static_cast<TControl*>(EditMin),
                        static_cast<TControl*>(LabelMax), static_cast<TControl*>(EditMax)})
        c->setEnabled(rango);
    const bool grilla = !CheckBoxAutoGrid->getChecked();
    LabelGrid->setEnabled(grilla);
    EditGrid->setEnabled(grilla);
}

void TDialogSetEje::CheckBoxAutoMinMaxMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    Habilitar();
}

void TDialogSetEje::CheckBoxAutoGridMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    Habilitar();
}

// Joins the subject to two shared texts, so the range check and the step check give the same
// sentence in the chosen language.
void TDialogSetEje::Avisar(const AnsiString& sujeto) const {
    ShowMessage(Format("          %s %s %s          ", sujeto, TextoGrafico(textos_, tgDebeSerMayorQue),
                       TextoGrafico(textos_, tgCero)));
}

void TDialogSetEje::ButtonOkClick(TObject*) {
    // Both boxes are read once here, and the same two values decide what is checked and what is
    // applied.
    const bool rangoAuto = CheckBoxAutoMinMax->getChecked();
    const bool grillaAuto = CheckBoxAutoGrid->getChecked();
    const AnsiString invalidos = "          " + TextoGrafico(textos_, tgValoresInvalidos) + "          ";
    double minimo = 0, maximo = 0, grilla = 0;
    if (!rangoAuto) {
        if (!Leer5(EditMin, minimo) || !Leer5(EditMax, maximo)) {
            ShowMessage(invalidos);
            return;
        }
        // Compares the rounded numbers: 1.00001 and 1.00002 both become 1, so that range is
        // refused. Written as a negated test, it also refuses a difference that is not a number.
        if (!(maximo - minimo > 0)) {
            Avisar(TextoGrafico(textos_, tgAmplitudEscala));
            return;
        }
    }
    if (!grillaAuto) {
        if (!Leer5(EditGrid, grilla)) {
            ShowMessage(invalidos);
            return;
        }
        if (!(grilla > 0)) {
            Avisar(TextoGrafico(textos_, tgTamanoGrilla));
            return;
        }
    }
    // The range and the grid are independent, so an automatic range can go with a fixed step and
    // the reverse.
    if (rangoAuto)
        Eje->setAutomatic(true);
    else
        Eje->SetMinMax(minimo, maximo);
    // Separation and increment must change together: the separation is what marks the grid as
    // automatic when the dialog is next opened on this axis.
    Eje->setLabelsSeparation(grillaAuto ? kSeparacionGrillaAuto : 0);
    Eje->setIncrement(grillaAuto ? 0 : grilla);
    // Set last, since it ends the modal showing; the refusals above return before it.
    setModalResult(mrOk);
}
