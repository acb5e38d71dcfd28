// The factory as the main window and the environment dialog use it: the graphs made from the settings'
// names, their buttons and pictures, the check boxes, a second getInstance, the unit texts and a control
// whose name belongs to no graph.

#include "tests/charting/BibliotecaFixture.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"

#include <algorithm>

using fixture::kNombresGraficos;

namespace {

// Adds nothing to the base. The graphs do not exist until a test calls Crear, which lets a test
// change the pictures or fetch the factory again beforehand.
class FabricaTest : public fixture::BibliotecaTest {};

// Turns the library's strings into standard ones, so that whole lists can be compared in one
// check, order included.
std::vector<std::string> Textos(const ListaAnsiStrings& lista) {
    std::vector<std::string> textos;
    for (const AnsiString& t : lista)
        textos.push_back(t.str());
    return textos;
}

TEST_F(FabricaTest, SettingsNamingNoGraphMakeEveryGraphWithAHiddenButtonAndTheirPicturesInOrder) {
    Crear();

    const ListaPGraficos* graficos = fabrica->getGraficosSoportados();
    ASSERT_EQ(graficos->size(), kNombresGraficos.size());
    // One index serves for the name, the place in the factory's list and the picture, so the three
    // orders must agree.
    int i = 0;
    for (const VekGrafico* g : *graficos) {
        SCOPED_TRACE(kNombresGraficos[i]);
        EXPECT_EQ(g->getNombre().str(), kNombresGraficos[i]);
        EXPECT_FALSE(g->getEnabled());
        EXPECT_FALSE(g->getVentana()->getVisible());
        // The VCL does not let an MDI child be hidden, so the window of a disabled graph has to be
        // a normal form.
        EXPECT_EQ(g->getVentana()->getFormStyle(), fsNormal);
        TToolButton* boton = Boton(kNombresGraficos[i]);
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->getParent(), barra);
        EXPECT_FALSE(boton->getVisible());
        EXPECT_EQ(boton->getImageIndex(), i);
        EXPECT_EQ(boton->getCaption(), g->getCaption());
        EXPECT_EQ(boton->getHint(), g->getHint());
        EXPECT_EQ(boton->getWidth(), 22);
        EXPECT_EQ(boton->getHeight(), 22);
        ++i;
    }
    // The bar is as wide as its visible buttons, 22 pixels each. All eleven are on it, but none is
    // shown.
    EXPECT_EQ(barra->getWidth(), 0);
    EXPECT_EQ(barra->getButtonCount(), 11);
    ASSERT_NE(barra->getImages(), nullptr);
    EXPECT_EQ(barra->getImages()->getCount(), 11);
    EXPECT_EQ(principal->getMDIChildCount(), 0);
    EXPECT_TRUE(fabrica->getGraficosHabilitados().empty());

    // Blanks for underscores; the sensor graph's button says what the sensor is.
    EXPECT_EQ(Grafico("Velocidad_Vs_Posicion")->getCaption(), "Velocidad Vs Posicion");
    EXPECT_EQ(Grafico("Velocidad_Vs_Posicion")->getVentana()->getCaption(), "Velocidad Vs Posicion");
    // The caption replaces the sensor's name, whereas the hint and the window keep the one derived
    // from the graph's name.
    EXPECT_EQ(Grafico("Fuerza_Vs_SensorExterno")->getCaption(), "Fuerza Vs Sensor Analogico");
    EXPECT_EQ(Grafico("Fuerza_Vs_SensorExterno")->getHint(), "Fuerza Vs SensorExterno");
    EXPECT_EQ(Grafico("Fuerza_Vs_SensorExterno")->getVentana()->getCaption(), "Fuerza Vs SensorExterno");
}

