/*
 * Edits the time range of a chart through three modes held in ModoTrabajo: 0 automatic, 1 minimum
 * to maximum, 2 minimum plus span. The constructor reads the bottom axis, fills all the edits from
 * that range and connects the handlers last. The combo box and the radio buttons only switch which
 * groups are enabled. ButtonOkClick reads the edits again, checks them, and only then writes the
 * mode back through ModoVentana and sets both horizontal axes. Times are TDateTime values counted
 * in days, so spans and dates add directly.
 */
#include "charts/DialogSetTimeEje.h"

#include "charts/base/TextosGrafico.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Textos.h"

#include <cmath>

TDialogSetTimeEje* DialogSetTimeEje = nullptr;

namespace {

constexpr int kAnchoCliente = 210;
constexpr int kAltoCliente = 394;

// Textos rows.
constexpr int kTxtModoVisual = 69;
constexpr int kTxtMinimo = 70;
constexpr int kTxtMinHora = 71;
constexpr int kTxtMinDia = 72;
constexpr int kTxtMaximo = 73; // starts with six blanks, under the radio button
constexpr int kTxtMaxHora = 74;
constexpr int kTxtMaxDia = 75;
constexpr int kTxtSpan = 76; // likewise
constexpr int kTxtDias = 77;
constexpr int kTxtHoras = 78;
constexpr int kTxtMinutos = 79;
constexpr int kTxtSegundos = 80;
// TextosLiterales rows.
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
constexpr int kLitTituloEscala = 195;
// Mensajes rows.
constexpr int kMsjRangoInvalido = 78;
constexpr int kMsjRangoMayorQueCero = 79;

// The three text tables share one layout, a pair of entries per row, one for each language: row 69
// is entries 138 and 139.
const AnsiString& Texto(int fila) {
    return Textos[2 * fila + IdiomaPrograma()];
}
const AnsiString& Literal(int fila) {
    return TextosLiterales[2 * fila + IdiomaPrograma()];
}
const AnsiString& Mensaje(int fila) {
    return Mensajes[2 * fila + IdiomaPrograma()];
}

// The form owns the label and frees it, while the parent sets its place: left and top count from
// the parent's corner. Edit splits the two roles the same way.
TLabel* Etiqueta(TForm* form, TWinControl* parent, int left, int top, const AnsiString& caption) {
    auto* l = new TLabel(form);
    l->setParent(parent);
    l->SetBounds(left, top, 0, 0);
    l->setCaption(caption);
    return l;
}

TEdit* Edit(TForm* form, TWinControl* parent, int left, int top, int width) {
    auto* e = new TEdit(form);
    e->setParent(parent);
    e->SetBounds(left, top, width, 21);
    return e;
}

TGroupBox* Grupo(TForm* form, int top, int height, const AnsiString& caption) {
    auto* g = new TGroupBox(form);
    g->setParent(form);
    g->SetBounds(8, top, 193, height);
    g->setCaption(caption);
    return g;
}

// Sits over the blanks that start its group's caption.
TRadioButton* Selector(TForm* form, const TGroupBox* grupo) {
    auto* r = new TRadioButton(form);
    r->setParent(form);
    // The parent is the form, not the group. HabilitarGrupo would otherwise disable the button
    // along with the group's edits, and the user could not switch back to that group. Sharing one
    // parent also makes the two radio buttons exclude each other. The position comes from the
    // group, so the button follows if the group is moved in the constructor.
    r->SetBounds(grupo->getLeft() + 8, grupo->getTop(), 16, 17);
    return r;
}

// Acts on the direct children only; the group box itself keeps its state.
void HabilitarGrupo(TGroupBox* grupo, bool habilitado) {
    for (int i = 0; i < grupo->getControlCount(); ++i)
        grupo->getControl(i)->setEnabled(habilitado);
}

// False for empty or non-integer text; v may be used only after true.
bool LeerEntero(const TEdit* edit, int& v) {
    return TryStrToInt(edit->getText(), v);
}

} // namespace

