/*
 * Lets the user edit the axis scales of the graphs, four groups at a time, each with a minimum, a
 * maximum, a grid step and two automatic boxes. The base class builds the controls from a TDiseno
 * table and does all reading and checking; the two derived dialogs only choose the scale records
 * and texts and give the controls their own names. Edits go into the private copy copia_ and reach
 * Entorno only after OK has accepted all four groups, so Cancel or a bad value changes no setting.
 * Accepted scales are saved and then applied to the open graphs.
 */
#include "charts/DialogSetEscalasGraf.h"

#include "charts/Graficos.h"
#include "charts/base/TextosGrafico.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <cstddef>
#include <cstring>

// Each constructor below stores its dialog here and the destructor clears it, so null means that
// no such dialog is registered.
TDialogSetEscalasGraf_EnsDin* DialogSetEscalasGraf_EnsDin = nullptr;
TDialogSetEscalasGraf_EnsEst* DialogSetEscalasGraf_EnsEst = nullptr;

namespace {

// TextosLiterales rows.
constexpr int kLitPosicion = 0;
constexpr int kLitVelocidad = 4;
constexpr int kLitFuerza = 5;
constexpr int kLitTasaFuerza = 8;
constexpr int kLitTiempo = 14;
constexpr int kLitPosicionAbs = 107;
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
constexpr int kLitMaximo = 190;
constexpr int kLitMinimo = 191;
constexpr int kLitGrilla = 192;
constexpr int kLitAuto = 193;
constexpr int kLitEscalaGraficos = 194;
constexpr int kLitAmplitudEscala = 261;
constexpr int kLitTamanoGrilla = 262;
constexpr int kLitCero = 263;
constexpr int kLitValoresInvalidos = 264;
constexpr int kLitDebeSerMayorQue = 330;
constexpr int kLitEnsayoFrecuencia = 343;
constexpr int kLitEnsayoEstatico = 345;

// SistUnidades rows.
constexpr int kUniTiempo = 0;
constexpr int kUniFuerza = 1;
constexpr int kUniLongitud = 3;
constexpr int kUniVelocidad = 4;
constexpr int kUniRigidez = 6;

// The graph block: graph options up to the eighth scale record.
constexpr std::size_t kInicioBloque = offsetof(TConfigEntorno, VariantesRigidez);
// One past the last scale record. The block is copied as raw bytes, so it takes in whatever
// members lie between VariantesRigidez and Escalas; reordering TConfigEntorno changes what the
// dialog copies.
constexpr std::size_t kFinBloque = offsetof(TConfigEntorno, Escalas) + sizeof(TEscalaEje) * kCantEscalas;

// Layout: two groups side by side, two rows of them, the buttons below.
constexpr int kAnchoGrupo = 270;
constexpr int kAltoGrupo = 112;
constexpr int kMargen = 8;
// Two groups and three margins: 2 x 270 + 3 x 8 = 564 pixels.
constexpr int kAnchoCliente = 2 * kAnchoGrupo + 3 * kMargen;
constexpr int kTopBotones = 2 * kAltoGrupo + 3 * kMargen;
// The buttons start at 2 x 112 + 3 x 8 = 248; with their height of 25 and a margin the client area
// is 281 pixels high.
constexpr int kAltoCliente = kTopBotones + 25 + kMargen;

const AnsiString& Literal(int fila) {
    // Each row holds two neighbouring entries, one per language: row 187 starts at entry 374, and
    // the language number selects within the pair.
    return TextosLiterales[2 * fila + IdiomaPrograma()];
}

int SistemaUnidades() {
    // Any stored value other than 1, or no Entorno at all, counts as system 0, so the result can
    // index a pair in SistUnidades without leaving it.
    return Entorno && Entorno->Config.SistemaUnidades == 1 ? 1 : 0;
}

AnsiString General5(double v) {
    // Five significant digits, not five decimals: 1234.567 is shown as 1234.6.
    return FloatToStrF(v, ffGeneral, 5, 0);
}

// The typed number brought to the 5 significant digits it shows; false when it is no number.
bool Leer5(const TEdit* edit, double& v) {
    // The second conversion reads back the rounded text: typing 12.34567 stores 12.346. The stored
    // value thus equals what the dialog shows when it is opened again.
    return TryStrToFloat(edit->getText(), v) && TryStrToFloat(General5(v), v);
}

template <class T>
T* Crear(TForm* form, TWinControl* parent, const AnsiString& nombre, int left, int top, int width,
         int height) {
    // The form owns every control and frees it; the parent only decides where it is drawn.
    T* c = new T(form);
    c->setParent(parent);
    c->setName(nombre);
    c->SetBounds(left, top, width, height);
    return c;
}

void AvisarMayorQueCero(int sujeto) {
    ShowMessage(Format("          %s %s %s          ", Literal(sujeto), Literal(kLitDebeSerMayorQue),
                       Literal(kLitCero)));
}

} // namespace

