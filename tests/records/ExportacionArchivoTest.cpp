/*
 * Checks, byte for byte, the text TExportacionArchivo produces from small in-memory test files.
 * Builders fill a TArchivo with TEnsayo and TCiclado objects; the result is then read back either
 * from a file in a temporary directory or from a temporary stream, and compared with expected
 * lines converted to the export's encoding. Language and units come from the global Entorno, the
 * decimal sign from a scoped separator and one date from the clock, so each test sets up what it
 * needs before exporting. The later tests cover configuration held per test, absent channels, the
 * choice of deviation, the default output path and failed writes.
 */
#include "records/ExportacionArchivo.h"

#include "platform/vcl/DateTime.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings the export reads its language and unit system from, installed while the object lives.
struct Settings {
    TEntorno entorno;
    // Language 0 is English and 1 Spanish; unit system 0 is metric and 1 imperial, as the labels
    // of the golden cases show. The global keeps the address of the member, so this object must
    // outlive every export that uses it.
    Settings(int idioma, int unidades) {
        entorno.Config.Idioma = idioma;
        entorno.Config.SistemaUnidades = unidades;
        Entorno = &entorno;
    }
    // Resets to null rather than to the previous pointer, so two of these must not overlap: the
    // inner one would leave the outer one uninstalled.
    ~Settings() { Entorno = nullptr; }
};

// Lines as UTF-8 source text, each ended with CR LF, in the Windows-1252 bytes of the export.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    // An accented ó is the two bytes C3 B3 in the source and the single byte F3 after conversion,
    // which is what lets the result be compared directly with the raw bytes of the file.
    for (const std::string& l : lines)
        out += AnsiString::FromUtf8(l).str() + "\r\n";
    return out;
}

// A TDateTime counts days, so the time is added as a fraction: 14:30 adds 14.5 / 24, about 0.604.
// Seconds stay zero because the export shows only hours and minutes.
TDateTime At(int year, int month, int day, int hour, int min) {
    return EncodeDate(year, month, day) + EncodeTime(hour, min, 0, 0);
}

// Builds a cycle from separate channels, where an empty vector stands for a channel that was not
// recorded. The peak indexes are not arguments: the tests expect them to follow from the velocity
// samples.
std::unique_ptr<TCiclado> Cycle(const std::vector<float>& pos, const std::vector<float>& vel,
                                const std::vector<float>& force, const std::vector<float>& sensor,
                                const std::vector<float>& time, double period, double hz) {
    auto c = std::make_unique<TCiclado>();
    // A null pointer marks the missing channel; data() of an empty vector need not be null.
    const auto p = [](const std::vector<float>& v) { return v.empty() ? nullptr : v.data(); };
    // One count serves all channels, so those that are not empty must have equal lengths. The time
    // channel does not take part in the maximum and must be at least as long as the others.
    const std::size_t n = std::max({pos.size(), vel.size(), force.size(), sensor.size()});
    // The argument order differs from that of this helper: force comes last here, after time and
    // sensor.
    c->setDatos(p(pos), p(vel), period, static_cast<std::int32_t>(n), p(time), p(sensor), p(force));
    c->Info.Frecuencia = hz;
    return c;
}

