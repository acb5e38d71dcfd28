// The test configuration window driven through its controls: what OK stores in the default file, read back
// as bytes at their offsets, or the message of the first failing check with the file left as it was.

#include "tests/test_dialogs/BancoDialogo.h"

#include "records/ConformEnsAmort.h"

#include <cmath>

namespace {

using namespace banco;
using vcl::testing::Answer;
using vcl::testing::Script;

// Runs one table of cases against the configuration window. A case prepares the default file,
// types and clicks as an operator would, presses OK, and then expects either stored values at
// given offsets or one message. An empty message means that OK was accepted; a case with a message
// lists no fields. The two helpers cover input that several cases share, and everything else is
// typed through the fixture's own controls.
class DialogOk : public BancoDialogo {
protected:
    // The gas test ticked and the zeroing frequency typed.
    void Cerado(const std::string& texto) {
        // Marcar toggles, so this ticks the box only when it starts clear; a case that calls it
        // again afterwards turns the gas test off.
        Marcar(S().CheckBoxPresurizado_EnsDin);
        Escribir(S().EditFrecCeradoPresurizado_EnsDin, texto);
    }

    // The two threshold edits as the operator types them.
    void Umbrales(const std::string& pos, const std::string& neg) {
        // Both are typed in percent and stored as fractions with four decimals, the second with
        // its sign turned: 12.3456 is stored as 0.1235, and 0.004 rounds to 0.
        Escribir(dlg->EditPatron_UmbralDispPos, pos);
        Escribir(dlg->EditPatron_UmbralDispNeg, neg);
    }
};

TEST_F(DialogOk, StoresWhatWasTypedOrShowsTheFirstFailingCheckAndLeavesTheFileAlone) {
    auto maestra = [this] { ArchivoConMaestra(0); };
    // Wraps a change to the sweep block as a setup step that runs later, when the case does. The
    // inner lambda copies f, because it outlives this call.
    auto bloque = [](std::function<void(TConformEnsAmort&)> f) {
        return [f] { f(ArchivoDefault->Config.ConformEnsAmort); };
    };
    // Expected sweep and step of row i, counted from 0. Both are arrays of 8-byte doubles, so row
    // 2 lies 16 bytes past the start of each.
    auto fila = [](int i, double valor, double paso) -> std::vector<Campo> {
        return {{kBarridos + 8 * i, 'd', valor}, {kPasos + 8 * i, 'd', paso}};
    };
    // Joins lists of expected fields, so that a case can mix single fields with whole rows.
    auto unir = [](std::vector<std::vector<Campo>> partes) {
        std::vector<Campo> todo;
        for (auto& p : partes)
            todo.insert(todo.end(), p.begin(), p.end());
        return todo;
    };
    // One text covers both ends of the range, so 100.01 and either threshold typed as -5 give the
    // same message.
    const std::string umbralRango =
        Enmarcado("The deviation percentage from the master curve must be between 0% and 100%");
    // Shared by text that is no number and by 3e9, which is a number but lies past the 2147483647
    // a 32-bit count can hold.
    const std::string intervaloInvalido = Enmarcado("Invalid storage interval");
    // The fraction is dropped before this check: 0.6 becomes 0 and is refused, while 1.9 passes as
    // 1.
    const std::string intervaloCero = Enmarcado("The storage interval must be greater than zero");

    // Each case gives its name, the options, the machine's stroke in mm, the unit system, a setup
    // step or nullptr, the operator's hands, the expected message and the expected fields. A field
    // is an offset, a letter for how it is read, and the value.
    const CasoOk casos[] = {
        // Master curve and thresholds.
        {"thresholds in percent, the negative one typed positive", 0, 50, 0, maestra, [this] { Umbrales("10", "10"); },
         "", {{kFlags, 'u', 1}, {kUmbralPos, 'd', 0.1}, {kUmbralNeg, 'd', -0.1}}},
        {"rounded to four decimals", 0, 50, 0, maestra, [this] { Umbrales("12.3456", "0.004"); }, "",
         {{kUmbralPos, 'd', 0.1235}, {kUmbralNeg, 'd', 0.0}}},
        {"100 % is the largest", 0, 50, 0, maestra, [this] { Umbrales("100", "100"); }, "",
         {{kUmbralPos, 'd', 1.0}, {kUmbralNeg, 'd', -1.0}}},
        {"past 100 %", 0, 50, 0, maestra, [this] { Umbrales("100.01", "10"); }, umbralRango, {}},
        {"a negative positive threshold", 0, 50, 0, maestra, [this] { Umbrales("-5", "10"); }, umbralRango, {}},
        {"a negative negative threshold", 0, 50, 0, maestra, [this] { Umbrales("10", "-5"); }, umbralRango, {}},
        {"a threshold that is no number", 0, 50, 0, maestra, [this] { Umbrales("10", "ten"); },
         Enmarcado("Invalid deviation percentage of the master curve"), {}},
        {"the master box ticked without a master curve", 0, 50, 0, nullptr, [this] { Marcar(dlg->CheckBoxPatron); },
         Enmarcado("There is no valid master curve loaded"), {}},
        {"master box clear: no master, thresholds kept", 0, 50, 0, maestra,
         [this] {
             // The setup left the box ticked, so this clears it. The texts typed next are no
             // numbers, yet OK succeeds and the old 0.1 and -0.1 stay: with the box clear the
             // threshold edits are not read.
             Marcar(dlg->CheckBoxPatron);
             Umbrales("x", "y");
         },
         "", {{kFlags, 'u', 0}, {kUmbralPos, 'd', 0.1}, {kUmbralNeg, 'd', -0.1}}},

        // Storage interval.
        {"without the advanced configuration the interval is 1", 0, 50, 0, [] { ArchivoDefault->Config.IntervAlmac = 5; },
         [] {}, "", {{kIntervalo, 'i', 1}}},
        {"2.7 is stored as 2", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] { Escribir(dlg->EditIntervAlmac, "2.7"); }, "", {{kIntervalo, 'i', 2}}},
        {"1.9 as 1", kOpcConfigAvanzada, 50, 0, nullptr, [this] { Escribir(dlg->EditIntervAlmac, "1.9"); }, "",
         {{kIntervalo, 'i', 1}}},
        {"0", kOpcConfigAvanzada, 50, 0, nullptr, [this] { Escribir(dlg->EditIntervAlmac, "0"); }, intervaloCero, {}},
        {"0.6 becomes 0", kOpcConfigAvanzada, 50, 0, nullptr, [this] { Escribir(dlg->EditIntervAlmac, "0.6"); },
         intervaloCero, {}},
        {"no number", kOpcConfigAvanzada, 50, 0, nullptr, [this] { Escribir(dlg->EditIntervAlmac, "two"); },
         intervaloInvalido, {}},
        {"beyond a 32-bit count", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] { Escribir(dlg->EditIntervAlmac, "3e9"); }, intervaloInvalido, {}},

