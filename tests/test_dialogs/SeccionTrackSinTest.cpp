// The frequency-and-stroke section driven through its controls: sine rows typed into the grid, rows
// inserted and deleted through its menu, OK pressed, and block C with the tables its read builds checked on
// the saved file's bytes against a computation of the sine curve made here.

#include "tests/test_dialogs/BancoDialogo.h"

#include "platform/vcl/ListView.h"
#include "records/ConformTrack.h"

#include <cmath>
#include <tuple>

namespace {

using namespace banco;

constexpr double kPi = 3.141592653589793;

// Sine table c in a saved file.
constexpr std::size_t EnTabla(int c, std::size_t campo) {
    // The tables lie 208 bytes apart, so campo is an offset inside one table: the same field of
    // the second column's table sits 208 bytes after EnTabla(0, campo).
    return kTablaSin + 208 * static_cast<std::size_t>(c) + campo;
}

// One sine row: frequency in Hz, stroke in mm and number of periods. When a Fila describes
// pre-cycling, veces is not read, because a time limit decides how many periods run; that is why
// the tests leave it at 0.
struct Fila {
    double hz, mm;
    int veces;
};

// Samples every 1 ms of stroke / 2 x (1 - cos(2 pi f (t - t0))), whole periods, time summed in doubles:
// the pre-cycling while t is below its time, then each row's periods.
struct Senos {
    // Pre-cycling samples come first and the rows' samples follow without a gap, so index
    // preciclado is the first sample of the first row.
    std::vector<double> muestras;
    int preciclado = 0;

    // Both t and t0 live outside the periodo lambda and are captured by reference, so the sampling
    // clock runs on through pre-cycling and rows. Restarting either per row would change the
    // sample count and the phase of the rows that follow.
    Senos(const std::vector<Fila>& filas, const Fila* pre = nullptr, double tiempoPre = 0) {
        double t = 0, t0 = 0;
        auto periodo = [&](double f, double s) {
            // t is deliberately not reset here. A period that does not end on a whole millisecond
            // leaves t a little inside the next one, and the next call starts sampling from there.
            for (; t - t0 < 1 / f; t += 0.001)
                muestras.push_back(s / 2 * (1 - std::cos(2 * kPi * f * (t - t0))));
            // The start moves by the exact period, not to the current t. At 6 Hz a period is
            // 0.16667 s: samples run from 0 to 0.166, and the next period's first sample, at
            // 0.167, is already about 0.00033 s into it.
            t0 += 1 / f;
        };
        // The time limit is tested between periods, never inside one, so a period once begun is
        // completed: 1.5 s at 1 Hz gives two periods. A limit of 0 gives none, as does a null pre.
        if (pre)
            while (t < tiempoPre)
                periodo(pre->hz, pre->mm);
        // This must be taken before the rows are appended, because it is simply the number of
        // samples so far.
        preciclado = static_cast<int>(muestras.size());
        for (const Fila& r : filas)
            for (int p = 0; p < r.veces; ++p)
                periodo(r.hz, r.mm);
    }

    // Turns the samples into expected file fields, one every 4 bytes from en on, so sample 3 is
    // expected at en + 12. The default address is where the first column's table begins.
    std::vector<Campo> Tabla(std::size_t en = kTablas) const {
        std::vector<Campo> campos;
        for (std::size_t k = 0; k < muestras.size(); ++k)
            campos.push_back({en + 4 * k, 'g', muestras[k]});
        return campos;
    }
};

// Joins the groups in the order given and drops nothing, so a case can combine single fields, the
// fields of its rows and a whole sample table in one expected list.
std::vector<Campo> Unir(std::vector<std::vector<Campo>> partes) {
    std::vector<Campo> todo;
    for (auto& p : partes)
        todo.insert(todo.end(), p.begin(), p.end());
    return todo;
}

class FrecCarrera : public BancoDialogo {
protected:
    // The base SetUp goes first and the option bit is then or-ed into the settings it leaves, so
    // that the tests here can choose the frequency-and-stroke kind in the type combo.
    void SetUp() override {
        BancoDialogo::SetUp();
        Entorno->Config.Opciones |= kOpcEnsayoFrecCarrera;
    }

