// The read-only configuration views, every case run in both information dialogs: the frequency view's mode,
// sweep table, limit columns and pre-cycling, the static view's type labels, breaking delta, force rate and
// register points (configured in the file dialog, measured in the test dialog), and the names each dialog
// gives the controls they name apart.

#include "tests/test_dialogs/BancoInfo.h"

#include "records/InfoArch.h"

namespace {

using namespace info;

// What a check receives: which dialog is open and its two views. The views belong to a dialog
// local to Correr, so these references must not be kept after the check returns.
struct Vistas {
    vista::TDialogoVista cual;
    TVistaConformEnsAmort& a;
    TVistaConformEnsTrav& b;
    bool archivo() const { return cual == vista::kVistaArchivo; }
};

// One configuration and what both dialogs must show for it. The check runs once per dialog and
// uses archivo() where the two differ.
struct Caso {
    const char* porque;
    // 0 for metric units, 1 for imperial.
    int sistema;
    std::function<void(TConfigEns&)> configurar;
    std::function<void(TEnsayo&)> medir; // the test dialog's test beyond its configuration
    std::function<void(const Vistas&)> comprobar;
};

// Converts a UTF-8 literal to the encoding of the captions, so that text with a character such as
// the degree sign can be compared byte for byte.
std::string U(const char* utf8) {
    return AnsiString::FromUtf8(utf8).str();
}

std::string Texto(TEdit* e) {
    return e->getText().str();
}

constexpr double kPi = 3.141592653589793;

class VistasConformEns : public BancoInfo {
protected:
    // The case in the file dialog, then in the test dialog.
    void Correr(const Caso& c) {
        // Each pass builds a fresh configuration, record and dialog, so nothing one dialog does
        // can reach the other. The trace names the case and the dialog, since the same check fails
        // at the same place for both.
        for (vista::TDialogoVista cual : {vista::kVistaArchivo, vista::kVistaEnsayo}) {
            SCOPED_TRACE(std::string(c.porque) +
                         (cual == vista::kVistaArchivo ? ", file dialog" : ", test dialog"));
            // Units and configuration are settled before the dialog is constructed, because the
            // checks read the controls straight after construction.
            Entorno->Config.SistemaUnidades = c.sistema;
            TConfigEns config;
            c.configurar(config);
            if (cual == vista::kVistaArchivo) {
                TArchivo archivo(Ruta("Vista.kel"));
                archivo.Config.Copiar(config);
                // Marks the configuration in the file record as valid before the dialog is built
                // on it.
                archivo.Info.Flags |= kInfoArchConfigValida;
                TDialogInfoArchivo d(nullptr, &archivo);
                c.comprobar({cual, *d.VistaEnsAmort, *d.VistaEnsTrav});
            } else {
                TEnsayo ensayo;
                ensayo.Config.Copiar(config);
                // The test record holds the test type in its Info as well as in its Config, so
                // both are set to agree.
                ensayo.Info.TipoEnsayo = config.TipoEnsayo;
                // Cases with nothing measured leave this function empty, and calling an empty
                // std::function would throw.
                if (c.medir) c.medir(ensayo);
                TDialogInfoEnsayo d(nullptr, &ensayo);
                c.comprobar({cual, *d.VistaEnsAmort, *d.VistaEnsTrav});
            }
        }
    }

