/*
 * Builds the dialog's controls by hand and converts between the stored fraction and the listed
 * percentages. The constructor turns Entorno->Config.ResolucionHistograma into whole percent to
 * preselect an entry. ButtonOkClick goes the other way, then saves through Entorno before it sets
 * the modal result.
 */
#include "charts/DialogSetResolucionHistograma.h"

#include "charts/base/TextosGrafico.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <cmath>
#include <iterator>

TDialogSetResolucionHistograma* DialogSetResolucionHistograma = nullptr;

namespace {

// TextosLiterales rows.
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
constexpr int kLitResolucionHistograma = 197;
constexpr int kLitResolucion = 198;

constexpr int kResoluciones[] = {1, 2, 5, 10, 20, 50}; // percent

const AnsiString& Literal(int fila) {
    // Each row holds one entry per language, side by side: row 187 is entry 374 for language 0 and
    // 375 for language 1.
    return TextosLiterales[2 * fila + IdiomaPrograma()];
}

template <class T> T* Crear(TForm* form, int left, int top, int width, int height) {
    // The form is the owner as well as the parent, so it frees the control.
    T* c = new T(form);
    c->setParent(form);
    c->SetBounds(left, top, width, height);
    return c;
}

// To 4 decimals, halves away from zero.
double Redondear4(double v) {
    // 0.05 becomes 500.5, is cut to 500 and returns as 0.05.
    return std::trunc(v * 10000 + (v > 0 ? 0.5 : -0.5)) * 0.0001;
}

} // namespace

TDialogSetResolucionHistograma::TDialogSetResolucionHistograma(TComponent* owner) : TForm(owner) {
    DialogSetResolucionHistograma = this;
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(218);
    setClientHeight(90);
    setCaption(Literal(kLitResolucionHistograma));

    LabelResolution = Crear<TLabel>(this, 12, 20, 0, 0);
    LabelResolution->setCaption(Format("%s [%%]:", Literal(kLitResolucion)));
    ComboBoxResolucionGrafDistribDisp = Crear<TComboBox>(this, 126, 16, 80, 21);
    ComboBoxResolucionGrafDistribDisp->setStyle(csDropDownList);
    for (int r : kResoluciones)
        ComboBoxResolucionGrafDistribDisp->getItems()->Add(IntToStr(r));

    ButtonOk = Crear<TButton>(this, 22, 54, 75, 25);
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, 121, 54, 75, 25);
    ButtonCancel->setCaption(Literal(kLitCancelar));
    ButtonCancel->setCancel(true);
    ButtonCancel->setModalResult(mrCancel);

    // Without Entorno the width counts as 0, which matches no entry.
    const double guardada = Entorno ? Entorno->Config.ResolucionHistograma : 0.0;
    // 0.05 gives 5 and selects index 2; 0.07 gives 7, which is not listed, so the index stays -1.
    const double porcentaje = std::trunc(guardada * 100);
    int indice = -1;
    for (int i = 0; i < static_cast<int>(std::size(kResoluciones)); ++i)
        if (porcentaje == kResoluciones[i]) indice = i;
    ComboBoxResolucionGrafDistribDisp->setItemIndex(indice);
}

TDialogSetResolucionHistograma::~TDialogSetResolucionHistograma() {
    // A later instance may have taken over the pointer, which must then stay.
    if (DialogSetResolucionHistograma == this) DialogSetResolucionHistograma = nullptr;
}

void TDialogSetResolucionHistograma::ButtonOkClick(TObject*) {
    // Read before anything is stored, so a failed conversion leaves the settings untouched.
    const double v = StrToFloat(ComboBoxResolucionGrafDistribDisp->getText()) * 0.01;
    if (!Entorno) return;
    Entorno->Config.ResolucionHistograma = Redondear4(v);
    Entorno->Guardar();
    setModalResult(mrOk);
}
