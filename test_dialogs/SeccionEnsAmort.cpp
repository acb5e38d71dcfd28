/*
 * Builds the frequency-test controls in a given group box, shows a TConformEnsAmort block in them
 * and reads them back with checks. One mode, frequency or peak velocity, governs the section: the
 * table holds it, and it decides which edits are visible and which conversions run. The two
 * quantities are tied by velocity = pi * stroke * frequency, using the dialog's current stroke, so
 * velocity mode needs a known stroke. Filling sets the mode before the values that depend on it.
 * Reading stores stroke and mode first and stops at the first part that fails.
 */
#include "test_dialogs/SeccionEnsAmort.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/TablaBarridos.h"

using namespace dialogos;

namespace {

// Rows of the text tables used here.
constexpr int kLitDesviacion = 11, kLitFrecuencia = 13, kLitCarrera = 26, kLitPreciclado = 37;
constexpr int kLitComienzoEnsayo = 38, kLitCiclos = 39, kLitChequeoCarrera = 40, kLitFrec = 42, kLitVel = 43;
constexpr int kLitCarreraActual = 131, kLitVelocidadPico = 133, kLitEnsPresurizado = 135;
constexpr int kLitFrecCerado = 136, kLitValorChequeoInvalido = 214, kLitPrecicladoInvalido = 215;
constexpr int kLitPrecicladoNoPositivo = 216, kLitCarreraDesconocida = 218;
constexpr int kLitMayorIgual = 332, kLitMenorIgual = 335, kLitEnsayoFrecuencia = 343;
constexpr int kMsgCarreraNoPositiva = 62, kMsgDesvCarreraInvalida = 63, kMsgDesvCarreraRango = 64;
constexpr int kMsgCiclosPreciclado = 65, kMsgTiempoNoPositivo = 66, kMsgTiempoInvalido = 67;
constexpr int kMsgTemperaturaInvalida = 68;

// The owner frees the control, while the parent is the box it appears in. The pointers kept by the
// section therefore need no delete here.
template <class C> C* Crear(TComponent* owner, TWinControl* padre, int left, int top, int width, int height) {
    auto* c = new C(owner);
    c->setParent(padre);
    c->SetBounds(left, top, width, height);
    return c;
}

// Size 0 leaves the label to fit itself to its caption. Labels whose text depends on mode or kind
// are created with an empty one.
TLabel* Etiqueta(TComponent* owner, TWinControl* padre, int left, int top, const AnsiString& texto) {
    auto* l = new TLabel(owner);
    l->setParent(padre);
    l->SetBounds(left, top, 0, 0);
    l->setCaption(texto);
    return l;
}

// Returns false so that a check can report and leave in one statement.
bool Fallar(const AnsiString& mensaje) {
    ShowMessage(mensaje);
    return false;
}

} // namespace

