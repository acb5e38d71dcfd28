/*
 * Drives a TComu link against a simulated FTDI board and against a serial port played by a
 * pseudo-terminal. Frames sent are compared byte by byte at the far end: 0x23, a length byte, the
 * payload, 0x0D. For reception, pump asks how many bytes wait and moves them into the link's ring,
 * and drain then takes out the whole frames. The pause counter and the serial device directory are
 * shared by the tests, so pauses are measured as differences and the directory is put back after
 * use.
 */
#include "machine/Comu.h"

#include "platform/serial/SerialPort.h"
#include "sim/SimLink.h"
#include "tests/machine/PausaContada.h"
#include "tests/machine/PseudoTerminal.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Mode 2 selects the FTDI device. The zeroing must come before the copy: strncpy writes no
// terminator when the serial number fills the field, and for shorter ones the rest has to be zero.
TParamConexion paramFtdi(const char* serie, std::uint32_t baudios = 1041667) {
    TParamConexion p;
    std::memset(&p, 0, sizeof p);
    p.Modo = 2;
    p.Baudios = baudios;
    std::strncpy(p.NumSerie, serie, sizeof p.NumSerie);
    return p;
}

// Mode 1 selects the serial port, looked up by name in the device directory in force at the time.
TParamConexion paramSerie(const std::string& puerto, std::uint32_t baudios = 115200) {
    TParamConexion p;
    std::memset(&p, 0, sizeof p);
    p.Modo = 1;
    p.Baudios = baudios;
    std::strncpy(p.Puerto, puerto.c_str(), sizeof p.Puerto);
    return p;
}

// Takes frames until none is complete. Each is copied out because buf is used again for the next,
// and an unfinished frame stays in the ring for a later call.
std::vector<Bytes> drain(TComu& comu) {
    std::vector<Bytes> out;
    std::uint8_t buf[128];
    std::uint8_t len = 0;
    while (comu.ExtraerTrama(buf, len))
        out.emplace_back(buf, buf + len);
    return out;
}

// Reads what the link's driver holds, as the receive pump does.
bool pump(TComu& comu) {
    // Nothing waiting counts as success without a read, because LeerPuerto fails when asked for 0
    // bytes. False therefore means that the query or the read failed.
    std::uint32_t n = 0;
    return comu.BytesPendientes(n) && (n == 0 || comu.LeerPuerto(n));
}

// A link connected to a simulated KELII board with serial number "K1".
class ComuFtdi : public ::testing::Test {
protected:
    void SetUp() override {
        auto p = paramFtdi("K1");
        ASSERT_TRUE(comu->Conectar(&p));
    }

    // Declared before the link so that it is destroyed after it: the link can still close a device
    // that exists.
    SimLink board{"KELII", "K1"};
    std::unique_ptr<TComu> comu = std::make_unique<TComu>();
};

} // namespace

TEST_F(ComuFtdi, SendsEachPayloadAsOneWholeFrame) {
    // 0 and 255 are the ends of what the length byte can hold. At 255 the payload runs from 0xFF
    // down to 1 and so contains 0x23 and 0x0D, which must go out unescaped; the frame is then 258
    // bytes.
    for (std::size_t len : {0u, 1u, 128u, 255u}) {
        Bytes payload(len);
        for (std::size_t i = 0; i < len; ++i)
            payload[i] = static_cast<std::uint8_t>(0xFF - i);
        Bytes wire{0x23, static_cast<std::uint8_t>(len)};
        wire.insert(wire.end(), payload.begin(), payload.end());
        wire.push_back(0x0D);
        ASSERT_TRUE(comu->EnviarTrama(payload.data(), static_cast<std::uint8_t>(len))) << len;
        EXPECT_EQ(board.takeWritten(), wire) << len;
    }
    EXPECT_FALSE(comu->EnviarTrama(nullptr, 1)) << "a length without a payload";
    EXPECT_TRUE(comu->EnviarTrama(nullptr, 0));
    // Just these three bytes also shows that the refused call above wrote nothing.
    EXPECT_EQ(board.takeWritten(), (Bytes{0x23, 0x00, 0x0D}));
}

