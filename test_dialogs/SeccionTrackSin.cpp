/*
 * Edits a curve made of sine rows, each with a frequency, a stroke and a number of repetitions,
 * one column at a time, plus an optional pre-cycling and the final positioning. A fill puts the
 * configuration into the grid and edits; a read checks the texts row by row, converts lengths to
 * metric and then has the configuration build the curve of each column in use. Grid row 0 holds
 * the titles, so table row r is grid row r + 1. The row-count combo and the grid must agree,
 * because reads take the count from the combo and the cells from the grid. ColumnaMostradaTrackSin
 * names the column on screen.
 */
#include "test_dialogs/SeccionTrackSin.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionEnsAmort.h"
#include "test_dialogs/Track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace dialogos;

namespace {

// Rows of the text tables used here.
constexpr int kLitVelocidad = 4, kLitFrecuencia = 13, kLitTiempo = 14, kLitCarrera = 26, kLitPreciclado = 37;
constexpr int kLitInsertarFila = 50, kLitEliminarFila = 51, kLitTraza = 57, kLitPosicionamiento = 92;
constexpr int kLitRegresoFinal = 93, kLitLaFrecuencia = 206, kLitLaCarrera = 217, kLitOffset = 249;
constexpr int kLitValoresInvalidos = 264, kLitElTiempo = 313, kLitFactorCompensacion = 317,
              kLitVerCurva = 318;
constexpr int kLitMayor = 330, kLitMayorCero = 331, kLitMayorIgual = 332, kLitMenorIgual = 335;
constexpr int kLitEnsayoFrecCarrera = 347, kLitCantFilas = 354, kLitRepeticion = 389, kLitCantColumnas = 390;
constexpr int kLitColumnaActual = 391, kLitPosicionFinal = 393, kLitSensorAnalogico = 396;

// One limit serves the row-count combo, the insert command and the clamp on loaded tables, so the
// grid does not outgrow the table behind it.
constexpr int kMaxFilas = TTablaSin::kMaxFilas;

} // namespace

TSeccionTrackSin::TSeccionTrackSin(TDialogConfigEnsayo& dialogo, TGroupBox* grupo)
    : GroupBox_TrackSin(grupo), dialogo_(dialogo) {
    // PonerTextos writes into the grid, the menu items and the labels, so they have to exist by
    // then.
    CrearControles(grupo);
    PonerTextos();
}

