// The 200 ms monitoring timer. The main window hears nothing from the other threads: on every tick it reads
// the program state and the active machine's newest sample, enables the items and buttons by them, rewrites
// the status panels it owns, lets the graph manager and the charting library catch up, and autosaves the
// open files whose count or time rule is due. Nothing is kept between ticks.

#include "shell/Form1.h"

#include "charting/Tessaro.h"
#include "charts/Graficos.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "shell/Comun.h"
#include "shell/ThreadProg.h"

#include <initializer_list>

namespace {

using shell::Literal;
using shell::Unidad;

// Readings come in as kgf, mm and degrees Celsius. These factors are applied only to the text
// shown, never to stored values.
constexpr double kLbfPorKgf = 2.2046226218487757;
constexpr double kPulgadasPorMm = 0.03937007874015748;

// SistUnidades rows.
constexpr int kUniFuerza = 1;
constexpr int kUniLongitud = 3;
constexpr int kUniFrecuencia = 5;
constexpr int kUniTemperatura = 7;

// Bits of the control status word.
constexpr std::uint32_t kCtrlLineal = 1u << 1;
constexpr std::uint32_t kCtrlBajando = 1u << 2;
constexpr std::uint32_t kCtrlSubiendo = 1u << 3;
constexpr std::uint32_t kCtrlFinCarreraInf = 1u << 25;
constexpr std::uint32_t kCtrlFinCarreraSup = 1u << 26;
// Of the cycling status word.
constexpr std::uint32_t kCicControl = 1u << 1;
constexpr std::uint32_t kCicPosicionando = 1u << 5;
constexpr std::uint32_t kCicControlando = 1u << 6;
// Of the position status word.
constexpr std::uint32_t kPosCeroUbicado = 1u << 2;
// Of the temperature module's status word.
constexpr std::uint32_t kTempAbierta = 1u << 0;

// Index into VentanasGraficos of the window whose visibility decides whether PanelEstadoCtrl shows
// anything.
constexpr int kIdGrafDebug = 0;

// There are two overloads because menu items are not controls in the VCL, so one braced list
// cannot mix them with tool buttons.
void Habilitar(std::initializer_list<TMenuItem*> items, bool habilitado) {
    for (TMenuItem* i : items)
        i->setEnabled(habilitado);
}

void Habilitar(std::initializer_list<TControl*> controles, bool habilitado) {
    for (TControl* c : controles)
        c->setEnabled(habilitado);
}

// The first two entries of the model list write their own frequency panel and have no status words here.
bool ModeloSinEstados(int modelo) {
    // The -1 used for no machine gives false, so it takes the status-word branches, where the
    // failed reads leave the panels blank.
    return modelo == 0 || modelo == 1;
}

// "%s [%s]: %s", or "%s [%s]: " while there is no value.
AnsiString Medicion(int fila, int unidad, bool hay, double valor) {
    // When hay is false valor is ignored, so a caller may pass a number left over from an earlier
    // reading.
    return Format("%s [%s]: %s", Literal(fila), Unidad(unidad), hay ? shell::Numero(valor) : AnsiString());
}

// In imperial units 100 kgf shows as about 220.46.
double Fuerza(double kgf) {
    return shell::Imperial() ? kgf * kLbfPorKgf : kgf;
}
// In imperial units 25.4 mm shows as 1 inch.
double Longitud(double mm) {
    return shell::Imperial() ? mm * kPulgadasPorMm : mm;
}
// 9 * 0.2 is the usual 9/5, so 100 degrees Celsius gives 180 + 32 = 212.
double Temperatura(double celsius) {
    return shell::Imperial() ? celsius * 9 * 0.2 + 32 : celsius;
}

} // namespace

// State, movement flags and model are read once and handed down, so the steps of one tick judge by
// the same values. Steps that need the machine itself ask for it again and must cope with null.
void TForm1::TimerVisualTimer(TObject*) {
    // Without the action thread object the program counts as idle, which enables the items as at
    // rest.
    const int estado = ThreadProg ? ThreadProg->getEstado() : amInactivo;
    TMaquina* maquina = shell::MaquinaActiva();
    std::uint32_t flags = 0;
    // A failed read counts as no movement, whatever the call may have left in flags.
    if (!maquina || !maquina->getFlagsMovimiento(&flags)) flags = 0;
    const int modelo = maquina ? maquina->getModelo() : -1;

    HabilitarMenusArchivo();
    ActualizarMenusInversion();
    HabilitarMenusEnsayo(estado);
    HabilitarMenusAccionMaq(estado, flags);
    HabilitarMenusConfig(estado);
    HabilitarMenusTiempoReal(flags);
    ActualizarBarrasEstado(flags, modelo);
    // The window menu and the axis titles are redone only on ticks where the graph manager returns
    // true, not five times a second.
    if (Graficos && Graficos->ActualizarVentanasVisibles()) {
        ConstruirMenuVentana();
        Graficos->ActualizarTitulosEjes();
    }
    VekGrafFactory::getInstance(nullptr, nullptr)->ActualizarGraficosHabilitados();
    Autoguardar();
}

