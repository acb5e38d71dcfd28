/*
 * Runs the machine action thread with steps supplied by each test and checks how an action ends:
 * which reason wins, which message is shown and in what order the closing calls come. Time is a
 * counter that the steps move on themselves, so the two-second limits are reached without waiting.
 * The fixture points the program's globals at its own objects before an action is created, and
 * message boxes are answered from a script set up beforehand. A test reads the results after
 * WaitFor, when the action thread has finished.
 */
#include "machine/ThreadAccionMaquina.h"

#include "machine/GraficosAccion.h"
#include "machine/ModuloExterno.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

// Atomic because the steps advance it in the action's thread while the fixture resets it from the
// test's thread.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

class EstadoFijo : public TEstadoPrograma {
public:
    TAccionMaquina estado = amEnsayoFrecuencia;
    TAccionMaquina getEstado() override { return estado; }
    void setEstado(TAccionMaquina e) override { estado = e; }
};

class VentanaContada : public TVentanaAccion {
public:
    int limpiezas = 0;
    void LimpiarPanelesAccion() override { ++limpiezas; }
    void setTextoEstadoAccion(const AnsiString&) override {}
    void setTextoFrecVel(const AnsiString&) override {}
    void setTextoValorAccion(const AnsiString&) override {}
    void setProgreso(int) override {}
    int getProgresoMax() override { return 0; }
    void setProgresoMax(int) override {}
    void setAmortToPosMinPendiente(bool) override {}
};

// An action whose step is given by the test; the end records its order against the message boxes shown.
class AccionPrueba : public TThreadAccionMaquina {
public:
    using Paso = std::function<void(AccionPrueba&, int numero)>;

    explicit AccionPrueba(Paso paso, TMotivoFin motivoInicial = mfDesconocido,
                          const TModuloExterno* enlace = nullptr)
        : TThreadAccionMaquina(false), paso_(std::move(paso)) {
        // mfDesconocido stands for no initial reason, so TerminarConMotivo is left uncalled and
        // the steps run until something else ends the action.
        if (motivoInicial != mfDesconocido) TerminarConMotivo(motivoInicial);
        VigilarEnlace(enlace);
    }
    // The thread calls the overrides of this class and uses paso_ and fin, so the destructor has
    // to wait for its end before those members are destroyed.
    ~AccionPrueba() override { EsperarFin(); }

    int pasos = 0;
    std::vector<std::string> fin;

    using TThreadAccionMaquina::MarcarMuestra;
    using TThreadAccionMaquina::setAcusePendiente;

protected:
    // Counted before the call, so the first step sees number 1 and pasos equals the number of
    // steps begun.
    void ProcesarPaso() override { paso_(*this, ++pasos); }
    // Noting how many boxes had been shown by then lets a test place the message between the two
    // closing calls: 0 boxes here and 1 in VolverAReposo.
    void Finalizar() override { fin.push_back("Finalizar, boxes " + Cajas()); }
    void VolverAReposo() override { fin.push_back("VolverAReposo, boxes " + Cajas()); }

private:
    static std::string Cajas() { return std::to_string(vcl::testing::ShownWindows().size()); }
    Paso paso_;
};

class ThreadAccionMaquinaTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAhoraMs = 0;
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        entorno.Config.Idioma = 0;
        Entorno = &entorno;
        EstadoPrograma = &estado;
        VentanaAccion = &ventana;
    }
    // The globals point into the fixture and must not outlive it. GraficosAccion is cleared here
    // too, because one test sets it to a local object.
    void TearDown() override {
        TThreadAccionMaquina::setReloj(nullptr);
        Entorno = nullptr;
        EstadoPrograma = nullptr;
        VentanaAccion = nullptr;
        GraficosAccion = nullptr;
    }
    static std::string UltimoTexto() { return vcl::testing::LastShown().text.c_str(); }

    TEntorno entorno;
    EstadoFijo estado;
    VentanaContada ventana;
};

TEST_F(ThreadAccionMaquinaTest, EndsWithTheReasonOfItsStepThenFinishesShowsTheMessageAndGoesIdle) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    AccionPrueba a([](AccionPrueba& self, int n) {
        self.MarcarMuestra();
        if (n == 3) self.TerminarConMotivo(mfCarreraInestable);
    });
    a.WaitFor();
    EXPECT_EQ(a.pasos, 3);
    EXPECT_EQ(a.getMotivoFin(), mfCarreraInestable);
    EXPECT_EQ(ventana.limpiezas, 1);
    EXPECT_EQ(UltimoTexto(), "          The machine stroke is unstable          ");
    EXPECT_EQ(a.fin, (std::vector<std::string>{"Finalizar, boxes 0", "VolverAReposo, boxes 1"}));
}

TEST_F(ThreadAccionMaquinaTest, ReasonSetByTheConstructorRunsNoStepAndShowsItsMessageOnce) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    AccionPrueba a([](AccionPrueba&, int) {}, mfSinArchivo);
    a.WaitFor();
    EXPECT_EQ(a.pasos, 0);
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(UltimoTexto(), "          No file          ");
}

