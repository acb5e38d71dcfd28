/*
 * Supplies the shared steps of the configuration dialogs: finding the active machine, building the
 * common buttons and panel, guarding the parse, checking rules, finishing the write and laying out
 * the form. A derived constructor creates its controls, reads its group, calls Presentar and then
 * a layout method; its OK handler chains Interpretar, Regla and Concluir, leaving at the first one
 * that returns false. Each of those three shows its own message, so callers just return.
 */
#include "setup_dialogs/DialogoConfigPlaca.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/Presentacion.h"

#include <algorithm>

namespace {

constexpr int kAltoBoton = 25;
constexpr int kAnchoBoton = 75;

} // namespace

TMaquina* TDialogoConfigPlaca::MaquinaActiva() {
    // Without settings the first machine is taken. An index outside 0 to 3 gives null instead of
    // reading past the table: 3 is the last slot, 4 yields null.
    const int i = Entorno ? Entorno->Config.MaquinaActiva : 0;
    return i >= 0 && i < 4 ? Maquinas[i] : nullptr;
}

TDialogoConfigPlaca::TDialogoConfigPlaca(TComponent* owner)
    : TForm(owner), Maquina(MaquinaActiva()), Modelo(Maquina ? Maquina->getModelo() : -1) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    // First, so that whatever it stands in for lies over it.
    Panel_NoValidConfMaq = new TPanel(this);
    Panel_NoValidConfMaq->setName("Panel_NoValidConfMaq");
    Panel_NoValidConfMaq->setParent(this);
    Panel_NoValidConfMaq->setBevelOuter(bvNone);
    Panel_NoValidConfMaq->setVisible(false);

    ButtonOk = new TButton(this);
    ButtonOk->setName("ButtonOk");
    ButtonOk->setParent(this);
    // The lambda makes a virtual call at click time, when the derived object is complete, so each
    // dialog's own handler runs.
    ButtonOk->OnClick = [this](TObject* sender) { ButtonOkClick(sender); };
    ButtonCancel = new TButton(this);
    ButtonCancel->setName("ButtonCancel");
    ButtonCancel->setParent(this);
    ButtonCancel->setModalResult(mrCancel);
    // Makes the Esc key act as this button.
    ButtonCancel->setCancel(true);
}

void TDialogoConfigPlaca::Presentar(bool leido, TControl* editables) {
    // Nothing here shows the group or enables OK again, so a failed read holds for the life of the
    // dialog.
    if (!leido) {
        editables->setVisible(false);
        ButtonOk->setEnabled(false);
        Panel_NoValidConfMaq->setCaption(TPresentacion::Literal(filas::SinConfigValida));
        Panel_NoValidConfMaq->setVisible(true);
    }
    ButtonOk->setCaption(TPresentacion::Literal(filas::Ok));
    ButtonCancel->setCaption(TPresentacion::Literal(filas::Cancelar));
}

bool TDialogoConfigPlaca::Interpretar(const std::function<void()>& leer, int mensaje) {
    try {
        leer();
        return true;
    } catch (const EConvertError&) {
        ShowMessage(TPresentacion::Mensaje(mensaje));
        return false;
    }
}

bool TDialogoConfigPlaca::Regla(bool cumple, const AnsiString& campo, TMensajeRegla::TRelacion relacion,
                                const AnsiString& final) {
    if (cumple) return true;
    ShowMessage(TMensajeRegla::Componer(campo, relacion, final));
    return false;
}

bool TDialogoConfigPlaca::Concluir(bool escrito, bool placaLaToma, int disp) {
    // The order matters: a write that the board takes but did not get ends here before
    // GuardarConfigPlaca runs, so the board is not told to store a group it never received. When
    // placaLaToma is false, an unsent write is ignored and the store alone decides.
    if ((placaLaToma && !escrito) || !Maquina || !Maquina->GuardarConfigPlaca(disp)) {
        AvisarConexion();
        return false;
    }
    setModalResult(mrOk);
    return true;
}

void TDialogoConfigPlaca::AvisarConexion() {
    ShowMessage(TPresentacion::Mensaje(filas::MsgRevisarConexion));
}

// ---- components and layout ----

TGroupBox* TDialogoConfigPlaca::NuevoGrupo(TWinControl* padre, const char* nombre) {
    // The dialog owns the new control whatever padre is; padre only decides where it appears. The
    // other three creators work the same way.
    auto* g = new TGroupBox(this);
    g->setName(nombre);
    g->setParent(padre);
    return g;
}

