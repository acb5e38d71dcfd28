/*
 * Exercises TKelCr over a simulated link, in both directions, and its settings file. Input frames
 * go in through the link and come out as command codes collected by a recording receiver; output
 * operations are checked by the bytes that reach the link. An input counts as pressed only by
 * comparison with the frame before it, so the tests send a reference frame first and the order of
 * frames matters. The file tests compare whole 96-byte images, which also covers the bytes no
 * field uses.
 */
#include "machine/KelCr.h"

#include "sim/SimLink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the codes in order of arrival, because the tests check the order of posting as well as the
// codes.
struct Destino : TDestinoComandos {
    std::vector<int> codigos;
    void setComando(std::uint8_t codigo) override { codigos.push_back(codigo); }
};

// A box connected over a simulated link; frames written here are the box's own bytes.
struct Caja {
    // The folder and the link are declared before the box, so they are destroyed after it: the box
    // still sends a frame through the link while it is being destroyed.
    TempDir dir;
    SimLink link{"KEL-CR", "CR7"};
    TKelCr box{AnsiString::FromUtf8(dir.file(""))};
    Destino destino;

    Caja() {
        box.setDestinoComandos(&destino);
        EXPECT_TRUE(box.ConectarNumSerie("CR7"));
        // Discards what connecting sent, so that a later takePayloads returns only frames caused
        // by the test itself.
        link.takePayloads();
    }
    // One input frame F1 <byte> through the link; the codes it posted.
    std::vector<int> entradas(std::uint8_t lineas) { return recibir({0xF1, lineas}); }
    // Clears the recorded codes, delivers one frame, reads the pending bytes and has the box
    // process them. The result therefore holds the codes of this frame alone, and is empty when
    // the frame posts nothing.
    std::vector<int> recibir(const Bytes& payload) {
        destino.codigos.clear();
        link.sendFrame(payload);
        std::uint32_t n = 0;
        EXPECT_TRUE(box.BytesPendientes(n));
        if (n) {
            EXPECT_TRUE(box.LeerPuerto(n));
        }
        box.ProcesarTramas();
        return destino.codigos;
    }
};

// Builds the expected file image: two little-endian 32-bit numbers at 0 and 4, the serial text at
// 16, the description at 32 and zeros elsewhere. 115200 is 0x0001C200, so bytes 4 to 7 are 00 C2
// 01 00. A serial longer than 16 characters would run into the description.
Bytes archivoParam(std::uint32_t modo, std::uint32_t baudios, const char* serie, const char* desc) {
    Bytes b(96, 0);
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(modo >> 8 * i);
        b[4 + i] = static_cast<std::uint8_t>(baudios >> 8 * i);
    }
    std::memcpy(b.data() + 16, serie, std::strlen(serie));
    std::memcpy(b.data() + 32, desc, std::strlen(desc));
    return b;
}

} // namespace

TEST(KelCr, NewlyPressedInputsPostTheirCodesWithStopsLast) {
    struct Row {
        std::uint8_t antes, ahora; // lines as the box reports them: active low
        std::vector<int> codigos;
        const char* why;
    };
    // A press is a bit that is 1 in antes and 0 in ahora. From 0xFE to 0xFC only bit 1 falls, so
    // only code 2 is posted although input 0 is still held.
    const Row rows[] = {
        {0xFF, 0xFE, {1}, "input 0 pressed: start test"},
        {0xFF, 0xFD, {2}, "input 1: stop test"},
        {0xFF, 0xFB, {7}, "input 2: cycle the shock actuator"},
        {0xFF, 0xF7, {3}, "input 3: stop the shock actuator"},
        {0xFF, 0xEF, {10}, "input 4: traverse up"},
        {0xFF, 0xDF, {11}, "input 5: traverse down"},
        {0xFF, 0xBF, {4}, "input 6: stop the traverse"},
        {0xFF, 0x7F, {5}, "input 7: stop everything"},
        {0xFE, 0xFE, {}, "held: posts once"},
        {0xFE, 0xFF, {}, "released: nothing"},
        {0xFE, 0xFC, {2}, "only the newly pressed input counts"},
        {0xFF, 0xFC, {1, 2}, "start and stop together"},
        {0xFF, 0xF9, {7, 2}, "a stop is posted after a later input's start, so the slot keeps the stop"},
        {0xFF, 0xAF, {10, 4}, "traverse up with its stop"},
        {0xFF, 0x00, {1, 7, 10, 11, 2, 3, 4, 5}, "everything: movements first, stops in input order"},
        {0x00, 0x01, {}, "input 0 released while the rest stay held"},
    };
    Caja c;
    c.entradas(0xFF); // first frame: the reference only
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // The rows share one box, so this frame sets the row's own reference; whatever codes it
        // posts are dropped by the next call.
        c.entradas(r.antes);
        EXPECT_EQ(c.entradas(r.ahora), r.codigos);
    }
}

