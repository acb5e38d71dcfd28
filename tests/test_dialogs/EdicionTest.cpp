// What the frequency section and its sweep table show while the operator edits, before anything is stored:
// the dependent column, the mode switch by mouse and by keys, the row count and the row operations, the
// refused cells, the row menu, the pre-cycling edits and the stroke buttons.

#include "tests/test_dialogs/BancoDialogo.h"

namespace {

using namespace banco;
using vcl::testing::Answer;
using vcl::testing::ClickCell;
using vcl::testing::Script;

// One row of the edit table. Actions and expectations are functions because the table is filled
// before the window they look at is opened.
struct CasoEdicion {
    const char* porQue;
    double carrera; // of the machine's samples; 0: no machine
    int sistema;
    std::uint32_t opcionesExtra;
    std::function<void()> hacer;
    // What is shown then, each as a text.
    std::vector<std::pair<std::function<std::string()>, std::string>> esperado;
};

class Edicion : public BancoDialogo {
protected:
    // Runs one case in a window of its own. Units, options and machine are set before Abrir;
    // clearing Maquinas[0] first keeps a case with stroke 0 from inheriting the machine of the
    // case before.
    void Correr(const CasoEdicion& c) {
        SCOPED_TRACE(c.porQue);
        delete dlg;
        dlg = nullptr;
        Entorno->Config.SistemaUnidades = c.sistema;
        Entorno->Config.Opciones = kOpcEnsayoFrecuencia | kOpcEnsayoLineaProd | c.opcionesExtra;
        Maquinas[0] = nullptr;
        if (c.carrera != 0) Maquina(c.carrera);
        Abrir();
        // Reset after opening, so that Menus counts only the popups hacer brings up.
        vcl::testing::ResetPopups();
        c.hacer();
        for (const auto& [que, texto] : c.esperado)
            EXPECT_EQ(que(), texto);
        // A scripted answer that no message box took is a failure too: the expected message never
        // came.
        EXPECT_EQ(vcl::testing::PendingReplies(), 0u);
    }

