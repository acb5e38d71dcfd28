#pragma once
// A Brom II controller board as the program meets it over USB, written from the board's side: a traverse-only
// board that keeps its configuration in board units (a working set, a stored set and the factory defaults),
// sends its seven configuration replies when the program raises DTR and after commands 1, 3 and 4, streams
// a 36-byte data frame every millisecond of its own clock and runs the traverse of a TModeloFisico.
// Velocities travel as a period per count (10 ns per count). Nothing of machine/ is reused, so a wrong
// offset in the program fails a test instead of cancelling out.
//
// Its clock is stepped (Avanzar) or free-running at a multiple of real time (Arrancar). What it does where
// the design leaves the board open is in sim/README.md.

#include "sim/MarchaSim.h"
#include "sim/ModeloFisico.h"
#include "sim/SimLink.h"
#include "sim/SimTraversaBrom.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The board's configuration in its own units (counts, ticks of 0.2 ms, 10 ns per count).
struct TConfigPlacaBromII {
    float Ganancia;
    float Offset;      // kgf
    float EscalaAmort; // mm per count, kept and sent back
    float EscalaTrav;  // mm per count
    std::uint32_t FlagsFue;
    std::uint32_t FlagsPos;
    std::uint32_t FlagsCtrl; // bit 1 force limits, bit 2 position limits
    std::int16_t FuerzaMax;  // force counts
    std::int16_t FuerzaMin;
    std::int32_t LimPos1; // position counts
    std::int32_t LimPos2;
    std::int32_t TauPos;        // ticks
    std::int32_t ErrorPos;      // counts
    std::int32_t TauFue;        // ticks
    std::int32_t ErrorFue;      // force counts
    std::int32_t CorrDeltaT;    // ticks
    std::int32_t TauFiltro;     // ticks
    float PasoDrive;            // counts
    std::int32_t PeriodoVelMax; // 10 ns per count: the fastest the drive is told to go
    std::int32_t PeriodoVelMin;

    static TConfigPlacaBromII Defecto();
};

// One payload the program sent, as the board read it. Fields the code does not use stay 0.
struct TOrdenBromII {
    std::uint16_t Codigo = 0;
    std::size_t Largo = 0;
    bool Aceptada = false;      // a known code, long enough
    std::int32_t Direccion = 0; // 52
    std::int32_t Periodo = 0;   // 52; 53, 55, 61 limit speed
    std::int32_t Objetivo = 0;  // 53 position count, 55 force count
    float PorTick = 0;          // 53, 61 counts per tick; 55 force counts per tick
    std::vector<std::uint8_t> Payload;
};

class TSimBromII {
public:
    static constexpr std::uint32_t CtrlAck = 1u << 0; // toggles on each accepted motion command
    static constexpr std::uint16_t PosCeroLocalizado = 1u << 2;

    // The sensors' true constants: what the default configuration holds.
    static constexpr double ResolucionTrav = 0.001; // mm per count
    static constexpr double KgfPorCuenta = 0.03404; // load cell at gain 1

    explicit TSimBromII(std::string serie, const TModeloFisico::TParametros& fisica = FisicaPorDefecto());
    ~TSimBromII();
    TSimBromII(const TSimBromII&) = delete;
    TSimBromII& operator=(const TSimBromII&) = delete;

    // A traverse-only machine: no damper mounted.
    static TModeloFisico::TParametros FisicaPorDefecto();

    SimLink& Enlace() { return Link; }

    // Runs the board for this long, one millisecond frame at a time; fractions carry over.
    void Avanzar(double segundos);
    // Free-running: factor times real time, until Parar or destruction.
    void Arrancar(double factor);
    void Parar();

    // Data frames go out while the program holds the port open with DTR set, unless turned off here.
    void setEnviarDatos(bool on);
    // The seven configuration replies, now.
    void EnviarConfig();
    // The board clock, 10 ns counts.
    std::uint32_t getReloj();
    void setReloj(std::uint32_t ticks);

    TConfigPlacaBromII getConfig();
    void setConfig(const TConfigPlacaBromII& c);
    TConfigPlacaBromII getConfigGuardada();
    // What the program sent since the last call, oldest first.
    std::vector<TOrdenBromII> TomarOrdenes();

    // The zero where the switch is, as after a search.
    void LocalizarCero();
    // Control bits 9 and 14 on in every frame (TSimTraversaBrom::setBitsForzados).
    void setBitsForzados(std::uint32_t bits);
    std::uint32_t getPalabraCtrl();
    std::int32_t getCuentaTrav();
    // The model; not while free-running.
    TModeloFisico& Fisica() { return Modelo; }

private:
    void PasoMs();
    void VigilarDtr();
    void AtenderOrdenes();
    TOrdenBromII Leer(const std::vector<std::uint8_t>& p) const;
    bool Ejecutar(const TOrdenBromII& o);
    void LeerConfig(const std::vector<std::uint8_t>& p);
    void EnviarConfigSinBloqueo();
    void EnviarRespuesta(std::uint16_t codigo, const std::vector<std::uint8_t>& params);
    void AplicarLimites();
    void EnviarDatos();

    double MmPorSegundo(double cuentasPorTick) const {
        return std::abs(cuentasPorTick) * 5000.0 * ResolucionTrav;
    }
    double MmPorSegundoDePeriodo(std::int32_t periodo) const;
    std::int32_t CuentaTrav() const;
    std::int16_t CuentaFuerza(double kgf) const;

    SimLink Link;
    TModeloFisico Modelo;
    TSimTraversaBrom Traversa;
    std::recursive_mutex M;
    TMarchaSim Marcha;

    TConfigPlacaBromII Cfg;
    TConfigPlacaBromII Guardada;
    std::vector<TOrdenBromII> Ordenes;
    bool EnviarDatosOn = true;
    bool DtrAntes = false;
    bool Ack = false;
    std::uint32_t Reloj = 0;
    std::uint32_t UltimaPalabra = 0;
};
