/*
 * Builds the jog window entirely in code, icons included, and then runs on two flows. A 200 ms
 * timer pulls force, position and the dispatcher's state into the labels and the enabling of the
 * buttons. Clicks go the other way: the three moves share one step that may ask for confirmation
 * before posting a command code, while the stop goes straight to the dispatcher. Machine,
 * dispatcher and settings are each tested before use, since any of them can be null.
 */
#include "setup_dialogs/DialogCtrlTrav.h"

#include "machine/Maquina.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "records/Entorno.h"
#include "setup_dialogs/DialogoConfigPlaca.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/Presentacion.h"

TDialogCtrlTrav* DialogCtrlTrav = nullptr;

namespace {

// Dispatcher codes the panel posts.
constexpr std::uint8_t kCodDetenerTrav = 4;
constexpr std::uint8_t kCodSubirTrav = 10;
constexpr std::uint8_t kCodBajarTrav = 11;
constexpr std::uint8_t kCodTravToPosAbs = 12;

// TextosLiterales rows.
constexpr int kLitDesplazamiento = 2;   // "Displacement"
constexpr int kLitVelocidad = 4;        // "Velocity"
constexpr int kLitPosicionamiento = 92; // "Positioning"
constexpr int kLitParada = 300;         // "Stop"
constexpr int kMsgMarcoLibre = 85;      // Mensajes: "Check the top frame is free"

constexpr int kMargen = 8;
constexpr int kAncho = 280;
constexpr int kAltoBoton = 25;

// The drawing routines below use pixel offsets laid out for a side of 16, so changing it means
// redrawing the pictures too.
constexpr int kLado = 16;
constexpr TColor kFondo = clFuchsia; // transparent in the list
constexpr TColor kAzul = static_cast<TColor>(0xA04010);
constexpr TColor kVerde = static_cast<TColor>(0x00A000);
constexpr TColor kRojo = static_cast<TColor>(0x0000C8);

// FillRect leaves out the right and bottom edges, so x + 6 to x + 10 is four pixels wide.
void Caja(TCanvas& c, int x1, int y1, int x2, int y2, TColor color) {
    c.getBrush()->setColor(color);
    c.FillRect(TRect(x1, y1, x2, y2));
}

// A vertical arrow: its shaft, then the head narrowing toward its tip.
void Flecha(TCanvas& c, int x, bool abajo) {
    // Pointing down, the shaft covers rows 2 to 8 and the head rows 8 to 13; pointing up, rows 7
    // to 13 and 7 back to 2. The shared row keeps the two parts joined.
    Caja(c, x + 6, abajo ? 2 : 7, x + 10, abajo ? 9 : 14, kAzul);
    for (int i = 0; i < 6; ++i) {
        // Each row loses a pixel on both sides: 12 wide at i = 0, 2 wide at i = 5.
        const int y = abajo ? 8 + i : 7 - i;
        Caja(c, x + 2 + i, y, x + 14 - i, y + 1, kAzul);
    }
}

// Down, up, to position (an arrow onto a mark), stop.
void DibujarBotones(TImageList* lista) {
    TBitmap tira;
    // One 64 by 16 strip holds the four icons. Each is drawn at its enum value times 16, so the
    // index given to a button picks the matching picture.
    tira.setSize(kLado * 4, kLado);
    TCanvas c(&tira);
    Caja(c, 0, 0, kLado * 4, kLado, kFondo);
    Flecha(c, TDialogCtrlTrav::ImagenBajar * kLado, true);
    Flecha(c, TDialogCtrlTrav::ImagenSubir * kLado, false);
    const int x = TDialogCtrlTrav::ImagenAPosicion * kLado;
    Caja(c, x + 1, 6, x + 8, 10, kVerde);
    // The head is made of columns, 10 pixels tall at i = 0 and 2 at i = 4, centred on the shaft
    // and ending one pixel short of the mark.
    for (int i = 0; i < 5; ++i)
        Caja(c, x + 8 + i, 3 + i, x + 9 + i, 13 - i, kVerde);
    Caja(c, x + 14, 1, x + 16, 15, clBlack);
    const int d = TDialogCtrlTrav::ImagenDetener * kLado;
    Caja(c, d + 3, 3, d + 13, 13, kRojo);
    // Every pixel of the kFondo colour is masked out, so no icon may use that colour itself.
    lista->AddMasked(&tira, kFondo);
}

TGroupBox* Grupo(TComponent* owner, TWinControl* padre, const char* nombre, int x, int y, int ancho,
                 int alto) {
    auto* g = new TGroupBox(owner);
    g->setName(nombre);
    g->setParent(padre);
    g->SetBounds(x, y, ancho, alto);
    return g;
}

TEdit* Edit(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* e = new TEdit(owner);
    e->setName(nombre);
    e->setWidth(100);
    e->setParent(padre);
    return e;
}

TLabel* Lectura(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* l = new TLabel(owner);
    l->setName(nombre);
    l->setParent(padre);
    l->setAutoSize(false);
    l->setAlignment(taCenter);
    // The width comes from the group box, which must therefore have its bounds already. With
    // auto-size off, the label keeps that width whatever the length of the reading.
    l->SetBounds(6, 20, padre->getWidth() - 12, 17);
    return l;
}

TToolBar* Barra(TComponent* owner, TGroupBox* padre, const char* nombre, TImageList* imagenes) {
    auto* b = new TToolBar(owner);
    b->setName(nombre);
    b->setParent(padre);
    b->SetBounds(8, 17, padre->getWidth() - 16, 26);
    b->setImages(imagenes);
    return b;
}

TToolButton* Boton(TComponent* owner, TToolBar* barra, const char* nombre, int imagen) {
    auto* b = new TToolButton(owner);
    b->setName(nombre);
    b->setImageIndex(imagen);
    b->setParent(barra);
    return b;
}

// "%s [%s]" of a caption and a unit.
AnsiString ConUnidad(int fila, int unidad) {
    return TPresentacion::Literal(fila) + " [" + TPresentacion::Unidad(unidad) + "]";
}

AnsiString Mostrado(double valor, TMagnitud m) {
    // The value is converted to the display unit before it is formatted, so that the number agrees
    // with the unit in the caption.
    return TPresentacion::Numero(TPresentacion::AMostrado(valor, m));
}

} // namespace