// The OnChange of the pre-cycling edits looks up SeccionEnsAmort when the event runs, not here.
// That section may therefore be built later than this one, but it must exist before the first such
// event.
void TSeccionTrackSin::CrearControles(TGroupBox* grupo) {
    TComponent* d = &dialogo_;
    auto etiqueta = [d](TWinControl* padre, int left, int top) {
        return CrearControl<TLabel>(d, padre, left, top, 0, 0);
    };
    auto cuentas = [d](TWinControl* padre, int left, int top) {
        auto* c = CrearControl<TComboBox>(d, padre, left, top, 60, 21);
        c->setStyle(csDropDownList);
        return c;
    };
    auto edit = [d](TWinControl* padre, int left, int top) {
        return CrearControl<TEdit>(d, padre, left, top, 90, 21);
    };

    GroupBox_TrackSin_Curva = CrearControl<TGroupBox>(d, grupo, 10, 18, 666, 384);
    TGroupBox* curva = GroupBox_TrackSin_Curva;
    Label_TrackSin_CantCol = etiqueta(curva, 10, 26);
    ComboBox_TrackSin_CantCol = cuentas(curva, 170, 22);
    // In the count combos, here and for the rows, the item index is the count minus one; the reads
    // add the one back.
    track::LlenarCuentas(ComboBox_TrackSin_CantCol, TConformTrack::kMaxColumnas);
    ComboBox_TrackSin_CantCol->setDropDownCount(TConformTrack::kMaxColumnas);
    ComboBox_TrackSin_CantCol->OnChange = [this](TObject* s) { ComboBox_TrackSin_CantColChange(s); };
    Label_TrackSin_IdxCol = etiqueta(curva, 270, 26);
    ComboBox_TrackSin_IdxCol = cuentas(curva, 430, 22);
    ComboBox_TrackSin_IdxCol->OnChange = [this](TObject* s) { ComboBox_TrackSin_IdxColChange(s); };
    Label_TrackSin_Curva_CantFilas = etiqueta(curva, 10, 58);
    ComboBox_TrackSin_Curva_CantFilas = cuentas(curva, 170, 54);
    track::LlenarCuentas(ComboBox_TrackSin_Curva_CantFilas, kMaxFilas);
    ComboBox_TrackSin_Curva_CantFilas->setDropDownCount(kMaxFilas);
    ComboBox_TrackSin_Curva_CantFilas->OnChange = [this](TObject* s) {
        ComboBox_TrackSin_Curva_CantFilasChange(s);
    };
    CrearTabla(curva);

    Label_TrackSin_Curva_Offset = etiqueta(curva, 370, 92);
    Edit_TrackSin_Curva_Offset = edit(curva, 556, 88);
    Label_TrackSin_Curva_FeedForward_K = etiqueta(curva, 370, 122);
    Edit_TrackSin_Curva_FeedForward_K = edit(curva, 556, 118);
    Button_TrackSin_Curva_Ver = CrearControl<TButton>(d, curva, 370, 154, 120, 25);
    Button_TrackSin_Curva_Ver->OnClick = [this](TObject* s) { Button_TrackSin_Curva_VerClick(s); };

    CheckBox_TrackSin_Precic = CrearControl<TCheckBox>(d, grupo, 20, 412, 200, 17);
    // OnClick stands in for the mouse-up handler, so a change made with the keyboard enables or
    // disables the pre-cycling edits too.
    CheckBox_TrackSin_Precic->OnClick = [this](TObject* s) { CheckBox_TrackSin_PrecicMouseUp(s); };
    Label_TrackSin_Precic_Frec = etiqueta(grupo, 20, 442);
    Edit_TrackSin_Precic_Frec = edit(grupo, 180, 438);
    Label_TrackSin_Precic_Carrera = etiqueta(grupo, 20, 472);
    Edit_TrackSin_Precic_Carrera = edit(grupo, 180, 468);
    Label_TrackSin_Precic_Tiempo = etiqueta(grupo, 20, 502);
    Edit_TrackSin_Precic_Tiempo = edit(grupo, 180, 498);
    // The frequency section's handler, as the original form has it; it changes nothing here.
    for (TEdit* e : {Edit_TrackSin_Precic_Frec, Edit_TrackSin_Precic_Carrera})
        e->OnChange = [this](TObject* s) { dialogo_.SeccionEnsAmort->EditFrecPreCicEnsDinChange(s); };

    GroupBox_TrackSin_Posic = CrearControl<TGroupBox>(d, grupo, 320, 408, 356, 180);
    TGroupBox* posic = GroupBox_TrackSin_Posic;
    Label_TrackSin_Posic_Vel = etiqueta(posic, 10, 28);
    Edit_TrackSin_Posic_Vel = edit(posic, 220, 24);
    Label_TrackSin_PosFinEns = etiqueta(posic, 10, 60);
    Edit_TrackSin_PosFinEns = edit(posic, 220, 56);
    CheckBox_TrackSin_Posic_RegresoFinEns = CrearControl<TCheckBox>(d, posic, 10, 94, 330, 17);
    CheckBox_TrackSin_SensorAnaEnab = CrearControl<TCheckBox>(d, posic, 10, 124, 330, 17);
    for (TCheckBox* caja : {CheckBox_TrackSin_Posic_RegresoFinEns, CheckBox_TrackSin_SensorAnaEnab})
        caja->OnClick = [this](TObject* s) { track::RegresoEnsTrav(dialogo_, s); };
}

