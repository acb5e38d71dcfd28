#pragma once
// Machines connected to simulated Brom boards: one Brom II, or up to four Brom III on one bus. The receive
// pump is run by hand, a pass every 10 ms of board time with the download step every 8th pass, as the real
// pump does. While a bench lives the device pauses step the boards' clock instead of sleeping, with a pump
// pass every 10 ms for each machine whose device lock the caller does not hold (the real pump would wait at
// that machine, so its bytes stay queued). Every pause is recorded with whether a lock was held through it.

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"
#include "sim/SimBusBromIII.h"
#include "tests/support/TempDir.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

class BancoBrom {
public:
    struct Pausa {
        unsigned ms;
        bool conBloqueo;
    };

    BancoBrom() {
        activo = this;
        anterior = setPausador(&Pausar);
    }
    virtual ~BancoBrom() {
        setPausador(anterior);
        activo = nullptr;
    }
    BancoBrom(const BancoBrom&) = delete;
    BancoBrom& operator=(const BancoBrom&) = delete;

    // One pass of the receive pump over every machine (those not held back by a lock).
    void Bombear() {
        for (std::size_t i = 0; i < maquinas.size(); ++i)
            if (i >= retenidas.size() || !retenidas[i]) BombearMaquina(*maquinas[i]);
        ++pasadas;
    }

    // The boards run for s seconds with a pump pass every 10 ms.
    void Correr(double s) {
        for (; s > 1e-9; s -= 0.01) {
            Avanzar(s < 0.01 ? s : 0.01);
            Bombear();
        }
    }

    std::vector<Pausa> pausas;
    unsigned pasadas = 0;
    // Off: the download steps only when the test calls Sondear itself.
    bool sondear = true;

protected:
    virtual void Avanzar(double s) = 0;
    std::vector<TMaquina*> maquinas;

private:
    void BombearMaquina(TMaquina& m) {
        std::uint32_t n = 0;
        if (m.BytesPendientes(n) && n > 0) m.LeerPuerto(n);
        m.ProcesarTramas();
        if (sondear && pasadas % 8 == 0) m.Sondear();
    }

    // Another thread tells whether the caller holds the (re-entrant) device lock.
    static bool Bloqueada(TMaquina& m) {
        return !std::async(std::launch::async, [&m] {
                    if (!m.getBloqueo().TryEnter()) return false;
                    m.getBloqueo().Leave();
                    return true;
                }).get();
    }

    static void Pausar(unsigned ms) {
        BancoBrom& b = *activo;
        bool alguna = false;
        b.retenidas.clear();
        for (TMaquina* m : b.maquinas) {
            b.retenidas.push_back(Bloqueada(*m));
            alguna = alguna || b.retenidas.back();
        }
        b.pausas.push_back({ms, alguna});
        b.Correr(ms / 1000.0);
        b.retenidas.clear();
    }

    std::vector<bool> retenidas;

    static inline BancoBrom* activo = nullptr;
    TPausador anterior = nullptr;
};

class BancoBromII : public BancoBrom {
public:
    static constexpr const char* Serie = "BROMII-SIM";

    BancoBromII() : maquina(AnsiString(dir.file("")), 0) { maquinas.push_back(&maquina); }
    ~BancoBromII() override { maquina.Desconectar(); }

    // Connects and lets the configuration replies the board sends on DTR come in.
    bool Conectar() {
        const bool ok = maquina.ConectarNumSerie(Serie);
        Correr(0.02);
        return ok;
    }
    // Commands sent since the last call, as the board read them.
    std::vector<TOrdenBromII> Ordenes() { return placa.TomarOrdenes(); }

    TempDir dir;
    TSimBromII placa{Serie};
    TMaquina maquina;

protected:
    void Avanzar(double s) override { placa.Avanzar(s); }
};

class BancoBromIII : public BancoBrom {
public:
    static std::string Serie(int i) { return "BROMIII-SIM" + std::to_string(i); }

    // n machines in slots 0 .. n - 1, board i with device number i + 1, all on one bus.
    explicit BancoBromIII(int n = 1) {
        for (int i = 0; i < n; ++i) {
            placas.push_back(
                std::make_unique<TSimBromIII>(Serie(i), &bus, static_cast<std::uint16_t>(i + 1)));
            maquinasPropias.push_back(std::make_unique<TMaquina>(AnsiString(dir.file("")), i));
            maquinas.push_back(maquinasPropias.back().get());
        }
    }
    ~BancoBromIII() override {
        for (auto& m : maquinasPropias)
            m->Desconectar();
    }

    // Connects every machine and lets a few data frames come in.
    bool Conectar() {
        bool ok = true;
        for (std::size_t i = 0; i < maquinasPropias.size(); ++i)
            ok = maquinasPropias[i]->ConectarNumSerie(Serie(static_cast<int>(i)).c_str()) && ok;
        Correr(0.02);
        return ok;
    }
    TMaquina& maquina(int i = 0) { return *maquinasPropias[static_cast<std::size_t>(i)]; }
    TSimBromIII& placa(int i = 0) { return *placas[static_cast<std::size_t>(i)]; }
    // Commands sent on board i's link since the last call, as the board read them.
    std::vector<TOrdenBromIII> Ordenes(int i = 0) { return placa(i).TomarOrdenes(); }

    TempDir dir;
    TSimBusBromIII bus;
    std::vector<std::unique_ptr<TSimBromIII>> placas;
    std::vector<std::unique_ptr<TMaquina>> maquinasPropias;

protected:
    void Avanzar(double s) override { bus.Avanzar(s); }
};
