#pragma once
// A Kel II controller board as the program meets it over USB, written from the board's side: it reads the
// program's commands at its own offsets, keeps its configuration in board units (a working set, a stored set
// and the factory defaults), answers with its configuration replies, streams a 60-byte data frame every
// millisecond of its own clock and runs the traverse and the shock actuator of a TModeloFisico. Nothing of
// machine/ is reused, so a wrong offset in the program fails a test instead of cancelling out.
//
// Its clock is stepped (Avanzar) or free-running at a multiple of real time (Arrancar). What it does where
// the design leaves the board open is in sim/README.md.

#include "sim/MarchaSim.h"
#include "sim/ModeloFisico.h"
#include "sim/SimLink.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The board's configuration in its own units (counts, ticks of 0.2 ms, drive and phase-step units).
struct TConfigPlacaKelII {
    float Ganancia;
    float Offset;      // kgf
    float EscalaAmort; // mm per count
    float EscalaTrav;  // mm per count
    std::uint32_t FlagsFue;
    std::uint32_t FlagsPos;
    std::uint32_t FlagsCtrl;
    std::int16_t FuerzaMax; // force counts
    std::int16_t FuerzaMin;
    std::int32_t LimPos1;     // upper count bound
    std::int32_t LimPos2;     // lower count bound
    std::int32_t TauPos;      // ticks
    std::int32_t ErrorPos;    // counts
    std::int32_t TauFue;      // ticks
    std::int32_t ErrorFue;    // force counts
    std::int32_t CorrDeltaT;  // ticks
    std::int32_t TauFiltro;   // ticks
    float EscalaVel;          // drive command per (count per tick)
    std::int32_t OrdenVelMax; // drive command
    std::int32_t OrdenVelMin;
    std::uint32_t FlagsAmort;
    std::uint16_t PalabraAmort;
    std::uint16_t FactorError; // hundredths
    std::int32_t ErrorFrec;    // phase steps
    std::int32_t FrecPosic;    // phase steps
    std::int32_t TauFrec;      // ticks of 40 us
    float ErrorPorcFrec;
    float EscalaFrec;          // drive command per phase step
    std::int32_t OrdenFrecMax; // phase steps
    std::int32_t OrdenFrecMin;
    float CarreraMin; // mm

    static TConfigPlacaKelII Defecto();
};

// One payload the program sent, as the board read it. Fields not used by the code stay 0.
struct TOrdenKelII {
    std::uint16_t Codigo = 0;
    std::size_t Largo = 0;
    bool Aceptada = false;        // a known code, long enough, and its arguments taken
    std::int32_t Velocidad = 0;   // 52: signed drive command
    std::int32_t Objetivo = 0;    // 53: position count, 55: force count
    float PorTick = 0;            // 53, 61: counts per tick; 55: force counts per tick
    std::int32_t LimiteDrive = 0; // 53, 55, 61: drive command
    std::int32_t PasoFase = 0;    // 101, 102
    float CarreraMin = 0;         // 10
    std::vector<std::uint8_t> Payload;
};

class TSimKelII {
public:
    // Control word bits the board reports.
    static constexpr std::uint32_t CtrlMoviendo = 1u << 1;
    static constexpr std::uint32_t CtrlBajando = 1u << 2;
    static constexpr std::uint32_t CtrlSubiendo = 1u << 3;
    static constexpr std::uint32_t CtrlFuerza = 1u << 6;
    static constexpr std::uint32_t CtrlVelMinima = 1u << 9;     // never by itself: setBitsForzados
    static constexpr std::uint32_t CtrlFinCeroLibre = 1u << 14; // never by itself: setBitsForzados
    static constexpr std::uint32_t CtrlCero = 1u << 24;
    static constexpr std::uint32_t CtrlFinInferior = 1u << 25;
    static constexpr std::uint32_t CtrlFinSuperior = 1u << 26;
    static constexpr std::uint32_t CtrlLimPosAbajo = 1u << 27;
    static constexpr std::uint32_t CtrlLimPosArriba = 1u << 28;
    static constexpr std::uint32_t CtrlLimFueAbajo = 1u << 29;
    static constexpr std::uint32_t CtrlLimFueArriba = 1u << 30;
    // Traverse position status.
    static constexpr std::uint16_t PosCeroLocalizado = 1u << 2;
    // Cycling status.
    static constexpr std::uint32_t CicAck = 1u << 0;
    static constexpr std::uint32_t CicMoviendo = 1u << 1;
    static constexpr std::uint32_t CicPosicionando = 1u << 5;
    static constexpr std::uint32_t CicNoEstable = 1u << 6;
    static constexpr std::uint32_t CicSaturada = 1u << 7;

