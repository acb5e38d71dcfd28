/*
 * Builds the static-test view for one of two dialogs and fills it from a test configuration.
 * Dialogo, fixed at construction, decides some control names, how the break fields are greyed, and
 * whether the register points are edits or a table of measured values. Filling takes separate
 * calls: MostrarConformEnsTrav writes the test itself, MostrarAjustes the extensometer, sensor and
 * force-rate fields, and MostrarPuntosRegistrados the measured table. The type number tells
 * whether the preload, range and point values are forces or lengths, so the fills check it before
 * converting them.
 */
#include "test_dialogs/VistaConformEnsTrav.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConformEnsTrav.h"
#include "records/Ensayo.h"
#include "records/Textos.h"
#include "test_dialogs/Comun.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace dialogos;
using vista::Crear;

namespace {

// Rows of the text tables used here.
constexpr int kLitPosicion = 0, kLitVelocidad = 4, kLitFuerza = 5, kLitTasa = 6, kLitTasaFuerza = 8;
constexpr int kLitRango = 25, kLitPrecarga = 27, kLitCompresion = 30, kLitTraccion = 32;
constexpr int kLitMedicion = 60, kLitPosicionamiento = 92, kLitRegresar = 93, kLitUsarSensor = 94;
constexpr int kLitNroSensor = 95, kLitExtensometro = 96, kLitPuntoInsercion = 97, kLitPuntoRemocion = 98;
constexpr int kLitDistanciaInicio = 106, kLitPosicionAbsoluta = 107, kLitRotura = 179, kLitDeltaFuerza = 180;
constexpr int kLitEnsayoEstatico = 345;
constexpr int kTxtRegistroPuntos = 39, kTxtCantidad = 40;

constexpr int kMaxPtosReg = TConformEnsTrav::kMaxPtosReg;

AnsiString ConUnidad(int literal, int unidad) {
    return Format("%s [%s]:", Literal(literal), Unidad(unidad));
}

TLabel* Etiqueta(TForm& d, TWinControl* padre, const AnsiString& nombre, int left, int top,
                 const AnsiString& texto) {
    // The zero size is enough, as a VCL label grows to fit the caption set next.
    TLabel* l = Crear<TLabel>(&d, padre, nombre, left, top, 0, 0);
    l->setCaption(texto);
    return l;
}

void Habilitar(std::initializer_list<TControl*> controles, bool habilitados) {
    for (TControl* c : controles)
        c->setEnabled(habilitados);
}

bool TipoValido(int tipo) {
    // Relies on these two constants being the lowest and the highest type number; a new type
    // outside them would be treated as unknown.
    return tipo >= kEnsTravFuerzaPosicion && tipo <= kEnsTravPosicionFuerza;
}

// The quantity of the preload, and that of the range, register and extensometer points, by type.
bool PrecargaEsFuerza(int tipo) {
    // Both quantity tests assume a known type. An unknown one such as 7 would come out as a length
    // for the preload and a force for the range, so callers check TipoValido first.
    return tipo == kEnsTravFuerzaPosicion || tipo == kEnsTravFuerzaFuerza;
}
// Kept apart from the preload test because the two can differ: kEnsTravFuerzaPosicion has a force
// as preload and a length as range.
bool RangoEsLongitud(int tipo) {
    return tipo == kEnsTravFuerzaPosicion || tipo == kEnsTravPosicionPosicion;
}

double RangoMostrado(int tipo, double valor) {
    return RangoEsLongitud(tipo) ? LongitudMostrada(valor) : FuerzaMostrada(valor);
}

// Half up on the fourth decimal of a magnitude.
double Redondear4Magnitud(double v) {
    // Rounds correctly only for v >= 0, because trunc cuts toward zero. 1.23456 gives 12346.1,
    // then 12346 and 1.2346, while -1.23456 would end as -1.2345. MostrarPuntosRegistrados passes
    // absolute values for this reason.
    return std::trunc(v * 10000 + 0.5) * 0.0001;
}

} // namespace

