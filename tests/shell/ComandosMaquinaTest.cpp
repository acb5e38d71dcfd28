// The machine-action commands driven through the dispatcher, on a main window whose machine 1 is a simulated
// Kel II. The service threads are stopped after the first resize and stepped here: each loop pass runs the
// board for 10 ms, one receive-pump pass, the clocks by the same 10 ms and one step of the action thread. A
// device pause runs the board and the pump for its length, as the running pump would meanwhile.

#include "shell/ComandosMaquina.h"
#include "tests/shell/ProgramaKelII.h"

#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "machine/ThreadMovCic.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/ConfigEns.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "records/InfoArch.h"
#include "shell/Form1.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimBromIII.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

const std::string kMarco = "          ";

// The shared Kel II program: its default file holds three sweep rows without steps, one averaged cycle each.
class ComandosMaquinaTest : public ProgramaKelII {};

TEST_F(ComandosMaquinaTest, StartOnTheDefaultFileAddsOneTestThatSavesAndAStopMidTestStoresNothingMore) {
    Despachar(cpComenzarEns);
    ASSERT_NE(ThreadMovCic, nullptr);
    EXPECT_EQ(ThreadMovCic->getAccion(), amEnsayoFrecuencia) << "the state is written before the thread";
    ASSERT_TRUE(HastaReposo());
    ASSERT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    EXPECT_EQ(ArchivoDefault->getEnsayos().front()->getCantCiclados(), 3) << "one averaged cycle per row";
    EXPECT_EQ(form->Progreso->getProgress(), form->Progreso->getMaxValue());

    const AnsiString ruta = AnsiString::FromUtf8(dir.file("Guardado.kel"));
    ASSERT_TRUE(ArchivoDefault->GuardarComo(ruta));
    TArchivo leido(ruta);
    ASSERT_TRUE(leido.Cargar());
    ASSERT_EQ(leido.getEnsayos().size(), 1u);
    EXPECT_EQ(leido.getEnsayos().front()->getCantCiclados(), 3);

    // The second test is stopped while it measures; only the stop code gets through meanwhile.
    Despachar(cpComenzarEns);
    TThreadMovCic* segundo = ThreadMovCic;
    bool detenido = false;
    Script(Answer(IDOK));
    ASSERT_TRUE(HastaReposo([&](double s) {
        if (detenido || s < 1.0 || ThreadMovCic->getFase() != 3) return;
        Despachar(cpAmortToPosMin);
        EXPECT_EQ(ThreadMovCic, segundo) << "a starter is dropped while an action runs";
        Despachar(cpDetenerEns);
        detenido = true;
    }));
    EXPECT_TRUE(detenido);
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfDetenidoCiclando);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + "The test was cancelled" + kMarco);
    EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
}

TEST_F(ComandosMaquinaTest, ALinkReopenedMidTestEndsItWithNothingStoredAndTheNextTestCompletes) {
    const std::uint32_t conexiones = Maquinas[0]->getConexiones();
    Despachar(cpComenzarEns);
    Script(Answer(IDOK));
    double desenchufe = -1.0;
    bool enchufado = false;
    ASSERT_TRUE(HastaReposo([&](double s) {
        // A short drop while measuring: out 28 passes before the pump's next reconnecting pass and back
        // after 0.1 s, so samples stop for far less than the watchdog's 2 s.
        if (desenchufe < 0 && s > 1.0 && ThreadMovCic->getFase() == 3 &&
            ThreadComu->getPasadas() % TThreadComu::CadaReconexion == 100) {
            placa.Enlace().unplug();
            desenchufe = s;
        } else if (desenchufe >= 0 && !enchufado && s > desenchufe + 0.1) {
            placa.Enlace().plug();
            enchufado = true;
        }
    }));
    ASSERT_TRUE(enchufado);
    EXPECT_EQ(Maquinas[0]->getConexiones(), conexiones + 1) << "the pump reopened the link once";
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfConexionMaquina);
    EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + "Check the connection to the machine" + kMarco);
    EXPECT_TRUE(ArchivoDefault->getEnsayos().empty()) << "nothing half-measured is stored";
    vcl::testing::ResetResponder();
    // The action may end within a pass of the reopening, before the board's configuration replies have come
    // back: a start command then cannot be sent (reason 5 again). The next test starts once they are in.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(Maquinas[0]->getModelo() >= 0 && Maquinas[0]->getConfigCompleta()) &&
           std::chrono::steady_clock::now() < limite) {
        Correr(kPasoS);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Maquinas[0]->getConfigCompleta());

    // However soon the action ended after the reopen, the board has re-sent its configuration and samples by
    // the time an operator starts again.
    Correr(0.5);
    Despachar(cpComenzarEns);
    ASSERT_TRUE(HastaReposo());
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal);
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    EXPECT_EQ(ArchivoDefault->getEnsayos().front()->getCantCiclados(), 3);
}

