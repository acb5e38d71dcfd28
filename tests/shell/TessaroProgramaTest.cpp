// The charting library in the running program: started in a program folder with the pictures in ../img and
// settings naming three graphs, the main window's first resize fills ToolBarTessaro with the graphs' buttons
// and shows the named graphs' windows tiled among its own; a button toggles its window's size.

#include "tests/shell/LiberarPrograma.h"

#include "charting/Tessaro.h"
#include "charts/base/Graf.h"
#include "machine/ThreadComu.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "platform/vcl/ToolBar.h"
#include "shell/Form1.h"
#include "shell/ThreadProg.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const kNombrados[] = {"Fuerza_Vs_Tiempo", "Velocidad_Vs_Posicion", "Capacidad_De_Traccion"};

class TessaroProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::create_directories(dir.path() / "bin");
        std::filesystem::create_directories(dir.path() / "img");
        for (const auto& f : std::filesystem::directory_iterator(VENTRIX_IMG))
            std::filesystem::copy_file(f.path(), dir.path() / "img" / f.path().filename());
        std::filesystem::current_path(dir.path() / "bin");

        // English, one machine; the enabled-graph list: count at 0x2F8, 40-byte names from 0x2FC.
        RecordBytes entorno(2056 + 4);
        entorno.put<std::uint32_t>(0x000, 0).put<std::int32_t>(0x004, 0).put<std::int32_t>(0x800, 1);
        entorno.put<std::int32_t>(0x2F8, 3);
        for (int i = 0; i < 3; ++i)
            entorno.putText(0x2FC + 40 * i, kNombrados[i]);
        dir.write("bin/Entorno.cfg", entorno.bytes());

        for (int i = 0; i < 12; ++i)
            vcl::testing::Script(vcl::testing::Answer(IDOK)); // the missing files and machine
        antes = Application->getMainForm();
        form = new TForm1(Application);
        Application->setMainForm(form); // as the program's CreateForm makes it
        vcl::testing::ResetResponder();
        form->Show();
        Application->ProcessMessages();
        ASSERT_FALSE(form->PrimerResize);
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
    }
    void TearDown() override {
        Application->setMainForm(antes);
        LiberarPrograma(form);
        std::filesystem::current_path(previo);
    }

    VekGrafico* Grafico(const std::string& nombre) const {
        for (VekGrafico* g : *VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosSoportados())
            if (g->getNombre() == nombre.c_str()) return g;
        return nullptr;
    }

    TempDir dir;
    std::filesystem::path previo;
    TForm* antes = nullptr;
    TForm1* form = nullptr;
};

// How many pixels of the control, as drawn, have exactly that colour.
int PixelesDeColor(TControl* control, TColor color) {
    TBitmap captura;
    vcl::testing::Capture(control, &captura);
    TCanvas lienzo(&captura);
    int n = 0;
    for (int y = 0; y < captura.getHeight(); ++y)
        for (int x = 0; x < captura.getWidth(); ++x)
            n += lienzo.getPixel(x, y) == color;
    return n;
}

