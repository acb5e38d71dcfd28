/*
 * Exercises TArchivo with current version 15 files: saving and loading, refusing damaged images,
 * ordering and numbering tests, the summary graphs and the nodes in the tree. Files come from two
 * sides. Some are filled through the object's own methods and saved, others are laid out by
 * kel::Build at known offsets, so reader and writer are also checked against a layout they did not
 * produce. The histogram tests need no file, and the tree tests share two files held by
 * TwoFilesInTree.
 */
#include "records/Archivo.h"

#include "records/ColoresSerie.h"
#include "records/Histograma.h"
#include "tests/records/EntornoKel.h"
#include "tests/records/KelFileBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Floats = std::vector<float>;

// A cycle of n samples on all five channels, each channel its own ramp from seed.
std::unique_ptr<TCiclado> CicloCompleto(int n, float seed) {
    // Sample i of channel c is seed + 100 * c + i, so with 16 samples a value tells its channel:
    // with seed 0, channel 2 runs from 200 to 215.
    Floats ch[5];
    for (int c = 0; c < 5; ++c)
        for (int i = 0; i < n; ++i)
            ch[c].push_back(seed + 100.0f * c + i);
    auto ciclo = std::make_unique<TCiclado>();
    // The last three pointers go in as channels 4, 3, 2. This order makes getCanal(ch) return the
    // ramp of the same index, which the round-trip test checks for the five channels.
    ciclo->setDatos(ch[0].data(), ch[1].data(), 0.001, n, ch[4].data(), ch[3].data(), ch[2].data());
    return ciclo;
}

// Cycle i starts 10 * i above the seed, so cycles of one test hold different samples. An empty
// name lets the archive give a default one when the test is added as new.
std::unique_ptr<TEnsayo> EnsayoCon(double fecha, int ciclos, float seed, const char* nombre = "") {
    auto e = std::make_unique<TEnsayo>();
    e->setNombre(nombre);
    e->Info.FechaHora = fecha;
    for (int i = 0; i < ciclos; ++i)
        e->AgregarCiclado(CicloCompleto(16, seed + 10.0f * i), true, false);
    return e;
}

// Lists the names in the order the file keeps its tests, which lets one comparison check order,
// count and names together.
std::vector<std::string> Nombres(const TArchivo& a) {
    std::vector<std::string> n;
    for (const auto& e : a.getEnsayos())
        n.push_back(e->getNombre().str());
    return n;
}

Bytes Escrito(const TArchivo& a) {
    MemFile out;
    EXPECT_TRUE(a.Escribir(out.get()));
    return out.contents();
}

// Each test gets its own settings and folder, so file names such as f.kel can be reused between
// tests.
class ArchivoTest : public ::testing::Test {
protected:
    AnsiString Ruta(const std::string& nombre) const { return AnsiString(dir.file(nombre)); }
    // Writes the image as the file and loads it into a new object.
    std::unique_ptr<TArchivo> Cargado(const RecordBytes& image, bool ok = true,
                                      const std::string& n = "f.kel") {
        // Overwrites a file of the same name, then loads through a new object. The object comes
        // back in the failing case too, so a caller that passes ok = false can inspect what the
        // refusal left behind.
        dir.write(n, image.bytes());
        auto a = std::make_unique<TArchivo>(Ruta(n));
        EXPECT_EQ(a->Cargar(), ok);
        return a;
    }
    // The state expected after a refused load. Info keeps the valid-configuration flag while the
    // configuration's own flags are 0, so the two are not the same kind of empty.
    void ExpectReset(const TArchivo& a) {
        EXPECT_TRUE(a.getEnsayos().empty());
        EXPECT_EQ(a.getCurvaMaestra(), nullptr);
        EXPECT_TRUE(a.getLote().IsEmpty());
        EXPECT_EQ(a.Info.Flags, kInfoArchConfigValida);
        EXPECT_EQ(a.Info.CantEnsayos, 0);
        EXPECT_EQ(a.Config.Flags, 0u);
        EXPECT_FALSE(a.getModificado());
    }

    kel::Settings settings;
    TempDir dir;
};