TEST_F(ComandosMaquinaTest, EachStarterReplacesTheLastCyclingThreadWithOneOfItsOwnKind) {
    Despachar(cpAmortToPosMin);
    ASSERT_NE(ThreadMovCic, nullptr);
    EXPECT_EQ(ThreadMovCic->getAccion(), amAmortToPosMin);
    ASSERT_TRUE(HastaReposo());
    EXPECT_FALSE(form->AmortToPosMinPendiente) << "the trip reached the lowest point";
    EXPECT_EQ(OrdenesDe(105, 105).size(), 1u);

    // Free cycling at the typed frequency, stored as the settings' cycling value; then stopped by code 3.
    form->EditVelMovAmort->setText("3");
    Despachar(cpCiclarAmort);
    ASSERT_NE(ThreadMovCic, nullptr);
    EXPECT_EQ(ThreadMovCic->getAccion(), amCiclarAmort);
    EXPECT_EQ(ThreadProg->getEstado(), amCiclarAmort);
    EXPECT_DOUBLE_EQ(Entorno->getFrecuenciaMovCic(), 3.0);
    bool detenido = false;
    ASSERT_TRUE(HastaReposo([&](double s) {
        if (detenido || s < 0.5) return;
        Despachar(cpDetenerAmort);
        detenido = true;
    }));
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal)
        << "free cycling stopped by the operator ends normally";
    EXPECT_NEAR(ThreadMovCic->getFrecComandada(), 0.5, 1e-4) << "went to rest";
}

TEST_F(ComandosMaquinaTest, FreeCyclingAtAPeakVelocityCommandsTheFrequencyItWasCheckedAs) {
    // The board's stroke is 100 mm; an earlier test left 10 mm in the settings.
    TModeloFisico::TParametros fisica;
    fisica.Carrera = 100.0;
    placa.Fisica() = TModeloFisico(fisica);
    Correr(0.05);
    Entorno->Config.CarreraMovCic = 10.0;
    form->MenuItemSetVpMovAmort->setChecked(true);
    form->EditVelMovAmort->setText("500");
    placa.TomarOrdenes();
    Despachar(cpCiclarAmort);
    ASSERT_NE(ThreadMovCic, nullptr);
    double carrera = 0;
    ASSERT_TRUE(Maquinas[0]->getCarrera(&carrera));
    ASSERT_NEAR(carrera, 100.0, 0.01);
    const double hz = 500.0 / (std::numbers::pi * carrera);
    EXPECT_DOUBLE_EQ(ThreadMovCic->getFrecComandada(), hz) << "the stroke of the check, not the stored one";
    Correr(kPasoS);
    std::vector<TOrdenKelII> ciclado;
    for (const TOrdenKelII& o : placa.TomarOrdenes())
        if (o.Codigo == 101) ciclado.push_back(o);
    ASSERT_EQ(ciclado.size(), 1u);
    EXPECT_NEAR(ciclado[0].PasoFase * 100000.0 / 4294967296.0, hz, 1e-4)
        << "as the board reads its phase step";
    Despachar(cpDetenerAmort);
    ASSERT_TRUE(HastaReposo());
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal);

    // With a 10 mm board stroke the same speed is 15.9 Hz, above the 6 Hz maximum, whatever was stored.
    fisica.Carrera = 10.0;
    placa.Fisica() = TModeloFisico(fisica);
    Correr(0.05);
    Entorno->Config.CarreraMovCic = 100.0;
    TThreadMovCic* anterior = ThreadMovCic;
    Script(Answer(IDOK));
    Despachar(cpCiclarAmort);
    EXPECT_EQ(vcl::testing::LastShown().text.str(),
              kMarco + "Shock peak velocity must be less than or equal to 188.5 mm/s" + kMarco);
    EXPECT_EQ(ThreadMovCic, anterior) << "nothing started";
    EXPECT_EQ(ThreadProg->getEstado(), amInactivo);
}

