#pragma once
// The main window: the MDI frame that owns every long-lived object of the program. Its constructor creates
// the settings, the filters, the default file, the machines and the two modules, telling the user of each
// failed step and going on with defaults; its first resize creates the charts' objects and starts the two
// service threads; its closing stops every motion, settles the unsaved files with the user, stores the
// device and settings files, stops the threads and deletes the objects. The user can abort the closing at
// several points; the program then keeps running with what the earlier steps did.

#include "machine/VentanaAccion.h"
#include "platform/vcl/ControlBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Gauges.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/TreeView.h"
#include "records/VistaArchivos.h"

#include <functional>
#include <vector>

class TArchivo;

class TForm1 : public TForm, public TVistaArchivos, public TVentanaAccion {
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

    // The move parameters the operator types, in display units, and the action's progress.
    TMainMenu* MainMenu1;
    TMenuItem* MenuAccionMaq;
    TMenuItem* MenuItemSetVpMovAmort; // ticked: EditVelMovAmort holds a peak velocity, not a frequency
    TToolBar* ToolBarEnsayo;
    TToolBar* ToolBarAmort;
    TToolBar* ToolBarTrav;
    TCGauge* Progreso;
    TEdit* EditVelMovAmort;
    TEdit* EditVelMovTrav;
    TEdit* EditDesplMovTrav;
    TEdit* EditPosAbsMovTrav;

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
    void TreeViewChange(TObject* Sender, TTreeNode* Node);
    void TimerVisualTimer(TObject* Sender);

    // Save-as of an open file through SaveDialog; the chosen path stays in SaveDialog's file name. The
    // default file then loses its tests; any other file is closed (the caller reopens the written one). False
    // when cancelled or when the write failed, with the file unchanged.
    bool GuardarComo(TArchivo* archivo);
    // Captions and visibility of the whole window in the current language.
    void ActualizarInterfaz();

    // The move-parameter checks of the dispatcher's move commands: false after the check's message, or the
    // value in metric units. The traverse ones store it in the settings and rewrite their edit.
    bool ValidarVelMovAmort(double& valor);
    bool ValidarVelMovTrav(double& valor);
    bool ValidarDesplMovTrav(double& valor);
    bool ValidarPosAbsMovTrav(double& valor);

    // The set-up menu items and the analog sensor items (shell/MenuConfigMaq.cpp): each shows its dialog.
    void MenuItem_SetConf_DispClick(TObject* Sender);
    void MenuItem_SetConf_DispAnaClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsPosClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsFueClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_FlagsCtrlClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_CtrlPosClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_CtrlFueClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_RefDriveClick(TObject* Sender);
    void MenuItem_SetConf_MovLin_LimitsClick(TObject* Sender);
    void MenuItem_SetConf_MovCic_CarreraMinClick(TObject* Sender);
    void MenuItem_Track_DetecMinMaxClick(TObject* Sender);
    void MostrarDialogoConfiguracionSensorAnalogico(int sensor);

    // What the machine actions show here.
    void LimpiarPanelesAccion() override;
    void setProgreso(int posicion) override { Progreso->setProgress(posicion); }
    int getProgresoMax() override { return Progreso->getMaxValue(); }
    void setProgresoMax(int maximo) override { Progreso->setMaxValue(maximo); }
    void setAmortToPosMinPendiente(bool pendiente) override { AmortToPosMinPendiente = pendiente; }

    // How to reach one class of machine-action threads: the running or the last ended one, or null. The
    // closing waits for every one that exists before it deletes the files, machines and settings they use.
    // Set by the machine-action commands.
    void AgregarAccionMaquina(std::function<TThread*()> acceso);

    // The tree of open files, as the file, test and cycle objects keep their nodes in it.
    TTreeView* getTreeView() override { return TreeView; }
    TImageList* getImageListEnsayos() override { return ImageListEnsayos; }
    TTreeNode* getNodoArchivoActual() override { return NodoArchivoActual; }
    void BorrarImagenListaEnsayos(int indice) override;

private:
    void CrearComponentes();
    void CrearControlesAccion();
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

    // The open files in tree order, the default file first.
    std::vector<TArchivo*> ArchivosAbiertos() const;

    // Construction got past the program directory and the closing has not ended: otherwise resizing and
    // closing do nothing.
    bool Construido = false;
    AnsiString ArchivoAyuda;
    std::vector<std::function<TThread*()>> AccionesMaquina;
};

extern TForm1* Form1;
