/*
 * Turns the temperature module's frames into calibrated readings in a ring and keeps its
 * connection and calibration in a file. The receive pump calls BytesPendientes and LeerPuerto to
 * bring bytes in, then ProcesarTramas to decode them; the getters read the newest entries from
 * other calls. Bloqueo guards the ring, its indexes, the connection record and the calibration, so
 * the decoders rely on their caller holding it.
 */
#include "machine/Pyrlo.h"

#include "machine/PyrloCodec.h"
#include "records/SafeSave.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <mutex>

// The file holds the doubles as raw little-endian images.
static_assert(std::endian::native == std::endian::little);

TPyrlo* ModuloTemp = nullptr;

// The file name is appended directly, so directorio must already end with its separator.
TPyrlo::TPyrlo(const AnsiString& directorio) : Archivo(directorio + "Pyrlo" + ".cfg") {
    FijarModelos(ModelosPyrlo, BaudiosPyrlo, CantModelosPyrlo, PrimerModeloPyrlo);
}

TPyrlo::~TPyrlo() {
    Desconectar();
}

void TPyrlo::CfgPorDefecto() {
    std::lock_guard g(Bloqueo);
    std::memset(&Param, 0, sizeof Param);
    Param.Modo = TParamConexion::ModoFtdi;
    // Index 1 in both tables keeps the default baud rate and description on the same model.
    Param.Baudios = BaudiosPyrlo[1];
    Param.setDescripcion(ModelosPyrlo[1]);
    Ganancia = 1.0;
    Offset = 0.0;
}

bool TPyrlo::GuardarCfg() {
    std::lock_guard g(Bloqueo);
    return GuardarSeguro(Archivo, [this](std::FILE* f) {
        // This order is the file layout that CargarCfg reads back; the first failed write ends the
        // chain with false.
        return EscribirBytes(f, &Param, sizeof Param) && EscribirBytes(f, &Ganancia, sizeof Ganancia) &&
               EscribirBytes(f, &Offset, sizeof Offset);
    });
}

bool TPyrlo::CargarCfg() {
    // Everything is read into locals first, so a file that ends midway never leaves a new
    // connection record beside an old calibration. The lock is taken only for the final copy, not
    // during file access.
    TParamConexion param;
    double ganancia = 0.0;
    double offset = 0.0;
    bool ok = false;
    if (std::FILE* f = AbrirParaLeer(Archivo)) {
        ok = LeerBytes(f, &param, sizeof param) && LeerBytes(f, &ganancia, sizeof ganancia) &&
             LeerBytes(f, &offset, sizeof offset);
        std::fclose(f);
    }
    if (!ok) {
        CfgPorDefecto();
        return false;
    }
    std::lock_guard g(Bloqueo);
    Param = param;
    Ganancia = ganancia;
    Offset = offset;
    return true;
}

bool TPyrlo::getCalib(double* ganancia, double* offset) {
    std::lock_guard g(Bloqueo);
    if (ganancia) *ganancia = Ganancia;
    if (offset) *offset = Offset;
    return true;
}

bool TPyrlo::setCalib(double ganancia, double offset) {
    std::lock_guard g(Bloqueo);
    Ganancia = ganancia;
    Offset = offset;
    // Equal indexes make Vacio true, which discards the readings without clearing the entries
    // themselves.
    IdxEscritura = IdxUltimo = IdxPrimero = IdxLector = 0;
    return true;
}

bool TPyrlo::getTemperatura(double* temperatura) {
    std::lock_guard g(Bloqueo);
    if (!temperatura || Vacio()) return false;
    *temperatura = Lecturas[IdxUltimo].Temperatura;
    return true;
}

bool TPyrlo::getEstado(std::uint32_t* estado) {
    std::lock_guard g(Bloqueo);
    if (!estado || Vacio()) return false;
    *estado = Lecturas[IdxUltimo].Estado;
    return true;
}

int TPyrlo::LeerUltimasTemperaturas(double* valores, int n) {
    std::lock_guard g(Bloqueo);
    // The mask keeps the difference right after the write index wraps: in the 4,096-entry ring,
    // with IdxEscritura 2 and IdxPrimero 4090, 8 readings are held. Asking for 3 then copies
    // entries 4095, 0 and 1. A negative n gives 0.
    const int guardadas = (IdxEscritura - IdxPrimero) & MascaraAnillo;
    const int cuantas = std::clamp(n, 0, guardadas);
    if (valores)
        for (int i = 0; i < cuantas; ++i)
            valores[i] = Lecturas[(IdxEscritura - cuantas + i) & MascaraAnillo].Temperatura;
    return cuantas;
}

bool TPyrlo::BytesPendientes(std::uint32_t& n) {
    std::lock_guard g(Bloqueo);
    return Comu.BytesPendientes(n);
}

bool TPyrlo::LeerPuerto(std::uint32_t count) {
    std::lock_guard g(Bloqueo);
    return Comu.LeerPuerto(count);
}

void TPyrlo::ProcesarTramas() {
    const int modelo = getModelo();
    std::lock_guard g(Bloqueo);
    std::uint8_t trama[TComu::LargoMaxRecibido];
    std::uint8_t largo = 0;
    // Takes out every complete frame already buffered, not just one per call; the decoder ignores
    // a frame whose code does not match.
    while (Comu.ExtraerTrama(trama, largo)) {
        if (modelo == 0)
            DecodificarTemp(trama, largo);
        else
            DecodificarTempTc(trama, largo);
    }
}

void TPyrlo::DecodificarTemp(const std::uint8_t* trama, std::size_t largo) {
    std::int16_t crudo = 0;
    if (!TPyrloCodec::LeerPyrlo(trama, largo, crudo)) return;
    // This model has no status: the entry keeps the one it held.
    TLecturaPyrlo& l = Lecturas[IdxEscritura];
    l.Crudo = crudo;
    l.Temperatura = TPyrloCodec::Temperatura(crudo, TPyrloCodec::EscalaPyrlo, Ganancia, Offset);
    // Advancing comes last, once the entry is filled; a rejected frame has returned before this
    // and adds no reading.
    AvanzarMuestra();
}

void TPyrlo::DecodificarTempTc(const std::uint8_t* trama, std::size_t largo) {
    std::uint16_t estado = 0;
    std::int16_t crudo = 0;
    if (!TPyrloCodec::LeerPyrloTc(trama, largo, estado, crudo)) return;
    TLecturaPyrlo& l = Lecturas[IdxEscritura];
    l.Crudo = crudo;
    l.Estado = estado;
    // For example, count 100 with gain 1.02 and offset -0.5 gives 100 x 0.25 x 1.02 - 0.5 = 25.0
    // degC.
    l.Temperatura = TPyrloCodec::Temperatura(crudo, TPyrloCodec::EscalaPyrloTc, Ganancia, Offset);
    AvanzarMuestra();
}