// Sized to hold the title row and ten rows; the selection starts on the stroke of the first row.
void TSeccionTrackSin::CrearTabla(TWinControl* padre) {
    // The grid starts with the title row and one data row, the smallest table the section allows.
    // The row count is set before the fixed rows, because a grid must have more rows than fixed
    // ones.
    TStringGrid* g = CrearControl<TStringGrid>(&dialogo_, padre, 10, 88, 346, 279);
    StringGrid_TrackSin_Curva = g;
    g->setColCount(kColumnas);
    g->setRowCount(2);
    g->setFixedCols(0);
    g->setFixedRows(1);
    g->setOptions(TGridOptions() << goEditing);
    // For three columns in 346 pixels, the integer division gives 115 and each column gets 113, or
    // 339 in all, which leaves a few pixels for lines and border.
    const int ancho = g->getWidth() / kColumnas - 2;
    for (int c = 0; c < kColumnas; ++c)
        g->setColWidths(c, ancho);
    g->setCol(1);
    g->setRow(1);
    g->OnContextPopup = [this](TObject* s, TPoint p, bool& h) {
        StringGrid_TrackSin_CurvaContextPopup(s, p, h);
    };

    // The menu is not attached to the grid as its own popup menu. The context handler opens it,
    // after it has found the cell and set which commands are enabled.
    PopupMenu_TrackSin_Tabla = new TPopupMenu(&dialogo_);
    MenuItem_TrackSin_Tabla_InsFila = new TMenuItem(&dialogo_);
    MenuItem_TrackSin_Tabla_InsFila->OnClick = [this](TObject* s) {
        MenuItem_TrackSin_Tabla_InsFilaClick(s);
    };
    PopupMenu_TrackSin_Tabla->getItems()->Add(MenuItem_TrackSin_Tabla_InsFila);
    auto* separador = new TMenuItem(&dialogo_);
    separador->setCaption("-");
    PopupMenu_TrackSin_Tabla->getItems()->Add(separador);
    MenuItem_TrackSin_Tabla_DelFila = new TMenuItem(&dialogo_);
    MenuItem_TrackSin_Tabla_DelFila->OnClick = [this](TObject* s) {
        MenuItem_TrackSin_Tabla_DelFilaClick(s);
    };
    PopupMenu_TrackSin_Tabla->getItems()->Add(MenuItem_TrackSin_Tabla_DelFila);
}

void TSeccionTrackSin::PonerTextos() {
    auto conUnidad = [](int literal, const AnsiString& unidad) {
        return Format("%s [%s]:", Literal(literal), unidad);
    };
    GroupBox_TrackSin->setCaption(Literal(kLitEnsayoFrecCarrera));
    GroupBox_TrackSin_Curva->setCaption(Literal(kLitTraza));
    Label_TrackSin_CantCol->setCaption(Literal(kLitCantColumnas));
    Label_TrackSin_IdxCol->setCaption(Literal(kLitColumnaActual));
    Label_TrackSin_Curva_CantFilas->setCaption(Literal(kLitCantFilas));
    // The titles go into row 0, which the row operations never move: insertion and deletion start
    // at the selected row, and reads start at row 1.
    TStringGrid* g = StringGrid_TrackSin_Curva;
    g->setCells(kColFrec, 0, Format("%s [%s]", Literal(kLitFrecuencia), Unidad(kUnidadFrecuencia)));
    g->setCells(kColCarrera, 0, Format("%s [%s]", Literal(kLitCarrera), Unidad(kUnidadLongitud)));
    g->setCells(kColRepeticiones, 0, Literal(kLitRepeticion));
    MenuItem_TrackSin_Tabla_InsFila->setCaption(Literal(kLitInsertarFila));
    MenuItem_TrackSin_Tabla_DelFila->setCaption(Literal(kLitEliminarFila));
    Label_TrackSin_Curva_Offset->setCaption(conUnidad(kLitOffset, Unidad(kUnidadLongitud)));
    Label_TrackSin_Curva_FeedForward_K->setCaption(Format("%s [%%]:", Literal(kLitFactorCompensacion)));
    Button_TrackSin_Curva_Ver->setCaption(Format("%s...", Literal(kLitVerCurva)));
    CheckBox_TrackSin_Precic->setCaption(Literal(kLitPreciclado));
    Label_TrackSin_Precic_Frec->setCaption(conUnidad(kLitFrecuencia, Unidad(kUnidadFrecuencia)));
    Label_TrackSin_Precic_Carrera->setCaption(conUnidad(kLitCarrera, Unidad(kUnidadLongitud)));
    Label_TrackSin_Precic_Tiempo->setCaption(conUnidad(kLitTiempo, Unidad(kUnidadTiempo)));
    GroupBox_TrackSin_Posic->setCaption(Literal(kLitPosicionamiento));
    Label_TrackSin_Posic_Vel->setCaption(conUnidad(kLitVelocidad, Unidad(kUnidadVelocidad)));
    Label_TrackSin_PosFinEns->setCaption(conUnidad(kLitPosicionFinal, Unidad(kUnidadLongitud)));
    CheckBox_TrackSin_Posic_RegresoFinEns->setCaption(Literal(kLitRegresoFinal));
    CheckBox_TrackSin_SensorAnaEnab->setCaption(Literal(kLitSensorAnalogico));
}