// A frequency file on a master curve: three sweep rows, one rejected test of two cycles (the second with an
// external sensor and a time channel) and one cycle whose samples were discarded.
std::unique_ptr<TArchivo> FrequencyFile(const TempDir& dir) {
    auto a = std::make_unique<TArchivo>(AnsiString(dir.file("Freq.kel")));
    a->setLote("L-7");
    a->setCliente("ACME");
    TConfigEns& c = a->Config;
    c.Flags = kConfigCurvaMaestra;
    // Thresholds are signed fractions, shown as percentages without the sign: 0.1 gives 10% and
    // -0.12 gives 12%.
    c.UmbralDispPos = 0.1;
    c.UmbralDispNeg = -0.12;
    TConformEnsAmort& am = c.ConformEnsAmort;
    am.CantBarridos = 3;
    am.Barridos[0] = 2;
    am.Barridos[1] = 5; // step 0: the difference to the row before is shown
    am.Barridos[2] = 8;
    // A step other than zero is shown as stored, so this row reads 1.5Hz although 8 - 5 is 3. The
    // row before has step 0 and shows 5 - 2 = 3Hz.
    am.Pasos[2] = 1.5;

    auto t = std::make_unique<TEnsayo>();
    // The test gets its own copy, so the file's settings must be complete by now. The test for a
    // file without a valid configuration relies on this copy to print the same lines under the
    // test.
    t->Config.Copiar(c);
    t->setNombre("Shock A");
    t->setObservaciones("warm");
    t->Info.FechaHora = At(2024, 3, 5, 14, 30);
    // Durations are in days like dates, hence the division by the 86400 seconds of a day; the
    // export turns this back into 12.5s.
    t->Info.Duracion = 12.5 / 86400;
    // Both deviations pass their thresholds, 0.12 against 0.1 and -0.15 against -0.12. Only the
    // larger, -15%, is shown, with the frequency of the cycle its index names: index 1 is the 5 Hz
    // cycle.
    t->Info.DesvMaxPos = 0.12;
    t->Info.CicloDesvMaxPos = 0;
    t->Info.DesvMaxNeg = -0.15;
    t->Info.CicloDesvMaxNeg = 1;
    // Stroke and preload are chosen to convert to round imperial values: 25.4 mm is 1in and
    // 4.5359237 kgf is 10lbf. In metric the preload also shows the rounding to five significant
    // digits, 4.5359.
    t->Info.CarreraEnsDin = 25.4;
    t->Info.PrecargaEnsDin = 4.5359237;
    // Velocity peaks at sample 0 (100) and sample 2 (-98), so the peak lines must pair them with
    // the forces of those same samples, 50 and -40.
    t->AgregarCiclado(Cycle({10, -5, -10, 2.54f}, {100, 0, -98, 3}, {50, 10, -40, 0.25f}, {}, {}, 0.125, 2),
                      true, false);
    // The force at the negative velocity peak is +8, yet its line says Expansion: the word follows
    // the sign of the velocity, not that of the force. The sensor channel adds a fourth column;
    // the time channel adds none.
    t->AgregarCiclado(Cycle({1, 2, 3}, {4, -5, 6}, {7, 8, 9}, {0.5f, 0.75f, 1}, {0, 0.01f, 0.02f}, 0.01, 5),
                      true, false);
    // With no samples this cycle must leave no trace in the text, not even the blank line that
    // opens the other two.
    t->AgregarCiclado(std::make_unique<TCiclado>(), true, false);
    a->AgregarEnsayo(std::move(t), true);
    return a;
}

