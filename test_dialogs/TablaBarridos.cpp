/*
 * Builds and runs the sweep grid of the frequency section, moving its rows between a
 * TConformEnsAmort block and text cells. AplicarModo picks which of frequency and peak velocity is
 * typed; ActualizarFilaBarrido then derives the other after each edit, from the window's
 * CarreraActual. MostrarTablaBarridos writes cells in the mode applied, while LeerTablaBarridos
 * follows the mode flag of the block, so both must be set before the respective call. The row
 * count lives in the grid and in ComboBoxCantBarridos, and every insertion or deletion updates the
 * two together. Reading stops at the first bad row, after one message.
 */
#include "test_dialogs/TablaBarridos.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "test_dialogs/CeldaGrid.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"

#include <algorithm>

using namespace dialogos;

namespace {

// Rows of the text tables used here.
constexpr int kLitPaso = 23, kLitFrec = 42, kLitVel = 43;
constexpr int kLitInsertarFila = 50, kLitEliminarFila = 51;
constexpr int kLitCarrera = 26, kLitPromedio = 129, kLitCantCiclos = 130;
constexpr int kLitMnComp = 400, kLitMxComp = 399, kLitMnExp = 398, kLitMxExp = 397;
constexpr int kLitFrecMayorIgual = 207, kLitFrecMenorIgual = 208;
constexpr int kLitVelMayorIgual = 209, kLitVelMenorIgual = 210;
constexpr int kTxtCantFilas = 36;
constexpr int kMsgDatosInvalidos = 57;
constexpr int kMsgPasoFrecNegativo = 59, kMsgPasoVelNegativo = 60;
constexpr int kMsgFrecNoAscendentes = 61;

// Bounds the sweep rows and the averaged cycles alike, since LlenarCuentas fills both combos up to
// it.
constexpr int kMaxFilas = TConformEnsAmort::kMaxBarridos;

AnsiString Titulo(int literal, int unidad) {
    return Format("%s [%s]", Literal(literal), Unidad(unidad));
}

// Item index i stands for the count i + 1, which is why the code adds or subtracts 1 around every
// item index. The drop-down list style keeps the user from typing a count that is not in the list.
void LlenarCuentas(TComboBox* combo) {
    combo->setStyle(csDropDownList);
    for (int i = 1; i <= kMaxFilas; ++i)
        combo->getItems()->Add(IntToStr(i));
}

} // namespace