void TSeccionTrackSin::Mostrar(const TConfigEns& config) {
    MostrarConformTrackSin(config);
}

bool TSeccionTrackSin::Leer(TConfigEns& config) {
    return LeerConformTrackSin(config);
}

int TSeccionTrackSin::ColumnaSeleccionada() const {
    // No selection gives -1, which is raised to 0 so that it can index the column arrays.
    return std::max(0, ComboBox_TrackSin_IdxCol->getItemIndex());
}

int TSeccionTrackSin::FilasMostradas() const {
    // The title row is not counted: a grid of 11 rows shows 10 table rows.
    return StringGrid_TrackSin_Curva->getRowCount() - 1;
}

// ---- rows ----

void TSeccionTrackSin::ActualizarCantFilas() {
    TStringGrid* g = StringGrid_TrackSin_Curva;
    // An empty selection gives 0 here, and the grid is then left as it is, since it needs at least
    // one data row.
    const int n = ComboBox_TrackSin_Curva_CantFilas->getItemIndex() + 1;
    if (n < 1) return;
    // The selection moves up before the grid shrinks, so that it never points past the last row.
    // With row 8 selected and the count set to 4, row 4 becomes selected and the grid keeps 5
    // rows, title included. Rows added by a larger count must be filled in before a read accepts
    // them.
    if (g->getRow() > n) g->setRow(n);
    g->setRowCount(n + 1);
}

void TSeccionTrackSin::ComboBox_TrackSin_Curva_CantFilasChange(TObject*) {
    ActualizarCantFilas();
}

// The menu acts on the selected row, which a right click leaves where it was.
void TSeccionTrackSin::StringGrid_TrackSin_CurvaContextPopup(TObject*, TPoint MousePos, bool& Handled) {
    // Marking the event as handled first keeps the default processing away, even where no menu
    // opens.
    Handled = true;
    int col, row;
    StringGrid_TrackSin_Curva->MouseToCell(MousePos.X, MousePos.Y, col, row);
    // A point outside the cells gives negative indexes, and row 0 is the title; neither opens the
    // menu.
    if (col < 0 || row < 1) return;
    // Insertion stops at the full table and deletion at the last remaining row. The states are set
    // at each opening because the number of rows may have changed since the previous one.
    MenuItem_TrackSin_Tabla_InsFila->setEnabled(FilasMostradas() < kMaxFilas);
    MenuItem_TrackSin_Tabla_DelFila->setEnabled(FilasMostradas() >= 2);
    // The event gives the position relative to the grid, while Popup takes screen coordinates.
    const TPoint en = StringGrid_TrackSin_Curva->ClientToScreen(MousePos);
    PopupMenu_TrackSin_Tabla->setPopupComponent(StringGrid_TrackSin_Curva);
    PopupMenu_TrackSin_Tabla->Popup(en.X, en.Y);
}

// Whole rows move, repetitions included, so every row keeps its own number of periods.
void TSeccionTrackSin::CopiarFila(int desde, int hacia) {
    for (int c = 0; c < kColumnas; ++c)
        StringGrid_TrackSin_Curva->setCells(c, hacia, StringGrid_TrackSin_Curva->getCells(c, desde));
}