    // The grid is asked for on each call instead of being kept, since a test may open the dialog a
    // second time.
    TStringGrid* Grid() { return Sin().StringGrid_TrackSin_Curva; }
    // Columns 0, 1 and 2 hold frequency, stroke and repetitions. Row 0 is the title row, so data
    // starts at row 1.
    void Celda(int col, int row, const std::string& texto) { CeldaDe(Grid(), col, row, texto); }
    std::string Texto(int col, int row) { return Grid()->getCells(col, row).str(); }
    // The combo's first entry stands for one row, hence n - 1: Filas(5) picks index 4, and the
    // grid then has six rows counting the titles.
    void Filas(int n) { Elegir(Sin().ComboBox_TrackSin_Curva_CantFilas, n - 1); }
    // Rows typed from grid row 1 on.
    void Escribir(const std::vector<std::vector<std::string>>& filas) {
        // The row count is set before typing so that the grid has a row for each line to be
        // written.
        Filas(static_cast<int>(filas.size()));
        for (std::size_t r = 0; r < filas.size(); ++r)
            for (std::size_t c = 0; c < filas[r].size(); ++c)
                Celda(static_cast<int>(c), static_cast<int>(r) + 1, filas[r][c]);
    }
    // Wraps a step so that the test kind is chosen before it runs. The dialog pointer is read when
    // the returned function is called, not when it is made; the case tables are built before a
    // dialog is open, so an earlier read would take the wrong pointer.
    std::function<void()> EnSenos(std::function<void()> hacer) {
        return [this, hacer] {
            Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
            hacer();
        };
    }
    // Ticks the box before typing, since the pre-cycling edits are disabled until then. Marcar
    // toggles: calling it once more after this method clears the box again, which one of the cases
    // relies on.
    void Preciclado(const std::string& hz, const std::string& mm, const std::string& s) {
        Marcar(Sin().CheckBox_TrackSin_Precic);
        // The qualifier is needed because this class has its own Escribir, taking rows, which
        // hides the base's version for a single edit.
        BancoDialogo::Escribir(Sin().Edit_TrackSin_Precic_Frec, hz);
        BancoDialogo::Escribir(Sin().Edit_TrackSin_Precic_Carrera, mm);
        BancoDialogo::Escribir(Sin().Edit_TrackSin_Precic_Tiempo, s);
    }
    std::vector<std::string> Fila_(int row) { return {Texto(0, row), Texto(1, row), Texto(2, row)}; }
};

// Each case gives a name, the options, the unit system in the third number (1 for imperial), an
// optional preparation, the steps in the dialog, the message expected (empty for none) and the
// fields the saved file must hold. The table is built first and then run through CorrerOk.
TEST_F(FrecCarrera, OkStoresTheRowsAndTheCurveTheyMakeOrShowsTheFirstFailingCheck) {
    const std::uint32_t senos = kOpcEnsayoFrecCarrera;
    const Senos dosPeriodos({{1, 10, 2}});
    const Fila pre{1, 4, 0};
    const Senos conPreciclado({{1, 10, 2}}, &pre, 1.5);
    // Expected fields of row r in the first table. Frequencies and strokes are doubles 8 bytes
    // apart, repetitions are integers 4 bytes apart, so row 1 adds 8, 8 and 4 to the three
    // starting offsets.
    auto fila = [](int r, double hz, double mm, int veces) -> std::vector<Campo> {
        return {{EnTabla(0, kFrecuencias) + 8 * r, 'd', hz},
                {EnTabla(0, kCarreras) + 8 * r, 'd', mm},
                {EnTabla(0, kRepeticiones) + 4 * r, 'i', static_cast<double>(veces)}};
    };
    const std::string invalidos = Enmarcado("Invalid values");
    // Two periods of 1 Hz give 2001 samples rather than 2000, because 2000 additions of 0.001 in
    // doubles end just short of 2 and one more sample fits. An implementation that computed k *
    // 0.001 could differ by that sample, so the helper is checked before the cases depend on it.
    ASSERT_EQ(dosPeriodos.muestras.size(), 2001u) << "the computation here";
    ASSERT_EQ(conPreciclado.preciclado, 2001) << "two whole pre-cycling periods";

    const CasoOk casos[] = {
        {"one row of 1 Hz x 2: 2,001 samples at 1 ms", senos, 0, 0, nullptr, EnSenos([this] {
             Escribir({{"1", "10", "2"}});
         }),
         "",
         Unir({{{kTipo, 'i', 3},
                {kFlagsC, 'u', kTrackDesdeSenos},
                {kCantColumnas, 'i', 1},
                {EnTabla(0, kFilasSin), 'i', 1},
                {kCantMuestras, 'i', 2001},
                {kTiempoSampleo, 'd', 0.001},
                {kMuestrasPrecic, 'i', 0},
                {kVelPosTrack, 'd', 1},
                {kPosFinal, 'd', 20}},
               fila(0, 1, 10, 2),
               dosPeriodos.Tabla()})},
        {"pre-cycling at 1 Hz for 1.5 s: two whole periods first, counted", senos, 0, 0, nullptr,
         EnSenos([this] {
             // The sample count covers both parts: 2001 samples of pre-cycling, then those of the
             // rows. The table is compared from its first sample, so a pre-cycling stretch stored
             // elsewhere or cut at 1.5 s would show.
             Escribir({{"1", "10", "2"}});
             Preciclado("1", "4", "1.5");
         }),
         "",
         Unir({{{kFlagsC, 'u', kTrackDesdeSenos | kTrackPreciclado},
                {kFrecPrecic, 'd', 1},
                {kCarreraPrecic, 'd', 4},
                {kTiempoPrecic, 'd', 1.5},
                {kMuestrasPrecic, 'i', 2001},
                {kCantMuestras, 'i', static_cast<double>(conPreciclado.muestras.size())}},
               conPreciclado.Tabla()})},
        {"pre-cycling time 0 gives no pre-cycling samples",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"1", "10", "2"}});
             Preciclado("1", "4", "0");
         }),
         "",
         {{kMuestrasPrecic, 'i', 0}, {kCantMuestras, 'i', 2001}}},
        {"pre-cycling frequency 0",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] { Preciclado("0", "4", "1"); }),
         Enmarcado("Frequency must be greater than zero"),
         {}},
        {"a pre-cycling stroke below 0",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] { Preciclado("1", "-4", "1"); }),
         Enmarcado("Stroke must be greater than zero"),
         {}},
        {"pre-cycling box clear: its edits are not read",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             // The second Marcar undoes the one inside Preciclado, leaving text that is no number
             // in the edits. The expected 1 and 5 are not what was typed, so the case also shows
             // that the stored frequency and time are left alone.
             Preciclado("x", "y", "z");
             Marcar(Sin().CheckBox_TrackSin_Precic);
         }),
         "",
         {{kFlagsC, 'u', kTrackDesdeSenos}, {kFrecPrecic, 'd', 1}, {kTiempoPrecic, 'd', 5}}},

        // Rows, against the settings' frequency range of 0.1 to 6 Hz.
        {"0.05 Hz",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"0.05", "5", "1"}});
         }),
         Enmarcado("Frequency must be greater than or equal to 0.1 Hz"),
         {}},
        {"6.5 Hz",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"6.5", "5", "1"}});
         }),
         Enmarcado("Frequency must be less than or equal to 6 Hz"),
         {}},
        {"6 Hz, a stroke of 0 (a flat segment), 2.9 repetitions read as 2", senos, 0, 0, nullptr,
         EnSenos([this] {
             // 6 Hz is the upper limit itself and is accepted. Repetitions lose their fraction
             // instead of being rounded, so 2.9 is stored as 2, and a second row follows to show
             // that a flat segment does not end the reading.
             Escribir({{"6", "0", "2.9"}, {"2", "3", "1"}});
         }),
         "", Unir({fila(0, 6, 0, 2), fila(1, 2, 3, 1)})},
        {"0 repetitions",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"1", "5", "0"}});
         }),
         Enmarcado("\"Repetition\" must be greater than 1"),
         {}},
        {"repetitions past 32 bits",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             // 3e9 is a well-formed number, but it exceeds 2,147,483,647, the largest 32-bit
             // signed value, so it must be refused before it is converted to an integer.
             Escribir({{"1", "5", "3e9"}});
         }),
         invalidos,
         {}},
        {"a stroke of -1",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"1", "-1", "1"}});
         }),
         Enmarcado("Stroke must be greater than zero"),
         {}},
        {"a cell that is no number",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             Escribir({{"1", "5", "once"}});
         }),
         invalidos,
         {}},
        {"a settings minimum of 0 lets no zero frequency through",
         senos,
         0,
         0,
         [] { Entorno->Config.FrecMinAmort = 0; },
         EnSenos([this] {
             // With the minimum at 0, the range check alone would accept this row. A period lasts
             // 1 / f, so zero needs a check of its own.
             Escribir({{"0", "5", "1"}});
         }),
         Enmarcado("Frequency must be greater than zero"),
         {}},
        {"imperial: strokes in inches, frequencies as they are", senos, 0, 1, nullptr, EnSenos([this] {
             // The row found on opening is 5 mm, shown as 5 / 25.4 = 0.19685. A typed stroke goes
             // the other way: 1 inch is stored as 25.4 mm, while the 2 Hz stays 2.
             EXPECT_EQ(Fila_(1), (std::vector<std::string>{"1", "0.19685", "1"})) << "5 mm";
             Escribir({{"2", "1", "1"}});
         }),
         "", fila(0, 2, 25.4, 1)},
        {"a column the grid does not show whose curve cannot be built",
         senos,
         0,
         0,
         [] {
             // The bad frequency goes into the second column while the grid shows the first, and
             // nothing is typed. The error can therefore only come from building the curve of a
             // column that is not on screen.
             TConformTrack& b = ArchivoDefault->Config.ConformTrack;
             b.CantColumnas = 2;
             b.TablasSin[1].Frecuencias[0] = 0;
         },
         EnSenos([] {}),
         invalidos,
         {}},
        {"offset and factor of the column",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] {
             // The offset is stored as typed, but the factor is typed in percent and stored as a
             // fraction, so 40 becomes 0.4.
             BancoDialogo::Escribir(Sin().Edit_TrackSin_Curva_Offset, "-2");
             BancoDialogo::Escribir(Sin().Edit_TrackSin_Curva_FeedForward_K, "40");
         }),
         "",
         {{kOffset, 'd', -2}, {kFactor, 'd', 0.4}}},
        {"a factor past 100 %",
         senos,
         0,
         0,
         nullptr,
         EnSenos([this] { BancoDialogo::Escribir(Sin().Edit_TrackSin_Curva_FeedForward_K, "101"); }),
         Enmarcado("\"Compensation factor\" must be less than or equal to 100%"),
         {}},
    };
    for (const CasoOk& c : casos)
        CorrerOk(c);
}