// A static "Force + Position" file with two register points: one test measured with an analog sensor, and
// one whose cycle is gone, so its points have no reference.
std::unique_ptr<TArchivo> StaticFile(const TempDir& dir) {
    auto a = std::make_unique<TArchivo>(AnsiString(dir.file("Spring.kel")));
    TConfigEns& c = a->Config;
    c.TipoEnsayo = kEnsayoEstatico;
    TConformEnsTrav& b = c.ConformEnsTrav;
    b.Flags = kEnsTravCompresion | kEnsTravRegresoFinal;
    b.Tipo = kEnsTravFuerzaPosicion;
    b.Precarga = 20;
    b.RangoMedicion = 50;
    b.CantPtosReg = 2;
    // The register points become column headings of the report: 10 mm and 25.4 mm read 0.3937in
    // and 1in in imperial units.
    b.PtosReg[0] = 10;
    b.PtosReg[1] = 25.4;

    auto s1 = std::make_unique<TEnsayo>();
    s1->Config.Copiar(c);
    // Set after the copy, so the sensor line appears under the points of this test only and the
    // file's own configuration stays without it.
    s1->Config.ConformEnsTrav.Flags |= kEnsTravSensorAnalogico;
    std::strcpy(s1->Config.ConformEnsTrav.NombreSensorExterno, "LVDT-1");
    s1->Config.ConformEnsTrav.NroSensorExterno = 2;
    s1->setNombre("S-1");
    s1->Info.TipoEnsayo = kEnsayoEstatico;
    s1->Info.FechaHora = At(2024, 3, 5, 9, 15);
    s1->Info.Duracion = 30.0 / 86400;
    s1->Info.CantPtosReg = 2;
    s1->Info.PosPtosReg[0] = 12; // 10 mm past the first sample
    // Points are shown relative to the first sample, position 2 and force 0.5. This one becomes 12
    // - 2 = 10 mm and 30.5 - 0.5 = 30 kgf, and its rate is 30 kgf over 1 cm, 30 kgf/cm.
    s1->Info.FuePtosReg[0] = 30.5;
    s1->Info.PosPtosReg[1] = 2; // at the first sample: no rate
    // The force is still shown, as 60 - 0.5 = 59.5, but the displacement is zero and the rate
    // would divide by it, so a dash is expected in its place.
    s1->Info.FuePtosReg[1] = 60;
    s1->AgregarCiclado(Cycle({2, 7, 12}, {}, {0.5f, 15, 30.5f}, {}, {}, 0.1, 1), true, false);
    a->AgregarEnsayo(std::move(s1), true);

    auto s2 = std::make_unique<TEnsayo>();
    s2->Config.Copiar(c);
    s2->setNombre("S-2");
    s2->Info.TipoEnsayo = kEnsayoEstatico;
    s2->Info.FechaHora = At(2024, 3, 6, 10, 0);
    // A zero duration is printed as 0s; the line is not dropped.
    s2->Info.Duracion = 0;
    // One point against the two of the configuration: the full text gets a single row of empty
    // cells, and the report row ends after one empty cell.
    s2->Info.CantPtosReg = 1;
    s2->Info.PosPtosReg[0] = 5;
    s2->Info.FuePtosReg[0] = 9;
    // This later test also gives the file its date: the header reads 06/03/2024, not the day of
    // S-1.
    a->AgregarEnsayo(std::move(s2), true);
    return a;
}

// No tests and an untouched configuration, to pin the defaults: a single 1Hz row, and a date that
// must come from the clock because no test supplies one.
std::unique_ptr<TArchivo> EmptyFile(const TempDir& dir) {
    return std::make_unique<TArchivo>(AnsiString(dir.file("Empty.kel")));
}

// The expectation is not fatal, so a failed export is reported here and the comparison in the
// caller still runs. The bytes are returned undecoded, with their CR LF endings.
std::string Exported(const TArchivo& a, const TempDir& dir, bool report) {
    EXPECT_TRUE(TExportacionArchivo::Exportar(a, AnsiString(dir.file("out.txt")), report));
    const std::vector<unsigned char> bytes = dir.read("out.txt");
    return std::string(bytes.begin(), bytes.end());
}

// What the writer puts into a fresh stream.
std::string Written(const std::function<void(TExportacionArchivo&)>& write) {
    std::FILE* f = std::tmpfile();
    // This text matches no expected output, so the caller's comparison fails with a readable
    // reason instead of writing to a null stream.
    if (!f) return "no temporary file";
    TExportacionArchivo e(f);
    write(e);
    EXPECT_TRUE(e.getOk());
    // The position after the last write is the length of the text. It has to be taken before
    // rewinding, and the string is then cut to what was really read.
    std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    // The stream belongs to this helper, not to the writer, which is still alive when it is
    // closed.
    std::fclose(f);
    return text;
}

