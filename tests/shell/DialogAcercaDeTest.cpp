// The about box in both languages, closed through its own controls, its web address handed to the desktop,
// and a picture of it kept beside the test binary ("capturas/").

#include "shell/DialogAcercaDe.h"

#include "platform/desktop/Desktop.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the about box's texts in two languages, the ways it closes, the page its web address
// opens and its drawn picture. Crear writes the language into the global Entorno and then builds
// the box, so Entorno must exist first. Tests that show the box script an answer before ShowModal,
// because that call returns only after the box has closed. Opened addresses arrive through a hook
// and are collected in the fixture.
class DialogAcercaDeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Entorno = new TEntorno();
        desktop::testing::SetWebAddressHook([this](const AnsiString& a) { abiertas.push_back(a.str()); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture is destroyed.
        desktop::testing::SetWebAddressHook(nullptr);
        delete Entorno;
        Entorno = nullptr;
    }

    std::unique_ptr<TDialogAcercaDe> Crear(int idioma) {
        // Set before the constructor runs, since the tests read the captions straight after
        // building the box.
        Entorno->Config.Idioma = idioma;
        return std::make_unique<TDialogAcercaDe>(Application);
    }

    std::vector<std::string> abiertas;
};

TEST_F(DialogAcercaDeTest, TheLanguageChangesTheCaptionModelVersionLabelAndButtonButNotTitleOrNumber) {
    struct Caso {
        int idioma;
        const char *titulo, *modelo, *version, *boton;
    };
    const Caso casos[] = {
        {0, "About Zudero zez Urizodi Roriroz Idivozer", "Damper and spring test machine",
         "Automation software Version 105.22", "Close"},
        {1, "Acerca de Zudero zez Urizodi Roriroz Idivozer", "Máquina de ensayo de amortiguadores y resortes",
         "Versión del software de automatización 105.22", "Cerrar"},
    };
    for (const Caso& c : casos) {
        const auto caja = Crear(c.idioma);
        // Compared as UTF-8 because the Spanish texts contain accented letters.
        EXPECT_EQ(caja->getCaption().ToUtf8(), c.titulo);
        EXPECT_EQ(caja->StaticTextSoftwareTitle->getCaption(), "Zudero zez Urizodi Roriroz Idivozer");
        EXPECT_EQ(caja->StaticTextModelo->getCaption().ToUtf8(), c.modelo);
        EXPECT_EQ(caja->StaticTextVersionSoft->getCaption().ToUtf8(), c.version);
        EXPECT_EQ(caja->ButtonClose->getCaption().ToUtf8(), c.boton);
        EXPECT_EQ(caja->StaticTextMail->getCaption(), "info@example.com");
        EXPECT_EQ(caja->StaticTextSitioWeb->getCaption(), "www.example.com");
    }
}

TEST_F(DialogAcercaDeTest, EscAndTheCloseButtonBothCloseItWithOk) {
    for (bool escape : {true, false}) {
        const auto caja = Crear(0);
        TDialogAcercaDe* d = caja.get();
        // mrNone leaves the closing to the key or the click, so the mrOk checked below can only
        // come from the box's own controls.
        vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [d, escape] {
            if (escape)
                vcl::testing::PressKey(d, VK_ESCAPE);
            else
                vcl::testing::MouseClick(d->ButtonClose, mbLeft, TShiftState(), 10, 10);
        }));
        EXPECT_EQ(caja->ShowModal(), mrOk) << (escape ? "Esc" : "Close");
    }
}