// ---- enabling ----

void TForm1::HabilitarMenusArchivo() {
    const bool actual = getArchivoActual() != nullptr;
    Habilitar({MenuItemGuardar, MenuItemGuardarComo}, actual);
    ToolButtonGuardar->setEnabled(actual);
    // The default file is never marked changed by its tests: it counts as unsaved while it holds any.
    bool pendiente = false;
    // One pending file is enough. Once it is found the rest are not asked, because the || stops at
    // the true left side.
    for (TArchivo* a : ArchivosAbiertos())
        pendiente = pendiente || (a == ArchivoDefault ? !a->getEnsayos().empty() : a->getModificado());
    MenuItemGuardarTodo->setEnabled(pendiente);
    ToolButtonGuardarTodo->setEnabled(pendiente);
}

// A check mark means that the machine's sign for that channel is negative. With no active machine
// all three are unchecked.
void TForm1::ActualizarMenusInversion() {
    TMaquina* m = shell::MaquinaActiva();
    MenuItem_InvFueAmort->setChecked(m && m->getSignoFueAmort() < 0);
    MenuItem_InvFueTrav->setChecked(m && m->getSignoFueTrav() < 0);
    MenuItem_InvPosTrav->setChecked(m && m->getSignoPosTrav() < 0);
}

void TForm1::HabilitarMenusEnsayo(int estado) {
    const bool reposo = estado == amInactivo;
    // The test for a current file must stay: if both pointers were null, the comparison alone
    // would be true and enable the configuration with no file.
    const bool configurable = reposo && getArchivoActual() && getArchivoActual() == ArchivoDefault;
    MenuItemConfigEns->setEnabled(configurable);
    ToolButtonConfigEns->setEnabled(configurable);
    // These two need only the idle state, whichever file is current.
    Habilitar({PopupMenuUntitledConfigEns, MenuItemComenzarEns}, reposo);
    ToolButtonComenzarEns->setEnabled(reposo);
}

// Items that start an action need the idle state, and the two absolute-position moves also need a
// machine with absolute positioning enabled. The stop buttons follow their own rules at the end.
void TForm1::HabilitarMenusAccionMaq(int estado, std::uint32_t flagsMovimiento) {
    TMaquina* m = shell::MaquinaActiva();
    const bool absoluta = m && m->getTravPosAbsEnab();
    const bool reposo = estado == amInactivo;
    Habilitar({MenuItemAmortToPosMin, MenuItemCiclarAmort, MenuItemAbrirPanelCtrlTrav, MenuItemBajarTrav,
               MenuItemSubirTrav, MenuItemMedirFuerzaAmort, MenuItemMedirFuerzaTrav, MenuItemTrav_SetTaraPos,
               MenuItemMaqCalibFuerza, MenuItemMaqCalibPosAmort, MenuItemMaqCalibPosTrav},
              reposo);
    Habilitar({ToolButtonAmortToPosMin, ToolButtonCiclarAmort, ToolButtonAbrirPanelCtrlTrav,
               ToolButtonBajarTrav, ToolButtonSubirTrav},
              reposo);
    Habilitar({MenuItemBuscarCeroPosTrav, MenuItemTravToPosAbs}, reposo && absoluta);
    Habilitar({ToolButtonBuscarCeroPosTrav, ToolButtonTravToPosAbs}, reposo && absoluta);
    if (reposo) EditPosAbsMovTrav->setEnabled(absoluta); // kept as it was while an action runs

    // Sets each stop's menu item and tool button together so that the two cannot disagree.
    auto paradas = [this](bool amort, bool trav) {
        MenuItemDetenerAmort->setEnabled(amort);
        ToolButtonDetenerAmort->setEnabled(amort);
        MenuItemDetenerTrav->setEnabled(trav);
        ToolButtonDetenerTrav->setEnabled(trav);
    };
    // The order decides. Idle enables both stops and the two test states disable both, before any
    // movement flag is looked at. If both flags are set, cycling wins and only the Amort stop is
    // enabled. When an action runs with neither flag set, no branch applies and the stops stay as
    // the last tick left them.
    if (reposo)
        paradas(true, true);
    else if (estado == amEnsayoFrecuencia || estado == amEnsayoEstatico)
        paradas(false, false);
    else if (flagsMovimiento & TMaquina::FlagMovCiclado)
        paradas(true, false);
    else if (flagsMovimiento & TMaquina::FlagMovTrav)
        paradas(false, true);
}

