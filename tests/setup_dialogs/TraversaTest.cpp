// The traverse calibration window's checks and proposal, and the pictures of the jog panel, the calibration
// window and the connection dialog, on a simulated Kel II without the main window: what the windows post
// goes to a dispatcher of the test's own. The windows' work with the running program is tested in
// tests/shell/.

#include "setup_dialogs/DialogCalibPosTrav.h"
#include "setup_dialogs/DialogConexion.h"
#include "setup_dialogs/DialogCtrlTrav.h"
#include "tests/setup_dialogs/BancoDialogo.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

// Records what the windows post and gives them the program state.
struct TDespachadorPrueba : TDespachador {
    // Puts itself in the global pointer through which the windows post, and keeps the one found
    // there. It must exist before a window posts, and since the global holds its address it must
    // not be copied or moved.
    TDespachadorPrueba() : previo(Despachador) { Despachador = this; }
    ~TDespachadorPrueba() { Despachador = previo; }
    void setComando(std::uint8_t codigo) override { codigos.push_back(codigo); }
    TAccionMaquina getEstado() override { return estado; }
    void setFlags(std::int32_t valor, std::int32_t mascara) override {
        // Only the bits in mascara change: with flags 0110, valor 0001 and mascara 0011, the first
        // part keeps 0100, the second gives 0001, and the result is 0101.
        flags = (flags & ~mascara) | (valor & mascara);
    }

    // Kept in posting order and compared whole, so a repeated or extra command fails the test as
    // much as a lacking one.
    std::vector<std::uint8_t> codigos;
    TAccionMaquina estado = amInactivo;
    std::int32_t flags = 0;
    TDespachador* previo;
};

std::string Marco(const std::string& texto) {
    return kMarco + texto + kMarco;
}

// How many pixels of the control, as drawn, are mostly of that colour (0x00BBGGRR).
int Pixeles(TControl* control, TColor color) {
    TBitmap imagen;
    vcl::testing::Capture(control, &imagen);
    TCanvas lienzo(&imagen);
    int n = 0;
    for (int y = 0; y < imagen.getHeight(); ++y)
        for (int x = 0; x < imagen.getWidth(); ++x) {
            // The pixel has red in the lowest byte, green in the next and blue in the third, the
            // same layout as color, so shifting both by 8 * canal compares like with like. Each
            // channel must differ by less than 70: against pure red, 255, a red channel of 190
            // counts and one of 180 does not. Blended edge pixels of text may fall on either side,
            // so callers ask for a minimum count, not an exact one.
            const int c = lienzo.getPixel(x, y);
            bool cerca = true;
            for (int canal = 0; canal < 3; ++canal)
                cerca = cerca && std::abs(((c >> (8 * canal)) & 0xFF) - ((color >> (8 * canal)) & 0xFF)) < 70;
            n += cerca;
        }
    return n;
}

void Guardar(TControl* control, const char* nombre) {
    TBitmap imagen;
    vcl::testing::Capture(control, &imagen);
    EXPECT_TRUE(vcl::testing::SavePng(
        &imagen, AnsiString::FromUtf8(std::string(VENTRIX_ARTEFACTS "/setup_dialogs/") + nombre + ".png")));
}

// NaN cannot be confused with a displacement, while 0 is a value the table tests. It is unequal
// even to itself, so rows are told apart with std::isnan and not with ==.
constexpr double kStart = std::numeric_limits<double>::quiet_NaN();