// The handlers capture this although the controls belong to the dialog, so the section has to live
// as long as its controls can raise events.
TSeccionEnsAmort::TSeccionEnsAmort(TDialogConfigEnsayo& dialogo, TGroupBox* grupo)
    : GroupBoxConformEnsAmort(grupo), dialogo_(dialogo) {
    TComponent* d = &dialogo;
    grupo->setCaption(Literal(kLitEnsayoFrecuencia));

    // Radio buttons exclude each other within one parent, so the mode pair gets a panel of its
    // own.
    PanelModoEnsDin = Crear<TPanel>(d, grupo, 10, 16, 400, 26);
    PanelModoEnsDin->setBevelOuter(bvNone);
    RadioButtonFrecEnsDin = Crear<TRadioButton>(d, PanelModoEnsDin, 0, 4, 140, 17);
    RadioButtonFrecEnsDin->setCaption(Literal(kLitFrecuencia));
    RadioButtonFrecEnsDin->OnClick = [this](TObject* s) { RadioButtonFrecEnsDinMouseUp(s); };
    RadioButtonVpEnsDin = Crear<TRadioButton>(d, PanelModoEnsDin, 150, 4, 180, 17);
    RadioButtonVpEnsDin->setCaption(Literal(kLitVelocidadPico));
    RadioButtonVpEnsDin->OnClick = [this](TObject* s) { RadioButtonVpEnsDinMouseUp(s); };

    // Has to exist before a mode is applied or asked for, because ModoFrecuencia reads it from the
    // table.
    Tabla = std::make_unique<TTablaBarridos>(dialogo, grupo, 10, 46);

    GroupBoxPreCicEnsDin = Crear<TGroupBox>(d, grupo, 10, 378, 325, 110);
    CheckBoxPreCicEnsDin = Crear<TCheckBox>(d, GroupBoxPreCicEnsDin, 10, 18, 130, 17);
    CheckBoxPreCicEnsDin->setCaption(Literal(kLitPreciclado));
    CheckBoxPreCicEnsDin->OnClick = [this](TObject* s) { CheckBoxPreCicEnsDinMouseUp(s); };
    ComboBoxAmortPreCicTipo = Crear<TComboBox>(d, GroupBoxPreCicEnsDin, 150, 16, 140, 21);
    ComboBoxAmortPreCicTipo->setStyle(csDropDownList);
    ComboBoxAmortPreCicTipo->getItems()->Clear();
    // The item index is stored unchanged as TipoPreciclado, so these names must stay in the order
    // of the kPreciclado constants.
    for (int fila : NombresTiposPreciclado)
        ComboBoxAmortPreCicTipo->getItems()->Add(Literal(fila));
    ComboBoxAmortPreCicTipo->OnChange = [this](TObject* s) { ComboBoxAmortPreCicTipoChange(s); };
    // The frequency and velocity edits below lie on the same spot; ActualizarModoEnsAmort shows
    // one of them and gives this label its caption.
    LabelVelPreCicEnsDin = Etiqueta(d, GroupBoxPreCicEnsDin, 10, 50, "");
    EditFrecPreCicEnsDin = Crear<TEdit>(d, GroupBoxPreCicEnsDin, 150, 46, 80, 21);
    EditFrecPreCicEnsDin->OnChange = [this](TObject* s) { EditFrecPreCicEnsDinChange(s); };
    EditVpPreCicEnsDin = Crear<TEdit>(d, GroupBoxPreCicEnsDin, 150, 46, 80, 21);
    EditVpPreCicEnsDin->OnChange = [this](TObject* s) { EditVpPreCicEnsDinChange(s); };
    LabelTestStart_PreCicEnsDin = Etiqueta(d, GroupBoxPreCicEnsDin, 10, 80, "");
    // These three also share one spot, one edit for each way to end the pre-cycling;
    // ActualizarTipoPreciclado picks the visible one.
    EditTestStartCycles_PreCicEnsDin = Crear<TEdit>(d, GroupBoxPreCicEnsDin, 150, 76, 80, 21);
    EditTestStartTime_PreCicEnsDin = Crear<TEdit>(d, GroupBoxPreCicEnsDin, 150, 76, 80, 21);
    EditTestStartTemp_PreCicEnsDin = Crear<TEdit>(d, GroupBoxPreCicEnsDin, 150, 76, 80, 21);

    GroupBoxPresurizado_EnsDin = Crear<TGroupBox>(d, grupo, 345, 378, 331, 110);
    CheckBoxPresurizado_EnsDin = Crear<TCheckBox>(d, GroupBoxPresurizado_EnsDin, 10, 18, 180, 17);
    CheckBoxPresurizado_EnsDin->setCaption(Literal(kLitEnsPresurizado));
    CheckBoxPresurizado_EnsDin->OnClick = [this](TObject* s) { CheckBoxPresurizado_EnsDinMouseUp(s); };
    LabelFrecCeradoPresurizado_EnsDin =
        Etiqueta(d, GroupBoxPresurizado_EnsDin, 10, 50,
                 Format("%s [%s]:", Literal(kLitFrecCerado), Unidad(kUnidadFrecuencia)));
    EditFrecCeradoPresurizado_EnsDin = Crear<TEdit>(d, GroupBoxPresurizado_EnsDin, 170, 46, 80, 21);

    GroupBoxChequeoCarreraEnsDin = Crear<TGroupBox>(d, grupo, 10, 494, 666, 90);
    CheckBoxChequeoCarreraEnsDin = Crear<TCheckBox>(d, GroupBoxChequeoCarreraEnsDin, 10, 18, 180, 17);
    CheckBoxChequeoCarreraEnsDin->setCaption(Literal(kLitChequeoCarrera));
    CheckBoxChequeoCarreraEnsDin->OnClick = [this](TObject* s) { CheckBoxChequeoCarreraEnsDinMouseUp(s); };
    LabelCarreraChequeoEnsDin = Etiqueta(d, GroupBoxChequeoCarreraEnsDin, 10, 52,
                                         Format("%s [%s]:", Literal(kLitCarrera), Unidad(kUnidadLongitud)));
    EditCarreraChequeoEnsDin = Crear<TEdit>(d, GroupBoxChequeoCarreraEnsDin, 110, 48, 80, 21);
    ButtonTomarCarreraActualEnsDin = Crear<TButton>(d, GroupBoxChequeoCarreraEnsDin, 200, 46, 120, 25);
    ButtonTomarCarreraActualEnsDin->setCaption(Literal(kLitCarreraActual));
    ButtonTomarCarreraActualEnsDin->OnClick = [this](TObject* s) { ButtonTomarCarreraActualEnsDinClick(s); };
    // The "[%]" is appended instead of formatted, since Format would take the percent sign as the
    // start of a conversion.
    LabelDesvMaxCarreraEnsDin =
        Etiqueta(d, GroupBoxChequeoCarreraEnsDin, 350, 52, Literal(kLitDesviacion) + " [%]:");
    EditDesvMaxCarreraEnsDin = Crear<TEdit>(d, GroupBoxChequeoCarreraEnsDin, 460, 48, 80, 21);
    // LeerChequeoCarrera tests the same option and clears the flag without it, so a hidden check
    // box cannot switch the check on.
    GroupBoxChequeoCarreraEnsDin->setVisible((Entorno->Config.Opciones & kOpcConfigAvanzada) != 0);
}

