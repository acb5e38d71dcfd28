/*
 * Pins down how TEntorno reads, checks and writes its settings file, and how it stores the print
 * logo, hands out series colours and works out the cyclic movement frequency. The file tests build
 * raw bytes at fixed offsets, let Cargar read them from the working directory, then compare the
 * fields or the bytes that Guardar writes back. Because the expected bytes never pass through
 * TConfigEntorno, a field that moves or changes width shows up as a failure. The fixture must
 * enter its temporary folder before a test builds a TEntorno, since Directorio comes from the
 * working directory. The colour and movement tests touch no files and run without that fixture.
 */
#include "records/Entorno.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Testing.h"
#include "records/ColoresSerie.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The record ends right after the four-byte field at 0x804: 0x804 + 4 = 0x808 = 2056. The length
// word of the customer text starts at this offset.
constexpr std::size_t kTamRegistro = 2056;

// Settings file bytes written field by field at their offsets, independent of TConfigEntorno.
class ArchivoEntorno {
public:
    // Bytes that no put call touches stay zero, which also gives shorter texts their terminator.
    ArchivoEntorno() : bytes_(kTamRegistro, 0) {}

    // The type argument decides how many bytes are written, so callers spell it out: a plain
    // literal 4 would write an int over a two-byte field and its neighbour. Nothing checks the
    // bounds; offset + sizeof(T) must not pass 2056.
    template <class T> ArchivoEntorno& put(std::size_t offset, T valor) {
        std::memcpy(bytes_.data() + offset, &valor, sizeof valor);
        return *this;
    }
    // Copies the characters without a terminator, so a text as long as its field leaves that field
    // unterminated. The unterminated-text test depends on this.
    ArchivoEntorno& putTexto(std::size_t offset, const std::string& s) {
        std::memcpy(bytes_.data() + offset, s.data(), s.size());
        return *this;
    }
    // The whole file: record, length word, text, then whatever trails it.
    Bytes conTexto(const std::string& texto, const Bytes& cola = {}) const {
        // The length counts bytes and excludes any terminator; "abc" gives a length word of 3 and
        // a file of 2056 + 4 + 3 = 2063 bytes.
        return conLargo(static_cast<std::uint32_t>(texto.size()), texto, cola);
    }
    // Takes the length separately from the text so that a test can make the two disagree.
    Bytes conLargo(std::uint32_t largo, const std::string& texto, const Bytes& cola = {}) const {
        // Works on a copy, so one builder can produce several files and still be changed between
        // them.
        Bytes b = bytes_;
        const auto* l = reinterpret_cast<const unsigned char*>(&largo);
        b.insert(b.end(), l, l + 4);
        b.insert(b.end(), texto.begin(), texto.end());
        b.insert(b.end(), cola.begin(), cola.end());
        return b;
    }
    // The bare record without its length word, which by itself is an incomplete file.
    const Bytes& registro() const { return bytes_; }

private:
    Bytes bytes_;
};

// Copies the bytes out instead of casting the pointer, so the offset needs no alignment. The
// caller must make sure that offset + sizeof(T) lies within b.
template <class T> T leer(const Bytes& b, std::size_t offset) {
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// A valid file with non-default values in every field the range checks look at.
ArchivoEntorno ArchivoValido() {
    ArchivoEntorno a;
    a.put<std::int32_t>(0x004, 0)     // English
        .put<std::int32_t>(0x008, 1)  // imperial
        .put<double>(0x020, 0.05)     // histogram class width
        .put<std::int32_t>(0x028, 3)  // real-time cycles
        .put<std::int32_t>(0x140, 3)  // legend columns
        .put<std::int16_t>(0x144, 4)  // print group
        .put<std::int16_t>(0x146, 2)  // two graphs printed ...
        .put<std::int32_t>(0x148, 19) // ... ids 19 and 0
        .put<std::int32_t>(0x14C, 0)
        .put<std::int32_t>(0x208, 5)  // autosave after five tests ...
        .put<double>(0x210, 0.25)     // ... or six hours
        .put<std::int32_t>(0x2F8, 30) // library graph names
        .put<std::int32_t>(0x800, 4)  // machines
        .put<std::int32_t>(0x804, 3); // active machine
    // A sensor entry takes 56 bytes: 52 for the name, then a four-byte unit. Sensor i gets unit i,
    // so the accepted units 0 to 3 all occur; the last one sits at 0x218 + 168 + 52 = 0x2F4, just
    // before the field at 0x2F8.
    for (int i = 0; i < 4; ++i)
        a.put<std::int32_t>(0x218 + 56 * i + 52, i);
    return a;
}

// A 2 x 1 24-bit BMP: one blue pixel, one red pixel (rows padded to 4 bytes).
Bytes BmpDosPixeles() {
    // 54 bytes of headers plus one row of 2 x 3 = 6 colour bytes padded to 8 make 62. Header
    // fields not set below stay zero, which for the compression field means uncompressed.
    Bytes b(62, 0);
    auto u32 = [&](std::size_t o, std::uint32_t v) { std::memcpy(&b[o], &v, 4); };
    auto u16 = [&](std::size_t o, std::uint16_t v) { std::memcpy(&b[o], &v, 2); };
    b[0] = 'B';
    b[1] = 'M';
    u32(2, 62);
    u32(10, 54);                                                    // pixel data offset
    u32(14, 40);                                                    // info header size
    u32(18, 2);                                                     // width
    u32(22, 1);                                                     // height
    u16(26, 1);                                                     // planes
    u16(28, 24);                                                    // bits per pixel
    u32(34, 8);                                                     // image size
    const unsigned char pixeles[] = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0}; // BGR, BGR, padding
    std::memcpy(&b[54], pixeles, sizeof pixeles);
    return b;
}