void TSeccionTrackSin::VaciarFila(int fila) {
    for (int c = 0; c < kColumnas; ++c)
        StringGrid_TrackSin_Curva->setCells(c, fila, "");
}

void TSeccionTrackSin::MenuItem_TrackSin_Tabla_InsFilaClick(TObject*) {
    // The limit is checked again here, so the handler does not depend on the menu item having been
    // disabled.
    if (FilasMostradas() >= kMaxFilas) return;
    TStringGrid* g = StringGrid_TrackSin_Curva;
    const int sel = g->getRow();
    g->setRowCount(g->getRowCount() + 1);
    // Rows are copied from the bottom up, so none is overwritten before it has been moved. With 3
    // rows and row 2 selected, the grid grows to row 4, row 3 goes to 4, row 2 goes to 3, and row
    // 2 is emptied for the new values. A read refuses the blank row until it is filled.
    for (int r = g->getRowCount() - 1; r > sel; --r)
        CopiarFila(r - 1, r);
    VaciarFila(sel);
    // The combo has to follow the grid, because LeerColumnaTrackSin takes the number of rows from
    // it; otherwise the last row would be left out.
    ComboBox_TrackSin_Curva_CantFilas->setItemIndex(FilasMostradas() - 1);
}

void TSeccionTrackSin::MenuItem_TrackSin_Tabla_DelFilaClick(TObject*) {
    if (FilasMostradas() < 2) return;
    TStringGrid* g = StringGrid_TrackSin_Curva;
    const int ultima = g->getRowCount() - 1;
    // Here the copy runs from the top down, each row taking the contents of the next. With 4 rows
    // and row 2 selected, row 3 goes to 2 and row 4 goes to 3. If the last row is selected,
    // nothing is copied.
    for (int r = g->getRow(); r < ultima; ++r)
        CopiarFila(r + 1, r);
    // The last row is now a duplicate or the row to delete. It is emptied while still part of the
    // grid, so its texts do not return when the grid grows again.
    VaciarFila(ultima);
    g->setRowCount(ultima);
    ComboBox_TrackSin_Curva_CantFilas->setItemIndex(FilasMostradas() - 1);
}

// ---- pre-cycling ----

void TSeccionTrackSin::ActualizarPreciclado() {
    // Disabling leaves the texts in place, so unchecking and checking the box again brings back
    // the same values.
    const bool activo = CheckBox_TrackSin_Precic->getChecked();
    for (TControl* c : std::initializer_list<TControl*>{
             Label_TrackSin_Precic_Frec, Edit_TrackSin_Precic_Frec, Label_TrackSin_Precic_Carrera,
             Edit_TrackSin_Precic_Carrera, Label_TrackSin_Precic_Tiempo, Edit_TrackSin_Precic_Tiempo})
        c->setEnabled(activo);
}

void TSeccionTrackSin::CheckBox_TrackSin_PrecicMouseUp(TObject*) {
    ActualizarPreciclado();
}

// ---- fill ----

void TSeccionTrackSin::MostrarConformTrackSin(const TConfigEns& config) {
    const TConformTrack& b = config.ConformTrack;
    MostrarColumnaTrackSin(config);
    MarcarEnCodigo(CheckBox_TrackSin_Precic, (b.Flags & kTrackPreciclado) != 0);
    // The edits are enabled or disabled by an explicit call, so the fill does not depend on the
    // box's click handler. The values below are filled in even when pre-cycling is off.
    ActualizarPreciclado();
    Edit_TrackSin_Precic_Frec->setText(Numero(b.FrecPreciclado));
    Edit_TrackSin_Precic_Carrera->setText(Numero(LongitudMostrada(b.CarreraPreciclado)));
    Edit_TrackSin_Precic_Tiempo->setText(Numero(b.TiempoPreciclado));
    Edit_TrackSin_Posic_Vel->setText(Numero(LongitudMostrada(b.VelPosicionamiento)));
    Edit_TrackSin_PosFinEns->setText(Numero(LongitudMostrada(b.PosicionFinal)));
    MarcarEnCodigo(CheckBox_TrackSin_Posic_RegresoFinEns, (b.Flags & kTrackRegresoFinal) != 0);
    MarcarEnCodigo(CheckBox_TrackSin_SensorAnaEnab, (b.Flags & kTrackSensorAnalogico) != 0);
}

