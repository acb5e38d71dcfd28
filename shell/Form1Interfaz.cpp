// The main window refresh: every caption and hint in the current language, the Window menu and the graph
// buttons from the shown graph windows, which menus and tool bars show by the installed equipment, the
// offered test kinds and the active machine's model, the tool bars' places, and the option ticks and move
// parameters copied from the settings into the tool bars. Nothing is kept between calls.

#include "shell/Form1.h"

#include "charts/Graficos.h"
#include "machine/Maquina.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "shell/Comun.h"

#include <initializer_list>

namespace {

using shell::Literal;
using shell::Texto;
using shell::Unidad;

// One millimetre in inches, 1/25.4. It converts lengths and speeds alike, since mm/s and in/s
// share their time unit.
constexpr double kPulgadasPorMm = 0.03937007874015748;
constexpr double kAnchoPorAltoLogo = 3.465;
constexpr int kFilaGrafico = 115; // Textos: "Graphic"
// SistUnidades rows.
constexpr int kUniLongitud = 3;
constexpr int kUniVelocidad = 4;
constexpr int kUniFrecuencia = 5;

// A menu caption: its first row from Textos or TextosLiterales, an optional second TextosLiterales row, and
// the format joining them.
enum TTabla { T, L };
// formato must hold one %s while segunda is -1 and two once a second row is given, because
// Componer passes exactly that many arguments to Format.
struct TRotulo {
    TMenuItem* item;
    TTabla tabla;
    int fila;
    const char* formato = "%s";
    int segunda = -1;
};

// For {L, 63, "%s (%s)...", 336} the result is literal 63, then literal 336 in brackets, then the
// dots. A row without formato yields the bare text.
AnsiString Componer(const TRotulo& r) {
    const AnsiString& primera = r.tabla == T ? Texto(r.fila) : Literal(r.fila);
    return r.segunda < 0 ? Format(r.formato, primera) : Format(r.formato, primera, Literal(r.segunda));
}

// The settings hold metric values and stay metric; the conversion is made only on the way to the
// screen. 254 mm/s reads as 10 in imperial units and as 254 otherwise.
double AMostrado(double metrico) {
    return shell::Imperial() ? metrico * kPulgadasPorMm : metrico;
}

// An empty window slot counts as not shown, so callers can pass entries of VentanasGraficos
// untested.
bool Mostrado(TForm* ventana) {
    return ventana && ventana->getVisible();
}

} // namespace

// Visibility comes last because it also places the tool bars, and the graph bar is placed with the
// width that ActualizarMenuVentana has just given it.
void TForm1::ActualizarInterfaz() {
    ActualizarTextos();
    ActualizarMenuVentana();
    ActualizarVisibilidad();
}

// Graficos goes first so that ActualizarHintsGraficos copies the window captions as they stand
// after its language update.
void TForm1::ActualizarTextos() {
    if (Graficos) Graficos->ActualizarIdioma();
    ActualizarTextosMenu();
    ActualizarHintsGraficos();
    ActualizarTextosPopup();
    ActualizarTextosArbol();
}