// Defined where TTablaBarridos is a complete type, which deleting it through a unique_ptr
// requires.
TSeccionEnsAmort::~TSeccionEnsAmort() = default;

// Gives the mode last applied to the table. During a click on a radio button that is still the
// previous mode, and the click handlers rely on it.
bool TSeccionEnsAmort::ModoFrecuencia() const {
    return Tabla->ModoFrecuencia;
}

// ---- mode ----

void TSeccionEnsAmort::ActualizarModoEnsAmort() {
    // Takes the mode from the radio buttons, not from the table. It does not convert the steps, so
    // a caller that wants them converted must do it before this call.
    const bool frecuencia = RadioButtonFrecEnsDin->getChecked();
    Tabla->AplicarModo(frecuencia);
    if (frecuencia)
        LabelVelPreCicEnsDin->setCaption(Format("%s [%s]", Literal(kLitFrec), Unidad(kUnidadFrecuencia)));
    else
        LabelVelPreCicEnsDin->setCaption(Format("%s [%s]", Literal(kLitVel), Unidad(kUnidadVelocidad)));
    EditFrecPreCicEnsDin->setVisible(frecuencia);
    EditVpPreCicEnsDin->setVisible(!frecuencia);
}

// Only the steps change unit: the table keeps both its frequency and velocity columns. Grid row 1 has no
// step; a cell that is no number stays as it is.
void TSeccionEnsAmort::ConvertirPasos(bool aFrecuencia) {
    TStringGrid* g = Tabla->StringGridBarridos;
    // Must not be 0, as one direction divides by it; both callers check that first.
    const double carrera = dialogo_.CarreraActual;
    for (int r = 2; r < g->getRowCount(); ++r) {
        double v = 0;
        if (!TryStrToFloat(g->getCells(TTablaBarridos::kColPaso, r), v)) continue;
        // The stroke is in the stored length unit and the cell in the shown one, so a velocity is
        // converted before the division or after the multiplication. With stroke 50 and no unit
        // change, 314.16 / (pi * 50) gives 2, and 2 goes back to 314.16. The relation has no
        // constant term, so a step converts like a value.
        const double nuevo =
            aFrecuencia ? LongitudLeida(v) / (kPi * carrera) : LongitudMostrada(v * kPi * carrera);
        g->setCells(TTablaBarridos::kColPaso, r, Numero(nuevo));
    }
}