// modo is bound to ModoVentana and written on OK, so the caller's variable must outlive the
// dialog. The chart is used at once and again on OK, so it must be valid throughout.
TDialogSetTimeEje::TDialogSetTimeEje(TComponent* owner, int& modo, bool zoom, TChart* chart)
    : TForm(owner), Chart(chart), ModoVentana(modo) {
    DialogSetTimeEje = this;
    // Only the bottom axis is read; on OK the top axis receives the same range.
    Maximo = Chart->getBottomAxis()->getMaximum();
    Minimo = Chart->getBottomAxis()->getMinimum();
    Span = Maximo - Minimo;

    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(kAnchoCliente);
    setClientHeight(kAltoCliente);
    setCaption(Literal(kLitTituloEscala));

    LabelModoVisual = Etiqueta(this, this, 8, 8, Texto(kTxtModoVisual));
    ComboBoxModoVisual = new TComboBox(this);
    ComboBoxModoVisual->setParent(this);
    ComboBoxModoVisual->SetBounds(8, 26, 193, 21);
    ComboBoxModoVisual->setStyle(csDropDownList);
    // The order matters: index 0 is automatic and index 1 is the range, and the handlers test for
    // index 1.
    ComboBoxModoVisual->getItems()->Add("Auto");
    ComboBoxModoVisual->getItems()->Add("Rango");

    GroupBoxMinimo = Grupo(this, 58, 81, Texto(kTxtMinimo));
    LabelMinDia = Etiqueta(this, GroupBoxMinimo, 8, 22, Texto(kTxtMinDia));
    EditMinDay = Edit(this, GroupBoxMinimo, 56, 18, 33);
    EditMinMonth = Edit(this, GroupBoxMinimo, 94, 18, 33);
    EditMinYear = Edit(this, GroupBoxMinimo, 132, 18, 49);
    LabelMinHora = Etiqueta(this, GroupBoxMinimo, 8, 52, Texto(kTxtMinHora));
    EditMinHour = Edit(this, GroupBoxMinimo, 56, 48, 33);
    EditMinMinute = Edit(this, GroupBoxMinimo, 94, 48, 33);
    EditMinSecond = Edit(this, GroupBoxMinimo, 132, 48, 33);

    GroupBoxMaximo = Grupo(this, 148, 81, Texto(kTxtMaximo));
    LabelMaxDia = Etiqueta(this, GroupBoxMaximo, 8, 22, Texto(kTxtMaxDia));
    EditMaxDay = Edit(this, GroupBoxMaximo, 56, 18, 33);
    EditMaxMonth = Edit(this, GroupBoxMaximo, 94, 18, 33);
    EditMaxYear = Edit(this, GroupBoxMaximo, 132, 18, 49);
    LabelMaxHora = Etiqueta(this, GroupBoxMaximo, 8, 52, Texto(kTxtMaxHora));
    EditMaxHour = Edit(this, GroupBoxMaximo, 56, 48, 33);
    EditMaxMinute = Edit(this, GroupBoxMaximo, 94, 48, 33);
    EditMaxSecond = Edit(this, GroupBoxMaximo, 132, 48, 33);

    GroupBoxSpan = Grupo(this, 238, 117, Texto(kTxtSpan));
    LabelSpanDias = Etiqueta(this, GroupBoxSpan, 8, 22, Texto(kTxtDias));
    EditSpanDay = Edit(this, GroupBoxSpan, 72, 18, 49);
    LabelSpanHoras = Etiqueta(this, GroupBoxSpan, 8, 46, Texto(kTxtHoras));
    EditSpanHour = Edit(this, GroupBoxSpan, 72, 42, 33);
    LabelSpanMinutos = Etiqueta(this, GroupBoxSpan, 8, 70, Texto(kTxtMinutos));
    EditSpanMinute = Edit(this, GroupBoxSpan, 72, 66, 33);
    LabelSpanSegundos = Etiqueta(this, GroupBoxSpan, 8, 94, Texto(kTxtSegundos));
    EditSpanSecond = Edit(this, GroupBoxSpan, 72, 90, 33);

    RadioButtonMaximo = Selector(this, GroupBoxMaximo);
    RadioButtonSpan = Selector(this, GroupBoxSpan);
    // One button must be checked even when the dialog opens in automatic mode, since
    // HabilitarGrupos reads them as soon as the user picks the range. Span is that default.
    RadioButtonSpan->setChecked(true);

    ButtonOk = new TButton(this);
    ButtonOk->setParent(this);
    ButtonOk->SetBounds(24, 362, 75, 25);
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = new TButton(this);
    ButtonCancel->setParent(this);
    ButtonCancel->SetBounds(111, 362, 75, 25);
    ButtonCancel->setCaption(Literal(kLitCancelar));
    ButtonCancel->setCancel(true);
    ButtonCancel->setModalResult(mrCancel);

    // A zoomed chart changes only this working copy; the window's mode stays as it was until OK.
    ModoTrabajo = zoom ? 2 : ModoVentana;
    if (ModoTrabajo == 0) {
        ComboBoxModoVisual->setItemIndex(0);
        HabilitarRango(false);
    } else {
        // The radio button is set before HabilitarRango, which enables a group according to it.
        // Mode 1 picks the maximum; other nonzero modes pick the span.
        ComboBoxModoVisual->setItemIndex(1);
        (ModoTrabajo == 1 ? RadioButtonMaximo : RadioButtonSpan)->setChecked(true);
        HabilitarRango(true);
    }

    // Takes the edits as day, month, year, hour, minute, second. Milliseconds are dropped, so a
    // limit of 10:20:30.700 shows as 10:20:30, and an OK without edits applies the whole second.
    auto fecha = [](TDateTime t, TEdit* d, TEdit* m, TEdit* a, TEdit* h, TEdit* n, TEdit* s) {
        int anio, mes, dia, hora, minuto, segundo, ms;
        DecodeDate(t, anio, mes, dia);
        DecodeTime(t, hora, minuto, segundo, ms);
        for (auto [edit, v] : {std::pair{d, dia}, {m, mes}, {a, anio}, {h, hora}, {n, minuto}, {s, segundo}})
            edit->setText(IntToStr(v));
    };
    fecha(Minimo, EditMinDay, EditMinMonth, EditMinYear, EditMinHour, EditMinMinute, EditMinSecond);
    fecha(Maximo, EditMaxDay, EditMaxMonth, EditMaxYear, EditMaxHour, EditMaxMinute, EditMaxSecond);
    // To the nearest second, so that a span of whole hours never shows as 59:59.
    const long long segundos = std::llround(Span * 86400.0);
    // Each unit is what remains after the larger ones: 93784 seconds give 1 day, 2 hours, 3
    // minutes and 4 seconds.
    EditSpanDay->setText(IntToStr(segundos / 86400));
    EditSpanHour->setText(IntToStr(segundos % 86400 / 3600));
    EditSpanMinute->setText(IntToStr(segundos % 3600 / 60));
    EditSpanSecond->setText(IntToStr(segundos % 60));

    // Connected only now, so that presetting the controls above cannot run the handlers.
    ComboBoxModoVisual->OnChange = [this](TObject* s) { ComboBoxModoVisualChange(s); };
    RadioButtonMaximo->OnClick = [this](TObject* s) { RadioButtonClick(s); };
    RadioButtonSpan->OnClick = [this](TObject* s) { RadioButtonClick(s); };
}