TEST(CalibPosTrav, StartAndCalculateRefuseWhatTheyCannotUseWithTheirMessages) {
    // The board's factor is 0.01 mm per count, the base of Calculate.
    TBancoDialogo banco(
        TPlaca::KelII,
        [](TBancoDialogo& b) {
            TConfigPlacaKelII c = b.kel->placa.getConfig();
            c.EscalaTrav = 0.01f;
            b.kel->placa.setConfig(c);
        },
        1, true);
    ASSERT_TRUE(banco.conectada);
    // Calculate multiplies the board's factor by actual / sensed: 0.01 * 100 / 99.5 = 0.0100503,
    // shown as 0.01005. In inches the velocity limits are converted before being quoted: 1 / 25.4
    // = 0.03937 and 9 / 25.4 = 0.35433.
    const struct {
        const char* caso;
        int unidades;
        double velMin; // mm/s; the maximum is 9
        const char* velocidad;
        const char* desplazamiento;
        const char* factor;
        double sensado; // mm reported by the move before Calculate; kStart presses Start instead
        const char* real;
        std::string mensaje; // the one box shown, empty for none
        bool posteado;       // Start asked for the move
        const char* propuesto;
    } filas[] = {
        {"the velocity at the minimum", 0, 0.1, "0.1", "100", "0.01", kStart, "", "", true, nullptr},
        {"the velocity at the maximum", 0, 0.1, "9", "100", "0.01", kStart, "", "", true, nullptr},
        {"0.01 below the minimum", 0, 0.1, "0.09", "100", "0.01", kStart, "",
         Marco("The top frame velocity must be between 0.1 mm/s and 9 mm/s"), false, nullptr},
        {"0.01 below the minimum in inches", 1, 1.0, "0.02937", "3.937", "0.01", kStart, "",
         Marco("The top frame velocity must be between 0.03937 in/s and 0.35433 in/s"), false, nullptr},
        {"no desired displacement", 0, 0.1, "4", "0", "0.01", kStart, "",
         Marco("The displacement of the traverse must be greater than 0 mm"), false, nullptr},
        {"no factor", 0, 0.1, "4", "100", "0", kStart, "",
         Marco("The calibration factor must be greater than zero"), false, nullptr},
        {"a word for the velocity", 0, 0.1, "fast", "100", "0.01", kStart, "", Marco("Invalid values"), false,
         nullptr},
        {"sensed 99.5 mm, actual 100 mm", 0, 0.1, "4", "100", "0.01", 99.5, "100", "", false, "0.01005"},
        {"an actual displacement of 0", 0, 0.1, "4", "100", "0.01", 99.5, "0",
         Marco("The top frame displacement value must be greater than zero"), false, "0.01"},
        {"a sensed displacement of 0", 0, 0.1, "4", "100", "0.01", 0.0, "100",
         Marco("The displacement of the traverse is invalid"), false, "0.01"},
        {"a word for the actual displacement", 0, 0.1, "4", "100", "0.01", 99.5, "about 100",
         Marco("The displacement of the traverse is invalid"), false, "0.01"},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        TEscenario escenario(banco.maquina(), 0, f.unidades);
        escenario.entorno.Config.OpcionesTrav = 0;
        // Set before the window is created, because the range quoted in the refusal comes from
        // these settings, in mm/s whatever the unit system.
        escenario.entorno.Config.VelMinTrav = f.velMin;
        escenario.entorno.Config.VelMaxTrav = 9.0;
        TDespachadorPrueba despachador;
        banco.Correr(0.05);
        auto d = std::make_unique<TDialogCalibPosTrav>(nullptr);
        ASSERT_TRUE(d->GroupBox1->getVisible());
        // The board holds 0.01 as a 32-bit float, 0.00999999978, so the edit must round it to show
        // 0.01.
        EXPECT_EQ(d->EditFactor->getText(), "0.01");
        Teclear(
            *d,
            {{"EditVelTrav", f.velocidad}, {"EditDespDeseado", f.desplazamiento}, {"EditFactor", f.factor}});
        // Queued before the click, since the message box opens inside it and waits for its answer.
        if (!f.mensaje.empty()) Script(Answer(IDOK));
        if (std::isnan(f.sensado)) {
            d->ButtonInitEnsFactor->Click();
        } else {
            // Stands in for the move: the sensed displacement is handed over directly, and that
            // must enable Calculate. The actual displacement is typed afterwards, then the click
            // works on both.
            d->MostrarDesplazamientoSensado(f.sensado);
            EXPECT_TRUE(d->ButtonCalcFactor->getEnabled());
            Teclear(*d, {{"EditDespReal", f.real}});
            d->ButtonCalcFactor->Click();
        }
        const auto mostradas = vcl::testing::ShownWindows();
        if (f.mensaje.empty()) {
            // front() is evaluated only when the expectation fails, thus when the list has an
            // entry.
            EXPECT_TRUE(mostradas.empty()) << mostradas.front().text.ToUtf8();
        } else {
            ASSERT_EQ(mostradas.size(), 1u);
            EXPECT_EQ(mostradas[0].text.ToUtf8(), f.mensaje);
        }
        // An accepted Start posts command 13 once; refusals and Calculate post nothing.
        EXPECT_EQ(despachador.codigos,
                  f.posteado ? std::vector<std::uint8_t>{13} : std::vector<std::uint8_t>{});
        // Null in the Start rows, which propose nothing. A refused Calculate must leave the factor
        // at 0.01.
        if (f.propuesto) {
            EXPECT_EQ(d->EditFactor->getText(), f.propuesto);
        }
        if (f.posteado) {
            EXPECT_DOUBLE_EQ(escenario.entorno.Config.VelocidadCalibTrav, StrToFloat(f.velocidad))
                << "the move reads it from the settings";
        }
        vcl::testing::ResetResponder();
    }
}

