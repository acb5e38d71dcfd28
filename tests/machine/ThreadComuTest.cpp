/*
 * Drives the communication pump against simulated machine boards, a temperature module and a
 * control box, and checks that their data reach the program's objects. The bench owns both sides:
 * each simulated device gets a serial number, the matching program object connects to it, and the
 * pump receives pointers to the program objects. Most tests call the pump's passes directly, with
 * 10 ms of device time before each, so pass numbers and sample counts are exact. Reconnection and
 * driver stepping depend on the pass number, which starts at 0. The last test runs the pump on its
 * own thread instead.
 */
#include "machine/ThreadComu.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/PlacaBrom.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/SyncObjs.h"
#include "sim/SimKelCr.h"
#include "sim/SimLink.h"
#include "sim/SimPyrlo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A Kel II data frame as the board sends it: code 151 (u16 LE), then zeros up to its 60 bytes.
Bytes datosKelII() {
    // 151 fits in the low byte, so the high byte of the little-endian code stays 0.
    Bytes b(60, 0);
    b[0] = 151;
    return b;
}

// Brom board driver that records the passes in which the pump stepped it.
struct PlacaContada : TPlacaBrom {
    // Static because the drivers are made by a factory that receives no pump. Banco sets it once
    // its pump exists and clears it in its destructor.
    static inline const TThreadComu* bomba = nullptr;
    // Plain pointers to drivers owned elsewhere, since Crear hands the ownership to its caller.
    // They may be used only while the bench that built them is alive.
    static inline std::vector<PlacaContada*> creadas;
    std::vector<std::uint32_t> sondeos;
    int tramas = 0;

    static std::unique_ptr<TPlacaBrom> Crear(TMaquina&, int) {
        auto p = std::make_unique<PlacaContada>();
        creadas.push_back(p.get());
        return p;
    }
    // Notes the pass counter as it stands during the pass, before that pass is counted, so the
    // very first pass is recorded as 0.
    void Sondear() override { sondeos.push_back(bomba ? bomba->getPasadas() : 0); }
    void ProcesarTrama(const std::uint8_t*, std::size_t) override { ++tramas; }
    bool Detener(int) override { return false; }
    bool MoverVelocidad(int, double, double) override { return false; }
    bool MoverAPosicion(int, double, double, double) override { return false; }
    bool MoverAFuerza(double, double, double) override { return false; }
    bool BuscarCero(int, double, double) override { return false; }
    bool RecargarConfig(int) override { return false; }
    bool GuardarConfig(int) override { return false; }
};

struct Destino : TDestinoComandos {
    std::vector<int> codigos;
    void setComando(std::uint8_t codigo) override { codigos.push_back(codigo); }
};

// Four machine slots, the temperature module and the control box, each on its simulated device, and a pump
// that is never started: the test runs its passes, 10 ms of device time each.
struct Banco {
    // Declared first because directorio is made from it and the program objects are given that
    // path.
    TempDir dir;
    AnsiString directorio = AnsiString::FromUtf8(dir.file(""));
    std::unique_ptr<SimLink> placas[4];
    std::unique_ptr<TMaquina> maquinas[4];
    SimPyrlo simTemp{SimPyrlo::Model::PyrloTc, "TP1"};
    SimKelCr simCaja{"CR1"};
    TPyrlo temp{directorio};
    TKelCr caja{directorio};
    Destino destino;
    // The pump holds the address of this value, so a test can change the count after the bench is
    // built and the next pass uses it.
    std::int32_t cantMaquinas = 4;
    // Declared after the devices and the count it points to, so the pump is destroyed before them.
    std::unique_ptr<TThreadComu> bomba;
    int tramasPorPasada = 3; // what each Kel II board sends per 10 ms

    Banco() {
        for (int i = 0; i < 4; ++i)
            maquinas[i] = std::make_unique<TMaquina>(directorio, i);
        caja.setDestinoComandos(&destino);
        // One reading per 10 ms, the device time of a pass.
        simTemp.setReportPeriod(0.01);
        TDispositivosComu d;
        for (int i = 0; i < 4; ++i)
            d.Maquinas[i] = maquinas[i].get();
        d.Temp = &temp;
        d.Caja = &caja;
        d.CantMaquinas = &cantMaquinas;
        bomba = std::make_unique<TThreadComu>(true, d);
        PlacaContada::bomba = bomba.get();
    }
    // The body runs before the members are destroyed, so the static pointer does not outlive the
    // pump.
    ~Banco() { PlacaContada::bomba = nullptr; }