        // Kinds.
        {"a kind whose option is off", 0, 50, 0, [] { Entorno->Config.Opciones &= ~kOpcEnsayoLineaProd; },
         [this] { Elegir(dlg->ComboBoxTipoEns, 4); }, Enmarcado("Test disabled"), {}},

        // Sweep table.
        {"frequency mode, three rows moved onto whole steps", 0, 50, 0, nullptr,
         [this] {
             // Columns are 0 for the step, 1 for the frequency and 2 for the peak velocity. From 2
             // in steps of 1, 4.5 is not reachable and becomes 4; from there two steps of 0.5 give
             // 5, which stays.
             Filas(3);
             Celda(1, 1, "2");
             Celda(0, 2, "1");
             Celda(1, 2, "4.5");
             Celda(0, 3, "0.5");
             Celda(1, 3, "5");
         },
         "",
         unir({{{kTipo, 'i', 0}, {kCantBarridos, 'i', 3}, {kFlagsA, 'u', 0}, {kCarrera, 'd', 50}},
               fila(0, 2, 0), fila(1, 4, 1), fila(2, 5, 0.5)})},
        {"velocity mode on a 50 mm stroke", 0, 50, 0, nullptr,
         [this] {
             // The same table filled through the velocity column. 200 and 300 are whole steps of
             // 100 from the row before, so nothing is moved.
             Marcar(S().RadioButtonVpEnsDin);
             Filas(3);
             Celda(2, 1, "100");
             Celda(0, 2, "100");
             Celda(2, 2, "200");
             Celda(0, 3, "100");
             Celda(2, 3, "300");
         },
         "",
         unir({{{kFlagsA, 'u', kEnsAmortVelocidadPico}, {kCarrera, 'd', 50}}, fila(0, 100, 0), fila(1, 200, 100),
               fila(2, 300, 100)})},
        {"rows not ascending", 0, 50, 0, nullptr,
         [this] {
             // Equal neighbours already count as not ascending here; only the production line
             // accepts them.
             Filas(2);
             Celda(1, 1, "2");
             Celda(0, 2, "0");
             Celda(1, 2, "2");
         },
         Enmarcado("The configured frequencies must be in ascending order"), {}},
        {"a row below the machine's lowest frequency", 0, 50, 0, nullptr, [this] { Celda(1, 1, "0.05"); },
         Enmarcado("Shock frequency must be greater than or equal to 0.1 Hz"), {}},
        {"6 Hz is the highest", 0, 50, 0, nullptr, [this] { Celda(1, 1, "6"); }, "", fila(0, 6, 0)},
        {"above it", 0, 50, 0, nullptr, [this] { Celda(1, 1, "6.5"); },
         Enmarcado("Shock frequency must be less than or equal to 6 Hz"), {}},
        {"in velocity mode the limit is a velocity", 0, 50, 0, nullptr,
         [this] {
             // The 6 Hz limit is turned into a velocity through the stroke: pi * 50 mm * 6 Hz =
             // 942.48 mm/s, which 1000 exceeds.
             Marcar(S().RadioButtonVpEnsDin);
             Celda(2, 1, "1000");
         },
         Enmarcado("Shock peak velocity must be less than or equal to 942.48 mm/s"), {}},
        {"a negative step", 0, 50, 0, nullptr,
         [this] {
             Filas(2);
             Celda(0, 2, "-1");
             Celda(1, 2, "3");
         },
         Enmarcado("The frequency step can't be negative"), {}},
        {"a cell that is no number", 0, 50, 0, nullptr, [this] { Celda(1, 1, "one"); },
         Enmarcado("Invalid data in Test Conformation Table"), {}},
        {"production line in imperial units: limits in lbf, equal rows, no steps", 0, 50, 1, nullptr,
         [this] {
             // The 50 mm stroke is shown as 1.9685 in, and what is stored comes from that rounded
             // text: 1.9685 * 25.4 = 49.9999. Each limit of 100 lbf becomes 45.359237 kg.
             Elegir(dlg->ComboBoxTipoEns, 4);
             Filas(2);
             for (int r = 1; r <= 2; ++r) {
                 Celda(1, r, "2");
                 for (int c = 3; c <= 6; ++c)
                     Celda(c, r, "100");
             }
         },
         "",
         unir({{{kTipo, 'i', 4}, {kCarrera, 'd', 1.9685 * 25.4}},
               fila(0, 2, 0),
               fila(1, 2, 0),
               {{kLimMinComp, 'f', 45.359237}, {kLimMaxComp, 'f', 45.359237}, {kLimMinExp, 'f', 45.359237},
                {kLimMaxExp + 8, 'f', 45.359237}}})},
        {"a row inserted before row 2 of a production-line table: each frequency keeps its limits", 0, 50, 0,
         nullptr,
         [this] {
             // Limits are 10 * r + c, so the rows start with 13, 23 and 33. After the insertion
             // the new second row has limits of 0, and 23 and 33 are found one row further down,
             // at 16 and 24 bytes.
             Elegir(dlg->ComboBoxTipoEns, 4);
             Filas(3);
             for (int r = 1; r <= 3; ++r) {
                 Celda(1, r, std::to_string(r));
                 for (int c = 3; c <= 6; ++c)
                     Celda(c, r, std::to_string(10 * r + c));
             }
             // The right click picks the row the menu acts on, so it has to come first. The ASSERT
             // leaves only this lambda, not the whole test.
             vcl::testing::ClickCell(G(), mbRight, 1, 2);
             ASSERT_TRUE(T().MenuItemInsertarFila->getEnabled());
             T().MenuItemInsertarFila->Click();
             Celda(1, 2, "1.5");
         },
         "",
         unir({{{kCantBarridos, 'i', 4}},
               fila(0, 1, 0), fila(1, 1.5, 0), fila(2, 2, 0), fila(3, 3, 0),
               {{kLimMinComp, 'f', 13}, {kLimMinComp + 8, 'f', 0}, {kLimMinComp + 16, 'f', 23},
                {kLimMinComp + 24, 'f', 33}, {kLimMaxExp + 16, 'f', 26}, {kLimMaxExp + 24, 'f', 36}}})},

