/*
 * Drives one USB device object through three function pointers' worth of type knowledge kept out
 * of the dialog: TDispositivoConexion remembers which class it was built from, and the form sees
 * only a common set of calls. In the form, MostrarEstado sets Conectado and the controls that
 * depend on it, and LlenarLista then fills the box according to that state. The order matters,
 * because a list filled before the state is updated would be the one for the old state. Connecting
 * uses the box's index to pick a serial number from Series, so the two must be filled together.
 */
#include "setup_dialogs/DialogConexion.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/ParamConexion.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/Font.h"
#include "setup_dialogs/Presentacion.h"

#include <algorithm>
#include <cstring>

TDialogConexion* DialogConexion = nullptr;

namespace {

// Textos rows.
constexpr int kTxtConectar = 22;     // "Connect"
constexpr int kTxtDesconectar = 23;  // "Disconnect"
constexpr int kTxtConectado = 24;    // "Connected"
constexpr int kTxtDesconectado = 25; // "Disconnected"
// TextosLiterales rows.
constexpr int kLitDispositivoUsb = 364; // "USB device"
constexpr int kLitCerrar = 189;         // "Close"

constexpr int kMargen = 8;
constexpr int kAnchoBoton = 90;
constexpr int kAltoBoton = 25;

// Gives the operations of three classes one signature, so that a plain pointer can hold any of
// them. The static_cast is valid because each constructor stores the pointer for the very class of
// the object it receives.
template <class T> bool ConectarComo(TModuloExterno* d, const char* serie) {
    return static_cast<T*>(d)->ConectarNumSerie(serie);
}
template <class T> bool DesconectarComo(TModuloExterno* d) {
    return static_cast<T*>(d)->Desconectar();
}

} // namespace

// ---- the device object ----

TDispositivoConexion::TDispositivoConexion(TMaquina* maquina)
    : Modulo(maquina), Conectar_(&ConectarComo<TMaquina>), Desconectar_(&DesconectarComo<TMaquina>) {}

TDispositivoConexion::TDispositivoConexion(TPyrlo* modulo)
    : Modulo(modulo), Conectar_(&ConectarComo<TPyrlo>), Desconectar_(&DesconectarComo<TPyrlo>) {}

TDispositivoConexion::TDispositivoConexion(TKelCr* caja)
    : Modulo(caja), Conectar_(&ConectarComo<TKelCr>), Desconectar_(&DesconectarComo<TKelCr>) {}

bool TDispositivoConexion::getConectado() const {
    return Modulo && Modulo->getConectado();
}

// With no object the whole buffer is zeroed, so the caller never reads uninitialised bytes.
void TDispositivoConexion::getNumSerie(char (&out)[16]) const {
    if (Modulo)
        Modulo->getNumSerie(out);
    else
        std::memset(out, 0, sizeof out);
}

int TDispositivoConexion::ListarDispositivos(char (*series)[16], char (*descripciones)[64], int max) const {
    return Modulo ? Modulo->ListarDispositivos(series, descripciones, max) : 0;
}

bool TDispositivoConexion::ConectarNumSerie(const char* serie) const {
    return Modulo && Conectar_(Modulo, serie);
}

bool TDispositivoConexion::Desconectar() const {
    return Modulo && Desconectar_(Modulo);
}

// ---- the dialog ----