TEST_F(ComandosMaquinaTest, CyclingSetUpEndsWithTheMachinesOwnReason) {
    TSimBromIII brom("CMDBROM3");
    ASSERT_TRUE(Maquinas[1]->ConectarNumSerie("CMDBROM3"));
    form->EditVelMovAmort->setText("3");
    const std::string conexion = "Check the connection to the machine";
    const std::string adquisicion = "This test can not be executed in the acquisition connected";
    const struct {
        const char* porque;
        TComandoProg codigo;
        std::function<void()> preparar, deshacer;
        TMotivoFin motivo;
        const std::string& mensaje;
    } casos[] = {
        {"machine not connected, with a stroke check the missing stroke would fail", cpComenzarEns,
         [&] {
             ArchivoDefault->Config.ConformEnsAmort.Flags |= kEnsAmortChequeoCarrera;
             ArchivoDefault->Config.ConformEnsAmort.CarreraChequeo = 50.0;
             Maquinas[0]->Desconectar();
             Correr(0.02); // the board sees DTR drop, so the reconnection brings its configuration again
         },
         [&] {
             ArchivoDefault->Config.ConformEnsAmort.Flags &= ~kEnsAmortChequeoCarrera;
             ASSERT_TRUE(Maquinas[0]->Conectar());
             Correr(0.05);
             ASSERT_TRUE(Maquinas[0]->getConfigCompleta());
         },
         mfConexionMaquina, conexion},
        {"a board that leaves the minimum stroke unanswered", cpComenzarEns,
         [&] { placa.setResponderCarreraMin(false); }, [&] { placa.setResponderCarreraMin(true); },
         mfConexionMaquina, conexion},
        {"a frequency test on a Brom III", cpComenzarEns,
         [&] { Entorno->Config.CantMaquinas = 2, Entorno->Config.MaquinaActiva = 1; },
         [&] { Entorno->Config.CantMaquinas = 1, Entorno->Config.MaquinaActiva = 0; }, mfAdqNoCompatible,
         adquisicion},
        {"free cycling on a Brom III", cpCiclarAmort,
         [&] { Entorno->Config.CantMaquinas = 2, Entorno->Config.MaquinaActiva = 1; },
         [&] { Entorno->Config.CantMaquinas = 1, Entorno->Config.MaquinaActiva = 0; }, mfAdqNoCompatible,
         adquisicion},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porque);
        c.preparar();
        placa.TomarOrdenes();
        Script(Answer(IDOK));
        Despachar(c.codigo);
        ASSERT_NE(ThreadMovCic, nullptr);
        ASSERT_TRUE(HastaReposo());
        EXPECT_EQ(ThreadMovCic->getMotivoFin(), c.motivo);
        EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + c.mensaje + kMarco);
        EXPECT_TRUE(OrdenesDe(101, 102).empty()) << "no cycling was commanded";
        EXPECT_TRUE(ArchivoDefault->getEnsayos().empty());
        vcl::testing::ResetResponder();
        c.deshacer();
    }
}

