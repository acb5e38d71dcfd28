// The customized-curve section driven through its controls: curve files written here and chosen in the open
// dialog, columns switched, OK pressed, and block C with its tables checked on the saved file's bytes.

#include "tests/test_dialogs/BancoDialogo.h"

#include "platform/vcl/ListView.h"
#include "records/ConformTrack.h"

#include <cstdlib>

namespace {

using namespace banco;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// Position k of the curves written here: values of many digits, negative ones among them.
std::string Valor(int k) {
    // 32 bytes leave ample room: the longest text, such as "-0.1428571", has 10 characters. That
    // also keeps it well under the 20-character token that one of the cases uses as an end mark.
    char texto[32];
    // For k from 0 up, the remainder runs from 0 to 199, so values lie between -14.28571 and
    // 14.14286. 37 shares no factor with 200, so 200 positions in a row give 200 different values
    // and a shifted or swapped sample shows. For example, k = 1 gives (37 - 100) / 7 = "-9" and k
    // = 3 gives 11 / 7 = "1.571429".
    std::snprintf(texto, sizeof texto, "%.7g", (k * 37 % 200 - 100) / 7.0);
    return texto;
}

// n values from Valor(desde), one a line, each line ended.
std::string Valores(int n, int desde = 0, const char* fin = "\n") {
    // The separator follows the last value too, so a caller who wants a file without a final line
    // end has to remove it.
    std::string s;
    for (int k = desde; k < desde + n; ++k)
        s += Valor(k) + fin;
    return s;
}

// A stored table equal to the file's numbers as 32-bit floats, bit for bit.
std::vector<Campo> Tabla(std::size_t en, int n, int desde = 0) {
    // The expected numbers are parsed back from the text that Valor puts in the file, so both
    // sides carry the same rounding to seven digits. Comparing with the unrounded quotient could
    // differ in the last bits of the float.
    std::vector<Campo> campos;
    for (int k = 0; k < n; ++k)
        campos.push_back(
            {en + 4 * static_cast<std::size_t>(k), 'F', std::strtod(Valor(desde + k).c_str(), nullptr)});
    return campos;
}

// Joins the lists in the order given, without sorting or removing repeated offsets, so single
// fields and whole tables can be checked in one call.
std::vector<Campo> Unir(std::vector<std::vector<Campo>> partes) {
    std::vector<Campo> todo;
    for (auto& p : partes)
        todo.insert(todo.end(), p.begin(), p.end());
    return todo;
}

// Fixture for the curve tests. It makes the customized-curve test available and gives short ways
// to load a file and to read the list of samples.
class CurvaPers : public BancoDialogo {
protected:
    void SetUp() override {
        BancoDialogo::SetUp();
        // Added with |= so that options already set by the base fixture stay.
        Entorno->Config.Opciones |= kOpcEnsayoCurvaPers;
    }

