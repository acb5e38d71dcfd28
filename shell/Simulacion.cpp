/*
 * Turns a device list into simulated boards and modules and runs them. Crear fills one vector per
 * kind; Iniciar then starts the boards' own clocks and, if there are modules, a thread that calls
 * AvanzarModulos. That thread walks the vectors without a lock, so Crear must be finished before
 * Iniciar, and the destructor ends the thread before it touches the devices.
 */
#include "shell/Simulacion.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/SyncObjs.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"
#include "sim/SimBusBromIII.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "sim/SimPyrlo.h"

#include <chrono>
#include <cstdint>
#include <sstream>

namespace {

// Steps the modules on the real clock, about every 10 ms.
class TRelojModulos : public TThread {
public:
    // Created suspended, so Execute cannot run before Start.
    explicit TRelojModulos(TSimulacion& s) : TThread(true), Sim(s) {}
    ~TRelojModulos() override {
        // Execute uses Sim, a member of this class, so the thread must have ended before the
        // object is taken apart.
        Terminate();
        WaitFor();
    }

protected:
    void Execute() override {
        auto antes = std::chrono::steady_clock::now();
        while (!Terminated()) {
            Sleep(10);
            const auto ahora = std::chrono::steady_clock::now();
            // The time really passed is used, not the nominal 10 ms: if a sleep takes 16 ms, the
            // modules advance 0.016 s and do not fall behind.
            Sim.AvanzarModulos(std::chrono::duration<double>(ahora - antes).count());
            antes = ahora;
        }
    }

private:
    TSimulacion& Sim;
};

} // namespace

TSimulacion::TSimulacion() = default;

TSimulacion::~TSimulacion() {
    Reloj.reset();
    for (auto& p : Placas)
        p->Parar();
    for (auto& p : PlacasBromII)
        p->Parar();
    if (BusBromIII) BusBromIII->Parar();
    // These boards hold a raw pointer to the bus, so they go once it has stopped and before it is
    // destroyed.
    PlacasBromIII.clear();
}

std::vector<std::string> TSimulacion::Crear(const std::string& lista) {
    std::vector<std::string> rechazadas;
    std::istringstream entrada(lista);
    std::string item;
    while (std::getline(entrada, item, ',')) {
        if (item.empty()) continue;
        const std::size_t dos = item.find(':');
        // Without a colon the whole item becomes the description and the serial stays empty, so
        // the item is rejected below.
        const std::string desc = item.substr(0, dos);
        const std::string serie = dos == std::string::npos ? std::string() : item.substr(dos + 1);
        // An FTDI serial number holds at most 15 characters.
        if (serie.empty() || serie.size() > 15) {
            rechazadas.push_back(item);
        } else if (desc == "KELII") {
            Placas.push_back(std::make_unique<TSimKelII>(serie, FisicaKelII()));
        } else if (desc == "BROMII") {
            PlacasBromII.push_back(std::make_unique<TSimBromII>(serie));
        } else if (desc == "BROMIII") {
            if (!BusBromIII) BusBromIII = std::make_unique<TSimBusBromIII>();
            // Taken before the push: with no board yet, size 0 gives number 1.
            const auto numero = static_cast<std::uint16_t>(PlacasBromIII.size() + 1);
            PlacasBromIII.push_back(std::make_unique<TSimBromIII>(serie, BusBromIII.get(), numero));
            // Found before: a post-rig test can start at once.
            PlacasBromIII.back()->LocalizarCero();
        } else if (desc == "PYRLO" || desc == "Pyrlo-Tc") {
            Temperaturas.push_back(std::make_unique<SimPyrlo>(
                desc == "PYRLO" ? SimPyrlo::Model::Pyrlo : SimPyrlo::Model::PyrloTc, serie));
        } else if (desc == "KEL-CR") {
            Cajas.push_back(std::make_unique<SimKelCr>(serie));
        } else {
            rechazadas.push_back(item);
        }
    }
    return rechazadas;
}

void TSimulacion::Iniciar() {
    for (auto& p : Placas)
        p->Arrancar(1.0);
    for (auto& p : PlacasBromII)
        p->Arrancar(1.0);
    if (BusBromIII) BusBromIII->Arrancar(1.0);
    if (!Temperaturas.empty() || !Cajas.empty()) {
        Reloj = std::make_unique<TRelojModulos>(*this);
        Reloj->Start();
    }
}

int TSimulacion::getCantDispositivos() const {
    return static_cast<int>(Placas.size() + PlacasBromII.size() + PlacasBromIII.size() + Temperaturas.size() +
                            Cajas.size());
}

TModeloFisico::TParametros TSimulacion::FisicaKelII() {
    TModeloFisico::TParametros p;
    // Equal values start the traverse right at the spring's contact point, neither pressing nor
    // stretching it.
    p.PosInicial = 150.0;
    p.Contacto = 150.0;
    p.ResorteSujeto = true;
    return p;
}

void TSimulacion::AvanzarModulos(double segundos) {
    // The damper warms while the first board's shock actuator cycles.
    const bool ciclando =
        !Placas.empty() && (Placas.front()->getEstadoCiclado() & TSimKelII::CicMoviendo) != 0;
    // Cycling is read from Placas alone, so without a Kel II board the temperature modules are
    // told that nothing cycles.
    for (auto& t : Temperaturas) {
        t->setCycling(ciclando);
        t->advance(segundos);
    }
    for (auto& c : Cajas)
        c->advance(segundos);
}
