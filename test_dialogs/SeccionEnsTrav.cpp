/*
 * Builds the controls of the static test, fills them from a TConformEnsTrav block and reads them
 * back into it with validation. The block keeps its own units: the fill converts to display units,
 * the read converts back and compares there, and limits are converted again for the messages. The
 * test type decides whether the preload, and separately the range with its points, count as force
 * or length, so both fill and read handle the type first. The read stops at the first failing
 * check after showing its message, with the fields read until then already written. Enable rules
 * live in small Actualizar methods shared by the user's handlers and the fill.
 */
#include "test_dialogs/SeccionEnsTrav.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

using namespace dialogos;

namespace {

// Rows of the text tables used here.
constexpr int kLitVelocidad = 4, kLitFuerza = 5, kLitRango = 25, kLitPrecarga = 27, kLitCompresion = 30;
constexpr int kLitTraccion = 32, kLitMedicion = 60, kLitPosicionamiento = 92, kLitRegresoFinal = 93;
constexpr int kLitUsarSensor = 94, kLitNroSensor = 95, kLitExtensometro = 96, kLitInsercion = 97;
constexpr int kLitRemocion = 98, kLitDistInicio = 106, kLitPosAbsoluta = 107, kLitVelPico = 133;
constexpr int kLitTasaPico = 134, kLitRotura = 179, kLitDeltaFuerza = 180, kLitDesplMayor = 220;
constexpr int kLitVelTravMayor = 222, kLitVelTravMenor = 223, kLitPrecargaMayorIgual = 227;
constexpr int kLitPrecargaMenor = 228, kLitPrecargaInvalida = 229, kLitRangoMayor = 230, kLitRangoMenor = 231;
constexpr int kLitRangoInvalido = 232, kLitVelMedInvalida = 233, kLitExtensometroInvalido = 234;
constexpr int kLitRangoSensor = 235, kLitFueMayor = 236, kLitFueMenor = 237, kLitFueInvalida = 238;
constexpr int kLitDistMayor = 239, kLitDistInvalida = 241, kLitVelPosInvalida = 242,
              kLitDistFinInvalida = 243;
constexpr int kLitTipoPosic = 244, kLitDeltaMayor = 251, kLitDeltaMenor = 252, kLitDeltaInvalido = 253;
constexpr int kLitInvalida = 322, kLitEnsayoEstatico = 345;
// The prefix tells the lookup a row belongs to: kLit goes to Literal, kTxt to Texto and kMsg to
// Mensaje. A row number means something else in another table.
constexpr int kTxtRegistroPuntos = 39, kTxtCantidad = 40;
constexpr int kMsgPtosRegAscendentes = 71, kMsgPtosRegInvalidos = 74, kMsgPtosRegRango = 75;
constexpr int kMsgPtosRegRepetidos = 76;

// Sensor numbers run from 0 to this value, both included; the message for a bad number prints it
// too.
constexpr int kSensorMaximo = 3;
// Minimums in the block's units, compared after conversion, so they hold whatever unit is
// displayed. A preload of 0 is exempt from its minimum; a range of 0 is not.
constexpr double kPrecargaMinimaKgf = 5, kPrecargaMinimaMm = 1;
constexpr double kRangoMinimoKgf = 5, kRangoMinimoMm = 1;

// Returning false lets a check show its message and leave in one statement; the chain of reads
// then stops, so the operator sees one message per attempt.
bool Fallar(const AnsiString& mensaje) {
    ShowMessage(mensaje);
    return false;
}

// "%s %s %s": the text, the limit in display units with five significant digits, the unit.
bool FallarConLimite(int literal, double limiteMostrado, int unidad) {
    // The caller converts the limit first: passing a block value directly would print a number
    // that doesn't match the unit beside it.
    return Fallar(Enmarcado(Format("%s %s %s", Literal(literal), Numero(limiteMostrado), Unidad(unidad))));
}

// The preload is a force for types 0 and 1; the range, the register and extensometer points are forces for
// types 1 and 3. Any other type counts lengths.
bool PrecargaEsFuerza(int tipo) {
    // An index of -1, which the combo gives with nothing selected, also falls on the length side.
    return tipo == kEnsTravFuerzaPosicion || tipo == kEnsTravFuerzaFuerza;
}

// Independent of the preload: type kEnsTravPosicionFuerza has its preload as a length and its
// range as a force, while kEnsTravFuerzaPosicion is the reverse. Use the one that matches the
// field.
bool RangoEsFuerza(int tipo) {
    return tipo == kEnsTravFuerzaFuerza || tipo == kEnsTravPosicionFuerza;
}

// Changes the given bit and leaves the others, since one Flags word carries the direction,
// positioning, break, extensometer, sensor and return choices together.
void Poner(std::uint32_t& flags, std::uint32_t bit, bool activo) {
    if (activo)
        flags |= bit;
    else
        flags &= ~bit;
}

// A force or a length, as the quantity says.
AnsiString Mostrado(double valor, bool esFuerza) {
    return Numero(esFuerza ? FuerzaMostrada(valor) : LongitudMostrada(valor));
}

// A text that is no number leaves valor as it was. A number is stored before the caller checks its
// limits, so a rejected value does reach the block.
bool Leido(TEdit* edit, bool esFuerza, double& valor) {
    double v = 0;
    if (!TryStrToFloat(edit->getText(), v)) return false;
    valor = esFuerza ? FuerzaLeida(v) : LongitudLeida(v);
    return true;
}

// Leading blanks, a sign, then digits up to the first other character; none gives 0. Digits past the 32-bit
// range give false rather than a wrapped number.
bool LeerEntero(const AnsiString& texto, std::int32_t& valor) {
    // For example "12abc" gives 12, "  -3" gives -3 and "abc" gives 0 with a true result; false is
    // kept for numbers that don't fit.
    const std::string& s = texto.str();
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative values, which a plain char
    // can hold for accented letters.
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negativo = false;
    // One sign at most is consumed, so "+-5" stops at the second sign and gives 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
    std::int64_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Allows 2147483648, one above the maximum, because "-2147483648" is valid; the check
        // after the sign rejects the positive one. Testing inside the loop also keeps the 64-bit
        // accumulator from overflowing on a long run of digits.
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    if (negativo) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    valor = static_cast<std::int32_t>(v);
    return true;
}

} // namespace