// A description with a master curve and two tests, the reference image for the reading and damage
// tests. Cycle lengths and seeds differ, so a mixed-up cycle shows.
kel::File ArchivoConMaestra() {
    kel::File f;
    f.config.flags = 1;
    f.counter = 12;
    f.colour = 0x00FF00;
    f.rejected = 1;
    f.batch = "Lote 7";
    f.client = "Cliente";
    f.notes = "obs";
    kel::Test m;
    m.name = "Patron";
    m.cycles = {kel::FullCycle(4, 1)};
    f.master = m;
    kel::Test a, b;
    // The numbers 10 and 11 differ from the positions 0 and 1, so that looking up a test by number
    // cannot pass by accident.
    a.name = "Ensayo 1";
    a.number = 10;
    a.cycles = {kel::FullCycle(4, 100), kel::FullCycle(3, 200)};
    b.name = "Ensayo 2";
    b.number = 11;
    // One day later keeps the tests in date order as stored. Otherwise loading would reorder them
    // and the file could not be written back byte for byte.
    b.date = a.date + 1;
    b.cycles = {kel::FullCycle(2, 300)};
    f.tests = {a, b};
    return f;
}

} // namespace

// Fills an object through its public methods, saves it, reads it into a second one and compares
// the two. Besides the fields it checks the file's first bytes and that the copy writes the same
// file again.
TEST_F(ArchivoTest, SavedFileWithMasterTestsAndCyclesLoadsBackAsItWas) {
    TArchivo original(Ruta("prueba.kel"));
    TConfigEns config;
    config.Flags = kConfigCurvaMaestra;
    config.UmbralDispPos = 0.2;
    auto patron = EnsayoCon(45000, 2, 1, "Patron");
    original.setConfiguracion(config, patron.get());
    original.setLote("L-1");
    original.setCliente("Cliente");
    original.setObservaciones("Observaciones");
    for (int i = 0; i < 3; ++i)
        original.AgregarEnsayo(EnsayoCon(45001 + i, 2, 50.0f * i), true);
    ASSERT_TRUE(original.Guardar());
    EXPECT_FALSE(original.getModificado());

    const Bytes bytes = dir.read("prueba.kel");
    // Four FF bytes, the text KEL with its closing zero and the version 15 as a little-endian
    // 32-bit number, 12 bytes in total.
    const Bytes cabecera{0xFF, 0xFF, 0xFF, 0xFF, 'K', 'E', 'L', 0, 0x0F, 0, 0, 0};
    // Has to be fatal, since std::equal takes the length of the first range and would read past a
    // shorter file.
    ASSERT_GE(bytes.size(), cabecera.size());
    EXPECT_TRUE(std::equal(cabecera.begin(), cabecera.end(), bytes.begin()));

    TArchivo leido(Ruta("prueba.kel"));
    ASSERT_TRUE(leido.Cargar());
    EXPECT_FALSE(leido.getModificado());
    EXPECT_EQ(std::memcmp(&leido.Info, &original.Info, sizeof(TInfoArch)), 0);
    EXPECT_DOUBLE_EQ(leido.Config.UmbralDispPos, 0.2);
    EXPECT_EQ(leido.getLote(), "L-1");
    EXPECT_EQ(leido.getCliente(), "Cliente");
    EXPECT_EQ(leido.getObservaciones(), "Observaciones");
    ASSERT_NE(leido.getCurvaMaestra(), nullptr);
    EXPECT_EQ(leido.getCurvaMaestra()->getNombre(), "Patron");
    // The master read from the file must point to the object that loaded it, not merely hold the
    // right data.
    EXPECT_EQ(leido.getCurvaMaestra()->getArchivo(), &leido);
    EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"Test0", "Test1", "Test2"}));
    // The third test has seed 50 * 2 = 100 and its second cycle adds 10, so the last sample of
    // channel 0 is 110 + 15 = 125, and each further channel lies 100 higher.
    const TCiclado* c = leido.getEnsayos()[2]->getCiclado(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Info.Mascara, kel::kAllChannels);
    for (int ch = 0; ch < 5; ++ch)
        EXPECT_EQ(c->getCanal(ch)[15], 100.0f + 10 + 100.0f * ch + 15) << "channel " << ch;
    EXPECT_EQ(Escrito(leido), bytes) << "what was read writes back the same bytes";
}

