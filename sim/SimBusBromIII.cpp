/*
 * Steps every board on the bus together under one lock, M, whether Avanzar is called by hand or by
 * the free-running Marcha.
 */
#include "sim/SimBusBromIII.h"

#include "sim/SimBromIII.h"

#include <algorithm>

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
    // Runs inside PasoMs, so M is already held. Each board gets its own copy because Aplicar may
    // write to the order.
    for (TSimBromIII* p : Placas) {
        if (p == origen) continue;
        TOrdenBromIII copia = o;
        p->Aplicar(copia);
    }
}

void TSimBusBromIII::PasoMs() {
    // Three separate passes: every board has read its orders, relayed ones included, before any
    // moves, and all have moved before frames go out with the same Tiempo.
    for (TSimBromIII* p : Placas)
        p->AtenderOrdenes();
    for (TSimBromIII* p : Placas)
        p->PasoMs();
    for (TSimBromIII* p : Placas) {
        p->EnviarTramas(Tiempo);
        p->Link.advance(Ms);
    }
    // Wraps modulo 2^32: 4294967000 is followed by 704.
    Tiempo += 1000u;
}

void TSimBusBromIII::Avanzar(double segundos) {
    std::lock_guard g(M);
    for (auto n = Marcha.Debidos(segundos); n > 0; --n)
        PasoMs();
}

void TSimBusBromIII::Arrancar(double factor) {
    Marcha.Arrancar([this](double segundos) { Avanzar(segundos); }, factor);
}

void TSimBusBromIII::Parar() {
    Marcha.Parar();
}

std::uint32_t TSimBusBromIII::getTiempo() {
    std::lock_guard g(M);
    return Tiempo;
}

void TSimBusBromIII::setTiempo(std::uint32_t us) {
    std::lock_guard g(M);
    Tiempo = us;
}