void TForm1::ActualizarTextosMenu() {
    TMaquina* maquina = shell::MaquinaActiva();
    // Without an active machine the model is -1, so the comparisons further down need no null test
    // of their own.
    const int modelo = maquina ? maquina->getModelo() : -1;

    // The table holds the item pointers as they are at this call, and the loop below does not test
    // them, so CrearMenuPrincipal must have run. A new menu item needs a row here to get a
    // caption. The two MenuItem_Panel items have none because they stay hidden.
    const TRotulo rotulos[] = {
        {MenuArch, T, 97},
        {MenuItemAbrir, T, 98, "%s..."},
        {MenuItemGuardar, L, 125},
        {MenuItemGuardarComo, L, 126, "%s..."},
        {MenuItemGuardarTodo, L, 127},
        {MenuItemImportar, L, 202, "%s..."},
        {MenuItemImprimir, T, 99, "%s..."},
        {MenuItemSalir, T, 100},
        {MenuMedicion, L, 60},
        {MenuItemMedirFuerzaAmort, L, 63, "%s (%s)...", 336},
        {MenuItem_InvFueAmort, L, 117, "%s (%s)", 336},
        {MenuItemMedirFuerzaTrav, L, 63, "%s (%s)...", 337},
        {MenuItem_InvFueTrav, L, 356, "%s (%s)", 337},
        {MenuItemTrav_SetTaraPos, L, 297, "%s (%s)...", 337},
        {MenuItem_InvPosTrav, L, 355, "%s (%s)", 337},
        {MenuItem_Track_DetecMinMax, L, 394, "%s..."},
        {MenuItemPyrloMedir, T, 110, "%s..."},
        {MenuEnsayo, T, 104},
        {MenuItemConfigEns, L, 173, "%s..."},
        {MenuItemComenzarEns, T, 105},
        {MenuItemDetenerEns, T, 106},
        {MenuAccionMaq, L, 78},
        {MenuItemSetVpMovAmort, T, 109},
        {MenuItemRtPlotEnabled, L, 138},
        {MenuItemClearRtPlot, L, 139},
        {MenuItemCerarFueCicAmort, L, 137},
        {MenuItemAmortToPosMin, L, 88},
        {MenuItemCiclarAmort, T, 107},
        {MenuItemDetenerAmort, T, 108},
        {MenuItemBuscarCeroPosTrav, L, 89},
        {MenuItemAbrirPanelCtrlTrav, L, 301, "%s..."},
        {MenuItemBajarTrav, L, 272},
        {MenuItemSubirTrav, L, 273},
        {MenuItemTravToPosAbs, L, 271},
        {MenuItemDetenerTrav, L, 274},
        {MenuItemDetenerAll, L, 205},
        {Menu_ConfigMaq, L, 59},
        {MenuItem_ConexionAdq, T, 101, "%s..."},
        {MenuItemConexionPyrlo, T, 102, "%s..."},
        {MenuItemConexionKelCr, T, 103, "%s..."},
        {MenuItem_SetConf_Disp, L, 376, "%s..."},
        {MenuItemMaqCalibFuerza, T, 111, "%s..."},
        {MenuItemMaqCalibPosAmort, L, 71, "%s (%s)...", 336},
        {MenuItemMaqCalibPosTrav, L, 71, "%s (%s)...", 337},
        {MenuItemPyrloCalib, T, 112, "%s..."},
        {MenuItemMaqConfParam, L, 366, "%s..."},
        {MenuItem_SetConf_MovCic_CarreraMin, L, 385, "%s..."},
        {MenuItem_SetConf_MovLin_FlagsPos, L, 365, "%s: %s...", 368},
        {MenuItem_SetConf_MovLin_FlagsFue, L, 365, "%s: %s...", 369},
        {MenuItem_SetConf_MovLin_FlagsCtrl, L, 365, "%s: %s...", 277},
        {MenuItem_SetConf_MovLin_CtrlPos, L, 365, "%s: %s...", 278},
        {MenuItem_SetConf_MovLin_CtrlFue, L, 365, "%s: %s...", 279},
        {MenuItem_SetConf_MovLin_RefDrive, L, 365, "%s: %s...", 46},
        {MenuItem_SetConf_MovLin_Limits, L, 365, "%s: %s...", 166},
        {MenuItem_SetConf_Default, L, 373},
        {Menu_ConfigAna, L, 381},
        {MenuItem_SetConf_DispAna, L, 376, "%s..."},
        {MenuEntorno, L, 77},
        {MenuItemConfigEntorno, L, 144, "%s..."},
        {MenuItemIdioma, L, 199, "%s..."},
        {MenuItem_SistUnidades, L, 363, "%s..."},
        {MenuItemSetEscalasGraf_EnsDin, L, 194, "%s (%s)...", 343},
        {MenuItemSetEscalasGraf_EnsEst, L, 194, "%s (%s)...", 345},
        {MenuVentana, T, 113},
        {MenuItemVentanaCascade, T, 114},
        {MenuItemVentanaTile, L, 110},
        {MenuAyuda, T, 116},
        {MenuItemAyudaContenido, T, 117, "%s..."},
        {MenuItemAyudaAcercaDe, T, 118, "%s..."},
    };
    for (const TRotulo& r : rotulos)
        r.item->setCaption(Componer(r));
    TMenuItem* const calibraciones[] = {MenuItem_SetCalib_Ana0, MenuItem_SetCalib_Ana1,
                                        MenuItem_SetCalib_Ana2, MenuItem_SetCalib_Ana3};
    TMenuItem* const sensores[] = {MenuItem_SetConf_FlagsAna0, MenuItem_SetConf_FlagsAna1,
                                   MenuItem_SetConf_FlagsAna2, MenuItem_SetConf_FlagsAna3};
    // The array position is the channel number, so channel 2 reads as literal 382 or 383 followed
    // by " 2...". The order must match the one that the shared click handlers use to turn a sender
    // back into a channel.
    for (int n = 0; n < 4; ++n) {
        calibraciones[n]->setCaption(Format("%s %d...", Literal(382), n));
        sensores[n]->setCaption(Format("%s %d...", Literal(383), n));
    }

    // The Kel II and Brom II boards keep their parameters remotely; the others have linear-motion blocks.
    const bool remota = modelo == TMaquina::ModeloKelII || modelo == TMaquina::ModeloBromII;
    // A Kel II shows this item and the minimum stroke item, a Brom II only this one, and another
    // model neither. The model alone decides here; the option masks in ActualizarVisibilidad do
    // not touch these items.
    MenuItemMaqConfParam->setVisible(remota);
    MenuItem_SetConf_MovCic_CarreraMin->setVisible(modelo == TMaquina::ModeloKelII);
    for (TMenuItem* i :
         {MenuItem_SetConf_MovLin_FlagsPos, MenuItem_SetConf_MovLin_FlagsFue,
          MenuItem_SetConf_MovLin_FlagsCtrl, MenuItem_SetConf_MovLin_CtrlPos, MenuItem_SetConf_MovLin_CtrlFue,
          MenuItem_SetConf_MovLin_RefDrive, MenuItem_SetConf_MovLin_Limits})
        i->setVisible(!remota);

    // A hint is a copy of the caption, so this has to follow the caption loops or the buttons
    // would keep the previous language. The graph buttons are not in BotonesDeItems and get their
    // hints from the windows.
    for (const auto& [boton, item] : BotonesDeItems)
        boton->setHint(item->getCaption());
}

