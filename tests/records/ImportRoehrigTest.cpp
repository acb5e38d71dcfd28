/*
 * Checks the import of another maker's XML exports by building an export as text, importing it
 * from a temporary directory and reading the resulting archive back. Tests describe runs as RunXml
 * values, often starting from WaveRun and damaging one detail, and Export turns them into one
 * document. Import then writes that document, runs TImportRoehrig on it and keeps both the result
 * and the archive for the checks. The expected values follow from a coarse sine of 8 samples per
 * period, so units, signs and cycle limits can be worked out by hand. The Settings object has to
 * be in place before an import runs, because the global Entorno is shared state.
 */
#include "records/ImportRoehrig.h"

#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/ColoresSerie.h"
#include "records/Entorno.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The settings the import takes its file colour from, installed while the object lives.
struct Settings {
    TEntorno entorno;
    Settings() { Entorno = &entorno; }
    // Clears the global so that it does not point at a destroyed object. Two of these must not
    // overlap, as the first one to go would clear the pointer for the other.
    ~Settings() { Entorno = nullptr; }
};

// An export as the other maker's program writes it, one element per line.
struct SignalXml {
    std::string name;
    // Kept as words, not numbers, so that a test can put malformed text such as "0.38x" into the
    // export unchanged.
    std::vector<std::string> data;
};

struct RunXml {
    std::string field; // PVP files: Fields/Field/Name; none written when empty
    std::vector<std::pair<std::string, std::string>> constants;
    // Samples per second, as text; 100 gives the sample period of 0.01 s that the first test
    // expects.
    std::string rate = "100";
    std::vector<SignalXml> signals;
};

// An empty list gives an empty string, which Export writes as an empty Data element.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Values go in without XML escaping, so callers must not pass markup characters by accident. The
// tail lands after the closing Session tag, which lets tests end the file with nothing, "\n" or
// "\r\n".
std::string Export(const std::string& type, const std::vector<RunXml>& runs, const std::string& tail = "") {
    std::string x = "<Session>\n <Header><Operator>Ann</Operator></Header>\n";
    x += " <Type><ProgramID>" + type + "</ProgramID></Type>\n <Runs>\n";
    for (const RunXml& r : runs) {
        x += "  <Run>\n";
        if (!r.field.empty()) x += "   <Fields><Field><Name>" + r.field + "</Name></Field></Fields>\n";
        x += "   <Constants>\n";
        for (const auto& [name, value] : r.constants)
            x += "    <Constant><Name>" + name + "</Name><Units>in</Units><Value>" + value +
                 "</Value></Constant>\n";
        x += "   </Constants>\n   <DefaultRate>" + r.rate + "</DefaultRate>\n   <Signals>\n";
        for (const SignalXml& s : r.signals)
            x += "    <Signal><Name>" + s.name + "</Name><Data>" + Join(s.data) + "</Data></Signal>\n";
        x += "   </Signals>\n  </Run>\n";
    }
    return x + " </Runs>\n</Session>" + tail;
}

// One period sampled 8 times at 22.5 + 45 k degrees, as in, in/s (the other maker's sign) and lbf.
// Displacement sin, imported velocity cos, so the top reversal is sample 2 and the bottom one sample 6.
const std::vector<std::string> kSin = {"0.3827",  "0.9239",  "0.9239",  "0.3827",
                                       "-0.3827", "-0.9239", "-0.9239", "-0.3827"};
// Velocity as the file holds it, with the sign opposite to the imported one. After the flip,
// samples 1 and 2 read 0.3827 and -0.3827, and this change from plus to minus marks sample 2 as
// the top reversal.
const std::vector<std::string> kMinusCos = {"-0.9239", "-0.3827", "0.3827",  "0.9239",
                                            "0.9239",  "0.3827",  "-0.3827", "-0.9239"};

// Takes n values from v, starting over at its end: 12 values of an 8-sample period are the period
// plus its first four samples, and 6 values cut it short. v must not be empty, since its size is
// the divisor.
template <class T> std::vector<T> Repeat(const std::vector<T>& v, std::size_t n) {
    std::vector<T> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(v[i % v.size()]);
    return out;
}

// Force k lbf above the gas force of 10 lbf at sample k.
std::vector<std::string> Force(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(std::to_string(10 + k));
    return out;
}