        // Pre-cycling.
        {"pre-cycling by cycles at a frequency", 0, 50, 0, nullptr,
         [this] {
             // The list chooses what ends the pre-cycling: 0 is a number of cycles and 2 a
             // temperature. The rate is a separate edit that applies to all of them.
             Marcar(S().CheckBoxPreCicEnsDin);
             Elegir(S().ComboBoxAmortPreCicTipo, 0);
             Escribir(S().EditFrecPreCicEnsDin, "2");
             Escribir(S().EditTestStartCycles_PreCicEnsDin, "20");
         },
         "",
         {{kFlagsA, 'u', kEnsAmortPreciclado}, {kPreciclado, 'd', 2}, {kTipoPreciclado, 'i', 0},
          {kCiclosPreciclado, 'd', 20}}},
        {"cycles must be a whole number", 0, 50, 0, nullptr,
         [this] {
             // Unlike the storage interval, a fraction is refused here and not cut to 2.
             Marcar(S().CheckBoxPreCicEnsDin);
             Elegir(S().ComboBoxAmortPreCicTipo, 0);
             Escribir(S().EditTestStartCycles_PreCicEnsDin, "2.5");
         },
         Enmarcado("The number of cycles of pre-cycling should be an integer greater than zero"), {}},
        {"a time of 0", 0, 50, 0, nullptr,
         [this] {
             // No ending is chosen from the list, so the case relies on time being the one the
             // window starts with.
             Marcar(S().CheckBoxPreCicEnsDin);
             Escribir(S().EditTestStartTime_PreCicEnsDin, "0");
         },
         Enmarcado("The time of pre-cycling should be greater than zero"), {}},
        {"any temperature, below zero too, in imperial degrees", 0, 50, 1, nullptr,
         [this] {
             // 14 °F is (14 - 32) / 1.8 = -10 °C. Cycles and time must be above zero, a
             // temperature need not be.
             Marcar(S().CheckBoxPreCicEnsDin);
             Elegir(S().ComboBoxAmortPreCicTipo, 2);
             Escribir(S().EditTestStartTemp_PreCicEnsDin, "14");
         },
         "", {{kTipoPreciclado, 'i', 2}, {kTempPreciclado, 'd', -10}}},
        {"a rate that is no number", 0, 50, 0, nullptr,
         [this] {
             Marcar(S().CheckBoxPreCicEnsDin);
             Escribir(S().EditFrecPreCicEnsDin, "fast");
         },
         Enmarcado("The rate of precycling is invalid"), {}},
        {"a rate of 0", 0, 50, 0, nullptr,
         [this] {
             Marcar(S().CheckBoxPreCicEnsDin);
             Escribir(S().EditFrecPreCicEnsDin, "0");
         },
         Enmarcado("The rate of precycling should be greater than zero"), {}},
        {"a peak velocity on the machine's stroke", 0, 50, 0, nullptr,
         [this] {
             // In velocity mode the rate comes from its own edit but goes into the same field as a
             // frequency would; the velocity flag tells the two apart. The sweep row is given a
             // velocity as well, so that the table is valid in this mode.
             Marcar(S().RadioButtonVpEnsDin);
             Celda(2, 1, "100");
             Marcar(S().CheckBoxPreCicEnsDin);
             Escribir(S().EditVpPreCicEnsDin, "100");
         },
         "", {{kFlagsA, 'u', kEnsAmortPreciclado | kEnsAmortVelocidadPico}, {kPreciclado, 'd', 100}}},

