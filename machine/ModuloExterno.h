#pragma once
// Base of every device the program talks to over a link (machine, control box, temperature module): the link
// and the device lock, the connection record, which model is attached (from the FTDI description) and the
// indices of the device's 4,096-entry receive ring, whose storage belongs to the derived class. No virtual
// operations: derived classes name their models in their constructor and call the base directly.

#include "machine/Comu.h"
#include "machine/ParamConexion.h"
#include "platform/vcl/SyncObjs.h"

#include <atomic>
#include <cstdint>

// Model tables, indexed by the connected model. Models below the first connectable one are recognised but
// never connected; a device opened through a serial port counts as model 0.
inline constexpr int CantModelosMaquina = 6;
inline constexpr int PrimerModeloMaquina = 3;
inline constexpr const char* ModelosMaquina[CantModelosMaquina] = {"Telvar", "Telvar V2", "BROMI",
                                                                   "KELII",  "BROMII",    "BROMIII"};
inline constexpr std::uint32_t BaudiosMaquina[CantModelosMaquina] = {115200,  115200,  1041667,
                                                                     1041667, 1041667, 1041667};
// 1: the board runs post-rig curves and its traverse drive takes a position step (the Brom boards).
inline constexpr std::uint32_t PostRigMaquina[CantModelosMaquina] = {0, 0, 1, 0, 1, 1};
// Readback replies that make a complete configuration block, one bit each.
inline constexpr std::uint32_t MascarasConfigMaquina[CantModelosMaquina] = {0, 0, 0, 0x0EFF, 0x0177, 0x0177};

inline constexpr int CantModelosKelCr = 1;
inline constexpr int PrimerModeloKelCr = 0;
inline constexpr const char* ModelosKelCr[CantModelosKelCr] = {"KEL-CR"};
inline constexpr std::uint32_t BaudiosKelCr[CantModelosKelCr] = {115200};

inline constexpr int CantModelosPyrlo = 2;
inline constexpr int PrimerModeloPyrlo = 0;
inline constexpr const char* ModelosPyrlo[CantModelosPyrlo] = {"PYRLO", "Pyrlo-Tc"};
inline constexpr std::uint32_t BaudiosPyrlo[CantModelosPyrlo] = {115200, 1041667};

class TModuloExterno {
public:
    static constexpr int MaxEncontrados = 10;
    static constexpr int TamanoAnillo = 4096;
    static constexpr int MascaraAnillo = TamanoAnillo - 1;

    TModuloExterno();
    // The derived destructor disconnects first.
    ~TModuloExterno() = default;
    TModuloExterno(const TModuloExterno&) = delete;
    TModuloExterno& operator=(const TModuloExterno&) = delete;

    // Empties the ring, restarts the time base and forgets the readback replies received.
    void ReiniciarMuestras();
    // Everything held counts as read; the time base restarts.
    void ReiniciarLector();

    // Finds the attached device of this class's models with that serial number (at most 16 characters are
    // read) and connects it. Not found: the stored description and serial number stay and are tried.
    bool ConectarNumSerie(const char* numSerie);
    bool Conectar();
    // The model the stored parameters designate, -1 for none.
    int BuscarModelo();
    // -1 while not connected.
    int getModelo();
    void getNumSerie(char (&out)[16]);
    bool Desconectar();
    bool getConectado();
    // Changes with every connection attempt and every disconnection, each of which empties the ring and
    // restarts the time base: a reader that saw another value has lost the samples it was reading. Read
    // without the lock.
    std::uint32_t getConexiones() const { return Conexiones.load(); }
    int ListarDispositivos(char (*serials)[16], char (*descriptions)[64], int max);

    TParamConexion getParamConexion();
    void setParamConexion(const TParamConexion& p);

protected:
    void FijarModelos(const char* const* descripciones, const std::uint32_t* baudios, int cantidad,
                      int primeroConectable, const std::uint32_t* postRig = nullptr,
                      const std::uint32_t* mascarasConfig = nullptr);
    // Commits the entry at IdxEscritura: when the ring is full the oldest entry goes, and a reader standing
    // on it moves on rather than seeing the ring empty. Call with the device lock held.
    void AvanzarIndices();

    int Modelo = -1;
    char DescEncontradas[MaxEncontrados][64] = {};
    char NumSerieEncontrados[MaxEncontrados][16] = {};
    TCriticalSection Bloqueo;
    TComu Comu;
    TParamConexion Param{};
    int CantModelos = 0;
    int PrimerModeloConectable = 0;
    const char* const* DescModelos = nullptr;
    const std::uint32_t* BaudiosModelos = nullptr;
    const std::uint32_t* PostRig = nullptr;
    const std::uint32_t* MascarasConfig = nullptr;
    std::uint32_t ConfigRecibida = 0;
    int IdxEscritura = 0;
    int IdxUltimo = 0;
    int IdxPrimero = 0;
    int IdxLector = 0;
    bool ReiniciarTiempo = false;
    std::atomic<std::uint32_t> Conexiones{0};
};