// The controls are owned by the window, so nothing is freed here. The event handlers capture this,
// so the table object must stay at the same address for as long as the controls can raise events.
TTablaBarridos::TTablaBarridos(TDialogConfigEnsayo& dialogo, TWinControl* padre, int left, int top)
    : dialogo_(dialogo) {
    StringGridBarridos = new TStringGrid(&dialogo);
    StringGridBarridos->setParent(padre);
    StringGridBarridos->SetBounds(left, top, 666, 279);
    StringGridBarridos->setColCount(kColumnas);
    StringGridBarridos->setRowCount(2);
    StringGridBarridos->setFixedCols(0);
    StringGridBarridos->setFixedRows(1);
    StringGridBarridos->setOptions(TGridOptions() << goEditing);
    // The integer division gives 666 / 7 = 95, less 2 = 93 pixels. The layout methods reuse this
    // width to bring back a column they had set to 0.
    AnchoColumna = StringGridBarridos->getWidth() / kColumnas - 2;
    for (int c = 0; c < kColumnas; ++c)
        StringGridBarridos->setColWidths(c, AnchoColumna);
    // Set here because no later fill writes a step into row 1: MostrarTablaBarridos starts its
    // steps at the second sweep row.
    StringGridBarridos->setCells(kColPaso, 1, kTextoSinPaso);
    StringGridBarridos->OnSelectCell = [this](TObject* s, int c, int r, bool& can) {
        StringGridBarridosSelectCell(s, c, r, can);
    };
    StringGridBarridos->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        StringGridBarridosMouseDown(s, b, sh, x, y);
    };
    StringGridBarridos->OnContextPopup = [this](TObject* s, TPoint p, bool& h) {
        StringGridBarridosContextPopup(s, p, h);
    };
    StringGridBarridos->OnSetEditText = [this](TObject* s, int c, int r, const AnsiString& v) {
        StringGridBarridosSetEditText(s, c, r, v);
    };

    const int abajo = top + StringGridBarridos->getHeight();
    LabelCantBarridos = new TLabel(&dialogo);
    LabelCantBarridos->setParent(padre);
    LabelCantBarridos->SetBounds(left, abajo + 17, 0, 0);
    LabelCantBarridos->setCaption(Texto(kTxtCantFilas));
    ComboBoxCantBarridos = new TComboBox(&dialogo);
    ComboBoxCantBarridos->setParent(padre);
    ComboBoxCantBarridos->SetBounds(left + 110, abajo + 13, 60, 21);
    LlenarCuentas(ComboBoxCantBarridos);
    ComboBoxCantBarridos->OnChange = [this](TObject* s) { ComboBoxCantBarridosChange(s); };

    LabelCarreraActualEnsDin = new TLabel(&dialogo);
    LabelCarreraActualEnsDin->setParent(padre);
    LabelCarreraActualEnsDin->SetBounds(left + 195, abajo + 17, 0, 0);
    LabelCarreraActualEnsDin->setCaption(Format("%s [%s]:", Literal(kLitCarrera), Unidad(kUnidadLongitud)));
    EditCarreraActualEnsDin = new TEdit(&dialogo);
    EditCarreraActualEnsDin->setParent(padre);
    EditCarreraActualEnsDin->SetBounds(left + 290, abajo + 13, 70, 21);
    EditCarreraActualEnsDin->setReadOnly(true);

    GroupBoxPromedio = new TGroupBox(&dialogo);
    GroupBoxPromedio->setParent(padre);
    GroupBoxPromedio->SetBounds(left + 450, abajo + 2, 216, 46);
    GroupBoxPromedio->setCaption(Literal(kLitPromedio));
    LabelCantCiclosProm = new TLabel(&dialogo);
    LabelCantCiclosProm->setParent(GroupBoxPromedio);
    LabelCantCiclosProm->SetBounds(10, 22, 0, 0);
    LabelCantCiclosProm->setCaption(Format("%s:", Literal(kLitCantCiclos)));
    ComboBoxCantCiclosProm = new TComboBox(&dialogo);
    ComboBoxCantCiclosProm->setParent(GroupBoxPromedio);
    ComboBoxCantCiclosProm->SetBounds(140, 18, 60, 21);
    LlenarCuentas(ComboBoxCantCiclosProm);

    PopupMenu_Amort_Tabla = new TPopupMenu(&dialogo);
    MenuItemInsertarFila = new TMenuItem(&dialogo);
    MenuItemInsertarFila->setCaption(Literal(kLitInsertarFila));
    MenuItemInsertarFila->OnClick = [this](TObject* s) { MenuItemInsertarFilaClick(s); };
    PopupMenu_Amort_Tabla->getItems()->Add(MenuItemInsertarFila);
    MenuItemEliminarFila = new TMenuItem(&dialogo);
    MenuItemEliminarFila->setCaption(Literal(kLitEliminarFila));
    MenuItemEliminarFila->OnClick = [this](TObject* s) { MenuItemEliminarFilaClick(s); };
    PopupMenu_Amort_Tabla->getItems()->Add(MenuItemEliminarFila);
}

int TTablaBarridos::Filas() const {
    return StringGridBarridos->getRowCount() - 1;
}

// Row 0 holds the titles, and MouseToCell gives -1 for a point outside the cells, so both are
// turned away before the callers move the selection or open the menu.
bool TTablaBarridos::CeldaDeDatos(int col, int row) const {
    return col >= 0 && row >= 1 && !(col == kColPaso && row == 1);
}

// ---- layouts and titles ----

void TTablaBarridos::ColumnasEnsayoFrecuencia() {
    // A layout changes widths only. Hidden columns keep their texts, so LeerFila can still read
    // the limits behind a width of 0.
    StringGridBarridos->setColWidths(kColPaso, AnchoColumna);
    for (int c = kColLimites; c < kColumnas; ++c)
        StringGridBarridos->setColWidths(c, 0);
}