TEST_F(FabricaTest, OnlyTheGraphsWhoseOwnNameTheSettingsHoldAreEnabled) {
    struct Caso {
        const char* por_que;
        std::vector<std::string> nombres;
        // How many fields the factory is told to read, which may be fewer than the fields filled.
        int cantidad;
        std::vector<std::string> habilitados;
    };
    // The enabled list follows the order in which the graphs were made, not that of the settings.
    // Kind names do not count: Fuerza_Vs_Extension makes the graph named Fuerza_Vs_SensorExterno,
    // so that setting enables nothing.
    const Caso casos[] = {
        {"graph names, creation order kept",
         {"Fuerza_Vs_Tiempo", "Velocidad_Vs_Posicion", "Capacidad_De_Traccion"},
         3,
         {"Capacidad_De_Traccion", "Velocidad_Vs_Posicion", "Fuerza_Vs_Tiempo"}},
        {"a kind name whose graph name differs", {"Capacidad_de_traccion", "Fuerza_Vs_Extension"}, 2, {}},
        {"names past the count", {"Fuerza_Vs_Tiempo", "Posicion_Vs_Tiempo"}, 1, {"Fuerza_Vs_Tiempo"}},
        {"case matters", {"fuerza_vs_tiempo"}, 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.por_que);
        // Repeats the fixture's teardown and setup so that no graph enabled by one case is left
        // for the next. The framework's own TearDown ends the last case.
        TearDown();
        SetUp();
        // The settings' layout: fixed-width fields, zeroed so that the unused ones hold no name.
        char campos[kMaxGraficosLib][kLargoNombreGraficoLib] = {};
        for (std::size_t i = 0; i < c.nombres.size(); ++i)
            std::strncpy(campos[i], c.nombres[i].c_str(), kLargoNombreGraficoLib);
        // Makes the graphs directly instead of through Crear, because the count must be free to
        // differ from the number of names. The tool bar is handed over first, as the buttons are
        // placed on it.
        fabrica->setButtonsToolBar(barra);
        fabrica->CrearGraficos(campos, c.cantidad);
        EXPECT_EQ(Textos(fabrica->getGraficosHabilitados()), c.habilitados);
        // Enabled, not yet shown.
        EXPECT_EQ(principal->getMDIChildCount(), 0);
    }
}

TEST_F(FabricaTest, EnabledGraphsShowTheirButtonsAndWindowsTiledInTheMainForm) {
    Crear({"Fuerza_Vs_Tiempo", "Velocidad_Vs_Posicion", "Capacidad_De_Traccion"});

    int mostrados = 0;
    for (const std::string& nombre : kNombresGraficos)
        mostrados += Boton(nombre)->getVisible();
    EXPECT_EQ(mostrados, 3);
    // Three visible buttons of 22 pixels.
    EXPECT_EQ(barra->getWidth(), 66);
    ASSERT_EQ(principal->getMDIChildCount(), 3);
    std::vector<TRect> lugares;
    // Creation order again, unlike the order given to Crear; the windows are tiled from top to
    // bottom in it.
    for (const char* nombre : {"Capacidad_De_Traccion", "Velocidad_Vs_Posicion", "Fuerza_Vs_Tiempo"}) {
        SCOPED_TRACE(nombre);
        TGraf* ventana = Grafico(nombre)->getVentana();
        EXPECT_EQ(ventana->getFormStyle(), fsMDIChild);
        EXPECT_TRUE(ventana->getVisible());
        lugares.push_back({ventana->getLeft(), ventana->getTop(), ventana->getLeft() + ventana->getWidth(),
                           ventana->getTop() + ventana->getHeight()});
    }
    // Tiled: three rows of the full width, one below the other.
    for (std::size_t i = 0; i < lugares.size(); ++i) {
        EXPECT_EQ(lugares[i].Left, 0);
        EXPECT_GT(lugares[i].Width(), 570);
        if (i > 0) {
            // Each window starts at or below the bottom of the one before, so none overlap.
            EXPECT_GE(lugares[i].Top, lugares[i - 1].Bottom);
        }
    }
}

