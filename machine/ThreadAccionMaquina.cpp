/*
 * Paces a machine action and decides when it must end. Execute alternates between Paso, run in the
 * GUI thread through Synchronize, and Vigilar, run in the worker thread, so the two never overlap.
 * They share the stop reason and the time stamps through atomics, while the list of watched links
 * stays with the GUI thread. Every ending goes through Terminate, after which AlTerminar closes
 * the action.
 */
#include "machine/ThreadAccionMaquina.h"

#include "machine/GraficosAccion.h"
#include "machine/ModuloExterno.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SyncObjs.h"
#include "records/Entorno.h"

#include <chrono>

namespace {

std::int64_t RelojSistema() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<TThreadAccionMaquina::Reloj> gReloj{&RelojSistema};

} // namespace

TThreadAccionMaquina::TThreadAccionMaquina(bool createSuspended)
    : TThread(createSuspended), Depuracion(GraficosAccion && GraficosAccion->getDebugVisible()),
      Accion(EstadoPrograma ? EstadoPrograma->getEstado() : amInactivo) {
    // TThread runs OnTerminate in the GUI thread after Execute returns, so the closing hooks may
    // use windows.
    OnTerminate = [this](TObject*) { AlTerminar(); };
}

TThreadAccionMaquina::~TThreadAccionMaquina() {
    EsperarFin();
}

void TThreadAccionMaquina::EsperarFin() {
    Terminate();
    WaitFor();
}

TThreadAccionMaquina::Reloj TThreadAccionMaquina::setReloj(Reloj reloj) {
    return gReloj.exchange(reloj ? reloj : &RelojSistema);
}

std::int64_t TThreadAccionMaquina::AhoraMs() {
    return gReloj.load()();
}

void TThreadAccionMaquina::Cancelar() {
    // The reason is stored before Terminate, so it is in place when the loop ends and the message
    // is chosen.
    MotivoFin.store(mfDetenidoUsuario);
    Terminate();
}

void TThreadAccionMaquina::TerminarConMotivo(TMotivoFin motivo) {
    MotivoFin.store(motivo);
    if (VentanaAccion) VentanaAccion->LimpiarPanelesAccion();
    Terminate();
}

void TThreadAccionMaquina::setAcusePendiente(bool pendiente) {
    // Only the GUI thread writes it; the stamp goes first, so the watchdog never pairs it with an old time.
    if (pendiente && !AcusePendiente.load()) AcuseDesdeMs.store(AhoraMs());
    AcusePendiente.store(pendiente);
}

void TThreadAccionMaquina::VigilarEnlace(const TModuloExterno* dispositivo) {
    if (!dispositivo) return;
    // A device already watched keeps its first connection count; taking a new one would hide a
    // reopen that happened in between.
    for (int i = 0; i < CantEnlaces; ++i)
        if (Enlaces[i].Dispositivo == dispositivo) return;
    if (CantEnlaces < kMaxEnlacesVigilados)
        Enlaces[CantEnlaces++] = {dispositivo, dispositivo->getConexiones()};
}

bool TThreadAccionMaquina::EnlaceReabierto() const {
    for (int i = 0; i < CantEnlaces; ++i)
        if (Enlaces[i].Dispositivo->getConexiones() != Enlaces[i].Conexiones) return true;
    return false;
}

void TThreadAccionMaquina::Execute() {
    // Gives the first sample the full 2 s. With the initial 0, the clock's value would already
    // look like a long silence on the first pass.
    UltimaMuestraMs.store(AhoraMs());
    while (!Terminated()) {
        Sleep(1);
        Synchronize([this] { Paso(); });
        Vigilar();
    }
}

// GUI thread.
void TThreadAccionMaquina::Paso() {
    // Checked before the step so it never works on a restarted link, and again after it to catch a
    // reopen during the step itself.
    if (!EnlaceReabierto()) ProcesarPaso();
    if (EnlaceReabierto()) TerminarConMotivo(mfConexionMaquina);
}

void TThreadAccionMaquina::Vigilar() {
    const std::int64_t ahora = AhoraMs();
    if (AcusePendiente.load() && ahora - AcuseDesdeMs.load() >= kLimiteSinAcuseMs) {
        // A reason the step has just set is the more precise one.
        std::int32_t ninguno = 0;
        // Sets the reason only while it is still 0. A command pending since 10,000 ms passes at
        // 11,999 and ends the action at 12,000.
        MotivoFin.compare_exchange_strong(ninguno, mfSinAcuseComando);
        Terminate();
    }
    // No sample for 2 s: the board stopped sending. This replaces a reason set on the same pass.
    if (ahora - UltimaMuestraMs.load() >= kLimiteSinMuestraMs) {
        MotivoFin.store(mfConexionMaquina);
        Terminate();
    }
}

void TThreadAccionMaquina::AlTerminar() {
    Finalizar();
    MostrarMensajeFin();
    VolverAReposo();
}

void TThreadAccionMaquina::MostrarMensajeFin() {
    // A reason whose text is empty ends the action without a message; language 1 is used when
    // there is no Entorno.
    const AnsiString texto = MensajeMotivoFin(MotivoFin.load(), Entorno ? Entorno->Config.Idioma : 1);
    if (texto.Length() > 0) ShowMessage(texto);
}