TEST(KelCr, FirstInputFrameOnlySetsTheReferenceWhichSurvivesAReconnect) {
    Caja c;
    EXPECT_EQ(c.entradas(0x00), (std::vector<int>{})) << "all held at start-up: nothing";
    ASSERT_TRUE(c.box.Desconectar());
    ASSERT_TRUE(c.box.ConectarNumSerie("CR7"));
    EXPECT_EQ(c.entradas(0x00), (std::vector<int>{})) << "still held after the reconnect";
    // Releasing everything posts nothing but moves the reference to 0xFF, without which the next
    // frame would show no new press.
    EXPECT_EQ(c.entradas(0xFF), (std::vector<int>{}));
    EXPECT_EQ(c.entradas(0xFE), (std::vector<int>{1}));
}

TEST(KelCr, IgnoresFramesThatAreNotInputReports) {
    Caja c;
    c.entradas(0xFF);
    EXPECT_EQ(c.recibir({0xF2, 0x00}), (std::vector<int>{})) << "another code";
    EXPECT_EQ(c.recibir({0xF1}), (std::vector<int>{})) << "too short to hold the inputs";
    EXPECT_EQ(c.recibir({}), (std::vector<int>{})) << "empty";
    // This also shows that the ignored frames left the reference at 0xFF. Had the 0x00 after 0xF2
    // been taken as the inputs, input 0 would already count as held and nothing would be posted.
    EXPECT_EQ(c.recibir({0xF1, 0xFE, 0x55}), (std::vector<int>{1})) << "longer is fine";
    EXPECT_EQ(c.link.takePayloads(), (std::vector<Bytes>{})) << "inputs alone switch no lamp";
}

TEST(KelCr, StopEverythingSwitchesAllOutputsOffAfterPosting) {
    Caja c;
    c.entradas(0xFF);
    // 0x7E has bits 0 and 7 low: start test and stop everything.
    EXPECT_EQ(c.entradas(0x7E), (std::vector<int>{1, 5}));
    EXPECT_EQ(c.link.takePayloads(), (std::vector<Bytes>{{0x01, 0x00, 0x0F}}));

    c.box.setDestinoComandos(nullptr);
    // Input 7 is still held from the frame before, so it must be released before it can count as
    // pressed again.
    c.entradas(0xFF);
    EXPECT_EQ(c.entradas(0x7F), (std::vector<int>{})) << "no dispatcher yet: codes are dropped";
    EXPECT_EQ(c.link.takePayloads(), (std::vector<Bytes>{{0x01, 0x00, 0x0F}})) << "the lamps still go off";
}

