// The unit-system dialog as the unit command (52) opens it on the running program: only the unit system
// changes, on disk byte for byte.

#include "shell/DialogConfigSistUnidades.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "platform/vcl/Canvas.h"

#include <cstring>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Near the left end, where a radio button's circle is.
void Pulsar(TControl* control) {
    vcl::testing::MouseClick(control, mbLeft, TShiftState(), 6, control->getHeight() / 2);
}

class DialogConfigSistUnidadesTest : public ProgramaConArchivos {
protected:
    // The dialog of the Environment menu's item, through the dispatcher; act clicks one radio button (or
    // none) and one of the buttons.
    void Abrir(std::function<void(TDialogConfigSistUnidades&)> act) {
        Script(AnswerModal(mrCancel, [act] {
            ASSERT_NE(DialogConfigSistUnidades, nullptr);
            act(*DialogConfigSistUnidades);
        }));
        form->MenuItem_SistUnidades->Click();
        ThreadProg->DespacharComando();
        EXPECT_EQ(DialogConfigSistUnidades, nullptr);
    }
};

TEST_F(DialogConfigSistUnidadesTest, ImperialAndBackChangesOnlyTheUnitSystemOfTheSettingsFile) {
    // Values of every kind, and reserved bytes that only a faithful copy keeps.
    TConfigEntorno& c = Entorno->Config;
    std::memset(c.Reservado131, 0xA5, sizeof c.Reservado131);
    std::memset(c.Reservado1B4, 0x5A, sizeof c.Reservado1B4);
    c.FuerzaMax = 1234.5678;
    c.VelocidadTrav = 3.3;
    c.PosicionAbsTrav = -12.7;
    c.Escalas[2].Maximo = 25.4;
    Entorno->TextoCliente = "Acme";
    ASSERT_TRUE(Entorno->Guardar());
    const std::vector<unsigned char> metrico = dir.read("Entorno.cfg");

    Abrir([](TDialogConfigSistUnidades& d) {
        EXPECT_EQ(d.getCaption(), "Unit system");
        EXPECT_EQ(d.GroupBoxUnitSystem->getCaption(), "Unit system");
        EXPECT_EQ(d.RadioButtonUnitSystemMetrico->getCaption(), "Metric");
        EXPECT_EQ(d.RadioButtonUnitSystemImperial->getCaption(), "Imperial");
        EXPECT_TRUE(d.RadioButtonUnitSystemMetrico->getChecked());
        EXPECT_FALSE(d.RadioButtonUnitSystemImperial->getChecked());
        Pulsar(d.RadioButtonUnitSystemImperial);
        Pulsar(d.ButtonOk);
    });
    const std::vector<unsigned char> imperial = dir.read("Entorno.cfg");
    ASSERT_EQ(imperial.size(), metrico.size());
    for (std::size_t i = 0; i < metrico.size(); ++i)
        EXPECT_EQ(imperial[i], i == 8 ? 1 : metrico[i]) << "byte " << i;
    EXPECT_EQ(Entorno->Config.SistemaUnidades, 1);
    EXPECT_EQ(form->EditVelMovTrav->getText(), "0.12992") << "the refresh shows the tool bar in inches";

    Abrir([](TDialogConfigSistUnidades& d) {
        EXPECT_TRUE(d.RadioButtonUnitSystemImperial->getChecked());
        EXPECT_FALSE(d.RadioButtonUnitSystemMetrico->getChecked());
        Pulsar(d.RadioButtonUnitSystemMetrico);
        Pulsar(d.ButtonOk);
    });
    EXPECT_EQ(dir.read("Entorno.cfg"), metrico);
    EXPECT_EQ(form->EditVelMovTrav->getText(), "3.3");
}

TEST_F(DialogConfigSistUnidadesTest, CancelKeepsTheUnitSystemAndWritesNothing) {
    std::filesystem::remove(dir.file("Entorno.cfg"));
    Abrir([](TDialogConfigSistUnidades& d) {
        Pulsar(d.RadioButtonUnitSystemImperial);
        Pulsar(d.ButtonCancel);
    });
    EXPECT_EQ(Entorno->Config.SistemaUnidades, 0);
    EXPECT_FALSE(dir.exists("Entorno.cfg"));
}

// The checked button's circle is drawn apart from the other's; the picture is kept.
TEST_F(DialogConfigSistUnidadesTest, ItsPictureShowsWhichButtonIsChecked) {
    const std::string png = (previo / "capturas" / "DialogConfigSistUnidades.png").string();
    Abrir([&](TDialogConfigSistUnidades& d) {
        std::filesystem::create_directories(previo / "capturas");
        EXPECT_TRUE(vcl::testing::SaveCapture(&d, AnsiString::FromUtf8(png)));
        TBitmap imagen;
        vcl::testing::Capture(&d, &imagen);
        TCanvas lienzo(&imagen);
        const auto circulo = [&](TRadioButton* r) {
            std::vector<int> pixeles;
            const int x0 = d.GroupBoxUnitSystem->getLeft() + r->getLeft();
            const int y0 = d.GroupBoxUnitSystem->getTop() + r->getTop();
            for (int y = y0; y < y0 + r->getHeight(); ++y)
                for (int x = x0; x < x0 + 14; ++x)
                    pixeles.push_back(lienzo.getPixel(x, y));
            return pixeles;
        };
        EXPECT_NE(circulo(d.RadioButtonUnitSystemMetrico), circulo(d.RadioButtonUnitSystemImperial));
        Pulsar(d.ButtonCancel);
    });
    EXPECT_TRUE(std::filesystem::exists(png));
}

} // namespace