// The image does not come from TArchivo, so a mistake that reader and writer share, and that a
// round trip would hide, shows here.
TEST_F(ArchivoTest, ReadsAFileLaidOutAtTheFormatsOffsetsAndWritesItBackByteForByte) {
    const kel::Image image = kel::Build(ArchivoConMaestra());
    auto a = Cargado(image.bytes);
    EXPECT_EQ(a->getLote(), "Lote 7");
    EXPECT_EQ(a->getObservaciones(), "obs");
    EXPECT_EQ(a->Info.ContadorEnsayos, 12);
    EXPECT_EQ(a->getColor(), clLime);
    EXPECT_EQ(a->Info.CantEnsRechazados, 1);
    ASSERT_NE(a->getCurvaMaestra(), nullptr);
    EXPECT_EQ(a->getCurvaMaestra()->getNombre(), "Patron");
    EXPECT_EQ(Nombres(*a), (std::vector<std::string>{"Ensayo 1", "Ensayo 2"}));
    // Looked up by the test's number, not by its position: 11 is the second test and 13 belongs to
    // none, which gives null.
    EXPECT_EQ(a->getEnsayo(11)->getNombre(), "Ensayo 2");
    EXPECT_EQ(a->getEnsayo(13), nullptr);
    EXPECT_EQ(a->getEnsayos()[0]->getCiclado(1)->getSensorExterno()[2], 200 + 3000 + 1.0f);
    EXPECT_EQ(Escrito(*a), image.bytes.bytes());
}

TEST_F(ArchivoTest, AMasterCurveBlockStandsOnlyWhenFileAndConfigurationBothUseOne) {
    kel::File f = ArchivoConMaestra();
    f.infoFlags = 0; // as an imported file: the configuration's master flag alone does not count
    // The image then has no master block although the configuration's flag is still set. A loader
    // that trusted that flag alone would look for a block that is not there.
    f.master.reset();
    const kel::Image image = kel::Build(f);
    auto a = Cargado(image.bytes);
    EXPECT_EQ(a->getCurvaMaestra(), nullptr);
    EXPECT_EQ(a->getEnsayos().size(), 2u);
    EXPECT_EQ(Escrito(*a), image.bytes.bytes());
}

TEST_F(ArchivoTest, RefusesAHeaderOrVersionThatIsNotAReadableTestFileAndResetsTheObject) {
    struct Case {
        const char* why;
        std::function<void(RecordBytes&)> damage;
    };
    // Versions 3 and 16 stand directly outside the readable range of 4 to 15. The other rows
    // change one byte of the 8 that come before the version.
    const Case cases[] = {
        {"first bytes not all FF", [](RecordBytes& r) { r.put<std::uint8_t>(2, 0xFE); }},
        {"another magic", [](RecordBytes& r) { r.put<std::uint8_t>(6, 'X'); }},
        {"no zero after the magic", [](RecordBytes& r) { r.put<std::uint8_t>(7, ' '); }},
        {"version 3", [](RecordBytes& r) { r.put<std::int32_t>(8, 3); }},
        {"version 16", [](RecordBytes& r) { r.put<std::int32_t>(8, 16); }},
    };
    const kel::Image good = kel::Build(ArchivoConMaestra());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        auto a = Cargado(good.bytes); // a loaded file, so that a reset shows
        // A copy, so that damage from one case does not add to the next. It goes to the same path,
        // and the object loaded above is asked to load again.
        RecordBytes bad = good.bytes;
        k.damage(bad);
        dir.write("f.kel", bad.bytes());
        kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(a->Cargar()); });
        ExpectReset(*a);
    }
    // Six bytes end within the magic, so the header itself cannot be read in full.
    dir.write("corto.kel", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'K', 'E'});
    TArchivo corto(Ruta("corto.kel"));
    kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(corto.Cargar()); });
}

TEST_F(ArchivoTest, TheExtensionDecidesBeforeAnythingIsRead) {
    const kel::Image image = kel::Build(ArchivoConMaestra());
    // The content is a complete, valid file, which leaves the extension as the one possible reason
    // for the refusal.
    dir.write("datos.txt", image.bytes.bytes());
    TArchivo txt(Ruta("datos.txt"));
    txt.setLote("sin tocar");
    kel::ExpectMessage(kel::kWrongFileType, [&] { EXPECT_FALSE(txt.Cargar()); });
    // The batch survives because a wrong extension is turned down before the object is reset,
    // unlike a damaged or missing file.
    EXPECT_EQ(txt.getLote(), "sin tocar");
    EXPECT_TRUE(txt.getModificado());

    // The extension is compared without regard to case, yet the name and extension are reported as
    // they were given.
    dir.write("X.KEL", image.bytes.bytes());
    TArchivo mayusculas(Ruta("X.KEL"));
    EXPECT_EQ(mayusculas.getNombre(), "X");
    EXPECT_EQ(mayusculas.getExtension(), ".KEL");
    EXPECT_EQ(mayusculas.getDirectorio(), Ruta(""));
    EXPECT_TRUE(mayusculas.Cargar());

    TArchivo falta(Ruta("falta.kel"));
    falta.setLote("x");
    EXPECT_FALSE(falta.Cargar()) << "a missing file fails without a message";
    // A missing file counts as a failed load: the batch set just before is gone and the object is
    // no longer marked as modified.
    ExpectReset(falta);
}

