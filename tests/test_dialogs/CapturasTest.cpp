// Pictures of the test configuration window for a person to look at, kept under the build folder's
// artefacts/test_dialogs/: every kind's section, in both languages and unit systems.

#include "tests/test_dialogs/BancoDialogo.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/ListView.h"

#include <filesystem>

namespace {

using namespace banco;

// Opens the configuration window once per case, fills the section of the chosen kind, saves a
// picture and then reads pixels back from a second capture in memory. Every pass keeps the same
// order: language and units go into the shared Entorno, Abrir follows, then the kind is chosen,
// its controls are filled and pending messages are handled before capturing. The pixel checks
// compare two points of the same picture or count dark pixels, so no exact colour is written down.
class Capturas : public BancoDialogo {
protected:
    static std::string carpeta() {
        const std::string c = VENTRIX_ARTEFACTS "/test_dialogs/";
        std::filesystem::create_directories(c);
        return c;
    }
};

TEST_F(Capturas, TheWindowFitsTheScreenAndShowsTheColumnsOfItsKind) {
    Maquina(50);
    Entorno->Config.Opciones |= kOpcConfigAvanzada;
    // The local hides the member function of the same name from here on, hence the qualified call.
    const std::string carpeta = Capturas::carpeta();
    struct Caso {
        int tipo, idioma, sistema;
        const char* archivo;
    };
    // Two windows per kind are enough to show it in both languages and both unit systems, without
    // taking all eight combinations.
    const Caso casos[] = {
        {0, 0, 0, "ConfigEnsayo_frecuencia_en_metrico.png"},
        {4, 0, 1, "ConfigEnsayo_produccion_en_imperial.png"},
        {0, 1, 1, "ConfigEnsayo_frecuencia_es_imperial.png"},
        {4, 1, 0, "ConfigEnsayo_produccion_es_metrico.png"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;
        Abrir();
        EXPECT_LE(dlg->getWidth(), 1024);
        EXPECT_LE(dlg->getHeight(), 768);
        Elegir(dlg->ComboBoxTipoEns, c.tipo);
        Filas(3);
        // Row 0 holds the titles. Row r gets r in column 1, and a production line also gets its
        // four limits, for example 205 in row 2, column 5.
        for (int r = 1; r <= 3; ++r) {
            Celda(1, r, std::to_string(r));
            if (c.tipo == 4)
                for (int col = 3; col <= 6; ++col)
                    Celda(col, r, std::to_string(100 * r + col));
        }
        Marcar(S().CheckBoxPreCicEnsDin);
        Application->ProcessMessages();

        TBitmap foto;
        vcl::testing::Capture(dlg, &foto);
        EXPECT_TRUE(vcl::testing::SaveCapture(dlg, AnsiString(carpeta + c.archivo)));
        // Inside the last limit title of the production line's six columns, beyond a frequency test's three.
        const TPoint enGrid(6 * (T().AnchoColumna + 1) - 4, G()->getDefaultRowHeight() - 3);
        // With a column width of 60 the point is at x = 6 * 61 - 4 = 362, just inside the right
        // end of the sixth column, the extra pixel per column being the grid line. Near the bottom
        // of the title row it keeps clear of the title's text.
        const TPoint enVentana = dlg->ScreenToClient(G()->ClientToScreen(enGrid));
        TCanvas lienzo(&foto);
        const TColor fondoTitulos = lienzo.getPixel(enVentana.X, enVentana.Y);
        // The reference colour, 10 pixels in from the grid's right edge. It relies on the columns
        // leaving that part of the grid empty for both kinds.
        const TPoint fuera = dlg->ScreenToClient(G()->ClientToScreen(TPoint(G()->getWidth() - 10, 10)));
        const TColor fondoGrid = lienzo.getPixel(fuera.X, fuera.Y);
        if (c.tipo == 4)
            EXPECT_NE(fondoTitulos, fondoGrid) << "the limit columns are shown";
        else
            EXPECT_EQ(fondoTitulos, fondoGrid) << "no limit columns: the grid's empty part";
    }
}

// The colour of a control's middle as the window shows it.
TColor Centro(TCanvas& lienzo, TForm* ventana, TControl* c) {
    // The picture starts at the window's client corner, so the control's middle is taken through
    // screen coordinates. This also works for controls nested in panels.
    const TPoint p =
        ventana->ScreenToClient(c->ClientToScreen(TPoint(c->getWidth() / 2, c->getHeight() / 2)));
    return lienzo.getPixel(p.X, p.Y);
}

TEST_F(Capturas, TheStaticAndTheCurveSectionsInBothLanguagesAndUnitSystems) {
    Entorno->Config.Opciones |= kOpcEnsayosTravesano;
    struct Caso {
        int tipo, idioma, sistema;
        const char* archivo;
    };
    const Caso casos[] = {
        {1, 0, 0, "ConfigEnsayo_estatico_en_metrico.png"}, {1, 1, 1, "ConfigEnsayo_estatico_es_imperial.png"},
        {2, 0, 1, "ConfigEnsayo_curva_en_imperial.png"},   {2, 1, 0, "ConfigEnsayo_curva_es_metrico.png"},
        {3, 0, 0, "ConfigEnsayo_senos_en_metrico.png"},    {3, 1, 1, "ConfigEnsayo_senos_es_imperial.png"},
    };
    // The curve file is a TS line followed by 200 samples. 10 * k % 70 is worked from left to
    // right, so k = 8 gives 80 % 70 = 10 and the values run from 0.5 to 60.5, repeating every
    // seven samples.
    dir.write("curva.txt", [] {
        std::string s = "TS 0.01\n";
        for (int k = 0; k < 200; ++k)
            s += std::to_string(10 * k % 70) + ".5\n";
        return std::vector<unsigned char>(s.begin(), s.end());
    }());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;
        Abrir();
        Elegir(dlg->ComboBoxTipoEns, c.tipo);
        if (c.tipo == 1) {
            Elegir(Estatico().ComboBoxCantPtosReg, 3);
            for (int i = 0; i < 3; ++i)
                Escribir(Estatico().PtoRegEdits[i], std::to_string(10 * (i + 1)));
        } else if (c.tipo == 2) {
            // The answer is queued before the click, because the click opens the file dialog and
            // does not return until it has been answered.
            vcl::testing::Script(
                vcl::testing::ChooseFile(vcl::testing::WindowKind::OpenDialog, Ruta("curva.txt")));
            Pulsar(Any().Button_TrackAny_Curva_Cargar);
        } else {
            Elegir(Sin().ComboBox_TrackSin_Curva_CantFilas, 2);
            // Cells hold r + col, so the third row reads 3, 4, 5; the check at the end looks for
            // the 3.
            for (int r = 1; r <= 3; ++r)
                for (int col = 0; col < 3; ++col)
                    CeldaDe(Sin().StringGrid_TrackSin_Curva, col, r, std::to_string(r + col));
            Marcar(Sin().CheckBox_TrackSin_Precic);
        }
        Application->ProcessMessages();
        // A message here would mean that some input was refused and the picture shows less than
        // intended. Mensajes also resets the responder, so the next pass starts with nothing
        // recorded.
        EXPECT_TRUE(Mensajes().empty());

        TBitmap foto;
        vcl::testing::Capture(dlg, &foto);
        EXPECT_TRUE(vcl::testing::SaveCapture(dlg, AnsiString(carpeta() + c.archivo)));
        TCanvas lienzo(&foto);
        if (c.tipo == 1) {
            // Indexes count from 0: with three registers chosen, edit 2 is the last in use and
            // edit 3 the first that is not.
            EXPECT_NE(Centro(lienzo, dlg, Estatico().PtoRegEdits[2]),
                      Centro(lienzo, dlg, Estatico().PtoRegEdits[3]))
                << "a register row in use is drawn apart from one that is not";
        } else if (c.tipo == 2) {
            TListView* lista = Any().ListView_TrackAny_Curva;
            const TRect fila = lista->getItems()->getItem(0)->DisplayRect();
            // An empty rectangle would make the loops below count nothing, so the test stops here,
            // where the cause is plain.
            ASSERT_NE(fila, TRect());
            int tinta = 0;
            const TPoint origen = dlg->ScreenToClient(lista->ClientToScreen(TPoint(0, 0)));
            // The item's rectangle is relative to the list, hence the added origin. Ink is any
            // pixel whose low byte, the red part of a TColor, is under 128: black text counts and
            // a white background does not.
            for (int y = fila.Top; y < fila.Bottom; ++y)
                for (int x = fila.Left; x < fila.Right; ++x)
                    tinta += (lienzo.getPixel(origen.X + x, origen.Y + y) & 0xFF) < 128;
            EXPECT_GT(tinta, 10) << "the first sample is drawn in the list";
        } else {
            TStringGrid* g = Sin().StringGrid_TrackSin_Curva;
            const TRect celda = g->CellRect(0, 3);
            const TPoint origen = dlg->ScreenToClient(g->ClientToScreen(TPoint(0, 0)));
            int tinta = 0;
            for (int y = celda.Top; y < celda.Bottom; ++y)
                for (int x = celda.Left; x < celda.Right; ++x)
                    tinta += (lienzo.getPixel(origen.X + x, origen.Y + y) & 0xFF) < 128;
            // The bar is lower than for the list because the cell holds a single digit.
            EXPECT_GT(tinta, 5) << "the third row is drawn";
        }
    }
}

} // namespace
