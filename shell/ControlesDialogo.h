/*
 * Creates dialog controls already placed and filled in, and sets or clears flag bits. The form
 * passed to a maker owns the new control and frees it, so the returned pointer is for use and not
 * for deleting. NuevosBotonesOkCancelar builds on NuevoBoton and needs a dialog class with
 * ButtonOk, ButtonCancel and ButtonOkClick.
 */
#pragma once
// Small makers of the controls the environment dialogs lay out by hand: each control belongs to the form
// and sits in the given parent.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>

namespace shell {

// Changes palabra in place and leaves its other bits alone: 5 with bit 2 set becomes 7, and 5 with
// bit 4 cleared becomes 1.
inline void Bit(std::uint32_t& palabra, std::uint32_t bit, bool puesto) {
    palabra = puesto ? palabra | bit : palabra & ~bit;
}

inline TGroupBox* NuevoGrupo(TForm* form, TWinControl* padre, int left, int top, int width, int height,
                             const AnsiString& caption) {
    auto* g = new TGroupBox(form);
    g->setParent(padre);
    g->SetBounds(left, top, width, height);
    g->setCaption(caption);
    return g;
}

inline TCheckBox* NuevaCaja(TForm* form, TWinControl* padre, int left, int top, int width,
                            const AnsiString& caption, bool marcada) {
    auto* c = new TCheckBox(form);
    c->setParent(padre);
    c->SetBounds(left, top, width, 17);
    c->setCaption(caption);
    c->setChecked(marcada);
    return c;
}

inline TLabel* NuevaEtiqueta(TForm* form, TWinControl* padre, int left, int top, const AnsiString& caption) {
    auto* l = new TLabel(form);
    l->setParent(padre);
    // The zero size is provisional: a label sizes itself to its caption by default.
    l->SetBounds(left, top, 0, 0);
    l->setCaption(caption);
    return l;
}

inline TEdit* NuevoEdit(TForm* form, TWinControl* padre, int left, int top, int width,
                        const AnsiString& texto) {
    auto* e = new TEdit(form);
    e->setParent(padre);
    e->SetBounds(left, top, width, 21);
    e->setText(texto);
    return e;
}

inline TButton* NuevoBoton(TForm* form, TWinControl* padre, int left, int top, int width,
                           const AnsiString& caption) {
    auto* b = new TButton(form);
    b->setParent(padre);
    b->SetBounds(left, top, width, 25);
    b->setCaption(caption);
    return b;
}

// OK (the default button, running ok) and Cancel (Esc, modal result Cancel) side by side.
template <class TDialogo>
void NuevosBotonesOkCancelar(TDialogo* form, int left, int top, const AnsiString& ok,
                             const AnsiString& cancelar) {
    // OK gets no modal result, so the dialog stays open until ButtonOkClick ends it and can refuse
    // bad input.
    form->ButtonOk = NuevoBoton(form, form, left, top, 75, ok);
    form->ButtonOk->setDefault(true);
    form->ButtonOk->OnClick = [form](TObject* s) { form->ButtonOkClick(s); };
    // The step of 86 is the 75 of the OK button plus a gap of 11: with left at 100, OK ends at 175
    // and Cancel starts at 186.
    form->ButtonCancel = NuevoBoton(form, form, left + 86, top, 75, cancelar);
    form->ButtonCancel->setModalResult(mrCancel);
    form->ButtonCancel->setCancel(true);
}

} // namespace shell