TEST_F(DialogAcercaDeTest, AClickOnTheWebAddressOpensItsPage) {
    const auto caja = Crear(0);
    TStaticText* web = caja->StaticTextSitioWeb;
    EXPECT_EQ(web->getCursor(), crHandPoint);
    EXPECT_EQ(web->getFont()->getColor(), clBlue);
    EXPECT_TRUE(web->getFont()->getStyle().Contains(fsUnderline));
    // Here the script closes the box with mrOk after the click, as the test is about the address
    // and not about closing.
    vcl::testing::Script(vcl::testing::AnswerModal(mrOk, [web] {
        vcl::testing::MouseClick(web, mbLeft, TShiftState(), web->getWidth() / 2, web->getHeight() / 2);
    }));
    caja->ShowModal();
    // Exactly one opening, with the scheme added in front of the text shown on the label.
    EXPECT_EQ(abiertas, std::vector<std::string>{"http://www.example.com"});
}

TEST_F(DialogAcercaDeTest, ItsPictureShowsTheCentredTextsAndTheLogo) {
    const auto caja = Crear(0);
    EXPECT_EQ(caja->getBorderStyle(), bsDialog);
    EXPECT_EQ(caja->getPosition(), poScreenCenter);
    TBitmap imagen;
    std::string png;
    // The picture is taken inside the script, while the box is on show. One copy stays in memory
    // for the pixel checks and another is saved as a file.
    vcl::testing::Script(vcl::testing::AnswerModal(mrOk, [&] {
        vcl::testing::Capture(caja.get(), &imagen);
        std::filesystem::create_directories("capturas");
        png = (std::filesystem::current_path() / "capturas" / "DialogAcercaDe.png").string();
        EXPECT_TRUE(vcl::testing::SaveCapture(caja.get(), AnsiString::FromUtf8(png)));
    }));
    caja->ShowModal();
    EXPECT_TRUE(std::filesystem::exists(png));
    ASSERT_EQ(imagen.getWidth(), 353);
    ASSERT_EQ(imagen.getHeight(), 293);
    TCanvas lienzo(&imagen);

    // The logo at its place in the group box: its navy square, the white beside it.
    const int x0 = caja->GroupBox1->getLeft() + caja->ImageLogo->getLeft();
    const int y0 = caja->GroupBox1->getTop() + caja->ImageLogo->getTop();
    EXPECT_EQ(caja->ImageLogo->getWidth(), 241);
    EXPECT_EQ(caja->ImageLogo->getHeight(), 69);
    // Colours hold blue in the high byte, then green, then red: 0x603010 is blue 0x60, green 0x30
    // and red 0x10.
    EXPECT_EQ(lienzo.getPixel(x0 + 3, y0 + 3), 0x603010);
    EXPECT_EQ(lienzo.getPixel(x0 + 75, y0 + 3), clWhite);

    // Each text row's ink is centred on the box.
    for (TStaticText* t : {caja->StaticTextSoftwareTitle, caja->StaticTextModelo, caja->StaticTextMail,
                           caja->StaticTextSitioWeb}) {
        const int top = caja->GroupBox1->getTop() + t->getTop();
        // -1 means that no ink has been found yet.
        int izquierda = -1, derecha = -1;
        for (int y = top; y < top + t->getHeight(); ++y)
            for (int x = 0; x < 353; ++x) {
                const int c = lienzo.getPixel(x, y);
                // Tests only red (the low byte) and green. Black and pure blue have both near zero
                // and count as ink, while a white background has 0xFF in each and does not.
                if ((c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60) { // dark or blue ink
                    if (izquierda < 0 || x < izquierda) izquierda = x;
                    derecha = std::max(derecha, x);
                }
            }
        // A row without ink would leave both edges at -1, so it stops here with the label's
        // caption instead of failing on a meaningless centre.
        ASSERT_GE(izquierda, 0) << t->getCaption().str();
        // The expected centre is 8 + 168 = 176, which is also half of the 353-pixel width in whole
        // pixels. Ink from 100 to 252 would give exactly 176; up to 4 pixels either way are
        // accepted, as glyph edges rarely fill a label evenly.
        EXPECT_NEAR((izquierda + derecha) / 2, 8 + 337 / 2, 4) << t->getCaption().str();
    }
}

} // namespace
