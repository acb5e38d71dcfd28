#pragma once
// A Brom III controller board as the program meets it over USB, written from the board's side: a main board
// (device 0 or its own number) with an analog module (device 10, channels 0 .. 3) behind one link. It reads
// the program's commands at its own offsets, keeps each device's configuration (working, stored, defaults),
// answers every request within the millisecond, streams a 44-byte data frame every millisecond and the four
// channel frames every other one, runs the traverse of a TModeloFisico and follows downloaded curve tables.
// Nothing of machine/ is reused, so a wrong offset in the program fails a test instead of cancelling out.
//
// Boards on one TSimBusBromIII share its clock and all carry out a command to device 0xFF. What the board
// does where the design leaves it open is in sim/README.md.

#include "sim/ModeloFisico.h"
#include "sim/SimBusBromIII.h"
#include "sim/SimLink.h"
#include "sim/SimTraversaBrom.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The configuration in the board's own terms (mm, kgf, s as floats, as its replies carry them).
struct TConfigPlacaBromIII {
    struct TCanal {
        std::uint32_t Flags; // bit 0 inverted
        float Ganancia;
        float Offset;
    };
    // Main board.
    std::uint16_t FlagsDisp; // bit 0 synchronisation master, bit 1 bus repeater
    std::uint16_t NumeroDisp;
    float Escala;            // mm per count
    std::uint32_t FlagsPos;  // bit 0 inverted, bit 1 absolute positioning, bit 2 zero at the upper end
    float Ganancia;          // kgf per force count
    float Offset;            // kgf
    std::uint32_t FlagsFue;  // bit 0 inverted
    std::uint32_t FlagsCtrl; // bit 0 compression down, bit 1 force limits, bit 2 position limits
    float TauPos, ErrorPos;
    float TauFue, ErrorFue, CorrDeltaT, TauFiltro;
    float PasoDrive, VelMin, VelMax;
    float PosMin, PosMax;
    float FueRev; // signed, as the program sends it: the lower limit is negative
    float FueFor;
    // Analog module.
    std::uint16_t FlagsDispAna;
    std::uint16_t NumeroDispAna;
    TCanal Canales[4];

    static TConfigPlacaBromIII Defecto(std::uint16_t numero);
};

// One payload the program sent (or the bus relayed), as the board read it. Fields the code does not use
// stay 0.
struct TOrdenBromIII {
    std::uint16_t Codigo = 0;
    int Disp = 0;
    int Canal = 0;
    std::size_t Largo = 0;
    bool Aceptada = false;             // known, long enough, and addressed to a device of this board
    std::int32_t Direccion = 0;        // 0x1101
    std::int32_t Periodo = 0;          // 0x1101; 0x1104 limit speed; 10 ns per count
    std::int32_t Objetivo = 0;         // 0x1102 position count, 0x1104 force count
    float PorTick = 0;                 // 0x1102, 0x110A counts per tick; 0x1104 force counts per tick
    std::vector<std::int32_t> Valores; // 0x1108 counts
    std::uint16_t FlagsDisp = 0;       // 0x1300
    std::uint16_t NumeroDisp = 0;
    std::uint32_t Palabra = 0; // 0x1303, 0x1304, 0x1305
    float Reales[4] = {};      // 0x1301 .. 0x1309 floats in order
    std::vector<std::uint8_t> Payload;
};

class TSimBromIII {
public:
    // Control word bits besides the traverse's (TSimTraversaBrom).
    static constexpr std::uint32_t CtrlAck = 1u << 0;         // toggles on each motion, start and end command
    static constexpr std::uint32_t CtrlPideTabla = 1u << 10;  // a table is being received
    static constexpr std::uint32_t CtrlTablaLista = 1u << 11; // complete or running: no more data taken
    static constexpr std::uint32_t CtrlSubdesborde = 1u << 13;
    // Position status.
    static constexpr std::uint16_t PosCeroLocalizado = 1u << 2;
    static constexpr std::uint16_t PosAbsEnab = 1u << 4;
    static constexpr std::uint16_t PosCeroArriba = 1u << 5;

    // The sensors' true constants: what the default configuration holds.
    static constexpr double ResolucionTrav = 0.001; // mm per count
    static constexpr double KgfPorCuenta = 0.05;    // load cell count
    static constexpr int DispAnalogico = 10;
    static constexpr int DispTodos = 0xFF;
    static constexpr std::size_t MaxTabla = 1u << 20; // points the board holds