// The controls must exist before PonerTextos and the initial marks, which use their pointers.
// dialogo_ is set in the initializer list because CrearControles passes it on for each control.
TSeccionEnsTrav::TSeccionEnsTrav(TDialogConfigEnsayo& dialogo, TGroupBox* grupo)
    : GroupBoxConformEnsTrav(grupo), dialogo_(dialogo) {
    CrearControles(grupo);
    PonerTextos();
    // The design state: the external sensor in use, sensor 0.
    MarcarEnCodigo(CheckBoxUsarSensorAnalogico, true);
    TextEditUsarSensorAnalogico->setText("0");
}

// The event lambdas capture this, so the section has to stay alive while its controls can still
// fire events.
void TSeccionEnsTrav::CrearControles(TGroupBox* grupo) {
    TComponent* d = &dialogo_;
    auto etiqueta = [d](TWinControl* padre, int left, int top) {
        return CrearControl<TLabel>(d, padre, left, top, 0, 0);
    };
    auto edit = [d](TWinControl* padre, int left, int top) {
        return CrearControl<TEdit>(d, padre, left, top, 80, 21);
    };

    // These two share grupo as parent, and the positioning buttons below have their own group box.
    // Radio buttons exclude each other within one parent, so moving them together would make four
    // buttons compete for a single choice.
    RadioButtonEnsTravComp = CrearControl<TRadioButton>(d, grupo, 10, 22, 130, 17);
    RadioButtonEnsTravTrac = CrearControl<TRadioButton>(d, grupo, 150, 22, 130, 17);
    ComboBoxEnsTravTipo = CrearControl<TComboBox>(d, grupo, 350, 20, 200, 21);
    // A pick-only list: the operator can't type a text, so the item index can stand for the type.
    ComboBoxEnsTravTipo->setStyle(csDropDownList);
    ComboBoxEnsTravTipo->OnChange = [this](TObject* s) { ComboBoxEnsTravTipoChange(s); };

    GroupBoxEnsTravPosic = CrearControl<TGroupBox>(d, grupo, 10, 52, 330, 112);
    RadioButtonEnsTravFueInit = CrearControl<TRadioButton>(d, GroupBoxEnsTravPosic, 10, 22, 190, 17);
    // OnClick also covers a change made with the keyboard, in spite of the handler's name.
    RadioButtonEnsTravFueInit->OnClick = [this](TObject* s) { RadioButtonEnsTravFueInitMouseUp(s); };
    EditEnsTravFueInit = edit(GroupBoxEnsTravPosic, 230, 20);
    RadioButtonEnsTravPosAbsInit = CrearControl<TRadioButton>(d, GroupBoxEnsTravPosic, 10, 50, 210, 17);
    RadioButtonEnsTravPosAbsInit->OnClick = [this](TObject* s) { RadioButtonEnsTravPosAbsInitMouseUp(s); };
    EditEnsTravPosAbsInit = edit(GroupBoxEnsTravPosic, 230, 48);
    LabelEnsTravPosicVel = etiqueta(GroupBoxEnsTravPosic, 28, 80);
    EditEnsTravPosicVel = edit(GroupBoxEnsTravPosic, 230, 76);

    GroupBoxEnsTravMed = CrearControl<TGroupBox>(d, grupo, 350, 52, 326, 178);
    LabelEnsTravMedPrecarga = etiqueta(GroupBoxEnsTravMed, 10, 26);
    EditEnsTravMedPrecarga = edit(GroupBoxEnsTravMed, 230, 22);
    LabelRangoMedicion = etiqueta(GroupBoxEnsTravMed, 10, 56);
    EditRangoMed_EnsEst = edit(GroupBoxEnsTravMed, 230, 52);
    CheckBoxDeltaFuerzaRotura = CrearControl<TCheckBox>(d, GroupBoxEnsTravMed, 10, 84, 215, 17);
    EditDeltaFueFinMed_EnsEst = edit(GroupBoxEnsTravMed, 230, 82);
    LabelVelocidadPicoEnsayo = etiqueta(GroupBoxEnsTravMed, 10, 116);
    EditVelMed_EnsEst = edit(GroupBoxEnsTravMed, 230, 112);
    LabelRadioButtonTasaDeFuerzaEnsayo = etiqueta(GroupBoxEnsTravMed, 10, 146);
    TextEditTasaDeFuerza = edit(GroupBoxEnsTravMed, 230, 142);

    GroupBoxEnsTravPtosReg = CrearControl<TGroupBox>(d, grupo, 10, 170, 330, 218);
    LabelCantPtosReg = etiqueta(GroupBoxEnsTravPtosReg, 10, 26);
    ComboBoxCantPtosReg = CrearControl<TComboBox>(d, GroupBoxEnsTravPtosReg, 110, 22, 60, 21);
    ComboBoxCantPtosReg->setStyle(csDropDownList);
    // Items run from 0 to kFilasPtosReg, so the item index is the number of points. Fill, read and
    // enable rule rely on this; an extra first item would shift all three.
    for (int i = 0; i <= kFilasPtosReg; ++i)
        ComboBoxCantPtosReg->getItems()->Add(IntToStr(i));
    ComboBoxCantPtosReg->OnChange = [this](TObject* s) { ComboBoxCantPtosRegChange(s); };
    // Rows are 26 apart, at 54, 80, 106 and so on, with the labels 4 lower to line up with the
    // edit's text. A sixth row ends at 184 + 21 = 205, inside the box's height of 218; a seventh
    // would need a taller box.
    for (int i = 0; i < kFilasPtosReg; ++i) {
        const int top = 54 + 26 * i;
        PtoRegEtiquetas[i] = etiqueta(GroupBoxEnsTravPtosReg, 30, top + 4);
        PtoRegEdits[i] = edit(GroupBoxEnsTravPtosReg, 60, top);
        PtoRegUnidades[i] = etiqueta(GroupBoxEnsTravPtosReg, 150, top + 4);
    }

    GroupBoxEnsTravRegreso = CrearControl<TGroupBox>(d, grupo, 350, 236, 326, 108);
    CheckBoxEnsTravRegreso = CrearControl<TCheckBox>(d, GroupBoxEnsTravRegreso, 10, 18, 300, 17);
    CheckBoxEnsTravRegreso->OnClick = [this](TObject* s) { CheckBoxEnsTravRegresoMouseUp(s); };
    LabelEnsTravDistRegreso = etiqueta(GroupBoxEnsTravRegreso, 10, 48);
    EditEnsTravDistRegreso = edit(GroupBoxEnsTravRegreso, 230, 44);
    Label_EnsEst_VelRegr = etiqueta(GroupBoxEnsTravRegreso, 10, 78);
    Edit_EnsEst_VelRegr = edit(GroupBoxEnsTravRegreso, 230, 74);

    GroupBoxMensajesExtensometro = CrearControl<TGroupBox>(d, grupo, 10, 394, 330, 108);
    CheckBoxHabilitarMensajesExtensometro =
        CrearControl<TCheckBox>(d, GroupBoxMensajesExtensometro, 10, 18, 300, 17);
    CheckBoxHabilitarMensajesExtensometro->OnClick = [this](TObject* s) { CheckBoxEnsTravRegresoMouseUp(s); };
    LabelFuerzaDeInsercion = etiqueta(GroupBoxMensajesExtensometro, 10, 48);
    TextEditPuntoInsercionExtensometro = edit(GroupBoxMensajesExtensometro, 230, 44);
    LabelFuerzaDeRemocion = etiqueta(GroupBoxMensajesExtensometro, 10, 78);
    TextEditPuntoRemocionExtensometro = edit(GroupBoxMensajesExtensometro, 230, 74);

    GroupBoxUsarSensorAnalogico = CrearControl<TGroupBox>(d, grupo, 350, 350, 326, 78);
    CheckBoxUsarSensorAnalogico = CrearControl<TCheckBox>(d, GroupBoxUsarSensorAnalogico, 10, 18, 300, 17);
    CheckBoxUsarSensorAnalogico->OnClick = [this](TObject* s) { CheckBoxUsarSensorAnalogicoClick(s); };
    LabelUsarSensorAnalogico = etiqueta(GroupBoxUsarSensorAnalogico, 10, 48);
    TextEditUsarSensorAnalogico = edit(GroupBoxUsarSensorAnalogico, 230, 44);
}