        // Gas zeroing; its edit takes typing while the gas test is on.
        {"zeroing frequency 0 whatever the limits", 0, 50, 0, bloque([](TConformEnsAmort& a) { a.FrecCerado = 2; }),
         [this] { Cerado("0"); }, "", {{kFlagsA, 'u', kEnsAmortPresurizado}, {kFrecCerado, 'd', 0}}},
        {"gas test on", 0, 50, 0, nullptr, [this] { Cerado("3"); }, "",
         {{kFlagsA, 'u', kEnsAmortPresurizado}, {kFrecCerado, 'd', 3}}},
        {"below the lowest frequency", 0, 50, 0, nullptr, [this] { Cerado("0.05"); },
         Enmarcado("\"Freq of zeroing\" must be greater than or equal to 0.1 Hz"), {}},
        {"above the highest", 0, 50, 0, nullptr, [this] { Cerado("6.5"); },
         Enmarcado("\"Freq of zeroing\" must be less than or equal to 6 Hz"), {}},
        {"an empty zeroing edit, gas test off again: the layer's conversion error", 0, 50, 0, nullptr,
         [this] {
             // The second Marcar undoes the tick made inside Cerado. The edit is still converted
             // with the gas test off, and the error text arrives without the frame that the
             // dialog's own messages have.
             Cerado("");
             Marcar(S().CheckBoxPresurizado_EnsDin);
         },
         "'' is not a valid floating point value", {}},