void TTablaBarridos::ColumnasEnsayoProduccion() {
    StringGridBarridos->setColWidths(kColPaso, 0);
    for (int c = kColLimites; c < kColumnas; ++c)
        StringGridBarridos->setColWidths(c, AnchoColumna);
}

void TTablaBarridos::AplicarModo(bool modoFrecuencia) {
    ModoFrecuencia = modoFrecuencia;
    TStringGrid* g = StringGridBarridos;
    g->setCells(kColPaso, 0, Titulo(kLitPaso, modoFrecuencia ? kUnidadFrecuencia : kUnidadVelocidad));
    g->setCells(kColFrec, 0, Titulo(kLitFrec, kUnidadFrecuencia));
    g->setCells(kColVel, 0, Titulo(kLitVel, kUnidadVelocidad));
    // Left to right this is the order of columns 3 to 6, and it has to match the order in which
    // MostrarTablaBarridos and LeerFila pair those columns with the block's limits.
    const int limites[] = {kLitMnComp, kLitMxComp, kLitMnExp, kLitMxExp};
    for (int i = 0; i < 4; ++i)
        g->setCells(kColLimites + i, 0, Titulo(limites[i], kUnidadFuerza));
    // The column first: on row 1 the step cell can never be selected.
    g->setCol(modoFrecuencia ? kColFrec : kColVel);
    g->setRow(1);
}

// ---- editing ----

void TTablaBarridos::ActualizarFilaBarrido() {
    // The peak velocity of a sine is pi * stroke * frequency: a stroke of 50 mm at 2 Hz gives
    // 314.16 mm/s, and 314.16 / (pi * 50) leads back to 2 Hz. Text that is not yet a number, such
    // as an emptied cell, leaves the dependent cell as it was.
    TStringGrid* g = StringGridBarridos;
    // The row comes from the selection, not from an argument, so a caller must have selected the
    // row it wants recalculated.
    const int r = g->getRow();
    const double carrera = dialogo_.CarreraActual;
    double v = 0;
    if (ModoFrecuencia) {
        // Velocities are shown in the operator's length unit but calculated in the stroke's unit,
        // hence LongitudMostrada on the way out and LongitudLeida on the way in.
        if (TryStrToFloat(g->getCells(kColFrec, r), v))
            g->setCells(kColVel, r, Numero(LongitudMostrada(kPi * carrera * v)));
    } else if (carrera != 0) {
        if (TryStrToFloat(g->getCells(kColVel, r), v))
            g->setCells(kColFrec, r, Numero(LongitudLeida(v) / (kPi * carrera)));
    }
}

void TTablaBarridos::StringGridBarridosSetEditText(TObject*, int ACol, int, const AnsiString&) {
    if (ACol != kColPaso) ActualizarFilaBarrido();
}

// Besides the step cell of row 1, this closes the dependent column of the current mode, because
// ActualizarFilaBarrido would overwrite anything typed there. CanSelect is only ever lowered, so
// the value the grid passes in stands for the other cells.
void TTablaBarridos::StringGridBarridosSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    if (ACol == kColPaso && ARow == 1) CanSelect = false;
    if (ModoFrecuencia && ACol == kColVel) CanSelect = false;
    if (!ModoFrecuencia && ACol == kColFrec) CanSelect = false;
}

// Any button selects, so that a right click picks the row the menu acts on; the order of the two moves
// keeps the selection off the step cell of row 1 on its way.
void TTablaBarridos::StringGridBarridosMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    int col, row;
    StringGridBarridos->MouseToCell(X, Y, col, row);
    if (!CeldaDeDatos(col, row)) return;
    // Going from column 0 of row 3 to column 1 of row 1, the column moves first and the path runs
    // through column 1 of row 3. Moving the row first would pass through the forbidden step cell.
    // For other rows the row goes first, so a move from row 1 to a step cell leaves row 1 before
    // entering column 0.
    if (row == 1) {
        StringGridBarridos->setCol(col);
        StringGridBarridos->setRow(row);
    } else {
        StringGridBarridos->setRow(row);
        StringGridBarridos->setCol(col);
    }
}