TEST(CalibPosTrav, TheSensedDisplacementShowsSevenDecimalsInTheUnitSystem) {
    TBancoDialogo banco(TPlaca::KelII);
    for (const int unidades : {0, 1}) {
        TEscenario escenario(banco.maquina(), 0, unidades);
        TDialogCalibPosTrav d(nullptr);
        d.MostrarDesplazamientoSensado(25.4);
        // The value passed is in mm: 25.4 mm is exactly 1 in, and both keep seven decimals.
        EXPECT_EQ(d.EditDespSensado->getText(), unidades ? "1.0000000" : "25.4000000");
    }
}

// A disconnected board gives no factor to calibrate, so the window must hide its controls and
// refuse OK, yet keep Cancel usable.
TEST(CalibPosTrav, WithoutTheBoardsFactorOnlyCancelIsLeft) {
    TBancoDialogo banco(TPlaca::Desconectada);
    TEscenario escenario(banco.maquina());
    TDialogCalibPosTrav d(nullptr);
    EXPECT_FALSE(d.GroupBox1->getVisible());
    EXPECT_FALSE(d.ButtonOk->getEnabled());
    EXPECT_TRUE(d.ButtonCancel->getEnabled());
    EXPECT_EQ(d.Panel_NoValidConf->getCaption(), "There is no valid machine configuration");
}

// Pictures for a reviewer, kept under the build folder's artefacts/setup_dialogs/, with the pixels that say
// the most checked.
TEST(Traversa, PicturesOfTheJogPanelTheCalibrationAndTheConnectionDialog) {
    TBancoDialogo banco(TPlaca::KelII, {}, 1, true);
    TEscenario escenario(banco.maquina());
    TDespachadorPrueba despachador;
    banco.Correr(0.05);

    TDialogCtrlTrav panel(nullptr);
    panel.Show();
    // The timers are stepped by hand before the label is read, as no message loop runs between
    // Show and the checks.
    vcl::testing::StepTimers(200);
    EXPECT_FALSE(panel.Label_Pos->getCaption().IsEmpty());
    EXPECT_GT(Pixeles(panel.Label_Pos, clBlack), 10) << "the position read out";
    EXPECT_GT(Pixeles(panel.ToolButton_Detener, static_cast<TColor>(0x0000C8)), 40) << "stop in red";
    EXPECT_GT(Pixeles(panel.ToolButton_SubirTrav, static_cast<TColor>(0xA04010)), 30) << "an arrow in blue";
    Guardar(&panel, "CtrlTrav");
    panel.Close();

    TDialogCalibPosTrav calibracion(nullptr);
    calibracion.Show();
    calibracion.MostrarDesplazamientoSensado(99.5);
    Guardar(&calibracion, "CalibPosTrav");
    calibracion.Close();

    TDialogConexion conexion(nullptr, banco.maquina());
    conexion.Show();
    EXPECT_GT(Pixeles(conexion.LabelEstConexion, clGreen), 20) << "connected in green";
    // The opposite colour must be absent altogether, so a label that mixes both states fails.
    EXPECT_EQ(Pixeles(conexion.LabelEstConexion, clRed), 0);
    Guardar(&conexion, "Conexion-conectada");
    // The dialog opened connected, so one click disconnects it; the assertion guards the colours
    // and the picture that follow.
    conexion.ButtonConexion->Click();
    ASSERT_FALSE(conexion.getConectado());
    EXPECT_GT(Pixeles(conexion.LabelEstConexion, clRed), 20) << "disconnected in red";
    EXPECT_EQ(Pixeles(conexion.LabelEstConexion, clGreen), 0);
    Guardar(&conexion, "Conexion-desconectada");
    conexion.Hide();
}

} // namespace