// Needs the controls already created. The captions with a unit take it from Unidad when this runs,
// so they show the units in force at that moment.
void TSeccionEnsTrav::PonerTextos() {
    auto conUnidad = [](int literal, int unidad) {
        return Format("%s [%s]:", Literal(literal), Unidad(unidad));
    };
    GroupBoxConformEnsTrav->setCaption(Literal(kLitEnsayoEstatico));
    RadioButtonEnsTravComp->setCaption(Literal(kLitCompresion));
    RadioButtonEnsTravTrac->setCaption(Literal(kLitTraccion));
    // Emptying the list first keeps a repeated call from doubling the types. It also drops the
    // selection, so the type has to be set again afterwards.
    ComboBoxEnsTravTipo->getItems()->Clear();
    // The item's position is stored as Tipo, so NombresTiposEnsTrav must keep the order of the
    // type values.
    for (int fila : NombresTiposEnsTrav)
        ComboBoxEnsTravTipo->getItems()->Add(Literal(fila));
    GroupBoxEnsTravPosic->setCaption(Literal(kLitPosicionamiento));
    RadioButtonEnsTravFueInit->setCaption(conUnidad(kLitFuerza, kUnidadFuerza));
    RadioButtonEnsTravPosAbsInit->setCaption(conUnidad(kLitPosAbsoluta, kUnidadLongitud));
    LabelEnsTravPosicVel->setCaption(conUnidad(kLitVelocidad, kUnidadVelocidad));
    GroupBoxEnsTravMed->setCaption(Literal(kLitMedicion));
    // In Format, %% prints a single percent sign; the edit beside it holds a percentage, while the
    // block holds a fraction.
    CheckBoxDeltaFuerzaRotura->setCaption(
        Format("%s - %s [%%]", Literal(kLitRotura), Literal(kLitDeltaFuerza)));
    LabelVelocidadPicoEnsayo->setCaption(conUnidad(kLitVelPico, kUnidadVelocidad));
    LabelRadioButtonTasaDeFuerzaEnsayo->setCaption(conUnidad(kLitTasaPico, kUnidadTasaFuerza));
    GroupBoxEnsTravPtosReg->setCaption(Texto(kTxtRegistroPuntos));
    LabelCantPtosReg->setCaption(Texto(kTxtCantidad));
    for (int i = 0; i < kFilasPtosReg; ++i)
        PtoRegEtiquetas[i]->setCaption(IntToStr(i + 1) + ":");
    CheckBoxEnsTravRegreso->setCaption(Literal(kLitRegresoFinal));
    LabelEnsTravDistRegreso->setCaption(conUnidad(kLitDistInicio, kUnidadLongitud));
    Label_EnsEst_VelRegr->setCaption(conUnidad(kLitVelocidad, kUnidadVelocidad));
    CheckBoxHabilitarMensajesExtensometro->setCaption(Literal(kLitExtensometro));
    LabelFuerzaDeInsercion->setCaption(Format("%s:", Literal(kLitInsercion)));
    LabelFuerzaDeRemocion->setCaption(Format("%s:", Literal(kLitRemocion)));
    CheckBoxUsarSensorAnalogico->setCaption(Literal(kLitUsarSensor));
    LabelUsarSensorAnalogico->setCaption(Format("%s:", Literal(kLitNroSensor)));
    // The type's labels follow the first fill.
}

