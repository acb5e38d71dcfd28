#pragma once
// Answers a set-up dialog as an operator would: edits typed into, check boxes clicked (their page brought to
// the front first), ButtonOk pressed; and reads what the dialog then showed.

#include "platform/vcl/PageControl.h"
#include "platform/vcl/RadioGroup.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingInput.h"
#include "setup_dialogs/DialogoConfigPlaca.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A control by its name and what to leave in it (UTF-8): the text of an edit, "[x]" / "[ ]" for a check box,
// the item index of a radio group.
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
        } else if (auto* grupo = dynamic_cast<TRadioGroup*>(c)) {
            TControl* boton = grupo->getControl(std::stoi(t.texto));
            AlFrente(boton);
            vcl::testing::MouseClick(boton, mbLeft, TShiftState(), 7, boton->getHeight() / 2);
        } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
            const AnsiString texto = AnsiString::FromUtf8(t.texto);
            edit->setText("");
            if (escribir) {
                AlFrente(edit);
                vcl::testing::TypeText(edit, texto);
                ASSERT_EQ(edit->getText(), texto) << t.control << " took no keys";
            } else {
                edit->setText(texto);
            }
        } else {
            FAIL() << t.control << " is neither an edit, a check box nor a radio group";
        }
    }
}

// What a control shows, in the terms of TTecleo.
inline std::string Contenido(TForm& f, const char* nombre) {
    TComponent* c = f.FindComponent(nombre);
    if (auto* casilla = dynamic_cast<TCheckBox*>(c)) return casilla->getChecked() ? "[x]" : "[ ]";
    if (auto* grupo = dynamic_cast<TRadioGroup*>(c)) return std::to_string(grupo->getItemIndex());
    if (auto* edit = dynamic_cast<TEdit*>(c)) return edit->getText().ToUtf8();
    return "(no control " + std::string(nombre) + ")";
}

inline void VerContenidos(TForm& f, const std::vector<TTecleo>& esperados) {
    for (const TTecleo& t : esperados)
        EXPECT_EQ(Contenido(f, t.control), t.texto) << t.control;
}