void TForm1::ActualizarHintsGraficos() {
    for (int id = 0; id < CantGraficos; ++id) {
        TForm* ventana = VentanasGraficos[id];
        // An empty slot clears the hint instead of leaving an older window's caption on the
        // button.
        ToolButtonGraf[id]->setHint(ventana ? ventana->getCaption() : AnsiString());
    }
}

void TForm1::ActualizarMenuVentana() {
    // The graph manager settles which windows are visible before ConstruirMenuVentana reads that
    // visibility. The other way round, the menu would list the previous selection. Without
    // Graficos the menu is still built from VentanasGraficos.
    if (Graficos) Graficos->ActualizarVentanasVisibles();
    ConstruirMenuVentana();
    if (Graficos) {
        Graficos->ActualizarTitulosEjes();
        Graficos->AplicarEscalas();
    }
}

// Numbered over the shown windows in graph id order, so the numbers move when windows come and go.
void TForm1::ConstruirMenuVentana() {
    int n = 0;
    for (int id = 0; id < CantGraficos; ++id) {
        TForm* ventana = VentanasGraficos[id];
        const bool mostrado = Mostrado(ventana);
        // n advances only for shown windows. With ids 1, 3 and 7 shown, their captions start with
        // 1_, 2_ and 3_. A hidden window's item keeps its old caption, which nobody sees until it
        // is shown and renumbered.
        if (mostrado)
            MenuItemGraf[id]->setCaption(
                Format("%d_%s: %s", ++n, Texto(kFilaGrafico), ventana->getCaption()));
        MenuItemGraf[id]->setVisible(mostrado);
        ToolButtonGraf[id]->setVisible(mostrado);
    }
    // Each shown button takes 23 pixels and the bar itself 3, so three windows give 72 and none
    // gives 3, the width CrearToolBars starts with.
    ToolBarGraficos->setWidth(23 * n + 3);
}

