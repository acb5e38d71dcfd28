// The control box's input frames (F1, buttons active low) through the receive pump into posted command
// codes. Every input starts with a frame of all buttons released, so the first frame of the input already
// counts. Each frame must post one code per button newly pressed, its stop codes after every other code of
// the same frame (the dispatcher keeps only the last one).

#include "machine/KelCr.h"
#include "tests/fuzz/BancoTramas.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace {

constexpr std::uint8_t CodigoEntrada[8] = {1, 2, 7, 3, 10, 11, 4, 5};

bool EsParada(int codigo) {
    return codigo >= 2 && codigo <= 5;
}

struct Destino : TDestinoComandos {
    std::vector<int> codigos;
    void setComando(std::uint8_t codigo) override { codigos.push_back(codigo); }
};

struct Banco {
    fuzz::BancoTramas banco{"KEL-CR"};
    TKelCr caja{fuzz::Directorio()};
    Destino destino;
    std::unique_ptr<TThreadComu> bomba;

    Banco() {
        FUZZ_COMPROBAR(caja.ConectarNumSerie("FUZZ1"));
        caja.setDestinoComandos(&destino);
        TDispositivosComu d;
        d.Caja = &caja;
        bomba = std::make_unique<TThreadComu>(true, d);
    }
};

Banco* banco = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Iniciar(argc, argv);
    banco = new Banco;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::NuevaEntrada();
    std::vector<std::uint8_t> flujo = {0x23, 2, 0xF1, 0xFF, 0x0D};
    flujo.insert(flujo.end(), datos, datos + n);
    banco->banco.Alimentar(*banco->bomba, flujo.data(), flujo.size());

    // What each frame must have posted, from the box's side.
    std::vector<std::vector<int>> porTrama;
    std::uint8_t previas = 0;
    for (const fuzz::Carga& c : fuzz::CargasDe(flujo.data(), flujo.size())) {
        if (c.size() < 2 || c[0] != 0xF1) continue;
        const std::uint8_t activas = static_cast<std::uint8_t>(~c[1]);
        const std::uint8_t pulsadas = static_cast<std::uint8_t>(activas & ~previas);
        previas = activas;
        std::vector<int> codigos;
        for (int bit = 0; bit < 8; ++bit)
            if (pulsadas & (1u << bit)) codigos.push_back(CodigoEntrada[bit]);
        porTrama.push_back(codigos);
    }

    const std::vector<int>& posteados = banco->destino.codigos;
    std::size_t at = 0;
    for (std::vector<int> esperados : porTrama) {
        FUZZ_COMPROBAR(at + esperados.size() <= posteados.size());
        std::vector<int> tramo(posteados.begin() + at, posteados.begin() + at + esperados.size());
        at += esperados.size();
        const auto primeraParada = std::find_if(tramo.begin(), tramo.end(), EsParada);
        FUZZ_COMPROBAR(std::all_of(primeraParada, tramo.end(), EsParada));
        std::sort(tramo.begin(), tramo.end());
        std::sort(esperados.begin(), esperados.end());
        FUZZ_COMPROBAR(tramo == esperados);
    }
    FUZZ_COMPROBAR(at == posteados.size());
    banco->destino.codigos.clear();
    return 0;
}
