// The program with its threads running as they do in use: the receive pump at its 10 ms period, the
// dispatcher at its 100 ms, the action thread pacing its steps, a simulated Kel II running free at twice
// real time, and the GUI thread serving them while it reads the machine as the monitoring timer does. The
// only test where real time passes: a frequency test of three sweep rows, a few seconds, bounded.

#include "tests/shell/LiberarPrograma.h"

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ThreadComu.h"
#include "machine/ThreadMovCic.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SyncObjs.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "shell/Form1.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;
using Reloj = std::chrono::steady_clock;

constexpr const char* kSerie = "HILOSKEL";
constexpr double kFactorSim = 2.0;
constexpr auto kLimite = std::chrono::seconds(60);

class ProgramaEnMarchaTest : public ::testing::Test {
protected:
    ProgramaEnMarchaTest() : placa(kSerie) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        // The device pauses really wait here, as the pump stores the replies meanwhile.
        pausadorPrevio = setPausador(nullptr);
        placa.Arrancar(kFactorSim);
    }

    void TearDown() override {
        delete ThreadMovCic;
        ThreadMovCic = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        placa.Parar();
        setPausador(pausadorPrevio);
        std::filesystem::current_path(previo);
    }

    // Serves the GUI thread until hecho holds or the limit passes; every 200 ms it reads the active machine's
    // newest sample as the monitoring timer does.
    bool Servir(const std::function<bool()>& hecho) {
        const auto fin = Reloj::now() + kLimite;
        auto lectura = Reloj::now();
        while (!hecho()) {
            if (Reloj::now() > fin) return false;
            Application->ProcessMessages();
            if (Reloj::now() >= lectura) {
                lectura += std::chrono::milliseconds(200);
                LeerComoElMonitor();
            }
            Sleep(1);
        }
        return true;
    }

    void LeerComoElMonitor() {
        TMaquina* m = Maquinas[Entorno->Config.MaquinaActiva];
        std::uint32_t palabra = 0;
        double valor = 0, bruta = 0;
        lecturas += m->getEstadoCtrl(&palabra) && m->getEstadoCiclado(&palabra) && m->getFrecuencia(&valor) &&
                    m->getFuerzaAmort(&valor) && m->getCarrera(&valor) && m->getFuerza(&valor) &&
                    m->getPosicion(&valor, &bruta);
    }

    TempDir dir;
    std::filesystem::path previo;
    TSimKelII placa;
    TForm1* form = nullptr;
    TPausador pausadorPrevio = nullptr;
    int lecturas = 0;
};

TEST_F(ProgramaEnMarchaTest, AFrequencyTestOfThreeRowsEndsNormallyWithItsAveragedCycles) {
    ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerie, "NOHAYPYR", "NOHAYCR"));
    Script({Answer(IDOK), Answer(IDOK)}); // neither module is there
    form = new TForm1(Application);
    vcl::testing::ResetResponder();
    form->FormResize(form);
    ASSERT_TRUE(Maquinas[0]->getConectado());
    Entorno->Config.Idioma = 0;
    Entorno->Config.Opciones &= ~(kOpcModuloTemperatura | kOpcControlExterno);
    ASSERT_TRUE(Servir([] { return Maquinas[0]->getConfigCompleta(); })) << "the board's configuration came";

    TConformEnsAmort& a = ArchivoDefault->Config.ConformEnsAmort;
    ArchivoDefault->Config.TipoEnsayo = 0;
    a.CantBarridos = 3;
    a.Barridos[0] = 2.0, a.Barridos[1] = 4.0, a.Barridos[2] = 6.0;
    a.Pasos[1] = a.Pasos[2] = 0.0;
    a.CantCiclosProm = 1;

    // A code posted while the dispatcher clears its slot is lost, as in use: post again until it starts.
    ASSERT_TRUE(Servir([] {
        if (ThreadMovCic) return true;
        ThreadProg->setComando(cpComenzarEns);
        return false;
    }));
    ASSERT_TRUE(Servir([] { return ThreadProg->getEstado() == amInactivo && ThreadMovCic->getFinished(); }));

    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    const TEnsayo& ensayo = *ArchivoDefault->getEnsayos().front();
    ASSERT_EQ(ensayo.getCantCiclados(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TCiclado& ciclo = *ensayo.getCiclado(i);
        EXPECT_NEAR(ciclo.Info.Frecuencia, a.Barridos[i], 0.05 * a.Barridos[i]);
        EXPECT_GT(ciclo.Info.CantMuestras, 0);
    }
    EXPECT_GT(lecturas, 5) << "the GUI thread read the machine throughout";
}

} // namespace