// A run of 12 samples: one and a half periods.
RunXml WaveRun(const std::string& speed, std::vector<std::string> temperature = {"20", "21", "22"}) {
    RunXml r;
    // In metric units the amplitude of 1.25 in becomes a stroke of 2 x 1.25 x 25.4 = 63.5 mm, and
    // a speed of 2 in/s becomes a sweep row of 50.8 mm/s.
    r.constants = {{"Amplitude", "1.25"}, {"Gas_Force", "10"}, {"Other", "7"}, {"Test_Speed", speed}};
    // The "Units" signal holds a word that is not a number, so an import that succeeds shows that
    // its data is passed over. Tests reach into this list by index (0 displacement, 1 velocity, 3
    // force, 4 temperature), so its order must stay.
    r.signals = {{"Displacement", Repeat(kSin, 12)},
                 {"Velocity", Repeat(kMinusCos, 12)},
                 {"Units", {"x"}},
                 {"Force", Force(12)},
                 {"Temperature", std::move(temperature)}};
    return r;
}

constexpr double kKgfPorLbf = 0.45359237;

// Runs one import on construction and keeps the outcome. The member order matters: archivo takes
// its path from dir, so dir must be built first, and the settings are installed before the
// constructor body imports and outlive the archive.
struct Import {
    TempDir dir;
    Settings settings;
    TArchivo archivo{AnsiString(dir.file("run.kel"))};
    bool ok = false;

    explicit Import(const std::string& xml) {
        dir.write("run.xml", std::vector<unsigned char>(xml.begin(), xml.end()));
        TImportRoehrig importer;
        ok = importer.Importar(archivo, AnsiString(dir.file("run.xml")));
    }
    // The first test, still owned by the archive, or null when there is none. Check ok before
    // following the pointer; a failed import can leave either state.
    const TEnsayo* test() const {
        return archivo.getEnsayos().empty() ? nullptr : archivo.getEnsayos()[0].get();
    }
};

} // namespace

// The file ends right after the closing tag of "Session", which is a complete export.
TEST(ImportRoehrig, TurnsCvpRunsIntoOneMetricFrequencyTest) {
    // The temperature lists have 3, 2 and 1 values against 12 samples in the other signals, so
    // temperature need not match their length.
    Import im(Export("Types.CVPType", {WaveRun("2"), WaveRun("4", {"23", "24"}), WaveRun("6", {"25"})}));
    ASSERT_TRUE(im.ok);
    EXPECT_EQ(im.archivo.Info.Flags & kInfoArchConfigValida, 0u);
    EXPECT_EQ(im.archivo.getColor(), ColoresSerie[1]); // the settings' colour cycler moved on from 0
    ASSERT_EQ(im.archivo.getEnsayos().size(), 1u);

    const TEnsayo& t = *im.test();
    const TConformEnsAmort& a = t.Config.ConformEnsAmort;
    EXPECT_EQ(t.Config.TipoEnsayo, 0);
    EXPECT_EQ(a.CantCiclosProm, 1);
    ASSERT_EQ(a.CantBarridos, 3);
    const double rows[] = {50.8, 101.6, 152.4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.Barridos[i], rows[i], 1e-9) << i;
        EXPECT_EQ(a.Pasos[i], 0) << i;
    }
    EXPECT_DOUBLE_EQ(a.Carrera, 63.5);
    EXPECT_EQ(t.Info.FlagsEnsDin & kInfoEnsResultadosDin, kInfoEnsResultadosDin);
    EXPECT_DOUBLE_EQ(t.Info.CarreraEnsDin, 63.5);
    EXPECT_DOUBLE_EQ(t.Info.PrecargaEnsDin, 4.5359237);
    EXPECT_EQ(t.Info.TempInicial, 20); // first value of the run that made the first sweep row
    EXPECT_EQ(t.Info.TempFinal, 25);   // last value of the last run
    EXPECT_EQ(t.Info.NumEnsayo, 0);

    ASSERT_EQ(t.getCantCiclados(), 3);
    for (int c = 0; c < 3; ++c) {
        const TCiclado& cy = *t.getCiclado(c);
        // Rotated to the top reversal (sample 2), cut at the next one (sample 10): 8 samples.
        ASSERT_EQ(cy.Info.CantMuestras, 8) << c;
        EXPECT_EQ(cy.Info.Mascara, kCanalPosicion | kCanalVelocidad | kCanalFuerza);
        // The rate of 100 gives 0.01 s per sample, so 8 samples last 0.08 s, which is 12.5 Hz.
        // Each cycle starts where the one before ended: 0, 0.08 and 0.16 s.
        EXPECT_DOUBLE_EQ(cy.Info.PeriodoMuestreo, 0.01);
        EXPECT_DOUBLE_EQ(cy.Info.Frecuencia, 12.5);
        EXPECT_NEAR(cy.Info.TiempoInicio, 0.08 * c, 1e-12);
        EXPECT_FLOAT_EQ(cy.getPosicion()[0], static_cast<float>(0.9239 * 25.4));
        EXPECT_FLOAT_EQ(cy.getPosicion()[7], static_cast<float>(0.9239 * 25.4));   // sample 9
        EXPECT_FLOAT_EQ(cy.getVelocidad()[0], static_cast<float>(-0.3827 * 25.4)); // sign reversed
        // Sample 2 carries 12 lbf; with the gas force of 10 lbf taken off, 2 lbf remain, stored in
        // kgf. Index 7 is sample 9, hence 19 lbf below.
        EXPECT_FLOAT_EQ(cy.getFuerza()[0], static_cast<float>(12 * kKgfPorLbf - 10 * kKgfPorLbf));
        EXPECT_FLOAT_EQ(cy.getFuerza()[7], static_cast<float>(19 * kKgfPorLbf - 10 * kKgfPorLbf));
        EXPECT_EQ(cy.getTiempo(), nullptr);
        EXPECT_EQ(cy.getSensorExterno(), nullptr);
    }
}

