// The table window on its own: the value texts and state marks, the rows of cycles added, replaced and
// removed (also while the window is hidden), the column widths going back to the settings, and the captions
// in both unit systems and languages.

#include "charts/GrafTabla.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/TreeView.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// UTF-8 in a standard string lets the accented captions be compared with the literals, and
// GoogleTest prints it readably when a check fails.
std::string Texto(const AnsiString& s) {
    return s.ToUtf8();
}

// A cycle of three samples: velocities -200, 0, 300 mm/s with forces -40, 5, 90 kgf.
struct Muestras {
    // The three lists run in parallel, one entry per sample, so they must keep the same length:
    // the sample count is taken from the positions alone.
    std::vector<float> posicion{-10, 0, 10};
    std::vector<float> velocidad{-200, 0, 300};
    std::vector<float> fuerza{-40, 5, 90};
};

// Builds a cycle that no test owns yet. With the default samples the smallest force, 40 in
// absolute value, lies inside the expansion limits 10 to 100, and the largest, 90, inside the
// compression limits 20 to 200, so its state mark is OK.
std::unique_ptr<TCiclado> Ciclo(const Muestras& m = {}) {
    auto c = std::make_unique<TCiclado>();
    std::vector<float> sensor(m.posicion.size(), 0.0f);
    c->setDatos(m.posicion.data(), m.velocidad.data(), 0.001, static_cast<std::int32_t>(m.posicion.size()),
                nullptr, sensor.data(), m.fuerza.data());
    c->Info.Frecuencia = 2.5;
    c->Info.LimMinExp = 10;
    c->Info.LimMaxExp = 100;
    c->Info.LimMinComp = 20;
    c->Info.LimMaxComp = 200;
    return c;
}

// The fixture holds the table window, the settings it reads and the tests that own the cycles.
// Rows and cycles point at each other, which is why the lifetimes and their order matter here.
class GrafTablaTest : public ::testing::Test {
protected:
    // The settings come first because the window takes its texts, units and widths from them. The
    // window is shown at the end, since rows are added only while it is visible.
    void SetUp() override {
        Entorno = new TEntorno();
        Entorno->Config.Idioma = 0;
        Entorno->Config.SistemaUnidades = 0;
        tabla = std::make_unique<TGrafTabla>(Application);
        tabla->AplicarAnchoColumnas();
        tabla->Show();
    }
    void TearDown() override {
        tabla.reset(); // first: it clears the cycles' row pointers
        // Destroying the tests destroys the cycles they own, so it has to follow the window, which
        // still reaches into those cycles as it goes.
        ensayos.clear();
        delete Entorno;
        Entorno = nullptr;
    }

    // The vector holds pointers, so the raw pointer handed back stays good when later calls make
    // the vector grow. The stroke of 25.4 mm is exactly 1 in, and the preload of 1 kgf gives
    // 2.2046 lbf, which makes converted cells easy to recognise.
    TEnsayo* Ensayo(std::int32_t tipo, const char* nombre = "T1") {
        ensayos.push_back(std::make_unique<TEnsayo>());
        TEnsayo* e = ensayos.back().get();
        e->Config.TipoEnsayo = tipo;
        e->setNombre(nombre);
        e->Info.CarreraEnsDin = 25.4;
        e->Info.PrecargaEnsDin = 1;
        return e;
    }
    // The test takes ownership of the cycle; the pointer returned is valid until ensayos is
    // cleared.
    TCiclado* AgregarCiclo(TEnsayo* e, const Muestras& m = {}) {
        return e->AgregarCiclado(Ciclo(m), false, false);
    }

    // A list item keeps its first column as the caption and the others as subitems, so subitem k
    // is column k + 1. The result puts them back into one list indexed by column.
    std::vector<std::string> Fila(int i) {
        TListItem* f = tabla->ListViewTabla->getItems()->getItem(i);
        std::vector<std::string> textos{Texto(f->getCaption())};
        for (int k = 0; k < f->getSubItems()->getCount(); ++k)
            textos.push_back(Texto(f->getSubItems()->getString(k)));
        return textos;
    }
    int Filas() { return tabla->ListViewTabla->getItems()->getCount(); }
    TListColumn* Columna(int i) { return tabla->ListViewTabla->getColumns()->getItem(i); }

