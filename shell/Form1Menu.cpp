// The main window's main menu, its six tool bars and its shortcuts, and what each item, button and key does
// at once. Most of them only post a command to the dispatcher, some after the confirmations the settings
// ask for; a few act here: sign inversions, option toggles, the peak-velocity toggle of the shock speed box,
// the reset to the board's default configuration, the active-machine selector and the window items.
// Captions, visibility and layout are set by the refresh (Form1Interfaz.cpp), enabled states by the timer
// (Form1Monitor.cpp).

#include "shell/Form1.h"

#include "charts/Graficos.h"
#include "machine/Maquina.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "shell/ComandoProg.h"
#include "shell/Comun.h"
#include "shell/Iconos.h"
#include "shell/Logo.h"
#include "shell/ThreadProg.h"

#include <numbers>
#include <string>

namespace {

using shell::Literal;
using shell::MaquinaActiva;
using shell::Mensaje;
using shell::PanelCtrlTravActivo;

// Ten spaces on each side of a message. Enmarcado adds them to texts from TextosLiterales; the
// Mensajes rows already carry their frame and go to the boxes as they are.
const char* const kMarco = "          ";
constexpr double kPulgadasPorMm = 0.03937007874015748;
constexpr double kMmPorPulgada = 25.4;
// Bit 24, so a status word of 0x01000000 reads as switch on and 0x00FFFFFF as off.
constexpr std::uint32_t kBitInterruptorCero = 1u << 24; // control status word: the zeroing switch

// Mensajes rows, stored framed.
constexpr int kMsgSinArchivo = 0;       // "No file selected"
constexpr int kMsgRevisarConexion = 46; // "Check the connection to the machine"
constexpr int kMsgMarcoLibre = 85;      // "Check the top frame is free"
constexpr int kMsgMarcoFijo = 86;       // "Check the top frame is fixed"
constexpr int kMsgPuntoMinimo = 87;     // "Machine will be taken to the lowest point. ..."
// TextosLiterales rows.
constexpr int kLitAsociadoArchivo = 150;    // "The test is asociated to the file"
constexpr int kLitVerificarMontaje = 291;   // "Make sure physical setup matches selected test configuration"
constexpr int kLitCeroPosicion = 247;       // "The traverse will be taken to zero position"
constexpr int kLitRevisarInterruptor = 328; // "Check the correct operation of the zeroing switch"
constexpr int kLitEnPosicionCero = 329;     // "Is the machine in the zeroing position?"
constexpr int kLitConfigDefecto = 372;      // "The default configuration will be established"

// Without a ThreadProg the command is dropped silently. The handlers only hand over a code here;
// they neither wait for the command nor learn its result.
void Publicar(TComandoProg codigo) {
    if (ThreadProg) ThreadProg->setComando(codigo);
}

// The code is captured by value, so the returned handler stays valid after this call. It ignores
// its sender, which lets a menu item and a tool button share one copy.
TNotifyEvent Publica(TComandoProg codigo) {
    return [codigo](TObject*) { Publicar(codigo); };
}

// The first + already yields an AnsiString because texto is one, so the two raw pointers are never
// added to each other.
AnsiString Enmarcado(const AnsiString& texto) {
    return kMarco + texto + kMarco;
}

// The result is the identifier of the pressed button. Callers compare it with the one they accept
// and treat anything else, such as a closed box, as a refusal.
int Caja(const AnsiString& texto, int botones) {
    return MessageBox(texto, Application->getTitle(), botones);
}

// A warning with OK and Cancel; true for OK.
bool Confirmar(const AnsiString& texto) {
    return Caja(texto, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

// A read-only view of the live settings, not a snapshot. Handlers that change an option write
// through Entorno->Config instead.
const TConfigEntorno& Config() {
    return Entorno->Config;
}

// The top-frame-free question the settings ask for before a traverse move, then the move's code.
void MoverTravesano(TComandoProg codigo) {
    // The box appears only if its option bit is set. A refusal returns before anything is posted,
    // so the traverse does not move.
    if ((Config().OpcionesTrav & kTravAvisoMarcoLibre) && !Confirmar(Mensaje(kMsgMarcoLibre))) return;
    Publicar(codigo);
}

// A row's position is the graph id. It also selects the window in VentanasGraficos, the item and
// button slots, and the button's image in ImageListToolBarGraficos, so a row inserted in the
// middle shifts all of them.
struct TGraficoMenu {
    const char* item;
    const char* boton;
};

// By graph id.
const TGraficoMenu kGraficos[TForm1::CantGraficos] = {
    {"MenuItemGrafDebug", "ToolButtonGrafDebug"},
    {"MenuItemGrafPyFvsT", "ToolButtonGrafAmort_PyFvsT"},
    {"MenuItemGrafVyFvsT", "ToolButtonGrafAmort_VyFvsT"},
    {"MenuItemGrafFvsP", "ToolButtonGrafAmort_FvsP"},
    {"MenuItemGrafFvsV", "ToolButtonGrafAmort_FvsV"},
    {"MenuItemGrafFvsVabs", "ToolButtonGrafAmort_FvsVabs"},
    {"MenuItemGrafEnsDin_FvsVaccel", "ToolButtonGraf_EnsDin_FvsVaccel"},
    {"MenuItemGrafEnsDin_FvsVdecel", "ToolButtonGraf_EnsDin_FvsVdecel"},
    {"MenuItemGrafRombo", "ToolButtonGrafAmort_Rombo"},
    {"MenuItemGrafFpromvsV", "ToolButtonGrafAmort_FpromvsV"},
    {"MenuItemGrafFvsVp", "ToolButtonGrafAmort_FvsVp"},
    {"MenuItemGrafTabla", "ToolButtonGrafAmort_Tabla"},
    {"MenuItemGrafTrav_FvsP", "ToolButtonGrafTrav_FvsP"},
    {"MenuItemGrafTrav_FvsPabs", "ToolButtonGrafTrav_FvsPabs"},
    {"MenuItemGrafTrav_KaccvsP", "ToolButtonGrafTrav_KaccvsP"},
    {"MenuItemGrafTrav_KvsP", "ToolButtonGrafTrav_KvsP"},
    {"MenuItemGrafTrack_FminvsFrec", "ToolButtonGrafTrack_FminvsFrec"},
    {"MenuItemGrafContEns", "ToolButtonGrafArch_ContEns"},
    {"MenuItemGrafDispEns", "ToolButtonGrafArch_DispEns"},
    {"MenuItemGrafDistribDisp", "ToolButtonGrafArch_DistribDisp"},
};

} // namespace

// ---- construction ----

void TForm1::CrearMenuPrincipal() {
    // This has to run before CrearToolBars, whose buttons copy the click handlers of the items
    // made here. The form owns the menu and its items and frees them with itself. Names are set
    // here, but captions stay empty until the first refresh.
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setName("MainMenu1");
    auto menu = [this](const char* nombre) {
        auto* m = new TMenuItem(this);
        m->setName(nombre);
        MainMenu1->getItems()->Add(m);
        return m;
    };
    // Items appear in the order of these calls, since each one is appended to its menu. An empty
    // alElegir gives an item that does nothing when chosen.
    auto item = [this](TMenuItem* m, const char* nombre, TNotifyEvent alElegir, TShortCut atajo = scNone) {
        auto* i = new TMenuItem(this);
        i->setName(nombre);
        i->OnClick = std::move(alElegir);
        i->setShortCut(atajo);
        m->Add(i);
        return i;
    };
    // Binds a member function to this form. The closure holds a bare this, which suits items owned
    // by the form and destroyed with it.
    auto accion = [this](void (TForm1::*manejador)(TObject*)) {
        return [this, manejador](TObject* s) { (this->*manejador)(s); };
    };
    const TShiftState alt = TShiftState() << ssAlt;
    const TShiftState ctrlAlt = TShiftState() << ssCtrl << ssAlt;

    // Commands that need no question or check use Publica and go straight to the dispatcher. The
    // others go through a member function that decides first.
    MenuArch = menu("MenuArch");
    MenuItemAbrir = item(MenuArch, "MenuItemAbrir", Publica(cpAbrir), ShortCut('O', alt));
    MenuItemGuardar = item(MenuArch, "MenuItemGuardar", accion(&TForm1::ArchGuardarClick));
    MenuItemGuardarComo = item(MenuArch, "MenuItemGuardarComo", Publica(cpGuardarComo));
    MenuItemGuardarTodo = item(MenuArch, "MenuItemGuardarTodo", Publica(cpGuardarTodo));
    MenuItemImportar = item(MenuArch, "MenuItemImportar", Publica(cpImportar));
    MenuItemImprimir = item(MenuArch, "MenuItemImprimir", Publica(cpImprimir), ShortCut('P', alt));
    MenuItemSalir = item(MenuArch, "MenuItemSalir", accion(&TForm1::MenuItemSalirClick));

    MenuMedicion = menu("MenuMedicion");
    MenuItemMedirFuerzaAmort = item(MenuMedicion, "MenuItemMedirFuerzaAmort", Publica(cpMedirFuerzaAmort));
    MenuItem_InvFueAmort =
        item(MenuMedicion, "MenuItem_InvFueAmort", accion(&TForm1::MenuItem_InvFueAmortClick));
    MenuItemMedirFuerzaTrav = item(MenuMedicion, "MenuItemMedirFuerzaTrav", Publica(cpMedirFuerzaTrav));
    MenuItem_InvFueTrav =
        item(MenuMedicion, "MenuItem_InvFueTrav", accion(&TForm1::MenuItem_InvFueTravClick));
    MenuItemTrav_SetTaraPos = item(MenuMedicion, "MenuItemTrav_SetTaraPos", Publica(cpTrav_SetTaraPos));
    MenuItem_InvPosTrav =
        item(MenuMedicion, "MenuItem_InvPosTrav", accion(&TForm1::MenuItem_InvPosTravClick));
    MenuItem_Track_DetecMinMax =
        item(MenuMedicion, "MenuItem_Track_DetecMinMax", accion(&TForm1::MenuItem_Track_DetecMinMaxClick));
    MenuItemPyrloMedir = item(MenuMedicion, "MenuItemPyrloMedir", Publica(cpPyrloMedir));

    MenuEnsayo = menu("MenuEnsayo");
    MenuItemConfigEns = item(MenuEnsayo, "MenuItemConfigEns", Publica(cpConfigEns));
    MenuItemComenzarEns = item(MenuEnsayo, "MenuItemComenzarEns", accion(&TForm1::MenuItemComenzarEnsClick),
                               ShortCut('S', alt));
    MenuItemDetenerEns = item(MenuEnsayo, "MenuItemDetenerEns", Publica(cpDetenerEns));

    // Alt+Up, Alt+Down and Esc are the form's own shortcuts: they never reach these items.
    MenuAccionMaq = menu("MenuAccionMaq");
    TMenuItem* a = MenuAccionMaq;
    MenuItemSetVpMovAmort = item(a, "MenuItemSetVpMovAmort", accion(&TForm1::MenuItemSetVpMovAmortClick));
    MenuItemRtPlotEnabled = item(a, "MenuItemRtPlotEnabled", accion(&TForm1::MenuItemRtPlotEnabledClick));
    MenuItemClearRtPlot = item(a, "MenuItemClearRtPlot", accion(&TForm1::MenuItemClearRtPlotClick));
    MenuItemCerarFueCicAmort =
        item(a, "MenuItemCerarFueCicAmort", accion(&TForm1::MenuItemCerarFueCicAmortClick));
    MenuItemAmortToPosMin =
        item(a, "MenuItemAmortToPosMin", accion(&TForm1::MenuItemAmortToPosMinClick), ShortCut('I', alt));
    MenuItemCiclarAmort =
        item(a, "MenuItemCiclarAmort", accion(&TForm1::MenuItemCiclarAmortClick), ShortCut('C', alt));
    MenuItemDetenerAmort = item(a, "MenuItemDetenerAmort", Publica(cpDetenerAmort));
    MenuItemBuscarCeroPosTrav =
        item(a, "MenuItemBuscarCeroPosTrav", accion(&TForm1::MenuItemBuscarCeroPosTravClick));
    MenuItemAbrirPanelCtrlTrav = item(a, "MenuItemAbrirPanelCtrlTrav", Publica(cpAbrirPanelCtrlTrav));
    // The key is displayed beside the caption, but the two routes differ: choosing the item goes
    // through MoverTravesano and its question, while Alt+Down is taken by FormShortCut and posted
    // at once. The same holds for Alt+Up on the raising item.
    MenuItemBajarTrav =
        item(a, "MenuItemBajarTrav", accion(&TForm1::MenuItemBajarTravClick), ShortCut(VK_DOWN, alt));
    // No shortcut of their own: plain Up and Down belong to the focused control (the tree's arrows);
    // FormShortCut runs these for the keys the jog panel hands over.
    MenuItem_Panel_BajarTrav =
        item(a, "MenuItem_Panel_BajarTrav", accion(&TForm1::MenuItem_Panel_BajarTravClick));
    MenuItemSubirTrav =
        item(a, "MenuItemSubirTrav", accion(&TForm1::MenuItemSubirTravClick), ShortCut(VK_UP, alt));
    MenuItem_Panel_SubirTrav =
        item(a, "MenuItem_Panel_SubirTrav", accion(&TForm1::MenuItem_Panel_SubirTravClick));
    MenuItemTravToPosAbs = item(a, "MenuItemTravToPosAbs", accion(&TForm1::MenuItemTravToPosAbsClick));
    MenuItemDetenerTrav = item(a, "MenuItemDetenerTrav", Publica(cpDetenerTrav));
    // FormShortCut posts the same cpDetenerAll for Esc, so the key and the item have one effect.
    MenuItemDetenerAll = item(a, "MenuItemDetenerAll", Publica(cpDetenerAll), ShortCut(VK_ESCAPE, {}));
    // These two exist to be run by FormShortCut through Click, which works on an invisible item.
    // ActualizarVisibilidad leaves them out of its lists, so a refresh does not bring them back.
    MenuItem_Panel_BajarTrav->setVisible(false);
    MenuItem_Panel_SubirTrav->setVisible(false);

    Menu_ConfigMaq = menu("Menu_ConfigMaq");
    TMenuItem* c = Menu_ConfigMaq;
    MenuItem_ConexionAdq = item(c, "MenuItem_ConexionAdq", Publica(cpConexionAdq));
    MenuItemConexionPyrlo = item(c, "MenuItemConexionPyrlo", Publica(cpConexionPyrlo));
    MenuItemConexionKelCr = item(c, "MenuItemConexionKelCr", Publica(cpConexionKelCr));
    MenuItem_SetConf_Disp = item(c, "MenuItem_SetConf_Disp", accion(&TForm1::MenuItem_SetConf_DispClick));
    MenuItemMaqCalibFuerza = item(c, "MenuItemMaqCalibFuerza", Publica(cpMaqCalibFuerza));
    MenuItemMaqCalibPosAmort = item(c, "MenuItemMaqCalibPosAmort", Publica(cpMaqCalibPosAmort));
    MenuItemMaqCalibPosTrav = item(c, "MenuItemMaqCalibPosTrav", Publica(cpMaqCalibPosTrav));
    MenuItemPyrloCalib = item(c, "MenuItemPyrloCalib", Publica(cpPyrloCalib));
    MenuItemMaqConfParam = item(c, "MenuItemMaqConfParam", Publica(cpMaqConfParam));
    MenuItem_SetConf_MovCic_CarreraMin = item(c, "MenuItem_SetConf_MovCic_CarreraMin",
                                              accion(&TForm1::MenuItem_SetConf_MovCic_CarreraMinClick));
    MenuItem_SetConf_MovLin_FlagsPos =
        item(c, "MenuItem_SetConf_MovLin_FlagsPos", accion(&TForm1::MenuItem_SetConf_MovLin_FlagsPosClick));
    MenuItem_SetConf_MovLin_FlagsFue =
        item(c, "MenuItem_SetConf_MovLin_FlagsFue", accion(&TForm1::MenuItem_SetConf_MovLin_FlagsFueClick));
    MenuItem_SetConf_MovLin_FlagsCtrl =
        item(c, "MenuItem_SetConf_MovLin_FlagsCtrl", accion(&TForm1::MenuItem_SetConf_MovLin_FlagsCtrlClick));
    MenuItem_SetConf_MovLin_CtrlPos =
        item(c, "MenuItem_SetConf_MovLin_CtrlPos", accion(&TForm1::MenuItem_SetConf_MovLin_CtrlPosClick));
    MenuItem_SetConf_MovLin_CtrlFue =
        item(c, "MenuItem_SetConf_MovLin_CtrlFue", accion(&TForm1::MenuItem_SetConf_MovLin_CtrlFueClick));
    MenuItem_SetConf_MovLin_RefDrive =
        item(c, "MenuItem_SetConf_MovLin_RefDrive", accion(&TForm1::MenuItem_SetConf_MovLin_RefDriveClick));
    MenuItem_SetConf_MovLin_Limits =
        item(c, "MenuItem_SetConf_MovLin_Limits", accion(&TForm1::MenuItem_SetConf_MovLin_LimitsClick));
    MenuItem_SetConf_Default =
        item(c, "MenuItem_SetConf_Default", accion(&TForm1::MenuItem_SetConf_DefaultClick));

    Menu_ConfigAna = menu("Menu_ConfigAna");
    MenuItem_SetConf_DispAna =
        item(Menu_ConfigAna, "MenuItem_SetConf_DispAna", accion(&TForm1::MenuItem_SetConf_DispAnaClick));
    // The arrays hold the addresses of the form's members, not their values, because the members
    // get their items only in the loops below.
    TMenuItem** calibraciones[] = {&MenuItem_SetCalib_Ana0, &MenuItem_SetCalib_Ana1, &MenuItem_SetCalib_Ana2,
                                   &MenuItem_SetCalib_Ana3};
    TMenuItem** sensores[] = {&MenuItem_SetConf_FlagsAna0, &MenuItem_SetConf_FlagsAna1,
                              &MenuItem_SetConf_FlagsAna2, &MenuItem_SetConf_FlagsAna3};
    // The four items share one handler, which recognises its channel by comparing Sender with
    // these members. Each item must therefore be stored in the member of its own number.
    for (int n = 0; n < 4; ++n) {
        *calibraciones[n] = item(Menu_ConfigAna, ("MenuItem_SetCalib_Ana" + std::to_string(n)).c_str(),
                                 accion(&TForm1::MenuItem_SetCalib_AnaClick));
    }
    // A second loop, so that the four calibration items stay together above the four sensor items
    // instead of alternating with them.
    for (int n = 0; n < 4; ++n) {
        *sensores[n] = item(Menu_ConfigAna, ("MenuItem_SetConf_FlagsAna" + std::to_string(n)).c_str(),
                            accion(&TForm1::MenuItem_SetConf_FlagsAnaClick));
    }

    MenuEntorno = menu("MenuEntorno");
    MenuItemConfigEntorno = item(MenuEntorno, "MenuItemConfigEntorno", Publica(cpConfigEntorno));
    MenuItemIdioma = item(MenuEntorno, "MenuItemIdioma", Publica(cpIdioma));
    MenuItem_SistUnidades = item(MenuEntorno, "MenuItem_SistUnidades", Publica(cpSistUnidades));
    MenuItemSetEscalasGraf_EnsDin =
        item(MenuEntorno, "MenuItemSetEscalasGraf_EnsDin", Publica(cpSetEscalasGraf_EnsDin));
    MenuItemSetEscalasGraf_EnsEst =
        item(MenuEntorno, "MenuItemSetEscalasGraf_EnsEst", Publica(cpSetEscalasGraf_EnsEst));

    MenuVentana = menu("MenuVentana");
    MenuItemVentanaCascade = item(MenuVentana, "MenuItemVentanaCascade",
                                  accion(&TForm1::MenuItemVentanaCascadeClick), ShortCut('C', ctrlAlt));
    MenuItemVentanaTile = item(MenuVentana, "MenuItemVentanaTile", accion(&TForm1::MenuItemVentanaTileClick),
                               ShortCut('T', ctrlAlt));
    // id is captured by value, so each item keeps its own graph number; a reference would outlive
    // the loop variable. One item exists per graph id from the start, and ConstruirMenuVentana
    // only shows, hides and numbers them.
    for (int id = 0; id < CantGraficos; ++id)
        MenuItemGraf[id] =
            item(MenuVentana, kGraficos[id].item, [this, id](TObject*) { MenuItemGrafClick(id); });

    MenuAyuda = menu("MenuAyuda");
    MenuItemAyudaContenido = item(MenuAyuda, "MenuItemAyudaContenido", {}, ShortCut(VK_F1, {}));
    MenuItemAyudaContenido->setVisible(false);
    MenuItemAyudaAcercaDe = item(MenuAyuda, "MenuItemAyudaAcercaDe", Publica(cpAyudaAcercaDe));

    // The menu is attached once it is complete.
    setMenu(MainMenu1);
}

// Must follow CrearMenuPrincipal: boton reads each item's OnClick at once, so the items have to
// exist with their handlers in place.
void TForm1::CrearToolBars() {
    // The given function draws the icons into the new list, and the image numbers later passed to
    // boton are positions in it. Changing the drawing order means changing those numbers too.
    auto lista = [this](const char* nombre, void (*dibujar)(TImageList*)) {
        auto* l = new TImageList(this);
        l->setName(nombre);
        dibujar(l);
        return l;
    };
    ImageListToolBarEnsayo = lista("ImageListToolBarEnsayo", &DibujarIconosEnsayo);
    ImageListToolBarAmort = lista("ImageListToolBarAmort", &DibujarIconosAmort);
    ImageListToolBarGraficos = lista("ImageListToolBarGraficos", &DibujarIconosGraficos);
    ImageListToolBarTrav = lista("ImageListToolBarTrav", &DibujarIconosTrav);

    auto barra = [this](const char* nombre, TImageList* imagenes) {
        auto* b = new TToolBar(this);
        b->setName(nombre);
        b->setParent(ControlBar1);
        b->setFlat(true);
        b->setWrapable(false);
        b->setAutoSize(true);
        b->setShowHint(true);
        b->setImages(imagenes);
        return b;
    };
    // A button shares the click of its menu item, and so shows the item's caption as its hint.
    auto boton = [this](TToolBar* b, const char* nombre, int imagen, TMenuItem* item,
                        TToolButtonStyle estilo = tbsButton) {
        auto* t = new TToolButton(this);
        t->setName(nombre);
        t->setStyle(estilo);
        t->setImageIndex(imagen);
        t->setParent(b);
        if (item) {
            // This is a copy taken now: a handler assigned to the item later would not reach the
            // button. When the button is pressed, the handler receives the button as its sender
            // and not the item.
            t->OnClick = item->OnClick;
            // The pair is remembered so that ActualizarTextosMenu can copy the item's new caption
            // into the hint after a language change.
            BotonesDeItems.emplace_back(t, item);
        }
        return t;
    };
    auto separador = [this](TToolBar* b) {
        auto* t = new TToolButton(this);
        t->setStyle(tbsSeparator);
        t->setParent(b);
    };
    auto rotulo = [this](TToolBar* b, const char* nombre) {
        auto* l = new TLabel(this);
        l->setName(nombre);
        l->setParent(b);
        return l;
    };
    // The boxes start empty. ActualizarMovAmort and ActualizarMovTrav fill them from the settings
    // in the units shown.
    auto edit = [this](TToolBar* b, const char* nombre) {
        auto* e = new TEdit(this);
        e->setName(nombre);
        e->setParent(b);
        e->setWidth(50);
        return e;
    };

    ToolBarEnsayo = barra("ToolBarEnsayo", ImageListToolBarEnsayo);
    TToolBar* e = ToolBarEnsayo;
    ToolButtonAbrir = boton(e, "ToolButtonAbrir", icAbrir, MenuItemAbrir);
    separador(e);
    ToolButtonGuardar = boton(e, "ToolButtonGuardar", icGuardar, MenuItemGuardar);
    ToolButtonGuardarTodo = boton(e, "ToolButtonGuardarTodo", icGuardarTodo, MenuItemGuardarTodo);
    separador(e);
    ToolButtonImprimir = boton(e, "ToolButtonImprimir", icImprimir, MenuItemImprimir);
    separador(e);
    ToolButtonConfigEns = boton(e, "ToolButtonConfigEns", icConfigEns, MenuItemConfigEns);
    ToolButtonComenzarEns = boton(e, "ToolButtonComenzarEns", icComenzarEns, MenuItemComenzarEns);
    separador(e);
    Progreso = new TCGauge(this);
    Progreso->setName("Progreso");
    Progreso->setParent(e);
    Progreso->setWidth(225);
    Progreso->setHeight(18);
    Progreso->setMaxValue(ProgresoMaxInicial);
    separador(e);
    ToolButtonDetenerEns = boton(e, "ToolButtonDetenerEns", icDetenerEns, MenuItemDetenerEns);

    ToolBarAmort = barra("ToolBarAmort", ImageListToolBarAmort);
    TToolBar* m = ToolBarAmort;
    ToolButtonAmortToPosMin = boton(m, "ToolButtonAmortToPosMin", icAmortToPosMin, MenuItemAmortToPosMin);
    separador(m);
    LabelVelMovAmort = rotulo(m, "LabelVelMovAmort");
    EditVelMovAmort = edit(m, "EditVelMovAmort");
    // A check button flips its own pressed state when clicked. The handler therefore works out the
    // new state from the menu item's tick and then sets the button to it, so the two agree
    // whichever one was used.
    ToolButtonSetVpMovAmort =
        boton(m, "ToolButtonSetVpMovAmort", icSetVpMovAmort, MenuItemSetVpMovAmort, tbsCheck);
    separador(m);
    ToolButtonRtPlotEnabled =
        boton(m, "ToolButtonRtPlotEnabled", icRtPlotEnabled, MenuItemRtPlotEnabled, tbsCheck);
    ToolButtonCerarFueCicAmort =
        boton(m, "ToolButtonCerarFueCicAmort", icCerarFueCicAmort, MenuItemCerarFueCicAmort, tbsCheck);
    ToolButtonClearRtPlot = boton(m, "ToolButtonClearRtPlot", icClearRtPlot, MenuItemClearRtPlot);
    separador(m);
    ToolButtonCiclarAmort = boton(m, "ToolButtonCiclarAmort", icCiclarAmort, MenuItemCiclarAmort);
    ToolButtonDetenerAmort = boton(m, "ToolButtonDetenerAmort", icDetenerAmort, MenuItemDetenerAmort);

    // Its width is the shown windows' count: set by ConstruirMenuVentana.
    ToolBarGraficos = barra("ToolBarGraficos", ImageListToolBarGraficos);
    // Automatic sizing would compete with the width that ConstruirMenuVentana computes. The bar
    // starts 3 pixels wide, the result of its formula for no windows.
    ToolBarGraficos->setAutoSize(false);
    ToolBarGraficos->SetBounds(0, 0, 3, 22);
    for (int id = 0; id < CantGraficos; ++id) {
        // Without a menu item the button stays out of BotonesDeItems, so its hint comes from
        // ActualizarHintsGraficos. The graph id doubles as the image number.
        ToolButtonGraf[id] = boton(ToolBarGraficos, kGraficos[id].boton, id, nullptr);
        // Button and menu item call the same function with the same id, so both treat the window
        // alike.
        ToolButtonGraf[id]->OnClick = [this, id](TObject*) { MenuItemGrafClick(id); };
    }

    ToolBarTrav = barra("ToolBarTrav", ImageListToolBarTrav);
    TToolBar* t = ToolBarTrav;
    ToolButtonBuscarCeroPosTrav =
        boton(t, "ToolButtonBuscarCeroPosTrav", icBuscarCeroPosTrav, MenuItemBuscarCeroPosTrav);
    separador(t);
    ToolButtonAbrirPanelCtrlTrav =
        boton(t, "ToolButtonAbrirPanelCtrlTrav", icAbrirPanelCtrlTrav, MenuItemAbrirPanelCtrlTrav);
    separador(t);
    LabelVelMovTrav = rotulo(t, "LabelVelMovTrav");
    EditVelMovTrav = edit(t, "EditVelMovTrav");
    separador(t);
    LabelDesplMovTrav = rotulo(t, "LabelDesplMovTrav");
    EditDesplMovTrav = edit(t, "EditDesplMovTrav");
    ToolButtonBajarTrav = boton(t, "ToolButtonBajarTrav", icBajarTrav, MenuItemBajarTrav);
    ToolButtonSubirTrav = boton(t, "ToolButtonSubirTrav", icSubirTrav, MenuItemSubirTrav);
    separador(t);
    LabelPosAbsMovTrav = rotulo(t, "LabelPosAbsMovTrav");
    EditPosAbsMovTrav = edit(t, "EditPosAbsMovTrav");
    ToolButtonTravToPosAbs = boton(t, "ToolButtonTravToPosAbs", icTravToPosAbs, MenuItemTravToPosAbs);
    separador(t);
    ToolButtonDetenerTrav = boton(t, "ToolButtonDetenerTrav", icDetenerTrav, MenuItemDetenerTrav);

    // This bar holds a label and a box but no image buttons, hence no image list. Its top of 54
    // lies 26 pixels below the second row at 28. AcomodarToolBars does not move it.
    ToolBar_ConexionActiva = barra("ToolBar_ConexionActiva", nullptr);
    ToolBar_ConexionActiva->SetBounds(11, 54, 0, 22);
    Label_ConexionActiva = rotulo(ToolBar_ConexionActiva, "Label_ConexionActiva");
    ComboBox_ConexionActiva = new TComboBox(this);
    ComboBox_ConexionActiva->setName("ComboBox_ConexionActiva");
    ComboBox_ConexionActiva->setParent(ToolBar_ConexionActiva);
    // A pure list accepts no typed text, so a selection is one of the slots that
    // ActualizarConexionActiva put in.
    ComboBox_ConexionActiva->setStyle(csDropDownList);
    ComboBox_ConexionActiva->setWidth(50);
    ComboBox_ConexionActiva->getFont()->setStyle(TFontStyles() << fsBold);
    ComboBox_ConexionActiva->OnChange = [this](TObject* s) { ComboBox_ConexionActivaChange(s); };

    ToolBarTessaro = new TToolBar(this);
    ToolBarTessaro->setName("ToolBarTessaro");
    ToolBarTessaro->setParent(ControlBar1);
    ToolBarTessaro->SetBounds(200, 54, 0, 22);
    ToolBarTessaro->setShowHint(true);

    ImageLogo = new TImage(this);
    ImageLogo->setName("ImageLogo");
    ImageLogo->setParent(ControlBar1);
    // Stretching lets the picture follow the bounds AcomodarLogo sets each time the bar's height
    // changes.
    ImageLogo->setStretch(true);
    TBitmap logo;
    DibujarLogo(logo);
    ImageLogo->getPicture()->setGraphic(&logo);
}

// ---- the items and buttons ----

// The default file is saved only under a new name.
void TForm1::ArchGuardarClick(TObject*) {
    // Without a current file the click does nothing and shows no message. The saving itself is
    // left to the dispatcher.
    if (TArchivo* archivo = getArchivoActual())
        Publicar(archivo == ArchivoDefault ? cpGuardarComo : cpGuardar);
}

void TForm1::MenuItemSalirClick(TObject*) {
    Close();
}

// The signs reach the machine file when the program ends.
void TForm1::MenuItem_InvFueAmortClick(TObject*) {
    // The sign is only negated, so a second click restores it: 1 becomes -1 and then 1 again.
    // Without an active machine nothing changes. The two handlers below work the same way on the
    // traverse's signs.
    if (TMaquina* m = MaquinaActiva()) m->setSignoFueAmort(-m->getSignoFueAmort());
}

void TForm1::MenuItem_InvFueTravClick(TObject*) {
    if (TMaquina* m = MaquinaActiva()) m->setSignoFueTrav(-m->getSignoFueTrav());
}

void TForm1::MenuItem_InvPosTravClick(TObject*) {
    if (TMaquina* m = MaquinaActiva()) m->setSignoPosTrav(-m->getSignoPosTrav());
}

// The checks run in a fixed order: pending initialisation, missing file, which file the test
// belongs to, then the top frame. The first one that fails or is refused ends the click, and
// cpComenzarEns is posted only after all have passed.
void TForm1::MenuItemComenzarEnsClick(TObject*) {
    const TConfigEntorno& c = Config();
    TArchivo* archivo = getArchivoActual();
    // A frequency test first takes the shock actuator down; the operator then starts again.
    if ((c.OpcionesAmort & kAmortInicializacionAuto) && archivo && archivo->Config.TipoEnsayo == 0 &&
        AmortToPosMinPendiente) {
        // The click ends here whatever the answer, so the descent and the test are never posted
        // together. AmortToPosMinPendiente is not cleared in this handler; while it stays set,
        // each new start comes back to this question.
        if (Confirmar(Mensaje(kMsgPuntoMinimo))) Publicar(cpAmortToPosMin);
        return;
    }
    // The condition above tests archivo itself, so a missing file falls through to this message.
    // From here on the pointer is valid.
    if (!archivo) {
        ShowMessage(Mensaje(kMsgSinArchivo));
        return;
    }
    // Yields the literal followed by the file's name in quotes. Both branches below use it, the
    // second with an added request to check the setup.
    const AnsiString asociado = Format("%s \"%s\"", Literal(kLitAsociadoArchivo), archivo->getNombre());
    // The default file and other files have separate options. With its option off, the default
    // file passes without a question and does not fall into the second branch.
    if (archivo == ArchivoDefault) {
        if ((c.Opciones & kOpcAvisoArchivoDefault) &&
            Caja(Enmarcado(asociado), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
    } else if ((c.Opciones & kOpcAvisoOtroArchivo) &&
               !Confirmar(Enmarcado(Format("%s. %s.", asociado, Literal(kLitVerificarMontaje))))) {
        return;
    }
    const int tipo = archivo->Config.TipoEnsayo;
    // Type 0 asks for a fixed top frame and types 1 to 3 for a free one, each only if its option
    // is set. Any other type passes both lines without a question.
    if (tipo == 0 && (c.OpcionesAmort & kAmortAvisoMarcoFijo) && !Confirmar(Mensaje(kMsgMarcoFijo))) return;
    if (tipo >= 1 && tipo <= 3 && (c.OpcionesTrav & kTravAvisoMarcoLibre) &&
        !Confirmar(Mensaje(kMsgMarcoLibre)))
        return;
    Publicar(cpComenzarEns);
}

// Converts the number in the shock speed box between a frequency and a peak velocity; the settings keep
// what the last free cycling stored.
void TForm1::MenuItemSetVpMovAmortClick(TObject*) {
    double carrera = 0; // no sample: no stroke
    // carrera is set to 0 again after a failed reading, in case the call wrote to it. The
    // short-circuit keeps a null machine from being used.
    if (TMaquina* m = MaquinaActiva(); !m || !m->getCarrera(&carrera)) carrera = 0;
    // The new mode is the opposite of the item's tick. The button cannot serve as the source,
    // because a click on it has already flipped its own state.
    const bool velocidad = !MenuItemSetVpMovAmort->getChecked();
    MenuItemSetVpMovAmort->setChecked(velocidad);
    ToolButtonSetVpMovAmort->setDown(velocidad);
    ActualizarLabelVelMovAmort();
    double valor = 0;
    // With text that is not a number, the mode and the label have already switched but the box
    // keeps what was typed.
    if (!TryStrToFloat(EditVelMovAmort->getText(), valor)) return;
    double resultado;
    if (velocidad) {
        // In a sinusoidal movement the amplitude is half the stroke, so the peak velocity
        // 2·pi·f·(s/2) becomes pi·s·f. A 50 mm stroke at 2 Hz gives 314.16 mm/s, shown as 12.37
        // in/s in imperial units.
        resultado = std::numbers::pi * carrera * valor; // mm/s
        if (shell::Imperial()) resultado *= kPulgadasPorMm;
    } else {
        // The velocity goes back to mm/s before the division because the stroke is in millimetres:
        // 12.37 in/s is 314.2 mm/s, and over pi times 50 that gives 2 Hz again.
        if (shell::Imperial()) valor *= kMmPorPulgada;
        // Without a stroke the frequency is 0 instead of a division by zero. The other direction
        // also gives 0 then, so the typed number is lost and switching back does not recover it.
        resultado = carrera == 0 ? 0 : valor / (std::numbers::pi * carrera);
    }
    // Only the box changes. The stored value and mode are untouched, so a later ActualizarMovAmort
    // puts both back.
    EditVelMovAmort->setText(shell::Numero(resultado));
}

// The item and the button follow the bit on the next tick.
void TForm1::MenuItemRtPlotEnabledClick(TObject*) {
    // The exclusive or flips this one bit and leaves the other options alone.
    Entorno->Config.Opciones ^= kOpcTiempoReal;
}

void TForm1::MenuItemClearRtPlotClick(TObject*) {
    if (Graficos) Graficos->BorrarSeriesTiempoReal();
}

void TForm1::MenuItemCerarFueCicAmortClick(TObject*) {
    Entorno->Config.OpcionesAmort ^= kAmortQuitarFuerzaGas;
    // The bit is read back after the flip and both controls are set at once, so they show the
    // stored option and not the button's own toggling.
    const bool puesto = Entorno->Config.OpcionesAmort & kAmortQuitarFuerzaGas;
    MenuItemCerarFueCicAmort->setChecked(puesto);
    ToolButtonCerarFueCicAmort->setDown(puesto);
}

void TForm1::MenuItemAmortToPosMinClick(TObject*) {
    if (Confirmar(Mensaje(kMsgPuntoMinimo))) Publicar(cpAmortToPosMin);
}

void TForm1::MenuItemCiclarAmortClick(TObject*) {
    const TConfigEntorno& c = Config();
    // The same gate as for starting a test, but without looking at a file, since free cycling
    // needs none. It returns after either answer, so cycling takes another click once the
    // initialisation is no longer pending.
    if ((c.OpcionesAmort & kAmortInicializacionAuto) && AmortToPosMinPendiente) {
        if (Confirmar(Mensaje(kMsgPuntoMinimo))) Publicar(cpAmortToPosMin);
        return;
    }
    if ((c.OpcionesAmort & kAmortAvisoMarcoFijo) && !Confirmar(Mensaje(kMsgMarcoFijo))) return;
    Publicar(cpCiclarAmort);
}

void TForm1::MenuItemBuscarCeroPosTravClick(TObject*) {
    TMaquina* m = MaquinaActiva();
    std::uint32_t palabra = 0;
    // The status word is read before any question. A missing machine or a failed reading stops the
    // search even when the switch check is turned off.
    if (!m || !m->getEstadoCtrl(&palabra)) {
        ShowMessage(Mensaje(kMsgRevisarConexion));
        return;
    }
    if (Config().OpcionesTrav & kTravVerificarFinCarreraCero) {
        const int respuesta = Caja(Enmarcado(Literal(kLitEnPosicionCero)), MB_YESNO | MB_ICONWARNING);
        if (respuesta != IDYES && respuesta != IDNO) return; // closed without an answer
        const bool enCero = palabra & kBitInterruptorCero;
        // The operator's answer must match the switch. Yes with the bit set and No with it clear
        // go on; Yes with it clear or No with it set shows the message and stops before any
        // movement.
        if ((respuesta == IDYES) != enCero) {
            ShowMessage(Enmarcado(Literal(kLitRevisarInterruptor)));
            return;
        }
    }
    // This question is asked whatever the options say; the top-frame one after it depends on its
    // option, as in MoverTravesano.
    if (!Confirmar(Enmarcado(Literal(kLitCeroPosicion)))) return;
    if ((Config().OpcionesTrav & kTravAvisoMarcoLibre) && !Confirmar(Mensaje(kMsgMarcoLibre))) return;
    Publicar(cpBuscarCeroPosTrav);
}

void TForm1::MenuItemBajarTravClick(TObject*) {
    MoverTravesano(cpBajarTrav);
}

void TForm1::MenuItem_Panel_BajarTravClick(TObject*) {
    // FormShortCut already tests the panel before calling Click; testing again here covers a click
    // that arrives by another route. Unlike Alt+Down, this path does ask the top-frame question.
    if (PanelCtrlTravActivo()) MoverTravesano(cpBajarTrav);
}

void TForm1::MenuItemSubirTravClick(TObject*) {
    MoverTravesano(cpSubirTrav);
}

void TForm1::MenuItem_Panel_SubirTravClick(TObject*) {
    if (PanelCtrlTravActivo()) MoverTravesano(cpSubirTrav);
}

void TForm1::MenuItemTravToPosAbsClick(TObject*) {
    MoverTravesano(cpTravToPosAbs);
}

// Both results are ignored: the board's configuration comes back through the pump.
void TForm1::MenuItem_SetConf_DefaultClick(TObject*) {
    if (Caja(Literal(kLitConfigDefecto), MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
    if (TMaquina* m = MaquinaActiva()) {
        // The defaults are loaded before the board is told to save, so the order must stay: saving
        // first would store the configuration being replaced.
        m->CargarConfigDefecto(0);
        m->GuardarConfigPlaca(0);
    }
}

void TForm1::MenuItemVentanaCascadeClick(TObject*) {
    Cascade();
}

void TForm1::MenuItemVentanaTileClick(TObject*) {
    Tile();
}

// Which windows are shown is the graph manager's choice: a hidden or missing one is left alone.
void TForm1::MenuItemGrafClick(int idGrafico) {
    // An id out of range becomes a null window and ends in the return below, so the array is never
    // read outside its bounds.
    TForm* ventana = idGrafico >= 0 && idGrafico < CantGraficos ? VentanasGraficos[idGrafico] : nullptr;
    if (!ventana || !ventana->getVisible()) return;
    // Repeated clicks cycle the window: the first brings an inactive one forward at normal size,
    // the second maximises it because it is now active and normal, and the third restores it. A
    // minimised window is also restored to normal.
    if (ventana->getActive() && ventana->getWindowState() == wsNormal)
        ventana->setWindowState(wsMaximized);
    else
        ventana->setWindowState(wsNormal);
    ventana->Show();
    ventana->BringToFront();
}

// Every later command, dialog and tick addresses that machine.
void TForm1::ComboBox_ConexionActivaChange(TObject*) {
    const int indice = ComboBox_ConexionActiva->getItemIndex();
    // The list position is stored directly as the slot. An index of -1, meaning no selection,
    // leaves the active machine as it was.
    if (indice >= 0) Entorno->Config.MaquinaActiva = indice;
}

// Before the menu's shortcuts: the traverse jog keys without their question, and Esc stops everything in
// any state.
void TForm1::FormShortCut(TWMKey& Msg, bool& Handled) {
    const TShiftState alt = TShiftState() << ssAlt;
    // The shift state must match exactly, so Ctrl+Alt+Up is not taken here. The command is posted
    // directly and bypasses MoverTravesano.
    if (Msg.Shift == alt && (Msg.CharCode == VK_UP || Msg.CharCode == VK_DOWN)) {
        Publicar(Msg.CharCode == VK_UP ? cpSubirTrav : cpBajarTrav);
        // Marking the key as handled keeps the menu from running its own Alt+Up or Alt+Down item,
        // which would ask its question and post the move a second time.
        Handled = true;
    } else if (Msg.Shift == TShiftState() && Msg.CharCode == VK_ESCAPE) {
        // No file, machine or option is tested before the stop is posted.
        Publicar(cpDetenerAll);
        Handled = true;
    } else if (Msg.Shift == TShiftState() && (Msg.CharCode == VK_UP || Msg.CharCode == VK_DOWN) &&
               PanelCtrlTravActivo()) {
        (Msg.CharCode == VK_UP ? MenuItem_Panel_SubirTrav : MenuItem_Panel_BajarTrav)->Click();
        // Set only while the jog panel is active. Otherwise plain Up and Down stay unhandled and
        // go on to the focused control, such as the tree.
        Handled = true;
    }
}

void TForm1::FormCanResize(TObject*, int&, int&, bool&) {}

void TForm1::FormConstrainedResize(TObject*, int&, int&, int&, int&) {}