    // The simulated board is created first, because connecting looks its serial number up. Slot 2,
    // for example, uses "M2". A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void conectarMaquina(int i, const char* descripcion) {
        const std::string serie = "M" + std::to_string(i);
        placas[i] = std::make_unique<SimLink>(descripcion, serie);
        ASSERT_TRUE(maquinas[i]->ConectarNumSerie(serie.c_str()));
    }
    void conectarModulos() {
        ASSERT_TRUE(temp.ConectarNumSerie("TP1"));
        ASSERT_TRUE(caja.ConectarNumSerie("CR1"));
        simCaja.sendState();
    }
    // n passes; before each the devices' clocks move on 10 ms and the Kel II boards send their frames.
    void pasar(int n) {
        // Frames are queued and the clocks moved before the pass, so the pass already finds the
        // data of its own 10 ms. A machine whose model is not Kel II at that moment, such as one
        // that failed to reopen and reports -1, is sent no frames.
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < 4; ++i)
                if (placas[i] && maquinas[i]->getModelo() == TMaquina::ModeloKelII)
                    for (int f = 0; f < tramasPorPasada; ++f)
                        placas[i]->sendFrame(datosKelII());
            simTemp.advance(0.01);
            simCaja.advance(0.01);
            bomba->Pasada();
        }
    }
    int muestras(int i) {
        static std::vector<TMuestraMaquina> buf(TModuloExterno::TamanoAnillo);
        return maquinas[i]->LeerUltimasMuestras(buf.data(), static_cast<int>(buf.size()));
    }
    std::vector<double> temperaturas() {
        std::vector<double> v(TModuloExterno::TamanoAnillo);
        v.resize(
            static_cast<std::size_t>(temp.LeerUltimasTemperaturas(v.data(), static_cast<int>(v.size()))));
        return v;
    }
};

// Installs the counting Brom driver for the machines built meanwhile.
struct ConPlacaContada {
    // The initialiser both installs the counting factory and keeps the one it replaces. An object
    // of this type has to be declared before Banco, whose constructor builds the machines, and it
    // is then destroyed after the bench, which empties the list when its drivers are already gone.
    TFabricaPlacaBrom previa = setFabricaPlacaBrom(&PlacaContada::Crear);
    ConPlacaContada() { PlacaContada::creadas.clear(); }
    ~ConPlacaContada() {
        setFabricaPlacaBrom(previa);
        PlacaContada::creadas.clear();
    }
};

} // namespace

TEST(ThreadComu, FramesOfEveryDeviceReachTheirRings) {
    Banco b;
    for (int i = 0; i < 4; ++i)
        b.conectarMaquina(i, "KELII");
    b.conectarModulos();
    // The times fall within the 100 ms of the ten passes. Input 0x01 gives code 1, its release
    // gives none and input 0x40 gives code 4.
    b.simCaja.setScript({{0.045, 0x01}, {0.075, 0x00}, {0.085, 0x40}});
    b.pasar(10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.muestras(i), 30) << "machine " << i;
    EXPECT_EQ(b.temperaturas().size(), b.simTemp.readingsSent());
    EXPECT_GE(b.simTemp.readingsSent(), 10u);
    EXPECT_EQ(b.destino.codigos, (std::vector<int>{1, 4})) << "start pressed, released, stop traverse";
    EXPECT_EQ(b.bomba->getPasadas(), 10u);
}