// The groups are stacked with y as a running top: 8, 64, 134, then 316 for the close button, which
// gives a client area of 296 by 349. The form owns every control created here and frees them with
// itself; the parent only decides where each one is shown.
TDialogCtrlTrav::TDialogCtrlTrav(TComponent* owner) : TVentanaHerramienta(owner) {
    setBorderStyle(bsSingle);
    setPosition(poScreenCenter);
    ImageList_Botones = new TImageList(this);
    ImageList_Botones->setName("ImageList_Botones");
    DibujarBotones(ImageList_Botones);

    int y = kMargen;
    GroupBox_SetVel = Grupo(this, this, "GroupBox_SetVel", kMargen, y, kAncho, 50);
    Edit_SetVel = Edit(this, GroupBox_SetVel, "Edit_SetVel");
    Edit_SetVel->SetBounds(16, 19, 100, 21);
    y += GroupBox_SetVel->getHeight() + 6;

    GroupBox_Medi = Grupo(this, this, "GroupBox_Medi", kMargen, y, kAncho, 64);
    // Two boxes with gaps of 8: (280 - 24) / 2 = 128, so they start at 8 and 144 and the second
    // ends at 272.
    const int mitad = (kAncho - 24) / 2;
    GroupBox_Pos = Grupo(this, GroupBox_Medi, "GroupBox_Pos", 8, 12, mitad, 44);
    Label_Pos = Lectura(this, GroupBox_Pos, "Label_Pos");
    GroupBox_Fue = Grupo(this, GroupBox_Medi, "GroupBox_Fue", 16 + mitad, 12, mitad, 44);
    Label_Fue = Lectura(this, GroupBox_Fue, "Label_Fue");
    y += GroupBox_Medi->getHeight() + 6;

    GroupBox_Ctrl = Grupo(this, this, "GroupBox_Ctrl", kMargen, y, kAncho, 12 + 3 * 52 + 4);
    const int anchoGrupo = kAncho - 16;
    GroupBox_SetDespl = Grupo(this, GroupBox_Ctrl, "GroupBox_SetDespl", 8, 12, anchoGrupo, 50);
    ToolBar_SetDespl = Barra(this, GroupBox_SetDespl, "ToolBar_SetDespl", ImageList_Botones);
    Edit_SetDespl = Edit(this, ToolBar_SetDespl, "Edit_SetDespl");
    ToolButton_BajarTrav = Boton(this, ToolBar_SetDespl, "ToolButton_BajarTrav", ImagenBajar);
    ToolButton_SubirTrav = Boton(this, ToolBar_SetDespl, "ToolButton_SubirTrav", ImagenSubir);
    GroupBox_SetPosAbs = Grupo(this, GroupBox_Ctrl, "GroupBox_SetPosAbs", 8, 12 + 52, anchoGrupo, 50);
    ToolBar_SetPosAbs = Barra(this, GroupBox_SetPosAbs, "ToolBar_SetPosAbs", ImageList_Botones);
    Edit_SetPosAbs = Edit(this, ToolBar_SetPosAbs, "Edit_SetPosAbs");
    ToolButton_TravToPosAbs = Boton(this, ToolBar_SetPosAbs, "ToolButton_TravToPosAbs", ImagenAPosicion);
    GroupBox_Detener = Grupo(this, GroupBox_Ctrl, "GroupBox_Detener", 8, 12 + 2 * 52, anchoGrupo, 50);
    ToolBar_Detener = Barra(this, GroupBox_Detener, "ToolBar_Detener", ImageList_Botones);
    ToolButton_Detener = Boton(this, ToolBar_Detener, "ToolButton_Detener", ImagenDetener);
    y += GroupBox_Ctrl->getHeight() + 10;

    Button_Cerrar = new TButton(this);
    Button_Cerrar->setName("Button_Cerrar");
    Button_Cerrar->setParent(this);
    Button_Cerrar->SetBounds(kMargen + kAncho - 75, y, 75, kAltoBoton);
    setClientWidth(kAncho + 2 * kMargen);
    setClientHeight(y + kAltoBoton + kMargen);

    TimerVisual = new TTimer(this);
    TimerVisual->setName("TimerVisual");
    // Stays off until the last line of the constructor, so that ticks start only once the
    // handlers, captions and edits are in place.
    TimerVisual->setEnabled(false);
    TimerVisual->setInterval(200);

    ToolButton_SubirTrav->OnClick = [this](TObject* s) { ToolButton_SubirTravClick(s); };
    ToolButton_BajarTrav->OnClick = [this](TObject* s) { ToolButton_BajarTravClick(s); };
    ToolButton_TravToPosAbs->OnClick = [this](TObject* s) { ToolButton_TravToPosAbsClick(s); };
    ToolButton_Detener->OnClick = [this](TObject* s) { ToolButton_DetenerClick(s); };
    Button_Cerrar->OnClick = [this](TObject* s) { Button_CerrarClick(s); };
    TimerVisual->OnTimer = [this](TObject* s) { TimerVisualTimer(s); };
    OnShortCut = [this](TWMKey& m, bool& h) { FormShortCut(m, h); };

    using P = TPresentacion;
    Button_Cerrar->setCaption(P::Literal(filas::Cerrar));
    GroupBox_SetVel->setCaption(ConUnidad(kLitVelocidad, filas::UnidadVelocidad));
    GroupBox_Pos->setCaption(ConUnidad(filas::Posicion, filas::UnidadLongitud));
    GroupBox_Fue->setCaption(ConUnidad(filas::Fuerza, filas::UnidadFuerza));
    GroupBox_SetDespl->setCaption(ConUnidad(kLitDesplazamiento, filas::UnidadLongitud));
    GroupBox_SetPosAbs->setCaption(ConUnidad(kLitPosicionamiento, filas::UnidadLongitud));
    GroupBox_Detener->setCaption(P::Literal(kLitParada));

    if (Entorno) {
        const TConfigEntorno& c = Entorno->Config;
        // The velocity goes through the same length conversion as the two distances.
        Edit_SetVel->setText(Mostrado(c.VelocidadTrav, TMagnitud::Longitud));
        Edit_SetDespl->setText(Mostrado(c.DesplazamientoTrav, TMagnitud::Longitud));
        Edit_SetPosAbs->setText(Mostrado(c.PosicionAbsTrav, TMagnitud::Longitud));
    }
    TimerVisual->setEnabled(true);
}