// Runs each test inside its own folder, which is where Cargar looks and what Directorio names.
class EntornoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to restore.
        previo_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time dir goes away.
    void TearDown() override { std::filesystem::current_path(previo_); }

    // The default name differs from Entorno.cfg, so saving does not overwrite the input file a
    // test has just loaded. A failed save is recorded as a test failure, but the read is still
    // attempted.
    Bytes guardadoEn(TEntorno& e, const std::string& nombre = "salida.cfg") {
        EXPECT_TRUE(e.Guardar(dir.file(nombre).c_str()));
        return dir.read(nombre);
    }

    TempDir dir;

private:
    std::filesystem::path previo_;
};

} // namespace

TEST_F(EntornoTest, DirectorioIsTheWorkingDirectoryWithATrailingSeparator) {
    TEntorno e;
    EXPECT_EQ(e.Directorio.ToUtf8(), dir.path().string() + "/");
}

TEST_F(EntornoTest, DefaultsAreWrittenAtTheirOffsets) {
    TEntorno e;
    const Bytes b = guardadoEn(e);
    // Stops the test on a wrong size, because the reads below index into b without bounds checks.
    ASSERT_EQ(b.size(), 2060u); // record, length 0, no text
    EXPECT_EQ(leer<std::uint32_t>(b, 2056), 0u);

    struct Entero {
        std::size_t offset;
        int ancho;
        std::int64_t valor;
    };
    // Each row gives offset, width in bytes and value. Four-byte fields are read back as signed,
    // so the mask at 0x7AC with every bit set appears as -1.
    const Entero enteros[] = {
        {0x000, 4, 0x641},   {0x004, 4, 1},  {0x008, 4, 0},    {0x00C, 4, 0}, {0x010, 4, 5},
        {0x014, 4, 0x29C18}, {0x018, 4, 8},  {0x028, 4, 10},   {0x130, 1, 0}, {0x140, 4, 2},
        {0x144, 2, 0},       {0x146, 2, 0},  {0x198, 4, 0x1D}, {0x1B0, 4, 5}, {0x208, 4, 10},
        {0x2F8, 4, 0},       {0x7AC, 4, -1}, {0x800, 4, 1},    {0x804, 4, 0},
    };
    for (const Entero& c : enteros) {
        std::int64_t v = 0;
        if (c.ancho == 1) v = leer<std::uint8_t>(b, c.offset);
        if (c.ancho == 2) v = leer<std::int16_t>(b, c.offset);
        if (c.ancho == 4) v = leer<std::int32_t>(b, c.offset);
        EXPECT_EQ(v, static_cast<std::int32_t>(c.valor)) << "offset 0x" << std::hex << c.offset;
    }

    // Compared exactly, since a double is stored bit for bit. The value at 0x210 is a fraction of
    // a day, so 1.0 / 24 is one hour.
    const std::pair<std::size_t, double> reales[] = {
        {0x020, 0.01}, {0x138, 50},  {0x1A0, 1.0}, {0x1A8, 0},    {0x1B8, 4.0},
        {0x1C0, 100},  {0x1C8, 0},   {0x1D0, 1.0}, {0x1D8, 100},  {0x1E0, 6.0},
        {0x1E8, 0.1},  {0x1F0, 9.0}, {0x1F8, 0.1}, {0x200, 1000}, {0x210, 1.0 / 24},
    };
    for (const auto& [offset, valor] : reales)
        EXPECT_EQ(leer<double>(b, offset), valor) << "offset 0x" << std::hex << offset;

    // Eight scales of 32 bytes run from 0x30 to 0x130. Scale 3 has its own defaults in the last
    // two values, 10 and 1 instead of 100 and 10.
    for (int k = 0; k < 8; ++k) {
        const std::size_t o = 0x30 + 32 * k;
        EXPECT_EQ(leer<std::uint32_t>(b, o), 3u) << "scale " << k;
        EXPECT_EQ(leer<double>(b, o + 8), 0) << "scale " << k;
        EXPECT_EQ(leer<double>(b, o + 16), k == 3 ? 10 : 100) << "scale " << k;
        EXPECT_EQ(leer<double>(b, o + 24), k == 3 ? 1 : 10) << "scale " << k;
    }
    for (int n = 0; n < 4; ++n) {
        const std::size_t o = 0x218 + 56 * n;
        // The string comparison also needs a zero byte after the name, so it covers the terminator
        // as well as the text.
        EXPECT_STREQ(reinterpret_cast<const char*>(&b[o]), ("Sensor Analogico " + std::to_string(n)).c_str());
        EXPECT_EQ(leer<std::int32_t>(b, o + 52), 3);
    }
    // Twenty four-byte widths fill 0x7B0 up to 0x800, where the machine count starts.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(leer<std::int32_t>(b, 0x7B0 + 4 * i), 50) << "column " << i;
    // Thirty names of 40 bytes take 1200 = 0x4B0 bytes, from 0x2FC up to 0x7AC. The ASSERT stops
    // at the first wrong byte instead of reporting hundreds of them.
    for (std::size_t o = 0x2FC; o < 0x7AC; ++o)
        ASSERT_EQ(b[o], 0) << "library graph names at 0x" << std::hex << o;
    // A new object holds zero reserved bytes.
    for (std::size_t o : {0x01C, 0x02C, 0x19C, 0x1B4, 0x20C})
        EXPECT_EQ(leer<std::uint32_t>(b, o), 0u) << "offset 0x" << std::hex << o;
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(leer<std::uint32_t>(b, 0x30 + 32 * k + 4), 0u);
    // The seven bytes between the one-byte flag at 0x130 and the double at 0x138.
    for (std::size_t o = 0x131; o < 0x138; ++o)
        EXPECT_EQ(b[o], 0);
}

