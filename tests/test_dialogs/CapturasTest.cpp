// Pictures of the test configuration window for a person to look at, kept under the build folder's
// artefacts/test_dialogs/: the frequency and the production-line test, in both languages and unit systems.

#include "tests/test_dialogs/BancoDialogo.h"

#include "platform/vcl/Canvas.h"

#include <filesystem>

namespace {

using namespace banco;

class Capturas : public BancoDialogo {};

TEST_F(Capturas, TheWindowFitsTheScreenAndShowsTheColumnsOfItsKind) {
    Maquina(50);
    Entorno->Config.Opciones |= kOpcConfigAvanzada;
    const std::string carpeta = VENTRIX_ARTEFACTS "/test_dialogs/";
    std::filesystem::create_directories(carpeta);
    struct Caso {
        int tipo, idioma, sistema;
        const char* archivo;
    };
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
        const TPoint enVentana = dlg->ScreenToClient(G()->ClientToScreen(enGrid));
        TCanvas lienzo(&foto);
        const TColor fondoTitulos = lienzo.getPixel(enVentana.X, enVentana.Y);
        const TPoint fuera = dlg->ScreenToClient(G()->ClientToScreen(TPoint(G()->getWidth() - 10, 10)));
        const TColor fondoGrid = lienzo.getPixel(fuera.X, fuera.Y);
        if (c.tipo == 4)
            EXPECT_NE(fondoTitulos, fondoGrid) << "the limit columns are shown";
        else
            EXPECT_EQ(fondoTitulos, fondoGrid) << "no limit columns: the grid's empty part";
    }
}

} // namespace