void TDialogCtrlTrav::TimerVisualTimer(TObject*) {
    // The machine of the moment: the moves the panel posts go to it.
    TMaquina* m = TDialogoConfigPlaca::MaquinaActiva();
    // Without a dispatcher the state counts as idle: the move buttons stay enabled, but a click
    // posts nothing.
    const TAccionMaquina estado = Despachador ? Despachador->getEstado() : amInactivo;
    const bool posAbs = m && m->getTravPosAbsEnab();
    double fuerza = 0, posicion = 0;
    // With no machine, or when the reading fails, the label goes blank instead of keeping an old
    // figure.
    Label_Fue->setCaption(m && m->getFuerza(&fuerza) ? Mostrado(fuerza, TMagnitud::Fuerza) : AnsiString());
    Label_Pos->setCaption(m && m->getPosicion(&posicion, nullptr) ? Mostrado(posicion, TMagnitud::Longitud)
                                                                  : AnsiString());
    if (estado == amInactivo) {
        ToolButton_BajarTrav->setEnabled(true);
        ToolButton_SubirTrav->setEnabled(true);
        GroupBox_SetPosAbs->setEnabled(posAbs);
        Edit_SetPosAbs->setEnabled(posAbs);
        ToolButton_TravToPosAbs->setEnabled(posAbs);
    } else {
        // Any state but idle blocks the three buttons that start a move; the next tick that finds
        // the dispatcher idle enables them again.
        ToolButton_BajarTrav->setEnabled(false);
        ToolButton_SubirTrav->setEnabled(false);
        ToolButton_TravToPosAbs->setEnabled(false);
    }
    ToolButton_Detener->setEnabled(true);
}