void TSeccionEnsAmort::RadioButtonFrecEnsDinMouseUp(TObject*) {
    // The steps are converted while the table still reports the old mode; after
    // ActualizarModoEnsAmort this test would fail. A click on the mode already in force converts
    // nothing, so the steps are not divided twice.
    if (!ModoFrecuencia() && dialogo_.CarreraActual != 0) ConvertirPasos(true);
    ActualizarModoEnsAmort();
}

void TSeccionEnsAmort::RadioButtonVpEnsDinMouseUp(TObject*) {
    // Without a stroke no velocity can be computed. The selection goes back to frequency and the
    // table's mode is left as it was.
    if (dialogo_.CarreraActual == 0) {
        ShowMessage(Enmarcado(Literal(kLitCarreraDesconocida)));
        MarcarEnCodigo(RadioButtonFrecEnsDin, true);
        return;
    }
    if (ModoFrecuencia()) ConvertirPasos(false);
    ActualizarModoEnsAmort();
}

// ---- pre-cycling, gas test, stroke check ----

void TSeccionEnsAmort::ActualizarPreciclado() {
    // Only the enabled state changes. The texts stay, so clearing the box and ticking it again
    // brings the same values back.
    const bool activo = CheckBoxPreCicEnsDin->getChecked();
    for (TControl* c :
         std::initializer_list<TControl*>{LabelVelPreCicEnsDin, EditFrecPreCicEnsDin, EditVpPreCicEnsDin,
                                          LabelTestStart_PreCicEnsDin, EditTestStartCycles_PreCicEnsDin,
                                          EditTestStartTime_PreCicEnsDin, EditTestStartTemp_PreCicEnsDin})
        c->setEnabled(activo);
}

void TSeccionEnsAmort::ActualizarTipoPreciclado() {
    const int tipo = ComboBoxAmortPreCicTipo->getItemIndex();
    // Indexed by the kind itself, so the order must match the constants for cycles, time and
    // temperature, counted from 0.
    TEdit* edits[] = {EditTestStartCycles_PreCicEnsDin, EditTestStartTime_PreCicEnsDin,
                      EditTestStartTemp_PreCicEnsDin};
    // Covers an index of -1, which a combo box gives when nothing is selected.
    if (tipo < kPrecicladoCiclos || tipo > kPrecicladoTemperatura) {
        LabelTestStart_PreCicEnsDin->setCaption("");
        return;
    }
    const AnsiString unidad = tipo == kPrecicladoCiclos   ? Literal(kLitCiclos)
                              : tipo == kPrecicladoTiempo ? Unidad(kUnidadTiempo)
                                                          : Unidad(kUnidadTemperatura);
    LabelTestStart_PreCicEnsDin->setCaption(Format("%s [%s]:", Literal(kLitComienzoEnsayo), unidad));
    // Kind 1, for example, shows the time edit and hides the other two lying on the same spot.
    for (int i = 0; i < 3; ++i)
        edits[i]->setVisible(i == tipo);
}

// Runs on each change of the velocity edit. Writing the frequency edit raises that edit's own
// change event, and the mode test in ConvertirFrecPreciclado ends the chain there. A text that is
// not yet a number leaves the frequency untouched.
void TSeccionEnsAmort::ConvertirVpPreciclado() {
    double v = 0;
    if (ModoFrecuencia() || dialogo_.CarreraActual == 0 || !TryStrToFloat(EditVpPreCicEnsDin->getText(), v))
        return;
    // A velocity of 157.08 with stroke 50, again with no unit change, gives about 1.
    EditFrecPreCicEnsDin->setText(Numero(LongitudLeida(v) / (kPi * dialogo_.CarreraActual)));
}

// The counterpart for frequency mode. It multiplies by the stroke, so it needs no test for 0: an
// unknown stroke gives a velocity of 0.
void TSeccionEnsAmort::ConvertirFrecPreciclado() {
    double f = 0;
    if (!ModoFrecuencia() || !TryStrToFloat(EditFrecPreCicEnsDin->getText(), f)) return;
    EditVpPreCicEnsDin->setText(Numero(LongitudMostrada(kPi * dialogo_.CarreraActual * f)));
}

