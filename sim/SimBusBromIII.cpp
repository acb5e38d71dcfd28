#include "sim/SimBusBromIII.h"

#include "sim/SimBromIII.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr double Ms = 0.001;
}

TSimBusBromIII::~TSimBusBromIII() {
    Parar();
}

void TSimBusBromIII::Agregar(TSimBromIII* placa) {
    std::lock_guard g(M);
    Placas.push_back(placa);
}

void TSimBusBromIII::Quitar(TSimBromIII* placa) {
    std::lock_guard g(M);
    Placas.erase(std::remove(Placas.begin(), Placas.end(), placa), Placas.end());
}

// The board that read the command carries it out itself.
void TSimBusBromIII::Difundir(const TOrdenBromIII& o, const TSimBromIII* origen) {
    for (TSimBromIII* p : Placas) {
        if (p == origen) continue;
        TOrdenBromIII copia = o;
        p->Aplicar(copia);
    }
}

void TSimBusBromIII::PasoMs() {
    for (TSimBromIII* p : Placas)
        p->AtenderOrdenes();
    for (TSimBromIII* p : Placas)
        p->PasoMs();
    for (TSimBromIII* p : Placas) {
        p->EnviarTramas(Tiempo);
        p->Link.advance(Ms);
    }
    Tiempo += 1000u;
}

void TSimBusBromIII::Avanzar(double segundos) {
    std::lock_guard g(M);
    Resto += std::max(segundos, 0.0);
    while (Resto >= Ms - 1e-12) {
        PasoMs();
        Resto -= Ms;
    }
}

void TSimBusBromIII::Arrancar(double factor) {
    Parar();
    Corriendo = true;
    Hilo = std::thread([this, factor] {
        auto antes = std::chrono::steady_clock::now();
        while (Corriendo) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto ahora = std::chrono::steady_clock::now();
            Avanzar(std::chrono::duration<double>(ahora - antes).count() * factor);
            antes = ahora;
        }
    });
}

void TSimBusBromIII::Parar() {
    Corriendo = false;
    if (Hilo.joinable()) Hilo.join();
}

std::uint32_t TSimBusBromIII::getTiempo() {
    std::lock_guard g(M);
    return Tiempo;
}

void TSimBusBromIII::setTiempo(std::uint32_t us) {
    std::lock_guard g(M);
    Tiempo = us;
}
