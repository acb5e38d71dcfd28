#include "shell/Form1.h"

#include "charting/Tessaro.h"
#include "charts/AdaptadorGraficosAccion.h"
#include "charts/AdaptadorGraficosCiclo.h"
#include "charts/GrafTabla.h"
#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/CoeficientesFiltro.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "records/Filtro.h"
#include "records/SafeSave.h"
#include "records/Textos.h"
#include "setup_dialogs/DialogCtrlTrav.h"
#include "setup_dialogs/VentanaHerramienta.h"
#include "shell/ComandosArchivo.h"
#include "shell/ComandosMaquina.h"
#include "shell/Comun.h"
#include "shell/EnlaceImpresion.h"
#include "shell/GeneradorMaquinaActiva.h"
#include "shell/TextosPrograma.h"
#include "shell/ThreadProg.h"
#include "shell/ValidacionMov.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/VentanaCurvaGraf.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

const char* const kMarco = "          ";
const char* const kArchivoAyuda = "ZURUZEZAZUV.HLP";
const char* const kExtensionKel = ".kel";

// Rows of the text tables used here.
constexpr int kMsgSinRuta = 3;           // "Program path not found"
constexpr int kMsgConfigTemp = 5;        // temperature module file missing
constexpr int kMsgConfigCaja = 6;        // control box file missing
constexpr int kMsgNoGuardaMaquina = 7;   // a machine file could not be written
constexpr int kMsgNoGuardaTemp = 8;      // the temperature module file
constexpr int kMsgNoGuardaCaja = 9;      // the control box file
constexpr int kMsgGuardarCambios = 10;   // "Save changes to "%s""
constexpr int kMsgSalir = 11;            // "Exit application?"
constexpr int kMsgYaAbierto = 13;        // ""%s" already opened"
constexpr int kMsgNoConectaMaquina = 43; // stored without its trailing blanks
constexpr int kMsgNoConectaCaja = 44;
constexpr int kMsgNoConectaTemp = 45;
constexpr int kTxtGuardar = 3;             // Textos: "Save"
constexpr int kLitNoSePuedeAbrir = 128;    // "can not be opened"
constexpr int kLitContieneEnsayos = 141;   // "contains tests that will be deleted. ..."
constexpr int kLitSinEntorno = 265;        // "Environment configuration not found"
constexpr int kLitSinConfigEnsayo = 266;   // "Test configuration not found"
constexpr int kLitSinArchivoMaquina = 267; // "Could not open the machine file"
constexpr int kLitRestaurados = 268;       // "defaults were restored"
constexpr int kLitArchivoDefault = 402;    // "Default file"

int Idioma() {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}
const AnsiString& Mensaje(int fila) {
    return Mensajes[2 * fila + Idioma()];
}
const AnsiString& Texto(int fila) {
    return Textos[2 * fila + Idioma()];
}
const AnsiString& Literal(int fila) {
    return TextosLiterales[2 * fila + Idioma()];
}

// A question box: no icon of its own, captioned with the program title.
int Preguntar(const AnsiString& texto, int botones) {
    return MessageBox(texto, Application->getTitle(), botones);
}

// Closing goes on past a failed write only when the user says so.
bool SalirIgual() {
    return Preguntar(Mensaje(kMsgSalir), MB_YESNO) == IDYES;
}

// The help file in the current directory, else in the first directory of the PATH that holds it.
AnsiString BuscarArchivoAyuda() {
    namespace fs = std::filesystem;
    std::vector<fs::path> lugares;
    std::error_code error;
    lugares.push_back(fs::current_path(error));
    if (const char* path = std::getenv("PATH")) {
#ifdef _WIN32
        const char separador = ';';
#else
        const char separador = ':';
#endif
        std::string resto = path;
        for (std::size_t p; (p = resto.find(separador)) != std::string::npos; resto.erase(0, p + 1))
            lugares.emplace_back(resto.substr(0, p));
        lugares.emplace_back(resto);
    }
    for (const fs::path& lugar : lugares) {
        if (lugar.empty()) continue;
        const fs::path candidato = lugar / kArchivoAyuda;
        if (fs::is_regular_file(candidato, error))
            return AnsiString::FromUtf8(fs::absolute(candidato, error).string());
    }
    return AnsiString();
}

