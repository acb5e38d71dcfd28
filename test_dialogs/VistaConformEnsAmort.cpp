/*
 * Builds the frequency view once in the constructor and later copies a configuration block into
 * its controls. Construction sets the layout and the captions that do not depend on the block, and
 * MostrarConformEnsAmort then runs one fill method per part of the view. Flag bits of the block
 * tick the boxes and grey the controls that depend on them, but the values are written even when
 * greyed. Counts and the pre-cycling type go through combos: the index is set, read back, and then
 * decides how many table rows are filled or which start edit is visible.
 */
#include "test_dialogs/VistaConformEnsAmort.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConformEnsAmort.h"
#include "records/Textos.h"
#include "test_dialogs/CeldaGrid.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/Vista.h"

#include <algorithm>
#include <initializer_list>

using namespace dialogos;
using vista::Crear;

namespace {

// Rows of the text tables used here.
constexpr int kLitDesviacion = 11, kLitFrecuencia = 13, kLitPaso = 23, kLitCarrera = 26;
constexpr int kLitPreciclado = 37, kLitComienzoEnsayo = 38, kLitCiclos = 39, kLitChequeoCarrera = 40;
constexpr int kLitFrec = 42, kLitVel = 43, kLitPromedio = 129, kLitCantCiclos = 130;
constexpr int kLitVelocidadPico = 133, kLitEnsPresurizado = 135, kLitFrecCerado = 136;
constexpr int kLitEnsayoFrecuencia = 343;
constexpr int kLitMxExp = 397, kLitMnExp = 398, kLitMxComp = 399, kLitMnComp = 400;
constexpr int kTxtCantFilas = 36;

// The fills add 0 to 3 to kColLimites to reach the four limit columns, so these have to stay
// consecutive and last.
constexpr int kColPaso = 0, kColFrec = 1, kColVel = 2, kColLimites = 3;
constexpr int kMaxFilas = TConformEnsAmort::kMaxBarridos;

AnsiString Titulo(int literal, int unidad) {
    return Format("%s [%s]", Literal(literal), Unidad(unidad));
}

TLabel* Etiqueta(TForm& d, TWinControl* padre, const char* nombre, int left, int top,
                 const AnsiString& texto) {
    // Created with no size: a VCL label sizes itself to its caption, so only its corner has to be
    // given.
    TLabel* l = Crear<TLabel>(&d, padre, nombre, left, top, 0, 0);
    l->setCaption(texto);
    return l;
}

TComboBox* Cuentas(TForm& d, TWinControl* padre, const char* nombre, int left, int top) {
    TComboBox* c = Crear<TComboBox>(&d, padre, nombre, left, top, 60, 21);
    c->setStyle(csDropDownList);
    // Item index k stands for the count k + 1, so a count is selected as count - 1 and index 9
    // means ten.
    for (int i = 1; i <= kMaxFilas; ++i)
        c->getItems()->Add(IntToStr(i));
    return c;
}

void Habilitar(std::initializer_list<TControl*> controles, bool habilitados) {
    for (TControl* c : controles)
        c->setEnabled(habilitados);
}

} // namespace

// The group box is stored in the initializer list because the Crear methods take their parent from
// it. The form d owns the controls and deletes them, so the pointers kept here are valid only
// while that form lives.
TVistaConformEnsAmort::TVistaConformEnsAmort(TForm& d, TGroupBox* grupo, int tipoEnsayo)
    : GroupBoxConformEnsAmort(grupo) {
    grupo->setCaption(Literal(kLitEnsayoFrecuencia));
    RadioButtonFrecEnsDin = Crear<TRadioButton>(&d, grupo, "RadioButtonFrecEnsDin", 10, 20, 140, 17);
    RadioButtonFrecEnsDin->setCaption(Literal(kLitFrecuencia));
    RadioButtonVpEnsDin = Crear<TRadioButton>(&d, grupo, "RadioButtonVpEnsDin", 160, 20, 180, 17);
    RadioButtonVpEnsDin->setCaption(Literal(kLitVelocidadPico));
    CrearTabla(d, tipoEnsayo);
    CrearPreciclado(d);
    CrearPresurizadoYChequeo(d);
}

