#pragma once
// A machine on the frame bench. After the input, the ring must hold one sample per data frame the stream
// carried, and what the rest of the program does with the newest samples (readers, motion commands that
// convert with the board's calibration from the frames) must hold up whatever the frames said.

#include "machine/Maquina.h"
#include "tests/fuzz/BancoTramas.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace fuzz {

class TramasMaquina {
public:
    // esDatos: whether a payload is a data frame that must become one sample.
    TramasMaquina(const char* descripcion, std::function<bool(const Carga&)> esDatos)
        : banco(descripcion), maquina(Directorio(), 0), esDatos_(std::move(esDatos)) {
        FUZZ_COMPROBAR(maquina.ConectarNumSerie("FUZZ1"));
        TDispositivosComu d;
        d.Maquinas[0] = &maquina;
        d.CantMaquinas = &cantMaquinas;
        bomba = std::make_unique<TThreadComu>(true, d);
    }
    ~TramasMaquina() { maquina.Desconectar(); }

    // Returns the payloads, for the checks a board adds.
    std::vector<Carga> Probar(const std::uint8_t* datos, std::size_t n) {
        NuevaEntrada();
        maquina.ReiniciarMuestras();
        banco.Alimentar(*bomba, datos, n);

        const std::vector<Carga> cargas = CargasDe(datos, n);
        const int esperadas = static_cast<int>(
            std::count_if(cargas.begin(), cargas.end(), [&](const Carga& c) { return esDatos_(c); }));
        static TMuestraMaquina muestras[TModuloExterno::TamanoAnillo];
        FUZZ_COMPROBAR(maquina.LeerUltimasMuestras(muestras, TModuloExterno::TamanoAnillo) ==
                       std::min(esperadas, TModuloExterno::TamanoAnillo - 1));
        UsarMuestras();
        return cargas;
    }

    BancoTramas banco;
    TMaquina maquina;
    std::int32_t cantMaquinas = 1;
    std::unique_ptr<TThreadComu> bomba;

private:
    void UsarMuestras() {
        TConfigMaq config;
        maquina.getConfigMaq(&config);
        maquina.getConfigCompleta();
        double a = 0, b = 0;
        std::uint32_t palabra = 0;
        maquina.getFuerza(&a);
        maquina.getPosicion(&a, &b);
        maquina.getFuerzaAmort(&a);
        maquina.getFrecuencia(&a);
        maquina.getCarrera(&a);
        maquina.getEstadoCtrl(&palabra);
        static double netas[64], brutas[64];
        maquina.LeerUltimasFuerzas(netas, brutas, 64);
        maquina.LeerUltimasFuerzasAmort(netas, brutas, 64);
        TMuestraMaquina m;
        maquina.LeerMuestraEnTiempo(&m, 0);
        while (maquina.LeerSiguienteMuestra(&m)) {
        }
        for (int canal = 0; canal < TMaquina::CantCanales; ++canal) {
            static float valores[64];
            maquina.LeerUltimosValoresCanal(canal, valores, 64);
            TValorCanal v;
            maquina.LeerValorCanalEnTiempo(canal, &v, 0);
        }
        // Conversions with the scale, gain and zero the frames brought.
        maquina.MoverVelocidad(0, 1.0, 10.0);
        maquina.MoverAPosicion(0, 25.0, 10.0);
        maquina.MoverAFuerza(0, 50.0, 5.0, 10.0);
        maquina.BuscarCero(0, 5.0);
        maquina.IniciarCiclado(2.0);
        maquina.DetenerMovimiento(0);
        maquina.DetenerCiclado();
    }

    std::function<bool(const Carga&)> esDatos_;
};

} // namespace fuzz