// The English metric text of the two cycles that have samples. Each block opens with a blank line,
// which also separates it from whatever precedes it.
const std::vector<std::string> kFreqCycles = {
    "",
    "Frequency: 2Hz",
    "Positive peak velocity: 100mm/s -> Force: 50kgf (Compression)",
    "Negative peak velocity: -98mm/s -> Force: -40kgf (Expansion)",
    "Record length: 4",
    "Sampling time: 0.125s",
    "Position [mm]\tVelocity [mm/s]\tForce [kgf]",
    "10\t100\t50",
    "-5\t0\t10",
    "-10\t-98\t-40",
    "2.54\t3\t0.25",
    "",
    "Frequency: 5Hz",
    "Positive peak velocity: 6mm/s -> Force: 9kgf (Compression)",
    "Negative peak velocity: -5mm/s -> Force: 8kgf (Expansion)",
    "Record length: 3",
    "Sampling time: 0.01s",
    "Position [mm]\tVelocity [mm/s]\tForce [kgf]\tExtention [mm]",
    "1\t4\t7\t0.5",
    "2\t-5\t8\t0.75",
    "3\t6\t9\t1",
};

// Takes the left list by value, so the caller's list stays unchanged and the extended copy is
// returned. A bare braced list cannot be an operand, so the use below spells out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ExportacionArchivo, WritesGoldenTextsByKindLanguageAndUnits) {
    // Fixes the day for the file without tests, whose header must read 02/01/2024. The other files
    // are dated by their tests.
    vcl::Clock::set(At(2024, 1, 2, 8, 0));
    struct Caso {
        const char* why;
        std::function<std::unique_ptr<TArchivo>(const TempDir&)> file;
        int idioma, unidades;
        char decimal;
        bool report;
        std::vector<std::string> expected;
    };
    // The same two files run through different settings, so a difference between cases comes from
    // language, units or decimal sign alone. In imperial, 100 mm/s is 100 / 25.4 = 3.937in/s and
    // 50 kgf is 110.23lbf.
    const Caso casos[] = {
        {"frequency, English, metric", FrequencyFile, 0, 0, '.', false,
         std::vector<std::string>{"Freq",
                                  "Date: 05/03/2024",
                                  "Batch: L-7",
                                  "Client: ACME",
                                  "",
                                  "2Hz",
                                  "5Hz (Step: 3Hz)",
                                  "8Hz (Step: 1.5Hz)",
                                  "Positive deviation threshold: 10%",
                                  "Negative deviation threshold: 12%",
                                  "Number of tests: 1 (1 rejected)",
                                  "",
                                  "",
                                  "Shock A",
                                  "Time: 14:30",
                                  "Obs: warm",
                                  "",
                                  "Elapsed time: 12.5s",
                                  "Maximum deviation: -15% - 5Hz (Rejected)",
                                  "Stroke: 25.4mm",
                                  "Preload: 4.5359kgf"} +
             kFreqCycles},
        {"frequency, Spanish, imperial, decimal comma",
         FrequencyFile,
         1,
         1,
         ',',
         false,
         {"Freq",
          "Fecha: 05/03/2024",
          "Lote: L-7",
          "Cliente: ACME",
          "",
          "2Hz",
          "5Hz (Paso: 3Hz)",
          "8Hz (Paso: 1,5Hz)",
          "Umbral de desviación positivo: 10%",
          "Umbral de desviación negativo: 12%",
          "Cantidad_de_ensayos: 1 (1 rechazados)",
          "",
          "",
          "Shock A",
          "Tiempo: 14:30",
          "Obs: warm",
          "",
          "Duración: 12,5s",
          "Desviación máxima: -15% - 5Hz (Rechazado)",
          "Carrera: 1in",
          "Precarga: 10lbf",
          "",
          "Frecuencia: 2Hz",
          "Velocidad pico positiva: 3,937in/s -> Fuerza: 110,23lbf (Compresión)",
          "Velicidad pico negativa: -3,8583in/s -> Fuerza: -88,185lbf (Expansión)",
          "Longitud de registro: 4",
          "Tiempo de muestreo: 0,125s",
          "Posición [in]\tVelocidad [in/s]\tFuerza [lbf]",
          "0,3937\t3,937\t110,23",
          "-0,19685\t0\t22,046",
          "-0,3937\t-3,8583\t-88,185",
          "0,1\t0,11811\t0,55116",
          "",
          "Frecuencia: 5Hz",
          "Velocidad pico positiva: 0,23622in/s -> Fuerza: 19,842lbf (Compresión)",
          "Velicidad pico negativa: -0,19685in/s -> Fuerza: 17,637lbf (Expansión)",
          "Longitud de registro: 3",
          "Tiempo de muestreo: 0,01s",
          "Posición [in]\tVelocidad [in/s]\tFuerza [lbf]\tExtension [in]",
          "0,03937\t0,15748\t15,432\t0,019685",
          "0,07874\t-0,19685\t17,637\t0,029528",
          "0,11811\t0,23622\t19,842\t0,03937"}},
        {"frequency report, English, metric",
         FrequencyFile,
         0,
         0,
         '.',
         true,
         {"Freq", "Date: 05/03/2024", "Batch: L-7", "Client: ACME", "", "2Hz", "5Hz (Step: 3Hz)",
          "8Hz (Step: 1.5Hz)", "Positive deviation threshold: 10%", "Negative deviation threshold: 12%",
          "Number of tests: 1 (1 rejected)", "", "Reference\tDate\tTime\tMaximum deviation [%]\tRejected",
          "Shock A\t05/03/2024\t14:30\t-15\tX"}},
        {"static, English, imperial",
         StaticFile,
         0,
         1,
         '.',
         false,
         {"Spring",
          "Date: 06/03/2024",
          "",
          "Force + Position (Compression)",
          "Start: 44.092lbf    Range: 1.9685in",
          "Number of tests: 2",
          "",
          "",
          "S-1",
          "Time: 09:15",
          "",
          "Elapsed time: 30s",
          "",
          "Registered points:",
          "Displacement [in]\tForce [lbf]\tRate of force [lbf/in]",
          "0.3937\t66.139\t167.99",
          "Sensor analogico: LVDT-1\tCanal: 2",
          "0\t131.18\t-",
          "Sensor analogico: LVDT-1\tCanal: 2",
          "",
          "Record length: 3",
          "Position [in]\tForce [lbf]",
          "0.07874\t1.1023",
          "0.27559\t33.069",
          "0.47244\t67.241",
          "",
          "",
          "S-2",
          "Time: 10:00",
          "",
          "Elapsed time: 0s",
          "",
          "Registered points:",
          "Displacement [in]\tForce [lbf]\tRate of force [lbf/in]",
          "\t\t"}},
        {"static report, English, imperial",
         StaticFile,
         0,
         1,
         '.',
         true,
         {"Spring", "Date: 06/03/2024", "", "Force + Position (Compression)",
          "Start: 44.092lbf    Range: 1.9685in", "Number of tests: 2", "",
          "Reference\tDate\tTime\t0.3937in\t1in", "S-1\t05/03/2024\t09:15\t66.139lbf\t131.18lbf",
          "S-2\t06/03/2024\t10:00\t"}},
        {"static, Spanish, metric, decimal comma",
         StaticFile,
         1,
         0,
         ',',
         false,
         {"Spring",
          "Fecha: 06/03/2024",
          "",
          "Fuerza + Posición (Compresión)",
          "Comienzo: 20kgf    Rango: 50mm",
          "Cantidad_de_ensayos: 2",
          "",
          "",
          "S-1",
          "Tiempo: 09:15",
          "",
          "Duración: 30s",
          "",
          "Puntos registrados:",
          "Desplazamiento [mm]\tFuerza [kgf]\tTasa de fuerza [kgf/cm]",
          "10\t30\t30",
          "Sensor analogico: LVDT-1\tCanal: 2",
          "0\t59,5\t-",
          "Sensor analogico: LVDT-1\tCanal: 2",
          "",
          "Longitud de registro: 3",
          "Posición [mm]\tFuerza [kgf]",
          "2\t0,5",
          "7\t15",
          "12\t30,5",
          "",
          "",
          "S-2",
          "Tiempo: 10:00",
          "",
          "Duración: 0s",
          "",
          "Puntos registrados:",
          "Desplazamiento [mm]\tFuerza [kgf]\tTasa de fuerza [kgf/cm]",
          "\t\t"}},
        {"a file without tests: no table in the report",
         EmptyFile,
         0,
         0,
         '.',
         true,
         {"Empty", "Date: 02/01/2024", "", "1Hz", "Number of tests: 0"}},
    };
    for (const Caso& c : casos) {
        // The locals are destroyed in reverse order at the end of each pass, so the file goes
        // first and its directory last, and no setting reaches the next case.
        TempDir dir;
        Settings settings(c.idioma, c.unidades);
        vcl::testing::ScopedDecimalSeparator separator(c.decimal);
        const auto file = c.file(dir);
        EXPECT_EQ(Exported(*file, dir, c.report), Lines(c.expected)) << c.why;
    }
    // The mocked time is global and would otherwise stay in force for later tests. The checks
    // above are not fatal, so a mismatch does not skip this line.
    vcl::Clock::useSystem();
}