void TSeccionEnsTrav::Mostrar(const TConfigEns& config) {
    MostrarConformEnsTrav(config.ConformEnsTrav);
}

// On false, or when a text throws from StrToFloat, the block can be partly overwritten; a caller
// that needs the old values must keep a copy.
bool TSeccionEnsTrav::Leer(TConfigEns& config) {
    return LeerConformEnsTrav(config.ConformEnsTrav);
}

// ---- type and enable rules ----

void TSeccionEnsTrav::ActualizarTipoEnsTrav() {
    // Works from the combo, not from a block, so it serves both the user's change and the fill,
    // which must set the index first. It changes captions and leaves the numbers alone: a preload
    // of 10 stays 10 and is read in the new unit.
    const int tipo = ComboBoxEnsTravTipo->getItemIndex();
    const int precarga = PrecargaEsFuerza(tipo) ? kUnidadFuerza : kUnidadLongitud;
    const int rango = RangoEsFuerza(tipo) ? kUnidadFuerza : kUnidadLongitud;
    LabelEnsTravMedPrecarga->setCaption(Format("%s [%s]:", Literal(kLitPrecarga), Unidad(precarga)));
    LabelRangoMedicion->setCaption(Format("%s [%s]", Literal(kLitRango), Unidad(rango)));
    for (TLabel* unidad : PtoRegUnidades)
        unidad->setCaption(Unidad(rango));
    // Disabling the edit doesn't exclude it from the read: LeerMedicion parses the rate for every
    // type, so the box has to hold a number even while greyed.
    TextEditTasaDeFuerza->setEnabled(RangoEsFuerza(tipo));
}

