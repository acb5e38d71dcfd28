#pragma once
// Answers a set-up dialog as an operator would: edits typed into, check boxes clicked (their page brought to
// the front first), ButtonOk pressed; and reads what the dialog then showed.

#include "platform/vcl/PageControl.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingInput.h"
#include "setup_dialogs/DialogoConfigPlaca.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A control by its name and what to leave in it: the text of an edit, or "[x]" / "[ ]" for a check box.
struct TTecleo {
    const char* control;
    const char* texto;
};

inline const std::string kMarco = "          ";

inline void AlFrente(TControl* c) {
    for (TControl* p = c; p; p = p->getParent())
        if (auto* hoja = dynamic_cast<TTabSheet*>(p); hoja && hoja->getPageControl())
            hoja->getPageControl()->setActivePage(hoja);
}

inline void Pulsar(TControl* c) {
    AlFrente(c);
    vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

// Clicks the box's indicator when its state is not the one asked for.
inline void Marcar(TCheckBox* c, bool marcada) {
    AlFrente(c);
    if (c->getChecked() != marcada) vcl::testing::MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
}

// escribir: typed as keys (the edit must take input), else set as the edit's text.
inline void Teclear(TForm& f, const std::vector<TTecleo>& tecleos, bool escribir = false) {
    for (const TTecleo& t : tecleos) {
        TComponent* c = f.FindComponent(t.control);
        ASSERT_NE(c, nullptr) << t.control;
        if (auto* casilla = dynamic_cast<TCheckBox*>(c)) {
            Marcar(casilla, std::string(t.texto) == "[x]");
        } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
            edit->setText("");
            if (escribir) {
                AlFrente(edit);
                vcl::testing::TypeText(edit, t.texto);
                ASSERT_EQ(edit->getText(), t.texto) << t.control << " took no keys";
            } else {
                edit->setText(t.texto);
            }
        } else {
            FAIL() << t.control << " is neither an edit nor a check box";
        }
    }
}

inline TEdit* EditDe(TForm& f, const char* nombre) {
    return dynamic_cast<TEdit*>(f.FindComponent(nombre));
}

inline std::string TextoDe(TForm& f, const char* nombre) {
    TEdit* e = EditDe(f, nombre);
    return e ? e->getText().ToUtf8() : "(no edit " + std::string(nombre) + ")";
}
