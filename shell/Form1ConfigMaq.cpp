// The analog module's calibration and sensor items, each group sharing one handler that finds the channel
// from its sender; the dialogs open through the openers of MenuConfigMaq.cpp.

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

void TForm1::MenuItem_SetCalib_AnaClick(TObject* Sender) {
    switch (Numero(Sender, MenuItem_SetCalib_Ana0, MenuItem_SetCalib_Ana1, MenuItem_SetCalib_Ana2,
                   MenuItem_SetCalib_Ana3)) {
    case 0: MenuItem_SetCalib_Ana0Click(Sender); break;
    case 1: MenuItem_SetCalib_Ana1Click(Sender); break;
    case 2: MenuItem_SetCalib_Ana2Click(Sender); break;
    case 3: MenuItem_SetCalib_Ana3Click(Sender); break;
    default: break;
    }
}

void TForm1::MenuItem_SetConf_FlagsAnaClick(TObject* Sender) {
    const int sensor = Numero(Sender, MenuItem_SetConf_FlagsAna0, MenuItem_SetConf_FlagsAna1,
                              MenuItem_SetConf_FlagsAna2, MenuItem_SetConf_FlagsAna3);
    if (sensor >= 0) MostrarDialogoConfiguracionSensorAnalogico(sensor);
}