    // numero: the main board's device number (1 .. 254). Without a bus the board has its own.
    explicit TSimBromIII(std::string serie, TSimBusBromIII* bus = nullptr, std::uint16_t numero = 1,
                         const TModeloFisico::TParametros& fisica = FisicaPorDefecto());
    ~TSimBromIII();
    TSimBromIII(const TSimBromIII&) = delete;
    TSimBromIII& operator=(const TSimBromIII&) = delete;

    // A traverse-only machine: no damper mounted.
    static TModeloFisico::TParametros FisicaPorDefecto();

    SimLink& Enlace() { return Link; }
    TSimBusBromIII& Bus() { return *BusActivo; }
    // The bus's clock, for this board and every other on the bus.
    void Avanzar(double segundos) { BusActivo->Avanzar(segundos); }

    // Data and channel frames go out while the program holds the port open with DTR set, unless turned off.
    void setEnviarDatos(bool on);
    void setEnviarCanales(bool on);

    TConfigPlacaBromIII getConfig();
    void setConfig(const TConfigPlacaBromIII& c);
    TConfigPlacaBromIII getConfigGuardada();
    // What the program sent on this board's link since the last call, oldest first.
    std::vector<TOrdenBromIII> TomarOrdenes();

    // The table as received, counts.
    std::vector<std::int32_t> getTabla();
    // Points followed by the running table so far.
    std::size_t getPuntoTabla();
    // The running table loses its data now, as if the download had fallen behind.
    void ProvocarSubdesborde();
    // A started table begins to move this long after the start command, which is acknowledged at once.
    void setRetardoInicio(int ms);

    // The input of an analog channel before the module's gain and offset.
    void setEntradaAnalogica(int canal, float valor);
    // The zero where the switch is, as after a search.
    void LocalizarCero();
    // Position status bit 2 clears, as when the encoder lost its count.
    void OlvidarCero();
    // Control bits 9 and 14 on in every frame (TSimTraversaBrom::setBitsForzados).
    void setBitsForzados(std::uint32_t bits);

    std::uint32_t getPalabraCtrl();
    std::uint16_t getEstadoPos();
    std::int32_t getCuentaTrav();
    // The model; not while the bus is free-running.
    TModeloFisico& Fisica() { return Modelo; }

private:
    friend class TSimBusBromIII;
    enum class TEstadoTabla { Vacia, Cargando, Completa };

    // Steps of the bus's millisecond, under its lock.
    void AtenderOrdenes();
    void PasoMs();
    void EnviarTramas(std::uint32_t tiempo);

    TOrdenBromIII Leer(const std::vector<std::uint8_t>& p) const;
    bool EsMio(int disp) const;
    void Aplicar(TOrdenBromIII& o);
    bool Movimiento(const TOrdenBromIII& o);
    bool Tabla(const TOrdenBromIII& o);
    bool Configuracion(const TOrdenBromIII& o, bool principal, bool analogico);
    bool Pedido(const TOrdenBromIII& o, bool principal, bool analogico);
    void Responder(std::uint16_t codigo, int disp, int canal, const std::vector<std::uint8_t>& params);
    void AplicarLimites();
    bool Corriendo() const;
    void DescartarTabla();
    void PasoTabla();
    std::uint16_t getEstadoPosSinBloqueo() const;

    double MmPorSegundo(double cuentasPorTick) const { return cuentasPorTick * 5000.0 * ResolucionTrav; }
    double MmPorSegundoDePeriodo(std::int32_t periodo) const;
    std::int32_t CuentaTrav() const;
    std::int16_t CuentaFuerza(double kgf) const;

    std::unique_ptr<TSimBusBromIII> BusPropio;
    TSimBusBromIII* BusActivo;
    SimLink Link;
    TModeloFisico Modelo;
    TSimTraversaBrom Traversa;

    TConfigPlacaBromIII Cfg;
    TConfigPlacaBromIII Guardada;
    std::vector<TOrdenBromIII> Ordenes;
    bool EnviarDatosOn = true;
    bool EnviarCanalesOn = true;
    bool Ack = false;
    float Entradas[4] = {};
    int MsCanales = 0;
    std::uint32_t UltimaPalabra = 0;

    TEstadoTabla EstadoTabla = TEstadoTabla::Vacia;
    std::vector<std::int32_t> TablaRecibida;
    std::size_t PuntoTabla = 0;
    bool Ejecutando = false; // following the table
    bool Subdesborde = false;
    bool SubdesbordePedido = false;
    int RetardoInicioMs = 0;
    int EsperaInicioMs = 0; // before the started table moves
};