TEST_F(ArchivoTest, DamagedCountsAndLengthsAreRefusedAsUnknownFileWithNothingLoaded) {
    const kel::Image good = kel::Build(ArchivoConMaestra());
    const kel::TestAt& t0 = good.tests[0];
    // The second cycle of the first test has 3 samples, so its valid indexes are 0 to 2. The value
    // 3 in the table below is therefore the smallest one past the end.
    const std::size_t ciclo = t0.cycles[1];
    struct Case {
        const char* why;
        std::size_t at;
        std::int32_t value;
    };
    // Offsets are taken from the built image, with fixed distances inside a record. The values are
    // either negative, just above a limit, or larger than the file could hold.
    const Case cases[] = {
        {"negative batch length", good.batch, -1},
        {"batch longer than the file", good.batch, 1 << 30},
        {"negative test count", good.infoArch + 24, -1},
        {"more tests than the file can hold", good.infoArch + 24, 1 << 24},
        {"master with seven register points", good.master->info + 180, 7},
        {"test with a negative register-point count", t0.info + 180, -1},
        {"test with a negative cycle count", t0.info + 32, -1},
        {"test name longer than the file", t0.name, 1 << 30},
        {"cycle with more samples than the file", ciclo, 1 << 26},
        {"cycle with a negative sample count", ciclo, -3},
        {"largest-velocity index past the samples", ciclo + 16, 3},
        {"smallest-velocity index below zero", ciclo + 20, -1},
        {"cycle name without a terminator", ciclo + 88, 0x78787878},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        RecordBytes bad = good.bytes;
        bad.put<std::int32_t>(k.at, k.value);
        // One 32-bit value is not enough here, so the 51 bytes from offset 40 are filled as well
        // and no zero remains in the field. The case is recognised by its text: rewording it
        // without "terminator" would drop this step.
        if (std::string(k.why).find("terminator") != std::string::npos) bad.fill(ciclo + 40, 51, 'x');
        // Declared outside the lambda because the object is still needed after the message check,
        // when its reset state is examined.
        std::unique_ptr<TArchivo> a;
        kel::ExpectMessage(kel::kUnknownFile, [&] { a = Cargado(bad, false); });
        ExpectReset(*a);
    }
}

TEST_F(ArchivoTest, ATruncatedFileFailsAndResets) {
    const kel::Image good = kel::Build(ArchivoConMaestra());
    const Bytes& all = good.bytes.bytes();
    // Cut inside the last test's information record: a short read, not a damaged count.
    const std::size_t cut = good.tests[1].info + 100;
    // The image ends 100 bytes into a record whose counts before it are intact. No message is
    // expected here, just the failure and the reset.
    auto a = Cargado(RecordBytes().append(Bytes(all.begin(), all.begin() + cut)), false);
    ExpectReset(*a);
}

// Tests are added in the date order 3, 1, 2, 2, 2. The three equal dates must stay b1, b2, b3,
// also when the last of them is added as new, so a new test goes behind those of its own date.
TEST_F(ArchivoTest, TestsGoInDateOrderAndEqualDatesKeepTheirOrderOfInsertion) {
    TArchivo a(Ruta("orden.kel"));
    a.AgregarEnsayo(EnsayoCon(3, 0, 0, "c"), false);
    a.AgregarEnsayo(EnsayoCon(1, 0, 0, "a"), false);
    a.AgregarEnsayo(EnsayoCon(2, 0, 0, "b1"), false);
    a.AgregarEnsayo(EnsayoCon(2, 0, 0, "b2"), false);
    a.AgregarEnsayo(EnsayoCon(2, 0, 0, "b3"), true);
    EXPECT_EQ(Nombres(a), (std::vector<std::string>{"a", "b1", "b2", "b3", "c"}));
}