// The seven fixed pictures of ImageListEnsayos, one 16 x 16 cell each of one strip: 0 the page that colour
// squares are drawn on, 1 the mark of a file, 2 of the current file, 3 of a rejected test; fuchsia is
// transparent.
void CargarImagenesFijas(TImageList* lista) {
    TBitmap tira;
    tira.setSize(16 * kCantImagenesFijas, 16);
    TCanvas lienzo(&tira);
    lienzo.getBrush()->setColor(clFuchsia);
    lienzo.FillRect(TRect(0, 0, 16 * kCantImagenesFijas, 16));
    auto celda = [&](int n, auto&& pintar) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (const int c = pintar(x, y); c >= 0)
                    lienzo.setPixel(n * 16 + x, y, static_cast<TColor>(c));
    };
    celda(0, [](int x, int y) {
        if (x < 1 || x > 13 || y > 14) return -1;
        return (x == 1 || x == 13 || y == 0 || y == 14) ? 0x404040 : int{clWhite};
    });
    celda(1, [](int x, int y) { return (x >= 5 && x <= 10 && y >= 5 && y <= 10) ? int{clGray} : -1; });
    celda(2, [](int x, int y) {
        const int d = x > 7 ? x - 8 : 0;
        return (x >= 4 && x <= 11 && y >= 4 + d && y <= 11 - d) ? 0x00A000 : -1;
    });
    celda(3, [](int x, int y) {
        return (x >= 3 && x <= 12 && (x - y == 0 || x - y == 1 || x + y == 15 || x + y == 16)) ? 0x0000D0
                                                                                               : -1;
    });
    lista->AddMasked(&tira, clFuchsia);
}

} // namespace

// ---- construction ----

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    // The design's forms set their pointer before their constructor runs.
    Form1 = this;
    CrearComponentes();
    Construir();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
    OnShortCut = [this](TWMKey& m, bool& h) { FormShortCut(m, h); };
}

TForm1::~TForm1() {
    if (VentanaAccion == this) VentanaAccion = nullptr;
    if (VistaArchivos == this) VistaArchivos = nullptr;
    if (VentanaPrincipal == this) VentanaPrincipal = nullptr;
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CrearComponentes() {
    setFormStyle(fsMDIForm);
    SetBounds(0, 0, 1024, 720);

    ControlBar1 = new TControlBar(this);
    ControlBar1->setParent(this);
    ControlBar1->setAlign(alTop);
    ControlBar1->setHeight(80); // three rows of tool bars

    StatusBar2 = new TStatusBar(this);
    StatusBar2->setParent(this);
    StatusBar2->setAlign(alBottom);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setParent(this);
    StatusBar1->setAlign(alBottom);
    for (TStatusBar* barra : {StatusBar1, StatusBar2}) {
        barra->setHeight(30);
        barra->getFont()->setHeight(-16); // the platform's sans-serif face
        for (int i = 0; i < CantPanelesBarra; ++i)
            barra->getPanels()->Add()->setWidth(i + 1 < CantPanelesBarra ? 180 : 50);
    }

    ImageListEnsayos = new TImageList(this);
    CargarImagenesFijas(ImageListEnsayos);

    TreeView = new TTreeView(this);
    TreeView->setParent(this);
    TreeView->setAlign(alLeft);
    TreeView->setWidth(189);
    TreeView->setIndent(19);
    TreeView->setHideSelection(false);
    TreeView->setMultiSelect(true);
    TreeView->setMultiSelectStyle(TMultiSelectStyle() << msControlSelect << msShiftSelect << msSiblingOnly);
    TreeView->setImages(ImageListEnsayos);
    TreeView->setStateImages(ImageListEnsayos);
    TreeView->OnChange = [this](TObject* s, TTreeNode* n) { TreeViewChange(s, n); };
    TreeView->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
        TreeViewMouseDown(s, b, k, x, y);
    };
    TreeView->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
        TreeViewMouseUp(s, b, k, x, y);
    };
    TreeView->OnContextPopup = [this](TObject* s, TPoint p, bool& h) { TreeViewContextPopup(s, p, h); };
    TreeView->OnEditing = [this](TObject* s, TTreeNode* n, bool& a) { TreeViewEditing(s, n, a); };
    TreeView->OnEdited = [this](TObject* s, TTreeNode* n, AnsiString& t) { TreeViewEdited(s, n, t); };
    VistaArchivos = this;
    VentanaPrincipal = this;
    CrearMenusArbol();

    CrearMenuPrincipal();
    CrearToolBars();
    VentanaAccion = this;

    TimerVisual = new TTimer(this);
    TimerVisual->setEnabled(false);
    TimerVisual->setInterval(PeriodoTimerVisualMs);
    TimerVisual->OnTimer = [this](TObject* s) { TimerVisualTimer(s); };

    OpenDialog = new TOpenDialog(this);
    SaveDialog = new TSaveDialog(this);
    PrintDialog = new TPrintDialog(this);
    SaveDialog->setOptions(SaveDialog->getOptions() << ofOverwritePrompt);
    ColorDialog = new TColorDialog(this);
}

