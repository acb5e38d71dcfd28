/*
 * Tests the temperature module of both models, PYRLO and Pyrlo-Tc, from received frames to
 * calibrated readings, and its configuration file. A fixture connects the module to a simulated
 * link, queues frames and runs the receiving steps until the link is empty; the tests then read
 * the newest value or the ring. The file tests work without a link and compare whole files byte by
 * byte with an image built here.
 */
#include "machine/Pyrlo.h"

#include "sim/SimLink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A module of the given description connected over a simulated link.
struct Modulo {
    // The members are destroyed in reverse order, so the module goes first, while its link and
    // directory still exist.
    TempDir dir;
    SimLink link;
    TPyrlo pyrlo{AnsiString::FromUtf8(dir.file(""))};

    // The link is registered under the same serial number that the module then connects to. EXPECT
    // is used because the ASSERT macros return from the function, which a constructor does not
    // allow.
    explicit Modulo(const char* descripcion) : link(descripcion, "T1") {
        EXPECT_TRUE(pyrlo.ConectarNumSerie("T1"));
    }
    // An ASSERT that fails here ends this method, not the test that called it.
    void recibir(const std::vector<Bytes>& tramas) {
        for (const Bytes& t : tramas)
            link.sendFrame(t);
        // More than the link's ring holds may be waiting: drain it as the pump would, pass by pass.
        for (std::uint32_t n = 1; n > 0;) {
            // The starting value 1 just lets the loop begin; this call replaces it with the real
            // number of bytes. In the last pass it is 0, nothing is read, and the frames already
            // taken in are still processed.
            ASSERT_TRUE(pyrlo.BytesPendientes(n));
            if (n) {
                EXPECT_TRUE(pyrlo.LeerPuerto(n));
            }
            pyrlo.ProcesarTramas();
        }
    }
    std::vector<double> todas() {
        // Asks for a whole ring and then cuts the vector to the number of readings returned.
        std::vector<double> v(TModuloExterno::TamanoAnillo);
        v.resize(
            static_cast<std::size_t>(pyrlo.LeerUltimasTemperaturas(v.data(), static_cast<int>(v.size()))));
        return v;
    }
};

// The caller has to make sure that at + n stays within b, since nothing is resized here.
void ponerLE(Bytes& b, std::size_t at, const void* p, std::size_t n) {
    std::memcpy(b.data() + at, p, n); // the test host is little-endian, as the file is
}

Bytes archivo(const char* serie, const char* desc, std::uint32_t baudios, double ganancia, double offset) {
    // The connection record takes bytes 0 to 95, then come gain at 96 and offset at 104, 8 bytes
    // each, which makes 112. The zero fill also ends the two texts, which are copied without their
    // terminator.
    Bytes b(112, 0);
    const std::uint32_t modo = 2;
    ponerLE(b, 0, &modo, 4);
    ponerLE(b, 4, &baudios, 4);
    std::memcpy(b.data() + 16, serie, std::strlen(serie));
    std::memcpy(b.data() + 32, desc, std::strlen(desc));
    ponerLE(b, 96, &ganancia, 8);
    ponerLE(b, 104, &offset, 8);
    return b;
}

} // namespace