TEST_F(ArchivoTest, NewTestsTakeTheRunningNumberADefaultNameAndColourAndCount) {
    TArchivo a(Ruta("cuenta.kel"));
    // Set in the file and, below, in the test. The deviation of 0.5 in cycle 0 then makes that
    // test count as rejected.
    a.Config.Flags = kConfigCurvaMaestra;
    a.AgregarEnsayo(EnsayoCon(10, 1, 0), true);
    auto rechazado = EnsayoCon(11, 1, 0, "Malo");
    rechazado->Config.Flags = kConfigCurvaMaestra;
    rechazado->Info.DesvMaxPos = 0.5;
    rechazado->Info.CicloDesvMaxPos = 0;
    rechazado->setColor(clAqua);
    // Taken before the move, as the unique_ptr is empty afterwards. The file owns the test from
    // then on, so the pointer may not be used once BorrarEnsayo has removed it.
    TEnsayo* malo = rechazado.get();
    a.AgregarEnsayo(std::move(rechazado), true);
    a.AgregarEnsayo(EnsayoCon(12, 1, 0), true);

    EXPECT_EQ(Nombres(a), (std::vector<std::string>{"Test0", "Malo", "Test2"}));
    // The running number goes up for a named test too, which is why the next unnamed one is Test2
    // and not Test1.
    EXPECT_EQ(malo->Info.NumEnsayo, 1);
    EXPECT_EQ(malo->getColor(), clAqua) << "a colour of its own stays";
    EXPECT_EQ(a.getEnsayo(2)->getColor(), ColoresSerie[2]);
    EXPECT_EQ(a.Info.ContadorEnsayos, 3);
    EXPECT_EQ(a.Info.CantEnsayos, 3);
    EXPECT_EQ(a.Info.CantEnsRechazados, 1);
    EXPECT_EQ(a.getEnsayosAgregados(), 3);
    EXPECT_DOUBLE_EQ(a.Info.Fecha, 12);

    a.BorrarEnsayo(malo);
    EXPECT_EQ(a.Info.CantEnsayos, 2);
    EXPECT_EQ(a.Info.CantEnsRechazados, 0);
    // Deleting lowers the number of tests but not the counter, so numbers are not handed out twice
    // while tests remain.
    EXPECT_EQ(a.Info.ContadorEnsayos, 3);
    // Takes the first test anew on each pass, because a deletion changes the list.
    while (!a.getEnsayos().empty())
        a.BorrarEnsayo(a.getEnsayos().front().get());
    EXPECT_EQ(a.Info.ContadorEnsayos, 0) << "the last test gone, numbering starts again";
    a.AgregarEnsayo(EnsayoCon(13, 1, 0), true);
    EXPECT_EQ(Nombres(a), (std::vector<std::string>{"Test0"}));
}

// Sets the counter directly, as a loaded file could, and checks which colour of the series a new
// test receives.
TEST_F(ArchivoTest, AColourIndexComesFromTheRunningCounterEvenWhenAFileHeldANegativeOne) {
    TArchivo a(Ruta("color.kel"));
    for (std::int32_t contador : {9, 13, -4, -9}) {
        SCOPED_TRACE(contador);
        a.Info.ContadorEnsayos = contador;
        auto e = EnsayoCon(1, 0, 0);
        TEnsayo* p = e.get();
        a.AgregarEnsayo(std::move(e), true);
        // The remainder of a negative number is negative or zero in C++, so 9 is added and the
        // remainder taken again: -4 gives -4, then 5, and -9 gives 0. For 13 the result is 4, with
        // or without the correction.
        const int esperado = ((contador % 9) + 9) % 9;
        EXPECT_EQ(p->getColor(), ColoresSerie[esperado]);
    }
}

TEST_F(ArchivoTest, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag) {
    TArchivo a(Ruta("guardado.kel"));
    a.AgregarEnsayo(EnsayoCon(1, 2, 0), true);
    // The good first save provides the bytes, the time and the count that the failed one must
    // leave unchanged.
    ASSERT_TRUE(a.Guardar());
    const Bytes antes = dir.read("guardado.kel");
    const TDateTime guardado = a.getUltimoGuardado();

    // A table count without its table cannot be written.
    auto roto = EnsayoCon(2, 1, 0);
    roto->Config.ConformTrack.CantMuestras[0] = 3;
    a.AgregarEnsayo(std::move(roto), true);
    // A fixed time makes an updated save time stand out from the recorded one. The system clock
    // comes back straight after the call, before the checks, so it is restored even if they fail.
    vcl::Clock::set(45000);
    EXPECT_FALSE(a.Guardar());
    vcl::Clock::useSystem();
    EXPECT_TRUE(a.getModificado());
    EXPECT_EQ(a.getEnsayosAgregadosUltGuardado(), 1);
    EXPECT_EQ(a.getUltimoGuardado(), guardado);
    EXPECT_EQ(dir.read("guardado.kel"), antes);
    // Counts the regular files in the folder; is_regular_file adds 1 or 0 for each entry. The
    // saved file must be the single one.
    int archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        archivos += e.is_regular_file();
    EXPECT_EQ(archivos, 1) << "no temporary file left behind";

    TArchivo otro(Ruta("guardado.kel"));
    ASSERT_TRUE(otro.Cargar());
    EXPECT_EQ(otro.getEnsayos().size(), 1u);

    // The folder "no" does not exist, so there is nowhere to create the file, and the object must
    // stay modified.
    TArchivo sinCarpeta(AnsiString(dir.file("no/existe.kel")));
    EXPECT_FALSE(sinCarpeta.Guardar());
    EXPECT_TRUE(sinCarpeta.getModificado());
}