TEST(KelCr, OutputOperationsSendTheirFrame) {
    struct Row {
        void (TKelCr::*op)();
        Bytes payload;
    };
    // The last payload byte selects outputs, one bit each, and the middle byte gives their new
    // state. Switching output 2 on is 04 04 and off is 00 04, so the other outputs are left alone;
    // 00 0F clears all four.
    const Row rows[] = {
        {&TKelCr::EncenderSalida0, {0x01, 0x01, 0x01}}, {&TKelCr::ApagarSalida0, {0x01, 0x00, 0x01}},
        {&TKelCr::EncenderSalida1, {0x01, 0x02, 0x02}}, {&TKelCr::ApagarSalida1, {0x01, 0x00, 0x02}},
        {&TKelCr::EncenderSalida2, {0x01, 0x04, 0x04}}, {&TKelCr::ApagarSalida2, {0x01, 0x00, 0x04}},
        {&TKelCr::EncenderSalida3, {0x01, 0x08, 0x08}}, {&TKelCr::ApagarSalida3, {0x01, 0x00, 0x08}},
        {&TKelCr::ApagarSalidas, {0x01, 0x00, 0x0F}},
    };
    Caja c;
    for (const Row& r : rows) {
        (c.box.*r.op)();
        // On the wire the payload stands between 0x23 with its length, 3, and a closing 0x0D.
        EXPECT_EQ(c.link.takeWritten(), (Bytes{0x23, 0x03, r.payload[0], r.payload[1], r.payload[2], 0x0D}));
    }
}

TEST(KelCr, SendsNothingWhileClosedAndTurnsTheLampsOffWhenDestroyed) {
    TempDir dir;
    SimLink link("KEL-CR", "CR8");
    {
        TKelCr box(AnsiString::FromUtf8(dir.file("")));
        box.EncenderSalida0();
        EXPECT_TRUE(link.takeWritten().empty());
        ASSERT_TRUE(box.ConectarNumSerie("CR8"));
        box.EncenderSalida0();
        // Empties the link after connecting and lighting output 0, so the frame found after the
        // block can only come from the destructor.
        link.takePayloads();
    }
    EXPECT_EQ(link.takePayloads(), (std::vector<Bytes>{{0x01, 0x00, 0x0F}}));
    EXPECT_FALSE(link.port().isOpen());
}

TEST(KelCr, FileIsTheBareConnectionRecord) {
    TempDir dir;
    TKelCr box(AnsiString::FromUtf8(dir.file("")));
    EXPECT_EQ(box.getArchivo(), AnsiString::FromUtf8(dir.file("KelCr.cfg")));
    dir.write("KelCr.cfg", archivoParam(2, 115200, "ABC123", "KEL-CR"));
    ASSERT_TRUE(box.CargarCfg());
    EXPECT_EQ(box.getParamConexion().getNumSerie(), "ABC123");

    TParamConexion p = box.getParamConexion();
    // The new serial is shorter than the old one. The image expected below has zeros after XYZ, so
    // leftover characters of ABC123 would fail the comparison.
    p.setNumSerie("XYZ");
    box.setParamConexion(p);
    ASSERT_TRUE(box.GuardarCfg());
    EXPECT_EQ(dir.read("KelCr.cfg"), archivoParam(2, 115200, "XYZ", "KEL-CR"));
}

TEST(KelCr, MissingOrShortFileRestoresTheDefaults) {
    const Bytes defecto = archivoParam(2, 115200, "", "KEL-CR");
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "95 bytes" : "no file");
        TempDir dir;
        if (existe) {
            // Each value differs from its default, so using any part of a file one byte short
            // would show in the saved image.
            Bytes corto = archivoParam(1, 9600, "S", "X");
            corto.resize(95);
            dir.write("KelCr.cfg", corto);
        }
        TKelCr box(AnsiString::FromUtf8(dir.file("")));
        TParamConexion p = box.getParamConexion();
        // The box holds a serial of its own before loading, so a failed load has to put the
        // defaults back, not just leave the settings as they were.
        p.setNumSerie("before");
        box.setParamConexion(p);
        EXPECT_FALSE(box.CargarCfg());
        ASSERT_TRUE(box.GuardarCfg());
        EXPECT_EQ(dir.read("KelCr.cfg"), defecto);
    }
}