TLabel* TDialogoConfigPlaca::NuevaEtiqueta(TWinControl* padre, const char* nombre) {
    auto* l = new TLabel(this);
    l->setName(nombre);
    l->setParent(padre);
    return l;
}

TEdit* TDialogoConfigPlaca::NuevoEdit(TWinControl* padre, const char* nombre) {
    auto* e = new TEdit(this);
    e->setName(nombre);
    e->setParent(padre);
    e->setWidth(90);
    return e;
}

TCheckBox* TDialogoConfigPlaca::NuevaCasilla(TWinControl* padre, const char* nombre) {
    auto* c = new TCheckBox(this);
    c->setName(nombre);
    c->setParent(padre);
    return c;
}

int TDialogoConfigPlaca::AnchoTexto(const AnsiString& texto) {
    // A throwaway label without owner or parent, relying on the label sizing itself to its
    // caption.
    TLabel medida(nullptr);
    medida.setCaption(texto);
    return medida.getWidth();
}

TDialogoConfigPlaca::TTamano TDialogoConfigPlaca::DisponerFilas(const std::vector<TFila>& filas, int x,
                                                                int y) {
    // First pass: the widest label among the visible rows fixes one left edge for all edits.
    // Hidden rows count neither here nor below, so they leave no gap.
    int columna = 0;
    for (const TFila& f : filas)
        if (f.etiqueta && f.control->getVisible()) columna = std::max(columna, f.etiqueta->getWidth());
    // With x = 12 and a widest label of 100, the edits start at 120; an edit 90 wide then makes
    // the block 120 - 12 + 90 = 198 wide.
    const int xEdit = x + columna + 8;
    int abajo = y, ancho = 0;
    for (const TFila& f : filas) {
        if (!f.control->getVisible()) continue;
        if (f.etiqueta) {
            f.etiqueta->setLeft(x);
            f.etiqueta->setTop(abajo + 3);
            f.control->setLeft(xEdit);
            f.control->setTop(abajo);
            ancho = std::max(ancho, xEdit - x + f.control->getWidth());
            // A row advances by at least 21 + 6 = 27, even if its control is lower.
            abajo += std::max(f.control->getHeight(), 21) + 6;
        } else {
            // A check box is sized from its caption, with 28 added for the box and spacing; other
            // lone controls keep their own size.
            if (auto* c = dynamic_cast<TCheckBox*>(f.control))
                c->SetBounds(x, abajo, AnchoTexto(c->getCaption()) + 28, 17);
            else
                f.control->SetBounds(x, abajo, f.control->getWidth(), f.control->getHeight());
            ancho = std::max(ancho, f.control->getWidth());
            abajo += f.control->getHeight() + 7;
        }
    }
    // Takes off the gap after the last row: two edits 21 high advance 54 and return 48. With no
    // visible rows the difference is -6, which the maximum turns into 0.
    return {ancho, std::max(0, abajo - y - 6)};
}

void TDialogoConfigPlaca::DisponerGrupo(TGroupBox* grupo, const std::vector<TFila>& filas) {
    const TTamano t = DisponerFilas(filas, 12, 22);
    grupo->SetBounds(Margen, Margen, std::max(t.ancho + 24, 300), t.alto + 22 + 12);
    // The panel takes the exact place of the group, so its text appears where the hidden edits
    // would be.
    Panel_NoValidConfMaq->SetBounds(grupo->getLeft(), grupo->getTop(), grupo->getWidth(), grupo->getHeight());
    DisponerForm(grupo->getWidth(), grupo->getHeight());
}

void TDialogoConfigPlaca::DisponerForm(int ancho, int alto) {
    // For an area 300 wide and 82 high the buttons sit at 8 + 82 + 10 = 100, Cancel at 233 to end
    // flush with the area's right edge and OK at 150; the client area becomes 316 by 133.
    const int y = Margen + alto + 10;
    ButtonCancel->SetBounds(Margen + ancho - kAnchoBoton, y, kAnchoBoton, kAltoBoton);
    ButtonOk->SetBounds(ButtonCancel->getLeft() - 8 - kAnchoBoton, y, kAnchoBoton, kAltoBoton);
    setClientWidth(ancho + 2 * Margen);
    setClientHeight(y + kAltoBoton + Margen);
}