// The edit is greyed but keeps its text, which LeerPresurizado parses even then.
void TSeccionEnsAmort::ActualizarPresurizado() {
    const bool activo = CheckBoxPresurizado_EnsDin->getChecked();
    LabelFrecCeradoPresurizado_EnsDin->setEnabled(activo);
    EditFrecCeradoPresurizado_EnsDin->setEnabled(activo);
}

void TSeccionEnsAmort::ActualizarChequeoCarrera() {
    const bool activo = CheckBoxChequeoCarreraEnsDin->getChecked();
    for (TControl* c : std::initializer_list<TControl*>{LabelCarreraChequeoEnsDin, EditCarreraChequeoEnsDin,
                                                        ButtonTomarCarreraActualEnsDin,
                                                        LabelDesvMaxCarreraEnsDin, EditDesvMaxCarreraEnsDin})
        c->setEnabled(activo);
}

void TSeccionEnsAmort::CheckBoxPreCicEnsDinMouseUp(TObject*) {
    ActualizarPreciclado();
}

void TSeccionEnsAmort::ComboBoxAmortPreCicTipoChange(TObject*) {
    ActualizarTipoPreciclado();
}

void TSeccionEnsAmort::EditVpPreCicEnsDinChange(TObject*) {
    ConvertirVpPreciclado();
}

void TSeccionEnsAmort::EditFrecPreCicEnsDinChange(TObject*) {
    ConvertirFrecPreciclado();
}

void TSeccionEnsAmort::CheckBoxPresurizado_EnsDinMouseUp(TObject*) {
    ActualizarPresurizado();
}

void TSeccionEnsAmort::CheckBoxChequeoCarreraEnsDinMouseUp(TObject*) {
    ActualizarChequeoCarrera();
}

void TSeccionEnsAmort::ButtonTomarCarreraActualEnsDinClick(TObject*) {
    // Copies the stroke as text in the shown unit, so a later change of the dialog's stroke does
    // not reach this edit until the button is pressed again.
    EditCarreraChequeoEnsDin->setText(Numero(LongitudMostrada(dialogo_.CarreraActual)));
}

// ---- fill ----

void TSeccionEnsAmort::MostrarConformEnsAmort(const TConformEnsAmort& bloque) {
    // Goes first because the conversions triggered while filling the pre-cycling edits depend on
    // the mode.
    MostrarModoEnsAmort(bloque);
    Tabla->MostrarTablaBarridos(bloque);
    MostrarPreciclado(bloque);
    MostrarPresurizado(bloque);
    MostrarChequeoCarrera(bloque);
}

// A velocity-mode block is shown in frequency mode while the stroke is unknown. No cell is converted.
void TSeccionEnsAmort::MostrarModoEnsAmort(const TConformEnsAmort& bloque) {
    const bool velocidad = (bloque.Flags & kEnsAmortVelocidadPico) && dialogo_.CarreraActual != 0;
    MarcarEnCodigo(velocidad ? RadioButtonVpEnsDin : RadioButtonFrecEnsDin, true);
    ActualizarModoEnsAmort();
}

// Writing the velocity edit, then the frequency edit, runs their conversions so that the edit of the mode
// shown ends up with the block's own value.
void TSeccionEnsAmort::MostrarPreciclado(const TConformEnsAmort& bloque) {
    MarcarEnCodigo(CheckBoxPreCicEnsDin, (bloque.Flags & kEnsAmortPreciclado) != 0);
    ActualizarPreciclado();
    // Setting the index from code raises no OnChange in the VCL, hence the direct call that
    // follows.
    ComboBoxAmortPreCicTipo->setItemIndex(bloque.TipoPreciclado);
    ActualizarTipoPreciclado();
    // In velocity mode this write recomputes the frequency edit, and the next line replaces that
    // result with the block's frequency. In frequency mode this write triggers no conversion, and
    // the next one recomputes the velocity.
    EditVpPreCicEnsDin->setText(Numero(LongitudMostrada(bloque.getVelPreciclado())));
    EditFrecPreCicEnsDin->setText(Numero(bloque.getFrecPreciclado()));
    // All three start values are written although one edit at most is needed, so changing the kind
    // brings up the block's value for it.
    EditTestStartCycles_PreCicEnsDin->setText(Numero(bloque.CiclosPreciclado));
    EditTestStartTime_PreCicEnsDin->setText(Numero(bloque.TiempoPreciclado));
    EditTestStartTemp_PreCicEnsDin->setText(Numero(TemperaturaMostrada(bloque.TempPreciclado)));
}

