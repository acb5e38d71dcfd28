// The items that open the machine set-up and analog-sensor dialogs on the active machine, in the GUI
// thread. Each dialog is created for one use with the application as owner, kept in its program-wide pointer
// while it is shown modally, then deleted and the pointer cleared. The dialogs come with the set-up dialogs'
// folder; until then each item is a seam that opens nothing, and says what its dialog needs.

#include "shell/Form1.h"

namespace {

// The analog channel or sensor 0 to 3 of one of four items; -1 for another sender.
int Numero(TObject* sender, TMenuItem* a, TMenuItem* b, TMenuItem* c, TMenuItem* d) {
    const TMenuItem* items[] = {a, b, c, d};
    for (int n = 0; n < 4; ++n)
        if (items[n] == sender) return n;
    return -1;
}

} // namespace

// TDialog_SetConf_Track_DetecMinMax(Application), kept in Dialog_SetConf_Track_DetecMinMax.
void TForm1::MenuItem_Track_DetecMinMaxClick(TObject*) {}

// TDialog_SetConf_Disp(0), the controller board: its only constructor argument is the device number. Kept in
// Dialog_SetConf_Disp.
void TForm1::MenuItem_SetConf_DispClick(TObject*) {}

// TDialog_SetConf_MovCic_CarreraMin(Application).
void TForm1::MenuItem_SetConf_MovCic_CarreraMinClick(TObject*) {}

// TDialog_SetConf_MovLin_FlagsPos(Application).
void TForm1::MenuItem_SetConf_MovLin_FlagsPosClick(TObject*) {}

// TDialog_SetConf_FlagsFue(Application), captioned "%s - %s" of TextosLiterales rows 339 ("Linear motion")
// and 369 ("Force sensor") before it is shown.
void TForm1::MenuItem_SetConf_MovLin_FlagsFueClick(TObject*) {}

// TDialog_SetConf_MovLin_FlagsCtrl(Application).
void TForm1::MenuItem_SetConf_MovLin_FlagsCtrlClick(TObject*) {}

// TDialog_SetConf_MovLin_CtrlPos(Application).
void TForm1::MenuItem_SetConf_MovLin_CtrlPosClick(TObject*) {}

// TDialog_SetConf_MovLin_CtrlFue(Application).
void TForm1::MenuItem_SetConf_MovLin_CtrlFueClick(TObject*) {}

// TDialog_SetConf_MovLin_RefDrive(Application).
void TForm1::MenuItem_SetConf_MovLin_RefDriveClick(TObject*) {}

// TDialog_SetConf_MovLin_Limits(Application).
void TForm1::MenuItem_SetConf_MovLin_LimitsClick(TObject*) {}

// TDialog_SetConf_Disp(255), the analog module, kept in Dialog_SetConf_Disp.
void TForm1::MenuItem_SetConf_DispAnaClick(TObject*) {}

// TDialogCalibAna(Application, 10, canal, SistUnidades row 3 of the current unit system), captioned "%s %d"
// of TextosLiterales row 382 and the channel.
void TForm1::MenuItem_SetCalib_AnaClick(TObject* Sender) {
    const int canal = Numero(Sender, MenuItem_SetCalib_Ana0, MenuItem_SetCalib_Ana1, MenuItem_SetCalib_Ana2,
                             MenuItem_SetCalib_Ana3);
    (void)canal;
}

void TForm1::MenuItem_SetConf_FlagsAnaClick(TObject* Sender) {
    const int sensor = Numero(Sender, MenuItem_SetConf_FlagsAna0, MenuItem_SetConf_FlagsAna1,
                              MenuItem_SetConf_FlagsAna2, MenuItem_SetConf_FlagsAna3);
    if (sensor >= 0) MostrarDialogoConfiguracionSensorAnalogico(sensor);
}

// TDialog_SetConf_FlagsAna(Application, 10, sensor); the dialog's caption and that of its GroupBox1 both
// "%s %d" of TextosLiterales row 383 and the sensor.
void TForm1::MostrarDialogoConfiguracionSensorAnalogico(int) {}