void TTablaBarridos::StringGridBarridosContextPopup(TObject*, TPoint MousePos, bool& Handled) {
    // Set before the cell is checked, so a click on the titles or outside the cells opens no
    // default menu either.
    Handled = true;
    int col, row;
    StringGridBarridos->MouseToCell(MousePos.X, MousePos.Y, col, row);
    if (!CeldaDeDatos(col, row)) return;
    MenuItemInsertarFila->setEnabled(Filas() < kMaxFilas);
    MenuItemEliminarFila->setEnabled(Filas() > 1);
    // MousePos is relative to the grid, whereas Popup expects screen coordinates.
    const TPoint at = StringGridBarridos->ClientToScreen(MousePos);
    PopupMenu_Amort_Tabla->setPopupComponent(StringGridBarridos);
    PopupMenu_Amort_Tabla->Popup(at.X, at.Y);
}

// ---- rows ----

void TTablaBarridos::PonerCeros(int fila) {
    for (int c = 0; c < kColumnas; ++c)
        EscribirCeldaGrid(0, StringGridBarridos, fila, c, kMagnitudLongitud);
}

// Whole rows move, limits included, so every frequency keeps its limits.
void TTablaBarridos::CopiarFila(int desde, int hacia) {
    for (int c = 0; c < kColumnas; ++c)
        StringGridBarridos->setCells(c, hacia, StringGridBarridos->getCells(c, desde));
}

// Empty step, frequency and velocity; the limits 0, since they are read even where they are hidden.
void TTablaBarridos::VaciarFila(int fila) {
    for (int c = kColPaso; c < kColLimites; ++c)
        StringGridBarridos->setCells(c, fila, "");
    for (int c = kColLimites; c < kColumnas; ++c)
        EscribirCeldaGrid(0, StringGridBarridos, fila, c, kMagnitudFuerza);
}

void TTablaBarridos::ComboBoxCantBarridosChange(TObject*) {
    ActualizarCantBarridos();
}

// Rows that leave the table keep their texts and show them again when they come back; rows shown for the
// first time show zeros.
void TTablaBarridos::ActualizarCantBarridos() {
    TStringGrid* g = StringGridBarridos;
    const int n = ComboBoxCantBarridos->getItemIndex() + 1;
    // With nothing selected the item index is -1 and n is 0, a size that would leave the grid
    // without a data row.
    if (n < 1) return;
    // The first count is taken as already initialised, because MostrarTablaBarridos fills those
    // rows straight after this call. Starting with 3 sweeps sets 4; a later change to 5 puts zeros
    // in rows 4 and 5 and raises the mark to 6.
    if (FilasIniciadas == 0) FilasIniciadas = n + 1;
    // The selection is brought inside the new size before the grid shrinks. When only row 1
    // remains, the column goes first so that the move does not end on the step cell.
    if (g->getRow() > n) {
        if (n == 1) g->setCol(kColFrec);
        g->setRow(n);
    }
    const int antes = g->getRowCount();
    g->setRowCount(n + 1);
    if (n + 1 > FilasIniciadas) {
        for (int r = antes; r <= n; ++r)
            PonerCeros(r);
        FilasIniciadas = n + 1;
    }
}

void TTablaBarridos::MenuItemInsertarFilaClick(TObject*) {
    if (Filas() >= kMaxFilas) return;
    TStringGrid* g = StringGridBarridos;
    const int sel = g->getRow();
    g->setRowCount(g->getRowCount() + 1);
    const int ultima = g->getRowCount() - 1;
    if (ultima + 1 > FilasIniciadas) {
        PonerCeros(ultima);
        FilasIniciadas = ultima + 1;
    }
    // Copies from the bottom up, so each row is saved before it is overwritten. Inserting at row 2
    // of 3 copies 3 to 4, then 2 to 3; the opposite order would repeat row 2 all the way down.
    for (int r = ultima; r > sel; --r)
        CopiarFila(r - 1, r);
    if (sel == 1) g->setCells(kColPaso, 2, ""); // the step-less text stays in row 1
    // The new row has no frequency or velocity, so LeerFila refuses it until the operator types
    // one.
    VaciarFila(sel);
    if (sel == 1) g->setCells(kColPaso, 1, kTextoSinPaso);
    // The row count includes the title and the index starts at 0: 4 grid rows are 3 sweeps, at
    // index 2.
    ComboBoxCantBarridos->setItemIndex(g->getRowCount() - 2);
}

