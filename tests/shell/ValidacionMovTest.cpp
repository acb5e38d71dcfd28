// The move-parameter checks as one table: each row types a text in metric or imperial units and expects
// either the metric value (stored in the settings for the traverse checks) or the framed message, with the
// settings left as they were.

#include "shell/ValidacionMov.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Picks the validator a row calls and the setting it checks; Amort has no setting, so only its
// returned value is compared.
enum class Campo { Amort, VelTrav, Despl, PosAbs };

// Rows fill this by position, so a new field belongs at the end or every row shifts. A row that
// stops at valor leaves mensaje empty, which is what marks it as accepted.
struct Caso {
    const char* porque;
    Campo campo;
    const char* texto;
    bool imperial;
    bool pico = false;     // shock box holds a peak velocity
    double carrera = 50.0; // mm
    double valor = 0;      // expected, metric, when mensaje is empty
    const char* mensaje = "";
};

const std::string kMarco = "          ";

class ValidacionMovTest : public ::testing::Test {
protected:
    // The rows depend on these limits. On a 10 mm stroke, 0.5 Hz gives pi x 10 x 0.5 = 15.708 mm/s
    // and 10 Hz gives 314.159 mm/s, shown as 12.368 in/s.
    void SetUp() override {
        entorno.PorDefecto();
        entorno.Config.Idioma = 0;
        entorno.Config.FrecMinAmort = 0.5;
        entorno.Config.FrecMaxAmort = 10.0;
        entorno.Config.VelMinTrav = 0.1;
        // Lies just below 50 so that the rounding decides: "50" passes only against the rounded
        // maximum, and "50.001" is still refused.
        entorno.Config.VelMaxTrav = 49.99996; // four decimals: 50
        // The global points into this fixture, so TearDown clears it before the member is
        // destroyed.
        Entorno = &entorno;
    }
    void TearDown() override { Entorno = nullptr; }

    TEntorno entorno;
};