    std::vector<std::unique_ptr<TEnsayo>> ensayos;
    // Declared after ensayos, so even without TearDown the window would be destroyed before the
    // cycles, members being destroyed in reverse order.
    std::unique_ptr<TGrafTabla> tabla;
};

TEST_F(GrafTablaTest, ValuesAreFiveDigitTextsInTheUnitSystemOfTheSettings) {
    struct Caso {
        float valor;
        int codigo;
        int sistema;
        const char* texto;
    };
    // The code chooses the conversion: the first kind is left alone in either system, lengths and
    // velocities are divided by 25.4 (254 mm/s gives 10), and forces become pounds. A code outside
    // the known ones, 0 or 5 here, gives an empty text.
    const Caso casos[] = {
        {123.456789f, kValorTablaTal, 1, "123.46"},
        {25.4f, kValorTablaLongitud, 0, "25.4"},
        {25.4f, kValorTablaLongitud, 1, "1"},
        {254.0f, kValorTablaVelocidad, 1, "10"},
        {1.0f, kValorTablaFuerza, 0, "1"},
        {1.0f, kValorTablaFuerza, 1, "2.2046"},
        {-3.0f, kValorTablaFuerza, 1, "-6.6139"},
        {5.0f, 0, 0, ""},
        {5.0f, 5, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.valor) + " code " + std::to_string(c.codigo));
        Entorno->Config.SistemaUnidades = c.sistema;
        EXPECT_EQ(Texto(FormatearValorTabla(c.valor, c.codigo)), c.texto);
    }
}

