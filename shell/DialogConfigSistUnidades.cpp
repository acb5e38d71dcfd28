/*
 * Lets the user pick one of two unit systems and stores the choice in the program settings. The
 * constructor builds the controls in code and ticks the button that matches Entorno->Config, so
 * Entorno must exist before the dialog is created. OK runs ButtonOkClick, which writes the
 * settings and then ends the dialog; Cancel ends it through its modal result alone and changes
 * nothing.
 */
#include "shell/DialogConfigSistUnidades.h"

#include "records/Entorno.h"
#include "shell/Comun.h"

TDialogConfigSistUnidades* DialogConfigSistUnidades = nullptr;

namespace {

// Textos rows, then TextosLiterales rows.
constexpr int kTxtSistemaUnidades = 60; // "Unit system"
constexpr int kTxtMetrico = 61;
constexpr int kTxtImperial = 62;
constexpr int kLitSistemaUnidades = 363; // "Unit system"
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;

// Values held in Config.SistemaUnidades; renumbering them would change the meaning of settings
// already saved.
constexpr int kMetrico = 0;
constexpr int kImperial = 1;

} // namespace

TDialogConfigSistUnidades::TDialogConfigSistUnidades(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(241);
    setClientHeight(129);
    setCaption(shell::Literal(kLitSistemaUnidades));

    GroupBoxUnitSystem = new TGroupBox(this);
    GroupBoxUnitSystem->setParent(this);
    GroupBoxUnitSystem->SetBounds(8, 8, 225, 77);
    GroupBoxUnitSystem->setCaption(shell::Texto(kTxtSistemaUnidades));

    // Both buttons get the group box as parent, which makes them exclude each other.
    auto radio = [this](int top, int fila, bool marcado) {
        auto* r = new TRadioButton(this);
        r->setParent(GroupBoxUnitSystem);
        r->SetBounds(16, top, 193, 17);
        r->setCaption(shell::Texto(fila));
        r->setChecked(marcado);
        return r;
    };
    // A stored value other than 0 or 1, such as 2, leaves both buttons unticked.
    const int sistema = Entorno->Config.SistemaUnidades;
    RadioButtonUnitSystemMetrico = radio(24, kTxtMetrico, sistema == kMetrico);
    RadioButtonUnitSystemImperial = radio(48, kTxtImperial, sistema == kImperial);

    ButtonOk = new TButton(this);
    ButtonOk->setParent(this);
    ButtonOk->SetBounds(40, 94, 75, 25);
    ButtonOk->setCaption(shell::Literal(kLitOk));
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };

    ButtonCancel = new TButton(this);
    ButtonCancel->setParent(this);
    ButtonCancel->SetBounds(126, 94, 75, 25);
    ButtonCancel->setCaption(shell::Literal(kLitCancelar));
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);
}

// Only the unit system changes: every stored value stays as it is, in metric units.
void TDialogConfigSistUnidades::ButtonOkClick(TObject*) {
    // With neither button ticked the copy keeps the old value, so OK stores it unchanged.
    TConfigEntorno copia = Entorno->Config;
    if (RadioButtonUnitSystemMetrico->getChecked())
        copia.SistemaUnidades = kMetrico;
    else if (RadioButtonUnitSystemImperial->getChecked())
        copia.SistemaUnidades = kImperial;
    Entorno->Config = copia;
    Entorno->Guardar();
    setModalResult(mrOk);
}