void TTablaBarridos::MenuItemEliminarFilaClick(TObject*) {
    if (Filas() <= 1) return;
    TStringGrid* g = StringGridBarridos;
    const int sel = g->getRow();
    const int ultima = g->getRowCount() - 1;
    // Copies from the top down, the reverse of an insertion, so each row is read before it is
    // replaced.
    for (int r = sel; r < ultima; ++r)
        CopiarFila(r + 1, r);
    // Deleting row 1 has just brought the step of row 2 into it, so the step-less text is put
    // back; after any other deletion this changes nothing.
    g->setCells(kColPaso, 1, kTextoSinPaso);
    // The last row is now a duplicate of the one above, or the deleted row itself. It is emptied
    // before leaving the grid so that those values do not come back when the count grows.
    VaciarFila(ultima);
    g->setRowCount(ultima);
    ComboBoxCantBarridos->setItemIndex(g->getRowCount() - 2);
}

// ---- fill and read ----

// A count outside 1..10 in a loaded configuration is shown as the nearest one.
void TTablaBarridos::MostrarTablaBarridos(const TConformEnsAmort& bloque) {
    TStringGrid* g = StringGridBarridos;
    const int promedio = std::clamp(bloque.CantCiclosProm, 1, kMaxFilas);
    const int filas = std::clamp(bloque.CantBarridos, 1, kMaxFilas);
    ComboBoxCantCiclosProm->setItemIndex(promedio - 1);
    ComboBoxCantBarridos->setItemIndex(filas - 1);
    // Called explicitly because assigning the item index in code does not raise OnChange in the
    // VCL. The grid must have its rows before the loop writes to them.
    ActualizarCantBarridos();
    for (int i = 0; i < filas; ++i) {
        const int r = i + 1;
        if (i > 0)
            g->setCells(kColPaso, r,
                        ModoFrecuencia ? Numero(bloque.getFrecPaso(i))
                                       : Numero(LongitudMostrada(bloque.getVelPaso(i))));
        g->setCells(kColFrec, r, Numero(bloque.getFrecBarrido(i)));
        g->setCells(kColVel, r, Numero(LongitudMostrada(bloque.getVelBarrido(i))));
        EscribirCeldaGrid(static_cast<float>(bloque.getLimite4(i)), g, r, kColLimites, kMagnitudFuerza);
        EscribirCeldaGrid(static_cast<float>(bloque.getLimite3(i)), g, r, kColLimites + 1, kMagnitudFuerza);
        EscribirCeldaGrid(static_cast<float>(bloque.getLimite2(i)), g, r, kColLimites + 2, kMagnitudFuerza);
        EscribirCeldaGrid(static_cast<float>(bloque.getLimite1(i)), g, r, kColLimites + 3, kMagnitudFuerza);
    }
    // A stroke of 0 means the machine's stroke is not known: the label and edit are greyed and the
    // block's own stroke is shown.
    const double carrera = dialogo_.CarreraActual;
    if (carrera == 0) {
        LabelCarreraActualEnsDin->setEnabled(false);
        EditCarreraActualEnsDin->setEnabled(false);
    }
    // The block's stroke is the machine's when the configuration is edited.
    EditCarreraActualEnsDin->setText(Numero(LongitudMostrada(carrera != 0 ? carrera : bloque.Carrera)));
}

bool TTablaBarridos::Fallar(const AnsiString& mensaje) {
    ShowMessage(mensaje);
    return false;
}

// Values go into the block as they are read, so after a false return it holds the rows before the
// failing one and possibly part of that row. Rows must be read in ascending order, because
// LeerFila compares each frequency with the one already stored for the previous row.
bool TTablaBarridos::LeerTablaBarridos(TConformEnsAmort& bloque) {
    bloque.CantCiclosProm = ComboBoxCantCiclosProm->getItemIndex() + 1;
    bloque.CantBarridos = ComboBoxCantBarridos->getItemIndex() + 1;
    for (int i = 0; i < bloque.CantBarridos; ++i)
        if (!LeerFila(bloque, i)) return false;
    return true;
}