TEST_F(ComuFtdi, ShortWriteIsAFailure) {
    // The frame is 3 + 3 = 6 bytes, of which the device takes 2.
    board.limitNextWrite(2);
    const std::uint8_t p[] = {1, 2, 3};
    EXPECT_FALSE(comu->EnviarTrama(p, 3));
    EXPECT_TRUE(comu->EnviarTrama(p, 3)) << "nothing is re-sent; the next frame goes whole";
}

TEST(Comu, SendsNothingOnAClosedLink) {
    SimLink board("KELII", "K1");
    TComu comu;
    const std::uint8_t p[] = {0x32};
    EXPECT_FALSE(comu.EnviarTrama(p, 1)) << "never opened";
    auto param = paramFtdi("K1");
    ASSERT_TRUE(comu.Conectar(&param));
    ASSERT_TRUE(comu.Desconectar());
    EXPECT_FALSE(comu.EnviarTrama(p, 1)) << "closed";
    EXPECT_TRUE(board.takeWritten().empty());
    std::uint32_t n = 0;
    EXPECT_FALSE(comu.BytesPendientes(n));
    EXPECT_FALSE(comu.LeerPuerto(10));
}

TEST(Comu, EmptySerialNumberNeverReachesTheDriver) {
    // A device without a serial number is attached: an open by "" would find it.
    SimLink board("KELII", "");
    TComu comu;
    auto p = paramFtdi("");
    EXPECT_FALSE(comu.Conectar(&p));
    EXPECT_FALSE(board.port().isOpen());
    EXPECT_FALSE(comu.getConectado());
}

TEST(Comu, OpenSetsTheRateAndDtrAndEmptiesTheRing) {
    SimLink board("KELII", "K1");
    TComu comu;
    auto p = paramFtdi("K1", 1041667);
    ASSERT_TRUE(comu.Conectar(&p));
    EXPECT_EQ(board.port().baudRate(), 1041667u);
    EXPECT_TRUE(board.port().dtr());

    board.sendFrame({0x01, 0x02});
    // Announces 5 payload bytes and brings 1. Left in the ring, it would take the next frame's
    // 0x23 0x01 0x09 0x0D as the 4 bytes still owed, and that frame would be lost.
    board.sendBytes({0x23, 0x05, 0x01}); // a frame cut off by the reopen
    // Moves both frames out of the driver, so that it is the ring that holds the partial one when
    // the link is reopened.
    ASSERT_TRUE(pump(comu));
    ASSERT_EQ(drain(comu).size(), 1u);
    const unsigned long before = PausaContada::totalMs;
    ASSERT_TRUE(comu.Conectar(nullptr)) << "an open link is reopened with the stored parameters";
    EXPECT_EQ(PausaContada::totalMs - before, 100u);
    board.sendFrame({0x09});
    ASSERT_TRUE(pump(comu));
    EXPECT_EQ(drain(comu), (std::vector<Bytes>{{0x09}})) << "the old partial frame went with the ring";

    ASSERT_TRUE(comu.Desconectar());
    EXPECT_FALSE(board.port().dtr()) << "DTR is cleared before the close";
    EXPECT_FALSE(board.port().isOpen());
    EXPECT_FALSE(comu.getConectado());
    EXPECT_TRUE(comu.Desconectar()) << "closing a closed link succeeds";
    EXPECT_FALSE(comu.Conectar(nullptr)) << "the close left mode 0 in the stored parameters";
    EXPECT_FALSE(board.port().isOpen());
}

