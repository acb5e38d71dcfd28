/*
 * Exercises the base class shared by the external devices: how it recognises a model, chooses and
 * opens a device, and keeps the indices of its receive ring. ModuloPrueba opens up the protected
 * state, and three small types give it the model tables of a machine, a Kel-CR and a Pyrlo.
 * SimLink objects play the attached FTDI devices, and a pseudo-terminal plays the serial port. The
 * ring tests move the indices directly, without any data arriving.
 */
#include "machine/ModuloExterno.h"

#include "platform/serial/SerialPort.h"
#include "sim/SimLink.h"
#include "tests/machine/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

namespace {

// The base as each kind of device sets it up, with its ring indices laid open.
class ModuloPrueba : public TModuloExterno {
public:
    ModuloPrueba(const char* const* modelos, const std::uint32_t* baudios, int cantidad, int primero) {
        FijarModelos(modelos, baudios, cantidad, primero);
    }
    // Closes the link while the derived object is still whole, before the base destructor runs.
    ~ModuloPrueba() { Desconectar(); }

    // Moves the ring on as if n entries had been received, under the lock the indices are guarded
    // by. No entry is filled in.
    void commit(int n = 1) {
        std::lock_guard g(Bloqueo);
        for (int i = 0; i < n; ++i)
            AvanzarIndices();
    }
    void setConfigRecibida(std::uint32_t v) { ConfigRecibida = v; }
    std::uint32_t configRecibida() const { return ConfigRecibida; }
    bool reiniciarTiempo() const { return ReiniciarTiempo; }
    void clearReiniciarTiempo() { ReiniciarTiempo = false; }
    int escritura() const { return IdxEscritura; }
    int ultimo() const { return IdxUltimo; }
    int primero() const { return IdxPrimero; }
    int lector() const { return IdxLector; }
    // The mask brings a negative difference back into range: with the write index wrapped to 0 and
    // the oldest entry at 1, it gives TamanoAnillo - 1.
    int held() const { return (IdxEscritura - IdxPrimero) & MascaraAnillo; }
    // Advances the reader without checking it against the write index, so the caller must not ask
    // for more than is held.
    void leer(int n) { IdxLector = (IdxLector + n) & MascaraAnillo; }
};

struct Maquina : ModuloPrueba {
    Maquina() : ModuloPrueba(ModelosMaquina, BaudiosMaquina, CantModelosMaquina, PrimerModeloMaquina) {}
};
struct KelCr : ModuloPrueba {
    KelCr() : ModuloPrueba(ModelosKelCr, BaudiosKelCr, CantModelosKelCr, PrimerModeloKelCr) {}
};
struct Pyrlo : ModuloPrueba {
    Pyrlo() : ModuloPrueba(ModelosPyrlo, BaudiosPyrlo, CantModelosPyrlo, PrimerModeloPyrlo) {}
};

TParamConexion paramFtdi(const char* serie, const char* descripcion) {
    TParamConexion p;
    std::memset(&p, 0, sizeof p);
    p.Modo = 2;
    p.Baudios = 1041667;
    // strncpy fills the rest of the field with zeros, but adds no terminator when the text takes
    // up the whole field.
    std::strncpy(p.NumSerie, serie, sizeof p.NumSerie);
    std::strncpy(p.Descripcion, descripcion, sizeof p.Descripcion);
    return p;
}

std::string numSerie(TModuloExterno& m) {
    char s[16];
    m.getNumSerie(s);
    // A serial number of 16 characters has no terminator, so the length is bounded by the field.
    return std::string(s, strnlen(s, 16));
}

} // namespace