void TForm1::Construir() {
    VekGrafFactory::getInstance(Application, this);
    ForceCurrentDirectory = true;
    PrimerResize = true;
    AmortToPosMinPendiente = true;

    TStatusPanel** paneles[2][CantPanelesBarra] = {
        {&PanelModoControl, &PanelFuerzaAmort, &PanelCarreraAmort, &PanelFinCarreraInf, &PanelTemperatura,
         &PanelEstadoAccion},
        {&PanelFrecVel, &PanelFuerzaTrav, &PanelPosTrav, &PanelFinCarreraSup, &PanelEstadoCtrl,
         &PanelValorAccion}};
    TStatusBar* barras[2] = {StatusBar1, StatusBar2};
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < CantPanelesBarra; ++i) {
            *paneles[b][i] = barras[b]->getPanels()->getItem(i);
            (*paneles[b][i])->setWidth(200);
        }

    ArchivoAyuda = BuscarArchivoAyuda();

    Entorno = new TEntorno();
    if (Entorno->Directorio.IsEmpty()) {
        ShowMessage(Mensaje(kMsgSinRuta));
        Application->Terminate();
        return;
    }
    Construido = true;
    // A file that is there but cannot be read is kept aside before anything writes the defaults over it.
    if (!Entorno->Cargar()) {
        ApartarIlegible(Entorno->Directorio + TextosPrograma[kArchivoEntorno]);
        ShowMessage(Format("%s%s, %s%s", kMarco, Literal(kLitSinEntorno), Literal(kLitRestaurados), kMarco));
    }

    // They live to the end of the process, past any main window.
    if (!FiltroFuerza) FiltroFuerza = new TFiltro(CoeficientesFiltroA().data(), kTapsFiltroA, 16);
    if (!FiltroPosicion) FiltroPosicion = new TFiltro(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    if (!FiltroVelocidad) FiltroVelocidad = new TFiltro(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    if (!FiltroTasaFuerza) FiltroTasaFuerza = new TFiltro(CoeficientesFiltroC().data(), kTapsFiltroC, 20);

    ArchivoDefault = new TArchivo(Entorno->Directorio + "Default" + kExtensionKel);
    if (!ArchivoDefault->Cargar()) {
        DefaultApartado = ApartarIlegible(ArchivoDefault->getRuta());
        ShowMessage(
            Format("%s%s, %s%s", kMarco, Literal(kLitSinConfigEnsayo), Literal(kLitRestaurados), kMarco));
    }
    ArchivoDefault->AgregarAlArbol();
    TreeView->setSelected(ArchivoDefault->Nodo);

    CrearMaquinas();
    CrearModulos();
}

void TForm1::CrearMaquinas() {
    for (int i = 0; i < 4; ++i) {
        Maquinas[i] = new TMaquina(Entorno->Directorio, i);
        if (!Maquinas[i]->CargarCfg())
            ShowMessage(Format("%s%s %d, %s%s", kMarco, Literal(kLitSinArchivoMaquina), i + 1,
                               Literal(kLitRestaurados), kMarco));
    }
    TGeneradorMaquinaActiva::Instalar();
    for (int i = 0; i < Entorno->Config.CantMaquinas && i < 4; ++i)
        if (!Maquinas[i]->Conectar())
            ShowMessage(Mensaje(kMsgNoConectaMaquina) + " " + IntToStr(i + 1) + kMarco);
}

void TForm1::CrearModulos() {
    ModuloTemp = new TPyrlo(Entorno->Directorio);
    if (!ModuloTemp->CargarCfg()) ShowMessage(Mensaje(kMsgConfigTemp));
    if ((Entorno->Config.Opciones & kOpcModuloTemperatura) && !ModuloTemp->Conectar())
        ShowMessage(Mensaje(kMsgNoConectaTemp));

    ControlExterno = new TKelCr(Entorno->Directorio);
    if (!ControlExterno->CargarCfg()) ShowMessage(Mensaje(kMsgConfigCaja));
    if ((Entorno->Config.Opciones & kOpcControlExterno) && !ControlExterno->Conectar())
        ShowMessage(Mensaje(kMsgNoConectaCaja));
}

// ---- showing and the first resize ----

void TForm1::FormShow(TObject*) {
    setWindowState(wsMaximized);
}

void TForm1::FormResize(TObject*) {
    if (!Construido) return;
    if (PrimerResize) PrimerAjuste();
    AcomodarLogo();
    ArrangeIcons();
}

void TForm1::PrimerAjuste() {
    PrimerResize = false;
    setCaption(TextosPrograma[kTituloPrograma]);

    Graficos = new TGraficos();
    Graficos->CrearVentanas();
    TAdaptadorGraficosAccion::Instalar();
    TAdaptadorGraficosCiclo::Instalar();
    CrearGrafCurvaTrack = &CrearVentanaCurvaGraf;
    VekGrafFactory* fabrica = VekGrafFactory::getInstance(nullptr, nullptr);
    fabrica->setButtonsToolBar(ToolBarTessaro);
    fabrica->CrearGraficos(Entorno->Config.NombresGraficosLib, Entorno->Config.CantGraficosLib);
    fabrica->PoblarToolBarBotonesVisibles(this);

    CopyData = new TCopyData();
    Impresion = new TImpresion();
    InstalarEnlaceImpresion();

    // The dispatcher first, so the control box never posts to one that does not exist yet.
    ThreadProg = new TThreadProg(false);
    EstadoPrograma = ThreadProg;
    Despachador = ThreadProg;
    ControlExterno->setDestinoComandos(ThreadProg);
    TComandosMaquina::Instalar(ThreadProg, this);
    TComandosArchivo::Instalar(ThreadProg);
    ThreadComu = new TThreadComu(false);

    ActualizarInterfaz();
    TimerVisual->setEnabled(true);
    ForceCurrentDirectory = false;
    setKeyPreview(true);
}

// ---- the machine actions ----

namespace {

TEdit* EditTraversa(TEdit* barra, TEdit* panel) {
    return panel && shell::PanelCtrlTravActivo() ? panel : barra;
}

} // namespace

void TForm1::LimpiarPanelesAccion() {
    PanelEstadoAccion->setText("");
    PanelValorAccion->setText("");
}

// A peak velocity is checked as a frequency with the board's stroke of now; that stroke is stored with it, so
// the cycling commands the frequency that was checked.
bool TForm1::ValidarVelMovAmort(double& valor) {
    double carrera = 0; // no sample yet: no stroke, which refuses a peak velocity
    const int activa = Entorno->Config.MaquinaActiva;
    TMaquina* maquina = activa >= 0 && activa < 4 ? Maquinas[activa] : nullptr;
    if (maquina && !maquina->getCarrera(&carrera)) carrera = 0;
    const bool pico = MenuItemSetVpMovAmort->getChecked();
    if (!TValidacionMov::ValidarVelMovAmort(EditVelMovAmort->getText(), pico, carrera, valor)) return false;
    if (pico) Entorno->Config.CarreraMovCic = carrera;
    return true;
}

// The traverse checks read the jog panel's edits while it is the active form, else the tool bar's; the tool
// bar's edit is rewritten either way.
bool TForm1::ValidarVelMovTrav(double& valor) {
    TEdit* panel = DialogCtrlTrav ? DialogCtrlTrav->Edit_SetVel : nullptr;
    if (!TValidacionMov::ValidarVelMovTrav(EditTraversa(EditVelMovTrav, panel)->getText(), valor))
        return false;
    EditVelMovTrav->setText(TValidacionMov::TextoMostrado(valor));
    return true;
}

bool TForm1::ValidarDesplMovTrav(double& valor) {
    TEdit* panel = DialogCtrlTrav ? DialogCtrlTrav->Edit_SetDespl : nullptr;
    if (!TValidacionMov::ValidarDesplMovTrav(EditTraversa(EditDesplMovTrav, panel)->getText(), valor))
        return false;
    EditDesplMovTrav->setText(TValidacionMov::TextoMostrado(valor));
    return true;
}

bool TForm1::ValidarPosAbsMovTrav(double& valor) {
    TEdit* panel = DialogCtrlTrav ? DialogCtrlTrav->Edit_SetPosAbs : nullptr;
    if (!TValidacionMov::ValidarPosAbsMovTrav(EditTraversa(EditPosAbsMovTrav, panel)->getText(), valor))
        return false;
    EditPosAbsMovTrav->setText(TValidacionMov::TextoMostrado(valor));
    return true;
}

// ---- save-as ----

bool TForm1::GuardarComo(TArchivo* archivo, bool avisarFallo) {
    const AnsiString ext = kExtensionKel;
    SaveDialog->setDefaultExt(ext.SubString(2, ext.Length() - 1));
    SaveDialog->setFilter(shell::FiltroArchivos(ext));
    SaveDialog->setTitle(Texto(kTxtGuardar));
    SaveDialog->setFileName(archivo == ArchivoDefault ? archivo->getNombre()
                                                      : archivo->getDirectorio() + archivo->getNombre());
    if (!SaveDialog->Execute()) return false;
    const AnsiString ruta = SaveDialog->getFileName();

    // The default file stays open at its path: its next save would write over what went there.
    if (shell::MismoArchivo(ruta, ArchivoDefault->getRuta())) {
        ShowMessage(Format(Mensaje(kMsgYaAbierto).c_str(), ArchivoDefault->getNombre()));
        return false;
    }
    // Written first: another open file of that path goes without a question, but only once it is replaced.
    if (!archivo->GuardarComo(ruta)) {
        if (avisarFallo) shell::AvisarNoSePuedeAbrir(ruta);
        return false;
    }
    for (TArchivo* otro : ArchivosAbiertos())
        if (otro != archivo && otro != ArchivoDefault && otro->getRuta() == ruta) delete otro;
    if (archivo == ArchivoDefault)
        archivo->BorrarEnsayos();
    else
        delete archivo;
    return true;
}

void TForm1::setFlags(std::int32_t valor, std::int32_t mascara) {
    if (ThreadProg) ThreadProg->setFlags(valor, mascara);
}

// ---- closing ----

void TForm1::FormClose(TObject*, TCloseAction& Action) {
    if (!Construido) return;
    // Nothing dispatched may run between the questions of the closing.
    if (ThreadProg) ThreadProg->setDescartarComandos(true);
    if (!Cerrar()) {
        Action = caNone;
        if (ThreadProg) ThreadProg->setDescartarComandos(false);
    }
}

bool TForm1::Cerrar() {
    DetenerTodo();
    if (!CerrarOtrosArchivos() || !ResolverArchivoDefault()) return false;
    // Before the files are written: a tool window's own closing puts back the settings and boards it tried.
    TVentanaHerramienta::CerrarTodas();
    if (!GuardarDispositivos() || !GuardarEntorno()) return false;
    DetenerServicios();
    // Before the file, machines, settings and charts: its master-curve copy has series on the charts.
    delete DialogConfigEnsayo;
    DialogConfigEnsayo = nullptr;
    // Before the machines and modules they read.
    TVentanaHerramienta::BorrarTodas();
    BorrarObjetos();
    Construido = false;
    TAdaptadorGraficosAccion::Retirar();
    TAdaptadorGraficosCiclo::Retirar();
    if (CrearGrafCurvaTrack == &CrearVentanaCurvaGraf) CrearGrafCurvaTrack = nullptr;
    if (Graficos) Graficos->DestruirVentanas();
    return true;
}

// The stop-everything command, then the end of every action thread: their last steps and end processing
// still use the files and machines, and run here while we wait.
void TForm1::DetenerTodo() {
    if (ThreadProg) ThreadProg->EjecutarManejador(cpDetenerAll);
    for (const auto& acceso : AccionesMaquina)
        if (TThread* accion = acceso()) accion->WaitFor();
}

void TForm1::AgregarAccionMaquina(std::function<TThread*()> acceso) {
    AccionesMaquina.push_back(std::move(acceso));
}

bool TForm1::CerrarOtrosArchivos() {
    for (TArchivo* archivo : ArchivosAbiertos()) {
        if (archivo == ArchivoDefault) continue;
        if (archivo->getModificado()) {
            const int r =
                Preguntar(Format(Mensaje(kMsgGuardarCambios).c_str(), archivo->getNombre()), MB_YESNO);
            if (r == IDYES) {
                if (!archivo->GuardarComo(archivo->getRuta())) return false;
            } else if (r != IDNO) {
                return false; // closed without an answer
            }
        }
        delete archivo;
    }
    return true;
}

bool TForm1::ResolverArchivoDefault() {
    if (ArchivoDefault->getEnsayos().empty()) {
        // The damaged file is kept aside: its reset takes its place, or every start would report it.
        if (DefaultApartado) ArchivoDefault->Guardar();
        return true;
    }
    const AnsiString pregunta =
        Format("%s\"%s\" %s%s", kMarco, Literal(kLitArchivoDefault), Literal(kLitContieneEnsayos), kMarco);
    const int r = Preguntar(pregunta, MB_YESNOCANCEL);
    if (r == IDYES) {
        if (!GuardarComo(ArchivoDefault)) return false;
        auto copia = std::make_unique<TArchivo>(SaveDialog->getFileName());
        if (!copia->Cargar()) {
            ShowMessage(Format("\"%s\" %s", copia->getNombre(), Literal(kLitNoSePuedeAbrir)));
            return false;
        }
        copia->Guardar();
    } else if (r != IDNO) {
        return false;
    }
    ArchivoDefault->BorrarEnsayos();
    ArchivoDefault->Guardar();
    return true;
}

bool TForm1::GuardarDispositivos() {
    for (TMaquina* maquina : Maquinas)
        if (!maquina->GuardarCfg()) {
            ShowMessage(Mensaje(kMsgNoGuardaMaquina));
            if (!SalirIgual()) return false;
        }
    if (!ModuloTemp->GuardarCfg()) {
        ShowMessage(Mensaje(kMsgNoGuardaTemp));
        if (!SalirIgual()) return false;
    }
    if (!ControlExterno->GuardarCfg()) {
        ShowMessage(Mensaje(kMsgNoGuardaCaja));
        if (!SalirIgual()) return false;
    }
    return true;
}

bool TForm1::GuardarEntorno() {
    if (GrafTabla) GrafTabla->GuardarAnchoColumnas();
    // Guardar tells the user of a failure itself.
    return Entorno->Guardar() || SalirIgual();
}

// The timer first: its tick reads the devices the threads serve.
void TForm1::DetenerServicios() {
    TimerVisual->setEnabled(false);
    for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)})
        if (servicio) {
            servicio->Terminate();
            servicio->WaitFor();
        }
}

void TForm1::BorrarObjetos() {
    delete ArchivoDefault;
    ArchivoDefault = nullptr;
    delete ControlExterno;
    ControlExterno = nullptr;
    delete ModuloTemp;
    ModuloTemp = nullptr;
    TGeneradorMaquinaActiva::Retirar();
    for (TMaquina*& maquina : Maquinas) {
        delete maquina;
        maquina = nullptr;
    }
    delete Entorno;
    Entorno = nullptr;
}