// Counts outside their lists in a loaded configuration are shown as the nearest ones; the column shown is
// the one the list then selects.
void TSeccionTrackSin::MostrarColumnaTrackSin(const TConfigEns& config) {
    // Clamping comes first because the count becomes an item index: a loaded 9 is shown as the
    // last entry, and a loaded 0 as one column, item 0.
    const int columnas = std::clamp(config.ConformTrack.CantColumnas, 1, TConformTrack::kMaxColumnas);
    ComboBox_TrackSin_CantCol->setItemIndex(columnas - 1);
    const int c = track::RehacerColumnas(ComboBox_TrackSin_CantCol, ComboBox_TrackSin_IdxCol);
    ColumnaMostradaTrackSin = c;
    MostrarDatosColumna(config, c);
}

void TSeccionTrackSin::MostrarDatosColumna(const TConfigEns& config, int c) {
    const TConformTrack& b = config.ConformTrack;
    const TTablaSin& tabla = b.TablasSin[c];
    // The clamp also bounds the loop below, so it stays within the arrays whatever a file holds. A
    // table with 0 rows is shown with one, taken from element 0.
    const int filas = std::clamp(tabla.CantFilas, 1, kMaxFilas);
    ComboBox_TrackSin_Curva_CantFilas->setItemIndex(filas - 1);
    // The grid takes its new size before the cells are written, so the rows filled below exist.
    ActualizarCantFilas();
    TStringGrid* g = StringGrid_TrackSin_Curva;
    for (int r = 0; r < filas; ++r) {
        g->setCells(kColFrec, r + 1, Numero(tabla.Frecuencias[r]));
        g->setCells(kColCarrera, r + 1, Numero(LongitudMostrada(tabla.Carreras[r])));
        g->setCells(kColRepeticiones, r + 1, Numero(tabla.Repeticiones[r]));
    }
    Edit_TrackSin_Curva_Offset->setText(Numero(LongitudMostrada(b.Offset[c])));
    // A stored factor of 0.25 appears as 25, in percent.
    Edit_TrackSin_Curva_FeedForward_K->setText(Numero(b.FactorCompensacion[c] * 100));
}

// ---- read ----

bool TSeccionTrackSin::LeerConformTrackSin(TConfigEns& config) {
    TConformTrack& b = config.ConformTrack;
    const int c = ColumnaSeleccionada();
    // An assignment rather than an or, so switches left from an earlier read disappear.
    // LeerPreciclado and the check boxes then add their own bits to the sine mark.
    b.Flags = kTrackDesdeSenos;
    // This read also sets CantColumnas, which the loop at the end uses, and it has to succeed
    // before a curve is built from the rows.
    if (!LeerColumnaTrackSin(c, config)) return false;
    if (!LeerPreciclado(b)) return false;
    if (!track::LeerPosicionamiento(Edit_TrackSin_Posic_Vel, Edit_TrackSin_PosFinEns, b)) return false;
    if (CheckBox_TrackSin_Posic_RegresoFinEns->getChecked()) b.Flags |= kTrackRegresoFinal;
    if (CheckBox_TrackSin_SensorAnaEnab->getChecked()) b.Flags |= kTrackSensorAnalogico;
    // A column the grid does not show may hold what a file left there; a curve that cannot be built is
    // refused rather than run as the old one.
    for (int i = 0; i < b.CantColumnas; ++i)
        if (!config.CrearCurvaTrack(i)) return track::Fallar(Literal(kLitValoresInvalidos));
    // At this point each column in use has had its curve built, not just the one on screen, so a
    // view or a run can use any of them.
    return true;
}