// Runs in one open dialog, so each step starts from the rows and the selection left by the one
// before; moving a step changes what the later ones see.
TEST_F(FrecCarrera, TheRowsComboSizesTheGridAndTheRowMenuInsertsAndDeletesWholeRows) {
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    EXPECT_EQ(Grid()->getCol(), 1);
    EXPECT_EQ(Grid()->getRow(), 1);
    Filas(5);
    EXPECT_EQ(Grid()->getRowCount(), 6);
    // Row 5 is selected first so that shrinking to three rows would leave the selection outside
    // the grid if it were not moved.
    vcl::testing::ClickCell(Grid(), mbLeft, 0, 5);
    Filas(3);
    EXPECT_EQ(Grid()->getRowCount(), 4);
    EXPECT_EQ(Grid()->getRow(), 3) << "the selected row 5 moves to row 3";

    // Answers whether a right click on that row opened the section's own menu. The popup record is
    // cleared first, so a count of 1 can only come from this click and not from an earlier one.
    auto menu = [this](int row) {
        vcl::testing::ResetPopups();
        vcl::testing::ClickCell(Grid(), mbRight, 1, row);
        return vcl::testing::PopupCount() == 1 && vcl::testing::LastPopup() == Sin().PopupMenu_TrackSin_Tabla;
    };
    EXPECT_FALSE(menu(0)) << "the title row has no menu";
    // Insert is greyed at ten rows and delete at one; the two menu calls that follow check both
    // ends.
    Filas(10);
    ASSERT_TRUE(menu(4));
    EXPECT_FALSE(Sin().MenuItem_TrackSin_Tabla_InsFila->getEnabled());
    EXPECT_TRUE(Sin().MenuItem_TrackSin_Tabla_DelFila->getEnabled());
    Filas(1);
    ASSERT_TRUE(menu(1));
    EXPECT_TRUE(Sin().MenuItem_TrackSin_Tabla_InsFila->getEnabled());
    EXPECT_FALSE(Sin().MenuItem_TrackSin_Tabla_DelFila->getEnabled());

    // Rows (1 Hz, 5 mm, 2), (2 Hz, 10 mm, 3), row 1 selected: the inserted row is empty, each row moves
    // whole.
    Escribir({{"1", "5", "2"}, {"2", "10", "3"}});
    vcl::testing::ClickCell(Grid(), mbLeft, 0, 1);
    // The menu is opened over row 2 while row 1 stays selected, which shows that the insert acts
    // on the selection and not on the row under the mouse.
    ASSERT_TRUE(menu(2));
    EXPECT_EQ(Grid()->getRow(), 1) << "a right click leaves the selection";
    Sin().MenuItem_TrackSin_Tabla_InsFila->Click();
    EXPECT_EQ(Sin().ComboBox_TrackSin_Curva_CantFilas->getItemIndex(), 2);
    EXPECT_EQ(Fila_(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Fila_(2), (std::vector<std::string>{"1", "5", "2"}));
    EXPECT_EQ(Fila_(3), (std::vector<std::string>{"2", "10", "3"}));
    // The inserted row is filled now because OK reads its cells as numbers further down.
    Celda(0, 1, "0.5");
    Celda(1, 1, "1");
    Celda(2, 1, "4");

    // Row 2 is now (1 Hz, 5 mm, 2). It is selected while the menu opens over row 3, so deleting
    // the right one leaves (2 Hz, 10 mm, 3) as row 2.
    vcl::testing::ClickCell(Grid(), mbLeft, 0, 2);
    ASSERT_TRUE(menu(3));
    Sin().MenuItem_TrackSin_Tabla_DelFila->Click();
    EXPECT_EQ(Grid()->getRowCount(), 3);
    EXPECT_EQ(Fila_(2), (std::vector<std::string>{"2", "10", "3"}));
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    Comprobar(Guardado(), {{EnTabla(0, kFilasSin), 'i', 2},
                           {EnTabla(0, kFrecuencias), 'd', 0.5},
                           {EnTabla(0, kRepeticiones), 'i', 4},
                           {EnTabla(0, kFrecuencias) + 8, 'd', 2},
                           {EnTabla(0, kCarreras) + 8, 'd', 10},
                           {EnTabla(0, kRepeticiones) + 4, 'i', 3}});
}

TEST_F(FrecCarrera, PreCyclingAndColumnsFollowTheKeyboardAndAFailedSwitchKeepsTheColumn) {
    TConformTrack& b = ArchivoDefault->Config.ConformTrack;
    b.CantColumnas = 2;
    // Six digits, one more than the grid shows, so a trip through the cell text changes the value
    // and reveals when the column is read back.
    b.TablasSin[0].Repeticiones[0] = 123456;
    ASSERT_TRUE(ArchivoDefault->Guardar());
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    EXPECT_FALSE(Sin().Edit_TrackSin_Precic_Tiempo->getEnabled());
    Tecla(Sin().CheckBox_TrackSin_Precic, VK_SPACE);
    EXPECT_TRUE(Sin().Edit_TrackSin_Precic_Tiempo->getEnabled());
    EXPECT_TRUE(Sin().Label_TrackSin_Precic_Frec->getEnabled());

    EXPECT_EQ(Texto(2, 1), "1.2346E5") << "five significant digits";
    // Changing column first reads the cells on screen into the working configuration and then
    // shows the other column, so 1.2346E5 comes back as 123460 instead of 123456.
    Elegir(Sin().ComboBox_TrackSin_IdxCol, 1);
    EXPECT_EQ(dlg->ConfigTrabajo.ConformTrack.TablasSin[0].Repeticiones[0], 123460) << "read back as shown";
    EXPECT_EQ(Sin().ColumnaMostradaTrackSin, 1);

    Celda(0, 1, "fast");
    // The answer to the message box is queued before the key press that raises it, because the box
    // waits for an answer inside that call.
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    UnaTecla(Sin().ComboBox_TrackSin_IdxCol, VK_UP);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Enmarcado("Invalid values")});
    // The key has already moved the combo when the read fails, so the section must put it back;
    // otherwise the combo would name one column and the grid hold another.
    EXPECT_EQ(Sin().ComboBox_TrackSin_IdxCol->getItemIndex(), 1);
    EXPECT_EQ(Sin().ColumnaMostradaTrackSin, 1);
    EXPECT_EQ(Texto(0, 1), "fast");

    // Down to one column while column 2 is shown: column 1's rows come back from the working configuration.
    Elegir(Sin().ComboBox_TrackSin_CantCol, 0);
    // The text left in column 2 must not end up in column 1: its frequency is 1 again, and its
    // repetitions are the 123460 stored at the earlier switch.
    EXPECT_EQ(Sin().ColumnaMostradaTrackSin, 0);
    EXPECT_EQ(Texto(0, 1), "1");
    EXPECT_EQ(Texto(2, 1), "1.2346E5");
}