void TForm1::ActualizarVisibilidad() {
    const std::uint32_t opciones = Entorno->Config.Opciones;
    // An item shows when at least one bit of the mask is set in the options. Items in none of the
    // lists below keep the visibility they had.
    auto mostrar = [opciones](std::uint32_t mascara, std::initializer_list<TMenuItem*> items) {
        for (TMenuItem* i : items)
            i->setVisible(opciones & mascara);
    };
    mostrar(kOpcControlExterno, {MenuItemConexionKelCr});
    mostrar(kOpcModuloTemperatura, {MenuItemConexionPyrlo, MenuItemPyrloCalib, MenuItemPyrloMedir});
    mostrar(kOpcEnsayosCiclado, {MenuItemMaqCalibPosAmort, MenuItemMedirFuerzaAmort, MenuItemSetVpMovAmort,
                                 MenuItemRtPlotEnabled, MenuItemClearRtPlot, MenuItemCerarFueCicAmort,
                                 MenuItemAmortToPosMin, MenuItemCiclarAmort, MenuItemDetenerAmort});
    mostrar(kOpcEnsayosTravesano, {MenuItemMaqCalibPosTrav, MenuItemMedirFuerzaTrav, MenuItemTrav_SetTaraPos,
                                   MenuItemBuscarCeroPosTrav, MenuItemAbrirPanelCtrlTrav, MenuItemBajarTrav,
                                   MenuItemSubirTrav, MenuItemTravToPosAbs, MenuItemDetenerTrav});
    mostrar(kOpcEnsayoFrecCarrera, {MenuItem_Track_DetecMinMax});
    ToolBarAmort->setVisible(opciones & kOpcEnsayosCiclado);
    ToolBarTrav->setVisible(opciones & kOpcEnsayosTravesano);

    // The bars' visibility must be settled by now: AcomodarToolBars reads it to decide where the
    // traverse bar starts.
    AcomodarToolBars();
    ActualizarBotonesOpciones();
    ActualizarMovTrav();
    ActualizarConexionActiva();
}

void TForm1::AcomodarToolBars() {
    constexpr int kMargen = 11;
    constexpr int kEntreBarras = 13;
    constexpr int kFila1 = 2;
    constexpr int kFila2 = kFila1 + 26;
    // Each bar is given back its own width and height, so only its position changes. With a test
    // bar 400 wide, the graph bar starts at 11 + 400 + 13 = 424.
    ToolBarEnsayo->SetBounds(kMargen, kFila1, ToolBarEnsayo->getWidth(), ToolBarEnsayo->getHeight());
    ToolBarGraficos->SetBounds(kMargen + ToolBarEnsayo->getWidth() + kEntreBarras, kFila1,
                               ToolBarGraficos->getWidth(), ToolBarGraficos->getHeight());
    // x moves on only past a visible shock bar. If that bar is 300 wide, the traverse bar starts
    // at 324; if it is hidden, the traverse bar takes its place at 11.
    int x = kMargen;
    if (ToolBarAmort->getVisible()) {
        ToolBarAmort->SetBounds(x, kFila2, ToolBarAmort->getWidth(), ToolBarAmort->getHeight());
        x += ToolBarAmort->getWidth() + kEntreBarras;
    }
    if (ToolBarTrav->getVisible())
        ToolBarTrav->SetBounds(x, kFila2, ToolBarTrav->getWidth(), ToolBarTrav->getHeight());
    AcomodarLogo();
}