TEST_F(EntornoTest, LoadsFieldsFromTheirOffsetsAndSavesTheFileBackByteForByte) {
    // Every value set here must lie within its accepted range. One outside it would be replaced by
    // its default on loading, and the byte comparison at the end would fail.
    ArchivoEntorno a = ArchivoValido();
    a.put<std::uint32_t>(0x000, 0x4ABC)
        .put<std::int32_t>(0x00C, 7)
        .put<std::uint32_t>(0x014, 0xFFFFF)
        .put<double>(0x030 + 32 * 5 + 16, 123.5) // scale 5 maximum
        .put<std::uint8_t>(0x130, 1)
        .put<double>(0x1A8, 42.25)
        .put<double>(0x200, 2500)
        .put<double>(0x210, 0.5)
        .putTexto(0x218 + 56 * 2, "Extensometro")
        .putTexto(0x2FC + 40 * 29, "Ultimo")
        .put<std::int32_t>(0x7B0 + 4 * 12, 77);
    // Reserved bytes are kept as read.
    for (std::size_t o : {0x01C, 0x02C, 0x19C, 0x1B4, 0x20C})
        a.put<std::uint32_t>(o, 0xA5A50000u + o);
    // Seven non-zero bytes fill 0x131 to 0x137 exactly; an eighth would run into the double at
    // 0x138.
    a.put<std::uint32_t>(0x30 + 32 * 6 + 4, 0xDEADBEEF).putTexto(0x131, "\x11\x22\x33\x44\x55\x66\x77");
    // 0xE9 is a single byte above the ASCII range. It must come back unchanged, so the text cannot
    // be converted to another encoding on its way through.
    const Bytes archivo = a.conTexto("Cliente \xE9");
    dir.write("Entorno.cfg", archivo);

    TEntorno e;
    ASSERT_TRUE(e.Cargar());
    const TConfigEntorno& c = e.Config;
    EXPECT_EQ(c.Opciones, 0x4ABCu);
    EXPECT_EQ(c.Idioma, 0);
    EXPECT_EQ(c.SistemaUnidades, 1);
    EXPECT_EQ(c.IndiceColor, 7);
    EXPECT_EQ(c.MascaraGraficos, 0xFFFFFu);
    EXPECT_EQ(c.Escalas[5].Maximo, 123.5);
    EXPECT_EQ(c.ImprimirLogoCliente, 1);
    EXPECT_EQ(c.ColumnasLeyenda, 3);
    EXPECT_EQ(c.GraficosImpresion[0], 19);
    EXPECT_EQ(c.CarreraMovCic, 42.25);
    EXPECT_EQ(c.FuerzaMax, 2500);
    EXPECT_EQ(c.AutoguardadoTiempo, 0.5);
    EXPECT_EQ(c.SensoresAnalogicos[2].getNombre(), "Extensometro");
    EXPECT_EQ(c.SensoresAnalogicos[3].UnidadSensor, 3);
    EXPECT_EQ(c.getNombreGraficoLib(29), "Ultimo");
    EXPECT_EQ(c.AnchoColumnasTabla[12], 77);
    EXPECT_EQ(c.CantMaquinas, 4);
    EXPECT_EQ(c.MaquinaActiva, 3);
    EXPECT_EQ(e.TextoCliente, "Cliente \xE9");

    // Catches what the field checks above miss: reserved bytes, untouched fields and the length
    // word must also survive the round trip.
    EXPECT_EQ(guardadoEn(e), archivo);
}