TEST(ImportRoehrig, ImportsOnlyTheWaveRunsOfAPvpFile) {
    RunXml wave = WaveRun("2"), other = WaveRun("3");
    wave.field = "Wave";
    other.field = "Static";
    Import im(Export("Types.PVPType", {other, wave, other}, "\r\n"));
    ASSERT_TRUE(im.ok);
    ASSERT_EQ(im.test()->getCantCiclados(), 1);
    EXPECT_EQ(im.test()->Config.ConformEnsAmort.CantBarridos, 1);
    // 50.8 is the 2 in/s of the "Wave" run; a "Static" run would have given 3 x 25.4 = 76.2.
    EXPECT_NEAR(im.test()->Config.ConformEnsAmort.Barridos[0], 50.8, 1e-9);
}

// Runs past the tenth still become cycles; the table of ten sweep rows is never written past.
TEST(ImportRoehrig, KeepsTheEleventhRunAsACycleWithoutASweepRow) {
    std::vector<RunXml> runs;
    for (int i = 1; i <= 11; ++i)
        runs.push_back(WaveRun(std::to_string(i)));
    Import im(Export("Types.CVPType", runs, "\n"));
    ASSERT_TRUE(im.ok);
    const TConformEnsAmort& a = im.test()->Config.ConformEnsAmort;
    EXPECT_EQ(im.test()->getCantCiclados(), 11);
    EXPECT_EQ(a.CantBarridos, 10);
    // The last row belongs to the tenth run: 10 in/s x 25.4 = 254 mm/s.
    EXPECT_NEAR(a.Barridos[9], 254, 1e-9);
    EXPECT_EQ(a.LimMaxExp[0], 0); // right after the sweep rows
}

// Empty data is not an error. The first run lacks only temperatures and still becomes a cycle,
// with both temperatures left at 0; the second has no samples and is skipped.
TEST(ImportRoehrig, EmptySignalsGiveNoTemperatureAndNoCycle) {
    RunXml silent = WaveRun("3");
    for (SignalXml& s : silent.signals)
        if (s.name != "Units") s.data.clear();
    Import im(Export("Types.CVPType", {WaveRun("2", {}), silent}));
    ASSERT_TRUE(im.ok);
    EXPECT_EQ(im.test()->getCantCiclados(), 1);
    EXPECT_EQ(im.test()->Info.TempInicial, 0);
    EXPECT_EQ(im.test()->Info.TempFinal, 0);
    EXPECT_EQ(im.test()->Config.ConformEnsAmort.CantBarridos, 1);
}

