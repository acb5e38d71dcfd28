// A long run at full frame rate: four simulated Brom III machines on one bus, the thermocouple temperature
// module and the control box, served by the receive-pump thread itself, with a post-rig style reader draining
// the rings every few milliseconds. It checks that every data frame the boards sent reached the reader once
// (board time stamps 1 ms apart, none missing, none twice), that every temperature reading and button press
// arrived once, that no ring came near its end, that memory stays flat and that the pump's passes stay well
// inside its period. Default 60 s; --duracion_s=3600 for an hour.

#include "bench/Limite.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/d2xx/D2xx.h"
#include "sim/SimBromIII.h"
#include "sim/SimBusBromIII.h"
#include "sim/SimKelCr.h"
#include "sim/SimPyrlo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double DuracionS = 60.0;

constexpr int CantMaquinas = 4;
constexpr double PeriodoLecturaS = 0.005;   // the reader's pace, as a post-rig step reads
constexpr double PeriodoTempS = 0.01;       // one reading a pump period
constexpr double PeriodoBotonS = 0.25;      // the box's first button pressed, then released
constexpr std::uint32_t PasoPlacaUs = 1000; // a Brom III data frame every millisecond of its clock

long RssKiB() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, residentes = 0;
    statm >> total >> residentes;
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// The pump thread as the program runs it, with each pass timed.
class BombaMedida : public TThreadComu {
public:
    // The record of pass times is filled in now, so its pages do not count as growth later.
    BombaMedida(const TDispositivosComu& d, std::size_t pasadasPrevistas)
        : TThreadComu(true, d), Registro(pasadasPrevistas, 0.0f) {}
    ~BombaMedida() override {
        Terminate();
        WaitFor();
    }
    // After the thread ended.
    std::vector<float> Duraciones() const { return {Registro.begin(), Registro.begin() + Cantidad}; }

protected:
    void Execute() override {
        while (!Terminated()) {
            Sleep(PeriodoMs);
            const auto t0 = Reloj::now();
            Pasada();
            const auto t1 = Reloj::now();
            if (Cantidad < Registro.size())
                Registro[Cantidad++] = std::chrono::duration<float, std::micro>(t1 - t0).count();
        }
    }

private:
    std::vector<float> Registro; // us
    std::size_t Cantidad = 0;
};

// Every sample a machine's ring gave, by board time stamp.
struct Recuento {
    long recibidas = 0;
    long perdidas = 0; // frames the time stamps skipped
    long dobles = 0;   // a time stamp seen again or going back
    long maxPendientes = 0;
    bool primera = true;
    std::uint32_t inicio = 0;
    std::uint32_t ultima = 0;

    void Ver(std::uint32_t t) {
        ++recibidas;
        if (!primera) {
            const std::int32_t paso = static_cast<std::int32_t>(t - ultima);
            if (paso <= 0)
                ++dobles;
            else
                perdidas += paso / static_cast<std::int32_t>(PasoPlacaUs) - 1;
        }
        if (primera) inicio = t;
        primera = false;
        ultima = t;
    }
};

struct Destino : TDestinoComandos {
    std::atomic<long> codigos{0};
    void setComando(std::uint8_t) override { ++codigos; }
};

struct Resultado {
    long enviadas = 0, recibidas = 0, perdidas = 0, dobles = 0, maxPendientes = 0;
    long tempEnviadas = 0, tempRecibidas = 0, tempPerdidas = 0;
    long pulsaciones = 0, codigos = 0;
    long rssInicioKiB = 0, rssFinKiB = 0;
    double pasadaMedianaUs = 0, pasadaP999Us = 0, pasadaPeorUs = 0;
    long pasadas = 0;
    long pasadasLargas = 0; // 1 ms or longer
};

