/*
 * Finds the traverse's position factor by trial. Start sends the factor in the edit, notes the
 * position and posts the calibration move; the sensed displacement comes back through
 * MostrarDesplazamientoSensado, which opens Calculate. Calculate corrects the factor by the ratio
 * of the measured displacement to the sensed one, and OK sends and stores the result. Closing in
 * another way makes FormClose reload the board's configuration and put back the speed and
 * displacement that the window opened with.
 */
#include "setup_dialogs/DialogCalibPosTrav.h"

#include "machine/PayloadPlaca.h"
#include "machine/ThreadTrav.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/MensajeRegla.h"
#include "setup_dialogs/Presentacion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

TDialogCalibPosTrav* DialogCalibPosTrav = nullptr;

namespace {

constexpr std::uint8_t kCodMovCalibPosTrav = 13;

// Textos rows.
constexpr int kTxtCalculoFactor = 8;  // "Factor calculation"
constexpr int kTxtComenzar = 10;      // "Start..."
constexpr int kTxtCalcular = 11;      // "Calculate"
constexpr int kTxtVelocidadTrav = 13; // "Top frame velocity [%s]:"
constexpr int kTxtDesplDeseado = 14;  // "Desired displac. [%s]:"
constexpr int kTxtDesplSensado = 15;  // "Sensed displac. [%s]:"
constexpr int kTxtDesplReal = 16;     // "Actual displac. [%s]:"
// TextosLiterales rows.
constexpr int kLitDesplNoPositivo = 220;  // "The displacement of the traverse must be greater than"
constexpr int kLitValoresInvalidos = 264; // "Invalid values"
constexpr int kLitDesplInvalido = 269;    // "The displacement of the traverse is invalid"
// Mensajes rows, stored framed.
constexpr int kMsgVelTravFuera = 72;  // "The top frame velocity must be between %s %s and %s %s"
constexpr int kMsgDesplRealCero = 73; // "The top frame displacement value must be greater than zero"
constexpr int kMsgMarcoLibre = 85;    // "Check the top frame is free"

constexpr int kMargen = 8;
constexpr int kAnchoBoton = 75;
constexpr int kAltoBoton = 25;
constexpr int kAnchoEdit = 110;

using P = TPresentacion;

// The owner frees the control and the parent shows it, which is why the two are given apart.
template <class C> C* Nuevo(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* c = new C(owner);
    c->setName(nombre);
    c->setParent(padre);
    return c;
}

// Converts to the user's unit before formatting, so limits in messages read in the same unit as
// the edits.
AnsiString Mostrado(double valor, TMagnitud m) {
    return P::Numero(P::AMostrado(valor, m));
}

// A row of a label and its edit, the edit at x; the next row's top.
int Fila(TLabel* etiqueta, TEdit* edit, int x, int y) {
    // The label sits 3 px lower than its edit to line up with the text in it. A row at y = 20
    // returns 47 for the next one.
    etiqueta->setLeft(12);
    etiqueta->setTop(y + 3);
    edit->SetBounds(x, y, kAnchoEdit, 21);
    return y + 27;
}

} // namespace