TEST(Comu, RefusesAnUnknownMode) {
    SimLink board("KELII", "K1");
    TComu comu;
    auto p = paramFtdi("K1");
    p.Modo = 3;
    EXPECT_FALSE(comu.Conectar(&p));
    EXPECT_FALSE(comu.getConectado());
    EXPECT_FALSE(board.port().isOpen());
}

TEST(Comu, FullSerialNumberFieldIsReadWithinItsSixteenBytes) {
    SimLink board("KELII", "0123456789ABCDEF");
    TComu comu;
    auto p = paramFtdi("0123456789ABCDEF");
    std::strcpy(p.Descripcion, "KELII"); // right after the unterminated serial number
    // A read that ran on to a terminator would look for "0123456789ABCDEFKELII", which no device
    // has, and the open would fail.
    EXPECT_TRUE(comu.Conectar(&p));
    EXPECT_TRUE(board.port().isOpen());
    EXPECT_TRUE(comu.Desconectar());
}

TEST_F(ComuFtdi, DisconnectClosesTheDeviceAfterAFailedReopenChangedTheMode) {
    auto none = paramFtdi("K1");
    none.Modo = 0;
    // The failed call leaves mode 0 stored while the FTDI device is still open, so Desconectar has
    // to go by the device it holds and not by the stored mode.
    EXPECT_FALSE(comu->Conectar(&none));
    EXPECT_TRUE(comu->getConectado());
    EXPECT_TRUE(comu->Desconectar());
    EXPECT_FALSE(comu->getConectado());
    EXPECT_FALSE(board.port().isOpen()) << "the device held under the old mode is released";
}

TEST_F(ComuFtdi, ReadsNoMoreThanTheRingsFreeSpaceLessOne) {
    board.sendFiller(40000);
    std::uint32_t n = 0;
    ASSERT_TRUE(comu->BytesPendientes(n));
    ASSERT_EQ(n, 40000u);
    EXPECT_TRUE(comu->LeerPuerto(n)) << "every byte of the cut count arrived";
    ASSERT_TRUE(comu->BytesPendientes(n));
    // The empty ring takes TamanoAnillo - 1 bytes, one place staying unused. The request is cut to
    // that before reading, so the bytes left over stay with the driver and are not lost.
    EXPECT_EQ(n, 40000u - (TComu::TamanoAnillo - 1)) << "the rest waits in the driver";
    EXPECT_TRUE(comu->LeerPuerto(n)) << "a full ring reads nothing and fails nothing";
    ASSERT_TRUE(comu->BytesPendientes(n));
    EXPECT_EQ(n, 40000u - (TComu::TamanoAnillo - 1)) << "unread bytes in the ring are never overwritten";
    // Asking for 0 bytes fails, unlike the request above, which was positive and was cut to 0 by
    // the full ring.
    EXPECT_FALSE(comu->LeerPuerto(0));
}

TEST_F(ComuFtdi, ReadsAcrossTheRingEndInTwoParts) {
    // Move the ring's indices close to its end, then receive a frame that crosses it.
    board.sendFiller(TComu::TamanoAnillo - 6);
    ASSERT_TRUE(pump(*comu));
    // Finding no frame also discards the filler, which leaves the ring empty with its indices 6
    // places before the end.
    ASSERT_TRUE(drain(*comu).empty());
    const Bytes payload{10, 20, 30, 40, 50, 60, 70};
    board.sendFrame(payload);
    std::uint32_t n = 0;
    ASSERT_TRUE(comu->BytesPendientes(n));
    // 7 payload bytes and 3 of framing. Six fit before the ring's end, up to the payload byte 40,
    // and the other four, 50 60 70 0x0D, go to its start.
    ASSERT_EQ(n, 10u);
    EXPECT_TRUE(comu->LeerPuerto(n));
    EXPECT_EQ(drain(*comu), (std::vector<Bytes>{payload}));
}

