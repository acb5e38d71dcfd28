#pragma once
// A machine for a dialog to talk to: connected to a simulated Kel II, Brom II or Brom III (on a bus of
// 'placas' boards, the machine on the first), or a machine that is not connected. The benches of the
// machine tests step the boards through the device pauses with receive-pump passes, so a dialog's
// readback request, write and store go through the board's own replies. Data frames are off unless asked
// for: the dialogs use only the configuration replies.

#include "tests/machine/BancoBrom.h"
#include "tests/machine/BancoKelII.h"

#include <functional>
#include <memory>

enum class TPlaca { KelII, BromII, BromIII, Desconectada };

class TBancoDialogo {
public:
    // antes runs on the simulated board before the machine connects.
    explicit TBancoDialogo(TPlaca placa, const std::function<void(TBancoDialogo&)>& antes = {},
                           int placas = 1, bool datos = false)
        : Placa(placa) {
        switch (placa) {
        case TPlaca::KelII:
            kel = std::make_unique<BancoKelII>();
            kel->placa.setEnviarDatos(datos);
            break;
        case TPlaca::BromII:
            bromII = std::make_unique<BancoBromII>();
            bromII->placa.setEnviarDatos(datos);
            break;
        case TPlaca::BromIII:
            bromIII = std::make_unique<BancoBromIII>(placas);
            for (auto& p : bromIII->placas) {
                p->setEnviarDatos(datos);
                p->setEnviarCanales(datos);
            }
            break;
        case TPlaca::Desconectada:
            suelta = std::make_unique<TMaquina>(AnsiString(dir.file("")), 0);
            break;
        }
        if (antes) antes(*this);
        if (kel) conectada = kel->Conectar();
        if (bromII) conectada = bromII->Conectar();
        if (bromIII) conectada = bromIII->Conectar();
    }

    TMaquina* maquina() {
        if (kel) return &kel->maquina;
        if (bromII) return &bromII->maquina;
        if (bromIII) return &bromIII->maquina(0);
        return suelta.get();
    }
    // The boards run for s seconds with the pump.
    void Correr(double s) {
        if (kel) kel->Correr(s);
        if (bromII) bromII->Correr(s);
        if (bromIII) bromIII->Correr(s);
    }

    TPlaca Placa;
    bool conectada = false;
    TempDir dir;
    std::unique_ptr<BancoKelII> kel;
    std::unique_ptr<BancoBromII> bromII;
    std::unique_ptr<BancoBromIII> bromIII;
    std::unique_ptr<TMaquina> suelta;
};