// Dialogo and the group box are set in the initializer list because the Crear methods and Nombre
// read them. The form d owns the controls. Only one of the two point methods runs, so the members
// that the other one fills must not be used in this view.
TVistaConformEnsTrav::TVistaConformEnsTrav(TForm& d, TGroupBox* grupo, vista::TDialogoVista cual)
    : Dialogo(cual), GroupBoxConformEnsTrav(grupo) {
    grupo->setCaption(Literal(kLitEnsayoEstatico));
    // VCL groups radio buttons by parent, so this borderless panel makes the direction pair a
    // group of its own.
    PanelSentido = Crear<TPanel>(&d, grupo, "PanelSentido", 10, 16, 280, 26);
    PanelSentido->setBevelOuter(bvNone);
    RadioButtonEnsTravComp = Crear<TRadioButton>(&d, PanelSentido, "RadioButtonEnsTravComp", 0, 4, 130, 17);
    RadioButtonEnsTravComp->setCaption(Literal(kLitCompresion));
    RadioButtonEnsTravTrac = Crear<TRadioButton>(&d, PanelSentido, "RadioButtonEnsTravTrac", 140, 4, 130, 17);
    RadioButtonEnsTravTrac->setCaption(Literal(kLitTraccion));
    ComboBoxEnsTravTipo = Crear<TComboBox>(&d, grupo, "ComboBoxEnsTravTipo", 315, 18, 200, 21);
    ComboBoxEnsTravTipo->setStyle(csDropDownList);
    // The items have to follow the type numbers, because MostrarTipo selects by bloque.Tipo.
    for (int fila : NombresTiposEnsTrav)
        ComboBoxEnsTravTipo->getItems()->Add(Literal(fila));
    CrearPosicionamiento(d);
    CrearMedicion(d);
    CrearSensores(d);
    if (Dialogo == vista::kVistaArchivo)
        CrearPuntosArchivo(d);
    else
        CrearPuntosEnsayo(d);
}

const char* TVistaConformEnsTrav::Nombre(const char* archivo, const char* ensayo) const {
    // Needed only for controls that the two dialogs name differently; the others are created with
    // a single literal.
    return Dialogo == vista::kVistaArchivo ? archivo : ensayo;
}

void TVistaConformEnsTrav::CrearPosicionamiento(TForm& d) {
    TGroupBox* g = Crear<TGroupBox>(&d, GroupBoxConformEnsTrav, "GroupBoxEnsTravPosic", 10, 48, 295, 110);
    GroupBoxEnsTravPosic = g;
    g->setCaption(Literal(kLitPosicionamiento));
    RadioButtonEnsTravFueInit = Crear<TRadioButton>(&d, g, "RadioButtonEnsTravFueInit", 10, 22, 180, 17);
    RadioButtonEnsTravFueInit->setCaption(ConUnidad(kLitFuerza, kUnidadFuerza));
    EditEnsTravFueInit = Crear<TEdit>(&d, g, "EditEnsTravFueInit", 200, 20, 80, 21);
    // This button shares its parent with the force button above, so checking either one clears the
    // other.
    RadioButtonEnsTravPosAbsInit =
        Crear<TRadioButton>(&d, g, "RadioButtonEnsTravPosAbsInit", 10, 50, 180, 17);
    RadioButtonEnsTravPosAbsInit->setCaption(ConUnidad(kLitPosicionAbsoluta, kUnidadLongitud));
    EditEnsTravPosAbsInit = Crear<TEdit>(&d, g, "EditEnsTravPosAbsInit", 200, 48, 80, 21);
    LabelEnsTravPosicVel =
        Etiqueta(d, g, "LabelEnsTravPosicVel", 10, 80, ConUnidad(kLitVelocidad, kUnidadVelocidad));
    EditEnsTravPosicVel = Crear<TEdit>(&d, g, "EditEnsTravPosicVel", 200, 76, 80, 21);
}