// The disabled edit keeps its text, so the operator can switch between force and position and find
// both numbers again.
void TSeccionEnsTrav::ActualizarPosicionamiento() {
    EditEnsTravFueInit->setEnabled(RadioButtonEnsTravFueInit->getChecked());
    EditEnsTravPosAbsInit->setEnabled(RadioButtonEnsTravPosAbsInit->getChecked());
}

void TSeccionEnsTrav::ActualizarPtosReg() {
    // The index is the count: with 2, rows 0 and 1 are enabled and the rest greyed. With nothing
    // selected it is -1 and no row is enabled.
    const int cantidad = ComboBoxCantPtosReg->getItemIndex();
    for (int i = 0; i < kFilasPtosReg; ++i) {
        const bool usado = i < cantidad;
        PtoRegEtiquetas[i]->setEnabled(usado);
        PtoRegEdits[i]->setEnabled(usado);
        PtoRegUnidades[i]->setEnabled(usado);
    }
}

// The return speed is left out on purpose of this rule's scope: LeerRegreso reads and checks it
// whether or not the final return is ticked.
void TSeccionEnsTrav::ActualizarRegreso() {
    const bool regreso = CheckBoxEnsTravRegreso->getChecked();
    LabelEnsTravDistRegreso->setEnabled(regreso);
    EditEnsTravDistRegreso->setEnabled(regreso);
}

void TSeccionEnsTrav::ComboBoxEnsTravTipoChange(TObject*) {
    ActualizarTipoEnsTrav();
}

void TSeccionEnsTrav::RadioButtonEnsTravFueInitMouseUp(TObject*) {
    ActualizarPosicionamiento();
}

void TSeccionEnsTrav::RadioButtonEnsTravPosAbsInitMouseUp(TObject*) {
    ActualizarPosicionamiento();
}

void TSeccionEnsTrav::ComboBoxCantPtosRegChange(TObject*) {
    ActualizarPtosReg();
}

void TSeccionEnsTrav::CheckBoxEnsTravRegresoMouseUp(TObject*) {
    ActualizarRegreso();
}

// Without the sensor there are no extensometer messages; ticking it again leaves them off.
void TSeccionEnsTrav::CheckBoxUsarSensorAnalogicoClick(TObject*) {
    // Greying the two point edits keeps their text, which LeerExtensometro still parses without
    // the sensor.
    const bool usado = CheckBoxUsarSensorAnalogico->getChecked();
    if (!usado) MarcarEnCodigo(CheckBoxHabilitarMensajesExtensometro, false);
    CheckBoxHabilitarMensajesExtensometro->setEnabled(usado);
    TextEditPuntoInsercionExtensometro->setEnabled(usado);
    TextEditPuntoRemocionExtensometro->setEnabled(usado);
}

// ---- fill ----

