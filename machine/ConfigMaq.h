#pragma once
// The board's configuration as last received, one per machine. An in-memory record: the readback replies of
// the board fill it and the set-up dialogs get and set it whole; it is never stored raw. Units as named.

#include <cstdint>

// Device word of a Brom III device: flags bit 0 synchronisation master, bit 1 bus repeater.
struct TPalabraDisp {
    std::uint16_t Flags;
    std::uint16_t Numero; // 1 .. 254
};

// One channel of the analog module.
struct TCanalAna {
    std::uint32_t FlagsAna; // bit 0 inverted
    float GananciaAna;
    float OffsetAna;
};

struct TConfigMaq {
    static constexpr int CantCanalesAna = 4;

    TPalabraDisp Disp;
    float GananciaFuerza;
    float OffsetFuerza;     // kgf
    float EscalaPosTrav;    // mm per count
    float EscalaPosAmort;   // mm per count
    std::uint32_t FlagsFue; // bit 0 force inverted
    std::uint32_t FlagsPos; // bit 0 inverted, bit 1 absolute positioning enabled, bit 2 zero at the upper end
    std::uint32_t
        FlagsCtrl;      // bit 0 compression moves downward, bit 1 force limit on, bit 2 position limit on
    double CtrlPos_Tau; // s
    double CtrlPos_ErrorFinal;  // mm
    double CtrlFue_Tau;         // s
    double CtrlFue_ErrorFinal;  // kgf
    double CtrlFue_CorrDeltaT;  // s
    double CtrlFue_TauFiltro;   // s
    double VelMaxVari;          // traverse drive's full-scale velocity, mm/s
    double PasoOrdenDrive;      // mm
    double OrdenVelMin;         // mm/s
    double OrdenVelMax;         // mm/s; also the velocity limit of positioning moves
    double LimitPosMin;         // mm
    double LimitPosMax;         // mm
    double LimitFueRev;         // kgf, held as a positive magnitude
    double LimitFueFor;         // kgf
    std::uint32_t FlagsAmort;   // bit 0 shock position inverted
    std::uint32_t PalabraAmort; // 16-bit board word, passed back unchanged
    double ErrorMaxConfigVari_Factor;
    double FrecMaxVari;  // Hz
    double OrdenFrecMax; // Hz
    double OrdenFrecMin; // Hz
    double FrecPosic;    // Hz
    double ErrorFrec;    // Hz
    double CtrlFrec_Tau; // s
    double CtrlFrec_ErrorPorc;
    float CarreraMin; // mm
    TPalabraDisp DispAna;
    TCanalAna CanalesAna[CantCanalesAna];
};