void TVistaConformEnsTrav::CrearMedicion(TForm& d) {
    TGroupBox* g =
        Crear<TGroupBox>(&d, GroupBoxConformEnsTrav,
                         Nombre("GroupBoxInfoArchivoEnsTravMed", "GroupBoxEnsTravMed"), 315, 48, 295, 170);
    GroupBoxMedicion = g;
    g->setCaption(Literal(kLitMedicion));
    // Empty here, like the range label below: the unit depends on the type, and MostrarTipo writes
    // both captions.
    LabelEnsTravMedPrecarga = Etiqueta(d, g, "LabelEnsTravMedPrecarga", 10, 24, "");
    EditEnsTravMedPrecarga = Crear<TEdit>(&d, g, "EditEnsTravMedPrecarga", 200, 20, 80, 21);
    LabelRangoMedicion =
        Etiqueta(d, g, Nombre("LabelInfoArchivoRangoMedicion", "LabelRangoMedicion"), 10, 52, "");
    EditRangoMed_EnsEst = Crear<TEdit>(&d, g, "EditRangoMed_EnsEst", 200, 48, 80, 21);
    CheckBoxRotura = Crear<TCheckBox>(
        &d, g, Nombre("CheckBoxInfoArchivoDeltaFuerzaFinal", "CheckBoxDeltaFuerzaRotura"), 10, 78, 185, 17);
    // Format turns the doubled percent sign into one, so the caption ends in "[%]".
    CheckBoxRotura->setCaption(Format("%s - %s [%%]", Literal(kLitRotura), Literal(kLitDeltaFuerza)));
    EditDeltaFuerzaFinMed_EnsEst = Crear<TEdit>(&d, g, "EditDeltaFuerzaFinMed_EnsEst", 200, 76, 80, 21);
    LabelVelMed_EnsEst =
        Etiqueta(d, g, "LabelVelMed_EnsEst", 10, 108, ConUnidad(kLitVelocidad, kUnidadVelocidad));
    EditVelMed_EnsEst = Crear<TEdit>(&d, g, "EditVelMed_EnsEst", 200, 104, 80, 21);
    LabelTasaFuerza =
        Etiqueta(d, g, Nombre("LabelInfoArchivoTasaDeFuerzaMaxima", "LabelInfoEnsayoTasaDeFuerzaMaxima"), 10,
                 136, ConUnidad(kLitTasaFuerza, kUnidadTasaFuerza));
    EditTasaFuerza = Crear<TEdit>(
        &d, g, Nombre("TextEditInfoArchivoTasaDeFuerzaMaxima", "TextEditInfoEnsayoTasaDeFuerzaMaxima"), 200,
        132, 80, 21);
}

