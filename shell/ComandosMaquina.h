#pragma once
// The dispatcher's handlers of the machine-action commands, codes 1 to 17: starting a test, free cycling and
// the trip to the lowest point, stopping, the traverse moves and the tool windows. Each runs in the GUI
// thread. A starter writes the program state first, because the new action thread copies it as its kind,
// then replaces the last thread of its class: terminate, wait (serving its synchronized end), delete, create.
//
// The jog panel and the position tare (8, 16) and the force and temperature readouts (14, 15, 17) are tool
// windows of setup_dialogs/.

class TForm1;
class TThreadProg;

class TComandosMaquina {
public:
    // Sets the handlers of codes 1 to 17 on prog and tells form how to reach every action thread, so its
    // closing waits for them; installs the traverse action's way to the charting library's graphs.
    static void Instalar(TThreadProg* prog, TForm1* form);

    static void ComenzarEns();       // 1
    static void DetenerEns();        // 2
    static void DetenerAmort();      // 3
    static void DetenerTrav();       // 4
    static void DetenerAll();        // 5
    static void AmortToPosMin();     // 6
    static void CiclarAmort();       // 7
    static void BuscarCeroPosTrav(); // 9
    static void SubirTrav();         // 10
    static void BajarTrav();         // 11
    static void TravToPosAbs();      // 12
    static void MovCalibPosTrav();   // 13

    // The traverse jog panel and the traverse position tare.
    static void AbrirPanelCtrlTrav(); // 8
    static void TravSetTaraPos();     // 16

    // The force readouts of the shock actuator's and the traverse's load cell, and the temperature readout.
    static void MedirFuerzaAmort(); // 14
    static void MedirFuerzaTrav();  // 15
    static void PyrloMedir();       // 17
};
