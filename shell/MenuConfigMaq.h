#pragma once
// The openers of the machine set-up, calibration and connection dialogs, called by the main window's set-up
// and analog calibration menu items and by the dispatcher's codes 60 to 62, 80 to 83 and 90. Each creates its
// dialog (owned by the application; the device-word dialog by no one), keeps it in its program-wide pointer
// while it exists, captions it where the dialog leaves that to its opener, shows it modally, then deletes it
// and clears the pointer, so a live window a calibration opened finds none once it is gone. The modal result
// is not used.

class TMenuConfigMaq {
public:
    static void SetConfDisp(int disp); // 0 the main board, 255 the analog module
    static void SetConfFlagsFue();
    static void SetConfFlagsPos();
    static void SetConfFlagsCtrl();
    static void SetConfCtrlPos();
    static void SetConfCtrlFue();
    static void SetConfRefDrive();
    static void SetConfLimits();
    static void SetConfCarreraMin();
    static void TrackDetecMinMax();
    static void SetConfFlagsAna(int sensor); // 0 to 3, on the analog module
    static void MaqConfParam();              // code 90, run by the dispatcher only while idle
    static void MaqCalibFuerza();            // code 80, idle only
    static void MaqCalibPosAmort();          // code 81, idle only
    static void PyrloCalib();                // code 83, idle only
    static void SetCalibAna(int canal);      // 0 to 3, on the analog module
    // The connection of the active machine, the temperature module and the control box; idle only.
    static void ConexionAdq();   // code 60
    static void ConexionPyrlo(); // code 61
    static void ConexionKelCr(); // code 62
    // The traverse position calibration, a tool window (the one modeless dialog here); idle only.
    static void MaqCalibPosTrav(); // code 82
};