bool TSeccionTrackSin::LeerColumnaTrackSin(int c, TConfigEns& config) {
    // Stores the rows but builds no curve, so a column switch costs little; the curves are built
    // in LeerConformTrackSin. A failure may leave earlier rows already replaced, so the caller
    // should work on a copy it can discard.
    TConformTrack& b = config.ConformTrack;
    b.CantColumnas = ComboBox_TrackSin_CantCol->getItemIndex() + 1;
    TTablaSin& tabla = b.TablasSin[c];
    // Rows beyond the new count keep their old contents in the table and are ignored, as the count
    // says where it ends.
    tabla.CantFilas = ComboBox_TrackSin_Curva_CantFilas->getItemIndex() + 1;
    for (int r = 0; r < tabla.CantFilas; ++r)
        if (!LeerFila(r, tabla)) return false;

    double v = 0;
    if (!TryStrToFloat(Edit_TrackSin_Curva_Offset->getText(), v))
        return track::Fallar(Literal(kLitValoresInvalidos));
    b.Offset[c] = LongitudLeida(v);
    return track::LeerFactor(Edit_TrackSin_Curva_FeedForward_K, b.FactorCompensacion[c]);
}

bool TSeccionTrackSin::LeerFila(int r, TTablaSin& tabla) {
    // The frequency limits come from the environment settings, not from the configuration being
    // edited.
    const TConfigEntorno& e = Entorno->Config;
    TStringGrid* g = StringGrid_TrackSin_Curva;
    double frecuencia = 0, carrera = 0, repeticiones = 0;
    // A blank cell, such as one from an inserted row, fails here, because an empty text is not a
    // number.
    if (!TryStrToFloat(g->getCells(kColFrec, r + 1), frecuencia) ||
        !TryStrToFloat(g->getCells(kColCarrera, r + 1), carrera) ||
        !TryStrToFloat(g->getCells(kColRepeticiones, r + 1), repeticiones))
        return track::Fallar(Literal(kLitValoresInvalidos));
    carrera = LongitudLeida(carrera);
    // Fractions are cut, not rounded: 2.9 becomes 2, and 0.9 becomes 0 and is refused further
    // down.
    repeticiones = std::trunc(repeticiones);
    // A count no 32-bit field holds is as invalid as a text that is no number.
    if (repeticiones > std::numeric_limits<std::int32_t>::max() ||
        repeticiones < std::numeric_limits<std::int32_t>::min())
        return track::Fallar(Literal(kLitValoresInvalidos));

    // Shows the message for a broken limit and passes on the false of Fallar, so a caller can
    // return it directly.
    auto limite = [](int relacion, double hz) {
        return track::Fallar(Format("%s %s %s %s", Literal(kLitLaFrecuencia), Literal(relacion), Numero(hz),
                                    Unidad(kUnidadFrecuencia)));
    };
    // Both limits are inclusive. With settings of 0.5 and 20, the values 0.5 and 20 pass while
    // 20.1 is refused.
    if (frecuencia < e.FrecMinAmort) return limite(kLitMayorIgual, e.FrecMinAmort);
    if (frecuencia > e.FrecMaxAmort) return limite(kLitMenorIgual, e.FrecMaxAmort);
    // Whatever the settings' minimum: a sine row needs a period.
    if (frecuencia <= 0)
        return track::Fallar(Format("%s %s", Literal(kLitLaFrecuencia), Literal(kLitMayorCero)));
    // A stroke of 0 is accepted; just a negative one is refused.
    if (carrera < 0) return track::Fallar(Format("%s %s", Literal(kLitLaCarrera), Literal(kLitMayorCero)));
    if (repeticiones < 1)
        return track::Fallar(Format("\"%s\" %s 1", Literal(kLitRepeticion), Literal(kLitMayor)));
    // The row is stored after its last check, so a refused row leaves its old values in the table.
    // The cast stays in range thanks to the 32-bit test above.
    tabla.Frecuencias[r] = frecuencia;
    tabla.Carreras[r] = carrera;
    tabla.Repeticiones[r] = static_cast<std::int32_t>(repeticiones);
    return true;
}

