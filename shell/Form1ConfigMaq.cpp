// The analog module's calibration and sensor items. The sensor items open their dialog through
// MostrarDialogoConfiguracionSensorAnalogico (MenuConfigMaq.cpp); the calibration dialog comes with the
// calibration dialogs, and until then its items are a seam that opens nothing.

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

// TDialogCalibAna(Application, 10, canal, SistUnidades row 3 of the current unit system), captioned "%s %d"
// of TextosLiterales row 382 and the channel, shown modally and kept in DialogCalibAna meanwhile.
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