    // The file written, chosen in the open dialog and loaded into the shown column.
    void Cargar(const std::string& contenido, const std::string& nombre = "curva.txt") {
        // The text goes out as bytes, so the CR LF and missing line end of some cases are spelled
        // out in the string itself. The default name is reused by successive loads in one test, so
        // an earlier column must already hold its own numbers when the next file is written.
        dir.write(nombre, std::vector<unsigned char>(contenido.begin(), contenido.end()));
        // The answer has to be queued before the button is pressed, because the open dialog
        // appears while the press is being handled.
        Script(ChooseFile(WindowKind::OpenDialog, Ruta(nombre)));
        Pulsar(Any().Button_TrackAny_Curva_Cargar);
    }
    // Wraps the steps of a case so that the customized-curve test is selected first. The steps are
    // captured by value because the returned function outlives the argument, and dlg is read
    // through this only when the case runs, not while the table of cases is being built.
    std::function<void()> EnCurva(std::function<void()> hacer) {
        return [this, hacer] {
            Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
            hacer();
        };
    }
    // Fetched again on each call, so the helpers below follow the window and list of the moment
    // even after a test opens a second window.
    TListItems* Lista() { return Any().ListView_TrackAny_Curva->getItems(); }
    std::string Tiempo(int k) { return Lista()->getItem(k)->getCaption().str(); }
    std::string Posicion(int k) { return Lista()->getItem(k)->getSubItems()->getString(0).str(); }
};

TEST_F(CurvaPers, ACurveFileLoadedAndConfirmedIsStoredAsItsNumbers) {
    const std::uint32_t curva = kOpcEnsayoCurvaPers;
    const std::string muestras = Enmarcado("The number of samples must be greater than zero");
    const std::string tiempo = Enmarcado("The sampling time must be greater than or equal to 0.001 s");
    // Expected block for one column of n samples: the counts, the sampling time and then the whole
    // table. The flags and the pre-cycling count must be 0, since these cases touch neither.
    auto guardada = [](int n, double ts) {
        return Unir({{{kTipo, 'i', 2},
                      {kFlagsC, 'u', 0},
                      {kCantColumnas, 'i', 1},
                      {kCantMuestras, 'i', static_cast<double>(n)},
                      {kTiempoSampleo, 'd', ts},
                      {kMuestrasPrecic, 'i', 0}},
                     Tabla(kTablas, n)});
    };

    // Cases with an expected message list no fields; those with an empty message list what must be
    // stored. Where a file leaves both the samples and the sampling time at zero, only the
    // sampling time message is expected.
    const CasoOk casos[] = {
        {"TS 0.01 and 100 values, each line ended", curva, 0, 0, nullptr, EnCurva([this] {
             Cargar("TS 0.01\n" + Valores(100));
             // The assertion stops this lambda before row 99 is read from a shorter list. It
             // returns from the lambda only, so the case itself still runs on to its end.
             ASSERT_EQ(Lista()->getCount(), 100);
             EXPECT_EQ(Any().Edit_TrackAny_Curva_CantSamples->getText(), "100");
             // The first sample is at time 0, so row 99 stands at 99 * 0.01 = 0.99 and not at 1.
             EXPECT_EQ(Tiempo(99), "0.99");
             EXPECT_EQ(Posicion(1), Valor(1));
         }),
         "", guardada(100, 0.01)},
        {"the same without the final line end: the last value is a sample", curva, 0, 0, nullptr,
         EnCurva([this] {
             std::string s = "TS 0.01\n" + Valores(100);
             // Only the line feed goes, so the digits of value 99 run up to the end of the file
             // and must still count as a sample.
             s.pop_back();
             Cargar(s);
         }),
         "", guardada(100, 0.01)},
        {"CR LF lines, tabs and several values a line read alike", curva, 0, 0, nullptr, EnCurva([this] {
             // 60 values share one line and the other 40, starting at position 60, end in tab, CR
             // and LF. Together they are positions 0 to 99, so the stored table must equal that of
             // the first case.
             Cargar("TS\t0.01\r\n" + Valores(60, 0, " ") + "\r\n" + Valores(40, 60, "\t\r\n"));
         }),
         "", guardada(100, 0.01)},
        {"a word after 50 values: the rest is ignored", curva, 0, 0, nullptr,
         EnCurva([this] { Cargar("TS 0.01\n" + Valores(50) + "end\n" + Valores(10, 50)); }), "",
         guardada(50, 0.01)},
        {"a token of 20 characters ends the samples before it", curva, 0, 0, nullptr,
         EnCurva([this] { Cargar("TS 0.01\n" + Valores(3) + "12345678901234567890\n" + Valores(2, 3)); }), "",
         guardada(3, 0.01)},
        {"lower-case ts: no header, sampling time 0",
         curva,
         0,
         0,
         nullptr,
         EnCurva([this] {
             // The five values are good numbers, yet none is listed: without the exact "TS" the
             // file is not taken as a curve.
             Cargar("ts 0.01\n" + Valores(5));
             EXPECT_EQ(Lista()->getCount(), 0);
             EXPECT_EQ(Any().Edit_TrackAny_Curva_Ts->getText(), "0");
         }),
         tiempo,
         {}},
        {"the header line alone",
         curva,
         0,
         0,
         nullptr,
         EnCurva([this] {
             // The time is taken although no value follows. OK then passes the check on 0.5 s and
             // stops at the number of samples.
             Cargar("TS 0.5\n");
             EXPECT_EQ(Any().Edit_TrackAny_Curva_Ts->getText(), "0.5");
         }),
         muestras,
         {}},
        {"the header alone without a line end is a header",
         curva,
         0,
         0,
         nullptr,
         EnCurva([this] {
             Cargar("TS 0.5");
             EXPECT_EQ(Any().Edit_TrackAny_Curva_Ts->getText(), "0.5");
         }),
         muestras,
         {}},
        {"a sampling time of 0.0005",
         curva,
         0,
         0,
         nullptr,
         EnCurva([this] { Cargar("TS 0.0005\n" + Valores(3)); }),
         tiempo,
         {}},
        {"0.0012345678 is shown as 0.0012346 and stored so; the list keeps the full time", curva, 0, 0,
         nullptr, EnCurva([this] {
             // The box shows five significant digits and OK stores what the box shows, so
             // 0.0012346 is saved. Row 1 of the list is computed from the number in the file,
             // hence 0.0012345678.
             Cargar("TS 0.0012345678\n" + Valores(3));
             EXPECT_EQ(Any().Edit_TrackAny_Curva_Ts->getText(), "0.0012346");
             EXPECT_EQ(Tiempo(1), "0.0012345678");
         }),
         "", guardada(3, 0.0012346)},
        {"imperial: 25.4 is listed as 1 and stored as 25.4 mm",
         curva,
         0,
         1,
         nullptr,
         EnCurva([this] {
             // File values are millimetres whatever the units shown: 25.4 / 25.4 = 1 and -50.8 /
             // 25.4 = -2 in the list. The stored floats are the millimetres again, the second one
             // 4 bytes after the first.
             Cargar("TS 0.01\n25.4\n-50.8\n");
             EXPECT_EQ(Posicion(0), "1");
             EXPECT_EQ(Posicion(1), "-2");
         }),
         "",
         {{kCantMuestras, 'i', 2}, {kTablas, 'F', 25.4}, {kTablas + 4, 'F', -50.8}}},
    };
    for (const CasoOk& c : casos)
        CorrerOk(c);
}

TEST_F(CurvaPers, OkChecksTheColumnAndThePositioningOfTheShownCurve) {
    const std::uint32_t curva = kOpcEnsayoCurvaPers;
    // Column 1 holds three samples at 10 ms, as a file loaded earlier left them.
    auto tabla = [] {
        // Refers to the default file at the moment the case runs. The count set below must match
        // the length of the array, because the array does not carry its own length.
        TConfigEns& c = ArchivoDefault->Config;
        c.TipoEnsayo = kEnsayoCurvaPers;
        c.ConformTrack.CantMuestras[0] = 3;
        c.ConformTrack.TiempoSampleo[0] = 0.01;
        c.Curvas[0].reset(new float[3]{1.5f, 2.5f, -3.25f});
    };
    // Takes a pointer to member instead of an edit box, because the cases are built before their
    // windows are used. The box is looked up in the section when the step runs.
    auto escribir = [this](TEdit*(TSeccionTrackAny::*edit), const std::string& texto) {
        return [this, edit, texto] { Escribir(Any().*edit, texto); };
    };
    // A bad offset gives this general message, while a bad velocity or final position has a
    // message of its own.
    const std::string invalidos = Enmarcado("Invalid values");

    // The compensation is typed in percent and stored as a fraction, so 100 becomes 1 and is still
    // accepted, while 100.5 and -1 fall outside the range. In inches an offset of 1 is stored as
    // 25.4, and the untouched final position comes back as 0.7874 * 25.4 = 19.99996, not 20.
    const CasoOk casos[] = {
        {"as shown, with the return and the analog sensor",
         curva,
         0,
         0,
         tabla,
         [this] {
             Marcar(Any().CheckBox_TrackAny_Posic_RegresoFinEns);
             Tecla(Any().CheckBox_TrackAny_SensorAnaEnab, VK_SPACE);
         },
         "",
         {{kFlagsC, 'u', kTrackRegresoFinal | kTrackSensorAnalogico},
          {kCantMuestras, 'i', 3},
          {kVelPosTrack, 'd', 1},
          {kPosFinal, 'd', 20},
          {kTablas + 8, 'F', -3.25}}},
        {"an offset typed in inches",
         curva,
         0,
         1,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Curva_Offset, "1"),
         "",
         {{kOffset, 'd', 25.4}, {kPosFinal, 'd', 0.7874 * 25.4}}}, // 20 mm shown with five digits
        {"an offset that is no number",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Curva_Offset, "up"),
         invalidos,
         {}},
        {"compensation 100 %",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Curva_FeedForward_K, "100"),
         "",
         {{kFactor, 'd', 1}}},
        {"compensation 100.5 %",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Curva_FeedForward_K, "100.5"),
         Enmarcado("\"Compensation factor\" must be less than or equal to 100%"),
         {}},
        {"compensation -1 %",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Curva_FeedForward_K, "-1"),
         Enmarcado("\"Compensation factor\" must be greater than or equal to 0%"),
         {}},
        {"a positioning velocity above the traverse's",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Posic_Vel, "10"),
         Enmarcado("The velocity of the traverse must be less than 9 mm/s"),
         {}},
        {"a positioning velocity that is no number",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_Posic_Vel, "fast"),
         Enmarcado("Positioning velocity is invalid"),
         {}},
        {"a negative final position",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_PosFinEns, "-1"),
         Enmarcado("\"Final position\" must be greater than zero"),
         {}},
        {"a final position that is no number",
         curva,
         0,
         0,
         tabla,
         escribir(&TSeccionTrackAny::Edit_TrackAny_PosFinEns, "end"),
         Enmarcado("\"Final position\" invalid"),
         {}},
        {"no curve loaded",
         curva,
         0,
         0,
         [] { ArchivoDefault->Config.TipoEnsayo = kEnsayoCurvaPers; },
         [] {},
         Enmarcado("The sampling time must be greater than or equal to 0.001 s"),
         {}},
    };
    for (const CasoOk& c : casos)
        CorrerOk(c);
}