    // Clears Flags, which means frequency mode with pre-cycling off, and sets a stroke of 10 mm.
    // Call it first in a case and change flags or stroke afterwards, or those changes are lost.
    static void Frecuencia(TConfigEns& c, int tipo, int filas) {
        c.TipoEnsayo = tipo;
        c.ConformEnsAmort.Flags = 0;
        c.ConformEnsAmort.CantBarridos = filas;
        c.ConformEnsAmort.Carrera = 10;
    }
    static void Estatico(TConfigEns& c, int tipo, int puntos) {
        c.TipoEnsayo = kEnsayoEstatico;
        c.ConformEnsTrav.Tipo = tipo;
        c.ConformEnsTrav.CantPtosReg = puntos;
        // All six points get a value, 5 to 30 in steps of 5, whatever the count is. A row that
        // stays empty or disabled therefore does so because of the count and not for lack of a
        // value.
        for (int i = 0; i < 6; ++i)
            c.ConformEnsTrav.PtosReg[i] = 5.0 * (i + 1);
    }
    // A first cycle starting at p0 and f0, and the points measured.
    static void Medidos(TEnsayo& e, float p0, float f0, std::vector<std::pair<double, double>> puntos) {
        // The cycle supplies the starting position and force from which the points are measured:
        // with p0 = 1 and f0 = 2, a point at (6, 52) is shown as 5 and 50.
        e.AgregarCiclado(Ciclo(p0, f0), true, false);
        e.Info.CantPtosReg = static_cast<std::int32_t>(puntos.size());
        for (std::size_t i = 0; i < puntos.size(); ++i)
            e.Info.PosPtosReg[i] = puntos[i].first, e.Info.FuePtosReg[i] = puntos[i].second;
    }
    // The three cells of a row in the test dialog's grid: force, position and rate, the first two
    // relative to the start of the first cycle.
    static std::vector<std::string> FilaPuntos(const Vistas& v, int fila) {
        std::vector<std::string> celdas;
        for (int c = 0; c < 3; ++c)
            celdas.push_back(Celda(v.b.StringGridPuntosReg, c, fila));
        return celdas;
    }
    // Reads which of the six point rows are enabled, and checks on the way that each edit's label
    // and unit follow it. It is used for the file dialog, where the points are edits and not a
    // grid.
    static std::vector<bool> FilasHabilitadas(const Vistas& v) {
        std::vector<bool> filas;
        for (int i = 0; i < 6; ++i) {
            const bool e = v.b.PtoRegEdits[i]->getEnabled();
            EXPECT_EQ(v.b.PtoRegEtiquetas[i]->getEnabled(), e);
            EXPECT_EQ(v.b.PtoRegUnidades[i]->getEnabled(), e);
            filas.push_back(e);
        }
        return filas;
    }
};

TEST_F(VistasConformEns, FrequencyViewShowsModeTableAndPrecyclingOfTheBlock) {
    const Caso casos[] = {
        {"peak-velocity mode: velocity steps, frequencies still in their column",
         0,
         [](TConfigEns& c) {
             Frecuencia(c, 0, 2);
             TConformEnsAmort& a = c.ConformEnsAmort;
             a.Flags = kEnsAmortVelocidadPico;
             a.Carrera = 20;
             // Peak velocity is pi x stroke x frequency. With a 20 mm stroke, 1 and 2 Hz are
             // stored as 62.832 and 125.66 mm/s, and the step of 0.5 Hz as 31.416; the view has to
             // divide to get the frequencies back.
             a.Barridos[0] = kPi * 20 * 1, a.Barridos[1] = kPi * 20 * 2, a.Pasos[1] = kPi * 20 * 0.5;
             a.Preciclado = kPi * 20 * 1.5;
         },
         {},
         [](const Vistas& v) {
             EXPECT_TRUE(v.a.RadioButtonVpEnsDin->getChecked());
             EXPECT_FALSE(v.a.RadioButtonFrecEnsDin->getChecked());
             TStringGrid* g = v.a.StringGridBarridos;
             EXPECT_EQ(Celda(g, 0, 0), "Step [mm/s]");
             EXPECT_EQ(Celda(g, 1, 0), "Freq [Hz]");
             EXPECT_EQ(Celda(g, 2, 0), "Vel [mm/s]");
             // The selected column follows the mode: the velocity column here, the frequency
             // column in the frequency-mode case below.
             EXPECT_EQ(g->getCol(), 2);
             EXPECT_EQ(g->getRow(), 1);
             EXPECT_EQ(Celda(g, 0, 2), "31.416");
             EXPECT_EQ(Celda(g, 1, 1), "1");
             EXPECT_EQ(Celda(g, 1, 2), "2");
             EXPECT_EQ(Celda(g, 2, 2), "125.66");
             EXPECT_EQ(Texto(v.a.EditFrecPreCicEnsDin), "1.5") << "the edit seen shows a frequency";
         }},
        {"one sweep row: titles and that row",
         0,
         [](TConfigEns& c) {
             Frecuencia(c, 0, 1);
             c.ConformEnsAmort.Barridos[0] = 3;
         },
         {},
         [](const Vistas& v) {
             TStringGrid* g = v.a.StringGridBarridos;
             EXPECT_EQ(g->getRowCount(), 2);
             // The first sweep row has no step before it, so its step cell holds dashes instead of
             // a number.
             EXPECT_EQ(Celda(g, 0, 1), "        ---------");
             EXPECT_EQ(Celda(g, 1, 1), "3");
             // pi x 10 mm x 3 Hz = 94.248 mm/s, computed from the stored frequency.
             EXPECT_EQ(Celda(g, 2, 1), "94.248");
             EXPECT_EQ(Celda(g, 0, 0), "Step [Hz]");
             EXPECT_EQ(g->getCol(), 1);
             EXPECT_EQ(v.a.ComboBoxCantBarridos->getItemIndex(), 0);
         }},
        {"a frequency test: limit columns of no width and no values",
         0,
         [](TConfigEns& c) {
             Frecuencia(c, 0, 2);
             // A limit is stored although this test type does not use limits, to show that the
             // view leaves the cells empty and does not merely hide them.
             c.ConformEnsAmort.LimMinComp[0] = 11;
         },
         {},
         [](const Vistas& v) {
             TStringGrid* g = v.a.StringGridBarridos;
             // Three visible columns share the width, 600 / 3 - 2 = 198 each, and the four limit
             // columns shrink to 0.
             for (int col = 0; col < 7; ++col)
                 EXPECT_EQ(g->getColWidths(col), col < 3 ? 600 / 3 - 2 : 0) << col;
             EXPECT_EQ(Celda(g, 3, 1), "");
             EXPECT_EQ(Celda(g, 3, 0), "");
             // No sweep value was set for the second row, so its frequency is 0 and its velocity
             // comes out as 0 instead of staying blank.
             EXPECT_EQ(Celda(g, 2, 2), "0") << "the velocity column is filled";
         }},
        {"a production line in imperial units: the limits in lbf",
         1,
         [](TConfigEns& c) {
             Frecuencia(c, 4, 1);
             TConformEnsAmort& a = c.ConformEnsAmort;
             a.LimMinComp[0] = 10, a.LimMaxComp[0] = 20, a.LimMinExp[0] = 1, a.LimMaxExp[0] = 100;
         },
         {},
         [](const Vistas& v) {
             TStringGrid* g = v.a.StringGridBarridos;
             // All seven columns are visible for this type. The division is in integers: 600 / 7 =
             // 85, less 2 gives 83.
             for (int col = 0; col < 7; ++col)
                 EXPECT_EQ(g->getColWidths(col), 600 / 7 - 2) << col;
             const std::vector<std::string> titulos = {"Mn Comp [lbf]", "Mx Comp [lbf]", "Mn Exp [lbf]",
                                                       "Mx Exp [lbf]"};
             // Limits are stored in kgf and shown in lbf with five significant digits: 10 x
             // 2.20462 gives 22.046.
             const std::vector<std::string> valores = {"22.046", "44.092", "2.2046", "220.46"};
             for (int k = 0; k < 4; ++k) {
                 EXPECT_EQ(Celda(g, 3 + k, 0), titulos[k]);
                 EXPECT_EQ(Celda(g, 3 + k, 1), valores[k]);
             }
             EXPECT_EQ(Texto(v.a.EditCarreraActualEnsDin), "0.3937") << "10 mm";
         }},
        {"pre-cycling to a temperature in imperial units: 100 degrees C shown as 212",
         1,
         [](TConfigEns& c) {
             Frecuencia(c, 0, 1);
             c.ConformEnsAmort.Flags = kEnsAmortPreciclado;
             c.ConformEnsAmort.TipoPreciclado = kPrecicladoTemperatura;
             c.ConformEnsAmort.TempPreciclado = 100;
         },
         {},
         [](const Vistas& v) {
             // The start condition has an edit for temperature, one for cycles and one for time;
             // the stored type decides which is visible, and the label names its unit.
             EXPECT_TRUE(v.a.CheckBoxPreCicEnsDin->getChecked());
             EXPECT_EQ(v.a.LabelTestStart_PreCicEnsDin->getCaption().str(), U("Test start [ºF]:"));
             EXPECT_EQ(Texto(v.a.EditTestStartTemp_PreCicEnsDin), "212");
             EXPECT_TRUE(v.a.EditTestStartTemp_PreCicEnsDin->getVisible());
             EXPECT_FALSE(v.a.EditTestStartCycles_PreCicEnsDin->getVisible());
             EXPECT_FALSE(v.a.EditTestStartTime_PreCicEnsDin->getVisible());
             EXPECT_TRUE(v.a.EditTestStartTemp_PreCicEnsDin->getEnabled());
         }},
        {"pre-cycling off: its values written, greyed",
         0,
         [](TConfigEns& c) {
             // The pre-cycling flag stays clear while its values are set, so the view must write
             // them and still disable the controls.
             Frecuencia(c, 0, 1);
             c.ConformEnsAmort.Preciclado = 2.5;
             c.ConformEnsAmort.TipoPreciclado = kPrecicladoCiclos;
             c.ConformEnsAmort.CiclosPreciclado = 50;
         },
         {},
         [](const Vistas& v) {
             EXPECT_FALSE(v.a.CheckBoxPreCicEnsDin->getChecked());
             EXPECT_EQ(Texto(v.a.EditFrecPreCicEnsDin), "2.5");
             EXPECT_EQ(Texto(v.a.EditTestStartCycles_PreCicEnsDin), "50");
             EXPECT_EQ(v.a.LabelTestStart_PreCicEnsDin->getCaption().str(), "Test start [Cycles]:");
             for (TControl* c : std::initializer_list<TControl*>{
                      v.a.LabelVelPreCicEnsDin, v.a.EditFrecPreCicEnsDin, v.a.EditVpPreCicEnsDin,
                      v.a.LabelTestStart_PreCicEnsDin, v.a.EditTestStartCycles_PreCicEnsDin})
                 EXPECT_FALSE(c->getEnabled());
             EXPECT_FALSE(v.a.EditFrecCeradoPresurizado_EnsDin->getEnabled()) << "no gas test either";
         }},
        {"counts below the lists, as a damaged file holds them: the nearest entry, one row",
         0,
         [](TConfigEns& c) {
             // Neither -3 sweeps nor 0 averaged cycles has an entry in its list. Both must land on
             // index 0, and the grid must keep one data row so that the stored 2 Hz still shows.
             Frecuencia(c, 0, -3);
             c.ConformEnsAmort.CantCiclosProm = 0;
             c.ConformEnsAmort.Barridos[0] = 2;
         },
         {},
         [](const Vistas& v) {
             EXPECT_EQ(v.a.ComboBoxCantBarridos->getItemIndex(), 0);
             EXPECT_EQ(v.a.ComboBoxCantCiclosProm->getItemIndex(), 0);
             EXPECT_EQ(v.a.StringGridBarridos->getRowCount(), 2);
             EXPECT_EQ(Celda(v.a.StringGridBarridos, 1, 1), "2");
         }},
    };
    for (const Caso& c : casos)
        Correr(c);
}

TEST_F(VistasConformEns, StaticViewShowsTypeLabelsMeasurementAndRegisterPoints) {
    const Caso casos[] = {
        {"type 3, Position + Force: the preload a length, the range and points forces",
         0,
         [](TConfigEns& c) {
             Estatico(c, kEnsTravPosicionFuerza, 2);
             c.ConformEnsTrav.Precarga = 4;
             c.ConformEnsTrav.RangoMedicion = 50;
             c.ConformEnsTrav.PuntoInsercion = 7;
         },
         {},
         [](const Vistas& v) {
             EXPECT_EQ(v.b.ComboBoxEnsTravTipo->getItemIndex(), 3);
             // For this type the preload is a position while range and points are forces, so the
             // units differ within one group and cannot be taken from a single setting.
             EXPECT_EQ(v.b.LabelEnsTravMedPrecarga->getCaption().str(), "Preload [mm]:");
             EXPECT_EQ(v.b.LabelRangoMedicion->getCaption().str(), "Range [kgf]");
             EXPECT_EQ(Texto(v.b.EditEnsTravMedPrecarga), "4");
             EXPECT_EQ(Texto(v.b.EditPuntoInsercion), "7");
             // What follows concerns the point edits, which are checked in the file dialog only.
             // Point 1 holds 5 x 2 = 10.
             if (!v.archivo()) return;
             for (TLabel* u : v.b.PtoRegUnidades)
                 EXPECT_EQ(u->getCaption().str(), "kgf");
             EXPECT_EQ(Texto(v.b.PtoRegEdits[1]), "10");
         }},
        {"no register point: no row in use, no result", 0, [](TConfigEns& c) { Estatico(c, 0, 0); },
         [](TEnsayo& e) {
             // Two points are measured although none is configured, so the empty row in the test
             // dialog shows that the configured count governs too.
             Medidos(e, 0, 0, {{5, 50}, {10, 100}});
         },
         [](const Vistas& v) {
             if (v.archivo()) {
                 EXPECT_EQ(v.b.ComboBoxCantPtosReg->getItemIndex(), 0);
                 EXPECT_EQ(FilasHabilitadas(v), std::vector<bool>(6, false));
             } else {
                 EXPECT_EQ(FilaPuntos(v, 1), (std::vector<std::string>{"", "", ""}));
             }
         }},
        {"a register count below the list, as a damaged file holds it: none", 0,
         [](TConfigEns& c) { Estatico(c, 0, -1); },
         [](TEnsayo& e) {
             Medidos(e, 0, 0, {{5, 50}});
         },
         [](const Vistas& v) {
             if (v.archivo()) {
                 EXPECT_EQ(v.b.ComboBoxCantPtosReg->getItemIndex(), 0);
                 EXPECT_EQ(FilasHabilitadas(v), std::vector<bool>(6, false));
                 EXPECT_EQ(Texto(v.b.PtoRegEdits[0]), "");
             } else {
                 EXPECT_EQ(FilaPuntos(v, 1), (std::vector<std::string>{"", "", ""}));
             }
         }},
        {"three configured, two measured: the rows of what was measured", 0,
         [](TConfigEns& c) { Estatico(c, 0, 3); },
         [](TEnsayo& e) {
             Medidos(e, 1, 2, {{6, 52}, {11, 102}});
         },
         [](const Vistas& v) {
             if (v.archivo()) {
                 // The file dialog goes by the three points configured, whereas the test dialog
                 // fills two rows, because only two were measured.
                 EXPECT_EQ(FilasHabilitadas(v), (std::vector<bool>{true, true, true, false, false, false}));
                 EXPECT_EQ(Texto(v.b.PtoRegEdits[2]), "15");
                 EXPECT_EQ(v.b.PtoRegUnidades[0]->getCaption().str(), "mm");
             } else {
                 // Force 52 - 2 = 50 kgf, position 6 - 1 = 5 mm. The rate is per centimetre: 50 /
                 // 0.5 cm = 100. The second point, 100 kgf over 10 mm, gives 100 as well.
                 EXPECT_EQ(FilaPuntos(v, 1), (std::vector<std::string>{"50", "5", "100"}));
                 EXPECT_EQ(FilaPuntos(v, 2), (std::vector<std::string>{"100", "10", "100"}));
                 EXPECT_EQ(FilaPuntos(v, 3), (std::vector<std::string>{"", "", ""})) << "never measured";
                 EXPECT_EQ(Celda(v.b.StringGridPuntosReg, 2, 0), "Rate [kgf/cm]");
             }
         }},
        {"a point at the first position, once rounded to four decimals: no rate", 0,
         [](TConfigEns& c) { Estatico(c, 0, 1); },
         [](TEnsayo& e) {
             // 5.00004 - 5 = 0.00004 rounds to 0 at four decimals. A rate would divide by that 0,
             // so the cell shows a dash, while the force is still 11 - 1 = 10.
             Medidos(e, 5, 1, {{5.00004, 11}});
         },
         [](const Vistas& v) {
             if (!v.archivo()) {
                 EXPECT_EQ(FilaPuntos(v, 1), (std::vector<std::string>{"10", "0", "-"}));
             }
         }},
        {"samples dropped: nothing to measure the points from", 0, [](TConfigEns& c) { Estatico(c, 0, 2); },
         [](TEnsayo& e) {
             Medidos(e, 1, 2, {{6, 52}, {11, 102}});
             // This has to come after Medidos, which adds the cycle that is dropped here; without
             // it there is no starting position or force to subtract.
             e.DescartarDatos();
         },
         [](const Vistas& v) {
             if (!v.archivo()) {
                 EXPECT_EQ(FilaPuntos(v, 1), (std::vector<std::string>{"", "", ""}));
             }
         }},
        {"a breaking delta of 5 % and a force rate of 12.6 kgf/s shown as 13",
         0,
         [](TConfigEns& c) {
             Estatico(c, 0, 0);
             c.ConformEnsTrav.Flags = kEnsTravFinRotura;
             // The delta is stored as a fraction and shown in percent, so 0.05 appears as 5. The
             // force rate is rounded to a whole number.
             c.ConformEnsTrav.DeltaFuerzaRotura = 0.05;
             c.ConformEnsTrav.TasaFuerza = 12.6;
         },
         {},
         [](const Vistas& v) {
             EXPECT_EQ(Texto(v.b.EditDeltaFuerzaFinMed_EnsEst), "5");
             EXPECT_EQ(Texto(v.b.EditTasaFuerza), "13");
             EXPECT_TRUE(v.b.CheckBoxRotura->getChecked());
             EXPECT_TRUE(v.b.EditDeltaFuerzaFinMed_EnsEst->getEnabled());
             EXPECT_EQ(v.b.CheckBoxRotura->getEnabled(), v.archivo()) << "the test dialog greys the box";
             // Flags holds nothing but the breaking end, so these two radio buttons are the
             // choices shown when their bits are clear, and the edits for the initial force and
             // the return stay disabled.
             EXPECT_TRUE(v.b.RadioButtonEnsTravTrac->getChecked());
             EXPECT_TRUE(v.b.RadioButtonEnsTravPosAbsInit->getChecked());
             EXPECT_FALSE(v.b.EditEnsTravFueInit->getEnabled());
             EXPECT_FALSE(v.b.EditEnsTravDistRegreso->getEnabled()) << "no return";
         }},
        {"no breaking end: the file dialog greys the delta",
         1,
         [](TConfigEns& c) {
             Estatico(c, 0, 0);
             // Assigning Flags drops the breaking end and leaves positioning by force, which is
             // what enables the initial force edit checked below.
             c.ConformEnsTrav.Flags = kEnsTravPosicionarFuerza;
             c.ConformEnsTrav.FuerzaInicial = 1;
             c.ConformEnsTrav.TasaFuerza = 10;
         },
         {},
         [](const Vistas& v) {
             // Without a breaking end the file dialog greys the delta edit while the test dialog
             // leaves it enabled, so the expected value is the opposite of archivo().
             EXPECT_EQ(v.b.EditDeltaFuerzaFinMed_EnsEst->getEnabled(), !v.archivo());
             EXPECT_EQ(Texto(v.b.EditEnsTravFueInit), "2.2046");
             EXPECT_TRUE(v.b.EditEnsTravFueInit->getEnabled());
             // 10 kgf/s is 22.046 lbf/s. Conversion comes first and rounding to a whole number
             // second.
             EXPECT_EQ(Texto(v.b.EditTasaFuerza), "22") << "lbf/s";
         }},
    };
    for (const Caso& c : casos)
        Correr(c);
}

// Both dialogs are open together over records of the same static type, so each name can be looked
// up in either one.
TEST_F(VistasConformEns, EachDialogNamesTheControlsTheyNameApartAsItsOwn) {
    TArchivo archivo(Ruta("Vista.kel"));
    archivo.Config.TipoEnsayo = kEnsayoEstatico;
    TDialogInfoArchivo dArchivo(nullptr, &archivo);
    TEnsayo ensayo;
    ensayo.Config.TipoEnsayo = kEnsayoEstatico;
    TDialogInfoEnsayo dEnsayo(nullptr, &ensayo);
    struct Par {
        // Picks the control out of whichever view it is given, so one entry serves both dialogs.
        std::function<TComponent*(const TVistaConformEnsTrav&)> control;
        const char* archivo;
        const char* ensayo;
    };
    // The members are pointers to different control classes. The generic lambda accepts each of
    // them and returns a function giving the control as a TComponent*, so that they fit in one
    // table.
    auto c = [](auto TVistaConformEnsTrav::*miembro) {
        return [miembro](const TVistaConformEnsTrav& v) -> TComponent* { return v.*miembro; };
    };
    const Par pares[] = {
        {c(&TVistaConformEnsTrav::GroupBoxMedicion), "GroupBoxInfoArchivoEnsTravMed", "GroupBoxEnsTravMed"},
        {c(&TVistaConformEnsTrav::LabelRangoMedicion), "LabelInfoArchivoRangoMedicion", "LabelRangoMedicion"},
        {c(&TVistaConformEnsTrav::CheckBoxRotura), "CheckBoxInfoArchivoDeltaFuerzaFinal",
         "CheckBoxDeltaFuerzaRotura"},
        {c(&TVistaConformEnsTrav::EditTasaFuerza), "TextEditInfoArchivoTasaDeFuerzaMaxima",
         "TextEditInfoEnsayoTasaDeFuerzaMaxima"},
        {c(&TVistaConformEnsTrav::CheckBoxExtensometro), "CheckBoxInfoArchivoHabilitarMensajesExtensometro",
         "CheckBoxInfoEnsayoHabilitarMensajesExtensometro"},
        {c(&TVistaConformEnsTrav::EditPuntoRemocion), "TextEditInfoArchivoPuntoRemocionExtensometro",
         "TextEditInfoEnsayoPuntoRemocionExtensometro"},
        {c(&TVistaConformEnsTrav::EditSensorAnalogico), "TextEditInfoArchivoUsarSensorAnalogico",
         "TextEditInfoEnsayoUsarSensorAnalogico"},
        {c(&TVistaConformEnsTrav::GroupBoxPtosReg), "GroupBoxEnsTravPtosReg", "GroupBoxPuntos"},
    };
    for (const Par& p : pares) {
        SCOPED_TRACE(p.archivo);
        // Compares pointers, so finding some component of that name is not enough: it must be the
        // very control the view refers to. The next check makes sure the file dialog does not also
        // answer to the test dialog's name.
        EXPECT_EQ(dArchivo.FindComponent(p.archivo), p.control(*dArchivo.VistaEnsTrav));
        EXPECT_EQ(dArchivo.FindComponent(p.ensayo), nullptr);
        EXPECT_EQ(dEnsayo.FindComponent(p.ensayo), p.control(*dEnsayo.VistaEnsTrav));
    }
    // The register points are separate edits up to the sixth in the file dialog and a grid in the
    // test dialog, so these names are checked without a counterpart.
    EXPECT_NE(dArchivo.FindComponent("EditPtoReg6"), nullptr);
    EXPECT_NE(dEnsayo.FindComponent("StringGridPuntosReg"), nullptr);
    EXPECT_NE(dEnsayo.FindComponent("StringGridBarridos"), nullptr);
}

} // namespace