TDialogCalibPosTrav::TDialogCalibPosTrav(TComponent* owner) : TVentanaHerramienta(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    Panel_NoValidConf = Nuevo<TPanel>(this, this, "Panel_NoValidConf");
    Panel_NoValidConf->setBevelOuter(bvNone);
    GroupBox1 = Nuevo<TGroupBox>(this, Panel_NoValidConf, "GroupBox1");
    LabelVelTrav = Nuevo<TLabel>(this, GroupBox1, "LabelVelTrav");
    EditVelTrav = Nuevo<TEdit>(this, GroupBox1, "EditVelTrav");
    GroupBoxCalcFactor = Nuevo<TGroupBox>(this, GroupBox1, "GroupBoxCalcFactor");
    LabelDespDeseado = Nuevo<TLabel>(this, GroupBoxCalcFactor, "LabelDespDeseado");
    EditDespDeseado = Nuevo<TEdit>(this, GroupBoxCalcFactor, "EditDespDeseado");
    ButtonInitEnsFactor = Nuevo<TButton>(this, GroupBoxCalcFactor, "ButtonInitEnsFactor");
    LabelDespSensado = Nuevo<TLabel>(this, GroupBoxCalcFactor, "LabelDespSensado");
    EditDespSensado = Nuevo<TEdit>(this, GroupBoxCalcFactor, "EditDespSensado");
    // The value comes from the move, not from the user.
    EditDespSensado->setReadOnly(true);
    LabelDespReal = Nuevo<TLabel>(this, GroupBoxCalcFactor, "LabelDespReal");
    EditDespReal = Nuevo<TEdit>(this, GroupBoxCalcFactor, "EditDespReal");
    ButtonCalcFactor = Nuevo<TButton>(this, GroupBoxCalcFactor, "ButtonCalcFactor");
    // Stays off until a move has delivered a sensed displacement.
    ButtonCalcFactor->setEnabled(false);
    GroupBoxParam = Nuevo<TGroupBox>(this, GroupBox1, "GroupBoxParam");
    LabelFactor = Nuevo<TLabel>(this, GroupBoxParam, "LabelFactor");
    EditFactor = Nuevo<TEdit>(this, GroupBoxParam, "EditFactor");
    ButtonOk = Nuevo<TButton>(this, this, "ButtonOk");
    ButtonCancel = Nuevo<TButton>(this, this, "ButtonCancel");
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);
    ButtonInitEnsFactor->OnClick = [this](TObject* s) { ButtonInitEnsFactorClick(s); };
    ButtonCalcFactor->OnClick = [this](TObject* s) { ButtonCalcFactorClick(s); };
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel->OnClick = [this](TObject* s) { ButtonCancelClick(s); };

    // 1. The factor the board holds: without it there is nothing to calibrate.
    if (!Maquina || !Maquina->getCalibPosTrav(&Factor)) {
        // Cleared whatever the failed read left in it. Hiding GroupBox1 uncovers the panel behind,
        // whose caption then tells the reason.
        Factor = 0;
        GroupBox1->setVisible(false);
        ButtonOk->setEnabled(false);
        Panel_NoValidConf->setCaption(P::Literal(filas::SinConfigValida));
    }
    // 2. What a close without OK puts back.
    if (Entorno) {
        // Kept apart from Config because Start overwrites the two fields there before the user has
        // confirmed anything.
        VelocidadInicial = Entorno->Config.VelocidadCalibTrav;
        DesplazamientoInicial = Entorno->Config.DesplazamientoCalibTrav;
    }
    // 3. Captions.
    const AnsiString& longitud = P::Unidad(filas::UnidadLongitud);
    ButtonOk->setCaption(P::Literal(filas::Ok));
    ButtonCancel->setCaption(P::Literal(filas::Cancelar));
    ButtonInitEnsFactor->setCaption(P::Texto(kTxtComenzar));
    ButtonCalcFactor->setCaption(P::Texto(kTxtCalcular));
    GroupBoxCalcFactor->setCaption(P::Texto(kTxtCalculoFactor));
    GroupBoxParam->setCaption(P::Texto(filas::TxtParametrosCalibracion));
    // The text row carries a %s for the unit, so the label follows the unit system.
    LabelVelTrav->setCaption(Format(P::Texto(kTxtVelocidadTrav).c_str(), P::Unidad(filas::UnidadVelocidad)));
    LabelDespDeseado->setCaption(Format(P::Texto(kTxtDesplDeseado).c_str(), longitud));
    LabelDespSensado->setCaption(Format(P::Texto(kTxtDesplSensado).c_str(), longitud));
    LabelDespReal->setCaption(Format(P::Texto(kTxtDesplReal).c_str(), longitud));
    LabelFactor->setCaption(P::Etiqueta(P::Literal(filas::Factor)));
    // 4. Values.
    Valores.Mostrar(EditVelTrav, VelocidadInicial, TMagnitud::Longitud);
    Valores.Mostrar(EditDespDeseado, DesplazamientoInicial, TMagnitud::Longitud);
    Valores.Mostrar(EditFactor, Factor, TMagnitud::Pura);
    EditDespSensado->setText("");
    EditDespReal->setText("");

    // The edits lined up right of the widest label of the three groups.
    int columna = 0;
    for (TLabel* l : {LabelVelTrav, LabelDespDeseado, LabelDespSensado, LabelDespReal, LabelFactor})
        columna = std::max(columna, l->getWidth());
    // With a widest label of 100 px xEdit is 116. The inner groups start at 8, so their edits use
    // 108 and still line up with the speed edit above. The width comes to 116 + 110 + 8 + 100 + 12
    // + 8 = 354.
    const int xEdit = 12 + columna + 8 + 8; // the inner groups sit 8 px in
    const int anchoBoton = 100;
    const int ancho = xEdit + kAnchoEdit + 8 + anchoBoton + 12 + 8;
    Fila(LabelVelTrav, EditVelTrav, xEdit, 22);
    // The rows start at 20, 47 and 74, and y ends at 101, which makes the group 107 px high.
    int y = Fila(LabelDespDeseado, EditDespDeseado, xEdit - 8, 20);
    ButtonInitEnsFactor->SetBounds(xEdit - 8 + kAnchoEdit + 8, 18, anchoBoton, kAltoBoton);
    y = Fila(LabelDespSensado, EditDespSensado, xEdit - 8, y);
    // By now y is the top of the third row, so Calculate stands beside the actual displacement
    // that it needs.
    ButtonCalcFactor->SetBounds(xEdit - 8 + kAnchoEdit + 8, y - 2, anchoBoton, kAltoBoton);
    y = Fila(LabelDespReal, EditDespReal, xEdit - 8, y);
    GroupBoxCalcFactor->SetBounds(8, 52, ancho - 16, y + 6);
    Fila(LabelFactor, EditFactor, xEdit - 8, 20);
    // Follows the height just set: 52 + 107 + 6 = 165. A row added to the group above moves
    // everything below it.
    const int yParam = GroupBoxCalcFactor->getTop() + GroupBoxCalcFactor->getHeight() + 6;
    GroupBoxParam->SetBounds(8, yParam, ancho - 16, 20 + 27 + 6);
    GroupBox1->SetBounds(0, 0, ancho, yParam + GroupBoxParam->getHeight() + 10);
    Panel_NoValidConf->SetBounds(kMargen, kMargen, ancho, GroupBox1->getHeight());
    const int yBotones = kMargen + Panel_NoValidConf->getHeight() + 10;
    ButtonCancel->SetBounds(kMargen + ancho - kAnchoBoton, yBotones, kAnchoBoton, kAltoBoton);
    ButtonOk->SetBounds(ButtonCancel->getLeft() - 8 - kAnchoBoton, yBotones, kAnchoBoton, kAltoBoton);
    setClientWidth(ancho + 2 * kMargen);
    setClientHeight(yBotones + kAltoBoton + kMargen);

    // Published last, when the controls exist and hold their values.
    CalibracionTrav = this;
}