TDialogConexion::TDialogConexion(TComponent* owner, const TDispositivoConexion& dispositivo)
    : TForm(owner), Dispositivo(dispositivo) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    Dispositivo.getNumSerie(NumSerie);

    GroupBoxEstConexion = new TGroupBox(this);
    GroupBoxEstConexion->setName("GroupBoxEstConexion");
    GroupBoxEstConexion->setParent(this);
    Label_UsbDisp = new TLabel(this);
    Label_UsbDisp->setName("Label_UsbDisp");
    Label_UsbDisp->setParent(GroupBoxEstConexion);
    ComboBoxPuerto = new TComboBox(this);
    ComboBoxPuerto->setName("ComboBoxPuerto");
    ComboBoxPuerto->setParent(GroupBoxEstConexion);
    ComboBoxPuerto->setStyle(csDropDownList);
    ComboBoxPuerto->OnDropDown = [this](TObject* s) { ComboBoxPuertoDropDown(s); };
    ButtonConexion = new TButton(this);
    ButtonConexion->setName("ButtonConexion");
    ButtonConexion->setParent(GroupBoxEstConexion);
    ButtonConexion->OnClick = [this](TObject* s) { ButtonConexionClick(s); };
    LabelEstConexion = new TLabel(this);
    LabelEstConexion->setName("LabelEstConexion");
    LabelEstConexion->setParent(GroupBoxEstConexion);
    LabelEstConexion->setAutoSize(false);
    LabelEstConexion->setAlignment(taCenter);
    ButtonClose = new TButton(this);
    ButtonClose->setName("ButtonClose");
    ButtonClose->setParent(this);
    // The result closes the form and setCancel gives Esc the same effect. Closing undoes nothing:
    // a connection made here stays.
    ButtonClose->setModalResult(mrOk);
    ButtonClose->setCancel(true);

    using P = TPresentacion;
    ButtonClose->setCaption(P::Literal(kLitCerrar));
    Label_UsbDisp->setCaption(P::Etiqueta(P::Literal(kLitDispositivoUsb)));

    // Room for the longer caption of each pair, so neither state moves the controls.
    const int xCombo = 12 + Label_UsbDisp->getWidth() + 8;
    Label_UsbDisp->SetBounds(12, 27, Label_UsbDisp->getWidth(), Label_UsbDisp->getHeight());
    ComboBoxPuerto->SetBounds(xCombo, 24, 150, 21);
    // The width follows the translated label. A label 70 wide puts the box at 90 and makes the
    // group 252 wide; the button then starts at 150 and the state text runs from 12 to 142,
    // leaving 8 between them.
    const int ancho = xCombo + ComboBoxPuerto->getWidth() + 12;
    ButtonConexion->SetBounds(ancho - 12 - kAnchoBoton, 54, kAnchoBoton, kAltoBoton);
    LabelEstConexion->SetBounds(12, 58, ancho - 24 - kAnchoBoton - 8, 17);
    GroupBoxEstConexion->SetBounds(kMargen, kMargen, ancho, 54 + kAltoBoton + 12);
    const int y = kMargen + GroupBoxEstConexion->getHeight() + 10;
    ButtonClose->SetBounds(kMargen + ancho - 75, y, 75, kAltoBoton);
    setClientWidth(ancho + 2 * kMargen);
    setClientHeight(y + kAltoBoton + kMargen);

    MostrarEstado(Dispositivo.getConectado());
    LlenarLista();
}

void TDialogConexion::MostrarEstado(bool conectado) {
    using P = TPresentacion;
    Conectado = conectado;
    ComboBoxPuerto->setEnabled(!conectado);
    LabelEstConexion->setCaption(P::Texto(conectado ? kTxtConectado : kTxtDesconectado));
    LabelEstConexion->getFont()->setColor(conectado ? clGreen : clRed);
    ButtonConexion->setCaption(P::Texto(conectado ? kTxtDesconectar : kTxtConectar));
}

AnsiString TDialogConexion::Serie(const char (&serie)[16]) const {
    return TParamConexion::Campo(serie, sizeof serie);
}

void TDialogConexion::LlenarLista() {
    TStrings* items = ComboBoxPuerto->getItems();
    items->Clear();
    Cantidad = 0;
    // Cantidad stays 0 on this path, so the single entry shown here can never be taken as an index
    // into Series.
    if (Conectado) {
        Dispositivo.getNumSerie(NumSerie);
        items->Add(Serie(NumSerie));
        ComboBoxPuerto->setItemIndex(0);
        return;
    }
    // The count is forced into the arrays' range: 12 becomes 10 and a negative result becomes 0.
    Cantidad = std::clamp(Dispositivo.ListarDispositivos(Series, Descripciones, MaxDispositivos), 0,
                          MaxDispositivos);
    Dispositivo.getNumSerie(NumSerie);
    const AnsiString guardada = Serie(NumSerie);
    int elegida = -1;
    for (int i = 0; i < Cantidad; ++i) {
        items->Add(Serie(Series[i]));
        // The first match wins if a serial number appears twice. With A1, B7 and C3 listed and B7
        // stored, index 1 is chosen; with no match it is 0, and with an empty list -1.
        if (elegida < 0 && Serie(Series[i]) == guardada) elegida = i;
    }
    ComboBoxPuerto->setItemIndex(elegida >= 0 ? elegida : Cantidad > 0 ? 0 : -1);
}

void TDialogConexion::ComboBoxPuertoDropDown(TObject*) {
    LlenarLista();
}

void TDialogConexion::ButtonConexionClick(TObject*) {
    if (Conectado) {
        if (Dispositivo.Desconectar()) MostrarEstado(false);
    } else {
        const int i = ComboBoxPuerto->getItemIndex();
        // The range test covers an empty list, where the index is -1. The state changes only when
        // the device call reports success.
        if (i >= 0 && i < Cantidad && Dispositivo.ConectarNumSerie(Series[i])) MostrarEstado(true);
    }
    // Runs after failures too, so the box shows what is attached now.
    LlenarLista();
}