bool TTablaBarridos::LeerFila(TConformEnsAmort& bloque, int i) {
    TStringGrid* g = StringGridBarridos;
    const int r = i + 1;
    const bool velocidad = (bloque.Flags & kEnsAmortVelocidadPico) != 0;
    double x = 0;
    // Only the typed column of the mode is read; the dependent one is for display.
    if (!TryStrToFloat(g->getCells(velocidad ? kColVel : kColFrec, r), x))
        return Fallar(Mensaje(kMsgDatosInvalidos));
    bloque.setBarrido(i, Redondear4(velocidad ? LongitudLeida(x) : x));

    // The range is checked as a frequency in both modes, so in velocity mode the block's stroke
    // has to be in place before this point.
    const double f = bloque.getFrecBarrido(i);
    // Shows the limit in the quantity the operator typed. In velocity mode a limit of 0.5 Hz with
    // a stroke of 50 mm reads as pi * 50 * 0.5 = 78.54 mm/s.
    auto limite = [&](int textoFrec, int textoVel, double frecLimite) {
        const double carrera = dialogo_.CarreraActual;
        return Fallar(Enmarcado(
            velocidad
                ? Format("%s %s %s", Literal(textoVel), Numero(LongitudMostrada(kPi * carrera * frecLimite)),
                         Unidad(kUnidadVelocidad))
                : Format("%s %s %s", Literal(textoFrec), Numero(frecLimite), Unidad(kUnidadFrecuencia))));
    };
    if (f < Entorno->Config.FrecMinAmort)
        return limite(kLitFrecMayorIgual, kLitVelMayorIgual, Entorno->Config.FrecMinAmort);
    if (f > Entorno->Config.FrecMaxAmort)
        return limite(kLitFrecMenorIgual, kLitVelMenorIgual, Entorno->Config.FrecMaxAmort);

    // The first row has no predecessor, and the production-line layout hides the steps. Both cases
    // store a step of 0 and skip the ascending check, so production-line rows may come in any
    // order.
    if (i == 0 || dialogo_.ComboBoxTipoEns->getItemIndex() == kEnsayoLineaProd) {
        bloque.setPaso(i, 0);
    } else {
        if (!TryStrToFloat(g->getCells(kColPaso, r), x)) return Fallar(Mensaje(kMsgDatosInvalidos));
        bloque.setPaso(i, Redondear4(velocidad ? LongitudLeida(x) : x));
        if (bloque.getFrecPaso(i) < 0)
            return Fallar(Mensaje(velocidad ? kMsgPasoVelNegativo : kMsgPasoFrecNegativo));
        // Equal frequencies are refused as well: 1, 1.5, 1.5 fails at the third row. The
        // comparison uses the stored values, after rounding.
        if (bloque.getFrecBarrido(i) <= bloque.getFrecBarrido(i - 1))
            return Fallar(Mensaje(kMsgFrecNoAscendentes));
    }

    // Read for every kind: a frequency test's limit columns are hidden, yet they are stored.
    double limites[4];
    // LeerCeldaGrid reports bad text by throwing. All four cells are read before any limit is
    // stored, so a bad one leaves the row's limits in the block unchanged.
    try {
        for (int k = 0; k < 4; ++k)
            limites[k] = LeerCeldaGrid(g, r, kColLimites + k, kMagnitudFuerza);
    } catch (const EConvertError&) {
        return Fallar(Mensaje(kMsgDatosInvalidos));
    }
    // The block numbers its limits opposite to the columns: column 3 is Limite4 and column 6 is
    // Limite1, as in MostrarTablaBarridos. Changing one side alone would swap limits between a
    // read and the next display.
    bloque.setLimite4(i, static_cast<float>(limites[0]));
    bloque.setLimite3(i, static_cast<float>(limites[1]));
    bloque.setLimite2(i, static_cast<float>(limites[2]));
    bloque.setLimite1(i, static_cast<float>(limites[3]));
    return true;
}
