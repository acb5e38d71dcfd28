#pragma once
// The main window: the MDI frame that owns every long-lived object of the program. Its constructor creates
// the settings, the filters, the default file, the machines and the two modules, telling the user of each
// failed step and going on with defaults; its first resize creates the charts' objects and starts the two
// service threads; its closing stops every motion, settles the unsaved files with the user, stores the
// device and settings files, stops the threads and deletes the objects. The user can abort the closing at
// several points; the program then keeps running with what the earlier steps did.
//
// The tree of open files on its left decides the current file, which the file commands and the start of a
// test act on, and offers the file and test commands in four context menus (Form1Arbol.cpp).

#include "machine/VentanaAccion.h"
#include "platform/vcl/ColorDialog.h"
#include "platform/vcl/ControlBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Gauges.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/TreeView.h"
#include "records/VistaArchivos.h"
#include "test_dialogs/VentanaPrincipal.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TArchivo;
class TEnsayo;

class TForm1 : public TForm, public TVistaArchivos, public TVentanaAccion, public TVentanaPrincipal {
public:
    static constexpr int CantPanelesBarra = 6;
    static constexpr unsigned PeriodoTimerVisualMs = 200;
    static constexpr int ProgresoMaxInicial = 30000;

    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // Components.
    TControlBar* ControlBar1;
    TToolBar* ToolBarTessaro; // receives the charting library's graph buttons
    TStatusBar* StatusBar1;
    TStatusBar* StatusBar2;
    TImageList* ImageListEnsayos;
    TTreeView* TreeView;
    TTimer* TimerVisual;
    TOpenDialog* OpenDialog;
    TSaveDialog* SaveDialog;
    // The printer of the report: its Execute is the report's first step.
    TPrintDialog* PrintDialog;
    TColorDialog* ColorDialog; // file and test colours

    // The tree's context menus; the tree shows them itself, none pops up on its own.
    TPopupMenu* PopupMenuArchivo;        // a file other than the default file
    TPopupMenu* PopupMenuUntitled;       // the default file
    TPopupMenu* PopupMenuEnsayo;         // one test
    TPopupMenu* PopupMenuEnsMultiSelect; // several tests; also the main window's own menu
    TMenuItem* PopupMenuArchInfo;
    TMenuItem* PopupMenuArchPatronVisible;
    TMenuItem* PopupMenuArchCurvasArchVisible;
    TMenuItem* PopupMenuArchCurvasArchPuntosOn;
    TMenuItem* PopupMenuArchCurvasArchColor;
    TMenuItem* PopupMenuArchVer;
    TMenuItem* PopupMenuArchOcultar;
    TMenuItem* PopupMenuArchGuardar;
    TMenuItem* PopupMenuArchGuardarComo;
    TMenuItem* PopupMenuArchExportar;
    TMenuItem* PopupMenuArchReportar;
    TMenuItem* PopupMenuArchPegar;
    TMenuItem* PopupMenuArchDeleteAllTests;
    TMenuItem* PopupMenuArchCerrar;
    TMenuItem* PopupMenuUntitledConfigEns;
    TMenuItem* PopupMenuUntitledPatronVisible;
    TMenuItem* PopupMenuUntitledCurvasArchVisible;
    TMenuItem* PopupMenuUntitledCurvasArchPuntosOn;
    TMenuItem* PopupMenuUntitledCurvasArchColor;
    TMenuItem* PopupMenuUntitledVer;
    TMenuItem* PopupMenuUntitledOcultar;
    TMenuItem* PopupMenuUntitledGuardarComo;
    TMenuItem* PopupMenuUntitledExportar;
    TMenuItem* PopupMenuUntitledReportar;
    TMenuItem* PopupMenuUntitledPegar;
    TMenuItem* PopupMenuUntitledDeleteAllTests;
    TMenuItem* PopupMenuEnsInfo;
    TMenuItem* PopupMenuEnsVisible;
    TMenuItem* PopupMenuEnsPuntos;
    TMenuItem* PopupMenuEnsColor;
    TMenuItem* PopupMenuEnsCopiar;
    TMenuItem* PopupMenuEnsBorrar;
    TMenuItem* PopupMenuEnsMultiSelectShow;
    TMenuItem* PopupMenuEnsMultiSelectHide;
    TMenuItem* PopupMenuEnsMultiSelectCopiar;
    TMenuItem* PopupMenuEnsMultiSelectDelete;