// Builds the controls first, then fills them from a copy of the settings. Derived constructors run
// after this, when all of Grupos is ready for them.
TDialogSetEscalasGraf::TDialogSetEscalasGraf(TComponent* owner, const TDiseno& diseno)
    : TForm(owner), primeraEscala_(diseno.primeraEscala) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(kAnchoCliente);
    setClientHeight(kAltoCliente);
    setCaption(Format("%s (%s)", Literal(kLitEscalaGraficos), Literal(diseno.tituloEnsayo)));

    const int sistema = SistemaUnidades();
    for (int k = 0; k < kCantGrupos; ++k) {
        const auto& d = diseno.grupos[k];
        const AnsiString sufijo = d.nombre;
        // Units are stored in pairs, one entry for each unit system, so the row is doubled before
        // adding the system.
        const AnsiString unidad = SistUnidades[2 * d.unidad + sistema];
        TGrupo& g = Grupos[k];
        // k % 2 picks the column and k / 2 the row: group 3 lands at left 8 + 278 = 286 and top 8
        // + 120 = 128.
        const int left = kMargen + (k % 2) * (kAnchoGrupo + kMargen);
        const int top = kMargen + (k / 2) * (kAltoGrupo + kMargen);
        g.GroupBox = Crear<TGroupBox>(this, this, "GroupBox" + sufijo, left, top, kAnchoGrupo, kAltoGrupo);
        g.GroupBox->setCaption(Literal(d.titulo));
        // Captures the group and its unit, so the three labels differ only in name, text row and
        // height.
        auto etiqueta = [&](const char* nombre, int fila, int y) {
            TLabel* l = Crear<TLabel>(this, g.GroupBox, nombre + sufijo, 10, y, 0, 0);
            l->setCaption(Format("%s [%s]:", Literal(fila), unidad));
            return l;
        };
        g.LabelMin = etiqueta("LabelMin", kLitMinimo, 24);
        g.EditMin = Crear<TEdit>(this, g.GroupBox, "EditMin" + sufijo, 130, 20, 70, 21);
        g.LabelMax = etiqueta("LabelMax", kLitMaximo, 52);
        g.EditMax = Crear<TEdit>(this, g.GroupBox, "EditMax" + sufijo, 130, 48, 70, 21);
        g.CheckBoxAutoMinMax =
            Crear<TCheckBox>(this, g.GroupBox, "CheckBoxAutoMinMax" + sufijo, 210, 36, 54, 17);
        g.LabelGrid = etiqueta("LabelGrid", kLitGrilla, 84);
        g.EditGrid = Crear<TEdit>(this, g.GroupBox, "EditGrid" + sufijo, 130, 80, 70, 21);
        g.CheckBoxAutoGrid = Crear<TCheckBox>(this, g.GroupBox, "CheckBoxAutoGrid" + sufijo, 210, 82, 54, 17);
        g.CheckBoxAutoMinMax->setCaption(Literal(kLitAuto));
        g.CheckBoxAutoGrid->setCaption(Literal(kLitAuto));
    }
    const int anchoBoton = 75;
    const int centro = kAnchoCliente / 2;
    ButtonOk = Crear<TButton>(this, this, "ButtonOk", centro - anchoBoton - 6, kTopBotones, anchoBoton, 25);
    ButtonOk->setCaption(Literal(kLitOk));
    // The Enter key triggers OK, and Escape triggers Cancel through setCancel below.
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, this, "ButtonCancel", centro + 6, kTopBotones, anchoBoton, 25);
    ButtonCancel->setCaption(Literal(kLitCancelar));
    ButtonCancel->setCancel(true);
    // The modal result alone closes the dialog; no handler is needed because nothing outside it
    // has been changed.
    ButtonCancel->setModalResult(mrCancel);

    // Without Entorno the fields show whatever copia_ was constructed with, and OK will do
    // nothing.
    if (Entorno) CopiarBloque(copia_, Entorno->Config);
    for (int k = 0; k < kCantGrupos; ++k) {
        // Group k edits the record k places after the dialog's first one.
        const TEscalaEje& e = copia_.Escalas[primeraEscala_ + k];
        TGrupo& g = Grupos[k];
        g.EditMax->setText(General5(e.Maximo));
        g.EditMin->setText(General5(e.Minimo));
        g.CheckBoxAutoMinMax->setChecked((e.Flags & kEscalaAutoMinMax) != 0);
        // Has to follow setChecked, as it reads the box. It is called directly because the click
        // handlers are attached only later, in the derived constructors.
        HabilitarRango(k);
        g.EditGrid->setText(General5(e.Paso));
        g.CheckBoxAutoGrid->setChecked((e.Flags & kEscalaAutoPaso) != 0);
        HabilitarGrilla(k);
    }
}