// Lays out the sweep table and the fields under it. The grid has all its columns for every kind of
// test and only their widths differ, so the fill can use the same column numbers throughout.
void TVistaConformEnsAmort::CrearTabla(TForm& d, int tipoEnsayo) {
    TGroupBox* g = GroupBoxConformEnsAmort;
    StringGridBarridos = Crear<TStringGrid>(&d, g, "StringGridBarridos", 10, 44, 600, 279);
    StringGridBarridos->setColCount(kColumnas);
    // One header row and one sweep row; a VCL grid needs at least one row beyond the fixed ones.
    StringGridBarridos->setRowCount(2);
    StringGridBarridos->setFixedCols(0);
    StringGridBarridos->setFixedRows(1);
    // The first sweep has no step. MostrarTabla leaves this cell alone, so the text set here
    // stays.
    StringGridBarridos->setCells(kColPaso, 1, kTextoSinPaso);
    const int ancho = StringGridBarridos->getWidth();
    if (tipoEnsayo == 4) {
        // Integer division: a grid 600 pixels wide gives 600 / 7 - 2 = 83 pixels per column.
        for (int c = 0; c < kColumnas; ++c)
            StringGridBarridos->setColWidths(c, ancho / kColumnas - 2);
        // This order has to match the limites array in MostrarTabla, or the numbers would stand
        // under the wrong titles.
        const int limites[] = {kLitMnComp, kLitMxComp, kLitMnExp, kLitMxExp};
        for (int i = 0; i < 4; ++i)
            StringGridBarridos->setCells(kColLimites + i, 0, Titulo(limites[i], kUnidadFuerza));
    } else {
        // The first three columns get 600 / 3 - 2 = 198 pixels each. Width 0 hides the limit
        // columns, which still exist and accept text.
        for (int c = 0; c < kColumnas; ++c)
            StringGridBarridos->setColWidths(c, c < kColLimites ? ancho / 3 - 2 : 0);
    }

    LabelCantBarridos = Etiqueta(d, g, "LabelCantBarridos", 10, 337, Texto(kTxtCantFilas));
    ComboBoxCantBarridos = Cuentas(d, g, "ComboBoxCantBarridos", 120, 333);
    LabelCarreraActualEnsDin = Etiqueta(d, g, "LabelCarreraActualEnsDin", 200, 337,
                                        Format("%s [%s]:", Literal(kLitCarrera), Unidad(kUnidadLongitud)));
    EditCarreraActualEnsDin = Crear<TEdit>(&d, g, "EditCarreraActualEnsDin", 300, 333, 70, 21);
    GroupBoxPromedio = Crear<TGroupBox>(&d, g, "GroupBoxPromedio", 400, 324, 210, 46);
    GroupBoxPromedio->setCaption(Literal(kLitPromedio));
    LabelCantCiclosProm =
        Etiqueta(d, GroupBoxPromedio, "LabelCantCiclosProm", 10, 22, Format("%s:", Literal(kLitCantCiclos)));
    ComboBoxCantCiclosProm = Cuentas(d, GroupBoxPromedio, "ComboBoxCantCiclosProm", 140, 18);
}