void TForm1::AcomodarLogo() {
    const int alto = ControlBar1->getHeight();
    // The cast drops the fraction: a bar 80 high gives a logo 277 wide, and on a form 1024 wide
    // its left edge falls at 747. The position depends on both sizes, so it has to be worked out
    // again when either changes.
    const int ancho = static_cast<int>(alto * kAnchoPorAltoLogo);
    ImageLogo->SetBounds(getWidth() - ancho, 0, ancho, alto);
}

// The settings bits are the source here. Item and button are both set from the same bit, so they
// cannot disagree after a refresh.
void TForm1::ActualizarBotonesOpciones() {
    const bool tiempoReal = Entorno->Config.Opciones & kOpcTiempoReal;
    ToolButtonRtPlotEnabled->setDown(tiempoReal);
    MenuItemRtPlotEnabled->setChecked(tiempoReal);
    const bool sinGas = Entorno->Config.OpcionesAmort & kAmortQuitarFuerzaGas;
    ToolButtonCerarFueCicAmort->setDown(sinGas);
    MenuItemCerarFueCicAmort->setChecked(sinGas);
    ActualizarMovAmort();
}

void TForm1::ActualizarMovAmort() {
    const bool velocidad = Entorno->Config.OpcionesAmort & kAmortMovCicVelocidadPico;
    MenuItemSetVpMovAmort->setChecked(velocidad);
    ToolButtonSetVpMovAmort->setDown(velocidad);
    // The label reads the item's tick, so it must be called after setChecked or it would name the
    // previous quantity and unit.
    ActualizarLabelVelMovAmort();
    const double valor = Entorno->Config.ValorMovCic; // Hz, or mm/s as a peak velocity
    // Only a peak velocity is converted: a stored 254 shows as 10 in imperial units, while a
    // frequency of 2 Hz stays 2 in both systems. The stored value replaces whatever was typed in
    // the box.
    EditVelMovAmort->setText(shell::Numero(velocidad ? AMostrado(valor) : valor));
}

// The choice follows the item's tick and not the settings bit, because MenuItemSetVpMovAmortClick
// switches the tick without writing the settings.
void TForm1::ActualizarLabelVelMovAmort() {
    if (MenuItemSetVpMovAmort->getChecked())
        LabelVelMovAmort->setCaption(Format("%s [%s]:", Literal(43), Unidad(kUniVelocidad)));
    else
        LabelVelMovAmort->setCaption(Format("%s [%s]:", Literal(42), Unidad(kUniFrecuencia)));
}

void TForm1::ActualizarMovTrav() {
    const TConfigEntorno& c = Entorno->Config;
    LabelVelMovTrav->setCaption(Format("%s [%s]:", Literal(43), Unidad(kUniVelocidad)));
    LabelDesplMovTrav->setCaption(Format("%s [%s]:", Literal(3), Unidad(kUniLongitud)));
    LabelPosAbsMovTrav->setCaption(Format("%s [%s]:", Literal(1), Unidad(kUniLongitud)));
    // These three settings are kept in millimetres or mm/s. Writing the boxes discards an entry
    // that was typed but not yet stored.
    EditVelMovTrav->setText(shell::Numero(AMostrado(c.VelocidadTrav)));
    EditDesplMovTrav->setText(shell::Numero(AMostrado(c.DesplazamientoTrav)));
    EditPosAbsMovTrav->setText(shell::Numero(AMostrado(c.PosicionAbsTrav)));
}

// The list position is the machine slot.
void TForm1::ActualizarConexionActiva() {
    Label_ConexionActiva->setCaption(Format("%s:", Literal(374)));
    TStrings* lista = ComboBox_ConexionActiva->getItems();
    // The list is emptied first, or a second refresh would add every slot again. That also drops
    // the selection, which is why the active machine is set again after the loop.
    lista->Clear();
    for (int i = 0; i < Entorno->Config.CantMaquinas; ++i)
        lista->Add(Format("%d", i));
    ComboBox_ConexionActiva->setItemIndex(Entorno->Config.MaquinaActiva);
}