void TSeccionEnsTrav::MostrarConformEnsTrav(const TConformEnsTrav& b) {
    // MarcarEnCodigo sets a mark without running its handler, so the fill calls the matching
    // Actualizar method itself where one is needed.
    MarcarEnCodigo((b.Flags & kEnsTravCompresion) ? RadioButtonEnsTravComp : RadioButtonEnsTravTrac, true);
    // The index goes in before ActualizarTipoEnsTrav, which reads it back from the combo to choose
    // the units.
    ComboBoxEnsTravTipo->setItemIndex(b.Tipo);
    ActualizarTipoEnsTrav();

    MarcarEnCodigo((b.Flags & kEnsTravPosicionarFuerza) ? RadioButtonEnsTravFueInit
                                                        : RadioButtonEnsTravPosAbsInit,
                   true);
    ActualizarPosicionamiento();
    // Both start values are shown whichever mode is active, so the unused one is ready if the
    // operator switches.
    EditEnsTravFueInit->setText(Numero(FuerzaMostrada(b.FuerzaInicial)));
    EditEnsTravPosAbsInit->setText(Numero(LongitudMostrada(b.PosicionInicial)));
    // Speeds use the length conversion and the force rate uses the force one; the time part is not
    // converted.
    EditEnsTravPosicVel->setText(Numero(LongitudMostrada(b.VelPosicionamiento)));

    // The units come from the block's type here, as the numbers were stored under it.
    const bool rangoFuerza = RangoEsFuerza(b.Tipo);
    EditEnsTravMedPrecarga->setText(Mostrado(b.Precarga, PrecargaEsFuerza(b.Tipo)));
    MarcarEnCodigo(CheckBoxDeltaFuerzaRotura, (b.Flags & kEnsTravFinRotura) != 0);
    EditRangoMed_EnsEst->setText(Mostrado(b.RangoMedicion, rangoFuerza));
    // Stored as a fraction and shown as a percentage: 0.4 appears as 40. The read multiplies by
    // 0.01 to undo it.
    EditDeltaFueFinMed_EnsEst->setText(Numero(b.DeltaFuerzaRotura * 100));
    EditVelMed_EnsEst->setText(Numero(LongitudMostrada(b.VelMedicion)));
    TextEditTasaDeFuerza->setText(Numero(FuerzaMostrada(b.TasaFuerza)));
    // Marked before the sensor box is set, because that box's rule can untick this one; in the
    // opposite order the mark would come back after the rule had removed it.
    MarcarEnCodigo(CheckBoxHabilitarMensajesExtensometro, (b.Flags & kEnsTravExtensometro) != 0);
    TextEditPuntoInsercionExtensometro->setText(Mostrado(b.PuntoInsercion, rangoFuerza));
    TextEditPuntoRemocionExtensometro->setText(Mostrado(b.PuntoRemocion, rangoFuerza));
    CheckBoxUsarSensorAnalogico->setChecked((b.Flags & kEnsTravSensorAnalogico) != 0); // runs its rule
    TextEditUsarSensorAnalogico->setText(Format("%d", b.NroSensorExterno));

    MarcarEnCodigo(CheckBoxEnsTravRegreso, (b.Flags & kEnsTravRegresoFinal) != 0);
    ActualizarRegreso();
    EditEnsTravDistRegreso->setText(Numero(LongitudMostrada(b.DistRegreso)));
    Edit_EnsEst_VelRegr->setText(Numero(LongitudMostrada(b.VelRegreso)));

    // A count outside the list in a loaded configuration is shown as the nearest one.
    const int puntos = std::clamp(b.CantPtosReg, 0, kFilasPtosReg);
    ComboBoxCantPtosReg->setItemIndex(puntos);
    ActualizarPtosReg();
    // Runs to the limited count, not to the block's, so it stays inside the arrays. Rows past it
    // are disabled and keep the text they had.
    for (int i = 0; i < puntos; ++i)
        PtoRegEdits[i]->setText(Mostrado(b.PtosReg[i], rangoFuerza));
}

// ---- read ----

bool TSeccionEnsTrav::LeerConformEnsTrav(TConformEnsTrav& b) {
    // The type has to be stored before the other reads, which take their units from b.Tipo. The &&
    // chain then stops at the first false, so later groups are neither read nor reported.
    Poner(b.Flags, kEnsTravCompresion, RadioButtonEnsTravComp->getChecked());
    b.Tipo = ComboBoxEnsTravTipo->getItemIndex();
    return LeerPosicionamiento(b) && LeerMedicion(b) && LeerPtosReg(b) && LeerRegreso(b);
}

bool TSeccionEnsTrav::LeerPosicionamiento(TConformEnsTrav& b) {
    const TConfigEntorno& e = Entorno->Config;
    // Neither button checked is a case of its own, with a message, rather than counting as
    // position.
    if (RadioButtonEnsTravFueInit->getChecked())
        b.Flags |= kEnsTravPosicionarFuerza;
    else if (RadioButtonEnsTravPosAbsInit->getChecked())
        b.Flags &= ~kEnsTravPosicionarFuerza;
    else
        return Fallar(Enmarcado(Literal(kLitTipoPosic)));

    // Only the edit of the chosen mode is read; the other start value keeps what the block had.
    if (b.Flags & kEnsTravPosicionarFuerza) {
        if (!Leido(EditEnsTravFueInit, true, b.FuerzaInicial))
            return Fallar(Enmarcado(Literal(kLitFueInvalida)));
        // Both ends are excluded: the force must be above 0 and below FuerzaMax. A start position
        // of 0 is accepted, and no upper limit is checked for it here.
        if (b.FuerzaInicial <= 0) return FallarConLimite(kLitFueMayor, 0, kUnidadFuerza);
        if (b.FuerzaInicial >= e.FuerzaMax)
            return FallarConLimite(kLitFueMenor, FuerzaMostrada(e.FuerzaMax), kUnidadFuerza);
    } else {
        if (!Leido(EditEnsTravPosAbsInit, false, b.PosicionInicial))
            return Fallar(Enmarcado(Literal(kLitDistInvalida)));
        if (b.PosicionInicial < 0) return FallarConLimite(kLitDistMayor, 0, kUnidadLongitud);
    }

    if (!Leido(EditEnsTravPosicVel, false, b.VelPosicionamiento))
        return Fallar(Enmarcado(Literal(kLitVelPosInvalida)));
    // Both speed limits are themselves valid. The comparison is in the block's units, and the
    // limit is converted just for the message.
    if (b.VelPosicionamiento < e.VelMinTrav)
        return FallarConLimite(kLitVelTravMayor, LongitudMostrada(e.VelMinTrav), kUnidadVelocidad);
    if (b.VelPosicionamiento > e.VelMaxTrav)
        return FallarConLimite(kLitVelTravMenor, LongitudMostrada(e.VelMaxTrav), kUnidadVelocidad);
    return true;
}