TEST_F(FabricaTest, ASecondGetInstanceReturnsTheFactoryAndKeepsTheFirstMainForm) {
    TForm otro(nullptr);
    otro.setFormStyle(fsMDIForm);
    // The arguments matter in the first call alone. Later calls return the existing factory, even
    // for null pointers.
    EXPECT_EQ(VekGrafFactory::getInstance(Application, &otro), fabrica);
    EXPECT_EQ(VekGrafFactory::getInstance(nullptr, nullptr), fabrica);

    // The graphs are made after the second call on purpose: had it replaced the main form, the
    // button and the window would now belong to the other one.
    Crear({"Posicion_Vs_Tiempo"});
    EXPECT_EQ(Boton("Posicion_Vs_Tiempo")->getOwner(), principal);
    EXPECT_EQ(principal->getMDIChildCount(), 1);
    EXPECT_EQ(otro.getMDIChildCount(), 0);

    // The chart windows hand their shortcuts to the first main form.
    int atajos = 0;
    principal->OnShortCut = [&](TWMKey&, bool&) { ++atajos; };
    otro.OnShortCut = [&](TWMKey&, bool&) { ADD_FAILURE() << "the second form got the key"; };
    TWMKey tecla{};
    bool usado = false;
    Grafico("Posicion_Vs_Tiempo")->getVentana()->FormShortCut(tecla, usado);
    EXPECT_EQ(atajos, 1);
}

TEST_F(FabricaTest, UnitTextsByChannelAndEmptyForAChannelTheMapDoesNotKnow) {
    const std::pair<const char*, const char*> unidades[] = {
        {"Fuerza", "[Kgf]"},     {"Posicion", "[mm]"}, {"SensorExterno", "[mm]"},
        {"Velocidad", "[mm/s]"}, {"Tiempo", "[s]"},    {"Temperatura", ""},
    };
    for (const auto& [canal, unidad] : unidades)
        EXPECT_EQ(VekGrafFactory::getUnidades(canal), unidad) << canal;
    // Asked a second time, because the first question about an unknown channel must not change the
    // answer.
    EXPECT_EQ(VekGrafFactory::getUnidades("Temperatura"), "");
}