TEST_F(GrafTablaTest, TheStateMarkExcludesBothLimitsOnAbsoluteValues) {
    struct Caso {
        const char* porque;
        // The smallest force, -40, is tested against the expansion limits and the largest, 90,
        // against the compression limits, by absolute value. With expansion limits 50 to 100, 40
        // falls below and the mark is EXP; with compression limits 20 to 80, 90 lies above and the
        // mark is COMP.
        double minExp, maxExp, minComp, maxComp; // forces run from -40 to 90
        const char* marca;
    };
    const Caso casos[] = {
        {"both inside", 10, 100, 20, 200, "OK"},
        {"the smallest force outside the expansion limits, the largest inside", 50, 100, 20, 200, " EXP "},
        {"the largest outside the compression limits", 10, 100, 20, 80, " COMP "},
        {"a force equal to a limit's absolute value is out", -40, 100, 20, 200, " EXP "},
        {"equal to the upper limit", 10, 40, 20, 200, " EXP "},
        {"both failing", 50, 100, 95, 200, " EXP  COMP "},
        {"limits of 0 leave every force out", 0, 0, 0, 0, " EXP  COMP "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        auto ciclo = Ciclo();
        ciclo->Info.LimMinExp = c.minExp;
        ciclo->Info.LimMaxExp = c.maxExp;
        ciclo->Info.LimMinComp = c.minComp;
        ciclo->Info.LimMaxComp = c.maxComp;
        EXPECT_EQ(Texto(TextoEstadoAmortiguador(*ciclo)), c.marca);
    }
    // The arguments are the value and then its two limits, and signs are dropped: 5 lies between 4
    // and 6. In the second call 4 equals the lower limit, and the comparison is strict.
    EXPECT_TRUE(EnRango(-5, 4, -6));
    EXPECT_FALSE(EnRango(4, -4, 6));
}

TEST_F(GrafTablaTest, ARowShowsTheTestFileAndCycleValuesInColumnOrder) {
    // Unit system 1 makes each converted cell differ from its stored number, so a missing
    // conversion cannot pass: the 250 mm/s peak velocity becomes 9.8425 and the force of 90
    // becomes 198.42.
    Entorno->Config.SistemaUnidades = 1;
    TEnsayo* e = Ensayo(kEnsayoLineaProd, "Shock 7");
    TCiclado* c = AgregarCiclo(e);
    tabla->AgregarFilaCiclado(c, &e->Info, "Lot3", e->getNombre(), &e->Config);
    ASSERT_EQ(Filas(), 1);
    // Peak velocity (200 + 300) / 2 mm/s, the forces at the largest and smallest velocity, then the test's
    // stroke and preload and the cycle's limits (compression before expansion).
    EXPECT_EQ(Fila(0), (std::vector<std::string>{"Shock 7", "Lot3", "2.5", "9.8425", "1", "198.42", "-88.185",
                                                 "2.2046", "44.092", "440.92", "22.046", "220.46", "OK"}));
    // The link runs both ways: the cycle knows its row and the row's data is the cycle. Removing a
    // row has to undo the cycle's side too.
    EXPECT_EQ(c->FilaTabla, tabla->ListViewTabla->getItems()->getItem(0));
    EXPECT_EQ(c->FilaTabla->getData(), c);
}

TEST_F(GrafTablaTest, OnlyCycledTestsWithSamplesGetARowAndOnlyWhileTheWindowIsShown) {
    struct Caso {
        const char* porque;
        std::int32_t tipo;
        bool conMuestras;
        bool visible;
        bool fila;
    };
    const Caso casos[] = {
        {"a frequency test", kEnsayoFrecuencia, true, true, true},
        {"a production-line test", kEnsayoLineaProd, true, true, true},
        {"a static test", kEnsayoEstatico, true, true, false},
        {"a customized-curve test", kEnsayoCurvaPers, true, true, false},
        {"a frequency-and-stroke test", kEnsayoFrecCarrera, true, true, false},
        {"a cycle without samples", kEnsayoFrecuencia, false, true, false},
        {"the window hidden", kEnsayoFrecuencia, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // The window is shared by the cases, so rows from the previous one are removed before
        // counting.
        tabla->BorrarFilas();
        tabla->setVisible(c.visible);
        TEnsayo* e = Ensayo(c.tipo);
        TCiclado* ciclo =
            c.conMuestras ? AgregarCiclo(e) : e->AgregarCiclado(std::make_unique<TCiclado>(), false, false);
        tabla->AgregarFilaCiclado(ciclo, &e->Info, "F", "T", &e->Config);
        EXPECT_EQ(Filas(), c.fila ? 1 : 0);
        // The pointer must agree with the row count: a cycle that was turned away keeps a null
        // pointer and is not taken for one that has a row.
        EXPECT_EQ(ciclo->FilaTabla != nullptr, c.fila);
    }
}

TEST_F(GrafTablaTest, VelocityIndexesOutsideTheSamplesGiveNoRow) {
    TEnsayo* e = Ensayo(kEnsayoFrecuencia);
    TCiclado* c = AgregarCiclo(e);
    // The three samples have indexes 0 to 2. The values tried are one below, one past the end and
    // one far beyond; the row reads its force at this index, so the call has to stop before using
    // it.
    for (std::int32_t malo : {-1, 3, 1 << 30}) {
        c->Info.IdxVelMax = malo;
        tabla->AgregarFilaCiclado(c, &e->Info, "F", "T", &e->Config);
        EXPECT_EQ(Filas(), 0) << malo;
    }
}

TEST_F(GrafTablaTest, AddingACycleAgainReplacesItsRowAndRowsKeepTheOrderAdded) {
    TEnsayo* e = Ensayo(kEnsayoFrecuencia);
    TCiclado* a = AgregarCiclo(e);
    TCiclado* b = AgregarCiclo(e);
    TCiclado* c = AgregarCiclo(e);
    // Added as b, a, c, an order unlike that of their creation, to show that rows follow the
    // calls.
    for (TCiclado* ciclo : {b, a, c})
        tabla->AgregarFilaCiclado(ciclo, &e->Info, "F", "T", &e->Config);
    a->Info.Frecuencia = 7;
    // The old row of a is removed and a new one appended, so the order becomes b, c, a and the
    // count stays 3. The new row carries the changed frequency in its column 2.
    tabla->AgregarFilaCiclado(a, &e->Info, "F", "T", &e->Config);
    ASSERT_EQ(Filas(), 3);
    EXPECT_EQ(tabla->ListViewTabla->getItems()->getItem(0)->getData(), b);
    EXPECT_EQ(tabla->ListViewTabla->getItems()->getItem(1)->getData(), c);
    EXPECT_EQ(tabla->ListViewTabla->getItems()->getItem(2)->getData(), a) << "the new row at the end";
    EXPECT_EQ(Fila(2)[2], "7");

    tabla->BorrarFilaCiclado(c);
    EXPECT_EQ(c->FilaTabla, nullptr);
    EXPECT_EQ(Filas(), 2);
    tabla->BorrarFilaCiclado(c); // nothing left to remove
    EXPECT_EQ(Filas(), 2);
}

TEST_F(GrafTablaTest, RemovingEveryRowClearsTheCyclesPointersSoTheyCanBeAddedAgain) {
    TEnsayo* e = Ensayo(kEnsayoFrecuencia);
    std::vector<TCiclado*> ciclos;
    for (int i = 0; i < 3; ++i) {
        ciclos.push_back(AgregarCiclo(e));
        tabla->AgregarFilaCiclado(ciclos.back(), &e->Info, "F", "T", &e->Config);
    }
    // Hiding stops rows from being added but not from being removed. If the removal were skipped
    // while hidden, the cycles would keep pointers to their old rows.
    tabla->setVisible(false);
    tabla->BorrarFilas();
    for (TCiclado* c : ciclos)
        EXPECT_EQ(c->FilaTabla, nullptr);
    // Adding needs the window visible again; the same cycles are then accepted with no other
    // preparation.
    tabla->setVisible(true);
    for (TCiclado* c : ciclos)
        tabla->AgregarFilaCiclado(c, &e->Info, "F", "T", &e->Config);
    EXPECT_EQ(Filas(), 3);
}

TEST_F(GrafTablaTest, TheCyclesSideNamesTheRowAfterItsTestAndFileAndFollowsTheTreePicture) {
    TTreeView arbol(nullptr);
    TEnsayo* e = Ensayo(kEnsayoFrecuencia, "Run 4");
    TCiclado* c = AgregarCiclo(e);
    // The cycle's tree node supplies the picture for the row: index 9 set on the node is found on
    // the row after it is added.
    c->Nodo = arbol.getItems()->AddChild(nullptr, "cycle");
    c->Nodo->setImageIndex(9);
    // These functions take only the cycle: the test's name comes through the cycle's owner, and
    // the table window is found without being passed.
    tabla_ciclos::AgregarATabla(*c);
    ASSERT_EQ(Filas(), 1);
    EXPECT_EQ(Fila(0)[0], "Run 4");
    EXPECT_EQ(Fila(0)[1], "-") << "a test of no file";
    EXPECT_EQ(c->FilaTabla->getImageIndex(), 9);
    tabla_ciclos::setImagenFila(*c, 8);
    EXPECT_EQ(c->FilaTabla->getImageIndex(), 8);
    tabla_ciclos::BorrarDeTabla(*c);
    EXPECT_EQ(Filas(), 0);
    // The tree is local and is destroyed when this test ends, before TearDown frees the cycle, so
    // the cycle must let go of its node.
    c->Nodo = nullptr;

    // Never handed to a test, this cycle has no owner to take the names and settings from, and no
    // row results.
    TCiclado sinEnsayo;
    tabla_ciclos::AgregarATabla(sinEnsayo);
    EXPECT_EQ(Filas(), 0) << "a cycle of no test";
    tabla.reset();
    tabla_ciclos::AgregarATabla(*c); // no window: nothing
}

TEST_F(GrafTablaTest, WidthsGoBackToTheSettingsAndAHiddenColumnGivesItsRememberedWidth) {
    // The window from SetUp is discarded so that widths and mask are in place before a new one
    // applies them.
    tabla.reset();
    for (int i = 0; i < kCantColumnasGrafTabla; ++i)
        Entorno->Config.AnchoColumnasTabla[i] = 40 + i;
    // Bit i of the mask is column i, so this hides column 7 alone. Its width in the settings is
    // 47, which the window must remember while showing 0.
    Entorno->Config.ColumnasTablaVisibles = ~(1u << 7);
    tabla = std::make_unique<TGrafTabla>(Application);
    tabla->AplicarAnchoColumnas();
    tabla->Show();
    EXPECT_EQ(Columna(3)->getWidth(), 43);
    EXPECT_EQ(Columna(7)->getWidth(), 0);
    EXPECT_FALSE(tabla->getColumnaVisible(7));

    tabla->OcultarColumna(4);
    tabla->OcultarColumna(4); // already hidden: the remembered width stays 44
    EXPECT_EQ(Columna(4)->getWidth(), 0);
    EXPECT_EQ(tabla->ColAncho[4], 44);
    Columna(5)->setWidth(90); // as if dragged
    // Valid columns are 0 to 12; 13 and -1 lie just outside and are ignored.
    tabla->OcultarColumna(13);
    tabla->MostrarColumna(-1);
    // A visible column saves its present width, a hidden one its remembered width. So column 5
    // gives the dragged 90, while columns 4 and 7 give 44 and 47 and not the 0 they have on
    // screen.
    tabla->GuardarAnchoColumnas();
    EXPECT_EQ(Entorno->Config.AnchoColumnasTabla[4], 44);
    EXPECT_EQ(Entorno->Config.AnchoColumnasTabla[5], 90);
    EXPECT_EQ(Entorno->Config.AnchoColumnasTabla[7], 47);
    EXPECT_EQ(Entorno->Config.AnchoColumnasTabla[13], 50) << "past the 13 columns the default stays";
    EXPECT_EQ(Entorno->Config.ColumnasTablaVisibles, ~(1u << 7)) << "the mask is not written";

    // Showing the column restores the remembered 44, which the second hiding call did not
    // overwrite with 0.
    tabla->MostrarColumna(4);
    EXPECT_EQ(Columna(4)->getWidth(), 44);
    EXPECT_TRUE(tabla->getColumnaVisible(4));

    tabla->OcultarColumna(0);
    tabla->ActualizarTitulosColumnas();
    EXPECT_EQ(Columna(0)->getWidth(), 150);
    EXPECT_FALSE(tabla->getColumnaVisible(0)) << "its flag stays hidden";
    EXPECT_FALSE(tabla->getColumnaVisible(13));
    EXPECT_TRUE(tabla->getNombreColumna(13).IsEmpty());
}

TEST_F(GrafTablaTest, CaptionsCarryTheUnitsAndNamesFollowTheLanguage) {
    struct Caso {
        int idioma, sistema;
        std::vector<std::string> titulos;
        // Column names are separate texts from the captions: the caption of column 2 is the short
        // Freq [Hz], its name the full Frequency without a unit.
        const char *nombre2, *nombre12;
    };
    const Caso casos[] = {
        {0,
         0,
         {"Test", "File", "Freq [Hz]", "Peak Vel [mm/s]", "Stroke [mm]", "Comp Force [kgf]",
          "Exp Force [kgf]", "Preload [kgf]", "Mn Comp [kgf]", "Mx Comp [kgf]", "Mn Exp [kgf]",
          "Mx Exp [kgf]", "Shock state"},
         "Frequency",
         "Shock state"},
        {1,
         1,
         {"Ensayo", "Archivo", "Frec [Hz]", "Vel Pico [in/s]", "Carrera [in]", "Fuerza Comp [lbf]",
          "Fuerza Exp [lbf]", "Precarga [lbf]", "Comp Mn [lbf]", "Comp Mx [lbf]", "Exp Mn [lbf]",
          "Exp Mx [lbf]", "Estado amort"},
         "Frecuencia",
         "Estado amort"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;
        // One window is relabelled in place for both cases, with language and units read from the
        // settings at the time of the call.
        tabla->ActualizarTitulosColumnas();
        for (int i = 0; i < kCantColumnasGrafTabla; ++i) {
            EXPECT_EQ(Texto(Columna(i)->getCaption()), c.titulos[static_cast<std::size_t>(i)]);
            EXPECT_EQ(Columna(i)->getAlignment(), taCenter);
        }
        EXPECT_EQ(Texto(tabla->getNombreColumna(2)), c.nombre2);
        EXPECT_EQ(Texto(tabla->getNombreColumna(12)), c.nombre12);
    }
    EXPECT_EQ(tabla->getCantColumnas(), 13);
}

} // namespace