bool TSeccionEnsTrav::LeerMedicion(TConformEnsTrav& b) {
    const TConfigEntorno& e = Entorno->Config;
    // Both flags depend on b.Tipo as stored by LeerConformEnsTrav in this same read.
    const bool precargaFuerza = PrecargaEsFuerza(b.Tipo);
    const bool rangoFuerza = RangoEsFuerza(b.Tipo);

    // 0 is no preload, for every type.
    if (!Leido(EditEnsTravMedPrecarga, precargaFuerza, b.Precarga))
        return Fallar(Enmarcado(Literal(kLitPrecargaInvalida)));
    // With the minimum of 5, a force of 0 passes, 3 fails and 5 passes; a negative one fails too,
    // being nonzero and below the minimum. FuerzaMax itself is refused. A length follows the same
    // rule with 1 and has no upper check.
    if (precargaFuerza) {
        if (b.Precarga != 0 && b.Precarga < kPrecargaMinimaKgf)
            return FallarConLimite(kLitPrecargaMayorIgual, FuerzaMostrada(kPrecargaMinimaKgf), kUnidadFuerza);
        if (b.Precarga >= e.FuerzaMax)
            return FallarConLimite(kLitPrecargaMenor, FuerzaMostrada(e.FuerzaMax), kUnidadFuerza);
    } else if (b.Precarga != 0 && b.Precarga < kPrecargaMinimaMm) {
        return FallarConLimite(kLitPrecargaMayorIgual, LongitudMostrada(kPrecargaMinimaMm), kUnidadLongitud);
    }

    Poner(b.Flags, kEnsTravFinRotura, CheckBoxDeltaFuerzaRotura->getChecked());
    if (!Leido(EditRangoMed_EnsEst, rangoFuerza, b.RangoMedicion))
        return Fallar(Enmarcado(Literal(kLitRangoInvalido)));
    // Unlike the preload, 0 is refused here: the range must reach its minimum for either quantity.
    if (rangoFuerza) {
        if (b.RangoMedicion < kRangoMinimoKgf)
            return FallarConLimite(kLitRangoMayor, FuerzaMostrada(kRangoMinimoKgf), kUnidadFuerza);
        if (b.RangoMedicion >= e.FuerzaMax)
            return FallarConLimite(kLitRangoMenor, FuerzaMostrada(e.FuerzaMax), kUnidadFuerza);
    } else if (b.RangoMedicion < kRangoMinimoMm) {
        return FallarConLimite(kLitRangoMayor, LongitudMostrada(kRangoMinimoMm), kUnidadLongitud);
    }

    // The drop is read just when the break option is ticked; otherwise its text may be anything
    // and the stored fraction stays.
    if (b.Flags & kEnsTravFinRotura) {
        double delta = 0;
        if (!TryStrToFloat(EditDeltaFueFinMed_EnsEst->getText(), delta))
            return Fallar(Enmarcado(Literal(kLitDeltaInvalido)));
        // A typed 40 becomes 0.4. The limits are then checked on the fraction, so 0 and 100
        // percent are both accepted.
        b.DeltaFuerzaRotura = delta * 0.01;
        if (b.DeltaFuerzaRotura < 0) return Fallar(Enmarcado(Literal(kLitDeltaMayor)));
        if (b.DeltaFuerzaRotura > 1) return Fallar(Enmarcado(Literal(kLitDeltaMenor)));
    }

    // No message of its own: the layer reports a text that is no number.
    b.TasaFuerza = FuerzaLeida(StrToFloat(TextEditTasaDeFuerza->getText()));

    if (!Leido(EditVelMed_EnsEst, false, b.VelMedicion))
        return Fallar(Enmarcado(Literal(kLitVelMedInvalida)));
    if (b.VelMedicion < e.VelMinTrav)
        return FallarConLimite(kLitVelTravMayor, LongitudMostrada(e.VelMinTrav), kUnidadVelocidad);
    if (b.VelMedicion > e.VelMaxTrav)
        return FallarConLimite(kLitVelTravMenor, LongitudMostrada(e.VelMaxTrav), kUnidadVelocidad);

    Poner(b.Flags, kEnsTravExtensometro, CheckBoxHabilitarMensajesExtensometro->getChecked());
    // The extensometer check compares with b.RangoMedicion, so it must follow the reading of the
    // range above.
    return LeerExtensometro(b) && LeerSensor(b);
}