TEST(ThreadComu, TemperatureRisesWhileTheShockActuatorCycles) {
    Banco b;
    b.conectarModulos();
    b.simTemp.setTemperature(30.0);
    b.simTemp.setAmbient(30.0);
    b.simTemp.setHeatingRate(2.0);
    // Half a second at rest gives about 50 readings, so t[40] below still belongs to this part.
    // The 200 passes after it are two seconds of heating at 2 degrees a second, from 30 to nearly
    // 34.
    b.pasar(50);
    b.simTemp.setCycling(true);
    b.pasar(200);
    const std::vector<double> t = b.temperaturas();
    ASSERT_GE(t.size(), 250u);
    EXPECT_DOUBLE_EQ(t[40], 30.0) << "at rest it stays at ambient";
    EXPECT_NEAR(t.back(), 34.0, 0.3) << "2 degC/s for 2 s, less a little cooling";
    for (std::size_t i = 1; i < t.size(); ++i)
        ASSERT_GE(t[i], t[i - 1]) << "reading " << i;
}

TEST(ThreadComu, BoardDriversAreSteppedEveryEighthPass) {
    ConPlacaContada contada;
    Banco b;
    b.conectarMaquina(0, "BROMII");
    b.conectarMaquina(1, "BROMIII");
    ASSERT_EQ(PlacaContada::creadas.size(), 8u) << "a Brom II and a Brom III driver per machine";
    b.placas[0]->sendFrame(Bytes{0x10, 0x10});
    // Seventeen passes are numbers 0 to 16, which takes in three multiples of eight.
    b.pasar(17);
    int stepped = 0;
    for (PlacaContada* p : PlacaContada::creadas) {
        if (p->sondeos.empty()) continue;
        ++stepped;
        EXPECT_EQ(p->sondeos, (std::vector<std::uint32_t>{0, 8, 16}));
    }
    EXPECT_EQ(stepped, 2) << "only each machine's connected model";
    int tramas = 0;
    for (PlacaContada* p : PlacaContada::creadas)
        tramas += p->tramas;
    EXPECT_EQ(tramas, 1);
}

TEST(ThreadComu, UnpluggedMachineIsReopenedOnlyOnA128thPass) {
    Banco b;
    b.conectarMaquina(0, "KELII");
    b.pasar(1);
    ASSERT_EQ(b.muestras(0), 3);
    b.placas[0]->unplug();
    b.pasar(127); // passes 1 .. 127: the query fails, no attempt yet
    EXPECT_EQ(b.maquinas[0]->getModelo(), TMaquina::ModeloKelII);
    b.pasar(1); // pass 128: the attempt fails, the link stays marked connected
    EXPECT_EQ(b.maquinas[0]->getModelo(), -1);
    EXPECT_TRUE(b.maquinas[0]->getConectado());
    b.pasar(20);
    b.placas[0]->plug();
    // Passes 0 to 148 have run by now, so 107 more end with pass 255, the last one before the next
    // attempt.
    b.pasar(255 - 148);
    EXPECT_FALSE(b.placas[0]->port().isOpen()) << "plugged back, waiting for pass 256";
    EXPECT_EQ(b.muestras(0), 0);
    b.pasar(1); // pass 256 reopens it, emptying the ring
    EXPECT_EQ(b.maquinas[0]->getModelo(), TMaquina::ModeloKelII);
    EXPECT_TRUE(b.placas[0]->port().isOpen());
    b.pasar(2);
    // Two passes of three frames. Pass 256 adds nothing, because the model was still -1 when its
    // frames would have been sent.
    EXPECT_EQ(b.muestras(0), 6) << "samples resume";
}

TEST(ThreadComu, UnpluggedModulesAreReopenedOnA128thPassToo) {
    Banco b;
    b.conectarModulos();
    b.pasar(1);
    b.simTemp.unplug();
    b.simCaja.unplug();
    b.pasar(127);
    EXPECT_EQ(b.temp.getModelo(), 1);
    b.simTemp.plug();
    b.simCaja.plug();
    b.pasar(1); // pass 128
    EXPECT_EQ(b.temp.getModelo(), 1);
    EXPECT_EQ(b.caja.getModelo(), 0);
    EXPECT_TRUE(b.simTemp.link().port().isOpen());
    EXPECT_TRUE(b.simCaja.link().port().isOpen());
    const std::size_t antes = b.temperaturas().size();
    b.pasar(3);
    EXPECT_GT(b.temperaturas().size(), antes) << "readings resume";
}