TDialogSetEscalasGraf::~TDialogSetEscalasGraf() = default;

void TDialogSetEscalasGraf::CopiarBloque(TConfigEntorno& destino, const TConfigEntorno& origen) const {
    // Both sides have the same type, so equal offsets mean equal members. Settings outside the
    // block are not touched, in either direction of the copy.
    std::memcpy(reinterpret_cast<unsigned char*>(&destino) + kInicioBloque,
                reinterpret_cast<const unsigned char*>(&origen) + kInicioBloque, kFinBloque - kInicioBloque);
}

void TDialogSetEscalasGraf::HabilitarRango(int grupo) {
    const TGrupo& g = Grupos[grupo];
    // Automatic range means the typed limits are not used, so their fields and labels are
    // disabled.
    const bool rango = !g.CheckBoxAutoMinMax->getChecked();
    g.LabelMin->setEnabled(rango);
    g.EditMin->setEnabled(rango);
    g.LabelMax->setEnabled(rango);
    g.EditMax->setEnabled(rango);
}

void TDialogSetEscalasGraf::HabilitarGrilla(int grupo) {
    const TGrupo& g = Grupos[grupo];
    // The grid step has its own box and is enabled independently of the range.
    const bool grilla = !g.CheckBoxAutoGrid->getChecked();
    g.LabelGrid->setEnabled(grilla);
    g.EditGrid->setEnabled(grilla);
}

// Moves one group from the controls into copia_ and checks it. On failure it shows a message and
// returns false, possibly with part of the record already changed; ButtonOkClick makes up for that
// by refreshing the copy on each attempt.
bool TDialogSetEscalasGraf::LeerGrupo(int grupo) {
    const TGrupo& g = Grupos[grupo];
    TEscalaEje& e = copia_.Escalas[primeraEscala_ + grupo];
    bool leido = true;
    if (g.CheckBoxAutoMinMax->getChecked()) {
        // The limits keep their stored values here; only the flag changes.
        e.Flags |= kEscalaAutoMinMax;
    } else {
        e.Flags &= ~kEscalaAutoMinMax;
        // Stops at the first field that is no number, so the maximum is not read after a bad
        // minimum.
        leido = Leer5(g.EditMin, e.Minimo) && Leer5(g.EditMax, e.Maximo);
    }
    // The grid is read only if the range was, so one bad group produces a single message.
    if (leido) {
        if (g.CheckBoxAutoGrid->getChecked()) {
            e.Flags |= kEscalaAutoPaso;
        } else {
            e.Flags &= ~kEscalaAutoPaso;
            leido = Leer5(g.EditGrid, e.Paso);
        }
    }
    if (!leido) {
        ShowMessage("          " + Literal(kLitValoresInvalidos) + "          ");
        return false;
    }
    // The stored values are tested too when a box leaves them automatic.
    if (!(e.Maximo - e.Minimo > 0)) {
        AvisarMayorQueCero(kLitAmplitudEscala);
        return false;
    }
    // A step of zero or less is refused, and again a NaN fails the test.
    if (!(e.Paso > 0)) {
        AvisarMayorQueCero(kLitTamanoGrilla);
        return false;
    }
    return true;
}

void TDialogSetEscalasGraf::ButtonOkClick(TObject*) {
    if (!Entorno) return;
    // Starts again from the current settings, which discards anything a rejected earlier attempt
    // left in the copy.
    CopiarBloque(copia_, Entorno->Config);
    // All groups must pass before anything is written back. Returning here leaves the modal result
    // unset, so the dialog stays open for correction.
    for (int k = 0; k < kCantGrupos; ++k)
        if (!LeerGrupo(k)) return;
    // Must come before saving and applying, since both work on the program's settings and not on
    // the copy.
    CopiarBloque(Entorno->Config, copia_);
    Entorno->Guardar(); // a failed save shows its own message; the scales apply all the same
    if (Graficos) Graficos->AplicarEscalas();
    setModalResult(mrOk);
}