    // The main menu (Form1Menu.cpp): nine menus, their items and the shortcuts of the items.
    TMainMenu* MainMenu1;
    TMenuItem* MenuArch;
    TMenuItem* MenuItemAbrir;
    TMenuItem* MenuItemGuardar;
    TMenuItem* MenuItemGuardarComo;
    TMenuItem* MenuItemGuardarTodo;
    TMenuItem* MenuItemImportar;
    TMenuItem* MenuItemImprimir;
    TMenuItem* MenuItemSalir;
    TMenuItem* MenuMedicion;
    TMenuItem* MenuItemMedirFuerzaAmort;
    TMenuItem* MenuItem_InvFueAmort;
    TMenuItem* MenuItemMedirFuerzaTrav;
    TMenuItem* MenuItem_InvFueTrav;
    TMenuItem* MenuItemTrav_SetTaraPos;
    TMenuItem* MenuItem_InvPosTrav;
    TMenuItem* MenuItem_Track_DetecMinMax;
    TMenuItem* MenuItemPyrloMedir;
    TMenuItem* MenuEnsayo;
    TMenuItem* MenuItemConfigEns;
    TMenuItem* MenuItemComenzarEns;
    TMenuItem* MenuItemDetenerEns;
    TMenuItem* MenuAccionMaq;
    TMenuItem* MenuItemSetVpMovAmort; // ticked: EditVelMovAmort holds a peak velocity, not a frequency
    TMenuItem* MenuItemRtPlotEnabled;
    TMenuItem* MenuItemClearRtPlot;
    TMenuItem* MenuItemCerarFueCicAmort;
    TMenuItem* MenuItemAmortToPosMin;
    TMenuItem* MenuItemCiclarAmort;
    TMenuItem* MenuItemDetenerAmort;
    TMenuItem* MenuItemBuscarCeroPosTrav;
    TMenuItem* MenuItemAbrirPanelCtrlTrav;
    TMenuItem* MenuItemBajarTrav;
    TMenuItem* MenuItem_Panel_BajarTrav; // hidden: the jog panel's Down key
    TMenuItem* MenuItemSubirTrav;
    TMenuItem* MenuItem_Panel_SubirTrav; // hidden: the jog panel's Up key
    TMenuItem* MenuItemTravToPosAbs;
    TMenuItem* MenuItemDetenerTrav;
    TMenuItem* MenuItemDetenerAll;
    TMenuItem* Menu_ConfigMaq;
    TMenuItem* MenuItem_ConexionAdq;
    TMenuItem* MenuItemConexionPyrlo;
    TMenuItem* MenuItemConexionKelCr;
    TMenuItem* MenuItem_SetConf_Disp;
    TMenuItem* MenuItemMaqCalibFuerza;
    TMenuItem* MenuItemMaqCalibPosAmort;
    TMenuItem* MenuItemMaqCalibPosTrav;
    TMenuItem* MenuItemPyrloCalib;
    TMenuItem* MenuItemMaqConfParam;
    TMenuItem* MenuItem_SetConf_MovCic_CarreraMin;
    TMenuItem* MenuItem_SetConf_MovLin_FlagsPos;
    TMenuItem* MenuItem_SetConf_MovLin_FlagsFue;
    TMenuItem* MenuItem_SetConf_MovLin_FlagsCtrl;
    TMenuItem* MenuItem_SetConf_MovLin_CtrlPos;
    TMenuItem* MenuItem_SetConf_MovLin_CtrlFue;
    TMenuItem* MenuItem_SetConf_MovLin_RefDrive;
    TMenuItem* MenuItem_SetConf_MovLin_Limits;
    TMenuItem* MenuItem_SetConf_Default;
    TMenuItem* Menu_ConfigAna;
    TMenuItem* MenuItem_SetConf_DispAna;
    TMenuItem* MenuItem_SetCalib_Ana0;
    TMenuItem* MenuItem_SetCalib_Ana1;
    TMenuItem* MenuItem_SetCalib_Ana2;
    TMenuItem* MenuItem_SetCalib_Ana3;
    TMenuItem* MenuItem_SetConf_FlagsAna0;
    TMenuItem* MenuItem_SetConf_FlagsAna1;
    TMenuItem* MenuItem_SetConf_FlagsAna2;
    TMenuItem* MenuItem_SetConf_FlagsAna3;
    TMenuItem* MenuEntorno;
    TMenuItem* MenuItemConfigEntorno;
    TMenuItem* MenuItemIdioma;
    TMenuItem* MenuItem_SistUnidades;
    TMenuItem* MenuItemSetEscalasGraf_EnsDin;
    TMenuItem* MenuItemSetEscalasGraf_EnsEst;
    TMenuItem* MenuVentana;
    TMenuItem* MenuItemVentanaCascade;
    TMenuItem* MenuItemVentanaTile;
    TMenuItem* MenuAyuda;
    TMenuItem* MenuItemAyudaContenido; // hidden, does nothing
    TMenuItem* MenuItemAyudaAcercaDe;

