/*
 * Lets the user type or capture the traverse tare and hands it to the machine on OK. The
 * constructor builds the controls, wires their handlers and shows the tare in force. Until OK, the
 * edit is the sole holder of a new value: the capture button writes there, and OK parses it back
 * through the same Valores object that displayed it.
 */
#include "setup_dialogs/DialogTaraPosTrav.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/Presentacion.h"

TDialogTaraPosTrav* DialogTaraPosTrav = nullptr;

namespace {

constexpr int kLitPosActual = 298; // "Current pos"
constexpr int kMargen = 8;
constexpr int kAnchoBoton = 75;
constexpr int kAltoBoton = 25;

// The owner and the parent differ: the dialog owns each button, while padre is the control that
// contains it, either the group box or the dialog itself.
TButton* Boton(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* b = new TButton(owner);
    b->setName(nombre);
    b->setParent(padre);
    return b;
}

} // namespace

TDialogTaraPosTrav::TDialogTaraPosTrav(TComponent* owner) : TVentanaHerramienta(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    GroupBoxTara = new TGroupBox(this);
    GroupBoxTara->setName("GroupBoxTara");
    GroupBoxTara->setParent(this);
    LabelTara = new TLabel(this);
    LabelTara->setName("LabelTara");
    LabelTara->setParent(GroupBoxTara);
    EditTara = new TEdit(this);
    EditTara->setName("EditTara");
    EditTara->setParent(GroupBoxTara);
    ButtonGetPosAct = Boton(this, GroupBoxTara, "ButtonGetPosAct");
    ButtonOk = Boton(this, this, "ButtonOk");
    ButtonCancel = Boton(this, this, "ButtonCancel");
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);
    ButtonGetPosAct->OnClick = [this](TObject* s) { ButtonGetPosActClick(s); };
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel->OnClick = [this](TObject* s) { ButtonCancelClick(s); };

    using P = TPresentacion;
    ButtonOk->setCaption(P::Literal(filas::Ok));
    ButtonCancel->setCaption(P::Literal(filas::Cancelar));
    ButtonGetPosAct->setCaption(P::Literal(kLitPosActual));
    LabelTara->setCaption(P::Literal(filas::Tara) + ": [" + P::Unidad(filas::UnidadLongitud) + "]");
    // With no machine the edit starts at 0.
    Valores.Mostrar(EditTara, Maquina ? Maquina->getCeroPosTrav() : 0.0, TMagnitud::Longitud);

    LabelTara->SetBounds(12, 27, LabelTara->getWidth(), LabelTara->getHeight());
    // The edit starts 8 pixels after the label, so the caption must be set before this width is
    // taken; a longer translation then pushes the edit and the button right and widens the dialog.
    const int xEdit = 12 + LabelTara->getWidth() + 8;
    EditTara->SetBounds(xEdit, 24, 90, 21);
    ButtonGetPosAct->SetBounds(xEdit + 90 + 8, 22, 90, kAltoBoton);
    const int ancho = ButtonGetPosAct->getLeft() + ButtonGetPosAct->getWidth() + 12;
    GroupBoxTara->SetBounds(kMargen, kMargen, ancho, 22 + kAltoBoton + 12);
    // The box is 22 + 25 + 12 = 59 high, so the buttons sit at 8 + 59 + 10 = 77 and the client
    // height comes to 77 + 25 + 8 = 110.
    const int y = kMargen + GroupBoxTara->getHeight() + 10;
    ButtonCancel->SetBounds(kMargen + ancho - kAnchoBoton, y, kAnchoBoton, kAltoBoton);
    ButtonOk->SetBounds(ButtonCancel->getLeft() - 8 - kAnchoBoton, y, kAnchoBoton, kAltoBoton);
    setClientWidth(ancho + 2 * kMargen);
    setClientHeight(y + kAltoBoton + kMargen);
}

// The position before the tare: taken as the tare, the present position reads 0.
void TDialogTaraPosTrav::ButtonGetPosActClick(TObject*) {
    double bruta = 0;
    // If there is no machine or no position can be had, the edit keeps its text.
    if (Maquina && Maquina->getPosicion(nullptr, &bruta))
        Valores.Mostrar(EditTara, bruta, TMagnitud::Longitud);
}

void TDialogTaraPosTrav::ButtonOkClick(TObject*) {
    double tara = 0;
    try {
        // Text that is not a number raises EConvertError; the handler then returns before anything
        // is stored, and the dialog stays open for a correction.
        tara = Valores.Leer(EditTara, TMagnitud::Longitud);
    } catch (const EConvertError&) {
        ShowMessage(TPresentacion::Mensaje(filas::MsgValoresInvalidos));
        return;
    }
    if (TMaquina* m = Maquina.get()) {
        m->setCeroPosTrav(tara);
        // Not reported: the program's closing writes every machine file again and tells a failure then.
        m->GuardarCfg();
    }
    setModalResult(mrOk);
    Close();
}

// A captured position needs no undoing here, since it went no further than the edit.
void TDialogTaraPosTrav::ButtonCancelClick(TObject*) {
    Close();
}
