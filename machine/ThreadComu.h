#pragma once
// The receive pump: every 10 ms it drains each connected link into its ring and lets the device cut and
// decode the frames (machine samples and replies, temperatures, control-box presses), gives the machines'
// board drivers their periodic step every 8th pass, and reopens a link whose queue query failed on every
// 128th pass. Devices whose link is not marked connected are skipped, so the pump never opens one the
// operator closed; machines beyond CantMaquinas are not served.

#include "platform/vcl/Classes.h"

#include <atomic>
#include <cstdint>

class TMaquina;
class TPyrlo;
class TKelCr;

// What one pump serves. Null entries are skipped; a null count serves no machine.
struct TDispositivosComu {
    static constexpr int MaxMaquinas = 4;
    TMaquina* Maquinas[MaxMaquinas] = {};
    TPyrlo* Temp = nullptr;
    TKelCr* Caja = nullptr;
    std::int32_t* CantMaquinas = nullptr; // read once per pass, never locked
};

class TThreadComu : public TThread {
public:
    static constexpr unsigned PeriodoMs = 10;
    static constexpr std::uint32_t CadaSondeo = 8;
    static constexpr std::uint32_t CadaReconexion = 128;

    // Serves the program-wide devices as they stand now (Maquinas, ModuloTemp, ControlExterno) and reads
    // CantMaquinas from Entorno. Runs at time-critical priority where the system allows it.
    explicit TThreadComu(bool createSuspended);
    TThreadComu(bool createSuspended, const TDispositivosComu& dispositivos);
    ~TThreadComu() override;

    // One pass without its wait: pass 0, 8, 16... step the board drivers, pass 0, 128, 256... reconnect.
    void Pasada();
    std::uint32_t getPasadas() const { return Pasadas.load(); }

protected:
    void Execute() override;

private:
    int LeerCantMaquinas() const;

    TDispositivosComu Disp;
    std::atomic<std::uint32_t> Pasadas{0};
};

extern TThreadComu* ThreadComu;