void TSeccionEnsAmort::MostrarPresurizado(const TConformEnsAmort& bloque) {
    MarcarEnCodigo(CheckBoxPresurizado_EnsDin, (bloque.Flags & kEnsAmortPresurizado) != 0);
    EditFrecCeradoPresurizado_EnsDin->setText(Numero(bloque.FrecCerado));
    ActualizarPresurizado();
}

void TSeccionEnsAmort::MostrarChequeoCarrera(const TConformEnsAmort& bloque) {
    MarcarEnCodigo(CheckBoxChequeoCarreraEnsDin, (bloque.Flags & kEnsAmortChequeoCarrera) != 0);
    ActualizarChequeoCarrera();
    EditCarreraChequeoEnsDin->setText(Numero(LongitudMostrada(bloque.CarreraChequeo)));
    // Stored as a fraction and shown as a percentage: 0.025 appears as 2.5.
    EditDesvMaxCarreraEnsDin->setText(Numero(bloque.DesvMaxCarrera * 100));
}

// ---- read ----

bool TSeccionEnsAmort::LeerConformEnsAmort(TConformEnsAmort& bloque) {
    // First the stroke, the machine's when known: the pre-cycling and row checks convert with it.
    bloque.Carrera = LongitudLeida(StrToFloat(Tabla->EditCarreraActualEnsDin->getText()));
    // The mode flag is set before the parts are read, because LeerPreciclado chooses its edit and
    // its unit by it.
    if (RadioButtonVpEnsDin->getChecked())
        bloque.Flags |= kEnsAmortVelocidadPico;
    else
        bloque.Flags &= ~kEnsAmortVelocidadPico;
    // The && chain stops at the first part that returns false, so the user sees one message.
    // Fields are stored as the parts are read, so after a false result bloque may already hold
    // some of the new values.
    return LeerPreciclado(bloque) && Tabla->LeerTablaBarridos(bloque) && LeerPresurizado(bloque) &&
           LeerChequeoCarrera(bloque);
}

bool TSeccionEnsAmort::LeerPreciclado(TConformEnsAmort& bloque) {
    const bool activo = CheckBoxPreCicEnsDin->getChecked();
    if (activo)
        bloque.Flags |= kEnsAmortPreciclado;
    else
        bloque.Flags &= ~kEnsAmortPreciclado;
    // The kind is stored even with pre-cycling off, whereas the speed and the start values then
    // stay as the block had them.
    bloque.TipoPreciclado = ComboBoxAmortPreCicTipo->getItemIndex();
    if (!activo) return true;

    const bool velocidad = (bloque.Flags & kEnsAmortVelocidadPico) != 0;
    double v = 0;
    // Reads the edit of the chosen mode only; the other one holds a derived value.
    if (!TryStrToFloat((velocidad ? EditVpPreCicEnsDin : EditFrecPreCicEnsDin)->getText(), v))
        return Fallar(Enmarcado(Literal(kLitPrecicladoInvalido)));
    // The value is passed in the quantity the mode flag names: a velocity turned back to the
    // stored unit, or a frequency as typed.
    bloque.setPreciclado(velocidad ? LongitudLeida(v) : v);
    // Both modes are checked through the frequency. In velocity mode that needs the block's
    // stroke, which LeerConformEnsAmort has stored by now.
    if (bloque.getFrecPreciclado() <= 0) return Fallar(Enmarcado(Literal(kLitPrecicladoNoPositivo)));

    // Only the start value of the chosen kind is parsed, so a bad text in a hidden edit does not
    // block the read.
    switch (bloque.TipoPreciclado) {
    case kPrecicladoCiclos: {
        int ciclos = 0;
        // Needs a whole number of at least 1: 12.5 is refused as a text that is no integer, and 0
        // by the second test.
        if (!TryStrToInt(EditTestStartCycles_PreCicEnsDin->getText(), ciclos) || ciclos <= 0)
            return Fallar(Mensaje(kMsgCiclosPreciclado));
        bloque.CiclosPreciclado = ciclos;
        break;
    }
    case kPrecicladoTiempo:
        if (!TryStrToFloat(EditTestStartTime_PreCicEnsDin->getText(), v))
            return Fallar(Mensaje(kMsgTiempoInvalido));
        bloque.TiempoPreciclado = v;
        if (v <= 0) return Fallar(Mensaje(kMsgTiempoNoPositivo));
        break;
    case kPrecicladoTemperatura:
        if (!TryStrToFloat(EditTestStartTemp_PreCicEnsDin->getText(), v))
            return Fallar(Mensaje(kMsgTemperaturaInvalida));
        // Any number is accepted here, as a temperature may be 0 or below.
        bloque.TempPreciclado = TemperaturaLeida(v);
        break;
    default:
        break;
    }
    return true;
}