        // Stroke check.
        {"stroke check", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] {
             // The stroke is stored in mm as typed, the deviation as a fraction: 5 becomes 0.05.
             Marcar(S().CheckBoxChequeoCarreraEnsDin);
             Escribir(S().EditCarreraChequeoEnsDin, "30");
             Escribir(S().EditDesvMaxCarreraEnsDin, "5");
         },
         "", {{kFlagsA, 'u', kEnsAmortChequeoCarrera}, {kCarreraChequeo, 'd', 30}, {kDesvMaxCarrera, 'd', 0.05}}},
        {"a deviation past 100 %", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] {
             Marcar(S().CheckBoxChequeoCarreraEnsDin);
             Escribir(S().EditDesvMaxCarreraEnsDin, "100.5");
         },
         Enmarcado("The deviation percentage of the stroke must be between 0% and 100%"), {}},
        {"a stroke of 0", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] {
             // Zero is a valid number outside the range; the next case fails earlier, at the
             // conversion, and so gets a different message.
             Marcar(S().CheckBoxChequeoCarreraEnsDin);
             Escribir(S().EditCarreraChequeoEnsDin, "0");
         },
         Enmarcado("The stroke must be greater than 0 mm"), {}},
        {"a stroke that is no number", kOpcConfigAvanzada, 50, 0, nullptr,
         [this] {
             Marcar(S().CheckBoxChequeoCarreraEnsDin);
             Escribir(S().EditCarreraChequeoEnsDin, "long");
         },
         Enmarcado("The value used to check the stroke is invalid"), {}},
        {"without the advanced configuration the check is cleared and never read", 0, 50, 0,
         bloque([](TConformEnsAmort& a) {
             // A stroke of -1 would fail the check if it were looked at. OK succeeds, the flag is
             // cleared and the -1 remains in the file.
             a.Flags |= kEnsAmortChequeoCarrera;
             a.CarreraChequeo = -1;
         }),
         [] {}, "", {{kFlagsA, 'u', 0}, {kCarreraChequeo, 'd', -1}}},

        // The stroke.
        {"no machine stroke: a velocity-mode configuration is stored as frequencies", 0, 0, 0,
         bloque([](TConformEnsAmort& a) {
             // With a machine stroke of 0, the configuration's own 20 mm is used and kept:
             // 62.831853 / (pi * 20) = 1 Hz.
             a.Flags |= kEnsAmortVelocidadPico;
             a.Carrera = 20;
             a.Barridos[0] = 62.831853; // 1 Hz at 20 mm
         }),
         [] {}, "", {{kFlagsA, 'u', 0}, {kBarridos, 'd', 1}, {kCarrera, 'd', 20}}},
    };
    // The cases share the globals, and some setups change them: one switches the production line
    // off, while later ones choose kind 4. Every run therefore has to start from a fresh state,
    // whatever the case before it did.
    for (const CasoOk& c : casos)
        CorrerOk(c);
}

} // namespace