// Creates three independent boxes: extensometer, analog sensor and return. The variable g is the
// parent being filled and moves on from box to box, so a control has to be created before g is
// assigned again.
void TVistaConformEnsTrav::CrearSensores(TForm& d) {
    TGroupBox* g = Crear<TGroupBox>(
        &d, GroupBoxConformEnsTrav,
        Nombre("GroupBoxInfoArchivoMensajesExtensometro", "GroupBoxInfoEnsayoMensajesExtensometro"), 10, 164,
        295, 100);
    GroupBoxExtensometro = g;
    CheckBoxExtensometro = Crear<TCheckBox>(&d, g,
                                            Nombre("CheckBoxInfoArchivoHabilitarMensajesExtensometro",
                                                   "CheckBoxInfoEnsayoHabilitarMensajesExtensometro"),
                                            10, 16, 275, 17);
    CheckBoxExtensometro->setCaption(Literal(kLitExtensometro));
    // The caption names no unit, since MostrarAjustes shows the point as a length or as a force
    // depending on the type.
    LabelPuntoInsercion =
        Etiqueta(d, g, Nombre("LabelInfoArchivoFuerzaDeInsercion", "LabelInfoEnsayoFuerzaDeInsercion"), 10,
                 46, Format("%s:", Literal(kLitPuntoInsercion)));
    EditPuntoInsercion = Crear<TEdit>(&d, g,
                                      Nombre("TextEditInfoArchivoPuntoInsercionExtensometro",
                                             "TextEditInfoEnsayoPuntoInsercionExtensometro"),
                                      200, 42, 80, 21);
    LabelPuntoRemocion =
        Etiqueta(d, g, Nombre("LabelInfoArchivoFuerzaDeRemocion", "LabelInfoEnsayoFuerzaDeRemocion"), 10, 74,
                 Format("%s:", Literal(kLitPuntoRemocion)));
    EditPuntoRemocion = Crear<TEdit>(
        &d, g,
        Nombre("TextEditInfoArchivoPuntoRemocionExtensometro", "TextEditInfoEnsayoPuntoRemocionExtensometro"),
        200, 70, 80, 21);

    g = Crear<TGroupBox>(
        &d, GroupBoxConformEnsTrav,
        Nombre("GroupBoxInfoArchivoUsarSensorAnalogico", "GroupBoxInfoEnsayoUsarSensorAnalogico"), 10, 270,
        295, 80);
    GroupBoxSensorAnalogico = g;
    CheckBoxSensorAnalogico = Crear<TCheckBox>(
        &d, g, Nombre("CheckBoxInfoArchivoUsarSensorAnalogico", "CheckBoxInfoEnsayoUsarSensorAnalogico"), 10,
        16, 275, 17);
    CheckBoxSensorAnalogico->setCaption(Literal(kLitUsarSensor));
    LabelSensorAnalogico =
        Etiqueta(d, g, Nombre("LabelInfoArchivoUsarSensorAnalogico", "LabelInfoEnsayoUsarSensorAnalogico"),
                 10, 48, Literal(kLitNroSensor));
    EditSensorAnalogico = Crear<TEdit>(
        &d, g, Nombre("TextEditInfoArchivoUsarSensorAnalogico", "TextEditInfoEnsayoUsarSensorAnalogico"), 200,
        44, 80, 21);

    g = Crear<TGroupBox>(&d, GroupBoxConformEnsTrav, "GroupBoxEnsTravRegreso", 315, 224, 295, 80);
    GroupBoxEnsTravRegreso = g;
    CheckBoxEnsTravRegreso = Crear<TCheckBox>(&d, g, "CheckBoxEnsTravRegreso", 10, 16, 275, 17);
    CheckBoxEnsTravRegreso->setCaption(Literal(kLitRegresar));
    LabelEnsTravDistRegreso =
        Etiqueta(d, g, "LabelEnsTravDistRegreso", 10, 48, ConUnidad(kLitDistanciaInicio, kUnidadLongitud));
    EditEnsTravDistRegreso = Crear<TEdit>(&d, g, "EditEnsTravDistRegreso", 200, 44, 80, 21);
}