TEST_F(CurvaPers, ColumnsLoadedThroughColumnSwitchesAreStoredInColumnOrderAndADropShowsTheColumnLeft) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    // The entry index is the count less one, so index 2 asks for three columns. The column list
    // must grow with it before columns 2 and 3 can be chosen.
    Elegir(Any().ComboBox_TrackAny_CantCol, 2);
    EXPECT_EQ(Any().ComboBox_TrackAny_IdxCol->getItems()->getCount(), 3);
    EXPECT_EQ(Any().ComboBox_TrackAny_IdxCol->getDropDownCount(), 3);
    Cargar("TS 0.01\n" + Valores(2));
    Elegir(Any().ComboBox_TrackAny_IdxCol, 1);
    EXPECT_EQ(Lista()->getCount(), 0) << "column 2 holds nothing yet";
    Cargar("TS 0.02\n" + Valores(3, 10));
    Escribir(Any().Edit_TrackAny_Curva_Offset, "5");
    // Leaving column 2 must keep its curve and the offset just typed: the 5 is expected in the
    // saved file although column 3 is the one shown at OK.
    Elegir(Any().ComboBox_TrackAny_IdxCol, 2);
    Cargar("TS 0.03\n" + Valores(4, 20));
    // Column 3 has not been left by any switch, so OK itself has to take it from the controls.
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    // Counts are 4 bytes apart per column, times and offsets 8. The tables follow one another
    // without gaps: 2 floats put the second at 8, and 3 more put the third at 8 + 12 = 20.
    Comprobar(Guardado(), Unir({{{kCantColumnas, 'i', 3},
                                 {kCantMuestras, 'i', 2},
                                 {kCantMuestras + 4, 'i', 3},
                                 {kCantMuestras + 8, 'i', 4},
                                 {kTiempoSampleo + 8, 'd', 0.02},
                                 {kOffset + 8, 'd', 5},
                                 {kTiempoSampleo + 16, 'd', 0.03}},
                                Tabla(kTablas, 2),
                                Tabla(kTablas + 8, 3, 10),
                                Tabla(kTablas + 20, 4, 20)}));

    // Down to one column while column 3 is shown: column 1 comes back as stored, its table kept.
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Elegir(Any().ComboBox_TrackAny_IdxCol, 2);
    Escribir(Any().Edit_TrackAny_Curva_Offset, "7"); // an unsaved edit of the column that goes
    Elegir(Any().ComboBox_TrackAny_CantCol, 0);
    EXPECT_EQ(Any().ComboBox_TrackAny_IdxCol->getItemIndex(), 0);
    EXPECT_EQ(Any().ColumnaMostradaTrackAny, 0);
    // Two rows are column 1's own count; column 3 had four. The assertion also guards the reading
    // of row 1 below.
    ASSERT_EQ(Lista()->getCount(), 2);
    EXPECT_EQ(Posicion(1), Valor(1));
    EXPECT_EQ(Any().Edit_TrackAny_Curva_Offset->getText(), "0");
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    // The typed 7 must appear nowhere: not in column 1, which now fills the controls, nor in the
    // place of column 3, 16 bytes further on.
    Comprobar(Guardado(), Unir({{{kCantColumnas, 'i', 1},
                                 {kCantMuestras, 'i', 2},
                                 {kTiempoSampleo, 'd', 0.01},
                                 {kOffset, 'd', 0},
                                 {kOffset + 16, 'd', 0}},
                                Tabla(kTablas, 2)}));
}

