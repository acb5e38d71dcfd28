#pragma once
// One machine sample, decoded from one data frame of the board, as the 4,096-entry sample ring of a machine
// holds it. Each block is a sub-record aligned as its widest member; which board writes which field is said
// beside it. Fields a board does not write keep what the ring entry held.

#include <cstddef>
#include <cstdint>

struct TBloqueFuerza {
    float Ganancia; // carried by the frame (Brom III only)
    float Offset;   // kgf, carried by the frame (Brom III only)
    double Bruta;   // kgf
    double Neta;    // kgf
};

struct TBloquePosicion {
    static constexpr std::uint16_t EstadoMasUno = 0x1;  // the count is one more than the raw count
    static constexpr std::uint16_t EstadoVelCero = 0x2; // velocity forced to 0

    std::int32_t Cuenta;       // count of the frame, plus 1 with EstadoMasUno
    std::uint32_t TiempoLatch; // board clock of the measurement, 10 ns
    float Escala;              // mm per count, carried by the frame (Brom III only)
    std::uint16_t Estado;
    double BrutaCruda;    // raw count x scale, mm
    double Bruta;         // count x scale, mm
    double NetaCruda;     // mm
    double Neta;          // mm
    double DeltaT;        // s since the previous sample's latch
    double Velocidad;     // mm/s
    double VelocidadNeta; // mm/s
    double TiempoAcum;    // s

    // Counts, gross positions, time step, velocity and accumulated time of one reading. Without a previous
    // sample (the first after the ring was emptied) the time step, velocity and accumulated time are 0.
    void Medir(std::int32_t cuentaCruda, std::uint32_t latch, std::uint16_t estado, double escala,
               const TBloquePosicion* previo);
    // (gross - cero) x signo for both nets; net velocity = signo x velocity.
    void Netos(double cero, double signo);
};

struct TBloqueCtrl {
    static constexpr std::uint32_t CtrlFuerza = 1u << 6;      // the control value is a force
    static constexpr std::uint32_t CtrlPideTabla = 1u << 10;  // the board asks for curve-table data
    static constexpr std::uint32_t CtrlOcupada = 1u << 11;    // the board takes no table data now
    static constexpr std::uint32_t CtrlCompAbajo = 1u << 21;  // Brom III: compression moves downward
    static constexpr std::uint32_t CtrlLimFueEnab = 1u << 22; // Brom III: force limit enabled
    static constexpr std::uint32_t CtrlLimPosEnab = 1u << 23; // Brom III: position limit enabled

    std::uint32_t Palabra;
    double Valor; // kgf with CtrlFuerza, else mm
};

struct TBloqueCiclado {
    std::uint32_t Estado;
    double Frecuencia; // Hz
    double Carrera;    // mm
};

struct TMuestraMaquina {
    // Brom III bits of the traverse position status.
    static constexpr std::uint16_t EstadoPosAbsEnab = 1u << 4;
    static constexpr std::uint16_t EstadoPosCeroFor = 1u << 5;

    std::uint32_t Contador;    // board clock, 10 ns (Kel II, Brom II)
    double Segundos;           // since the time base restarted (Kel II, Brom II)
    std::uint32_t TiempoPlaca; // board time stamp, us (Brom III)
    TBloqueFuerza Fuerza;
    TBloquePosicion PosTrav;
    TBloqueCtrl Ctrl;
    TBloqueFuerza FuerzaAmort; // Kel II; its gain and offset are not written
    TBloquePosicion PosAmort;  // Kel II
    TBloqueCiclado Ciclado;    // Kel II
};

static_assert(offsetof(TBloqueFuerza, Ganancia) == 0);
static_assert(offsetof(TBloqueFuerza, Offset) == 4);
static_assert(offsetof(TBloqueFuerza, Bruta) == 8);
static_assert(offsetof(TBloqueFuerza, Neta) == 16);
static_assert(sizeof(TBloqueFuerza) == 24);

static_assert(offsetof(TBloquePosicion, Cuenta) == 0);
static_assert(offsetof(TBloquePosicion, TiempoLatch) == 4);
static_assert(offsetof(TBloquePosicion, Escala) == 8);
static_assert(offsetof(TBloquePosicion, Estado) == 12);
static_assert(offsetof(TBloquePosicion, BrutaCruda) == 16);
static_assert(offsetof(TBloquePosicion, Bruta) == 24);
static_assert(offsetof(TBloquePosicion, NetaCruda) == 32);
static_assert(offsetof(TBloquePosicion, Neta) == 40);
static_assert(offsetof(TBloquePosicion, DeltaT) == 48);
static_assert(offsetof(TBloquePosicion, Velocidad) == 56);
static_assert(offsetof(TBloquePosicion, VelocidadNeta) == 64);
static_assert(offsetof(TBloquePosicion, TiempoAcum) == 72);
static_assert(sizeof(TBloquePosicion) == 80);

static_assert(offsetof(TBloqueCtrl, Palabra) == 0);
static_assert(offsetof(TBloqueCtrl, Valor) == 8);
static_assert(sizeof(TBloqueCtrl) == 16);

static_assert(offsetof(TBloqueCiclado, Estado) == 0);
static_assert(offsetof(TBloqueCiclado, Frecuencia) == 8);
static_assert(offsetof(TBloqueCiclado, Carrera) == 16);
static_assert(sizeof(TBloqueCiclado) == 24);

static_assert(offsetof(TMuestraMaquina, Contador) == 0);
static_assert(offsetof(TMuestraMaquina, Segundos) == 8);
static_assert(offsetof(TMuestraMaquina, TiempoPlaca) == 16);
static_assert(offsetof(TMuestraMaquina, Fuerza) == 24);
static_assert(offsetof(TMuestraMaquina, PosTrav) == 48);
static_assert(offsetof(TMuestraMaquina, Ctrl) == 128);
static_assert(offsetof(TMuestraMaquina, FuerzaAmort) == 144);
static_assert(offsetof(TMuestraMaquina, PosAmort) == 168);
static_assert(offsetof(TMuestraMaquina, Ciclado) == 248);
static_assert(sizeof(TMuestraMaquina) == 272);