void TVistaConformEnsTrav::CrearPuntosArchivo(TForm& d) {
    TGroupBox* g = Crear<TGroupBox>(&d, GroupBoxConformEnsTrav, "GroupBoxEnsTravPtosReg", 10, 356, 600, 226);
    GroupBoxPtosReg = g;
    g->setCaption(Texto(kTxtRegistroPuntos));
    LabelCantPtosReg = Etiqueta(d, g, "LabelCantPtosReg", 10, 26, Texto(kTxtCantidad));
    ComboBoxCantPtosReg = Crear<TComboBox>(&d, g, "ComboBoxCantPtosReg", 90, 22, 60, 21);
    ComboBoxCantPtosReg->setStyle(csDropDownList);
    // The list starts at 0, so here the item index is the count itself and needs no adjustment by
    // one.
    for (int i = 0; i <= kFilasPtosReg; ++i)
        ComboBoxCantPtosReg->getItems()->Add(IntToStr(i));
    // Names count from 1 while the arrays count from 0. For i = 2 the row is at top = 56 + 54 =
    // 110 and its edit is named EditPtoReg3.
    for (int i = 0; i < kFilasPtosReg; ++i) {
        const AnsiString n = IntToStr(i + 1);
        const int top = 56 + 27 * i;
        PtoRegEtiquetas[i] = Etiqueta(d, g, "LabelPtoReg" + n, 20, top + 4, n + ":");
        PtoRegEdits[i] = Crear<TEdit>(&d, g, "EditPtoReg" + n, 50, top, 80, 21);
        // The unit is filled in by MostrarTipo, which gives all rows the same one.
        PtoRegUnidades[i] = Etiqueta(d, g, "LabelUnitPtoReg" + n, 140, top + 4, "");
    }
}

void TVistaConformEnsTrav::CrearPuntosEnsayo(TForm& d) {
    TGroupBox* g = Crear<TGroupBox>(&d, GroupBoxConformEnsTrav, "GroupBoxPuntos", 10, 356, 600, 226);
    GroupBoxPtosReg = g;
    g->setCaption(Texto(kTxtRegistroPuntos));
    TStringGrid* t = Crear<TStringGrid>(&d, g, "StringGridPuntosReg", 10, 20, 580, 198);
    StringGridPuntosReg = t;
    t->setColCount(3);
    // One header row above a fixed number of point rows. The fill does not change this count, so
    // rows without a measured point stay blank.
    t->setRowCount(kFilasTablaPuntos + 1);
    t->setFixedCols(0);
    t->setFixedRows(1);
    for (int c = 0; c < 3; ++c)
        t->setColWidths(c, t->getWidth() / 3 - 2);
    t->setCells(0, 0, Format("%s [%s]", Literal(kLitFuerza), Unidad(kUnidadFuerza)));
    t->setCells(1, 0, Format("%s [%s]", Literal(kLitPosicion), Unidad(kUnidadLongitud)));
    // This column is not recorded data: MostrarPuntosRegistrados derives it from the force and the
    // position in the same row.
    t->setCells(2, 0, Format("%s [%s]", Literal(kLitTasa), Unidad(vista::kUnidadRigidez)));
    // Selects the last row, which has to exist first, so this comes after setRowCount.
    t->setRow(kFilasTablaPuntos);
}

// ---- fill ----

void TVistaConformEnsTrav::MostrarAjustes(const TConformEnsTrav& bloque) {
    // MostrarConformEnsTrav does not call this method; a caller that wants these fields filled has
    // to call both with the same block. The boxes are only ticked here, and nothing is greyed.
    CheckBoxExtensometro->setChecked((bloque.Flags & kEnsTravExtensometro) != 0);
    CheckBoxSensorAnalogico->setChecked((bloque.Flags & kEnsTravSensorAnalogico) != 0);
    // Shown without decimals, so 12.6 appears as 13.
    EditTasaFuerza->setText(Format("%.0f", FuerzaMostrada(bloque.TasaFuerza)));
    // Without a known type there is no telling whether the points are lengths or forces, so their
    // edits keep the text they had.
    if (TipoValido(bloque.Tipo)) {
        EditPuntoInsercion->setText(Numero(RangoMostrado(bloque.Tipo, bloque.PuntoInsercion)));
        EditPuntoRemocion->setText(Numero(RangoMostrado(bloque.Tipo, bloque.PuntoRemocion)));
    }
    EditSensorAnalogico->setText(Format("%d", bloque.NroSensorExterno));
}