Resultado Correr(double segundos) {
    d2xx::setHardwareEnabled(false);
    std::string plantilla = (std::filesystem::temp_directory_path() / "ventrix-corrida-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) std::abort();
    const std::filesystem::path carpeta = plantilla;
    const AnsiString dir = AnsiString::FromUtf8(carpeta.string() + "/");

    TSimBusBromIII bus;
    std::vector<std::unique_ptr<TSimBromIII>> placas;
    std::vector<std::unique_ptr<TMaquina>> maquinas;
    TDispositivosComu d;
    for (int i = 0; i < CantMaquinas; ++i) {
        const std::string serie = "LARGA" + std::to_string(i);
        placas.push_back(std::make_unique<TSimBromIII>(serie, &bus, static_cast<std::uint16_t>(i + 1)));
        maquinas.push_back(std::make_unique<TMaquina>(dir, i));
        if (!maquinas.back()->ConectarNumSerie(serie.c_str())) std::abort();
        d.Maquinas[i] = maquinas.back().get();
    }
    SimPyrlo simTemp(SimPyrlo::Model::PyrloTc, "LARGAT");
    SimKelCr simCaja("LARGAC");
    TPyrlo temp(dir);
    TKelCr caja(dir);
    Destino destino;
    caja.setDestinoComandos(&destino);
    if (!temp.ConectarNumSerie("LARGAT") || !caja.ConectarNumSerie("LARGAC")) std::abort();
    temp.setCalib(1.0, 0.0);
    // The box's first report only gives the program its reference.
    simCaja.sendState();
    std::int32_t cant = CantMaquinas;
    d.Temp = &temp;
    d.Caja = &caja;
    d.CantMaquinas = &cant;

    BombaMedida bomba(d, static_cast<std::size_t>(segundos * 100 * 1.2) + 1000);
    bus.Arrancar(1.0);
    bomba.Start();

    Resultado r;
    Recuento recuentos[CantMaquinas];
    long tempSiguiente = 0; // sequence number of the next reading sent
    long tempVista = -1;    // the last one the reader saw
    std::vector<double> temps(TModuloExterno::TamanoAnillo);
    TMuestraMaquina m;
    bool inicioMedido = false;

    // The newest readings, by the sequence number each carries as its count (0.25 degC each, wrapping at
    // 32,768); those already seen are skipped.
    auto LeerTemperaturas = [&] {
        const int n = temp.LeerUltimasTemperaturas(temps.data(), TModuloExterno::TamanoAnillo);
        for (int k = 0; k < n; ++k) {
            const long seq = std::lround(temps[k] / 0.25);
            const long delta = (seq - (tempVista % 32768 + 32768) % 32768 + 32768) % 32768;
            if (delta == 0 || delta > 16384) continue;
            r.tempPerdidas += delta - 1;
            r.tempRecibidas += 1;
            tempVista += delta;
        }
    };

    const auto inicio = Reloj::now();
    auto proximaTemp = inicio;
    auto proximoBoton = inicio;
    bool pulsado = false;
    while (true) {
        const auto ahora = Reloj::now();
        const double transcurrido = std::chrono::duration<double>(ahora - inicio).count();
        if (transcurrido >= segundos) break;
        if (!inicioMedido && transcurrido >= 1.0) {
            r.rssInicioKiB = RssKiB();
            inicioMedido = true;
        }
        for (; proximaTemp <= ahora; proximaTemp += std::chrono::duration_cast<Reloj::duration>(
                                         std::chrono::duration<double>(PeriodoTempS)))
            simTemp.sendRaw(static_cast<std::int16_t>(tempSiguiente++ % 32768));
        for (; proximoBoton <= ahora; proximoBoton += std::chrono::duration_cast<Reloj::duration>(
                                          std::chrono::duration<double>(PeriodoBotonS))) {
            pulsado = !pulsado;
            if (pulsado) {
                simCaja.press(0);
                ++r.pulsaciones;
            } else {
                simCaja.release(0);
            }
        }

        for (int i = 0; i < CantMaquinas; ++i) {
            long leidas = 0;
            while (maquinas[i]->LeerSiguienteMuestra(&m)) {
                recuentos[i].Ver(m.TiempoPlaca);
                ++leidas;
            }
            recuentos[i].maxPendientes = std::max(recuentos[i].maxPendientes, leidas);
        }
        LeerTemperaturas();
        std::this_thread::sleep_for(std::chrono::duration<double>(PeriodoLecturaS));
    }
    bus.Parar();
    // Let the pump and the reader take what is still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < CantMaquinas; ++i)
        while (maquinas[i]->LeerSiguienteMuestra(&m))
            recuentos[i].Ver(m.TiempoPlaca);
    LeerTemperaturas();
    // What the boards sent: a frame every millisecond of the bus clock from the first one the reader saw,
    // each stamped with the clock as its millisecond began.
    const std::uint32_t finBus = bus.getTiempo();
    for (const Recuento& c : recuentos)
        if (!c.primera) r.enviadas += static_cast<std::uint32_t>(finBus - c.inicio) / PasoPlacaUs;
    r.rssFinKiB = RssKiB();
    bomba.Terminate();
    bomba.WaitFor();

    for (const Recuento& c : recuentos) {
        r.recibidas += c.recibidas;
        r.perdidas += c.perdidas;
        r.dobles += c.dobles;
        r.maxPendientes = std::max(r.maxPendientes, c.maxPendientes);
    }
    r.tempEnviadas = tempSiguiente;
    r.codigos = destino.codigos.load();
    std::vector<float> t = bomba.Duraciones();
    r.pasadas = static_cast<long>(t.size());
    if (!t.empty()) {
        std::sort(t.begin(), t.end());
        r.pasadaMedianaUs = t[t.size() / 2];
        r.pasadaP999Us = t[std::min(t.size() - 1, t.size() * 999 / 1000)];
        r.pasadaPeorUs = t.back();
        r.pasadasLargas = std::count_if(t.begin(), t.end(), [](float us) { return us >= 1000.0f; });
    }
    for (auto& q : maquinas)
        q->Desconectar();
    temp.Desconectar();
    caja.Desconectar();
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
    return r;
}

Resultado Ultimo;

void BM_CorridaLarga(benchmark::State& state) {
    for (auto _ : state)
        Ultimo = Correr(DuracionS);
    const Resultado& r = Ultimo;
    state.counters["frames_sent"] = static_cast<double>(r.enviadas);
    state.counters["frames_received"] = static_cast<double>(r.recibidas);
    state.counters["lost"] = static_cast<double>(r.perdidas);
    state.counters["doubled"] = static_cast<double>(r.dobles);
    state.counters["max_backlog"] = static_cast<double>(r.maxPendientes);
    state.counters["rss_start_KiB"] = static_cast<double>(r.rssInicioKiB);
    state.counters["rss_end_KiB"] = static_cast<double>(r.rssFinKiB);
    state.counters["pass_median_us"] = r.pasadaMedianaUs;
    state.counters["pass_p999_us"] = r.pasadaP999Us;
    state.counters["pass_worst_us"] = r.pasadaPeorUs;
}

// Every figure beside its limit; true when all hold.
bool Informar(const Resultado& r) {
    struct Linea {
        const char* que;
        double cifra;
        const char* comparacion;
        double limite;
        bool ok;
    };
    const double periodoUs = TThreadComu::PeriodoMs * 1000.0;
    const long crecimiento = r.rssFinKiB - r.rssInicioKiB;
    const Linea lineas[] = {
        {"data frames received (of sent)", static_cast<double>(r.recibidas),
         "==", static_cast<double>(r.enviadas), r.recibidas == r.enviadas && r.enviadas > 0},
        {"data frames lost", static_cast<double>(r.perdidas), "==", 0, r.perdidas == 0},
        {"data frames doubled", static_cast<double>(r.dobles), "==", 0, r.dobles == 0},
        {"largest ring backlog, samples", static_cast<double>(r.maxPendientes), "<",
         TModuloExterno::TamanoAnillo - 1.0, r.maxPendientes < TModuloExterno::TamanoAnillo - 1},
        {"temperature readings received (of sent)", static_cast<double>(r.tempRecibidas),
         "==", static_cast<double>(r.tempEnviadas), r.tempRecibidas == r.tempEnviadas && r.tempPerdidas == 0},
        {"button presses posted (of pressed)", static_cast<double>(r.codigos),
         "==", static_cast<double>(r.pulsaciones), r.codigos == r.pulsaciones},
        {"resident memory growth after the first second, KiB", static_cast<double>(crecimiento), "<=", 1024,
         crecimiento <= 1024},
        {"pump pass median, us", r.pasadaMedianaUs, "<", periodoUs, r.pasadaMedianaUs < periodoUs},
        {"pump pass 99.9th percentile, us", r.pasadaP999Us, "<", periodoUs, r.pasadaP999Us < periodoUs},
        {"pump pass worst, us", r.pasadaPeorUs, "<", periodoUs, r.pasadaPeorUs < periodoUs},
    };
    std::printf("\n%.0f s: %ld pump passes (%ld of 1 ms or more), resident memory %ld KiB at 1 s, %ld KiB at "
                "the end\n",
                DuracionS, r.pasadas, r.pasadasLargas, r.rssInicioKiB, r.rssFinKiB);
    bool todo = true;
    for (const Linea& l : lineas) {
        std::printf("%-52s %12.6g  limit %s %.6g: %s\n", l.que, l.cifra, l.comparacion, l.limite,
                    l.ok ? "OK" : "MISSED");
        todo = todo && l.ok;
    }
    return todo;
}

} // namespace

BENCHMARK(BM_CorridaLarga)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--duracion_s=", 13) == 0)
            DuracionS = std::max(1.0, std::atof(argv[i] + 13));
        else
            resto.push_back(argv[i]);
    }
    int n = static_cast<int>(resto.size());
    benchmark::Initialize(&n, resto.data());
    if (benchmark::ReportUnrecognizedArguments(n, resto.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Informar(Ultimo) ? 0 : 1;
}
