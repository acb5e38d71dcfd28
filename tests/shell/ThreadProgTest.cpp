// The dispatcher's gate and slot, stepped by calling DespacharComando from the test (the GUI thread), and
// once with the thread running to see handlers land in the GUI thread.

#include "shell/ThreadProg.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

// A dispatcher that never runs on its own, with a handler for every code that records the codes it ran.
class ThreadProgDespacho : public ::testing::Test {
protected:
    ThreadProgDespacho() {
        for (int c = 0; c < 256; ++c)
            prog.setManejador(static_cast<TComandoProg>(c), [this, c] { corridos.push_back(c); });
    }

    // Posts, dispatches once, and answers what ran.
    std::vector<int> Despachar(std::uint8_t codigo) {
        corridos.clear();
        prog.setComando(codigo);
        prog.DespacharComando();
        return corridos;
    }

    TThreadProg prog{true};
    std::vector<int> corridos;
};

// The code table: idle-only codes, the stop codes in any state, 17 while no tool window is open.
const std::set<int> kSoloReposo = {1,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  50,
                                   51,  52,  53,  54,  60,  61,  62,  70,  80,  81,  82,  83,  90,
                                   100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113};
const std::set<int> kDetenciones = {2, 3, 4, 5};

TEST_F(ThreadProgDespacho, RunsEachCodeOnlyInTheStatesItsTableRowAllows) {
    struct Caso {
        TAccionMaquina estado;
        std::int32_t flags;
        const char* porque;
    };
    const Caso casos[] = {
        {amInactivo, 0, "idle, no tool window"},
        {amInactivo, 1, "idle with a tool window: only 17 changes"},
        {amEnsayoFrecuencia, 0, "a test runs: stops and 17"},
        {amTravToPosAbs, 1, "a traverse move with a tool window: stops only"},
    };
    for (const Caso& caso : casos) {
        prog.setEstado(caso.estado);
        prog.setFlags(caso.flags, 1);
        for (int c = 0; c < 256; ++c) {
            const bool esperado = (caso.estado == amInactivo && kSoloReposo.count(c)) ||
                                  kDetenciones.count(c) || (c == cpPyrloMedir && caso.flags == 0);
            const std::vector<int> corrio = Despachar(static_cast<std::uint8_t>(c));
            EXPECT_EQ(corrio, esperado ? std::vector<int>{c} : std::vector<int>{})
                << "code " << c << ", " << caso.porque;
        }
    }
}

TEST_F(ThreadProgDespacho, EmptiesTheSlotWhetherOrNotTheCodeRan) {
    for (const std::uint8_t c :
         {std::uint8_t{0}, std::uint8_t{18}, std::uint8_t{111}, std::uint8_t{255}, std::uint8_t{cpAbrir}}) {
        Despachar(c);
        corridos.clear();
        prog.DespacharComando();
        EXPECT_TRUE(corridos.empty()) << "code " << int(c) << " stayed in the slot";
    }
}

TEST_F(ThreadProgDespacho, DiscardsAnIdleCodePostedDuringATestInsteadOfKeepingIt) {
    prog.setEstado(amEnsayoFrecuencia);
    EXPECT_TRUE(Despachar(cpCiclarAmort).empty());
    prog.setEstado(amInactivo);
    corridos.clear();
    prog.DespacharComando();
    EXPECT_TRUE(corridos.empty());
}

TEST_F(ThreadProgDespacho, KeepsOnlyTheLaterOfTwoCodesPostedWithinOnePeriod) {
    prog.setComando(cpGuardar);
    prog.setComando(cpAbrir);
    prog.DespacharComando();
    EXPECT_EQ(corridos, std::vector<int>{cpAbrir});
}

TEST_F(ThreadProgDespacho, TakesTheTemperatureReadoutAgainOnceTheToolWindowCloses) {
    prog.setFlags(1, 1); // the jog panel opened
    EXPECT_TRUE(Despachar(cpPyrloMedir).empty());
    prog.setFlags(0, 1); // and closed
    prog.setEstado(amEnsayoEstatico);
    EXPECT_EQ(Despachar(cpPyrloMedir), std::vector<int>{cpPyrloMedir});
}

TEST_F(ThreadProgDespacho, FlagsChangeOnlyTheBitsOfTheMask) {
    prog.setFlags(1, 1);
    prog.setFlags(0, 0x6); // other bits written, bit 0 untouched
    EXPECT_TRUE(Despachar(cpPyrloMedir).empty());
    prog.setFlags(0xFE, 0xFF);
    EXPECT_EQ(Despachar(cpPyrloMedir), std::vector<int>{cpPyrloMedir});
}

TEST_F(ThreadProgDespacho, LosesACommandPostedWhileAHandlerRuns) {
    // The about box is open and the user chooses Save meanwhile.
    prog.setManejador(cpAyudaAcercaDe, [this] {
        corridos.push_back(cpAyudaAcercaDe);
        prog.setComando(cpGuardar);
    });
    EXPECT_EQ(Despachar(cpAyudaAcercaDe), std::vector<int>{cpAyudaAcercaDe});
    corridos.clear();
    prog.DespacharComando();
    EXPECT_TRUE(corridos.empty());
}

TEST_F(ThreadProgDespacho, DropsEveryCodeWhileTheMainWindowClosesAndTakesThemAfterAnAbort) {
    prog.setDescartarComandos(true);
    EXPECT_TRUE(Despachar(cpDetenerAll).empty());
    EXPECT_TRUE(Despachar(cpGuardar).empty());
    prog.EjecutarManejador(cpDetenerAll); // the closing's own stop goes past the gate
    EXPECT_EQ(corridos, std::vector<int>{cpDetenerAll});
    prog.setDescartarComandos(false);
    EXPECT_EQ(Despachar(cpGuardar), std::vector<int>{cpGuardar});
}

TEST_F(ThreadProgDespacho, ACodeWithoutHandlerDoesNothing) {
    prog.setManejador(cpConfigEntorno, nullptr);
    EXPECT_TRUE(Despachar(cpConfigEntorno).empty());
}

TEST_F(ThreadProgDespacho, ShowsAHandlersExceptionAndGoesOn) {
    prog.setManejador(cpAbrir, [] { throw Exception("disk gone"); });
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    EXPECT_TRUE(Despachar(cpAbrir).empty());
    EXPECT_EQ(vcl::testing::LastShown().text, "disk gone");
    EXPECT_EQ(Despachar(cpGuardar), std::vector<int>{cpGuardar});
}

TEST(ThreadProg, RunsAPostedHandlerInTheGuiThreadAndEndsWhenTerminated) {
    TThreadProg prog(false);
    std::atomic<bool> corrio{false};
    std::thread::id hilo;
    prog.setManejador(cpAyudaAcercaDe, [&] {
        hilo = std::this_thread::get_id();
        corrio = true;
    });
    // Posted from another thread, as the receive pump posts the control box's codes.
    std::thread([&] { prog.setComando(cpAyudaAcercaDe); }).join();

    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!corrio && std::chrono::steady_clock::now() < limite)
        Application->ProcessMessages();
    ASSERT_TRUE(corrio);
    EXPECT_EQ(hilo, std::this_thread::get_id());

    prog.Terminate();
    prog.WaitFor();
    EXPECT_TRUE(prog.getFinished());
}

} // namespace