void TForm1::HabilitarMenusConfig(int estado) {
    Habilitar({MenuItemConfigEntorno, MenuItem_ConexionAdq, MenuItemConexionPyrlo, MenuItemConexionKelCr},
              estado == amInactivo);
}

// Shows the real-time option as pressed and checked, and locks that switch while the machine
// cycles. The order matters: the later lines read back the state that the first ones have just
// set.
void TForm1::HabilitarMenusTiempoReal(std::uint32_t flagsMovimiento) {
    const bool tiempoReal = Entorno->Config.Opciones & kOpcTiempoReal;
    ToolButtonRtPlotEnabled->setDown(tiempoReal);
    MenuItemRtPlotEnabled->setChecked(tiempoReal);
    const bool libre = !(flagsMovimiento & TMaquina::FlagMovCiclado);
    ToolButtonRtPlotEnabled->setEnabled(libre);
    MenuItemRtPlotEnabled->setEnabled(libre);
    // Clearing needs only the option to be on, while zeroing below also needs the switch to be
    // unlocked. With real time on during cycling, clearing is therefore enabled and zeroing is
    // not.
    ToolButtonClearRtPlot->setEnabled(ToolButtonRtPlotEnabled->getDown());
    MenuItemClearRtPlot->setEnabled(MenuItemRtPlotEnabled->getChecked());
    ToolButtonCerarFueCicAmort->setEnabled(ToolButtonRtPlotEnabled->getEnabled() &&
                                           ToolButtonRtPlotEnabled->getDown());
    MenuItemCerarFueCicAmort->setEnabled(MenuItemRtPlotEnabled->getEnabled() &&
                                         MenuItemRtPlotEnabled->getChecked());
}

// ---- status bars ----

