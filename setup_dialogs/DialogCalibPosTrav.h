#pragma once
// The traverse position calibration of the active machine: its position factor corrected from a measured
// move. Start applies the typed factor to the board as a trial and asks the dispatcher for the calibration
// move (the settings' calibration velocity and displacement, which Start writes); the traverse action
// reports where the move ended, and the window shows the displacement the sensor saw. The operator types
// the displacement measured outside; Calculate proposes actual / sensed x the factor of the last Start.
// OK stores the factor on the board and the move's values in the settings file; any other close makes the
// board reload its stored configuration and puts the settings' values back.
//
// A modeless tool window, so that the move can run while it is shown; while it exists it is the window the
// calibration moves report to.

#include "machine/CalibracionTrav.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/MaquinaVentana.h"
#include "setup_dialogs/ValoresMostrados.h"
#include "setup_dialogs/VentanaHerramienta.h"

class TDialogCalibPosTrav : public TVentanaHerramienta, public TCalibracionTrav {
public:
    explicit TDialogCalibPosTrav(TComponent* owner);
    ~TDialogCalibPosTrav() override;

    TPanel* Panel_NoValidConf;
    TGroupBox* GroupBox1;
    TLabel* LabelVelTrav;
    TEdit* EditVelTrav;
    TGroupBox* GroupBoxCalcFactor;
    TLabel* LabelDespDeseado;
    TEdit* EditDespDeseado;
    TButton* ButtonInitEnsFactor;
    TLabel* LabelDespSensado;
    TEdit* EditDespSensado;
    TLabel* LabelDespReal;
    TEdit* EditDespReal;
    TButton* ButtonCalcFactor;
    TGroupBox* GroupBoxParam;
    TLabel* LabelFactor;
    TEdit* EditFactor;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonInitEnsFactorClick(TObject* Sender);
    void ButtonCalcFactorClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
    void ButtonCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The end of a calibration move: the net traverse position (mm) where it ended.
    void MostrarDesplazamientoSensado(double posicionFinal) override;

    double getFactor() const { return Factor; }
    double getPosicionInicial() const { return PosicionInicial; }

private:
    // Factor, velocity and displacement (metric) as typed; false after the message of the first that fails.
    bool Validar(double& factor, double& velocidad, double& desplazamiento);

    TMaquinaVentana Maquina;
    TValoresMostrados Valores;
    double Factor = 0;
    double VelocidadInicial = 0;      // the settings' calibration velocity when the window was made, mm/s
    double DesplazamientoInicial = 0; // and displacement, mm
    double PosicionInicial = 0;       // where the last move started, mm
};

extern TDialogCalibPosTrav* DialogCalibPosTrav;