TEST_F(CurvaPers, AColumnSwitchThatCannotReadTheShownColumnKeepsIt) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Elegir(Any().ComboBox_TrackAny_CantCol, 1);
    Cargar("TS 0.01\n" + Valores(2));
    Escribir(Any().Edit_TrackAny_Curva_Offset, "left");
    // Queued before the key, since the message box opens while the key is being handled and needs
    // its answer there.
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    UnaTecla(Any().ComboBox_TrackAny_IdxCol, VK_DOWN);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Enmarcado("Invalid values")});
    // The list entry and the column on show must go back together. If they differed, the controls
    // of column 1 would stand under the name of column 2.
    EXPECT_EQ(Any().ComboBox_TrackAny_IdxCol->getItemIndex(), 0);
    EXPECT_EQ(Any().ColumnaMostradaTrackAny, 0);
    EXPECT_EQ(Lista()->getCount(), 2) << "the loaded curve stays on show";
    // Loading a file fills the controls only, and a refused switch copies nothing, not even the
    // fields that were readable. The count therefore stays 0 although two samples are listed.
    EXPECT_EQ(dlg->ConfigTrabajo.ConformTrack.CantMuestras[0], 0)
        << "nothing reached the working configuration";
}

TEST_F(CurvaPers, APresetOfThreeColumnsSavedAndLoadedInANewWindowGivesThemAllBack) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Elegir(Any().ComboBox_TrackAny_CantCol, 2);
    for (int c = 0; c < 3; ++c) {
        Elegir(Any().ComboBox_TrackAny_IdxCol, c);
        // The columns get 2, 3 and 4 samples starting at positions 0, 10 and 20, so a table stored
        // under the wrong column differs in both length and values.
        Cargar("TS 0.01\n" + Valores(c + 2, 10 * c));
    }
    Script(ChooseFile(WindowKind::SaveDialog, Ruta("Tres.kel")));
    // Pressed while column 3 is still shown, so the preset must include the column on the controls
    // as well as the two already left.
    Pulsar(dlg->ButtonGuardarConfigEnsayo);
    ASSERT_TRUE(Mensajes().empty());

    Abrir();
    Script(ChooseFile(WindowKind::OpenDialog, Ruta("Tres.kel")));
    Pulsar(dlg->ButtonCargarConfigEnsayo);
    // The test type was not chosen in this window, so it can only have come from the preset.
    EXPECT_EQ(dlg->ComboBoxTipoEns->getItemIndex(), kEnsayoCurvaPers);
    EXPECT_EQ(Any().ComboBox_TrackAny_CantCol->getItemIndex(), 2);
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    Comprobar(Guardado(), Unir({{{kTipo, 'i', 2}, {kCantColumnas, 'i', 3}, {kCantMuestras + 8, 'i', 4}},
                                Tabla(kTablas, 2),
                                Tabla(kTablas + 8, 3, 10),
                                Tabla(kTablas + 20, 4, 20)}));
}

} // namespace

