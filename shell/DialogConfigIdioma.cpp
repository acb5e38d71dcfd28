#include "shell/DialogConfigIdioma.h"

#include "records/Entorno.h"
#include "records/Textos.h"
#include "shell/Comun.h"

TDialogConfigIdioma* DialogConfigIdioma = nullptr;

namespace {

// Textos rows.
constexpr int kTxtIdiomasEnIngles = 90;  // "English", "Spanish"
constexpr int kTxtIdiomasEnEspanol = 91; // "Inglés", "Español"
constexpr int kTxtIdioma = 92;           // "Language"
constexpr int kTxtIdiomaDosPuntos = 93;  // "Language:"
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;

constexpr int kIdiomaDefecto = 1; // Spanish, as the settings' defaults

} // namespace

TDialogConfigIdioma::TDialogConfigIdioma(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(241);
    setClientHeight(105);
    setCaption(shell::Texto(kTxtIdioma));

    LabelIdioma = new TLabel(this);
    LabelIdioma->setParent(this);
    LabelIdioma->SetBounds(16, 16, 0, 0);
    LabelIdioma->setCaption(shell::Texto(kTxtIdiomaDosPuntos));

    ComboBoxIdiomaSelec = new TComboBox(this);
    ComboBoxIdiomaSelec->setParent(this);
    ComboBoxIdiomaSelec->SetBounds(16, 34, 209, 21);
    ComboBoxIdiomaSelec->setStyle(csDropDownList);
    // Both names come from the row of the language shown now.
    const int fila = shell::Idioma() == 0 ? kTxtIdiomasEnIngles : kTxtIdiomasEnEspanol;
    ComboBoxIdiomaSelec->getItems()->Add(Textos[2 * fila]);
    ComboBoxIdiomaSelec->getItems()->Add(Textos[2 * fila + 1]);
    ComboBoxIdiomaSelec->setItemIndex(Entorno->Config.Idioma); // none for a language out of range

    ButtonOk = new TButton(this);
    ButtonOk->setParent(this);
    ButtonOk->SetBounds(40, 68, 75, 25);
    ButtonOk->setCaption(shell::Literal(kLitOk));
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };

    ButtonCancel = new TButton(this);
    ButtonCancel->setParent(this);
    ButtonCancel->SetBounds(126, 68, 75, 25);
    ButtonCancel->setCaption(shell::Literal(kLitCancelar));
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);
}

// The save's own message tells of a failure, already in the new language; the dialog closes either way.
void TDialogConfigIdioma::ButtonOkClick(TObject*) {
    const int elegido = ComboBoxIdiomaSelec->getItemIndex();
    Entorno->Config.Idioma = elegido == 0 || elegido == 1 ? elegido : kIdiomaDefecto;
    Entorno->Guardar();
    setModalResult(mrOk);
}