void TDialogCtrlTrav::Mover(std::uint8_t codigo) {
    // The question appears only when the option bit is set, because the && chain stops at the
    // first false term. Any answer other than OK leaves before the command is posted.
    if (Entorno && (Entorno->Config.OpcionesTrav & kTravAvisoMarcoLibre) &&
        MessageBox(TPresentacion::Mensaje(kMsgMarcoLibre), Application->getTitle(),
                   MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    if (Despachador) Despachador->setComando(codigo);
}

void TDialogCtrlTrav::ToolButton_SubirTravClick(TObject*) {
    Mover(kCodSubirTrav);
}

void TDialogCtrlTrav::ToolButton_BajarTravClick(TObject*) {
    Mover(kCodBajarTrav);
}

void TDialogCtrlTrav::ToolButton_TravToPosAbsClick(TObject*) {
    Mover(kCodTravToPosAbs);
}

// A stop asks nothing.
void TDialogCtrlTrav::ToolButton_DetenerClick(TObject*) {
    if (Despachador) Despachador->setComando(kCodDetenerTrav);
}

// The main window lies above this folder: it is reached as the application's main form.
void TDialogCtrlTrav::FormShortCut(TWMKey& Msg, bool& Handled) {
    TForm* principal = Application->getMainForm();
    // The comparison with this keeps the panel from calling its own handler endlessly if it were
    // the main form. Handled goes by reference, so the main window's answer reaches the caller.
    if (principal && principal != this && principal->OnShortCut) principal->OnShortCut(Msg, Handled);
}

void TDialogCtrlTrav::Button_CerrarClick(TObject*) {
    Close();
}

void TDialogCtrlTrav::FormClose(TObject* Sender, TCloseAction& Action) {
    // The timer stops before the base class handles the closing, so no tick refreshes a closed
    // window.
    TimerVisual->setEnabled(false);
    TVentanaHerramienta::FormClose(Sender, Action);
}