TEST_F(ComuFtdi, FrameSplitOverTwoReadsComesOutAfterItsLastByte) {
    board.setDelivery(SimLink::Delivery::Manual);
    board.sendFrame({1, 2, 3});
    // The frame is 0x23 0x03 1 2 3 0x0D. The first four bytes end inside the payload, and the two
    // delivered later complete it; the failed extraction in between must not consume the start.
    board.deliver(4);
    ASSERT_TRUE(pump(*comu));
    EXPECT_TRUE(drain(*comu).empty());
    board.deliver(2);
    ASSERT_TRUE(pump(*comu));
    EXPECT_EQ(drain(*comu), (std::vector<Bytes>{{1, 2, 3}}));
}

TEST_F(ComuFtdi, UnplugMakesTheQueueQueryFailUntilAReopenSucceeds) {
    std::uint32_t n = 0;
    ASSERT_TRUE(comu->BytesPendientes(n));
    board.unplug();
    EXPECT_FALSE(comu->BytesPendientes(n));
    const std::uint8_t p[] = {1};
    EXPECT_FALSE(comu->EnviarTrama(p, 1));
    EXPECT_FALSE(comu->Conectar(nullptr)) << "not attached";
    EXPECT_TRUE(comu->getConectado()) << "a failed reopen keeps the link marked open, so the pump retries";
    EXPECT_FALSE(comu->BytesPendientes(n));

    board.plug();
    // Passing null works because the failed attempt left the stored parameters as they were.
    ASSERT_TRUE(comu->Conectar(nullptr));
    board.sendFrame({0x42});
    ASSERT_TRUE(pump(*comu));
    EXPECT_EQ(drain(*comu), (std::vector<Bytes>{{0x42}}));
}

TEST(ComuListing, ListsWantedDescriptionsWithTheirSerialNumbers) {
    SimLink kel("KELII", "K1");
    SimLink pyr("PYRLO", "P1");
    SimLink other("FT232R USB UART", "A1");
    SimLink unreadable("KELII", "K2");
    SimLink noSerial("BROMII", "B1");
    SimLink gone("BROMII", "B2");
    SimLink bromii("BROMII", "0123456789ABCDEF");
    // These two boards have a wanted description but fail while being listed, one in each of the
    // two ways. They must be left out without ending the search, since the last board comes after
    // them.
    unreadable.port().setListingFaults(true, false);
    noSerial.port().setListingFaults(false, true);
    gone.unplug();

    // Descriptions are compared with case: "kelii" matches nothing and must not bring K1 in a
    // second time.
    const char* wanted[] = {"KELII", "BROMII", "kelii"};
    char serials[10][16];
    char descs[10][64];
    // Filling with a non-zero byte first proves that the zeros checked below were written by the
    // listing.
    std::memset(serials, 0x55, sizeof serials);
    std::memset(descs, 0x55, sizeof descs);
    ASSERT_EQ(TComu::ListarDispositivos(wanted, 3, serials, 10, descs), 2);
    EXPECT_EQ(std::string(serials[0]), "K1");
    EXPECT_EQ(std::string(descs[0]), "KELII");
    EXPECT_EQ(descs[0][63], 0) << "description slots are zero-filled";
    EXPECT_EQ(std::string(serials[1], 16), "0123456789ABCDEF") << "a full serial number has no terminator";
    EXPECT_EQ(std::string(descs[1]), "BROMII");

    EXPECT_EQ(TComu::ListarDispositivos(wanted, 3, serials, 1, descs), 1) << "at most max";
    EXPECT_EQ(TComu::ListarDispositivos(wanted, 0, serials, 10, descs), 0);
}

namespace {

// Serial ports are looked up among the pseudo-terminals for the length of a test.
class ComuSerie : public ::testing::Test {
protected:
    // The directory is a static setting of SerialPort and outlives the test, so TearDown must
    // restore it or later tests would look for their ports in the wrong place.
    void SetUp() override { serial::SerialPort::setDeviceDirectory("/dev/pts/"); }
    void TearDown() override { serial::SerialPort::setDeviceDirectory("/dev/"); }