// The model is a position in the table, or -1 when the description is not there. For a machine,
// positions 0 to 2 are known but lie below the first one allowed to connect.
TEST(ModuloExterno, MachineModelIsTheExactDescriptionAndOnlyBoardModelsConnect) {
    struct Row {
        const char* descripcion;
        int modelo;
        bool conecta;
        const char* why;
    };
    const Row rows[] = {
        {"Telvar", 0, false, "recognised, below the first connectable model"},
        {"Telvar V2", 1, false, "likewise"},
        {"BROMI", 2, false, "recognised but refused"},
        {"KELII", 3, true, "Kel II board"},
        {"BROMII", 4, true, "Brom II board"},
        {"BROMIII", 5, true, "Brom III board"},
        {"kelii", -1, false, "descriptions are case-sensitive"},
        {"KELII ", -1, false, "and exact"},
        {"", -1, false, "no device chosen"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        SimLink board(r.descripcion, "S1");
        Maquina m;
        m.setParamConexion(paramFtdi("S1", r.descripcion));
        EXPECT_EQ(m.BuscarModelo(), r.modelo);
        EXPECT_EQ(m.Conectar(), r.conecta);
        // BuscarModelo may recognise a device that Conectar refuses; the stored model stays at -1
        // in that case.
        EXPECT_EQ(m.getModelo(), r.conecta ? r.modelo : -1);
        EXPECT_EQ(board.port().isOpen(), r.conecta) << "a refused model is never opened";
    }
}

TEST(ModuloExterno, SerialPortModeIsModelZeroWhichAMachineNeverConnects) {
    // This directory is shared by the whole process, so it must be put back at the end or later
    // tests would look for ports in the wrong place.
    serial::SerialPort::setDeviceDirectory("/dev/pts/");
    PseudoTerminal pty;
    TParamConexion p;
    std::memset(&p, 0, sizeof p);
    p.Modo = 1;
    p.Baudios = 115200;
    std::strncpy(p.Puerto, pty.slaveName().c_str(), sizeof p.Puerto);

    Maquina m;
    m.setParamConexion(p);
    EXPECT_EQ(m.BuscarModelo(), 0);
    EXPECT_FALSE(m.Conectar());
    EXPECT_FALSE(m.getConectado());

    // The same parameters work here because the Kel-CR table may connect from model 0 on.
    KelCr box;
    box.setParamConexion(p);
    EXPECT_TRUE(box.Conectar());
    EXPECT_EQ(box.getModelo(), 0);
    EXPECT_TRUE(box.Desconectar());
    serial::SerialPort::setDeviceDirectory("/dev/");
}

TEST(ModuloExterno, ConnectsBySerialNumberAtItsModelsRate) {
    // Two devices of the same class are attached, so that the serial number has to decide between
    // them.
    SimLink other("PYRLO", "T6");
    SimLink board("Pyrlo-Tc", "T7");
    Pyrlo module;
    ASSERT_TRUE(module.ConectarNumSerie("T7"));
    EXPECT_EQ(module.getModelo(), 1);
    EXPECT_EQ(board.port().baudRate(), 1041667u);
    EXPECT_EQ(numSerie(module), "T7");
    EXPECT_EQ(module.getParamConexion().getDescripcion(), "Pyrlo-Tc");
    EXPECT_FALSE(other.port().isOpen());
}

// A serial number that is not found among the module's own models leaves the stored parameters
// alone, and the connection is then tried with those.
TEST(ModuloExterno, AbsentSerialNumberKeepsTheStoredDevice) {
    SimLink board("KELII", "K1");
    SimLink foreign("PYRLO", "P1");
    Maquina m;
    ASSERT_TRUE(m.ConectarNumSerie("K1"));
    ASSERT_TRUE(m.Desconectar());

    EXPECT_TRUE(m.ConectarNumSerie("ZZ")) << "K1 is still attached and still a KELII";
    EXPECT_EQ(numSerie(m), "K1");
    ASSERT_TRUE(m.Desconectar());
    EXPECT_TRUE(m.ConectarNumSerie("P1")) << "a device of another class is not among the machine's";
    EXPECT_EQ(numSerie(m), "K1");
    ASSERT_TRUE(m.Desconectar());

    // Now the stored device is gone as well, so the attempt fails, yet its parameters remain for a
    // later try.
    board.unplug();
    EXPECT_FALSE(m.ConectarNumSerie("ZZ"));
    EXPECT_EQ(numSerie(m), "K1");
    EXPECT_EQ(m.getParamConexion().getDescripcion(), "KELII");
    EXPECT_EQ(m.getModelo(), -1);
}

// The filter is the whole model table, so BROMI is listed for a machine although it cannot be
// connected.
TEST(ModuloExterno, ListsOnlyDevicesOfItsOwnModels) {
    SimLink kel("KELII", "K1");
    SimLink pyr("PYRLO", "P1");
    SimLink box("KEL-CR", "C1");
    SimLink brom("BROMI", "B1");
    char serials[10][16];
    char descs[10][64];
    Maquina m;
    ASSERT_EQ(m.ListarDispositivos(serials, descs, 10), 2)
        << "recognised models are listed, connectable or not";
    EXPECT_EQ(std::string(descs[0]), "KELII");
    EXPECT_EQ(std::string(descs[1]), "BROMI");
    KelCr k;
    ASSERT_EQ(k.ListarDispositivos(serials, descs, 10), 1);
    EXPECT_EQ(std::string(serials[0]), "C1");
}

TEST(ModuloExterno, FailedReconnectLeavesTheLinkMarkedOpenAndTheModelUnknown) {
    SimLink board("BROMIII", "X1");
    Maquina m;
    ASSERT_TRUE(m.ConectarNumSerie("X1"));
    board.unplug();
    EXPECT_FALSE(m.Conectar());
    // The failed attempt resets the model but not the connected mark, so getConectado alone does
    // not prove that a device is answering.
    EXPECT_EQ(m.getModelo(), -1);
    EXPECT_TRUE(m.getConectado()) << "so the receive pump keeps retrying";
    board.plug();
    EXPECT_TRUE(m.Conectar());
    EXPECT_EQ(m.getModelo(), 5);
}

TEST(ModuloExterno, DisconnectOfANeverConnectedDeviceSucceedsWithAnEmptyRing) {
    Maquina m;
    EXPECT_TRUE(m.Desconectar());
    EXPECT_FALSE(m.getConectado());
    EXPECT_EQ(m.getModelo(), -1);
    EXPECT_EQ(m.held(), 0);
    EXPECT_EQ(m.getParamConexion().Modo, 2u) << "a new device looks for an FTDI device";
}

TEST(ModuloExterno, EveryConnectAttemptEmptiesTheRingAndForgetsTheReadbacks) {
    SimLink board("KELII", "K1");
    Maquina m;
    // Gives the connection something to clear: ten entries, some readback bits and a time flag
    // switched off.
    m.commit(10);
    m.setConfigRecibida(0x0EFF);
    m.clearReiniciarTiempo();
    m.setParamConexion(paramFtdi("K1", "KELII"));
    board.unplug();
    EXPECT_FALSE(m.Conectar()) << "a failed attempt too";
    // The ring is emptied by bringing the oldest and reader indices up to the write index, 10,
    // rather than by setting them all to 0.
    EXPECT_EQ(m.held(), 0);
    EXPECT_EQ(m.escritura(), 10) << "the write index keeps its place";
    EXPECT_EQ(m.lector(), 10);
    EXPECT_EQ(m.configRecibida(), 0u);
    EXPECT_TRUE(m.reiniciarTiempo());
}

TEST(ModuloExterno, FullRingDropsTheOldestEntryAndPullsAStalledReaderAlong) {
    Maquina m;
    // As many commits as the ring has places bring the write index back to 0. One place stays
    // unused, because equal indices mean an empty ring, so the first entry is dropped.
    m.commit(TModuloExterno::TamanoAnillo);
    EXPECT_EQ(m.held(), TModuloExterno::TamanoAnillo - 1);
    EXPECT_EQ(m.escritura(), 0);
    EXPECT_EQ(m.ultimo(), TModuloExterno::TamanoAnillo - 1);
    EXPECT_EQ(m.primero(), 1);
    EXPECT_EQ(m.lector(), m.primero()) << "the unread oldest entry is lost, the ring never looks empty";

    // The reader goes from 1 to 101. The next commit drops entry 1 and moves the oldest index to
    // 2, far behind the reader, which has no need to move.
    m.leer(100);
    m.commit();
    EXPECT_EQ(m.lector(), 101) << "a reader ahead of the oldest entry stays";
    m.ReiniciarLector();
    // Restarting the reader skips everything unread: it waits for the next entry to be written.
    EXPECT_EQ(m.lector(), m.escritura());
}