TEST(Pyrlo, DecodesTheReadingOfEachModel) {
    struct Row {
        const char* descripcion;
        Bytes trama;
        double ganancia, offset;
        double grados;
        std::uint32_t estado;
        const char* why;
    };
    // The models differ in layout and scale. PYRLO has a signed big-endian count at 0.015259
    // degrees each: 0x0064 is 100, or 1.5259. Pyrlo-Tc has a little-endian status, then a
    // little-endian count at 0.25 degrees: 0x0190 is 400, or 100.0, and with gain 0.5 and offset
    // -3 it gives 47.0.
    const Row rows[] = {
        {"PYRLO", {0x80, 0x00, 0x64}, 1, 0, 1.5259, 0, "raw 100, big-endian"},
        {"PYRLO", {0x80, 0xFF, 0x9C}, 1, 0, -1.5259, 0, "raw -100: signed"},
        {"PYRLO", {0x80, 0x01, 0x00}, 1, 0, 256 * 0.015259, 0, "high byte first"},
        {"PYRLO", {0x80, 0x80, 0x00}, 1, 0, -32768 * 0.015259, 0, "most negative count"},
        {"PYRLO", {0x80, 0x00, 0x64}, 2, 10, 100 * 0.015259 * 2 + 10, 0, "gain, then offset"},
        {"Pyrlo-Tc", {0x81, 0x03, 0x00, 0x90, 0x01}, 1, 0, 100.0, 3, "status 3, raw 400, little-endian"},
        {"Pyrlo-Tc", {0x81, 0x01, 0x80, 0x70, 0xFE}, 1, 0, -100.0, 0x8001, "raw -400; status low byte first"},
        {"Pyrlo-Tc", {0x81, 0x00, 0x00, 0x90, 0x01, 0x77}, 0.5, -3, 47.0, 0, "a longer frame still decodes"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Modulo m(r.descripcion);
        // The calibration is set before the frame arrives, because setting it discards the
        // readings held.
        m.pyrlo.setCalib(r.ganancia, r.offset);
        m.recibir({r.trama});
        double t = 0;
        // A PYRLO frame carries no status, so 0 is expected for it; starting from 99 shows that
        // the call really wrote it.
        std::uint32_t estado = 99;
        ASSERT_TRUE(m.pyrlo.getTemperatura(&t));
        EXPECT_DOUBLE_EQ(t, r.grados);
        ASSERT_TRUE(m.pyrlo.getEstado(&estado));
        EXPECT_EQ(estado, r.estado);
    }
}

TEST(Pyrlo, DropsFramesOfTheOtherModelAndShortOnes) {
    struct Row {
        const char* descripcion;
        Bytes trama;
        const char* why;
    };
    // A frame is dropped when its first byte belongs to the other model or when it is too short,
    // and then it must leave no reading behind.
    const Row rows[] = {
        {"PYRLO", {0x81, 0x03, 0x00, 0x90, 0x01}, "thermocouple frame to a PYRLO"},
        {"PYRLO", {0x80, 0x00}, "one byte short"},
        {"PYRLO", {}, "empty"},
        {"Pyrlo-Tc", {0x80, 0x00, 0x64}, "PYRLO frame to a thermocouple module"},
        {"Pyrlo-Tc", {0x81, 0x03, 0x00, 0x90}, "one byte short"},
        {"Pyrlo-Tc", {0x01, 0x00, 0x0F}, "a control box frame"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Modulo m(r.descripcion);
        m.recibir({r.trama});
        double t = 0;
        EXPECT_FALSE(m.pyrlo.getTemperatura(&t));
        EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(nullptr, 10), 0);
    }
}

TEST(Pyrlo, LastTemperaturesComeOldestFirst) {
    Modulo m("Pyrlo-Tc");
    std::vector<double> out(8, -1.0);
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(out.data(), 8), 0);
    // The counts 4, 8 and 12 are 1.0, 2.0 and 3.0 degrees at 0.25 each.
    m.recibir({{0x81, 0, 0, 4, 0}, {0x81, 0, 0, 8, 0}, {0x81, 0, 0, 12, 0}});
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(out.data(), 2), 2);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_EQ(out[1], 3.0);
    EXPECT_EQ(m.todas(), (std::vector<double>{1.0, 2.0, 3.0})) << "asking for more gives what is held";
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(nullptr, 5), 3) << "the count without a buffer";
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(out.data(), 0), 0);
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(out.data(), -1), 0);
}

TEST(Pyrlo, FullRingKeepsTheNewest4095) {
    Modulo m("Pyrlo-Tc");
    std::vector<Bytes> tramas;
    // The count is the frame's index, low byte first: 4099 is 0x1003, sent as 0x03, 0x10. Of 4100
    // frames the ring keeps 4095, so the oldest left is number 5.
    for (int i = 0; i < 4100; ++i)
        tramas.push_back({0x81, 0, 0, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)});
    m.recibir(tramas);
    const std::vector<double> v = m.todas();
    ASSERT_EQ(v.size(), 4095u);
    EXPECT_EQ(v.front(), 5 * 0.25) << "the five oldest were overwritten";
    EXPECT_EQ(v.back(), 4099 * 0.25);
}