    // The graph windows' items of the Window menu and their buttons, by graph id.
    static constexpr int CantGraficos = 20;
    TMenuItem* MenuItemGraf[CantGraficos];
    TToolButton* ToolButtonGraf[CantGraficos];

    // The tool bars in ControlBar1, their buttons and the move parameters typed there, in display units.
    TToolBar* ToolBarEnsayo;
    TToolButton* ToolButtonAbrir;
    TToolButton* ToolButtonGuardar;
    TToolButton* ToolButtonGuardarTodo;
    TToolButton* ToolButtonImprimir;
    TToolButton* ToolButtonConfigEns;
    TToolButton* ToolButtonComenzarEns;
    TCGauge* Progreso;
    TToolButton* ToolButtonDetenerEns;
    TToolBar* ToolBarAmort;
    TToolButton* ToolButtonAmortToPosMin;
    TLabel* LabelVelMovAmort;
    TEdit* EditVelMovAmort;
    TToolButton* ToolButtonSetVpMovAmort;
    TToolButton* ToolButtonRtPlotEnabled;
    TToolButton* ToolButtonCerarFueCicAmort;
    TToolButton* ToolButtonClearRtPlot;
    TToolButton* ToolButtonCiclarAmort;
    TToolButton* ToolButtonDetenerAmort;
    TToolBar* ToolBarGraficos;
    TToolBar* ToolBarTrav;
    TToolButton* ToolButtonBuscarCeroPosTrav;
    TToolButton* ToolButtonAbrirPanelCtrlTrav;
    TLabel* LabelVelMovTrav;
    TEdit* EditVelMovTrav;
    TLabel* LabelDesplMovTrav;
    TEdit* EditDesplMovTrav;
    TToolButton* ToolButtonBajarTrav;
    TToolButton* ToolButtonSubirTrav;
    TLabel* LabelPosAbsMovTrav;
    TEdit* EditPosAbsMovTrav;
    TToolButton* ToolButtonTravToPosAbs;
    TToolButton* ToolButtonDetenerTrav;
    TToolBar* ToolBar_ConexionActiva;
    TLabel* Label_ConexionActiva;
    TComboBox* ComboBox_ConexionActiva;
    TImageList* ImageListToolBarEnsayo;
    TImageList* ImageListToolBarAmort;
    TImageList* ImageListToolBarGraficos;
    TImageList* ImageListToolBarTrav;
    TImage* ImageLogo; // the maker's logo at the right end of the control bar