// ---- the two dialogs ----

namespace {

// The group's controls under the names its dialog gives them.
void Nombrar(const TDialogSetEscalasGraf::TGrupo& g, TGroupBox*& caja, TEdit*& min, TEdit*& max, TEdit*& grid,
             TLabel*& lMin, TLabel*& lMax, TLabel*& lGrid, TCheckBox*& autoRango, TCheckBox*& autoGrid) {
    // The parameters are references to the dialog's own pointers, so this fills its members. They
    // point to the same controls as Grupos; nothing is created or copied.
    caja = g.GroupBox;
    min = g.EditMin;
    max = g.EditMax;
    grid = g.EditGrid;
    lMin = g.LabelMin;
    lMax = g.LabelMax;
    lGrid = g.LabelGrid;
    autoRango = g.CheckBoxAutoMinMax;
    autoGrid = g.CheckBoxAutoGrid;
}

// Works for either dialog class, since the handler is a member pointer of D. The lambda keeps the
// raw dialog pointer; the box is owned by that dialog, so it does not outlast it.
template <class D>
void Conectar(D* dialogo, TCheckBox* caja,
              void (D::*manejador)(TObject*, TMouseButton, TShiftState, int, int)) {
    // OnClick, not OnMouseUp: a box toggled from the keyboard applies its rule too.
    caja->OnClick = [dialogo, manejador](TObject* s) {
        (dialogo->*manejador)(s, mbLeft, TShiftState(), 0, 0);
    };
}

} // namespace

// Edits scale records 0 to 3, in the order of the list: force, velocity, position and time.
// Reordering the list would attach the titles and units to the wrong records.
TDialogSetEscalasGraf_EnsDin::TDialogSetEscalasGraf_EnsDin(TComponent* owner)
    : TDialogSetEscalasGraf(owner, {0,
                                    kLitEnsayoFrecuencia,
                                    {{"EscFue", kLitFuerza, kUniFuerza},
                                     {"EscVel", kLitVelocidad, kUniVelocidad},
                                     {"EscPos", kLitPosicion, kUniLongitud},
                                     {"EscTiempo", kLitTiempo, kUniTiempo}}}) {
    DialogSetEscalasGraf_EnsDin = this;
    // The base constructor has already built the groups; the indices here must follow the order of
    // the list above.
    Nombrar(Grupos[0], GroupBoxEscFue, EditMinEscFue, EditMaxEscFue, EditGridEscFue, LabelMinEscFue,
            LabelMaxEscFue, LabelGridEscFue, CheckBoxAutoMinMaxEscFue, CheckBoxAutoGridEscFue);
    Nombrar(Grupos[1], GroupBoxEscVel, EditMinEscVel, EditMaxEscVel, EditGridEscVel, LabelMinEscVel,
            LabelMaxEscVel, LabelGridEscVel, CheckBoxAutoMinMaxEscVel, CheckBoxAutoGridEscVel);
    Nombrar(Grupos[2], GroupBoxEscPos, EditMinEscPos, EditMaxEscPos, EditGridEscPos, LabelMinEscPos,
            LabelMaxEscPos, LabelGridEscPos, CheckBoxAutoMinMaxEscPos, CheckBoxAutoGridEscPos);
    Nombrar(Grupos[3], GroupBoxEscTiempo, EditMinEscTiempo, EditMaxEscTiempo, EditGridEscTiempo,
            LabelMinEscTiempo, LabelMaxEscTiempo, LabelGridEscTiempo, CheckBoxAutoMinMaxEscTiempo,
            CheckBoxAutoGridEscTiempo);
    using D = TDialogSetEscalasGraf_EnsDin;
    // Comes after the Nombrar calls, which set the check box pointers used here.
    Conectar(this, CheckBoxAutoMinMaxEscFue, &D::CheckBoxAutoMinMaxEscFueMouseUp);
    Conectar(this, CheckBoxAutoGridEscFue, &D::CheckBoxAutoGridEscFueMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscVel, &D::CheckBoxAutoMinMaxEscVelMouseUp);
    Conectar(this, CheckBoxAutoGridEscVel, &D::CheckBoxAutoGridEscVelMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscPos, &D::CheckBoxAutoMinMaxEscPosMouseUp);
    Conectar(this, CheckBoxAutoGridEscPos, &D::CheckBoxAutoGridEscPosMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscTiempo, &D::CheckBoxAutoMinMaxEscTiempoMouseUp);
    Conectar(this, CheckBoxAutoGridEscTiempo, &D::CheckBoxAutoGridEscTiempoMouseUp);
}

