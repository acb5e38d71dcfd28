#pragma once
// The command dispatcher: one command slot without a queue, the program state (the machine action running)
// and the tool-window flag. Every 100 ms it takes the posted code, decides from the state whether it may run
// now, and runs its handler in the GUI thread. The handlers join as their commands are built; a code whose
// handler is not set yet is taken and does nothing.
//
// The lock guards only Estado, Flags and Comando and is never held while a handler runs, so handlers may
// post, read and write the state freely.

#include "machine/AccionMaquina.h"
#include "machine/DestinoComandos.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SyncObjs.h"
#include "setup_dialogs/Despachador.h"
#include "shell/ComandoProg.h"

#include <array>
#include <cstdint>
#include <functional>

class TThreadProg : public TThread, public TEstadoPrograma, public TDestinoComandos, public TDespachador {
public:
    static constexpr unsigned PeriodoMs = 100;
    // A tool window the dispatcher opened is open.
    static constexpr std::int32_t FlagVentanaHerramienta = TDespachador::FlagVentanaHerramienta;

    using TManejadorComando = std::function<void()>;

    explicit TThreadProg(bool createSuspended);
    ~TThreadProg() override;

    // Any thread: replaces a code still pending.
    void setComando(std::uint8_t codigo) override;
    void setEstado(TAccionMaquina estado) override;
    TAccionMaquina getEstado() override;
    // Flags := (Flags and not mascara) or (valor and mascara).
    void setFlags(std::int32_t valor, std::int32_t mascara) override;
    std::int32_t getFlags();

    // One dispatch: copy the slot, run the handler when the state admits the code, empty the slot. A code
    // posted meanwhile is erased with it.
    void DespacharComando();

    // GUI thread. An empty handler leaves the code without effect.
    void setManejador(TComandoProg codigo, TManejadorComando manejador);
    // Runs the handler at once, without the gate (the closing's stop of every motion).
    void EjecutarManejador(TComandoProg codigo);
    // While set, every dispatched code is dropped: the main window is closing.
    void setDescartarComandos(bool descartar) { DescartarComandos = descartar; }

protected:
    void Execute() override;

private:
    void EjecutarDespachado(std::uint8_t codigo);

    TCriticalSection* Seccion;
    std::uint8_t Estado = amInactivo;
    std::int32_t Flags = 0;
    std::uint8_t Comando = 0;

    bool DescartarComandos = false; // GUI thread only
    std::array<TManejadorComando, 256> Manejadores;
};

extern TThreadProg* ThreadProg;