    // True until the first resize has run the one-time set-up.
    bool PrimerResize = true;
    // The shock actuator must go to its lowest point before the next frequency test.
    bool AmortToPosMinPendiente = true;

    // Panels 0 to 5 of StatusBar1, then of StatusBar2.
    TStatusPanel* PanelModoControl = nullptr;
    TStatusPanel* PanelFuerzaAmort = nullptr;
    TStatusPanel* PanelCarreraAmort = nullptr;
    TStatusPanel* PanelFinCarreraInf = nullptr;
    TStatusPanel* PanelTemperatura = nullptr;
    TStatusPanel* PanelEstadoAccion = nullptr;
    TStatusPanel* PanelFrecVel = nullptr;
    TStatusPanel* PanelFuerzaTrav = nullptr;
    TStatusPanel* PanelPosTrav = nullptr;
    TStatusPanel* PanelFinCarreraSup = nullptr;
    TStatusPanel* PanelEstadoCtrl = nullptr;
    TStatusPanel* PanelValorAccion = nullptr;

    // Top-level node of the current file; null when nothing is selected.
    TTreeNode* NodoArchivoActual = nullptr;

    // The help file found at start-up along the current directory and the PATH; empty when none.
    AnsiString getArchivoAyuda() const { return ArchivoAyuda; }

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDeactivate(TObject* Sender);
    void TimerVisualTimer(TObject* Sender);

    // The tree of open files: the current file, selection by mouse, renaming and the context menus.
    void TreeViewChange(TObject* Sender, TTreeNode* Node);
    void TreeViewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TreeViewMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TreeViewContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void TreeViewEditing(TObject* Sender, TTreeNode* Node, bool& AllowEdit);
    void TreeViewEdited(TObject* Sender, TTreeNode* Node, AnsiString& S);
    void PopupMenuArchivoPopup(TObject* Sender);
    void PopupMenuUntitledPopup(TObject* Sender);
    void PopupMenuEnsayoPopup(TObject* Sender);
    void PopupMenuEnsMultiSelectPopup(TObject* Sender);
    void PopupMenuArchInfoClick(TObject* Sender);
    void PopupMenuArchPatronVisibleClick(TObject* Sender);
    void PopupMenuArchCurvasArchVisibleClick(TObject* Sender);
    void PopupMenuArchCurvasArchPuntosOnClick(TObject* Sender);
    void PopupMenuArchCurvasArchColorClick(TObject* Sender);
    void PopupMenuArchVerClick(TObject* Sender);
    void PopupMenuArchOcultarClick(TObject* Sender);
    void PopupMenuArchGuardarClick(TObject* Sender);
    void PopupMenuEnsInfoClick(TObject* Sender);
    void PopupMenuEnsVisibleClick(TObject* Sender);
    void PopupMenuEnsPuntosClick(TObject* Sender);
    void PopupMenuEnsColorClick(TObject* Sender);
    void PopupMenuEnsCopiarClick(TObject* Sender);
    void PopupMenuEnsMultiSelectShowClick(TObject* Sender);
    void PopupMenuEnsMultiSelectHideClick(TObject* Sender);

    // The file of NodoArchivoActual; null when nothing is selected.
    TArchivo* getArchivoActual() const;
    // The open files in tree order, the default file first.
    std::vector<TArchivo*> ArchivosAbiertos() const;

    // Save-as of an open file through SaveDialog; the chosen path stays in SaveDialog's file name. The
    // default file then loses its tests; any other file is closed (the caller reopens the written one), and
    // so is every other open file of that path. False when cancelled, when the path is the default file's
    // own (refused with a message) or when the write failed, with every file as it was; avisarFallo tells
    // the user of a failed write.
    bool GuardarComo(TArchivo* archivo, bool avisarFallo);
    bool GuardarComo(TArchivo* archivo) override { return GuardarComo(archivo, false); }
    // Captions and visibility of the whole window in the current language.
    void ActualizarInterfaz() override;
    void ActualizarTextos();
    // The captions of the tree's context menus, and the texts of the tree's nodes.
    void ActualizarTextosPopup();
    void ActualizarTextosArbol();

