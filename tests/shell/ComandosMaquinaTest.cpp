// The machine-action commands driven through the dispatcher, on a main window whose machine 1 is a simulated
// Kel II. The service threads are stopped after the first resize and stepped here: each loop pass runs the
// board for 10 ms, one receive-pump pass, the clocks by the same 10 ms and one step of the action thread.

#include "shell/ComandosMaquina.h"
#include "tests/shell/ProgramaKelII.h"

#include "records/InfoArch.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

const std::string kMarco = "          ";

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

TEST_F(ComandosMaquinaTest, StopAllStopsEveryConfiguredMachineAlsoWhenIdle) {
    placa.TomarOrdenes();
    Despachar(cpDetenerAll);
    Correr(kPasoS);
    EXPECT_EQ(OrdenesDe(50, 100), (std::vector<int>{50, 100})) << "stop motion, then stop cycling";
}

} // namespace
