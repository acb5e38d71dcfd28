// Writes the seed corpora of the fuzz targets into corpus/<target>/: test files of every version from the
// fixture builders of the record tests, settings and device files, foreign exports, the test configuration
// window's curve and preset files, and the byte streams the simulated boards and modules send (their
// configuration replies and data frames of every kind), captured at the driver. Run by hand after a format
// changes: sembrar_corpus tests/fuzz/corpus

#include "platform/d2xx/D2xx.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "sim/SimPyrlo.h"
#include "tests/records/HistoricoFixture.h"
#include "tests/records/KelFileBuilder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

fs::path Raiz;

void Semilla(const std::string& objetivo, const std::string& nombre, const Bytes& b) {
    const fs::path dir = Raiz / objetivo;
    fs::create_directories(dir);
    std::ofstream out(dir / nombre, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes DeTexto(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes DeRecord(const RecordBytes& r) {
    return r.bytes();
}

// ---- test files ----

historico::Ciclo CicloPequeno(float semilla) {
    historico::Ciclo c = historico::CicloLleno(4, semilla);
    c.nombre = "Curva 1";
    return c;
}

historico::ArchivoAntiguo Antiguo(int version, int tipo) {
    historico::ArchivoAntiguo a;
    a.version = version;
    a.cab.fecha = 44000.5;
    a.cab.valida = 1;
    a.config.tipo = tipo;
    a.config.flags = 1; // master curve in use
    a.config.a.cantBarridos = 1;
    a.config.a.valores[0] = 2.0;
    a.config.b.cantPtos = 1;
    a.config.b.ptos[0] = 5;
    if (version >= 12) {
        a.config.c.sin[0].filas = 1;
        for (int i = 0; i < 8; ++i)
            a.config.c.tabla[0].push_back(0.5f * static_cast<float>(i));
    }
    a.lote = "L";
    historico::EnsayoAntiguo maestra;
    maestra.config = a.config;
    maestra.nombre = "Patron";
    maestra.ciclos = {CicloPequeno(1)};
    a.maestra = maestra;
    historico::EnsayoAntiguo e;
    e.cab.flags = 1;
    e.cab.numero = 1;
    e.cab.fecha = 45000.25;
    e.config = a.config;
    e.nombre = "Ensayo 1";
    e.ciclos = {CicloPequeno(100), CicloPequeno(200)};
    a.ensayos = {e};
    return a;
}

void SemillasKel() {
    for (int v = 4; v <= 14; ++v)
        for (int tipo : v >= 12 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1})
            Semilla("ArchivoKel", "v" + std::to_string(v) + "-tipo" + std::to_string(tipo),
                    DeRecord(historico::Construir(Antiguo(v, tipo)).bytes));

    for (int tipo : {0, 1, 2, 4}) {
        kel::File f;
        f.config.kind = tipo;
        f.config.flags = 1;
        f.config.curve0 = {0.0f, 1.0f, 2.5f};
        f.batch = "Lote";
        kel::Test maestra;
        maestra.config = f.config;
        maestra.name = "Patron";
        maestra.cycles = {kel::FullCycle(4, 1)};
        f.master = maestra;
        kel::Test t;
        t.config = f.config;
        t.name = "Ensayo";
        t.cycles = {kel::FullCycle(4, 10), kel::FullCycle(3, 20)};
        f.tests = {t};
        Semilla("ArchivoKel", "v15-tipo" + std::to_string(tipo), DeRecord(kel::Build(f).bytes));
    }
    Semilla("ArchivoKel", "v15-vacio", DeRecord(kel::Build(kel::File{}).bytes));
}

// ---- settings and device files ----

void SemillasCfg() {
    // The settings record of 2,056 bytes zeroed but for its language and machine count, then the customer
    // text; and one file cut inside the record.
    Bytes entorno(2056, 0);
    Bytes texto = DeTexto("Cliente S.A.");
    const std::uint32_t largo = static_cast<std::uint32_t>(texto.size());
    Bytes conTexto = entorno;
    conTexto.insert(conTexto.end(), reinterpret_cast<const std::uint8_t*>(&largo),
                    reinterpret_cast<const std::uint8_t*>(&largo) + 4);
    conTexto.insert(conTexto.end(), texto.begin(), texto.end());
    Semilla("Entorno", "con-texto", conTexto);
    Bytes sinTexto = entorno;
    sinTexto.resize(2060, 0);
    Semilla("Entorno", "sin-texto", sinTexto);
    Semilla("Entorno", "corto", Bytes(100, 0));

    // The connection record: mode, baud rate, port, serial number, description.
    auto conexion = [](std::uint32_t modo, const char* puerto, const char* serie, const char* desc) {
        Bytes b(96, 0);
        std::memcpy(b.data(), &modo, 4);
        const std::uint32_t baudios = 1041667;
        std::memcpy(b.data() + 4, &baudios, 4);
        std::memcpy(b.data() + 8, puerto, std::min<std::size_t>(8, std::strlen(puerto)));
        std::memcpy(b.data() + 16, serie, std::min<std::size_t>(16, std::strlen(serie)));
        std::memcpy(b.data() + 32, desc, std::min<std::size_t>(64, std::strlen(desc)));
        return b;
    };
    auto mas = [](Bytes b, std::initializer_list<double> valores, bool f32) {
        for (double v : valores) {
            std::uint8_t x[8];
            if (f32) {
                const float f = static_cast<float>(v);
                std::memcpy(x, &f, 4);
                b.insert(b.end(), x, x + 4);
            } else {
                std::memcpy(x, &v, 8);
                b.insert(b.end(), x, x + 8);
            }
        }
        return b;
    };
    // Machine: the calibration record is u32 signs, then four f32 (zeros and the minimum stroke).
    Bytes signos(4, 0);
    signos[0] = 0x5;
    Bytes maquina = conexion(2, "", "KELII-0001", "KELII");
    maquina.insert(maquina.end(), signos.begin(), signos.end());
    Semilla("MaquinaCfg", "kelii", mas(maquina, {1.5, -2.0, 0.25, 10.0}, true));
    Bytes llena = conexion(2, "COM1XXXX", "0123456789ABCDEF", std::string(64, 'D').c_str());
    llena.insert(llena.end(), signos.begin(), signos.end());
    Semilla("MaquinaCfg", "campos-llenos", mas(llena, {0, 0, 0, 1}, true));
    Semilla("MaquinaCfg", "corto", conexion(2, "", "X", "BROMIII"));

    Semilla("PyrloCfg", "pyrlo-tc", mas(conexion(2, "", "TP0001", "Pyrlo-Tc"), {1.0, -0.5}, false));
    Semilla("PyrloCfg", "campos-llenos",
            mas(conexion(2, "COM2XXXX", "0123456789ABCDEF", std::string(64, 'P').c_str()), {2.0, 0}, false));
    Semilla("KelCrCfg", "kel-cr", conexion(2, "", "CR0001", "KEL-CR"));
    Semilla("KelCrCfg", "serie", conexion(1, "COM3", "", ""));
}

// ---- foreign exports, XML and curve files ----

std::string Exportacion(const std::string& tipo, const std::string& campo) {
    std::string x = "<Session>\n <Header><Operator>Ann</Operator></Header>\n";
    x += " <Type><ProgramID>" + tipo + "</ProgramID></Type>\n <Runs>\n  <Run>\n";
    if (!campo.empty()) x += "   <Fields><Field><Name>" + campo + "</Name></Field></Fields>\n";
    x += "   <Constants>\n    <Constant><Name>Stroke</Name><Units>in</Units><Value>2.5</Value></Constant>\n";
    x += "    <Constant><Name>GasForce</Name><Units>lbf</Units><Value>10</Value></Constant>\n";
    x += "   </Constants>\n   <DefaultRate>100</DefaultRate>\n   <Signals>\n";
    x += "    <Signal><Name>Displacement</Name><Data>0.38 0.92 0.92 0.38 -0.38 -0.92 -0.92 "
         "-0.38</Data></Signal>\n";
    x += "    <Signal><Name>Velocity</Name><Data>-0.92 -0.38 0.38 0.92 0.92 0.38 -0.38 "
         "-0.92</Data></Signal>\n";
    x += "    <Signal><Name>Force</Name><Data>10 11 12 13 14 15 16 17</Data></Signal>\n";
    x += "    <Signal><Name>Temperature</Name><Data>21 22</Data></Signal>\n";
    x += "   </Signals>\n  </Run>\n </Runs>\n</Session>\n";
    return x;
}

void SemillasTexto() {
    const std::string pvp = Exportacion("Types.PVPType", "Wave");
    const std::string cvp = Exportacion("Types.CVPType", "");
    Semilla("ImportRoehrig", "pvp-wave", DeTexto(pvp));
    Semilla("ImportRoehrig", "cvp", DeTexto(cvp));
    // The XML reader's inputs start with the byte that seeds its order of operations.
    Semilla("XmlDoc", "pvp", DeTexto("\x01" + pvp));
    Semilla("XmlDoc", "cvp", DeTexto("\x07" + cvp));
    Semilla("XmlDoc", "declaracion", DeTexto("\x03<?xml version=\"1.0\"?><!-- c --><a><b/>t</a>"));
    // The token reader's inputs start with the byte that gives its buffer size.
    Semilla("TxtFile", "curva",
            DeTexto("\x20"
                    "0.0\n1.5\n2.25\n-3.5e1\n"));
    Semilla("TxtFile", "sin-fin-de-linea",
            DeTexto("\x05"
                    "10 20\t30\r\n40"));
}

// ---- the test configuration window's files ----

// Curve files as the curve section's tests write them: line ends of both kinds, tabs, a word and a token too
// long for the reader that end the samples, a header alone, a last value without a line end, a bad header.
void SemillasCurva() {
    std::string cien;
    for (int k = 0; k < 100; ++k)
        cien += std::to_string((k * 37 % 200 - 100) / 7.0) + "\n";
    Semilla("ArchivoCurva", "cien", DeTexto("TS 0.01\n" + cien));
    Semilla("ArchivoCurva", "crlf-tab", DeTexto("TS\t0.01\r\n1.5 2.5\t-3.25\r\n4e-1\r\n"));
    Semilla("ArchivoCurva", "palabra", DeTexto("TS 0.01\n1\n2\nend\n3\n"));
    Semilla("ArchivoCurva", "token-largo", DeTexto("TS 0.01\n1\n2\n12345678901234567890\n3\n"));
    Semilla("ArchivoCurva", "cabecera-sola", DeTexto("TS 0.5"));
    Semilla("ArchivoCurva", "sin-fin-de-linea", DeTexto("TS 0.0005\n25.4\n-50.8"));
    Semilla("ArchivoCurva", "cabecera-mala", DeTexto("T 0.01\n1\n2\n"));
}

// Preset files, each after the byte that picks the kinds offered (bits 0 to 4), the advanced configuration
// (bit 5) and the unit system (bit 6): a configuration of every kind, the first two with a master curve, the
// curve kinds with a table, and a file whose configuration is not valid.
void SemillasPreset() {
    for (int tipo = 0; tipo <= 4; ++tipo) {
        kel::File f;
        f.config.kind = tipo;
        f.config.sweepRows = 2;
        f.config.sweep0 = 1.5;
        if (tipo == 2 || tipo == 3) f.config.curve0 = {0.0f, 1.0f, 2.5f, -1.0f};
        if (tipo <= 1) {
            f.config.flags = 1;
            kel::Test maestra;
            maestra.config = f.config;
            maestra.name = "Patron";
            maestra.cycles = {kel::FullCycle(4, 1)};
            f.master = maestra;
        }
        const unsigned char opciones = tipo == 1 ? 0x7f : 0x1f;
        Bytes b{opciones};
        const Bytes archivo = DeRecord(kel::Build(f).bytes);
        b.insert(b.end(), archivo.begin(), archivo.end());
        Semilla("PresetConfigEnsayo", "tipo" + std::to_string(tipo), b);
    }
    kel::File invalido;
    invalido.infoFlags = 0;
    Bytes b{0x1f};
    const Bytes archivo = DeRecord(kel::Build(invalido).bytes);
    b.insert(b.end(), archivo.begin(), archivo.end());
    Semilla("PresetConfigEnsayo", "config-invalida", b);
}

// ---- device streams ----

// What a simulated device sent to the program, read at the driver after opening it with DTR set (when a
// board sends its configuration replies) and letting step run.
Bytes Capturar(const char* serie, std::uint32_t baudios, const std::function<void(d2xx::Device&)>& paso) {
    std::unique_ptr<d2xx::Device> dev = d2xx::openBySerialNumber(serie);
    if (!dev) {
        std::fprintf(stderr, "cannot open %s\n", serie);
        std::exit(1);
    }
    dev->setBaudRate(baudios);
    dev->setDtr(true);
    paso(*dev);
    Bytes b;
    std::uint32_t n = 0;
    while (dev->queueStatus(n) && n > 0) {
        const std::size_t at = b.size();
        b.resize(at + n);
        std::uint32_t got = 0;
        dev->read(b.data() + at, n, got);
        b.resize(at + got);
    }
    dev->setDtr(false);
    dev->close();
    return b;
}

void Escribir(d2xx::Device& dev, const Bytes& payload) {
    Bytes f = {0x23, static_cast<std::uint8_t>(payload.size())};
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(0x0D);
    std::uint32_t escritos = 0;
    dev.write(f.data(), static_cast<std::uint32_t>(f.size()), escritos);
}

void SemillasTramas() {
    d2xx::setHardwareEnabled(false);
    {
        TSimKelII placa("FZKELII");
        const Bytes b = Capturar("FZKELII", 1041667, [&](d2xx::Device&) { placa.Avanzar(0.004); });
        Semilla("TramasKelII", "conexion", b);
        Bytes ring = b;
        ring.push_back(0xF0); // the ring's start index near its end, so the frames wrap
        ring.push_back(0x7F);
        Semilla("AnilloTramas", "kelii-al-final", ring);
    }
    {
        TSimBromII placa("FZBROMII");
        Semilla("TramasBromII", "conexion",
                Capturar("FZBROMII", 1041667, [&](d2xx::Device&) { placa.Avanzar(0.004); }));
    }
    {
        TSimBromIII placa("FZBROMIII");
        // Every readback request to the main board and to each channel of the analog module.
        Semilla("TramasBromIII", "pedidos", Capturar("FZBROMIII", 1041667, [&](d2xx::Device& dev) {
                    for (std::uint16_t codigo = 0x1310; codigo <= 0x1318; ++codigo) {
                        Escribir(dev, {static_cast<std::uint8_t>(codigo),
                                       static_cast<std::uint8_t>(codigo >> 8), 0, 0, 0, 0, 0, 0});
                        for (std::uint8_t canal = 0; canal < 4; ++canal)
                            Escribir(dev, {static_cast<std::uint8_t>(codigo),
                                           static_cast<std::uint8_t>(codigo >> 8), canal, 10, 0, 0, 0, 0});
                    }
                    placa.Avanzar(0.001);
                }));
        Semilla("TramasBromIII", "datos",
                Capturar("FZBROMIII", 1041667, [&](d2xx::Device&) { placa.Avanzar(0.004); }));
    }
    {
        SimPyrlo pyrlo(SimPyrlo::Model::Pyrlo, "FZPYRLO");
        Semilla("TramasPyrlo", "lecturas", Capturar("FZPYRLO", 115200, [&](d2xx::Device&) {
                    for (std::int16_t raw : {0, 1639, -1, 32767, -32768})
                        pyrlo.sendRaw(raw);
                }));
        SimPyrlo tc(SimPyrlo::Model::PyrloTc, "FZPYRLOTC");
        tc.setStatus(0x0003);
        Semilla("TramasPyrloTc", "lecturas", Capturar("FZPYRLOTC", 1041667, [&](d2xx::Device&) {
                    for (std::int16_t raw : {0, 100, -1, 32767, -32768})
                        tc.sendRaw(raw);
                }));
    }
    {
        SimKelCr caja("FZKELCR");
        Semilla("TramasKelCr", "botones", Capturar("FZKELCR", 115200, [&](d2xx::Device&) {
                    caja.sendState();
                    caja.press(0);
                    caja.press(7); // a start and a stop in one burst
                    caja.release(0);
                    caja.setHeld(0x3C);
                    caja.setHeld(0);
                }));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    Raiz = argv[1];
    SemillasKel();
    SemillasCfg();
    SemillasTexto();
    SemillasCurva();
    SemillasPreset();
    SemillasTramas();
    return 0;
}