// An imported file has no configuration it could be tested on: each test then brings its own.
TEST(ExportacionArchivo, WritesEachTestsConfigurationWhenTheFileHasNone) {
    TempDir dir;
    Settings settings(0, 0);
    const auto file = FrequencyFile(dir);
    // Only the validity flag is cleared; the settings themselves remain. The sweep and threshold
    // lines must move from the header to below the test's remarks, and the count loses its "(1
    // rejected)".
    file->Info.Flags &= ~kInfoArchConfigValida;
    const std::string want =
        Lines({"Freq", "Date: 05/03/2024", "Batch: L-7", "Client: ACME", "", "Number of tests: 1", "", "",
               "Shock A", "Time: 14:30", "Obs: warm", "2Hz", "5Hz (Step: 3Hz)", "8Hz (Step: 1.5Hz)",
               "Positive deviation threshold: 10%", "Negative deviation threshold: 12%", "",
               "Elapsed time: 12.5s", "Maximum deviation: -15% - 5Hz (Rejected)"});
    // Compares only the beginning, since the cycles that follow are covered by the golden texts. A
    // shorter export is cut at its end by substr and simply fails to match.
    EXPECT_EQ(Exported(*file, dir, false).substr(0, want.size()), want);
}

TEST(ExportacionArchivo, LeavesOutPeaksItCannotFindAndCountsInScientificNotation) {
    Settings settings(0, 0);
    struct Caso {
        const char* why;
        std::function<std::unique_ptr<TCiclado>()> cycle;
        std::vector<std::string> expected;
    };
    const Caso casos[] = {
        {"a peak index outside the samples has no line",
         [] {
             auto c = Cycle({1, 2}, {3, -4}, {5, 6}, {}, {}, 0.5, 1);
             // Two samples have indexes 0 and 1, so 2 is the first invalid one. Only the positive
             // line may vanish; the negative peak keeps its own valid index.
             c->Info.IdxVelMax = 2;
             return c;
         },
         {"", "Frequency: 1Hz", "Negative peak velocity: -4mm/s -> Force: 6kgf (Expansion)",
          "Record length: 2", "Sampling time: 0.5s", "Position [mm]\tVelocity [mm/s]\tForce [kgf]", "1\t3\t5",
          "2\t-4\t6"}},
        {"no force channel: no peak lines; columns keep their place",
         [] {
             // A peak line needs a force to pair with the velocity, so both disappear. The missing
             // position leaves an empty cell before the tab, while the missing force at the end
             // leaves nothing.
             return Cycle({}, {3, -4}, {}, {}, {}, 0.5, 1);
         },
         {"", "Frequency: 1Hz", "Record length: 2", "Sampling time: 0.5s", "\tVelocity [mm/s]", "\t3",
          "\t-4"}},
    };
    for (const Caso& c : casos) {
        const auto cycle = c.cycle();
        EXPECT_EQ(Written([&](TExportacionArchivo& e) { e.ExportarCiclado(kEnsayoFrecuencia, *cycle); }),
                  Lines(c.expected))
            << c.why;
    }

    // Five significant digits cannot hold 120000 in plain notation, so the count is expected as
    // 1.2E5.
    const auto many = Cycle(std::vector<float>(120000, 1.0f), {}, {}, {}, {}, 0.001, 1);
    const std::string text =
        Written([&](TExportacionArchivo& e) { e.ExportarCiclado(kEnsayoEstatico, *many); });
    // The text is cut before the column heading, which leaves out 120000 data rows. A static cycle
    // has no frequency, peak or sampling time lines, so only the blank line and the length remain.
    EXPECT_EQ(text.substr(0, text.find("Position")), Lines({"", "Record length: 1.2E5"}));
}