// A skipped run adds no sweep row, so the next run's row is the first and gives the start temperature.
TEST(ImportRoehrig, ASkippedRunLeavesNoSweepRowAndNoTemperature) {
    // The 90 would show up in TempInicial or TempFinal if a skipped run still supplied its
    // temperature; it stands both before and after the good run.
    RunXml silent = WaveRun("3", {"90"});
    for (SignalXml& s : silent.signals)
        if (s.name != "Units" && s.name != "Temperature") s.data.clear();
    Import im(Export("Types.CVPType", {silent, WaveRun("2"), silent}));
    ASSERT_TRUE(im.ok);
    const TConformEnsAmort& a = im.test()->Config.ConformEnsAmort;
    EXPECT_EQ(im.test()->getCantCiclados(), 1);
    ASSERT_EQ(a.CantBarridos, 1);
    EXPECT_NEAR(a.Barridos[0], 50.8, 1e-9);
    EXPECT_EQ(a.Barridos[1], 0);
    EXPECT_EQ(im.test()->Info.TempInicial, 20);
    EXPECT_EQ(im.test()->Info.TempFinal, 22);
}

TEST(ImportRoehrig, CutsOneCycleFromTheRunsOwnReversals) {
    struct Caso {
        const char* why;
        std::vector<std::string> displacement, velocity; // as in the file
        float first;                                     // mm
        int count;
    };
    const std::vector<std::string> risingOnly = {"-0.3", "-0.2", "-0.1", "0.1", "0.2"};
    // With 6 samples the run is rotated to 2, 3, 4, 5, 0, 1; the imported velocity turns from
    // minus to plus but never back, so all 6 stay. In the zero-velocity case the imported signs,
    // with zeros carried over, are + + - - - - + + + + -, so the cycle runs from sample 2 up to
    // sample 10, which is 8 samples.
    const Caso casos[] = {
        {"starts at the top reversal and ends at the next one", Repeat(kSin, 12), Repeat(kMinusCos, 12),
         static_cast<float>(0.9239 * 25.4), 8},
        {"no top reversal at positive displacement: not rotated, the whole run",
         risingOnly,
         {"-1", "-1", "-1", "-1", "-1"},
         static_cast<float>(-0.3 * 25.4),
         5},
        {"a top reversal but no full cycle after it: the rotated run", Repeat(kSin, 6), Repeat(kMinusCos, 6),
         static_cast<float>(0.9239 * 25.4), 6},
        {"a zero velocity keeps the last non-zero one",
         {"0.5", "0.9", "0.9", "0.5", "-0.5", "-0.9", "-0.9", "-0.5", "0.5", "0.9", "0.9"},
         {"-1", "0", "1", "1", "1", "0", "-1", "-1", "-1", "0", "1"},
         static_cast<float>(0.9 * 25.4),
         8},
    };
    for (const Caso& c : casos) {
        RunXml r;
        // Only the speed is given; the import also succeeds without the amplitude and gas force
        // constants.
        r.constants = {{"Test_Speed", "1"}};
        // The force needs as many samples as the displacement, because unequal lengths are
        // refused.
        std::vector<std::string> force(c.displacement.size(), "0"), temp = {"20"};
        r.signals = {{"Displacement", c.displacement},
                     {"Velocity", c.velocity},
                     {"Force", force},
                     {"Temperature", temp}};
        Import im(Export("Types.CVPType", {r}));
        ASSERT_TRUE(im.ok) << c.why;
        const TCiclado& cy = *im.test()->getCiclado(0);
        EXPECT_EQ(cy.Info.CantMuestras, c.count) << c.why;
        EXPECT_FLOAT_EQ(cy.getPosicion()[0], c.first) << c.why;
    }
}

