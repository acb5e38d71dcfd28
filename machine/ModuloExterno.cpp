/*
 * Keeps a device's link, connection record, model and receive-ring indices consistent under one
 * lock. A connection picks the model by matching the record's description against the tables given
 * to FijarModelos, empties the ring and opens the link; Modelo stays -1 unless that succeeds.
 * Methods call one another with Bloqueo already held, so the lock has to be re-entrant.
 */
#include "machine/ModuloExterno.h"

#include <cstring>
#include <mutex>

TModuloExterno::TModuloExterno() {
    Param.Modo = TParamConexion::ModoFtdi;
    Desconectar();
}

void TModuloExterno::FijarModelos(const char* const* descripciones, const std::uint32_t* baudios,
                                  int cantidad, int primeroConectable, const std::uint32_t* postRig,
                                  const std::uint32_t* mascarasConfig) {
    std::lock_guard g(Bloqueo);
    DescModelos = descripciones;
    BaudiosModelos = baudios;
    // Without both tables the count is 0, so the model search never indexes a null table. The
    // pointers are kept and the arrays are not copied, so they must outlive this object.
    CantModelos = descripciones && baudios && cantidad > 0 ? cantidad : 0;
    PrimerModeloConectable = primeroConectable;
    PostRig = postRig;
    MascarasConfig = mascarasConfig;
}

void TModuloExterno::ReiniciarMuestras() {
    std::lock_guard g(Bloqueo);
    // Equal indices mean an empty ring.
    IdxUltimo = IdxPrimero = IdxLector = IdxEscritura;
    ReiniciarTiempo = true;
    ConfigRecibida = 0;
}

void TModuloExterno::ReiniciarLector() {
    std::lock_guard g(Bloqueo);
    IdxLector = IdxEscritura;
    ReiniciarTiempo = true;
}

void TModuloExterno::AvanzarIndices() {
    IdxUltimo = IdxEscritura;
    IdxEscritura = (IdxEscritura + 1) & MascaraAnillo;
    // One slot stays free, since a reader level with the write index has nothing to read.
    // Committing entry 4095 wraps the write index to 0; if the oldest entry is 0 it becomes 1, and
    // a reader at 0 moves to 1 too.
    if (IdxPrimero == IdxEscritura) {
        IdxPrimero = (IdxPrimero + 1) & MascaraAnillo;
        if (IdxLector == IdxEscritura) IdxLector = (IdxLector + 1) & MascaraAnillo;
    }
}

int TModuloExterno::BuscarModelo() {
    std::lock_guard g(Bloqueo);
    if (Param.Modo == TParamConexion::ModoSerie) return 0;
    if (Param.Modo != TParamConexion::ModoFtdi) return -1;
    const AnsiString desc = Param.getDescripcion();
    int m = -1;
    for (int i = 0; i < CantModelos; ++i)
        if (DescModelos[i] && desc == DescModelos[i]) m = i;
    return m;
}

bool TModuloExterno::Conectar() {
    const int m = BuscarModelo();
    std::lock_guard g(Bloqueo);
    Modelo = -1;
    // With a first connectable model of 3, model 2 is refused without touching the ring, and so is
    // -1.
    if (m >= PrimerModeloConectable) {
        ++Conexiones;
        ReiniciarMuestras();
        if (Comu.Conectar(&Param)) Modelo = m;
    }
    return Modelo >= 0;
}

bool TModuloExterno::ConectarNumSerie(const char* numSerie) {
    std::lock_guard g(Bloqueo);
    const AnsiString buscado = numSerie ? TParamConexion::Campo(numSerie, ::strnlen(numSerie, 16)) : "";
    const int n = ListarDispositivos(NumSerieEncontrados, DescEncontradas, MaxEncontrados);
    Param.Modo = TParamConexion::ModoFtdi;
    for (int i = 0; i < n; ++i) {
        if (TParamConexion::Campo(NumSerieEncontrados[i], 16) == buscado) {
            std::memcpy(Param.NumSerie, NumSerieEncontrados[i], sizeof Param.NumSerie);
            std::memcpy(Param.Descripcion, DescEncontradas[i], sizeof Param.Descripcion);
            break;
        }
    }
    const int m = BuscarModelo();
    // ModoFtdi was set above, so m is a match in the model table here, not the 0 that serial mode
    // returns.
    if (m >= 0) Param.Baudios = BaudiosModelos[m];
    return Conectar();
}

int TModuloExterno::getModelo() {
    std::lock_guard g(Bloqueo);
    return Modelo;
}

void TModuloExterno::getNumSerie(char (&out)[16]) {
    std::lock_guard g(Bloqueo);
    std::memcpy(out, Param.NumSerie, sizeof out);
}

bool TModuloExterno::Desconectar() {
    std::lock_guard g(Bloqueo);
    const bool ok = Comu.Desconectar();
    ++Conexiones;
    // The ring is emptied even when closing the link reports failure.
    ReiniciarMuestras();
    Modelo = -1;
    return ok;
}

bool TModuloExterno::getConectado() {
    std::lock_guard g(Bloqueo);
    return Comu.getConectado();
}

int TModuloExterno::ListarDispositivos(char (*serials)[16], char (*descriptions)[64], int max) {
    std::lock_guard g(Bloqueo);
    return TComu::ListarDispositivos(DescModelos, CantModelos, serials, max, descriptions);
}

TParamConexion TModuloExterno::getParamConexion() {
    std::lock_guard g(Bloqueo);
    return Param;
}

void TModuloExterno::setParamConexion(const TParamConexion& p) {
    std::lock_guard g(Bloqueo);
    Param = p;
}