void TVistaConformEnsAmort::CrearPreciclado(TForm& d) {
    TGroupBox* g = Crear<TGroupBox>(&d, GroupBoxConformEnsAmort, "GroupBoxPreCicEnsDin", 10, 378, 295, 110);
    GroupBoxPreCicEnsDin = g;
    CheckBoxPreCicEnsDin = Crear<TCheckBox>(&d, g, "CheckBoxPreCicEnsDin", 10, 18, 120, 17);
    CheckBoxPreCicEnsDin->setCaption(Literal(kLitPreciclado));
    ComboBoxAmortPreCicTipo = Crear<TComboBox>(&d, g, "ComboBoxAmortPreCicTipo", 145, 16, 140, 21);
    ComboBoxAmortPreCicTipo->setStyle(csDropDownList);
    // The items have to follow the type numbers, because MostrarPreciclado uses TipoPreciclado
    // directly as the item index.
    for (int fila : NombresTiposPreciclado)
        ComboBoxAmortPreCicTipo->getItems()->Add(Literal(fila));
    // The design's caption, in both languages.
    LabelVelPreCicEnsDin = Etiqueta(d, g, "LabelVelPreCicEnsDin", 10, 50, "Frequency [Hz]:");
    EditVpPreCicEnsDin = Crear<TEdit>(&d, g, "EditVpPreCicEnsDin", 185, 46, 80, 21);
    // Creation order matters: it has the same rectangle as the velocity edit, and the control
    // created later lies in front.
    EditFrecPreCicEnsDin = Crear<TEdit>(&d, g, "EditFrecPreCicEnsDin", 185, 46, 80, 21);
    // Empty until MostrarPreciclado knows the type, and with it the unit to show.
    LabelTestStart_PreCicEnsDin = Etiqueta(d, g, "LabelTestStart_PreCicEnsDin", 10, 80, "");
    EditTestStartCycles_PreCicEnsDin =
        Crear<TEdit>(&d, g, "EditTestStartCycles_PreCicEnsDin", 185, 76, 80, 21);
    EditTestStartTime_PreCicEnsDin = Crear<TEdit>(&d, g, "EditTestStartTime_PreCicEnsDin", 185, 76, 80, 21);
    EditTestStartTemp_PreCicEnsDin = Crear<TEdit>(&d, g, "EditTestStartTemp_PreCicEnsDin", 185, 76, 80, 21);
}

void TVistaConformEnsAmort::CrearPresurizadoYChequeo(TForm& d) {
    TGroupBox* g =
        Crear<TGroupBox>(&d, GroupBoxConformEnsAmort, "GroupBoxPresurizado_EnsDin", 315, 378, 295, 110);
    GroupBoxPresurizado_EnsDin = g;
    CheckBoxPresurizado_EnsDin = Crear<TCheckBox>(&d, g, "CheckBoxPresurizado_EnsDin", 10, 18, 180, 17);
    CheckBoxPresurizado_EnsDin->setCaption(Literal(kLitEnsPresurizado));
    LabelFrecCeradoPresurizado_EnsDin =
        Etiqueta(d, g, "LabelFrecCeradoPresurizado_EnsDin", 10, 50,
                 Format("%s [%s]:", Literal(kLitFrecCerado), Unidad(kUnidadFrecuencia)));
    EditFrecCeradoPresurizado_EnsDin =
        Crear<TEdit>(&d, g, "EditFrecCeradoPresurizado_EnsDin", 185, 46, 80, 21);

    g = Crear<TGroupBox>(&d, GroupBoxConformEnsAmort, "GroupBoxChequeoCarreraEnsDin", 10, 494, 600, 84);
    GroupBoxChequeoCarreraEnsDin = g;
    CheckBoxChequeoCarreraEnsDin = Crear<TCheckBox>(&d, g, "CheckBoxChequeoCarreraEnsDin", 10, 18, 180, 17);
    CheckBoxChequeoCarreraEnsDin->setCaption(Literal(kLitChequeoCarrera));
    LabelCarreraChequeoEnsDin = Etiqueta(d, g, "LabelCarreraChequeoEnsDin", 10, 52,
                                         Format("%s [%s]:", Literal(kLitCarrera), Unidad(kUnidadLongitud)));
    EditCarreraChequeoEnsDin = Crear<TEdit>(&d, g, "EditCarreraChequeoEnsDin", 110, 48, 80, 21);
    // "[%]" is no conversion: the text is put together as it is shown.
    LabelDesvMaxCarreraEnsDin =
        Etiqueta(d, g, "LabelDesvMaxCarreraEnsDin", 305, 52, Literal(kLitDesviacion) + " [%]:");
    EditDesvMaxCarreraEnsDin = Crear<TEdit>(&d, g, "EditDesvMaxCarreraEnsDin", 415, 48, 80, 21);
}

// ---- fill ----