    PseudoTerminal pty;
    TComu comu;
};

} // namespace

TEST_F(ComuSerie, CarriesFramesOverASerialPort) {
    auto p = paramSerie(pty.slaveName());
    const unsigned long before = PausaContada::totalMs;
    ASSERT_TRUE(comu.Conectar(&p));
    EXPECT_EQ(PausaContada::totalMs - before, 200u) << "after the open, and before emptying the ring";

    // 0x0D inside the payload must not end the frame, and the terminal must pass 0x0D and 0x0A on
    // untranslated.
    const std::uint8_t out[] = {0x01, 0x0D, 0x0A};
    ASSERT_TRUE(comu.EnviarTrama(out, 3));
    EXPECT_EQ(pty.read(6), (Bytes{0x23, 0x03, 0x01, 0x0D, 0x0A, 0x0D}));

    // The leading 0x55 belongs to no frame and has to be skipped up to the 0x23.
    pty.write({0x55, 0x23, 0x02, 0xF1, 0xFE, 0x0D});
    std::uint32_t n = 0;
    // Bytes written to a pseudo-terminal need not be there at once, so the query is repeated until
    // the six have arrived.
    ASSERT_TRUE(eventually([&] { return comu.BytesPendientes(n) && n == 6; }));
    ASSERT_TRUE(comu.LeerPuerto(n));
    EXPECT_EQ(drain(comu), (std::vector<Bytes>{{0xF1, 0xFE}}));

    ASSERT_TRUE(comu.Desconectar());
    serial::SerialPort again;
    EXPECT_TRUE(again.open(pty.slaveName(), 115200)) << "the port was released";
}

TEST_F(ComuSerie, HangUpMakesTheQueueQueryFail) {
    auto p = paramSerie(pty.slaveName());
    ASSERT_TRUE(comu.Conectar(&p));
    pty.closeMaster();
    std::uint32_t n = 0;
    EXPECT_FALSE(comu.BytesPendientes(n));
}

TEST(ComuSerial, OpenFailedAtTheStateStepLeavesACleanStart) {
    PseudoTerminal pty;
    TempDir dir;
    std::filesystem::create_symlink(pty.slavePath(), dir.path() / "ttyS0");
    // An ordinary file can be opened but has no terminal settings, so the connection gets past the
    // open and fails at the next step.
    dir.write("plain", {0});
    serial::SerialPort::setDeviceDirectory(dir.file(""));
    TComu comu;
    auto bad = paramSerie("plain");
    EXPECT_FALSE(comu.Conectar(&bad));
    EXPECT_FALSE(comu.getConectado());
    // COM1 is looked up as ttyS0, the link made above. The same TComu is used again, so anything
    // kept from the failed attempt would show here.
    auto good = paramSerie("COM1");
    EXPECT_TRUE(comu.Conectar(&good));
    EXPECT_TRUE(comu.Desconectar());
    // No fixture restores the directory here. The checks above are EXPECT, so a failed one does
    // not skip this line.
    serial::SerialPort::setDeviceDirectory("/dev/");
}

TEST_F(ComuSerie, ChangingModeReleasesTheOtherKindOfDevice) {
    SimLink board("KELII", "K1");
    auto ftdi = paramFtdi("K1");
    auto serie = paramSerie(pty.slaveName());
    ASSERT_TRUE(comu.Conectar(&serie));
    ASSERT_TRUE(comu.Conectar(&ftdi));
    serial::SerialPort other;
    EXPECT_TRUE(other.open(pty.slaveName(), 115200)) << "the serial port was closed";
    // The second holder has to let go of the port before the link can open it again below.
    other.close();
    ASSERT_TRUE(comu.Conectar(&serie));
    EXPECT_FALSE(board.port().isOpen()) << "the FTDI device was closed";
    ASSERT_TRUE(comu.Desconectar());
}