TEST_F(EntornoTest, DamagedFileRestoresEveryDefault) {
    const ArchivoEntorno a = ArchivoValido();
    const Bytes completo = a.conTexto("abc");
    struct Caso {
        const char* motivo;
        bool existe;
        Bytes bytes;
    };
    // The complete file has 2063 bytes. Cutting it at 2058 leaves two of the four length bytes,
    // and dropping the last byte leaves two characters where the length says three. The last case
    // declares about 4 GB of text, which must end in a plain false.
    const Caso casos[] = {
        {"no file", false, {}},
        {"empty file", true, {}},
        {"short record", true, Bytes(completo.begin(), completo.begin() + 1000)},
        {"record without length word", true, a.registro()},
        {"half a length word", true, Bytes(completo.begin(), completo.begin() + 2058)},
        {"text shorter than its length", true, Bytes(completo.begin(), completo.end() - 1)},
        {"length beyond any memory", true, a.conLargo(0xFFFFFFFFu, "abc")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        // Clears the file left by the previous case; removing a file that does not exist is not an
        // error here.
        std::filesystem::remove(dir.file("Entorno.cfg"));
        if (caso.existe) dir.write("Entorno.cfg", caso.bytes);
        TEntorno e;
        e.Config.Idioma = 0; // as if set earlier: the defaults must come back
        e.Config.CantMaquinas = 3;
        e.TextoCliente = "previo";
        // Damage anywhere rejects the whole file. Even when the record is complete and just the
        // text is short, its language 0 and its 4 machines must not remain in Config.
        EXPECT_FALSE(e.Cargar());
        EXPECT_EQ(e.Config.Idioma, 1);
        EXPECT_EQ(e.Config.SistemaUnidades, 0);
        EXPECT_EQ(e.Config.CantMaquinas, 1);
        EXPECT_EQ(e.Config.MaquinaActiva, 0);
        EXPECT_EQ(e.Config.ColumnasLeyenda, 2);
        EXPECT_TRUE(e.TextoCliente.IsEmpty());
    }
}

TEST_F(EntornoTest, CustomerTextEndsAtAZeroByteAndTrailingBytesAreIgnored) {
    // The explicit length 8 keeps the zero byte and "ente" in the string; built from the literal
    // alone it would end at "Cli". The length word therefore says 8 although the loaded text has
    // three characters.
    dir.write("Entorno.cfg", ArchivoValido().conTexto(std::string("Cli\0ente", 8), {1, 2, 3, 4, 5}));
    TEntorno e;
    ASSERT_TRUE(e.Cargar());
    EXPECT_EQ(e.TextoCliente, "Cli");
    EXPECT_EQ(e.Config.CantMaquinas, 4);
}

TEST_F(EntornoTest, FieldOutOfItsRangeTakesItsDefaultAfterALoad) {
    struct Caso {
        const char* campo;
        std::size_t offset;
        int ancho; // 2, 4, or 8 for a double
        double leido;
        double esperado;
    };
    // NaN makes every ordered comparison false, so a test such as value < minimum would let it
    // through. Range checks have to be written so that NaN counts as out of range.
    const double nan = std::nan("");
    // Several fields also have a row with a value right at the accepted limit, which must be kept:
    // 0.0001 stays while 0.00009 becomes 0.01. The count of 20 graphs passes because the unset ids
    // are zero, and zero is a valid id.
    const Caso casos[] = {
        {"Idioma", 0x004, 4, 2, 1},
        {"Idioma", 0x004, 4, -1, 1},
        {"SistemaUnidades", 0x008, 4, 2, 0},
        {"SistemaUnidades", 0x008, 4, -1, 0},
        {"ResolucionHistograma", 0x020, 8, 0.00009, 0.01},
        {"ResolucionHistograma", 0x020, 8, -0.01, 0.01},
        {"ResolucionHistograma", 0x020, 8, nan, 0.01},
        {"ResolucionHistograma", 0x020, 8, 0.0001, 0.0001},
        {"CiclosTiempoReal", 0x028, 4, 0, 10},
        {"CiclosTiempoReal", 0x028, 4, 1, 1},
        {"ColumnasLeyenda", 0x140, 4, 0, 2},
        {"ColumnasLeyenda", 0x140, 4, 4, 2},
        {"ColumnasLeyenda", 0x140, 4, 1, 1},
        {"TipoGraficosImpresion", 0x144, 2, 5, 0},
        {"TipoGraficosImpresion", 0x144, 2, -1, 0},
        {"CantGraficosImpresion", 0x146, 2, 21, 0},
        {"CantGraficosImpresion", 0x146, 2, -1, 0},
        {"CantGraficosImpresion", 0x146, 2, 20, 20},
        {"UnidadSensor 1", 0x218 + 56 + 52, 4, 4, 3},
        {"UnidadSensor 0", 0x218 + 52, 4, -1, 3},
        {"AutoguardadoCantEns", 0x208, 4, 0, 10},
        {"AutoguardadoCantEns", 0x208, 4, -3, 10},
        {"AutoguardadoCantEns", 0x208, 4, 1, 1},
        {"AutoguardadoTiempo", 0x210, 8, 0, 1.0 / 24},
        {"AutoguardadoTiempo", 0x210, 8, -1, 1.0 / 24},
        {"AutoguardadoTiempo", 0x210, 8, nan, 1.0 / 24},
        {"AutoguardadoTiempo", 0x210, 8, HUGE_VAL, 1.0 / 24},
        {"AutoguardadoTiempo", 0x210, 8, 1e-6, 1e-6},
        {"CantGraficosLib", 0x2F8, 4, 31, 0},
        {"CantGraficosLib", 0x2F8, 4, -1, 0},
        {"CantMaquinas", 0x800, 4, 0, 1},
        {"CantMaquinas", 0x800, 4, 5, 1},
        {"CantMaquinas", 0x800, 4, 1, 1},
        {"MaquinaActiva", 0x804, 4, 4, 0},
        {"MaquinaActiva", 0x804, 4, -1, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " read as " + std::to_string(caso.leido));
        ArchivoEntorno a = ArchivoValido();
        // The table holds every value as a double, which represents 16-bit and 32-bit integers
        // exactly, so these casts lose nothing.
        if (caso.ancho == 2) a.put<std::int16_t>(caso.offset, static_cast<std::int16_t>(caso.leido));
        if (caso.ancho == 4) a.put<std::int32_t>(caso.offset, static_cast<std::int32_t>(caso.leido));
        if (caso.ancho == 8) a.put<double>(caso.offset, caso.leido);
        dir.write("Entorno.cfg", a.conTexto("texto"));
        TEntorno e;
        // A value out of range is repaired in place and the load still succeeds, unlike a
        // truncated file.
        ASSERT_TRUE(e.Cargar());
        const Bytes b = guardadoEn(e);
        const double guardado = caso.ancho == 2   ? leer<std::int16_t>(b, caso.offset)
                                : caso.ancho == 4 ? leer<std::int32_t>(b, caso.offset)
                                                  : leer<double>(b, caso.offset);
        EXPECT_EQ(guardado, caso.esperado);
        // Only the faulty field changes.
        Bytes esperado = a.conTexto("texto");
        // Takes the field under test from the saved file, since its value was checked above. The
        // comparison then covers every other byte, so a repair that also altered a neighbouring
        // field would fail.
        std::memcpy(esperado.data() + caso.offset, b.data() + caso.offset, caso.ancho);
        EXPECT_EQ(b, esperado);
    }
}

TEST_F(EntornoTest, PrintListWithAGraphIdOutOfRangeIsEmptied) {
    struct Caso {
        const char* motivo;
        std::int32_t id;
        std::int16_t cantidad;
        std::int16_t esperada;
    };
    const Caso casos[] = {
        {"id 20 in use", 20, 3, 0},
        {"id -1 in use", -1, 3, 0},
        {"id 20 beyond the count is not looked at", 20, 2, 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        ArchivoEntorno a = ArchivoValido();
        // 0x148 + 8 is the third id, index 2. A count of 3 includes it and empties the list; a
        // count of 2 ends before it, so the same bad id does no harm.
        a.put<std::int16_t>(0x146, caso.cantidad).put<std::int32_t>(0x148 + 8, caso.id);
        dir.write("Entorno.cfg", a.conTexto(""));
        TEntorno e;
        ASSERT_TRUE(e.Cargar());
        EXPECT_EQ(e.Config.CantGraficosImpresion, caso.esperada);
        // Emptying the list resets the count alone; the ids stay in the array as they were read.
        EXPECT_EQ(e.Config.GraficosImpresion[2], caso.id);
    }
}

TEST_F(EntornoTest, FixedTextsWithoutTerminatorAreReadWithinTheirField) {
    ArchivoEntorno a = ArchivoValido();
    // The value 0x43434343 placed after the last library name reads as "CCCC", so a read running
    // past the 40 bytes of that name would return extra letters.
    a.putTexto(0x218, std::string(52, 'A'))              // sensor 0 name, its unit follows
        .putTexto(0x2FC + 40 * 29, std::string(40, 'B')) // last library name, the column mask follows
        .put<std::uint32_t>(0x7AC, 0x43434343);
    dir.write("Entorno.cfg", a.conTexto(""));
    TEntorno e;
    ASSERT_TRUE(e.Cargar());
    EXPECT_EQ(e.Config.SensoresAnalogicos[0].getNombre(), std::string(52, 'A'));
    EXPECT_EQ(e.Config.getNombreGraficoLib(29), std::string(40, 'B'));
}

TEST_F(EntornoTest, SettersCutTextsToLeaveATerminator) {
    TEntorno e;
    // The name field holds 52 bytes, so 60 characters are cut to 51 plus the zero byte; library
    // names have 40 bytes and keep 39. Loading is more lenient and accepts a field filled to its
    // last byte.
    e.Config.SensoresAnalogicos[1].setNombre(std::string(60, 'x'));
    e.Config.setNombreGraficoLib(0, std::string(45, 'y'));
    EXPECT_EQ(e.Config.SensoresAnalogicos[1].getNombre(), std::string(51, 'x'));
    EXPECT_EQ(e.Config.SensoresAnalogicos[1].NombreSensor[51], '\0');
    EXPECT_EQ(e.Config.getNombreGraficoLib(0), std::string(39, 'y'));
    EXPECT_EQ(e.Config.NombresGraficosLib[0][39], '\0');
}

TEST_F(EntornoTest, SavesToTheProgramDirectoryWhenNoPathIsGiven) {
    TEntorno e;
    e.Config.FuerzaMax = 321;
    e.TextoCliente = "Talleres";
    ASSERT_TRUE(e.Guardar());
    const Bytes b = dir.read("Entorno.cfg");
    ASSERT_EQ(b.size(), 2056u + 4 + 8);
    EXPECT_EQ(leer<double>(b, 0x200), 321);
    EXPECT_EQ(leer<std::uint32_t>(b, 2056), 8u);
    EXPECT_EQ(std::string(b.begin() + 2060, b.end()), "Talleres");

    // A second object has to get the values from the file, which shows that Guardar and Cargar use
    // the same default path.
    TEntorno otro;
    ASSERT_TRUE(otro.Cargar());
    EXPECT_EQ(otro.Config.FuerzaMax, 321);
    EXPECT_EQ(otro.TextoCliente, "Talleres");
}

TEST_F(EntornoTest, FailedSaveShowsTheMessageInTheCurrentLanguage) {
    // A folder under the target's name makes the save fail without relying on file permissions,
    // which may not stop a privileged user.
    std::filesystem::create_directory(dir.path() / "carpeta");
    struct Caso {
        const char* motivo;
        std::string destino;
        int idioma;
        AnsiString mensaje;
    };
    const Caso casos[] = {
        {"target is a folder", dir.file("carpeta"), 1,
         AnsiString::FromUtf8("          No se pudo guardar la información de sistema en disco          ")},
        {"folder missing", dir.file("no/existe/Entorno.cfg"), 0,
         "          Program cannot save system configuration on disk          "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        // Starts each case with a fresh record of windows, so the count of one below refers to
        // this case alone.
        vcl::testing::ResetResponder();
        // The answer must be queued before Guardar runs, because the message box opens inside that
        // call.
        vcl::testing::Script(vcl::testing::Answer(IDOK));
        TEntorno e;
        e.Config.Idioma = caso.idioma;
        e.Config.FuerzaMax = 77;
        EXPECT_FALSE(e.Guardar(caso.destino.c_str()));
        ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
        EXPECT_EQ(vcl::testing::LastShown().text, caso.mensaje);
        EXPECT_EQ(e.Config.FuerzaMax, 77); // memory keeps its new values
    }
    // The failed save must not have removed or replaced the folder standing at its target.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "carpeta"));
}

TEST_F(EntornoTest, FailedSaveLeavesThePreviousSettingsFileIntact) {
    dir.write("Entorno.cfg", {9, 8, 7});
    // Guardar writes to this temporary name first. With a folder in its place the save fails
    // before Entorno.cfg is touched, so the old three bytes survive; writing straight into the
    // settings file would lose them.
    std::filesystem::create_directory(dir.path() / "Entorno.cfg.tmp~"); // the temporary cannot be created
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    TEntorno e;
    EXPECT_FALSE(e.Guardar());
    EXPECT_EQ(dir.read("Entorno.cfg"), (Bytes{9, 8, 7}));
}

TEST_F(EntornoTest, PorDefectoLeavesReservedBytesAndThePrintListAlone) {
    TEntorno e;
    e.Config.Reservado02C[1] = 0x5A;
    e.Config.Escalas[2].Reservado[3] = 0x6B;
    e.Config.GraficosImpresion[4] = 13;
    e.Config.CantGraficosImpresion = 5;
    e.TextoCliente = "x";
    // Restores defaults field by field. Clearing the whole structure instead would wipe the
    // reserved bytes, which have to be written back as they were read. The graph ids also stay,
    // but a count of 0 takes them out of use.
    e.PorDefecto();
    EXPECT_EQ(e.Config.Reservado02C[1], 0x5A);
    EXPECT_EQ(e.Config.Escalas[2].Reservado[3], 0x6B);
    EXPECT_EQ(e.Config.GraficosImpresion[4], 13);
    EXPECT_EQ(e.Config.CantGraficosImpresion, 0);
    EXPECT_TRUE(e.TextoCliente.IsEmpty());
}

TEST_F(EntornoTest, LogoIsStoredAsJpegInTheProgramDirectoryAndLoadsBack) {
    dir.write("logo.bmp", BmpDosPixeles());
    TImage origen(nullptr);
    origen.getPicture()->LoadFromFile(dir.file("logo.bmp").c_str());
    TEntorno e;
    e.GuardarImagenImpresion(&origen);
    const Bytes jpg = dir.read("ImagenImpr.jpg");
    ASSERT_GE(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF); // JPEG start-of-image marker
    EXPECT_EQ(jpg[1], 0xD8);

    TImage destino(nullptr);
    ASSERT_TRUE(e.CargarImagenImpresion(&destino));
    // Just the size is compared, because JPEG compression is lossy and the two colours may come
    // back slightly changed.
    EXPECT_EQ(destino.getPicture()->getWidth(), 2);
    EXPECT_EQ(destino.getPicture()->getHeight(), 1);
}

TEST_F(EntornoTest, LogoThatCannotBeLoadedGivesFalse) {
    TEntorno e;
    TImage imagen(nullptr);
    EXPECT_FALSE(e.CargarImagenImpresion(&imagen)); // missing
    // Begins with a valid start marker, so the failure comes from the broken data behind it. Both
    // a missing and a damaged logo are reported by the return value, not by an exception.
    dir.write("ImagenImpr.jpg", {0xFF, 0xD8, 0xFF, 0x00, 0x12});
    EXPECT_FALSE(e.CargarImagenImpresion(&imagen)); // damaged
}

TEST_F(EntornoTest, SavingAnEmptyLogoThrowsAndLeavesNoFile) {
    TEntorno e;
    TImage vacia(nullptr);
    // Unlike loading, saving reports failure by throwing, and it must not leave an empty or
    // partial file that a later load would find.
    EXPECT_THROW(e.GuardarImagenImpresion(&vacia), EInvalidGraphic);
    EXPECT_FALSE(dir.exists("ImagenImpr.jpg"));
}

TEST(EntornoColores, CyclerHandsOutEntriesOneToEightThenZero) {
    TEntorno e;
    // The index starts at 0 and is advanced before use, so the first call gives entry 1, the
    // eighth gives entry 8 and the ninth wraps to entry 0.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(e.getSiguienteColor(), ColoresSerie[k % 9]) << "call " << k;
    EXPECT_EQ(e.Config.IndiceColor, 0);
    EXPECT_EQ(ColoresSerie[1], TColor(0x004080));
}

TEST(EntornoColores, StoredIndexOutsideTheCycleIsBroughtIntoIt) {
    // The next index is the stored one plus 1, taken modulo 9 and never negative: -5 gives -4,
    // which becomes 5, and 17 gives 18, which becomes 0. INT_MAX + 1 does not fit in an int, so
    // the sum needs a wider type; 2147483648 modulo 9 is 2.
    const std::pair<std::int32_t, std::int32_t> casos[] = {
        {8, 0}, {-1, 0}, {-5, 5}, {17, 0}, {INT_MAX, 2}, {INT_MIN, 8},
    };
    for (const auto& [guardado, siguiente] : casos) {
        TEntorno e;
        e.Config.IndiceColor = guardado;
        EXPECT_EQ(e.getSiguienteColor(), ColoresSerie[siguiente]) << "stored " << guardado;
        EXPECT_EQ(e.Config.IndiceColor, siguiente) << "stored " << guardado;
    }
}

TEST(EntornoMovCic, FrequencyFollowsTheModeOfTheStoredValue) {
    struct Caso {
        const char* motivo;
        bool velocidadPico;
        double valor;
        double carrera;
        double frecuencia;
    };
    // In a sinusoidal movement the peak velocity is pi times frequency times stroke, so the
    // frequency is velocity / (pi * stroke). With a stroke of 0 the result must be 0, not a
    // division by zero.
    const Caso casos[] = {
        {"frequency mode returns the value", false, 2.5, 50, 2.5},
        {"peak velocity over pi times the stroke", true, 100, 50, 100 / (std::numbers::pi * 50)},
        {"no stroke measured yet", true, 100, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        TEntorno e;
        e.Config.CarreraMovCic = caso.carrera;
        e.setVelocidadMovCic(caso.velocidadPico, caso.valor);
        EXPECT_EQ(e.Config.ValorMovCic, caso.valor);
        EXPECT_DOUBLE_EQ(e.getFrecuenciaMovCic(), caso.frecuencia);
    }
    TEntorno e;
    e.Config.CarreraMovCic = 50;
    e.setVelocidadMovCic(true, 100);
    // The table above computes its expectation with the same formula; this literal checks it
    // independently: 100 / 157.08 = 0.6366.
    EXPECT_NEAR(e.getFrecuenciaMovCic(), 0.6366, 0.00005);
}

TEST(EntornoMovCic, ModeFlagIsTheOnlyOptionBitTouched) {
    TEntorno e;
    // The upper 24 bits are set and 0x20 is clear. Switching to peak velocity turns the low byte
    // from 0x1D into 0x3D, and switching back must restore exactly the starting value.
    e.Config.OpcionesAmort = 0xFFFFFF00u | 0x1D;
    e.setVelocidadMovCic(true, 1);
    EXPECT_EQ(e.Config.OpcionesAmort, 0xFFFFFF00u | 0x1D | 0x20);
    e.setVelocidadMovCic(false, 1);
    EXPECT_EQ(e.Config.OpcionesAmort, 0xFFFFFF00u | 0x1D);
}