void TVistaConformEnsAmort::MostrarConformEnsAmort(const TConformEnsAmort& bloque, bool produccion) {
    // MostrarModo puts the grid cursor on row 1, which exists at any sweep count, before
    // MostrarTabla changes the number of rows.
    MostrarModo(bloque);
    MostrarPreciclado(bloque);
    MostrarTabla(bloque, produccion);
    MostrarPresurizado(bloque);
    MostrarChequeoCarrera(bloque);
}

void TVistaConformEnsAmort::MostrarModo(const TConformEnsAmort& bloque) {
    // One flag decides the mode: which radio button is checked, the unit of the step column and
    // the column selected. Checking one button clears the other, as both have the same parent.
    const bool velocidad = (bloque.Flags & kEnsAmortVelocidadPico) != 0;
    (velocidad ? RadioButtonVpEnsDin : RadioButtonFrecEnsDin)->setChecked(true);
    TStringGrid* g = StringGridBarridos;
    g->setCells(kColPaso, 0, Titulo(kLitPaso, velocidad ? kUnidadVelocidad : kUnidadFrecuencia));
    g->setCells(kColFrec, 0, Titulo(kLitFrec, kUnidadFrecuencia));
    g->setCells(kColVel, 0, Titulo(kLitVel, kUnidadVelocidad));
    g->setCol(velocidad ? kColVel : kColFrec);
    g->setRow(1);
}

void TVistaConformEnsAmort::MostrarPreciclado(const TConformEnsAmort& bloque) {
    const bool activo = (bloque.Flags & kEnsAmortPreciclado) != 0;
    CheckBoxPreCicEnsDin->setChecked(activo);
    Habilitar({LabelVelPreCicEnsDin, EditFrecPreCicEnsDin, EditVpPreCicEnsDin, LabelTestStart_PreCicEnsDin,
               EditTestStartCycles_PreCicEnsDin, EditTestStartTime_PreCicEnsDin,
               EditTestStartTemp_PreCicEnsDin},
              activo);

    ComboBoxAmortPreCicTipo->setItemIndex(bloque.TipoPreciclado);
    // Read back from the combo, so that the choices below follow the item really selected and not
    // a number for which the list has no item.
    const int tipo = ComboBoxAmortPreCicTipo->getItemIndex();
    // Indexed by type: the order has to be that of the type numbers, cycles, time and temperature,
    // because the loop compares the position with the type. A type of 1 shows the time edit and
    // hides the other two.
    TEdit* edits[] = {EditTestStartCycles_PreCicEnsDin, EditTestStartTime_PreCicEnsDin,
                      EditTestStartTemp_PreCicEnsDin};
    if (tipo >= kPrecicladoCiclos && tipo <= kPrecicladoTemperatura) {
        const AnsiString unidad = tipo == kPrecicladoCiclos   ? Literal(kLitCiclos)
                                  : tipo == kPrecicladoTiempo ? Unidad(kUnidadTiempo)
                                                              : Unidad(kUnidadTemperatura);
        LabelTestStart_PreCicEnsDin->setCaption(Format("%s [%s]:", Literal(kLitComienzoEnsayo), unidad));
        for (int i = 0; i < 3; ++i)
            edits[i]->setVisible(i == tipo);
    } else {
        // For an unknown type only the caption is cleared; the visibility of the three edits stays
        // as it was.
        LabelTestStart_PreCicEnsDin->setCaption("");
    }

    // Velocities go through the length conversion, since only their length part depends on the
    // unit system. All the values are written whatever the type, including those of the hidden
    // edits.
    EditVpPreCicEnsDin->setText(Numero(LongitudMostrada(bloque.getVelPreciclado())));
    EditFrecPreCicEnsDin->setText(Numero(bloque.getFrecPreciclado()));
    EditTestStartCycles_PreCicEnsDin->setText(Numero(bloque.CiclosPreciclado));
    EditTestStartTime_PreCicEnsDin->setText(Numero(bloque.TiempoPreciclado));
    EditTestStartTemp_PreCicEnsDin->setText(Numero(TemperaturaMostrada(bloque.TempPreciclado)));
}