    std::function<std::string()> Cel(int col, int row) {
        return [this, col, row] { return Texto(col, row); };
    }
    std::function<std::string()> Sel() {
        return [this] { return std::to_string(G()->getCol()) + "," + std::to_string(G()->getRow()); };
    }
    // Takes a function that finds the edit, not the edit itself: each case gets a new window, and
    // a pointer stored in the table would not belong to it.
    static std::function<std::string()> De(std::function<TEdit*()> edit) {
        return [edit] { return edit()->getText().str(); };
    }
    static std::function<std::string()> Si(std::function<bool()> f) {
        return [f] { return f() ? "yes" : "no"; };
    }
    // Popups opened, then the state of insert and delete: "1 -+" reads as one popup, insert
    // disabled, delete enabled.
    std::function<std::string()> Menus() {
        return [this] {
            return std::to_string(vcl::testing::PopupCount()) +
                   (T().MenuItemInsertarFila->getEnabled() ? " +" : " -") +
                   (T().MenuItemEliminarFila->getEnabled() ? "+" : "-");
        };
    }
    // Three frequency rows 1, 2, 3 Hz with steps 0.5, 0.25 and limits 10 x row + column.
    void TresFilas() {
        // The rows must be shown before they are typed into. Row 1 gets no step, because its step
        // cell is refused and holds a fixed text.
        Filas(3);
        for (int r = 1; r <= 3; ++r) {
            Celda(1, r, std::to_string(r));
            if (r > 1) Celda(0, r, r == 2 ? "0.5" : "0.25");
        }
        // Each limit names its own place, 23 for row 2 column 3 and 36 for row 3 column 6, so the
        // insert and delete cases can tell whether hidden cells moved with their row.
        for (int r = 1; r <= 3; ++r)
            for (int c = 3; c <= 6; ++c)
                G()->setCells(c, r, std::to_string(10 * r + c).c_str()); // hidden in a frequency test
    }
};

// Peak velocity is pi x stroke x frequency: 2 Hz on 50 mm gives 3.1416 x 50 x 2 = 314.16 mm/s, and
// the imperial case divides that by 25.4 to show 12.368 in/s. Steps and pre-cycling values convert
// by the same rule.
TEST_F(Edicion, WhatTheSectionShowsWhileTheOperatorEdits) {
    const CasoEdicion casos[] = {
        {"frequency typed, its velocity follows",
         50,
         0,
         0,
         [this] { Celda(1, 1, "2"); },
         {{Cel(2, 1), "314.16"}}},
        {"velocity typed, its frequency follows",
         50,
         0,
         0,
         [this] {
             // Velocity mode comes first, as column 2 cannot be selected in frequency mode. 100 /
             // (3.1416 x 50) gives 0.63662 Hz.
             Marcar(S().RadioButtonVpEnsDin);
             Celda(2, 1, "100");
         },
         {{Cel(1, 1), "0.63662"}, {Cel(0, 0), "Step [mm/s]"}}},
        {"in imperial units the velocity is in/s",
         50,
         1,
         0,
         [this] { Celda(1, 1, "2"); },
         {{Cel(2, 1), "12.368"}, {Cel(2, 0), "Vel [in/s]"}}},
        {"steps change unit with the mode, by mouse",
         20,
         0,
         0,
         [this] {
             // On a 20 mm stroke the step of 0.5 Hz becomes 3.1416 x 20 x 0.5 = 31.416 mm/s. Row 1
             // has no step to convert and keeps its text, and the selection moves to the velocity
             // column.
             Filas(2);
             Celda(0, 2, "0.5");
             Marcar(S().RadioButtonVpEnsDin);
         },
         {{Cel(0, 2), "31.416"}, {Cel(0, 1), TTablaBarridos::kTextoSinPaso}, {Sel(), "2,1"}}},
        {"and back",
         20,
         0,
         0,
         [this] {
             Filas(2);
             Celda(0, 2, "0.5");
             Marcar(S().RadioButtonVpEnsDin);
             Marcar(S().RadioButtonFrecEnsDin);
         },
         {{Cel(0, 2), "0.5"}, {Cel(0, 0), "Step [Hz]"}, {Sel(), "1,1"}}},
        {"by the keyboard alike",
         20,
         0,
         0,
         [this] {
             Filas(2);
             Celda(0, 2, "0.5");
             Tecla(S().RadioButtonVpEnsDin, VK_SPACE);
         },
         {{Cel(0, 2), "31.416"}, {Si([this] { return S().RadioButtonVpEnsDin->getChecked(); }), "yes"}}},
        {"and back by the keyboard",
         20,
         0,
         0,
         [this] {
             Filas(2);
             Celda(0, 2, "0.5");
             Tecla(S().RadioButtonVpEnsDin, VK_SPACE);
             Tecla(S().RadioButtonFrecEnsDin, VK_SPACE);
         },
         {{Cel(0, 2), "0.5"}}},
        {"no peak velocity while the stroke is unknown",
         0,
         0,
         0,
         [this] {
             // Scripted before the click, since the message box opens while the click is handled.
             // Without a stroke there is no factor between Hz and mm/s, so the mode must stay at
             // frequency.
             Script(Answer(IDOK));
             Marcar(S().RadioButtonVpEnsDin);
             EXPECT_EQ(Mensajes(), std::vector<std::string>{Enmarcado("The stroke is unknown")});
         },
         {{Si([this] { return S().RadioButtonFrecEnsDin->getChecked(); }), "yes"},
          {Si([this] { return S().RadioButtonVpEnsDin->getChecked(); }), "no"},
          {Cel(0, 0), "Step [Hz]"},
          {Si([this] { return T().EditCarreraActualEnsDin->getEnabled(); }), "no"}}},
        {"rows shown for the first time show zeros",
         50,
         0,
         0,
         [this] {
             TresFilas();
             Filas(5);
         },
         {{Cel(0, 4), "0"}, {Cel(1, 4), "0"}, {Cel(6, 5), "0"}, {Cel(1, 3), "3"}}},
        {"rows that come back show what they held",
         50,
         0,
         0,
         [this] {
             // Row 3 comes from TresFilas, row 4 is typed, row 5 never is. Shrinking to 2 hides
             // them without clearing, so growing again shows 3, 4 and 0, while the selection stays
             // on row 2.
             TresFilas();
             Filas(5);
             Celda(1, 4, "4");
             Filas(2);
             Filas(5);
         },
         {{Cel(1, 3), "3"},
          {Cel(0, 3), "0.25"},
          {Cel(1, 4), "4"},
          {Cel(2, 4), "628.32"},
          {Cel(1, 5), "0"},
          {Sel(), "1,2"}}},
        {"the row count shrinks to one from a lower row",
         50,
         0,
         0,
         [this] {
             TresFilas();
             // The selection starts in the step column of row 3. Moving up to row 1 must also
             // change the column, because cell 0,1 cannot be selected.
             ClickCell(G(), mbLeft, 0, 3);
             Filas(1);
         },
         {{Sel(), "1,1"}}},
        {"refused cells, by click and in code",
         50,
         0,
         0,
         [this] {
             TresFilas();
             // Traced: 1,2 is taken; 2,3 has a refused column but moves the row, giving 1,3; 0,1
             // is refused whole; setCol(2) is refused as well. What stays is 1,3.
             ClickCell(G(), mbLeft, 1, 2);
             ClickCell(G(), mbLeft, 2, 3);
             ClickCell(G(), mbLeft, 0, 1);
             G()->setCol(2);
         },
         {{Sel(), "1,3"}}},
        {"in velocity mode the frequency column is refused",
         50,
         0,
         0,
         [this] {
             Marcar(S().RadioButtonVpEnsDin);
             Filas(3);
             // The right click on 1,2 after this one moves only the row, from 2,3 to 2,2, and
             // setCol(1) then changes nothing.
             ClickCell(G(), mbLeft, 2, 3);
             ClickCell(G(), mbRight, 1, 2);
             G()->setCol(1);
         },
         {{Sel(), "2,2"}}},
        {"a right click on row 1 picks the column before the row",
         50,
         0,
         0,
         [this] {
             TresFilas();
             // Starting from column 0 makes the order matter: taking the row first would ask for
             // 0,1, a refused cell, and the click would not reach row 1.
             ClickCell(G(), mbLeft, 0, 3);
             ClickCell(G(), mbRight, 1, 1);
         },
         {{Sel(), "1,1"}, {Menus(), "1 ++"}}},
        {"ten rows: no insert",
         50,
         0,
         0,
         [this] {
             Filas(10);
             ClickCell(G(), mbRight, 1, 10);
         },
         {{Menus(), "1 -+"}, {Sel(), "1,10"}}},
        {"one row: no delete", 50, 0, 0, [this] { ClickCell(G(), mbRight, 1, 1); }, {{Menus(), "1 +-"}}},
        {"the title row and the step-less cell open no menu",
         50,
         0,
         0,
         [this] {
             TresFilas();
             ClickCell(G(), mbRight, 1, 0);
             ClickCell(G(), mbRight, 0, 1);
         },
         {{Menus(), "0 ++"}}},
        {"insert on row 2 moves rows 2 and 3 down, whole",
         50,
         0,
         0,
         [this] {
             TresFilas();
             // The right click selects the row that the menu item then works on. New cells start
             // empty in the visible columns and as 0 in the hidden limits, and the row count
             // follows to 4.
             ClickCell(G(), mbRight, 0, 2);
             T().MenuItemInsertarFila->Click();
         },
         {{Cel(0, 2), ""},
          {Cel(1, 2), ""},
          {Cel(2, 2), ""},
          {Cel(3, 2), "0"},
          {Cel(1, 3), "2"},
          {Cel(0, 3), "0.5"},
          {Cel(3, 3), "23"},
          {Cel(1, 4), "3"},
          {Cel(6, 4), "36"},
          {Cel(3, 1), "13"},
          {[this] { return T().ComboBoxCantBarridos->getText().str(); }, "4"}}},
        {"insert on row 1 keeps its step-less text there",
         50,
         0,
         0,
         [this] {
             TresFilas();
             ClickCell(G(), mbRight, 1, 1);
             // The fixed text belongs to row 1, not to its data: the old first row arrives in row
             // 2 with frequency 1 and an empty step.
             T().MenuItemInsertarFila->Click();
         },
         {{Cel(0, 1), TTablaBarridos::kTextoSinPaso}, {Cel(1, 1), ""}, {Cel(0, 2), ""}, {Cel(1, 2), "1"}}},
        {"delete row 2 moves row 3 up, whole, and leaves an empty row behind",
         50,
         0,
         0,
         [this] {
             TresFilas();
             ClickCell(G(), mbRight, 1, 2);
             T().MenuItemEliminarFila->Click();
             // Brings back the row the delete gave up. It must be empty, unlike a row hidden by
             // the count, which keeps what it held.
             Filas(3);
         },
         {{Cel(1, 2), "3"}, {Cel(0, 2), "0.25"}, {Cel(4, 2), "34"}, {Cel(1, 3), ""}, {Cel(4, 3), "0"}}},
        {"pre-cycling frequency gives its velocity on the machine's stroke",
         40,
         0,
         0,
         [this] {
             Marcar(S().CheckBoxPreCicEnsDin);
             Escribir(S().EditFrecPreCicEnsDin, "1");
         },
         {{De([this] { return S().EditVpPreCicEnsDin; }), "125.66"},
          {Si([this] { return S().EditVpPreCicEnsDin->getVisible(); }), "no"}}},
        {"and a velocity its frequency",
         40,
         0,
         0,
         [this] {
             Marcar(S().RadioButtonVpEnsDin);
             Marcar(S().CheckBoxPreCicEnsDin);
             // The typed value is already rounded, so 125.66 / 125.6637 gives 0.99997 and not 1.
             Escribir(S().EditVpPreCicEnsDin, "125.66");
         },
         {{De([this] { return S().EditFrecPreCicEnsDin; }), "0.99997"}}},
        {"the pre-cycling end shows the edit of its kind",
         40,
         1,
         0,
         [this] {
             Marcar(S().CheckBoxPreCicEnsDin);
             // Entry 2 makes the test start a temperature. 104 is 40 ºC in Fahrenheit: 40 x 1.8 +
             // 32.
             Elegir(S().ComboBoxAmortPreCicTipo, 2);
         },
         {{[this] { return S().LabelTestStart_PreCicEnsDin->getCaption().ToUtf8(); }, "Test start [ºF]:"},
          {Si([this] { return S().EditTestStartTemp_PreCicEnsDin->getVisible(); }), "yes"},
          {Si([this] { return S().EditTestStartTime_PreCicEnsDin->getVisible(); }), "no"},
          {De([this] { return S().EditTestStartTemp_PreCicEnsDin; }), "104"}}},
        {"current stroke in imperial units",
         25.4,
         1,
         kOpcConfigAvanzada,
         [this] {
             // The stroke check group shows only with the advanced option, hence the extra option
             // of this case. The machine's 25.4 mm read as 1 in.
             Marcar(S().CheckBoxChequeoCarreraEnsDin);
             Pulsar(S().ButtonTomarCarreraActualEnsDin);
         },
         {{De([this] { return S().EditCarreraChequeoEnsDin; }), "1"},
          {De([this] { return T().EditCarreraActualEnsDin; }), "1"}}},
    };
    for (const CasoEdicion& c : casos)
        Correr(c);
}

} // namespace