TEST_F(TessaroProgramaTest, TheFirstResizeShowsTheNamedGraphsButtonsAndWindowsTiledInTheMainWindow) {
    TToolBar* barra = form->ToolBarTessaro;
    ASSERT_EQ(barra->getButtonCount(), 11);
    ASSERT_NE(barra->getImages(), nullptr);
    EXPECT_EQ(barra->getImages()->getCount(), 11);
    std::vector<std::string> mostrados;
    for (int i = 0; i < barra->getButtonCount(); ++i) {
        TToolButton* boton = barra->getButtons(i);
        EXPECT_EQ(boton->getImageIndex(), i);
        if (boton->getVisible()) mostrados.push_back(boton->getName().str());
    }
    EXPECT_EQ(mostrados,
              (std::vector<std::string>{"ToolButtonCapacidad_De_Traccion", "ToolButtonVelocidad_Vs_Posicion",
                                        "ToolButtonFuerza_Vs_Tiempo"}));
    EXPECT_EQ(barra->getWidth(), 66);

    // Each shown button draws its own picture: the blue points, the green loop, the red wave.
    const std::pair<const char*, TColor> colores[] = {
        {"Capacidad_De_Traccion", static_cast<TColor>(0xC80000)},
        {"Velocidad_Vs_Posicion", static_cast<TColor>(0x008C00)},
        {"Fuerza_Vs_Tiempo", static_cast<TColor>(0x0000C8)}};
    for (const auto& [nombre, color] : colores) {
        TControl* boton =
            dynamic_cast<TControl*>(form->FindComponent((std::string("ToolButton") + nombre).c_str()));
        ASSERT_NE(boton, nullptr) << nombre;
        EXPECT_GT(PixelesDeColor(boton, color), 4) << nombre;
    }

    // The three windows are children of the main window, tiled with whatever else it shows.
    std::vector<TRect> lugares;
    for (int i = 0; i < form->getMDIChildCount(); ++i) {
        TForm* hijo = form->getMDIChildren(i);
        if (!hijo->getVisible()) continue;
        lugares.push_back({hijo->getLeft(), hijo->getTop(), hijo->getLeft() + hijo->getWidth(),
                           hijo->getTop() + hijo->getHeight()});
    }
    for (const char* nombre : kNombrados) {
        VekGrafico* g = Grafico(nombre);
        ASSERT_NE(g, nullptr) << nombre;
        EXPECT_TRUE(g->getEnabled());
        EXPECT_EQ(g->getVentana()->getFormStyle(), fsMDIChild) << nombre;
        EXPECT_TRUE(g->getVentana()->getVisible()) << nombre;
    }
    ASSERT_GE(lugares.size(), 3u);
    for (std::size_t i = 0; i < lugares.size(); ++i)
        for (std::size_t j = i + 1; j < lugares.size(); ++j) {
            const TRect& a = lugares[i];
            const TRect& b = lugares[j];
            EXPECT_TRUE(a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top)
                << "windows " << i << " and " << j << " overlap";
        }
    std::filesystem::create_directories(VENTRIX_ARTEFACTS "/shell");
    EXPECT_TRUE(vcl::testing::SaveCapture(form, VENTRIX_ARTEFACTS "/shell/tessaro_programa.png"));

    // A button click toggles its window between normal and maximized.
    TGraf* ventana = Grafico("Velocidad_Vs_Posicion")->getVentana();
    TControl* boton = dynamic_cast<TControl*>(form->FindComponent("ToolButtonVelocidad_Vs_Posicion"));
    for (TWindowState esperado : {wsNormal, wsMaximized, wsNormal}) {
        vcl::testing::MouseClick(boton, mbLeft, TShiftState(), 10, 10);
        EXPECT_EQ(ventana->getWindowState(), esperado);
        EXPECT_EQ(form->getActiveMDIChild(), ventana);
    }
    vcl::testing::MouseClick(boton, mbLeft, TShiftState(), 10, 10);
    EXPECT_TRUE(vcl::testing::SaveCapture(form, VENTRIX_ARTEFACTS "/shell/tessaro_programa_maximizado.png"));
}

// The live series of a traverse action flags its graph; the monitoring tick repaints it once.
TEST_F(TessaroProgramaTest, TheMonitoringTickRepaintsTheGraphsWhoseSeriesChanged) {
    TChart* fuerza = Grafico("Fuerza_Vs_Tiempo")->getVentana()->Chart1;
    TChart* velocidad = Grafico("Velocidad_Vs_Posicion")->getVentana()->Chart1;
    const auto tick = [] { vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs); };
    tick(); // whatever the start flagged
    const int antesFuerza = vcl::testing::PaintCount(fuerza);
    const int antesVelocidad = vcl::testing::PaintCount(velocidad);

    Grafico("Fuerza_Vs_Tiempo")->BorrarSerieTiempoReal();
    tick();
    EXPECT_EQ(vcl::testing::PaintCount(fuerza), antesFuerza + 1);
    EXPECT_EQ(vcl::testing::PaintCount(velocidad), antesVelocidad);
    tick();
    EXPECT_EQ(vcl::testing::PaintCount(fuerza), antesFuerza + 1);
}

} // namespace