TDialogSetEscalasGraf_EnsDin::~TDialogSetEscalasGraf_EnsDin() {
    // If a newer dialog has registered itself meanwhile, its pointer is kept.
    if (DialogSetEscalasGraf_EnsDin == this) DialogSetEscalasGraf_EnsDin = nullptr;
}

// Edits records 4 to 7, right after those of the other dialog: force, force rate, position and
// absolute position. Both position groups share the length unit.
TDialogSetEscalasGraf_EnsEst::TDialogSetEscalasGraf_EnsEst(TComponent* owner)
    : TDialogSetEscalasGraf(owner, {4,
                                    kLitEnsayoEstatico,
                                    {{"EscFue", kLitFuerza, kUniFuerza},
                                     {"EscCteElast", kLitTasaFuerza, kUniRigidez},
                                     {"EscPos", kLitPosicion, kUniLongitud},
                                     {"EscPosAbs", kLitPosicionAbs, kUniLongitud}}}) {
    DialogSetEscalasGraf_EnsEst = this;
    // Same pairing as in the other dialog: group k belongs to row k of the list, so group 1 here
    // is the stiffness scale, record 4 + 1 = 5.
    Nombrar(Grupos[0], GroupBoxEscFue, EditMinEscFue, EditMaxEscFue, EditGridEscFue, LabelMinEscFue,
            LabelMaxEscFue, LabelGridEscFue, CheckBoxAutoMinMaxEscFue, CheckBoxAutoGridEscFue);
    Nombrar(Grupos[1], GroupBoxEscCteElast, EditMinEscCteElast, EditMaxEscCteElast, EditGridEscCteElast,
            LabelMinEscCteElast, LabelMaxEscCteElast, LabelGridEscCteElast, CheckBoxAutoMinMaxEscCteElast,
            CheckBoxAutoGridEscCteElast);
    Nombrar(Grupos[2], GroupBoxEscPos, EditMinEscPos, EditMaxEscPos, EditGridEscPos, LabelMinEscPos,
            LabelMaxEscPos, LabelGridEscPos, CheckBoxAutoMinMaxEscPos, CheckBoxAutoGridEscPos);
    Nombrar(Grupos[3], GroupBoxEscPosAbs, EditMinEscPosAbs, EditMaxEscPosAbs, EditGridEscPosAbs,
            LabelMinEscPosAbs, LabelMaxEscPosAbs, LabelGridEscPosAbs, CheckBoxAutoMinMaxEscPosAbs,
            CheckBoxAutoGridEscPosAbs);
    using D = TDialogSetEscalasGraf_EnsEst;
    // Needs the named pointers set just above; each box gets its own handler, two per group.
    Conectar(this, CheckBoxAutoMinMaxEscFue, &D::CheckBoxAutoMinMaxEscFueMouseUp);
    Conectar(this, CheckBoxAutoGridEscFue, &D::CheckBoxAutoGridEscFueMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscCteElast, &D::CheckBoxAutoMinMaxEscCteElastMouseUp);
    Conectar(this, CheckBoxAutoGridEscCteElast, &D::CheckBoxAutoGridEscCteElastMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscPos, &D::CheckBoxAutoMinMaxEscPosMouseUp);
    Conectar(this, CheckBoxAutoGridEscPos, &D::CheckBoxAutoGridEscPosMouseUp);
    Conectar(this, CheckBoxAutoMinMaxEscPosAbs, &D::CheckBoxAutoMinMaxEscPosAbsMouseUp);
    Conectar(this, CheckBoxAutoGridEscPosAbs, &D::CheckBoxAutoGridEscPosAbsMouseUp);
}

TDialogSetEscalasGraf_EnsEst::~TDialogSetEscalasGraf_EnsEst() {
    // Clears the global only if it still names this dialog, so no pointer to a destroyed one
    // remains.
    if (DialogSetEscalasGraf_EnsEst == this) DialogSetEscalasGraf_EnsEst = nullptr;
}
