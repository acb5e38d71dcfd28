#pragma once
// The temperature module on the frame bench, in the model its description names: one temperature per
// reading frame of that model, none for the other model's frames.

#include "machine/Pyrlo.h"
#include "tests/fuzz/BancoTramas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace fuzz {

class TramasPyrlo {
public:
    TramasPyrlo(const char* descripcion, std::function<bool(const Carga&)> esLectura)
        : banco(descripcion), pyrlo(Directorio()), esLectura_(std::move(esLectura)) {
        FUZZ_COMPROBAR(pyrlo.ConectarNumSerie("FUZZ1"));
        TDispositivosComu d;
        d.Temp = &pyrlo;
        bomba = std::make_unique<TThreadComu>(true, d);
    }
    ~TramasPyrlo() { pyrlo.Desconectar(); }

    void Probar(const std::uint8_t* datos, std::size_t n) {
        NuevaEntrada();
        // A calibration change empties the ring; a gain of 1 keeps every reading finite.
        pyrlo.setCalib(1.0, 0.0);
        banco.Alimentar(*bomba, datos, n);

        const std::vector<Carga> cargas = CargasDe(datos, n);
        const int esperadas = static_cast<int>(
            std::count_if(cargas.begin(), cargas.end(), [&](const Carga& c) { return esLectura_(c); }));
        static double valores[TModuloExterno::TamanoAnillo];
        const int leidas = pyrlo.LeerUltimasTemperaturas(valores, TModuloExterno::TamanoAnillo);
        FUZZ_COMPROBAR(leidas == std::min(esperadas, TModuloExterno::TamanoAnillo - 1));
        for (int i = 0; i < leidas; ++i)
            FUZZ_COMPROBAR(std::isfinite(valores[i]));
        double t = 0;
        std::uint32_t estado = 0;
        FUZZ_COMPROBAR(pyrlo.getTemperatura(&t) == (leidas > 0));
        pyrlo.getEstado(&estado);
    }

    BancoTramas banco;
    TPyrlo pyrlo;
    std::unique_ptr<TThreadComu> bomba;

private:
    std::function<bool(const Carga&)> esLectura_;
};

} // namespace fuzz
