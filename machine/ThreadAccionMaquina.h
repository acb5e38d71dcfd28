#pragma once
// Base of every machine action. The thread only paces: every millisecond it runs one step in the GUI thread
// and waits for it, so samples, board commands, results and windows are all handled there. It ends an
// action that reads no sample for 2 s (the board stopped sending), one whose start command waits 2 s for
// the board's acknowledgement, and one whose machine's link was reopened (VigilarEnlace). At the end, in the
// GUI thread: Finalizar, the stop reason's message, VolverAReposo. The object stays after its action ended
// until the next action of its class replaces it.

#include "machine/AccionMaquina.h"
#include "machine/MotivoFin.h"
#include "platform/vcl/Classes.h"

#include <array>
#include <atomic>
#include <cstdint>

class TModuloExterno;

class TThreadAccionMaquina : public TThread {
public:
    static constexpr std::int64_t kLimiteSinMuestraMs = 2000;
    static constexpr std::int64_t kLimiteSinAcuseMs = 2000;
    static constexpr int kMaxEnlacesVigilados = 4;

    // Created running, the thread starts once the whole derived constructor has finished. The action kind
    // is the program state at construction.
    explicit TThreadAccionMaquina(bool createSuspended);
    ~TThreadAccionMaquina() override;

    // Operator's stop-everything: reason mfDetenidoUsuario, no orderly stop.
    virtual void Cancelar();
    // How an action ends itself, in the GUI thread: the reason, the action panels cleared, terminate.
    void TerminarConMotivo(TMotivoFin motivo);

    std::int32_t getMotivoFin() const { return MotivoFin.load(); }
    TAccionMaquina getAccion() const { return Accion; }
    // The real-time data window was shown when the action started.
    bool getDepuracion() const { return Depuracion; }

    // Milliseconds of a monotonic clock, for the watchdog and every elapsed time of the actions. Tests
    // install a stepped one; null restores the system's.
    using Reloj = std::int64_t (*)();
    static Reloj setReloj(Reloj reloj);
    static std::int64_t AhoraMs();

protected:
    void Execute() override;
    virtual void ProcesarPaso() {}
    virtual void Finalizar() {}
    virtual void VolverAReposo() {}

    // A step read a new sample.
    void MarcarMuestra() { UltimaMuestraMs.store(AhoraMs()); }
    // A start command went out and its acknowledgement is awaited; the wait is timed from the call that made
    // it pending, so a step that ran long (a prompt) before sending does not count.
    void setAcusePendiente(bool pendiente);
    bool getAcusePendiente() const { return AcusePendiente.load(); }
    // For a derived destructor: ends the thread while the derived members still exist.
    void EsperarFin();
    // The action runs on this device (a machine; up to four of them): from now on, once its link is reopened
    // or closed (the receive pump reopens a link that went away), the samples and the board's time base have
    // restarted under the action, which then ends with mfConexionMaquina before its next step; a reopen
    // during a step replaces the reason that step set, so nothing measured across it is stored. Call in the
    // derived constructor once the device is chosen and found connected. GUI thread.
    void VigilarEnlace(const TModuloExterno* dispositivo);

private:
    struct TEnlaceVigilado {
        const TModuloExterno* Dispositivo = nullptr;
        std::uint32_t Conexiones = 0;
    };

    void Paso();
    bool EnlaceReabierto() const;
    void AlTerminar();
    void MostrarMensajeFin();
    void Vigilar();

    // Written by the GUI thread and by this thread's watchdog: the last write wins.
    std::atomic<std::int32_t> MotivoFin{0};
    const bool Depuracion;
    std::atomic<std::int64_t> UltimaMuestraMs{0};
    std::atomic<bool> AcusePendiente{false};
    std::atomic<std::int64_t> AcuseDesdeMs{0}; // when the acknowledgement became pending
    const TAccionMaquina Accion;
    std::array<TEnlaceVigilado, kMaxEnlacesVigilados> Enlaces{}; // GUI thread only
    int CantEnlaces = 0;
};