TEST_F(FabricaTest, CheckBoxesMadeTwiceLeaveEachGraphWithTheNewestUntilItsDialogGoes) {
    Crear({"Fuerza_Vs_Tiempo"});
    auto* primero = new TGroupBox(principal);
    auto* segundo = new TGroupBox(principal);
    // Both groups use the same component names. This works because each box is owned by its group,
    // where FindComponent looks for it.
    for (TGroupBox* grupo : {primero, segundo}) {
        grupo->setParent(principal);
        grupo->SetBounds(0, 0, 400, 500);
        fabrica->PoblarConfigEntornoCheckboxes(grupo);
    }

    for (std::size_t i = 0; i < kNombresGraficos.size(); ++i) {
        SCOPED_TRACE(kNombresGraficos[i]);
        auto* caja =
            dynamic_cast<TCheckBox*>(segundo->FindComponent(("CheckBox" + kNombresGraficos[i]).c_str()));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->getParent(), segundo);
        EXPECT_EQ(caja->getLeft(), 8);
        // One row of 24 pixels for each graph in creation order: the first box is at 180, the
        // eleventh at 180 + 240 = 420, still inside the group's height of 500.
        EXPECT_EQ(caja->getTop(), 180 + 24 * static_cast<int>(i));
        EXPECT_EQ(caja->getWidth(), 362);
        EXPECT_EQ(caja->getHeight(), 12);
        EXPECT_EQ(caja->getCaption(), Grafico(kNombresGraficos[i])->getCaption());
        EXPECT_EQ(caja->getChecked(), kNombresGraficos[i] == "Fuerza_Vs_Tiempo");
    }

    VekGrafico* tiempo = Grafico("Fuerza_Vs_Tiempo");
    auto* viejo = dynamic_cast<TCheckBox*>(primero->FindComponent("CheckBoxFuerza_Vs_Tiempo"));
    auto* nuevo = dynamic_cast<TCheckBox*>(segundo->FindComponent("CheckBoxFuerza_Vs_Tiempo"));
    // The graph reads its state from the newest box. Changing that one leaves the first dialog's
    // box as it was.
    nuevo->setChecked(false);
    EXPECT_TRUE(viejo->getChecked());
    EXPECT_FALSE(tiempo->getEstadoGUICheckBox());
    nuevo->setChecked(true);
    EXPECT_TRUE(tiempo->getEstadoGUICheckBox());

    // Clicking a box enables or disables its graph at once.
    auto* posicion = dynamic_cast<TCheckBox*>(segundo->FindComponent("CheckBoxPosicion_Vs_Tiempo"));
    vcl::testing::MouseClick(posicion, mbLeft, TShiftState(), 5, 5);
    EXPECT_TRUE(posicion->getChecked());
    EXPECT_TRUE(Grafico("Posicion_Vs_Tiempo")->getEnabled());
    EXPECT_EQ(principal->getMDIChildCount(), 2);
    // The box is ticked at this point, so the click clears it and disables the graph. One window
    // and one 22 pixel button remain, those of the position graph.
    vcl::testing::MouseClick(nuevo, mbLeft, TShiftState(), 5, 5);
    EXPECT_FALSE(tiempo->getEnabled());
    EXPECT_EQ(principal->getMDIChildCount(), 1);
    EXPECT_EQ(barra->getWidth(), 22);

    // The second dialog goes: the graph does not read its deleted box, nor the first dialog's.
    vcl::testing::MouseClick(nuevo, mbLeft, TShiftState(), 5, 5);
    // Deleting the group deletes the boxes it owns. The graph must then forget its box, and it
    // does not go back to the first dialog's.
    delete segundo;
    EXPECT_TRUE(tiempo->getEnabled());
    EXPECT_FALSE(tiempo->getEstadoGUICheckBox());
    delete primero;
}

TEST_F(FabricaTest, AControlNamedForNoGraphShowsTheMessageAndChangesNothing) {
    Crear({"Fuerza_Vs_Tiempo"});
    auto* ajeno = new TToolButton(principal);
    ajeno->setName("ToolButtonOtro");
    TCheckBox caja(nullptr);
    // Differs from a real box's name in case alone, so the lookup by control name is
    // case-sensitive as well.
    caja.setName("CheckBoxFuerza_vs_tiempo");

    // The answers are queued before the calls, because each message box takes its answer while the
    // call is still running.
    vcl::testing::Script({vcl::testing::Answer(IDOK), vcl::testing::Answer(IDOK)});
    fabrica->ToolButtonGraficoClick(ajeno);
    fabrica->CheckBoxGraficoMouseUp(&caja, mbLeft, TShiftState(), 0, 0);

    const auto mostrados = vcl::testing::ShownWindows();
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_EQ(mostrados[0].text, "Grafico no encontrado para el control ToolButtonOtro");
    EXPECT_EQ(mostrados[1].text, "Grafico no encontrado para el control CheckBoxFuerza_vs_tiempo");
    EXPECT_EQ(Textos(fabrica->getGraficosHabilitados()), std::vector<std::string>{"Fuerza_Vs_Tiempo"});
    // Neither call may count as a click on some other graph's button, which would have moved that
    // graph's window state on from 0.
    for (const VekGrafico* g : *fabrica->getGraficosSoportados())
        EXPECT_EQ(g->getEstadoForm(), 0) << g->getNombre().str();
    EXPECT_EQ(barra->getWidth(), 22);
}

// ---- the pictures ----