    // Frames that show an accepted move in progress, however short it is.
    static constexpr int kFramesMovimientoMin = 5;

    // The sensors' true constants: what the default configuration holds.
    static constexpr double ResolucionTrav = 0.001;  // mm per count
    static constexpr double ResolucionAmort = 0.001; // mm per count
    static constexpr double KgfPorCuenta = 0.03404;  // load cell at gain 1

    explicit TSimKelII(std::string serie, const TModeloFisico::TParametros& fisica = {});
    ~TSimKelII();
    TSimKelII(const TSimKelII&) = delete;
    TSimKelII& operator=(const TSimKelII&) = delete;

    SimLink& Enlace() { return Link; }

    // Runs the board for this long, one millisecond frame at a time; fractions carry over.
    void Avanzar(double segundos);
    // Free-running: factor times real time, until Parar or destruction.
    void Arrancar(double factor);
    void Parar();

    // Data frames go out while the program holds the port open with DTR set, unless turned off here.
    void setEnviarDatos(bool on);
    // Request 30 is answered with reply 20 unless turned off here.
    void setResponderCarreraMin(bool on);
    // The board clock, 10 ns counts.
    std::uint32_t getReloj();
    void setReloj(std::uint32_t ticks);

    TConfigPlacaKelII getConfig();
    void setConfig(const TConfigPlacaKelII& c);
    TConfigPlacaKelII getConfigGuardada();
    // What the program sent since the last call, oldest first; commands still waiting are acted on first.
    std::vector<TOrdenKelII> TomarOrdenes();

    // Control bits 9 and 14, which the board never sets by itself, on in every frame from now on (0: off).
    void setBitsForzados(std::uint32_t bits);
    // The zero where the switch is, as after a search.
    void LocalizarCero();

    // The words of the next frame.
    std::uint32_t getPalabraCtrl();
    std::uint32_t getEstadoCiclado();
    std::uint16_t getEstadoPos();
    std::int32_t getCuentaTrav();
    // The model; not while free-running.
    TModeloFisico& Fisica() { return Modelo; }

private:
    enum class ModoTrav { Parado, Velocidad, Posicion, Fuerza, BuscandoCero };
    enum class ModoAmort { Parado, Ciclando, AReposo };

    void PasoMs();
    void VigilarDtr();
    void AtenderOrdenes();
    TOrdenKelII Leer(const std::vector<std::uint8_t>& p);
    void Ejecutar(const TOrdenKelII& o);
    void LeerConfig(const std::vector<std::uint8_t>& p);
    void EnviarConfig();
    void EnviarRespuesta(std::uint16_t codigo, const std::vector<std::uint8_t>& params);
    void MoverTraversa();
    void MoverAmortiguador();
    void VigilarLimites();
    void EnviarDatos();
    void Iniciar(ModoTrav m);
    void DetenerTraversa();

    std::uint32_t PalabraCtrl() const;
    std::uint32_t EstadoCiclado() const;
    std::uint16_t EstadoPos() const;
    std::int32_t CuentaTrav() const;
    double SignoFuerza() const; // -1 when the force count is reversed
    std::int16_t CuentaFuerza(double kgf) const;
    double MmPorSegundo(double cuentasPorTick) const { return cuentasPorTick * 5000.0 * ResolucionTrav; }
    double PorTickDeDrive(std::int32_t orden) const;
    double HzDePasoFase(double paso) const { return paso * 100000.0 / 4294967296.0; }
    double FrecMaxDrive() const;

    SimLink Link;
    TModeloFisico Modelo;
    std::mutex M;
    TMarchaSim Marcha;

    TConfigPlacaKelII Cfg;
    TConfigPlacaKelII Guardada;
    std::vector<TOrdenKelII> Ordenes;
    bool EnviarDatosOn = true;
    bool ResponderCarreraMin = true;
    bool DtrAntes = false;
    std::uint32_t Reloj = 0;

    ModoTrav Trav = ModoTrav::Parado;
    double VelPorTick = 0;     // counts per tick, signed (velocity mode)
    std::int32_t Objetivo = 0; // position or force count
    double Consigna = 0;       // force setpoint, counts, ramping toward Objetivo
    double RampaPorTick = 0;
    double LimitePorTick = 0; // speed limit, counts per tick
    int FramesMovimiento = 0; // frames left that must show a move in progress
    double RefCero;           // mm where count 0 lies
    bool CeroLocalizado = false;
    std::uint32_t LimitesActivos = 0;
    std::uint32_t BitsForzados = 0;
    std::int16_t UltimaFuerza = 0;

    ModoAmort Amort = ModoAmort::Parado;
    double FrecObjetivo = 0; // Hz
    bool Saturada = false;
    bool Ack = false;
};