bool TSeccionTrackSin::LeerPreciclado(TConformTrack& b) {
    // With the box off, the flag stays clear and the block keeps its earlier pre-cycling values.
    // Texts in the disabled edits are not checked, so they cannot block the read.
    if (!CheckBox_TrackSin_Precic->getChecked()) return true;
    b.Flags |= kTrackPreciclado;
    const AnsiString invalidos = Literal(kLitValoresInvalidos);
    double v = 0;
    if (!TryStrToFloat(Edit_TrackSin_Precic_Frec->getText(), v)) return track::Fallar(invalidos);
    // The value is stored before it is checked, as are the stroke and the time below, so after
    // false the block may hold a refused number. The frequency must be above 0; stroke and time
    // may be 0.
    b.FrecPreciclado = v;
    if (v <= 0) return track::Fallar(Format("%s %s", Literal(kLitLaFrecuencia), Literal(kLitMayorCero)));
    if (!TryStrToFloat(Edit_TrackSin_Precic_Carrera->getText(), v)) return track::Fallar(invalidos);
    b.CarreraPreciclado = LongitudLeida(v);
    if (b.CarreraPreciclado < 0)
        return track::Fallar(Format("%s %s", Literal(kLitLaCarrera), Literal(kLitMayorCero)));
    if (!TryStrToFloat(Edit_TrackSin_Precic_Tiempo->getText(), v)) return track::Fallar(invalidos);
    b.TiempoPreciclado = v;
    if (v < 0) return track::Fallar(Format("%s %s", Literal(kLitElTiempo), Literal(kLitMayorCero)));
    return true;
}

// ---- columns ----

// A drop below the shown column shows the column then selected as ConfigTrabajo holds it; the removed
// column's unsaved rows go with it.
void TSeccionTrackSin::ComboBox_TrackSin_CantColChange(TObject*) {
    // If the list still selects the shown column, the grid is left alone, unsaved rows included.
    // With column 2 shown and column 0 now selected, 2 <= 0 is false and column 0 is loaded from
    // ConfigTrabajo.
    const int c = track::RehacerColumnas(ComboBox_TrackSin_CantCol, ComboBox_TrackSin_IdxCol);
    if (ColumnaMostradaTrackSin <= c) return;
    MostrarDatosColumna(dialogo_.ConfigTrabajo, c);
    ColumnaMostradaTrackSin = c;
}

void TSeccionTrackSin::ComboBox_TrackSin_IdxColChange(TObject*) {
    // Without this test, picking the shown column again would read the grid and could raise a
    // message for rows still being edited.
    if (ComboBox_TrackSin_IdxCol->getItemIndex() == ColumnaMostradaTrackSin) return;
    TConfigEns copia;
    copia.Copiar(dialogo_.ConfigTrabajo);
    // The grid still holds the column being left, so its index is used and not the combo's.
    // ConfigTrabajo receives the rows once the whole column has passed, and the new column is then
    // shown from it.
    if (LeerColumnaTrackSin(ColumnaMostradaTrackSin, copia)) {
        dialogo_.ConfigTrabajo.Copiar(copia);
        MostrarColumnaTrackSin(dialogo_.ConfigTrabajo);
    } else {
        // The switch is undone: the combo returns to the column whose rows are still in the grid,
        // where the user can correct them.
        ComboBox_TrackSin_IdxCol->setItemIndex(ColumnaMostradaTrackSin);
    }
    // Shown and selected column are equal again after either branch, which the next switch relies
    // on.
    ColumnaMostradaTrackSin = ColumnaSeleccionada();
}

void TSeccionTrackSin::Button_TrackSin_Curva_VerClick(TObject*) {
    const int c = ColumnaSeleccionada();
    TConfigEns copia;
    copia.Copiar(dialogo_.ConfigTrabajo);
    // A failed read has already shown its message, and copia is dropped with ConfigTrabajo
    // unchanged. After success the curves have been built in copia, so the view gets finished
    // tables.
    if (!LeerConformTrackSin(copia)) return;
    dialogo_.ConfigTrabajo.Copiar(copia);
    dialogo_.VerCurva(copia, c);
}