TDialogCalibPosTrav::~TDialogCalibPosTrav() {
    // Cleared only if it still points here, so that a window registered later is not dropped.
    if (CalibracionTrav == this) CalibracionTrav = nullptr;
}

// Checks speed, displacement and factor in that order and reports the first that fails. The
// outputs are written along the way, so after false they may be partly filled and the callers drop
// them.
bool TDialogCalibPosTrav::Validar(double& factor, double& velocidad, double& desplazamiento) {
    try {
        velocidad = Valores.Leer(EditVelTrav, TMagnitud::Longitud);
        // Without Entorno both limits are 0, and a speed of 0 is the only one that passes.
        const double minimo = Entorno ? Entorno->Config.VelMinTrav : 0.0;
        const double maximo = Entorno ? Entorno->Config.VelMaxTrav : 0.0;
        // The negated form also refuses a value that is not a number, for which both comparisons
        // are false. The same holds for the two checks below.
        if (!(velocidad >= minimo && velocidad <= maximo)) {
            const AnsiString& unidad = P::Unidad(filas::UnidadVelocidad);
            ShowMessage(Format(P::Mensaje(kMsgVelTravFuera).c_str(), Mostrado(minimo, TMagnitud::Longitud),
                               unidad, Mostrado(maximo, TMagnitud::Longitud), unidad));
            return false;
        }
        desplazamiento = Valores.Leer(EditDespDeseado, TMagnitud::Longitud);
        if (!(desplazamiento > 0)) {
            ShowMessage(TMensajeRegla::Enmarcado(
                Format("%s %s %s", P::Literal(kLitDesplNoPositivo), "0", P::Unidad(filas::UnidadLongitud))));
            return false;
        }
        factor = Valores.Leer(EditFactor, TMagnitud::Pura);
        if (!(factor > 0)) {
            ShowMessage(TMensajeRegla::Enmarcado(P::Literal(filas::FactorCalibracion) + " " +
                                                 P::Literal(TMensajeRegla::MayorQueCero)));
            return false;
        }
    } catch (const EConvertError&) {
        // One message for the three edits: a text that cannot be converted does not tell which one
        // it was.
        ShowMessage(TMensajeRegla::Enmarcado(P::Literal(kLitValoresInvalidos)));
        return false;
    }
    return true;
}