void TVistaConformEnsTrav::MostrarConformEnsTrav(const TConformEnsTrav& bloque) {
    ((bloque.Flags & kEnsTravCompresion) ? RadioButtonEnsTravComp : RadioButtonEnsTravTrac)->setChecked(true);
    MostrarTipo(bloque);

    const bool porFuerza = (bloque.Flags & kEnsTravPosicionarFuerza) != 0;
    (porFuerza ? RadioButtonEnsTravFueInit : RadioButtonEnsTravPosAbsInit)->setChecked(true);
    // The enabled state is read back from the radio buttons, so the edit beside the checked one is
    // enabled and the other greyed. Both still receive their values below.
    EditEnsTravFueInit->setEnabled(RadioButtonEnsTravFueInit->getChecked());
    EditEnsTravPosAbsInit->setEnabled(RadioButtonEnsTravPosAbsInit->getChecked());
    EditEnsTravFueInit->setText(Numero(FuerzaMostrada(bloque.FuerzaInicial)));
    EditEnsTravPosAbsInit->setText(Numero(LongitudMostrada(bloque.PosicionInicial)));
    EditEnsTravPosicVel->setText(Numero(LongitudMostrada(bloque.VelPosicionamiento)));

    MostrarMedicion(bloque);

    const bool regreso = (bloque.Flags & kEnsTravRegresoFinal) != 0;
    CheckBoxEnsTravRegreso->setChecked(regreso);
    // Only the label and the edit are greyed; the box itself stays as it is, and the distance is
    // written even when no return is set.
    Habilitar({LabelEnsTravDistRegreso, EditEnsTravDistRegreso}, regreso);
    EditEnsTravDistRegreso->setText(Numero(LongitudMostrada(bloque.DistRegreso)));

    // The test dialog has no point edits. Its table needs the measured test as well, so
    // MostrarPuntosRegistrados is called separately.
    if (Dialogo == vista::kVistaArchivo) MostrarPuntosArchivo(bloque);
}

// A type outside 0..3 leaves the labels as they were.
void TVistaConformEnsTrav::MostrarTipo(const TConformEnsTrav& bloque) {
    // The type goes through the combo and is read back, so the labels agree with the item that is
    // really selected.
    ComboBoxEnsTravTipo->setItemIndex(bloque.Tipo);
    const int tipo = ComboBoxEnsTravTipo->getItemIndex();
    if (!TipoValido(tipo)) return;
    LabelEnsTravMedPrecarga->setCaption(
        ConUnidad(kLitPrecarga, PrecargaEsFuerza(tipo) ? kUnidadFuerza : kUnidadLongitud));
    const int unidadRango = RangoEsLongitud(tipo) ? kUnidadLongitud : kUnidadFuerza;
    // Put together here because this caption has no colon, unlike those from ConUnidad.
    LabelRangoMedicion->setCaption(Format("%s [%s]", Literal(kLitRango), Unidad(unidadRango)));
    // Only CrearPuntosArchivo creates these labels, so the loop must not run in the test dialog's
    // view.
    if (Dialogo == vista::kVistaArchivo)
        for (TLabel* u : PtoRegUnidades)
            u->setCaption(Unidad(unidadRango));
}

void TVistaConformEnsTrav::MostrarMedicion(const TConformEnsTrav& bloque) {
    const int tipo = bloque.Tipo;
    // An unknown type leaves the preload and range edits untouched, while the break delta and the
    // velocity need no type and are written in any case.
    if (TipoValido(tipo))
        EditEnsTravMedPrecarga->setText(Numero(PrecargaEsFuerza(tipo) ? FuerzaMostrada(bloque.Precarga)
                                                                      : LongitudMostrada(bloque.Precarga)));
    CheckBoxRotura->setChecked((bloque.Flags & kEnsTravFinRotura) != 0);
    // The test dialog keeps its delta edit as it is and greys the box instead.
    if (Dialogo == vista::kVistaArchivo)
        EditDeltaFuerzaFinMed_EnsEst->setEnabled(CheckBoxRotura->getChecked());
    else
        CheckBoxRotura->setEnabled(false);
    if (TipoValido(tipo)) EditRangoMed_EnsEst->setText(Numero(RangoMostrado(tipo, bloque.RangoMedicion)));
    // Held as a fraction and shown in percent: 0.25 appears as 25.
    EditDeltaFuerzaFinMed_EnsEst->setText(Numero(bloque.DeltaFuerzaRotura * 100));
    EditVelMed_EnsEst->setText(Numero(LongitudMostrada(bloque.VelMedicion)));
}