namespace {

using namespace banco;

// Adds nothing to the base fixture; the test sets the option it needs by itself.
class CuentasFuera : public BancoDialogo {};

// Counts the reader lets through (it refuses only those above the arrays) are shown as the nearest entry,
// and the sample list reads only inside the table.
TEST_F(CuentasFuera, CountsBelowTheirListsAreShownAsTheNearestEntryAndNothingIsReadOutsideATable) {
    Entorno->Config.Opciones |= kOpcEnsayosTravesano;
    TConfigEns& c = ArchivoDefault->Config;
    // Entry index is count less one, so 0 columns would give -1, which selects nothing. The
    // nearest entry is index 0, one column.
    c.ConformTrack.CantColumnas = 0;
    c.ConformTrack.TablasSin[0].CantFilas = -2;
    c.ConformTrack.CantMuestras[0] = 3;
    c.ConformTrack.TiempoSampleo[0] = 0.01;
    // The list starts after the pre-cycling samples. With 7 of them and only 3 in the table the
    // start lies past the end, so no row may be read and the count shown is 0.
    c.ConformTrack.CantMuestrasPreciclado = 7;
    c.Curvas[0].reset(new float[3]{1, 2, 3});
    c.ConformEnsTrav.CantPtosReg = -1;
    Abrir();
    EXPECT_EQ(Any().ComboBox_TrackAny_CantCol->getItemIndex(), 0);
    EXPECT_EQ(Any().ComboBox_TrackAny_IdxCol->getItemIndex(), 0);
    EXPECT_EQ(Any().ListView_TrackAny_Curva->getItems()->getCount(), 0) << "pre-cycling past the table";
    EXPECT_EQ(Any().Edit_TrackAny_Curva_CantSamples->getText(), "0");
    EXPECT_EQ(Sin().ComboBox_TrackSin_CantCol->getItemIndex(), 0);
    EXPECT_EQ(Sin().ComboBox_TrackSin_Curva_CantFilas->getItemIndex(), 0);
    // One row of the table, the least the list offers, plus one more row in the grid.
    EXPECT_EQ(Sin().StringGrid_TrackSin_Curva->getRowCount(), 2);
    EXPECT_EQ(Estatico().ComboBoxCantPtosReg->getItemIndex(), 0);

    // c still refers to the default file's configuration, so the next window opened sees this
    // change. A start at -4 would read before the array.
    c.ConformTrack.CantMuestrasPreciclado = -4;
    Abrir();
    ASSERT_EQ(Any().ListView_TrackAny_Curva->getItems()->getCount(), 3) << "a negative count starts at 0";
    // A different test type is confirmed, yet the counts of the track block must still be saved
    // corrected: 0 columns as 1, -2 rows as 1 and -4 pre-cycling samples as 0.
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    Pulsar(dlg->ButtonOk);
    EXPECT_TRUE(Mensajes().empty());
    Comprobar(Guardado(),
              {{kCantColumnas, 'i', 1}, {kTablaSin + kFilasSin, 'i', 1}, {kMuestrasPrecic, 'i', 0}});
}

} // namespace