TEST_F(ArchivoTest, SaveAsKeepsAnOrdinaryFileAsItWasAndMovesTheDefaultFileToTheNextColour) {
    TArchivo a(Ruta("a.kel"));
    a.AgregarEnsayo(EnsayoCon(1, 1, 0), true);
    const TColor color = a.getColor();
    // Writes a copy under another name and leaves the object bound to its own: a.kel is not
    // created, and the object keeps its name, colour and modified flag.
    ASSERT_TRUE(a.GuardarComo(Ruta("copia.kel")));
    EXPECT_TRUE(dir.exists("copia.kel"));
    EXPECT_FALSE(dir.exists("a.kel"));
    EXPECT_EQ(a.getColor(), color);
    EXPECT_EQ(a.getNombre(), "a");
    EXPECT_TRUE(a.getModificado());
    EXPECT_EQ(a.getEnsayosAgregadosUltGuardado(), 0);

    TArchivo def(Ruta("Default.kel"));
    ArchivoDefault = &def;
    // The default file moves on from the stored colour index, so 3 leads to ColoresSerie[4].
    settings.get().Config.IndiceColor = 3;
    ASSERT_TRUE(def.GuardarComo(Ruta("guardados.kel")));
    // def is a local object, so the global pointer has to be cleared before it goes out of scope.
    ArchivoDefault = nullptr;
    EXPECT_EQ(def.getColor(), ColoresSerie[4]);
    EXPECT_FALSE(def.GuardarComo(AnsiString(dir.file("no/existe.kel"))));
}

TEST_F(ArchivoTest, SetConfiguracionTakesACopyOfTheSourceAsMasterOnlyWhenAsked) {
    TArchivo a(Ruta("config.kel"));
    // Cleared first, so that the flag seen below can only come from setConfiguracion.
    a.setModificado(false);
    auto fuente = EnsayoCon(1, 2, 0, "Fuente");
    TConfigEns config;
    config.Flags = kConfigCurvaMaestra;
    config.TipoEnsayo = kEnsayoEstatico;
    a.setConfiguracion(config, fuente.get());
    EXPECT_TRUE(a.getModificado());
    ASSERT_NE(a.getCurvaMaestra(), nullptr);
    // The file must own a copy with the same cycles, since the caller keeps and destroys its own
    // source.
    EXPECT_NE(a.getCurvaMaestra(), fuente.get());
    EXPECT_EQ(a.getCurvaMaestra()->getCantCiclados(), 2);
    EXPECT_EQ(a.Config.TipoEnsayo, kEnsayoEstatico);

    // The source is here the very object being replaced, so it has to be copied before the old
    // master is released.
    a.setConfiguracion(config, a.getCurvaMaestra()); // the dialog hands back the file's own master
    ASSERT_NE(a.getCurvaMaestra(), nullptr);
    EXPECT_EQ(a.getCurvaMaestra()->getNombre(), "Fuente");

    // The configuration passed in still has the master flag set. Without a source there is no
    // curve to use, so the stored flags must lose it.
    a.setConfiguracion(config, nullptr);
    EXPECT_EQ(a.getCurvaMaestra(), nullptr);
    EXPECT_EQ(a.Config.Flags & kConfigCurvaMaestra, 0u);
}

TEST_F(ArchivoTest, SummaryGraphsFollowTheTestsAndKeepASingleTestsMarkers) {
    // Declared before the file, so it is destroyed after it and still exists while the file lets
    // go of its series.
    kel::Charts charts;
    TArchivo a(Ruta("resumen.kel"));
    a.AgregarEnsayo(EnsayoCon(1, 1, 0), true);
    a.ActualizarGraficosResumen();
    ASSERT_NE(a.SerieConteo, nullptr);
    // Switching the points on and then off must leave them visible, because a line through a
    // single point would show nothing without its marker.
    a.setPuntosOn();
    a.setPuntosOff();
    EXPECT_TRUE(kel::Charts::Of(a.SerieConteo)->puntos) << "one test, one point";
    a.Ocultar();
    EXPECT_FALSE(kel::Charts::Of(a.SerieHistograma)->visible);
    a.setColor(clRed);
    EXPECT_EQ(kel::Charts::Of(a.SerieDesviacion)->color, clRed);

    a.BorrarEnsayo(a.getEnsayos().front().get());
    EXPECT_EQ(a.SerieConteo, nullptr) << "rebuilt for a file without tests: nothing to show";
    EXPECT_EQ(charts.fileSummaries, 1);

    a.AgregarEnsayo(EnsayoCon(1, 1, 0), true);
    // Without the valid-configuration flag the update must return without rebuilding, which the
    // unchanged count of summaries shows.
    a.Info.Flags = 0;
    a.ActualizarGraficosResumen();
    EXPECT_EQ(charts.fileSummaries, 1) << "a file without a valid configuration keeps its graphs";
}