// A count outside 0..6 (a damaged file) is shown as the nearest one, as the configuration window shows it.
void TVistaConformEnsTrav::MostrarPuntosArchivo(const TConformEnsTrav& bloque) {
    ComboBoxCantPtosReg->setItemIndex(std::clamp(bloque.CantPtosReg, 0, kMaxPtosReg));
    const int enUso = ComboBoxCantPtosReg->getItemIndex();
    // Runs over all rows and not just those in use, so that the rest are greyed. With a count of
    // 4, rows 0 to 3 are enabled.
    for (int i = 0; i < kFilasPtosReg; ++i)
        Habilitar({PtoRegEtiquetas[i], PtoRegEdits[i], PtoRegUnidades[i]}, i < enUso);
    // Comes after the greying, which needs no type. The values do need one, and rows past the
    // count keep their text.
    if (!TipoValido(bloque.Tipo)) return;
    for (int i = 0; i < enUso; ++i)
        PtoRegEdits[i]->setText(Numero(RangoMostrado(bloque.Tipo, bloque.PtosReg[i])));
}

void TVistaConformEnsTrav::MostrarPuntosRegistrados(const TEnsayo& ensayo, const TConformEnsTrav& bloque) {
    // Requires a view built for the test dialog, since only that one has StringGridPuntosReg. The
    // first cycle supplies the reference for all the points.
    const TCiclado* ciclo = ensayo.getCiclado(0);
    // The first sample is read next, so a missing cycle, an empty one or absent data ends here and
    // leaves the table with its headers only.
    if (!ciclo || ciclo->Info.CantMuestras <= 0 || !ciclo->getPosicion() || !ciclo->getFuerza()) return;
    // Position and force at the start of the cycle serve as zero, and each point is shown as its
    // distance from them.
    const double p0 = ciclo->getPosicion()[0], f0 = ciclo->getFuerza()[0];
    // Only what was measured: a test that ended early has fewer points than its configuration.
    const int puntos = std::min(std::clamp(bloque.CantPtosReg, 0, kMaxPtosReg),
                                std::clamp<int>(ensayo.Info.CantPtosReg, 0, TInfoEns::kMaxPtosReg));
    TStringGrid* t = StringGridPuntosReg;
    // With six points configured and four measured, four rows are written. Both counts are clamped
    // beforehand, so a negative one gives no rows and a large one cannot run past the arrays.
    for (int i = 0; i < puntos; ++i) {
        // The absolute value makes compression and traction read alike. With p0 = 10 and a point
        // at 7.5 the displacement is 2.5; with f0 = 5 and a point at 55 the force is 50.
        const double p = Redondear4Magnitud(std::fabs(ensayo.Info.PosPtosReg[i] - p0));
        const double f = Redondear4Magnitud(std::fabs(ensayo.Info.FuePtosReg[i] - f0));
        t->setCells(0, i + 1, Numero(FuerzaMostrada(f)));
        t->setCells(1, i + 1, Numero(LongitudMostrada(p)));
        // Force over millimetres times 10 gives kgf/cm: 50 / 2.5 * 10 = 200. The rounded
        // displacement is tested, so a movement of 0.00004 counts as zero and shows "-" instead of
        // dividing by zero.
        t->setCells(2, i + 1, p > 0 ? Numero(vista::RigidezMostrada(f / p * 10)) : AnsiString("-"));
    }
}