TEST_F(ThreadAccionMaquinaTest, WatchdogEndsTheActionTwoSecondsAfterTheLastSampleRead) {
    entorno.Config.Idioma = 1;
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    AccionPrueba a([](AccionPrueba& self, int n) {
        // Each step lasts 100 ms. The last sample is marked in step 5, at 500 ms, so the limit of
        // 2000 ms is reached at 2500 ms, which is step 25.
        gAhoraMs += 100;
        if (n <= 5) self.MarcarMuestra(); // then the board stops sending
    });
    a.WaitFor();
    EXPECT_EQ(a.pasos, 25);
    EXPECT_EQ(a.getMotivoFin(), mfConexionMaquina);
    EXPECT_EQ(vcl::testing::LastShown().text,
              AnsiString::FromUtf8("          Chequear la conexión con la máquina          "));
}

TEST_F(ThreadAccionMaquinaTest, StepEndingNormallyOnAFreshSampleIsNotOverwrittenByTheWatchdog) {
    AccionPrueba a([](AccionPrueba& self, int) {
        // The step alone takes longer than the two-second limit, but its sample is marked after
        // the clock has moved, so the sample's age is zero when the step returns.
        gAhoraMs += 3000;
        self.MarcarMuestra();
        self.TerminarConMotivo(mfFinNormal);
    });
    a.WaitFor();
    EXPECT_EQ(a.getMotivoFin(), mfFinNormal);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "a normal end is silent";
}

TEST_F(ThreadAccionMaquinaTest, AReopenedLinkEndsTheActionReplacingTheReasonOfTheStepItHappenedIn) {
    // Declared before the action, so it is destroyed after it: the action watches this link
    // through a pointer until its thread ends.
    TModuloExterno dispositivo;
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    AccionPrueba a(
        [&](AccionPrueba& self, int n) {
            self.MarcarMuestra();
            if (n < 3) return;
            dispositivo.Desconectar(); // as a reconnection does: the ring and the time base restart
            self.TerminarConMotivo(mfFinNormal);
        },
        mfDesconocido, &dispositivo);
    a.WaitFor();
    EXPECT_EQ(a.pasos, 3);
    EXPECT_EQ(a.getMotivoFin(), mfConexionMaquina);
    EXPECT_EQ(UltimoTexto(), "          Check the connection to the machine          ");
}

TEST_F(ThreadAccionMaquinaTest, StartCommandWaitingTwoSecondsForItsAcknowledgementEndsTheAction) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    // Pending from step 3 to 12, confirmed at 13, pending again from 14: timed from step 14 on.
    AccionPrueba a([](AccionPrueba& self, int n) {
        // Step 14 ends at 1400 ms and step 34 at 3400 ms, two seconds apart. Had the confirmation
        // in step 13 not restarted the count, the wait begun in step 3 would have ended the action
        // at step 23.
        gAhoraMs += 100;
        self.MarcarMuestra();
        self.setAcusePendiente(n >= 3 && n != 13);
    });
    a.WaitFor();
    EXPECT_EQ(a.pasos, 34);
    EXPECT_EQ(a.getMotivoFin(), mfSinAcuseComando);
    EXPECT_EQ(UltimoTexto(), "          Command acknowledgement not received          ");
}

TEST_F(ThreadAccionMaquinaTest, CancelEndsSilentlyWithTheOperatorStopAndStillRunsTheEnd) {
    AccionPrueba a([](AccionPrueba& self, int) { self.MarcarMuestra(); });
    // The call comes from the test's thread and may land before or after the first steps, so the
    // number of steps is not checked.
    a.Cancelar();
    a.WaitFor();
    EXPECT_EQ(a.getMotivoFin(), mfDetenidoUsuario);
    EXPECT_EQ(a.fin.size(), 2u);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
}

TEST_F(ThreadAccionMaquinaTest, TakesTheActionKindAndTheDebugFlagWhenCreated) {
    class Depuracion : public TGraficosAccion {
    public:
        void setDatos(const float*, const float*, const float*, const float*, double, double,
                      std::int32_t) override {}
        void IniciarSeriesTiempoReal() override {}
        void GraficarTiempoReal() override {}
        void BorrarSeriesTiempoReal() override {}
        bool getDebugVisible() override { return true; }
        void CrearSeriesDebug() override {}
        void AgregarPuntoDebug(int, double, double) override {}
        void setRangoDebug(double, double) override {}
    } graficos;
    estado.estado = amCiclarAmort;
    GraficosAccion = &graficos;
    AccionPrueba a([](AccionPrueba& self, int) { self.Cancelar(); });
    // Changed after creation on purpose: getAccion must still give the kind that was set when the
    // action was built.
    estado.estado = amInactivo;
    EXPECT_EQ(a.getAccion(), amCiclarAmort);
    EXPECT_TRUE(a.getDepuracion());
    a.WaitFor();
}

} // namespace