TEST(Histograma, ClassesCoverUpToEachLimitAndStopAtFullDeviation) {
    struct Case {
        const char* why;
        std::vector<double> d;
        double width;
        std::vector<std::int32_t> first; // counts of the first classes
        std::int32_t shown;
        std::size_t points;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A class width w gives 1 / w classes of two points: 0.01 makes 200 points and 0.05 makes 40.
    // In the first row 0.004 and 0.01 fall into class 0 and 0.015 into class 1, hence the counts
    // 2, 1, 0.
    const Case cases[] = {
        {"limits belong to the class below", {0.004, 0.01, 0.015}, 0.01, {2, 1, 0}, 3, 200},
        {"1.0 shown in the last class, more not at all", {1.0, 1.2, 0.0}, 0.05, {1}, 2, 40},
        {"a deviation that is no number is not counted", {nan, 0.02}, 0.05, {1}, 1, 40},
        {"a width too narrow to advance gives nothing", {0.5}, 0.00001, {}, 0, 0},
        {"a width that is no number gives nothing", {0.5}, nan, {}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const std::vector<TPuntoHistograma> p = PuntosHistograma(k.d, k.width);
        // Fatal, because the loops below index the points by pairs and by class.
        ASSERT_EQ(p.size(), k.points);
        std::int32_t shown = 0;
        // Points 2c and 2c + 1 are the left and right edge of class c. Stepping by two adds its
        // count once and not twice.
        for (std::size_t i = 0; i < p.size(); i += 2) {
            EXPECT_EQ(p[i].Cantidad, p[i + 1].Cantidad) << "a flat step";
            EXPECT_NEAR(p[i + 1].DesviacionPorc - p[i].DesviacionPorc, 100 * k.width, 1e-9);
            shown += p[i].Cantidad;
        }
        EXPECT_EQ(shown, k.shown);
        for (std::size_t c = 0; c < k.first.size(); ++c)
            EXPECT_EQ(p[2 * c].Cantidad, k.first[c]) << "class " << c;
        // The rows with an unusable width give no points, and front() and back() may not be called
        // on an empty vector.
        if (!p.empty()) {
            EXPECT_NEAR(p.front().DesviacionPorc, 0, 1e-12);
            EXPECT_NEAR(p.back().DesviacionPorc, 100, 1e-9);
        }
    }
    // The summary uses the larger magnitude of the two deviations: |-0.05| is greater than 0.02,
    // so the result is 0.05 without its sign.
    TInfoEns info;
    info.DesvMaxPos = 0.02;
    info.DesvMaxNeg = -0.05;
    EXPECT_DOUBLE_EQ(DesviacionResumen(info), 0.05);
}

namespace {

// Two files with two tests of one cycle each, standing in the tree with known colours. The order
// of the members matters: dir has to exist before the files take their paths from it, and the view
// has to outlive both files.
struct TwoFilesInTree {
    kel::Settings settings;
    kel::View view;
    TempDir dir;
    TArchivo def{AnsiString(dir.file("Default.kel"))};
    TArchivo otro{AnsiString(dir.file("Otro.kel"))};

    TwoFilesInTree() {
        view.files = {&def, &otro};
        ArchivoDefault = &def;
        def.setColor(clBlue);
        otro.setColor(clRed);
        for (TArchivo* a : {&def, &otro}) {
            auto e1 = EnsayoCon(1, 1, 0);
            e1->setColor(clLime);
            auto e2 = EnsayoCon(2, 1, 0);
            e2->setColor(clYellow);
            a->AgregarEnsayo(std::move(e1), true);
            a->AgregarEnsayo(std::move(e2), true);
            // The file enters the tree after its tests were added, so its node is built with their
            // nodes already below it.
            a->AgregarAlArbol();
        }
    }
    ~TwoFilesInTree() {
        // Out of the tree while both still renumber their pictures, as the main window closes them.
        otro.BorrarDelArbol();
        // The default file goes last and while ArchivoDefault still points to it, because removing
        // the current file selects the default one.
        def.BorrarDelArbol();
        view.files.clear();
        ArchivoDefault = nullptr;
    }
};

} // namespace

TEST(ArchivoArbol, AFileNodeCarriesItsNameColourAndStateWithItsTestsBelow) {
    TwoFilesInTree t;
    TTreeNode* nodo = t.otro.Nodo;
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->getLevel(), 0);
    EXPECT_EQ(nodo->getText(), "Otro");
    EXPECT_EQ(nodo->getData(), &t.otro);
    EXPECT_EQ(nodo->getStateIndex(), kEstadoArchivo);
    EXPECT_EQ(t.view.SquareColour(nodo->getImageIndex()), clRed);
    ASSERT_EQ(nodo->getCount(), 2);
    EXPECT_EQ(nodo->getItem(1)->getData(), t.otro.getEnsayos()[1].get());
    // Levels are 0 for the file, 1 for a test and 2 for a cycle. A cycle's picture has the colour
    // of its test.
    EXPECT_EQ(nodo->getItem(1)->getItem(0)->getLevel(), 2);
    EXPECT_EQ(t.view.SquareColour(nodo->getItem(1)->getItem(0)->getImageIndex()), clYellow);

    // A new colour repaints the picture at the same index. The node keeps its number, so the
    // pictures of other nodes do not move.
    const int icono = nodo->getImageIndex();
    t.otro.setModificado(false);
    t.otro.setColor(clFuchsia);
    EXPECT_EQ(nodo->getImageIndex(), icono);
    EXPECT_EQ(t.view.SquareColour(icono), clFuchsia);
    EXPECT_TRUE(t.otro.getModificado()) << "the colour is stored in the file";
    t.otro.Ocultar();
    EXPECT_TRUE(nodo->getCut());
    t.otro.Mostrar();
    EXPECT_FALSE(nodo->getCut());
}

TEST(ArchivoArbol, DeletingATestLowersThePictureIndexesOfEveryOtherNode) {
    TwoFilesInTree t;
    const int pictures = t.view.getImageListEnsayos()->getCount();
    t.def.BorrarEnsayo(t.def.getEnsayos()[0].get());
    // Two pictures go, that of the test and that of its one cycle.
    EXPECT_EQ(t.view.getImageListEnsayos()->getCount(), pictures - 2);
    // The former second test now stands at index 0. Its colour is looked up through the lowered
    // index, so a number left as it was would lead to another picture.
    TTreeNode* segundo = t.def.getEnsayos()[0]->Nodo;
    EXPECT_EQ(t.view.SquareColour(segundo->getImageIndex()), clYellow);
    EXPECT_EQ(t.view.SquareColour(t.otro.Nodo->getImageIndex()), clRed);
    EXPECT_EQ(t.view.SquareColour(t.otro.getEnsayos()[0]->getCiclado(0)->Nodo->getImageIndex()), clLime);
    EXPECT_EQ(t.view.SquareColour(t.otro.getEnsayos()[1]->Nodo->getImageIndex()), clYellow);

    t.otro.BorrarEnsayos();
    EXPECT_EQ(t.otro.Nodo->getCount(), 0);
    // What remains besides the fixed pictures is 2 for the files and 2 for the default file's last
    // test and its cycle.
    EXPECT_EQ(t.view.getImageListEnsayos()->getCount(), kCantImagenesFijas + 2 + 2);
}

TEST(ArchivoArbol, RemovingTheCurrentFileFromTheTreeSelectsTheDefaultFile) {
    TwoFilesInTree t;
    // Selecting a test is enough to make its file the current one, as the next line confirms.
    t.view.getTreeView()->setSelected(t.otro.getEnsayos()[1]->Nodo);
    ASSERT_EQ(t.view.getNodoArchivoActual(), t.otro.Nodo);
    t.otro.BorrarDelArbol();
    EXPECT_EQ(t.otro.Nodo, nullptr);
    EXPECT_EQ(t.otro.getEnsayos()[1]->Nodo, nullptr);
    EXPECT_EQ(t.view.getTreeView()->getSelected(), t.def.Nodo);
    EXPECT_EQ(t.view.getNodoArchivoActual(), t.def.Nodo);
    // The default file is left with one picture of its own, two for its tests and two for their
    // cycles, which makes 5.
    EXPECT_EQ(t.view.getImageListEnsayos()->getCount(), kCantImagenesFijas + 5);
    EXPECT_EQ(t.view.getTreeView()->getItems()->getTopCount(), 1);
}