// The picture as a button draws it over red: what is white in the file shows the red.
std::vector<TColor> Pintado(const TImageList* imagenes, int indice) {
    TBitmap fondo;
    fondo.setSize(16, 16);
    TCanvas lienzo(&fondo);
    lienzo.getBrush()->setColor(clRed);
    lienzo.FillRect({0, 0, 16, 16});
    imagenes->Draw(&lienzo, 0, 0, indice);
    std::vector<TColor> pixeles;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixeles.push_back(lienzo.getPixel(x, y));
    return pixeles;
}

// Reads the file in the same row order as Pintado and turns white into red, so that the two
// results can be compared directly.
std::vector<TColor> DelArchivo(const std::string& archivo) {
    TBitmap imagen;
    imagen.LoadFromFile(AnsiString::FromUtf8(archivo));
    EXPECT_EQ(imagen.getWidth(), 16);
    EXPECT_EQ(imagen.getHeight(), 16);
    TCanvas lienzo(&imagen);
    std::vector<TColor> pixeles;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const TColor c = lienzo.getPixel(x, y);
            pixeles.push_back(c == clWhite ? clRed : c);
        }
    return pixeles;
}

TEST_F(FabricaTest, EachGraphShowsItsOwnPictureWithWhiteTransparent) {
    Crear();
    const TImageList* imagenes = barra->getImages();
    std::vector<std::vector<TColor>> vistos;
    for (std::size_t i = 0; i < kNombresGraficos.size(); ++i) {
        SCOPED_TRACE(kNombresGraficos[i]);
        const auto pintado = Pintado(imagenes, static_cast<int>(i));
        // Button i must carry the picture of graph i, so this checks the order of the image list
        // as well as the transparency.
        EXPECT_EQ(pintado, DelArchivo(std::string(VENTRIX_IMG "/") + kNombresGraficos[i] + ".bmp"));
        // 16 x 16 = 256 pixels. If all of them are red, nothing was drawn.
        EXPECT_NE(std::count(pintado.begin(), pintado.end(), clRed), 256) << "a blank picture";
        EXPECT_EQ(std::find(vistos.begin(), vistos.end(), pintado), vistos.end()) << "the same as another";
        vistos.push_back(pintado);
    }
}

TEST_F(FabricaTest, AMissingPictureFallsBackToSinImagenAndWithoutThatToABlankOne) {
    const std::filesystem::path img = dir.path() / "img";
    // Removed before Crear, since the pictures are loaded while the graphs are made. DelArchivo
    // reads from another folder, so the expected pictures remain available.
    std::filesystem::remove(img / "Fuerza_Vs_Tiempo.bmp");
    Crear();
    // Places in creation order, which are also the image indices.
    const int tiempo = 7, posicion = 9;
    EXPECT_EQ(Pintado(barra->getImages(), tiempo), DelArchivo(std::string(VENTRIX_IMG "/SinImagen.bmp")));

    TearDown();
    SetUp();
    // filesystem::remove returns false for a file that is not there, so these lines work whichever
    // files the new setup has put in place.
    std::filesystem::remove(img / "Fuerza_Vs_Tiempo.bmp");
    std::filesystem::remove(img / "SinImagen.bmp");
    Crear({"Fuerza_Vs_Tiempo"});
    // The blank picture still takes its place in the list. Otherwise later pictures would move
    // down by one and the graph at 9 would show its neighbour's.
    ASSERT_EQ(barra->getImages()->getCount(), 11);
    EXPECT_EQ(Pintado(barra->getImages(), tiempo), std::vector<TColor>(256, clRed));
    EXPECT_EQ(Pintado(barra->getImages(), posicion),
              DelArchivo(std::string(VENTRIX_IMG "/Posicion_Vs_Tiempo.bmp")));
    // The rest of the first resize went on.
    EXPECT_TRUE(Boton("Fuerza_Vs_Tiempo")->getVisible());
    EXPECT_EQ(principal->getMDIChildCount(), 1);
}

} // namespace