TEST(ImportRoehrig, RefusesExportsItCannotReadWhole) {
    RunXml unequal = WaveRun("2");
    unequal.signals[3].data.pop_back();
    RunXml noTemperature = WaveRun("2");
    // Four Signal elements remain after this, but "Units" does not count as one of the four
    // needed.
    noTemperature.signals.pop_back();
    RunXml rateZero = WaveRun("2");
    rateZero.rate = "0";
    RunXml rateNegative = WaveRun("2");
    rateNegative.rate = "-100";
    RunXml badWord = WaveRun("2");
    badWord.signals[0].data[3] = "0.38x";
    RunXml commaDecimal = WaveRun("2");
    commaDecimal.signals[4].data[0] = "20,5";
    RunXml badConstant = WaveRun("abc");
    RunXml longWord = WaveRun("2");
    longWord.signals[1].data[0] = "-0.38270000000000000001";
    // Left unchanged: the same run is accepted in a CVP export and refused only as PVP, where the
    // field name is required.
    RunXml noFields = WaveRun("2");

    const std::string good = Export("Types.CVPType", {WaveRun("2")});
    struct Caso {
        const char* why;
        std::string xml;
        bool testAdded = false; // the test is in the file already; the caller discards the file
    };
    // The bad word sits in the second run, and still no test is added, so a good first run does
    // not get in alone. Only the export that lacks just its closing Session tag leaves a test
    // behind. The cut inside the data falls after the minus sign of sample 6, as the search text
    // first matches within "-0.9239 -0.3827", so the file ends on a lone "-".
    const Caso casos[] = {
        {"unknown program type", Export("Types.XYZType", {WaveRun("2")})},
        {"force one sample short", Export("Types.CVPType", {unequal})},
        {"fewer than four signals", Export("Types.CVPType", {noTemperature})},
        {"sample rate of 0", Export("Types.CVPType", {rateZero})},
        {"negative sample rate", Export("Types.CVPType", {rateNegative})},
        {"a word in the data that is not a number", Export("Types.CVPType", {WaveRun("2"), badWord})},
        {"a decimal comma", Export("Types.CVPType", {commaDecimal})},
        {"a constant that is not a number", Export("Types.CVPType", {badConstant})},
        {"a word longer than 19 characters", Export("Types.CVPType", {longWord})},
        {"a PVP run without its field name", Export("Types.PVPType", {noFields})},
        {"an empty run", good.substr(0, good.find("<Run>")) + "<Run/></Runs></Session>"},
        {"closing tag that does not match",
         good.substr(0, good.find("</Signals>")) + "</Signal></Run></Runs></Session>"},
        {"cut off inside the data", good.substr(0, good.find("0.9239 -0.3827"))},
        {"cut off before the closing tag of Session", good.substr(0, good.rfind("</Session>")), true},
        {"an XML declaration before the root", "<?xml version=\"1.0\"?>\n" + good},
        {"no Session at all", "<Other></Other>"},
    };
    for (const Caso& c : casos) {
        Import im(c.xml);
        EXPECT_FALSE(im.ok) << c.why;
        EXPECT_EQ(im.archivo.Info.Flags & kInfoArchConfigValida, 0u) << c.why;
        EXPECT_EQ(im.archivo.getEnsayos().size(), c.testAdded ? 1u : 0u) << c.why;
    }
}

TEST(ImportRoehrig, FailsOnAFileThatCannotBeOpened) {
    // Import is not used here because its constructor always writes run.xml before importing.
    TempDir dir;
    TArchivo archivo{AnsiString(dir.file("run.kel"))};
    TImportRoehrig importer;
    EXPECT_FALSE(importer.Importar(archivo, AnsiString(dir.file("missing.xml"))));
    EXPECT_TRUE(archivo.getEnsayos().empty());
}

// The export's numbers always use "."; the user's decimal comma changes nothing.
TEST(ImportRoehrig, ReadsNumbersWithThePointWhateverTheLocale) {
    vcl::testing::ScopedDecimalSeparator comma(',');
    struct Caso {
        const char* word;
        bool ok;
        double value;
    } const casos[] = {
        {"12.5", true, 12.5},    {"-0.25", true, -0.25}, {"+3", true, 3},    {"1e3", true, 1000},
        {"2.5E-2", true, 0.025}, {"7", true, 7},         {"12,5", false, 0}, {"", false, 0},
        {"abc", false, 0},       {"1.2.3", false, 0},    {"nan", false, 0},  {"inf", false, 0},
        {"1e999", false, 0},     {"+-1", false, 0},      {"--1", false, 0},  {"+", false, 0},
        {"0x10", false, 0},
    };
    for (const Caso& c : casos) {
        // A sentinel that no word in the table converts to, so a refused word that still wrote its
        // output would be noticed.
        double v = -99;
        EXPECT_EQ(TImportRoehrig::ConvertirNumero(c.word, v), c.ok) << c.word;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << c.word; // untouched when refused
    }

    // The comma separator is still active here, so this covers the whole import path too: 2.5 x
    // 25.4 = 63.5.
    Import im(Export("Types.CVPType", {WaveRun("2.5")}));
    ASSERT_TRUE(im.ok);
    EXPECT_NEAR(im.test()->Config.ConformEnsAmort.Barridos[0], 63.5, 1e-9);
}