TEST(Pyrlo, NewCalibrationDiscardsTheReadingsHeld) {
    Modulo m("PYRLO");
    m.recibir({{0x80, 0x00, 0x64}});
    double t = 0;
    ASSERT_TRUE(m.pyrlo.getTemperatura(&t));
    // Held readings are already scaled with the old gain and offset, so mixing them with new ones
    // would give a series on two scales.
    EXPECT_TRUE(m.pyrlo.setCalib(2.0, 1.0));
    EXPECT_FALSE(m.pyrlo.getTemperatura(&t));
    std::uint32_t estado = 0;
    EXPECT_FALSE(m.pyrlo.getEstado(&estado));
    EXPECT_EQ(m.pyrlo.LeerUltimasTemperaturas(nullptr, 10), 0);
    double g = 0, o = 0;
    EXPECT_TRUE(m.pyrlo.getCalib(&g, nullptr));
    EXPECT_TRUE(m.pyrlo.getCalib(nullptr, &o));
    EXPECT_EQ(g, 2.0);
    EXPECT_EQ(o, 1.0);

    m.recibir({{0x80, 0x00, 0x64}});
    ASSERT_TRUE(m.pyrlo.getTemperatura(&t));
    EXPECT_DOUBLE_EQ(t, 100 * 0.015259 * 2.0 + 1.0);
    EXPECT_EQ(m.todas().size(), 1u);
}

TEST(Pyrlo, DisconnectEmptiesTheRing) {
    Modulo m("Pyrlo-Tc");
    m.recibir({{0x81, 0, 0, 4, 0}});
    ASSERT_TRUE(m.pyrlo.Desconectar());
    double t = 0;
    EXPECT_FALSE(m.pyrlo.getTemperatura(&t));
    EXPECT_EQ(m.pyrlo.getModelo(), -1);
}

TEST(Pyrlo, FileHoldsTheConnectionRecordThenGainAndOffset) {
    TempDir dir;
    TPyrlo pyrlo(AnsiString::FromUtf8(dir.file("")));
    EXPECT_EQ(pyrlo.getArchivo(), AnsiString::FromUtf8(dir.file("Pyrlo.cfg")));
    dir.write("Pyrlo.cfg", archivo("P42", "PYRLO", 115200, 1.25, -0.5));
    ASSERT_TRUE(pyrlo.CargarCfg());
    double g = 0, o = 0;
    pyrlo.getCalib(&g, &o);
    EXPECT_EQ(g, 1.25);
    EXPECT_EQ(o, -0.5);
    EXPECT_EQ(pyrlo.getParamConexion().getNumSerie(), "P42");

    // Just the last 16 bytes may change in the saved file; the connection record loaded before has
    // to come back as it was.
    pyrlo.setCalib(3.0, 7.5);
    ASSERT_TRUE(pyrlo.GuardarCfg());
    EXPECT_EQ(dir.read("Pyrlo.cfg"), archivo("P42", "PYRLO", 115200, 3.0, 7.5));
}

TEST(Pyrlo, MissingOrShortFileRestoresTheDefaults) {
    const Bytes defecto = archivo("", "Pyrlo-Tc", 1041667, 1.0, 0.0);
    // -1 stands for no file at all. 96 bytes hold the complete connection record but no
    // calibration, and 111 is one byte short; both must be refused as a whole, with no part of
    // them kept.
    for (const int largo : {-1, 0, 96, 111}) {
        SCOPED_TRACE(largo);
        TempDir dir;
        if (largo >= 0) {
            Bytes b = archivo("S", "PYRLO", 115200, 4.0, 4.0);
            b.resize(static_cast<std::size_t>(largo));
            dir.write("Pyrlo.cfg", b);
        }
        TPyrlo pyrlo(AnsiString::FromUtf8(dir.file("")));
        // Moves the calibration away from its defaults, so that the failed load has something to
        // restore.
        pyrlo.setCalib(9.0, 9.0);
        EXPECT_FALSE(pyrlo.CargarCfg());
        // Saving makes the restored state visible, connection record included.
        ASSERT_TRUE(pyrlo.GuardarCfg());
        EXPECT_EQ(dir.read("Pyrlo.cfg"), defecto);
    }
}
