/*
 * Runs the receive pump for all devices in one thread. Each pass drains the waiting bytes of every
 * connected device into its ring and then decodes them, machines first, then the temperature
 * module and the control box. Pass counts also pace the slower work: reopening lost links and the
 * machines' periodic step.
 */
#include "machine/ThreadComu.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/SyncObjs.h"
#include "records/Entorno.h"

#include <algorithm>
#include <atomic>

TThreadComu* ThreadComu = nullptr;

namespace {

TDispositivosComu DispositivosDelPrograma() {
    // The device pointers are copied once, so devices created later are not served; the machine
    // count is kept as a pointer and can change while running.
    TDispositivosComu d;
    for (int i = 0; i < TDispositivosComu::MaxMaquinas; ++i)
        d.Maquinas[i] = Maquinas[i];
    d.Temp = ModuloTemp;
    d.Caja = ControlExterno;
    d.CantMaquinas = Entorno ? &Entorno->Config.CantMaquinas : nullptr;
    return d;
}

// The bytes waiting go into the ring. A failed query means the device went away: the link is reopened on
// the reconnecting passes only.
template <class Dispositivo> void Drenar(Dispositivo& d, bool reconectar) {
    std::uint32_t n = 0;
    if (d.BytesPendientes(n)) {
        if (n > 0) d.LeerPuerto(n);
    } else if (reconectar) {
        d.Conectar();
    }
}

} // namespace

TThreadComu::TThreadComu(bool createSuspended) : TThreadComu(createSuspended, DispositivosDelPrograma()) {}

TThreadComu::TThreadComu(bool createSuspended, const TDispositivosComu& dispositivos)
    : TThread(createSuspended), Disp(dispositivos) {
    setPriority(tpTimeCritical);
}

TThreadComu::~TThreadComu() {
    // Waits for a pass in progress to finish, since it still uses Disp and the devices.
    Terminate();
    WaitFor();
}

int TThreadComu::LeerCantMaquinas() const {
    if (!Disp.CantMaquinas) return 0;
    // The settings dialog may change it between passes: one whole read per pass, kept to the four slots.
    const std::int32_t n = std::atomic_ref<std::int32_t>(*Disp.CantMaquinas).load(std::memory_order_relaxed);
    // A count of 7 serves 4 machines and a negative one serves none.
    return std::clamp<std::int32_t>(n, 0, TDispositivosComu::MaxMaquinas);
}

void TThreadComu::Pasada() {
    const std::uint32_t pasada = Pasadas.load();
    // Pass 0 satisfies both tests, so the first pass may already reopen links and run the periodic
    // step.
    const bool reconectar = pasada % CadaReconexion == 0;
    const bool sondear = pasada % CadaSondeo == 0;

    const int cant = LeerCantMaquinas();
    for (int i = 0; i < cant; ++i) {
        TMaquina* m = Disp.Maquinas[i];
        // A device not marked connected is skipped entirely, so the pump reopens only links that
        // fail while marked connected.
        if (!m || !m->getConectado()) continue;
        Drenar(*m, reconectar);
        // Decoding runs even when no new bytes came or the query failed, so frames already in the
        // ring are still handled.
        m->ProcesarTramas();
        if (sondear) m->Sondear();
    }
    if (Disp.Temp && Disp.Temp->getConectado()) {
        Drenar(*Disp.Temp, reconectar);
        Disp.Temp->ProcesarTramas();
    }
    if (Disp.Caja && Disp.Caja->getConectado()) {
        Drenar(*Disp.Caja, reconectar);
        Disp.Caja->ProcesarTramas();
    }
    // Stored after all devices were served, so the count covers finished passes only.
    Pasadas.store(pasada + 1);
}

void TThreadComu::Execute() {
    while (!Terminated()) {
        Sleep(PeriodoMs);
        Pasada();
    }
}