TDialogSetTimeEje::~TDialogSetTimeEje() {
    if (DialogSetTimeEje == this) DialogSetTimeEje = nullptr;
}

// The minimum is needed by both range modes, so its group follows the mode alone. The maximum and
// span groups also depend on the radio buttons, which HabilitarGrupos settles.
void TDialogSetTimeEje::HabilitarRango(bool rango) {
    RadioButtonMaximo->setEnabled(rango);
    RadioButtonSpan->setEnabled(rango);
    HabilitarGrupo(GroupBoxMinimo, rango);
    if (rango) {
        HabilitarGrupos();
    } else {
        HabilitarGrupo(GroupBoxMaximo, false);
        HabilitarGrupo(GroupBoxSpan, false);
    }
}

// Leaves exactly one of the two groups enabled. To be called only in range mode, since it does not
// look at the combo box.
void TDialogSetTimeEje::HabilitarGrupos() {
    const bool maximo = RadioButtonMaximo->getChecked();
    HabilitarGrupo(GroupBoxMaximo, maximo);
    HabilitarGrupo(GroupBoxSpan, !maximo);
}

void TDialogSetTimeEje::ComboBoxModoVisualChange(TObject*) {
    HabilitarRango(ComboBoxModoVisual->getItemIndex() == 1);
}