TEST(ExportacionArchivo, ShowsTheLargerDeviationTheNegativeOneOnATie) {
    Settings settings(0, 0);
    struct Caso {
        double positive, negative;
        const char* cells; // deviation and rejection mark, thresholds 10 % and -12 %
    } const casos[] = {
        {0.12, -0.15, "-15\tX"},
        {0.1, -0.1, "-10\t"}, // a tie; a result equal to a threshold does not reject
        {0.2, -0.1, "20\tX"},
    };
    for (const Caso& c : casos) {
        // No cycle is added: the row takes its deviation from the stored results and shows no
        // frequency. The mark's cell is written even when empty, which explains the tab that ends
        // the second case.
        TEnsayo t;
        t.setNombre("T");
        t.Info.FechaHora = At(2024, 3, 5, 14, 30);
        t.Config.Flags = kConfigCurvaMaestra;
        t.Config.UmbralDispPos = 0.1;
        t.Config.UmbralDispNeg = -0.12;
        t.Info.DesvMaxPos = c.positive;
        t.Info.CicloDesvMaxPos = 0;
        t.Info.DesvMaxNeg = c.negative;
        t.Info.CicloDesvMaxNeg = 0;
        EXPECT_EQ(Written([&](TExportacionArchivo& e) { e.ExportarFilaEnsayo(t); }),
                  Lines({std::string("T\t05/03/2024\t14:30\t") + c.cells}))
            << c.positive << " " << c.negative;
    }
}