// The closing frequency is parsed with StrToFloat, which throws EConvertError on a text that is no
// number instead of returning false with a message.
bool TSeccionEnsAmort::LeerPresurizado(TConformEnsAmort& bloque) {
    if (CheckBoxPresurizado_EnsDin->getChecked())
        bloque.Flags |= kEnsAmortPresurizado;
    else
        bloque.Flags &= ~kEnsAmortPresurizado;
    // Read whether the gas test is on or not.
    bloque.FrecCerado = StrToFloat(EditFrecCeradoPresurizado_EnsDin->getText());
    const double minimo = Entorno->Config.FrecMinAmort, maximo = Entorno->Config.FrecMaxAmort;
    // Reports the limit that was broken, with the relation as text, the limit's value and its
    // unit, and returns false for the caller to pass on.
    auto limite = [](int relacion, double valor) {
        return Fallar(Enmarcado(Format("\"%s\" %s %s %s", Literal(kLitFrecCerado), Literal(relacion),
                                       Numero(valor), Unidad(kUnidadFrecuencia))));
    };
    // 0 is let through whatever the minimum; other values must lie between the limits, both
    // included. With limits 0.5 and 10, the values 0, 0.5 and 10 pass, while 0.2 and 12 are
    // refused.
    if (bloque.FrecCerado != 0 && bloque.FrecCerado < minimo) return limite(kLitMayorIgual, minimo);
    if (bloque.FrecCerado > maximo) return limite(kLitMenorIgual, maximo);
    return true;
}

bool TSeccionEnsAmort::LeerChequeoCarrera(TConformEnsAmort& bloque) {
    // Without the advanced option or with the box clear, only the flag changes. The edits are not
    // parsed, and the stored stroke and deviation are kept.
    if (!(Entorno->Config.Opciones & kOpcConfigAvanzada) || !CheckBoxChequeoCarreraEnsDin->getChecked()) {
        bloque.Flags &= ~kEnsAmortChequeoCarrera;
        return true;
    }
    bloque.Flags |= kEnsAmortChequeoCarrera;
    double v = 0;
    if (!TryStrToFloat(EditCarreraChequeoEnsDin->getText(), v))
        return Fallar(Enmarcado(Literal(kLitValorChequeoInvalido)));
    // Converted to the stored unit first, so the test for a positive stroke applies to the value
    // the block will hold.
    bloque.CarreraChequeo = LongitudLeida(v);
    if (bloque.CarreraChequeo <= 0)
        return Fallar(Format(Mensaje(kMsgCarreraNoPositiva).c_str(), Unidad(kUnidadLongitud)));
    if (!TryStrToFloat(EditDesvMaxCarreraEnsDin->getText(), v))
        return Fallar(Mensaje(kMsgDesvCarreraInvalida));
    // Turns the percentage back into a fraction: 2.5 becomes 0.025. The range test uses the
    // rounded fraction, and its limits 0 and 1 stand for 0 and 100 percent, both allowed.
    bloque.DesvMaxCarrera = Redondear4(v * 0.01);
    if (bloque.DesvMaxCarrera < 0 || bloque.DesvMaxCarrera > 1) return Fallar(Mensaje(kMsgDesvCarreraRango));
    return true;
}