void TForm1::ActualizarBarrasEstado(std::uint32_t flags, int modelo) {
    // Composes the panels from the movement flags, the option bits and fresh reads of the active
    // machine. A panel whose option is off is blank, while one whose option is on but has no
    // reading keeps its label and unit.
    TMaquina* m = shell::MaquinaActiva();
    const std::uint32_t opciones = Entorno->Config.Opciones;
    const bool mueve = flags & TMaquina::FlagMovTrav;
    const bool cicla = flags & TMaquina::FlagMovCiclado;
    // Each word is used only together with its hay flag, so a failed read or a missing machine
    // shows no state.
    std::uint32_t ctrl = 0, ciclado = 0, posicion = 0;
    const bool hayCtrl = m && m->getEstadoCtrl(&ctrl);
    const bool hayCiclado = m && m->getEstadoCiclado(&ciclado);
    const bool hayPosicion = m && m->getEstadoPos(&posicion);

    AnsiString modo;
    if (ModeloSinEstados(modelo)) {
        // These models go by the movement flags alone, and cycling takes precedence over traverse
        // movement.
        modo = cicla ? Literal(336) : mueve ? Literal(337) : AnsiString();
    } else if (mueve && hayCtrl && (ctrl & kCtrlLineal)) {
        // Here the status word must confirm the flag. With kCtrlLineal set but neither direction
        // bit, the text stays empty; with kCtrlLineal clear, the cycling branch still gets its
        // chance.
        if (ctrl & kCtrlBajando)
            modo = Format("%s - %s", Literal(337), Literal(62));
        else if (ctrl & kCtrlSubiendo)
            modo = Format("%s - %s", Literal(337), Literal(61));
    } else if (cicla && hayCiclado && (ciclado & kCicControl)) {
        modo = ciclado & kCicPosicionando ? Format("%s - %s", Literal(336), Literal(309)) : Literal(336);
    }
    PanelModoControl->setText(modo);

    // While a move runs the action threads show its mean velocity there.
    if (modelo == -1) PanelFrecVel->setText("");
    if (ModeloSinEstados(modelo)) {
        // For these models the panel is cleared only at rest, so text written by others survives
        // both a move and cycling.
        if (!mueve && !cicla) PanelFrecVel->setText("");
    } else if (!mueve) {
        double hz = 0;
        // getFrecuencia fills hz before Medicion uses it. If the read fails, the panel goes blank
        // instead of showing a label without a number.
        PanelFrecVel->setText(cicla && m && m->getFrecuencia(&hz) ? Medicion(42, kUniFrecuencia, true, hz)
                                                                  : AnsiString());
    }

    // valor and hay are shared by the four readings below, so hay must be renewed before each
    // panel is written. Otherwise one channel's number could appear under another's label.
    double valor = 0, bruta = 0;
    bool hay = false;
    if (opciones & kOpcEnsayosCiclado) {
        hay = m && m->getFuerzaAmort(&valor);
        PanelFuerzaAmort->setText(Medicion(83, kUniFuerza, hay, Fuerza(valor)));
        hay = m && m->getCarrera(&valor);
        PanelCarreraAmort->setText(Medicion(84, kUniLongitud, hay, Longitud(valor)));
    } else {
        PanelFuerzaAmort->setText("");
        PanelCarreraAmort->setText("");
    }
    if (opciones & kOpcEnsayosTravesano) {
        hay = m && m->getFuerza(&valor);
        PanelFuerzaTrav->setText(Medicion(85, kUniFuerza, hay, Fuerza(valor)));
        // Only the first output is shown; bruta just receives the second one.
        hay = m && m->getPosicion(&valor, &bruta);
        PanelPosTrav->setText(Medicion(86, kUniLongitud, hay, Longitud(valor)));
    } else {
        PanelFuerzaTrav->setText("");
        PanelPosTrav->setText("");
    }

    if (opciones & kOpcModuloTemperatura) {
        double celsius = 0;
        std::uint32_t estadoTemp = 0;
        // The label and unit stand alone until both module reads succeed. Then the open bit puts a
        // fixed text in place of the number.
        AnsiString texto = Format("%s [%s]: ", Literal(112), Unidad(kUniTemperatura));
        if (ModuloTemp && ModuloTemp->getTemperatura(&celsius) && ModuloTemp->getEstado(&estadoTemp))
            texto += estadoTemp & kTempAbierta ? Literal(306) : shell::Numero(Temperatura(celsius));
        PanelTemperatura->setText(texto);
    } else {
        PanelTemperatura->setText("");
    }

    // The two limit panels depend only on a good control word, whatever the model and whether or
    // not anything moves.
    PanelFinCarreraInf->setText(hayCtrl && (ctrl & kCtrlFinCarreraInf) ? Literal(69) : AnsiString());
    PanelFinCarreraSup->setText(hayCtrl && (ctrl & kCtrlFinCarreraSup) ? Literal(68) : AnsiString());

    AnsiString estadoCtrl;
    TForm* depuracion = VentanasGraficos[kIdGrafDebug];
    if (depuracion && depuracion->getVisible()) {
        // The second assignment overrides the first, so when both bits are set the cycling text is
        // the one shown. With the window missing or hidden the panel is emptied.
        if (hayPosicion && (posicion & kPosCeroUbicado)) estadoCtrl = Literal(67);
        if (hayCiclado && (ciclado & kCicControlando)) estadoCtrl = Literal(308);
    }
    PanelEstadoCtrl->setText(estadoCtrl);
}

// ---- autosave ----

// Silent: a file whose save fails keeps its old marks and is due again on the next tick.
void TForm1::Autoguardar() {
    const TConfigEntorno& c = Entorno->Config;
    for (TArchivo* archivo : ArchivosAbiertos()) {
        // Counts the tests added since the last save. With 12 added in all, 7 at the last save and
        // a limit of 5, 12 - 7 = 5 reaches the limit and the file is due.
        const bool porCantidad = (c.Opciones & kOpcAutoguardadoCantEns) &&
                                 archivo->getEnsayosAgregados() - archivo->getEnsayosAgregadosUltGuardado() >=
                                     c.AutoguardadoCantEns;
        // The clock values are in days, as in the VCL's TDateTime, so the limit is too: ten
        // minutes is 10/1440, about 0.0069. The rule is skipped when the count has already made
        // the file due, so a file is saved at most once per tick.
        const bool porTiempo = !porCantidad && (c.Opciones & kOpcAutoguardadoTiempo) &&
                               Now().Val - archivo->getUltimoGuardado().Val >= c.AutoguardadoTiempo;
        if (!porCantidad && !porTiempo) continue;
        archivo->Guardar();
        if (c.Opciones & kOpcAutoguardadoExportar) archivo->Exportar(AnsiString(), false);
    }
}