    // The move-parameter checks of the dispatcher's move commands: false after the check's message, or the
    // value in metric units. The traverse ones store it in the settings and rewrite their edit.
    bool ValidarVelMovAmort(double& valor);
    bool ValidarVelMovTrav(double& valor);
    bool ValidarDesplMovTrav(double& valor);
    bool ValidarPosAbsMovTrav(double& valor);

    // What the menu items, tool buttons and shortcuts do at once (Form1Menu.cpp); most post a command.
    void ArchGuardarClick(TObject* Sender);
    void MenuItemSalirClick(TObject* Sender);
    void MenuItem_InvFueAmortClick(TObject* Sender);
    void MenuItem_InvFueTravClick(TObject* Sender);
    void MenuItem_InvPosTravClick(TObject* Sender);
    void MenuItemComenzarEnsClick(TObject* Sender);
    void MenuItemSetVpMovAmortClick(TObject* Sender);
    void MenuItemRtPlotEnabledClick(TObject* Sender);
    void MenuItemClearRtPlotClick(TObject* Sender);
    void MenuItemCerarFueCicAmortClick(TObject* Sender);
    void MenuItemAmortToPosMinClick(TObject* Sender);
    void MenuItemCiclarAmortClick(TObject* Sender);
    void MenuItemBuscarCeroPosTravClick(TObject* Sender);
    void MenuItemBajarTravClick(TObject* Sender);
    void MenuItem_Panel_BajarTravClick(TObject* Sender);
    void MenuItemSubirTravClick(TObject* Sender);
    void MenuItem_Panel_SubirTravClick(TObject* Sender);
    void MenuItemTravToPosAbsClick(TObject* Sender);
    void MenuItem_SetConf_DefaultClick(TObject* Sender);
    void MenuItemVentanaCascadeClick(TObject* Sender);
    void MenuItemVentanaTileClick(TObject* Sender);
    // The graph window's item or button: raises a shown window, maximized when it was already active.
    void MenuItemGrafClick(int idGrafico);
    void ComboBox_ConexionActivaChange(TObject* Sender);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void FormConstrainedResize(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight);
    // The set-up items open their dialogs at once on the active machine (MenuConfigMaq.cpp; the analog
    // calibration and sensor items in Form1ConfigMaq.cpp).
    void MenuItem_SetConf_DispAnaClick(TObject* Sender);
    void MenuItem_Track_DetecMinMaxClick(TObject* Sender);
    void MenuItem_SetConf_DispClick(TObject* Sender);
    void MenuItem_SetConf_MovCic_CarreraMinClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsPosClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsFueClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsCtrlClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_CtrlPosClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_CtrlFueClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_RefDriveClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_LimitsClick(TObject* Sender);
    void MenuItem_SetCalib_AnaClick(TObject* Sender);
    void MenuItem_SetConf_FlagsAnaClick(TObject* Sender);
    void MostrarDialogoConfiguracionSensorAnalogico(int sensor);
    // The analog-input calibration items, channels 0 to 3 (shell/MenuConfigMaq.cpp).
    void MenuItem_SetCalib_Ana0Click(TObject* Sender);
    void MenuItem_SetCalib_Ana1Click(TObject* Sender);
    void MenuItem_SetCalib_Ana2Click(TObject* Sender);
    void MenuItem_SetCalib_Ana3Click(TObject* Sender);

    // The main window refresh (Form1Interfaz.cpp), beside ActualizarInterfaz and ActualizarTextos above.
    void ActualizarTextosMenu();
    void ActualizarHintsGraficos();
    void ActualizarMenuVentana();
    void ConstruirMenuVentana();
    void ActualizarVisibilidad();
    void AcomodarToolBars();
    // The logo at the right end of the control bar, also after every resize.
    void AcomodarLogo();
    void ActualizarBotonesOpciones();
    void ActualizarMovAmort();
    void ActualizarMovTrav();
    void ActualizarConexionActiva();
    void ActualizarLabelVelMovAmort();