TEST(ThreadComu, MachinesBeyondCantMaquinasAreLeftAlone) {
    struct Row {
        std::int32_t cant;
        int servidas;
        const char* why;
    };
    const Row rows[] = {
        {2, 2, "slots 0 and 1 only"},
        {4, 4, "every slot"},
        {1, 1, "the first"},
        {0, 0, "none (out of range)"},
        {9, 4, "kept to the four slots"},
        {-3, 0, "negative: none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Banco b;
        for (int i = 0; i < 4; ++i)
            b.conectarMaquina(i, "KELII");
        b.cantMaquinas = r.cant;
        b.pasar(2);
        for (int i = 0; i < 4; ++i) {
            const bool servida = i < r.servidas;
            EXPECT_EQ(b.muestras(i), servida ? 6 : 0) << "slot " << i;
            // An unserved board keeps everything it sent: two passes of three frames, each of 60
            // data bytes and 3 framing bytes, make 378 bytes.
            EXPECT_EQ(b.placas[i]->port().waiting(), servida ? 0u : 2u * 3 * 63) << "slot " << i;
        }
    }
}

TEST(ThreadComu, DevicesNotMarkedConnectedAreNeverOpened) {
    Banco b;
    b.conectarMaquina(0, "KELII");
    // Unlike unplugging, which leaves the machine marked as connected and so due for reopening,
    // this takes the mark away.
    ASSERT_TRUE(b.maquinas[0]->Desconectar());
    // Stored parameters that designate attached devices, never connected.
    SimLink nunca("KELII", "M9");
    auto designar = [](TModuloExterno& m, const char* serie, const char* descripcion) {
        TParamConexion p = m.getParamConexion();
        p.Modo = TParamConexion::ModoFtdi;
        p.setNumSerie(serie);
        p.setDescripcion(descripcion);
        m.setParamConexion(p);
    };
    designar(*b.maquinas[1], "M9", "KELII");
    designar(b.temp, "TP1", "Pyrlo-Tc");
    designar(b.caja, "CR1", "KEL-CR");
    // Passes 0 to 128, so the pass on which lost links are reopened is included.
    b.pasar(129);
    EXPECT_FALSE(b.placas[0]->port().isOpen()) << "closed by the operator";
    EXPECT_FALSE(nunca.port().isOpen()) << "never connected";
    EXPECT_FALSE(b.simTemp.link().port().isOpen());
    EXPECT_FALSE(b.simCaja.link().port().isOpen());
    EXPECT_TRUE(b.temperaturas().empty());
}

TEST(ThreadComu, ControlBoxLampsFollowTheProgramAndStopEverythingClearsThem) {
    Banco b;
    b.conectarModulos();
    b.caja.EncenderSalida0();
    b.caja.EncenderSalida2();
    // Output 0 is bit 0x01 and output 2 is bit 0x04. The history below therefore reads 0x01, then
    // 0x05, then 0x00 once the pump has handled input 7.
    EXPECT_EQ(b.simCaja.lamps(), 0x05);
    b.simCaja.press(7);
    b.pasar(3);
    EXPECT_EQ(b.destino.codigos, (std::vector<int>{5}));
    EXPECT_EQ(b.simCaja.lampHistory(), (std::vector<std::uint8_t>{0x01, 0x05, 0x00}));
}

TEST(ThreadComu, RunsItsPassesOnItsOwnThreadAtTimeCriticalPriority) {
    Banco b;
    b.conectarModulos();
    // Nothing advances the simulated clock in this test, so the reading is queued by hand before
    // the thread starts.
    b.simTemp.sendReading();
    EXPECT_EQ(b.bomba->getPriority(), tpTimeCritical);
    b.bomba->Start();
    double t = 0;
    // Waits for up to 400 times 5 ms, two seconds, and stops as soon as the reading has come
    // through.
    for (int i = 0; i < 400 && !b.temp.getTemperatura(&t); ++i)
        Sleep(5);
    b.bomba->Terminate();
    b.bomba->WaitFor();
    EXPECT_TRUE(b.temp.getTemperatura(&t));
    EXPECT_GT(b.bomba->getPasadas(), 0u);
    EXPECT_TRUE(b.bomba->getFinished());
}
