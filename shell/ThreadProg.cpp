/*
 * Carries command codes from the posting thread to handlers in the GUI thread. setComando fills
 * the slot; Execute wakes periodically and calls DespacharComando, which copies slot, state and
 * flags under the lock, asks Admitido, and passes an admitted code to EjecutarDespachado through
 * Synchronize. Manejadores is outside the lock, so it must be touched from the GUI thread only.
 */
#include "shell/ThreadProg.h"

#include "platform/vcl/Forms.h"

#include <mutex>

TThreadProg* ThreadProg = nullptr;

namespace {

// Codes that run only while no machine action runs.
bool SoloEnReposo(std::uint8_t c) {
    // The ranges depend on the numeric order of the codes: one inserted between two bounds joins
    // that group.
    return c == cpComenzarEns || (c >= cpAmortToPosMin && c <= cpTrav_SetTaraPos) ||
           (c >= cpConfigEntorno && c <= cpSetEscalasGraf_EnsEst) ||
           (c >= cpConexionAdq && c <= cpConexionKelCr) || c == cpConfigEns ||
           (c >= cpMaqCalibFuerza && c <= cpPyrloCalib) || c == cpMaqConfParam ||
           (c >= cpAyudaAcercaDe && c <= cpDeleteAllTests) || c == cpEnsBorrar || c == cpPegar;
}

bool EsDetencion(std::uint8_t c) {
    return c >= cpDetenerEns && c <= cpDetenerAll;
}

bool Admitido(std::uint8_t estado, std::int32_t flags, std::uint8_t codigo) {
    if (estado == amInactivo && SoloEnReposo(codigo)) return true;
    if (EsDetencion(codigo)) return true;
    // With a machine action running, only the stop codes and this one pass, and this one only
    // while the tool-window flag is clear.
    return codigo == cpPyrloMedir && (flags & TThreadProg::FlagVentanaHerramienta) == 0;
}

} // namespace

TThreadProg::TThreadProg(bool createSuspended) : TThread(createSuspended), Seccion(new TCriticalSection) {}

TThreadProg::~TThreadProg() {
    // Execute uses the lock: the thread must be gone first.
    Terminate();
    // Terminate only raises a flag that Execute tests once per turn, so this can wait for a sleep
    // and a dispatch.
    WaitFor();
    // Another object may have been registered since, so only its own registration is withdrawn.
    if (EstadoPrograma == this) EstadoPrograma = nullptr;
    if (Despachador == this) Despachador = nullptr;
    delete Seccion;
}

void TThreadProg::setComando(std::uint8_t codigo) {
    std::lock_guard lock(*Seccion);
    Comando = codigo;
}

void TThreadProg::setEstado(TAccionMaquina estado) {
    std::lock_guard lock(*Seccion);
    Estado = estado;
}

TAccionMaquina TThreadProg::getEstado() {
    std::lock_guard lock(*Seccion);
    return static_cast<TAccionMaquina>(Estado);
}

void TThreadProg::setFlags(std::int32_t valor, std::int32_t mascara) {
    std::lock_guard lock(*Seccion);
    // Bits outside mascara survive: Flags 0101 with valor 0010 and mascara 0011 gives 0110.
    Flags = (Flags & ~mascara) | (valor & mascara);
}

std::int32_t TThreadProg::getFlags() {
    std::lock_guard lock(*Seccion);
    return Flags;
}

void TThreadProg::DespacharComando() {
    std::uint8_t estado, codigo;
    std::int32_t flags;
    {
        std::lock_guard lock(*Seccion);
        estado = Estado;
        flags = Flags;
        codigo = Comando;
    }
    // Synchronize blocks this thread until the handler ends, so holding the lock here would
    // deadlock a handler that calls setEstado.
    if (Admitido(estado, flags, codigo)) Synchronize([this, codigo] { EjecutarDespachado(codigo); });
    std::lock_guard lock(*Seccion);
    // Refused codes are cleared too; none waits for the state to change.
    Comando = 0;
}

void TThreadProg::setManejador(TComandoProg codigo, TManejadorComando manejador) {
    Manejadores[codigo] = std::move(manejador);
}

void TThreadProg::EjecutarManejador(TComandoProg codigo) {
    // A copy: the handler may replace itself.
    if (const TManejadorComando m = Manejadores[codigo]) m();
}

// In the GUI thread. The closing may have begun after the slot was read; a handler's exception is shown
// there and the dispatcher goes on.
void TThreadProg::EjecutarDespachado(std::uint8_t codigo) {
    if (DescartarComandos) return;
    vcl::Dispatch([&] {
        // An eight-bit code cannot exceed the 256 entries. The test matters because calling an
        // empty std::function throws.
        if (const TManejadorComando m = Manejadores[codigo]) m();
    });
}

void TThreadProg::Execute() {
    while (!Terminated()) {
        Sleep(PeriodoMs);
        DespacharComando();
    }
}