    // The steps of the monitoring timer (Form1Monitor.cpp), each on the values read at the tick's start.
    void HabilitarMenusArchivo();
    void ActualizarMenusInversion();
    void HabilitarMenusEnsayo(int estado);
    void HabilitarMenusAccionMaq(int estado, std::uint32_t flagsMovimiento);
    void HabilitarMenusConfig(int estado);
    void HabilitarMenusTiempoReal(std::uint32_t flagsMovimiento);
    // modelo: the active machine's connected model, -1 when not connected.
    void ActualizarBarrasEstado(std::uint32_t flagsMovimiento, int modelo);
    // Every open file whose count or time rule is due, silently; a failed one is tried again next tick.
    void Autoguardar();

    // What the machine actions show here.
    void LimpiarPanelesAccion() override;
    void setTextoEstadoAccion(const AnsiString& texto) override { PanelEstadoAccion->setText(texto); }
    void setTextoFrecVel(const AnsiString& texto) override { PanelFrecVel->setText(texto); }
    void setTextoValorAccion(const AnsiString& texto) override { PanelValorAccion->setText(texto); }
    void setProgreso(int posicion) override { Progreso->setProgress(posicion); }
    int getProgresoMax() override { return Progreso->getMaxValue(); }
    void setProgresoMax(int maximo) override { Progreso->setMaxValue(maximo); }
    void setAmortToPosMinPendiente(bool pendiente) override { AmortToPosMinPendiente = pendiente; }

    // How to reach one class of machine-action threads: the running or the last ended one, or null. The
    // closing waits for every one that exists before it deletes the files, machines and settings they use.
    // Set by the machine-action commands.
    void AgregarAccionMaquina(std::function<TThread*()> acceso);

    // What the test configuration and information dialogs use of it and of the dispatcher.
    AnsiString getRutaGuardada() override { return SaveDialog->getFileName(); }
    void setFlags(std::int32_t valor, std::int32_t mascara) override;
    TOpenDialog* getOpenDialog() override { return OpenDialog; }

    // The tree of open files, as the file, test and cycle objects keep their nodes in it.
    TTreeView* getTreeView() override { return TreeView; }
    TImageList* getImageListEnsayos() override { return ImageListEnsayos; }
    TTreeNode* getNodoArchivoActual() override { return NodoArchivoActual; }
    void BorrarImagenListaEnsayos(int indice) override;

private:
    void CrearComponentes();
    void CrearMenuPrincipal();
    void CrearToolBars();
    void CrearMenusArbol();
    void Construir();
    void CrearMaquinas();
    void CrearModulos();
    void PrimerAjuste();

    bool Cerrar();
    void DetenerTodo();
    bool CerrarOtrosArchivos();
    bool ResolverArchivoDefault();
    bool GuardarDispositivos();
    bool GuardarEntorno();
    void DetenerServicios();
    void BorrarObjetos();

    // The test of the tree's selected node; null when that is no test.
    TEnsayo* getEnsayoSeleccionado() const;
    // The tests of the selected nodes, the last selected first.
    std::vector<TEnsayo*> EnsayosSeleccionados() const;

    // Construction got past the program directory and the closing has not ended: otherwise resizing and
    // closing do nothing.
    bool Construido = false;
    // The default file on disk could not be read and was kept aside: the closing writes its reset.
    bool DefaultApartado = false;
    AnsiString ArchivoAyuda;
    std::vector<std::function<TThread*()>> AccionesMaquina;
    // The tool buttons that share their item's click, and so show its caption as their hint.
    std::vector<std::pair<TToolButton*, TMenuItem*>> BotonesDeItems;
};

extern TForm1* Form1;