TEST_F(FrecCarrera, TheCurveAKindThreeReadBuiltIsShownByTheCustomizedSectionAfterItsPreCycling) {
    Entorno->Config.Opciones |= kOpcEnsayoCurvaPers;
    Abrir();
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    Escribir({{"2", "6", "1"}});
    Preciclado("1", "4", "0.5");
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    const Fila pre{1, 4, 0};
    // A limit of 0.5 s at 1 Hz still runs one whole period, so about a second of pre-cycling comes
    // before the half second of the 2 Hz row.
    const Senos curva({{2, 6, 1}}, &pre, 0.5);
    const int n = static_cast<int>(curva.muestras.size());
    ASSERT_EQ(Guardado().get<std::int32_t>(kMuestrasPrecic), curva.preciclado);

    Abrir();
    TListItems* lista = Any().ListView_TrackAny_Curva->getItems();
    ASSERT_EQ(lista->getCount(), n - curva.preciclado);
    EXPECT_EQ(Any().Edit_TrackAny_Curva_CantSamples->getText(), IntToStr(n - curva.preciclado));
    EXPECT_EQ(Any().Edit_TrackAny_Curva_Ts->getText(), "0.001");
    // The listed times are not moved to zero: the first item shown carries the time at which the
    // pre-cycling ends.
    EXPECT_EQ(lista->getItem(0)->getCaption(), FloatToStrF(curva.preciclado * 0.001, ffGeneral, 10, 0));

    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    Pulsar(dlg->ButtonOk);
    ASSERT_TRUE(Mensajes().empty());
    // Saving as a customized curve drops the pre-cycling for good: flags and pre-cycling count go
    // to 0, and the sample count shrinks by the samples removed.
    std::vector<Campo> despues = {{kFlagsC, 'u', 0},
                                  {kMuestrasPrecic, 'i', 0},
                                  {kCantMuestras, 'i', static_cast<double>(n - curva.preciclado)}};
    // The remaining samples move to the start of the table: sample preciclado + k of the computed
    // curve is expected at position k.
    for (int k = 0; k < n - curva.preciclado; ++k)
        despues.push_back(
            {kTablas + 4 * static_cast<std::size_t>(k), 'g', curva.muestras[curva.preciclado + k]});
    Comprobar(Guardado(), despues);
}

} // namespace