void TDialogSetTimeEje::RadioButtonClick(TObject*) {
    HabilitarGrupos();
}

// Joins six edits into one date-time. The encoders run only once all six numbers have been read,
// and they refuse impossible values such as 31 April or minute 60. t is written only on success.
bool TDialogSetTimeEje::LeerFecha(TEdit* dia, TEdit* mes, TEdit* anio, TEdit* hora, TEdit* minuto,
                                  TEdit* segundo, TDateTime& t) const {
    int d, m, a, h, n, s;
    TDateTime fecha, tiempo;
    if (!LeerEntero(dia, d) || !LeerEntero(mes, m) || !LeerEntero(anio, a) || !LeerEntero(hora, h) ||
        !LeerEntero(minuto, n) || !LeerEntero(segundo, s) || !TryEncodeDate(a, m, d, fecha) ||
        !TryEncodeTime(h, n, s, 0, tiempo))
        return false;
    // The date is whole days and the time a fraction of a day, so noon adds 0.5.
    t = fecha + tiempo;
    return true;
}

void TDialogSetTimeEje::ButtonOkClick(TObject*) {
    // Only the edits of the chosen mode are read; bad text left in a disabled group does not block
    // OK.
    if (ComboBoxModoVisual->getItemIndex() != 1) {
        ModoTrabajo = 0;
    } else {
        TDateTime minimo;
        if (!LeerFecha(EditMinDay, EditMinMonth, EditMinYear, EditMinHour, EditMinMinute, EditMinSecond,
                       minimo)) {
            ShowMessage(Mensaje(kMsjRangoInvalido));
            return;
        }
        if (RadioButtonMaximo->getChecked()) {
            TDateTime maximo;
            if (!LeerFecha(EditMaxDay, EditMaxMonth, EditMaxYear, EditMaxHour, EditMaxMinute, EditMaxSecond,
                           maximo)) {
                ShowMessage(Mensaje(kMsjRangoInvalido));
                return;
            }
            // Equal limits are refused too, as the axis needs a range longer than zero.
            if (!(maximo > minimo)) {
                ShowMessage(Mensaje(kMsjRangoMayorQueCero));
                return;
            }
            ModoTrabajo = 1;
            Minimo = minimo;
            Maximo = maximo;
            Span = maximo - minimo;
        } else {
            int dias, h, n, s;
            TDateTime tiempo;
            // The hours, minutes and seconds must form a time of day, so 36 hours have to be
            // entered as 1 day and 12 hours. The days have no limit of their own here.
            if (!LeerEntero(EditSpanDay, dias) || !LeerEntero(EditSpanHour, h) ||
                !LeerEntero(EditSpanMinute, n) || !LeerEntero(EditSpanSecond, s) ||
                !TryEncodeTime(h, n, s, 0, tiempo)) {
                ShowMessage(Mensaje(kMsjRangoInvalido));
                return;
            }
            // 1 day and 12 hours give 1.5. A negative day count, such as -1 with 12 hours, gives
            // -0.5 and is caught by the next check.
            const double span = dias + tiempo;
            if (!(span > 0)) {
                ShowMessage(Mensaje(kMsjRangoMayorQueCero));
                return;
            }
            ModoTrabajo = 2;
            Minimo = minimo;
            Span = span;
            // The axes take two limits, so the span is turned into a maximum here.
            Maximo = minimo + span;
        }
    }
    // Reached only when the input is good, as each fault above returns first. This changes the
    // window's own variable.
    ModoVentana = ModoTrabajo;
    // Done before the axes are set, because undoing the zoom restores earlier scales and would
    // otherwise replace the new range.
    Chart->UndoZoom();
    for (TChartAxis* eje : {Chart->getBottomAxis(), Chart->getTopAxis()}) {
        if (ModoTrabajo == 0)
            eje->setAutomatic(true);
        else
            eje->SetMinMax(Minimo, Maximo);
    }
    setModalResult(mrOk);
}