// A count outside 1..10 (an old or damaged file) is shown as the nearest one, as the configuration window
// shows it: the rows read stay within the block's ten.
void TVistaConformEnsAmort::MostrarTabla(const TConformEnsAmort& bloque, bool produccion) {
    // The clamp comes before the step to an index: a count of 0 becomes 1 and selects index 0, and
    // 14 becomes 10 and selects index 9.
    ComboBoxCantCiclosProm->setItemIndex(std::clamp(bloque.CantCiclosProm, 1, kMaxFilas) - 1);
    ComboBoxCantBarridos->setItemIndex(std::clamp(bloque.CantBarridos, 1, kMaxFilas) - 1);

    TStringGrid* g = StringGridBarridos;
    // The index of the last sweep, not the count. Three sweeps give n = 2, and the grid then gets
    // n + 2 = 4 rows, one header and three sweeps.
    const int n = ComboBoxCantBarridos->getItemIndex();
    if (g->getRow() > n + 1) {
        if (n == 0) g->setCol(kColFrec);
        g->setRow(n + 1);
    }
    g->setRowCount(n + 2);

    const bool velocidad = (bloque.Flags & kEnsAmortVelocidadPico) != 0;
    for (int i = 0; i <= n; ++i) {
        const int r = i + 1;
        // The step is a velocity in peak-velocity mode and a frequency otherwise, in agreement
        // with the unit MostrarModo puts in the header. The two columns beside it are filled in
        // either mode.
        if (i > 0)
            g->setCells(kColPaso, r,
                        Numero(velocidad ? LongitudMostrada(bloque.getVelPaso(i)) : bloque.getFrecPaso(i)));
        g->setCells(kColFrec, r, Numero(bloque.getFrecBarrido(i)));
        g->setCells(kColVel, r, Numero(LongitudMostrada(bloque.getVelBarrido(i))));
        // Goes together with the tipoEnsayo given to the constructor: unless that was 4, numbers
        // written below would land in columns of width 0.
        if (!produccion) continue;
        // Listed from limit 4 down to limit 1 to follow the column titles. For i = 2, getLimite1
        // lands in grid row 3, column 3 + 3 = 6.
        const double limites[] = {bloque.getLimite4(i), bloque.getLimite3(i), bloque.getLimite2(i),
                                  bloque.getLimite1(i)};
        for (int k = 0; k < 4; ++k)
            EscribirCeldaGrid(static_cast<float>(limites[k]), g, r, kColLimites + k, kMagnitudFuerza);
    }
    // The stroke belongs to the block and not to a sweep, so it is written once, outside the loop.
    EditCarreraActualEnsDin->setText(Numero(LongitudMostrada(bloque.Carrera)));
}

void TVistaConformEnsAmort::MostrarPresurizado(const TConformEnsAmort& bloque) {
    const bool activo = (bloque.Flags & kEnsAmortPresurizado) != 0;
    CheckBoxPresurizado_EnsDin->setChecked(activo);
    EditFrecCeradoPresurizado_EnsDin->setText(Numero(bloque.FrecCerado));
    Habilitar({LabelFrecCeradoPresurizado_EnsDin, EditFrecCeradoPresurizado_EnsDin}, activo);
}

void TVistaConformEnsAmort::MostrarChequeoCarrera(const TConformEnsAmort& bloque) {
    const bool activo = (bloque.Flags & kEnsAmortChequeoCarrera) != 0;
    CheckBoxChequeoCarreraEnsDin->setChecked(activo);
    Habilitar({LabelCarreraChequeoEnsDin, EditCarreraChequeoEnsDin, LabelDesvMaxCarreraEnsDin,
               EditDesvMaxCarreraEnsDin},
              activo);
    EditCarreraChequeoEnsDin->setText(Numero(LongitudMostrada(bloque.CarreraChequeo)));
    // Held as a fraction and shown in percent: 0.05 appears as 5.
    EditDesvMaxCarreraEnsDin->setText(Numero(bloque.DesvMaxCarrera * 100));
}