TEST_F(ValidacionMovTest, AcceptsInRangeValuesInMetricUnitsAndRefusesTheRestWithTheirMessage) {
    // Peak velocity and frequency are tied by v = pi x stroke x f, so 100 mm/s on 10 mm is 100 /
    // 31.416 = 3.18 Hz. Typed imperial speeds are converted before the comparison: 50 in/s is 1270
    // mm/s, above 314.159. A frequency is never converted, so "12" is refused in Hz under imperial
    // units too.
    const Caso casos[] = {
        {"a frequency within the limits", Campo::Amort, "5", false, false, 50, 5.0},
        {"the frequency limits are inclusive", Campo::Amort, "10", false, false, 50, 10.0},
        {"not a number", Campo::Amort, "5 Hz", false, false, 50, 0, "Invalid movement speed of the shock"},
        {"frequency below the minimum", Campo::Amort, "0.4", false, false, 50, 0,
         "Shock frequency must be greater than or equal to 0.5 Hz"},
        {"frequency above the maximum, whatever the unit system", Campo::Amort, "12", true, false, 50, 0,
         "Shock frequency must be less than or equal to 10 Hz"},
        {"peak velocity 100 mm/s on 10 mm is 3.18 Hz", Campo::Amort, "100", false, true, 10, 100.0},
        {"peak velocity typed in in/s comes back in mm/s", Campo::Amort, "1", true, true, 10, 25.4},
        {"peak velocity without a known stroke", Campo::Amort, "100", false, true, 0, 0,
         "Actualize the stroke value of the shock"},
        {"a negative stroke is no valid stroke either", Campo::Amort, "100", false, true, -10, 0,
         "Actualize the stroke value of the shock"},
        {"peak velocity below pi x stroke x minimum", Campo::Amort, "10", false, true, 10, 0,
         "Shock peak velocity must be greater than or equal to 15.708 mm/s"},
        {"the velocity limit shown in in/s", Campo::Amort, "50", true, true, 10, 0,
         "Shock peak velocity must be less than or equal to 12.368 in/s"},
        {"a traverse speed within the limits", Campo::VelTrav, "25", false, false, 50, 25.0},
        {"the maximum rounded to four decimals admits a little more", Campo::VelTrav, "50", false, false, 50,
         50.0},
        {"above the rounded maximum", Campo::VelTrav, "50.001", false, false, 50, 0,
         "          The top frame velocity must be between 0.1 mm/s and 50 mm/s          "},
        {"imperial speed converted", Campo::VelTrav, "1", true, false, 50, 25.4},
        {"imperial limits shown in in/s", Campo::VelTrav, "3", true, false, 50, 0,
         "          The top frame velocity must be between 0.003937 in/s and 1.9685 in/s          "},
        {"speed not a number", Campo::VelTrav, "", false, false, 50, 0,
         "Invalid movement speed of the traverse"},
        {"a positive displacement", Campo::Despl, "2.5", false, false, 50, 2.5},
        {"a displacement of zero", Campo::Despl, "0", false, false, 50, 0,
         "The displacement of the traverse must be greater than 0 mm"},
        {"a negative displacement, in inches", Campo::Despl, "-1", true, false, 50, 0,
         "The displacement of the traverse must be greater than 0 in"},
        {"displacement not a number", Campo::Despl, "x", false, false, 50, 0,
         "The displacement of the traverse is invalid"},
        {"a negative target is accepted", Campo::PosAbs, "-30", false, false, 50, -30.0},
        {"an imperial target", Campo::PosAbs, "2", true, false, 50, 50.8},
        {"target not a number", Campo::PosAbs, "1e", false, false, 50, 0,
         "The target position of the traverse is invalid"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        entorno.Config.SistemaUnidades = c.imperial ? 1 : 0;
        TConfigEntorno& cfg = entorno.Config;
        // 777 is no row's expected value, so a setting that was not written, or was written by
        // mistake, shows up. It is put back for every row because accepted rows overwrite it.
        cfg.VelocidadTrav = cfg.DesplazamientoTrav = cfg.PosicionAbsTrav = 777.0;
        const bool espera = std::string(c.mensaje).empty();
        // The answer has to be queued before the validator runs, as the message box opens inside
        // the call. Accepted rows queue none, so an unexpected message fails the test.
        if (!espera) vcl::testing::Script(vcl::testing::Answer(IDOK));

        double valor = -1.0;
        bool ok = false;
        // Stays null for Amort, which skips the settings checks below.
        double* guardado = nullptr;
        switch (c.campo) {
        case Campo::Amort:
            ok = TValidacionMov::ValidarVelMovAmort(c.texto, c.pico, c.carrera, valor);
            break;
        case Campo::VelTrav:
            ok = TValidacionMov::ValidarVelMovTrav(c.texto, valor);
            guardado = &cfg.VelocidadTrav;
            break;
        case Campo::Despl:
            ok = TValidacionMov::ValidarDesplMovTrav(c.texto, valor);
            guardado = &cfg.DesplazamientoTrav;
            break;
        case Campo::PosAbs:
            ok = TValidacionMov::ValidarPosAbsMovTrav(c.texto, valor);
            guardado = &cfg.PosicionAbsTrav;
            break;
        }
        // A mismatch ends the whole table, since the scripted answer and the shown windows would
        // no longer fit the rows that follow.
        ASSERT_EQ(ok, espera);
        if (espera) {
            EXPECT_NEAR(valor, c.valor, 1e-9);
            EXPECT_TRUE(vcl::testing::ShownWindows().empty());
            if (guardado) {
                EXPECT_NEAR(*guardado, c.valor, 1e-9);
            }
        } else {
            // Must hold before LastShown is read; it also catches a refusal that shows two
            // messages.
            ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
            const std::string texto = vcl::testing::LastShown().text.str();
            // Messages of the literal table are framed here; the table of messages stores its own frame.
            const std::string esperado =
                std::string(c.mensaje).rfind(kMarco, 0) == 0 ? c.mensaje : kMarco + c.mensaje + kMarco;
            // The whole text is compared, blanks on both sides included. A row whose message
            // already begins with kMarco is taken as it stands, the others get the frame added.
            EXPECT_EQ(texto, esperado);
            if (guardado) {
                // Exact comparison is right here, because the value must be the very one assigned
                // above.
                EXPECT_EQ(*guardado, 777.0) << "a refused value leaves the settings alone";
            }
        }
        // Empties the list of shown windows, so the next row counts from zero.
        vcl::testing::ResetResponder();
    }
}

// 1.23456 scales to 12345.6 and rounds to 12346, giving 1.2346. The negative row mirrors it:
// adding 0.5 and truncating would give -1.2345 instead. 0.00004 scales to 0.4 and drops to zero.
TEST(ValidacionMov, RoundsToFourDecimalsHalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(TValidacionMov::Redondear4(1.23456), 1.2346);
    EXPECT_DOUBLE_EQ(TValidacionMov::Redondear4(-1.23456), -1.2346);
    EXPECT_DOUBLE_EQ(TValidacionMov::Redondear4(0.00004), 0.0);
}

} // namespace