TEST_F(ComandosMaquinaTest, StartChecksShowTheirMessageAndStartNothing) {
    TArchivo* otro = new TArchivo(AnsiString::FromUtf8(dir.file("Otro.kel")));
    otro->Info.Flags &= ~kInfoArchConfigValida;
    otro->AgregarAlArbol();
    const struct {
        const char* porque;
        std::function<void()> preparar;
        const char* mensaje;
    } casos[] = {
        {"no file selected", [&] { form->TreeView->setSelected(nullptr); }, "No file selected"},
        {"another file without a valid configuration", [&] { form->TreeView->setSelected(otro->Nodo); },
         "The selected test file does not have a valid test configuration"},
        {"a test kind outside 0 to 4, even on the default file",
         [&] {
             form->TreeView->setSelected(ArchivoDefault->Nodo);
             ArchivoDefault->Config.TipoEnsayo = 7;
         },
         "Unknown kind of test"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porque);
        c.preparar();
        Script(Answer(IDOK));
        Despachar(cpComenzarEns);
        EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + c.mensaje + kMarco);
        EXPECT_EQ(ThreadMovCic, nullptr);
        EXPECT_EQ(ThreadProg->getEstado(), amInactivo);
        vcl::testing::ResetResponder();
    }
}

TEST_F(ComandosMaquinaTest, MoveCommandsCheckTheirParametersFirst) {
    // Free cycling with a frequency that is not a number.
    form->EditVelMovAmort->setText("rapido");
    Script(Answer(IDOK));
    Despachar(cpCiclarAmort);
    EXPECT_EQ(vcl::testing::LastShown().text.str(), kMarco + "Invalid movement speed of the shock" + kMarco);
    EXPECT_EQ(ThreadMovCic, nullptr);
    EXPECT_EQ(ThreadProg->getEstado(), amInactivo);
    vcl::testing::ResetResponder();

    // A good speed is stored and its edit rewritten; a displacement of zero is then refused.
    Entorno->Config.VelMinTrav = 0.1;
    Entorno->Config.VelMaxTrav = 50.0;
    form->EditVelMovTrav->setText("12.50");
    form->EditDesplMovTrav->setText("0");
    Script(Answer(IDOK));
    Despachar(cpSubirTrav);
    EXPECT_EQ(vcl::testing::LastShown().text.str(),
              kMarco + "The displacement of the traverse must be greater than 0 mm" + kMarco);
    EXPECT_EQ(form->EditVelMovTrav->getText(), "12.5");
    EXPECT_DOUBLE_EQ(Entorno->Config.VelocidadTrav, 12.5);
    EXPECT_EQ(ThreadProg->getEstado(), amInactivo);
    vcl::testing::ResetResponder();

    // A refused speed hides the second check.
    form->EditVelMovTrav->setText("80");
    form->EditPosAbsMovTrav->setText("no");
    Script(Answer(IDOK));
    Despachar(cpTravToPosAbs);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(vcl::testing::LastShown().text.str(),
              kMarco + "The top frame velocity must be between 0.1 mm/s and 50 mm/s" + kMarco);
}

TEST_F(ComandosMaquinaTest, CurveTablesAreComputedByTheMachineActiveAtTheTimeOfTheCall) {
    TConfigEns c;
    c.ConformTrack.CantMuestras[0] = 3;
    c.Curvas[0] = std::make_unique<float[]>(3);
    c.ConformTrack.TiempoSampleo[0] = 0.004;
    std::unique_ptr<float[]> curva;
    EXPECT_EQ(c.CalcularCurvaTrack(0, &curva), 9) << "machine 1, connected: 1 ms steps";
    Entorno->Config.MaquinaActiva = 1;
    EXPECT_EQ(c.CalcularCurvaTrack(0, &curva), -1) << "machine 2, not connected, refuses";
    Entorno->Config.MaquinaActiva = 0;
    EXPECT_EQ(c.CalcularCurvaTrack(0, &curva), 9);
}

TEST_F(ComandosMaquinaTest, StopAllStopsEveryConfiguredMachineAlsoWhenIdle) {
    placa.TomarOrdenes();
    Despachar(cpDetenerAll);
    Correr(kPasoS);
    EXPECT_EQ(OrdenesDe(50, 100), (std::vector<int>{50, 100})) << "stop motion, then stop cycling";
}

} // namespace
