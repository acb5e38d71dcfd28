#pragma once
// A machine in slot 0 connected to a simulated Kel II board. The receive pump is run by hand (Bombear), and
// while the bench lives the device pauses step the board's clock instead of sleeping: in 10 ms slices, with
// a pump pass after each, unless the caller holds the machine's device lock, in which case the pump would
// wait, so the bytes stay queued. Every pause is recorded with whether the lock was held through it.

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <future>
#include <string>
#include <vector>

class BancoKelII {
public:
    struct Pausa {
        unsigned ms;
        bool conBloqueo;
    };

    explicit BancoKelII(const TModeloFisico::TParametros& fisica = {})
        : placa(Serie, fisica), maquina(AnsiString(dir.file("")), 0) {
        activo = this;
        anterior = setPausador(&Pausar);
    }
    ~BancoKelII() {
        setPausador(anterior);
        activo = nullptr;
    }
    BancoKelII(const BancoKelII&) = delete;
    BancoKelII& operator=(const BancoKelII&) = delete;

    static constexpr const char* Serie = "KELII-SIM";

    // Connects and lets the configuration replies the board sends on DTR come in.
    bool Conectar() {
        const bool ok = maquina.ConectarNumSerie(Serie);
        Correr(0.02);
        return ok;
    }

    // One pass of the receive pump.
    void Bombear() {
        std::uint32_t n = 0;
        if (maquina.BytesPendientes(n) && n > 0) maquina.LeerPuerto(n);
        maquina.ProcesarTramas();
    }

    // The board runs for s seconds with a pump pass every 10 ms.
    void Correr(double s) {
        for (; s > 1e-9; s -= 0.01) {
            placa.Avanzar(s < 0.01 ? s : 0.01);
            Bombear();
        }
    }

    // Commands sent since the last call, as the board read them.
    std::vector<TOrdenKelII> Ordenes() { return placa.TomarOrdenes(); }

    TempDir dir;
    TSimKelII placa;
    TMaquina maquina;
    std::vector<Pausa> pausas;

private:
    static void Pausar(unsigned ms) {
        BancoKelII& b = *activo;
        // Another thread tells whether the caller holds the (re-entrant) device lock.
        const bool bloqueada = !std::async(std::launch::async, [&b] {
                                    if (!b.maquina.getBloqueo().TryEnter()) return false;
                                    b.maquina.getBloqueo().Leave();
                                    return true;
                                }).get();
        b.pausas.push_back({ms, bloqueada});
        for (double s = ms / 1000.0; s > 1e-9; s -= 0.01) {
            b.placa.Avanzar(s < 0.01 ? s : 0.01);
            if (!bloqueada) b.Bombear();
        }
    }

    static inline BancoKelII* activo = nullptr;
    TPausador anterior = nullptr;
};