bool TSeccionEnsTrav::LeerExtensometro(TConformEnsTrav& b) {
    const bool rangoFuerza = RangoEsFuerza(b.Tipo);
    // Both points must be numbers even when the sensor is off; just their order and limits depend
    // on it. If the first fails to parse, the second is not read.
    bool ok = Leido(TextEditPuntoInsercionExtensometro, rangoFuerza, b.PuntoInsercion) &&
              Leido(TextEditPuntoRemocionExtensometro, rangoFuerza, b.PuntoRemocion);
    // With a range of 100, insertion must be at least 5, removal at most 95, and insertion no
    // higher than removal; equal points pass.
    if (ok && CheckBoxUsarSensorAnalogico->getChecked())
        ok = b.PuntoInsercion <= b.PuntoRemocion && b.PuntoInsercion >= 0.05 * b.RangoMedicion &&
             b.PuntoRemocion <= 0.95 * b.RangoMedicion;
    // A true ok skips Fallar, so the message appears on failure alone, and its false becomes the
    // result.
    return ok || Fallar(Enmarcado(Literal(kLitExtensometroInvalido)));
}

bool TSeccionEnsTrav::LeerSensor(TConformEnsTrav& b) {
    // Without the sensor its number isn't read, so a bad text there doesn't stop the read and the
    // stored number stays.
    if (!CheckBoxUsarSensorAnalogico->getChecked()) {
        b.Flags &= ~kEnsTravSensorAnalogico;
        return true;
    }
    std::int32_t numero = 0;
    const bool cabe = LeerEntero(TextEditUsarSensorAnalogico->getText(), numero);
    // Stored before the 0 to 3 check: a 7 reaches the block and is then refused. A number too
    // large for 32 bits leaves the field alone.
    if (cabe) b.NroSensorExterno = numero;
    if (!cabe || numero < 0 || numero > kSensorMaximo) {
        // This message brings its own padding instead of using Enmarcado: ten blanks in front and,
        // through the length argument, the first eight of them behind.
        const char* const marco = "          ";
        return Fallar(marco + Format("%s %d", Literal(kLitRangoSensor), kSensorMaximo) +
                      AnsiString(marco, 8));
    }
    // Set last, so a refused number doesn't turn the sensor on; the flag then keeps its earlier
    // value.
    b.Flags |= kEnsTravSensorAnalogico;
    return true;
}

bool TSeccionEnsTrav::LeerPtosReg(TConformEnsTrav& b) {
    const bool rangoFuerza = RangoEsFuerza(b.Tipo);
    // With nothing selected the count is -1 and the loop doesn't run. The second loop condition
    // keeps the index inside the arrays. Points past the count keep their old values in the block.
    b.CantPtosReg = ComboBoxCantPtosReg->getItemIndex();
    for (int i = 0; i < b.CantPtosReg && i < kFilasPtosReg; ++i) {
        if (!Leido(PtoRegEdits[i], rangoFuerza, b.PtosReg[i])) return Fallar(Mensaje(kMsgPtosRegInvalidos));
        if (b.PtosReg[i] < 0) return Fallar(Mensaje(kMsgPtosRegRango));
        // The points must strictly increase. After 10, a 5 gets the ascending message and another
        // 10 the repeated one, hence two tests. The first row has no predecessor and is checked
        // just for being a number and not negative.
        if (i > 0 && b.PtosReg[i] < b.PtosReg[i - 1]) return Fallar(Mensaje(kMsgPtosRegAscendentes));
        if (i > 0 && b.PtosReg[i] == b.PtosReg[i - 1]) return Fallar(Mensaje(kMsgPtosRegRepetidos));
    }
    return true;
}

bool TSeccionEnsTrav::LeerRegreso(TConformEnsTrav& b) {
    const TConfigEntorno& e = Entorno->Config;
    // The flag is updated first because the distance check below depends on it. Without a final
    // return the distance isn't read and the block keeps its old one; a distance of 0 is valid.
    Poner(b.Flags, kEnsTravRegresoFinal, CheckBoxEnsTravRegreso->getChecked());
    if (b.Flags & kEnsTravRegresoFinal) {
        if (!Leido(EditEnsTravDistRegreso, false, b.DistRegreso))
            return Fallar(Enmarcado(Literal(kLitDistFinInvalida)));
        if (b.DistRegreso < 0) return FallarConLimite(kLitDesplMayor, 0, kUnidadLongitud);
    }
    // Outside the condition above: the speed is required with or without the final return.
    if (!Leido(Edit_EnsEst_VelRegr, false, b.VelRegreso)) {
        // As in LeerSensor the padding is built here, with ten blanks in front and nine behind.
        const char* const marco = "          ";
        return Fallar(marco +
                      Format("\"%s\" - %s %s", Literal(kLitRegresoFinal), Literal(kLitVelocidad),
                             Literal(kLitInvalida)) +
                      AnsiString(marco, 9));
    }
    // The same inclusive speed limits as for positioning and measuring.
    if (b.VelRegreso < e.VelMinTrav)
        return FallarConLimite(kLitVelTravMayor, LongitudMostrada(e.VelMinTrav), kUnidadVelocidad);
    if (b.VelRegreso > e.VelMaxTrav)
        return FallarConLimite(kLitVelTravMenor, LongitudMostrada(e.VelMaxTrav), kUnidadVelocidad);
    return true;
}
