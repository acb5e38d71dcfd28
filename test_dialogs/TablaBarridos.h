#pragma once
// The sweep table of the frequency section: one grid row per sweep step, with the step to the previous row,
// the frequency, the equivalent peak velocity and the four production-line force limits; the row count, the
// number of averaged cycles and the stroke the table refers to. In frequency mode the operator types
// frequencies and the velocities follow, in velocity mode the reverse, with the window's CarreraActual.
//
// Grid rows 1 to n hold sweep rows 0 to n - 1. Columns: 0 step (Hz, or mm/s in velocity mode; none in grid
// row 1), 1 frequency, 2 peak velocity, 3 to 6 LimMinComp, LimMaxComp, LimMinExp, LimMaxExp (kgf).

#include "platform/vcl/Controls.h"

class TComboBox;
class TDialogConfigEnsayo;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TStringGrid;
struct TConformEnsAmort;

class TTablaBarridos {
public:
    static constexpr int kColumnas = 7;
    static constexpr int kColPaso = 0, kColFrec = 1, kColVel = 2, kColLimites = 3;
    static constexpr const char* kTextoSinPaso = "        ---------"; // grid row 1 has no step

    // The controls go into padre at (left, top), owned by the window.
    TTablaBarridos(TDialogConfigEnsayo& dialogo, TWinControl* padre, int left, int top);

    TStringGrid* StringGridBarridos;
    TLabel* LabelCantBarridos;
    TComboBox* ComboBoxCantBarridos;
    TLabel* LabelCarreraActualEnsDin;
    TEdit* EditCarreraActualEnsDin; // read-only: the stroke of the block, or the machine's
    TGroupBox* GroupBoxPromedio;
    TLabel* LabelCantCiclosProm;
    TComboBox* ComboBoxCantCiclosProm;
    TPopupMenu* PopupMenu_Amort_Tabla;
    TMenuItem* MenuItemInsertarFila;
    TMenuItem* MenuItemEliminarFila;

    int AnchoColumna = 0; // pixels of a shown column
    // Grid rows, title row included, that have held values since the window was built.
    int FilasIniciadas = 0;
    // The titles shown are those of frequency mode.
    bool ModoFrecuencia = true;

    // The layouts of the frequency test (steps, no limits) and of the production-line test (limits, no
    // steps).
    void ColumnasEnsayoFrecuencia();
    void ColumnasEnsayoProduccion();
    // The titles of the mode, and the mode's first cell selected.
    void AplicarModo(bool modoFrecuencia);

    // Table part of block A to the controls, in the mode applied; the stroke edit shows the machine's stroke
    // when it is known.
    void MostrarTablaBarridos(const TConformEnsAmort& bloque);
    // The table part back into the block, in the block's mode and with its stroke, which the section reads
    // from EditCarreraActualEnsDin first; false after the message of the first failing check. The rows past
    // the count are left alone.
    bool LeerTablaBarridos(TConformEnsAmort& bloque);

    void ActualizarCantBarridos();
    // The dependent column of the selected row after an edit.
    void ActualizarFilaBarrido();

    void ComboBoxCantBarridosChange(TObject* Sender);
    void StringGridBarridosSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGridBarridosMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void StringGridBarridosContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void MenuItemInsertarFilaClick(TObject* Sender);
    void MenuItemEliminarFilaClick(TObject* Sender);
    void StringGridBarridosSetEditText(TObject* Sender, int ACol, int ARow, const AnsiString& Value);

private:
    int Filas() const; // sweep rows shown
    // A cell of a data row other than the one without a step.
    bool CeldaDeDatos(int col, int row) const;
    void PonerCeros(int fila);
    void CopiarFila(int desde, int hacia);
    void VaciarFila(int fila);
    bool Fallar(const AnsiString& mensaje);
    bool LeerFila(TConformEnsAmort& bloque, int i);

    TDialogConfigEnsayo& dialogo_;
};