TEST(ExportacionArchivo, AnEmptyPathWritesBesideTheTestFileReplacingTheLastExport) {
    TempDir dir;
    Settings settings(0, 0);
    const auto file = StaticFile(dir);
    // The old content is longer than the new export, so a writer that did not truncate would leave
    // a tail of x and a size of 5000. The name is that of Spring.kel with its extension replaced.
    dir.write("Spring.txt", std::vector<unsigned char>(5000, 'x'));
    ASSERT_TRUE(TExportacionArchivo::Exportar(*file, AnsiString(), true));
    const std::vector<unsigned char> bytes = dir.read("Spring.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "Spring\r\n");
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_LT(bytes.size(), 5000u);
}

TEST(ExportacionArchivo, ReportsAFileItCouldNotWrite) {
    TempDir dir;
    Settings settings(0, 0);
    const auto file = FrequencyFile(dir);
    // The folder does not exist, so the file cannot be opened and no writer gets as far as a line.
    EXPECT_FALSE(TExportacionArchivo::Exportar(*file, AnsiString(dir.file("no/such/folder/out.txt")), false));

    // A full disk: every write comes short.
    std::FILE* full = std::fopen("/dev/full", "wb");
    // The skip ends the test here, but the check for the missing folder has already run.
    if (!full) GTEST_SKIP() << "no /dev/full here";
    // Without a buffer each write reaches the device and fails at once; with one, the failure
    // could stay hidden until fclose, after the result was checked. It must be set before the
    // first write.
    std::setvbuf(full, nullptr, _IONBF, 0);
    TExportacionArchivo e(full);
    EXPECT_FALSE(e.ExportarArchivo(*file, false));
    EXPECT_FALSE(e.getOk());
    std::fclose(full);
}