void TDialogCalibPosTrav::ButtonInitEnsFactorClick(TObject*) {
    double factor = 0, velocidad = 0, desplazamiento = 0;
    if (!Validar(factor, velocidad, desplazamiento)) return;
    Factor = factor;
    // Asked only when the option bit is set, and before anything is sent to the board.
    if (Entorno && (Entorno->Config.OpcionesTrav & kTravAvisoMarcoLibre) &&
        MessageBox(P::Mensaje(kMsgMarcoLibre), Application->getTitle(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    // The last move's result belongs to the previous trial; combined with the new factor it would
    // give a wrong correction.
    ButtonCalcFactor->setEnabled(false);
    EditDespSensado->setText("");
    EditDespReal->setText("");
    TMaquina* m = Maquina.get();
    if (!m) return;
    // The result is not tested here: the read-back below decides whether the move goes ahead.
    m->setCalibPosTrav(placa::Real32(Factor));
    if (Entorno) {
        // Changed in memory only. OK saves them with Guardar, and FormClose puts the old ones back
        // otherwise.
        Entorno->Config.VelocidadCalibTrav = velocidad;
        Entorno->Config.DesplazamientoCalibTrav = desplazamiento;
    }
    // The machine turns counts into millimetres with the factor it last received: the start position must
    // come from a sample converted with the trial, or the sensed displacement mixes two factors.
    double enPlaca = 0;
    // Both sides go through the conversion used for sending, so its rounding does not count as a
    // difference. If the factor does not match, no move is posted and Calculate stays off.
    if (!m->getCalibPosTrav(&enPlaca) || placa::Real32(enPlaca) != std::fabs(placa::Real32(Factor))) return;
    // The base that MostrarDesplazamientoSensado subtracts from the final position.
    if (!m->getPosicion(&PosicionInicial, nullptr)) return;
    // Posted last, because the start position has to be taken before the traverse moves.
    if (Despachador) Despachador->setComando(kCodMovCalibPosTrav);
}

void TDialogCalibPosTrav::MostrarDesplazamientoSensado(double posicionFinal) {
    // Keeps its sign: from 10 to 60 gives 50, and from 60 to 10 gives -50.
    const double sensado = posicionFinal - PosicionInicial;
    Valores.Mostrar(EditDespSensado, sensado,
                    FloatToStrF(P::AMostrado(sensado, TMagnitud::Longitud), ffFixed, 11, 7));
    ButtonCalcFactor->setEnabled(true);
}

void TDialogCalibPosTrav::ButtonCalcFactorClick(TObject*) {
    double sensado = 0, real = 0;
    try {
        sensado = Valores.Leer(EditDespSensado, TMagnitud::Longitud);
        real = Valores.Leer(EditDespReal, TMagnitud::Longitud);
    } catch (const EConvertError&) {
        ShowMessage(TMensajeRegla::Enmarcado(P::Literal(kLitDesplInvalido)));
        return;
    }
    // The user enters a distance without direction, so zero and negative values are refused.
    if (!(real > 0)) {
        ShowMessage(P::Mensaje(kMsgDesplRealCero));
        return;
    }
    // A move the sensor did not see gives no factor.
    if (sensado == 0) {
        // Also keeps the division below from running with a zero divisor.
        ShowMessage(TMensajeRegla::Enmarcado(P::Literal(kLitDesplInvalido)));
        return;
    }
    // A trial factor of 0.02 with 50 sensed and 49 measured gives 49 / 50 * 0.02 = 0.0196. Only
    // the edit changes; Factor stays at the trial value, so a second press with another
    // measurement starts from the same base and does not correct twice.
    Valores.Mostrar(EditFactor, real / sensado * Factor, TMagnitud::Pura);
}

void TDialogCalibPosTrav::ButtonOkClick(TObject*) {
    double factor = 0, velocidad = 0, desplazamiento = 0;
    if (!Validar(factor, velocidad, desplazamiento)) return;
    TMaquina* m = Maquina.get();
    // Every board takes the factor: one that did not get it, or did not store it, is not calibrated.
    if (!m || !m->setCalibPosTrav(placa::Real32(factor)) || !m->GuardarConfigPlaca(0)) {
        ShowMessage(P::Mensaje(filas::MsgRevisarConexion));
        return;
    }
    Factor = factor;
    if (Entorno) {
        Entorno->Config.VelocidadCalibTrav = velocidad;
        Entorno->Config.DesplazamientoCalibTrav = desplazamiento;
        Entorno->Guardar(); // tells a failure itself
    }
    // Set before Close, because FormClose undoes the calibration unless it finds mrOk.
    setModalResult(mrOk);
    Close();
}

void TDialogCalibPosTrav::ButtonCancelClick(TObject*) {
    // Needs no undo of its own: FormClose does it for any close that did not come from OK.
    Close();
}

void TDialogCalibPosTrav::FormClose(TObject* Sender, TCloseAction& Action) {
    // Only the calibration move is this window's to stop: a jog or a static test started meanwhile runs on.
    const TAccionMaquina estado = Despachador ? Despachador->getEstado() : amInactivo;
    // Both the dispatcher and the thread must report the calibration move. With no dispatcher the
    // state counts as idle and nothing is cancelled.
    if (ThreadTrav && estado == amMovCalibPosTrav && ThreadTrav->getAccion() == amMovCalibPosTrav)
        ThreadTrav->Cancelar();
    if (getModalResult() != mrOk) {
        // A trial factor may already be in the board, so its configuration is loaded again, even
        // if no trial was started.
        if (TMaquina* m = Maquina.get()) m->RecargarConfigPlaca(0);
        if (Entorno) {
            Entorno->Config.VelocidadCalibTrav = VelocidadInicial;
            Entorno->Config.DesplazamientoCalibTrav = DesplazamientoInicial;
        }
    }
    // The base handler comes last, after the move is stopped and the values are back.
    TVentanaHerramienta::FormClose(Sender, Action);
}
