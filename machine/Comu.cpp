/*
 * Carries framed payloads over one link, either an FTDI device or a serial port, chosen by
 * Param.Modo. Conectar opens the device and empties the ring; after that LeerPuerto moves received
 * bytes into the ring and ExtraerTrama takes whole frames out of it, while EnviarTrama wraps and
 * writes in one go. Bloqueo guards the devices, the parameters and the ring together, so a long
 * read holds back a send.
 */
#include "machine/Comu.h"

#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"
#include "platform/serial/SerialPort.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Wait after opening a serial port and before emptying the ring, in ms.
constexpr unsigned PausaApertura = 100;

// One lock for the whole program, as the device listing is not tied to a TComu object; it is built
// at the first call.
TCriticalSection& BloqueoListado() {
    static TCriticalSection b;
    return b;
}

} // namespace

TComu::TComu() = default;

TComu::~TComu() {
    std::lock_guard g(Bloqueo);
    if (Ftdi) Ftdi->close();
    if (Puerto) Puerto->close();
}

bool TComu::Conectar(const TParamConexion* p) {
    std::lock_guard g(Bloqueo);
    // A null p reconnects with the stored parameters. After a successful Desconectar their mode is
    // none, so that call then fails.
    if (p) std::memcpy(&Param, p, sizeof Param);
    bool ok = false;
    // The link uses one device at a time: a device of the other kind is released first, or it stays held.
    if (Param.Modo == TParamConexion::ModoFtdi) {
        ok = CerrarPuerto() && AbrirFtdi();
    } else if (Param.Modo == TParamConexion::ModoSerie) {
        ok = CerrarFtdi() && AbrirPuertoCom(Param.Baudios, Param.getPuerto());
    }
    if (ok) {
        Conectado = true;
        // Locks Bloqueo again on the same thread, so it has to remain a recursive lock.
        VaciarRecepcion();
    }
    return ok;
}

bool TComu::CerrarFtdi() {
    if (!Ftdi) return true;
    Ftdi->setDtr(false);
    // When closing fails the handle is kept, so a later call can try again and no second device is
    // opened beside it.
    if (!Ftdi->close()) return false;
    Ftdi.reset();
    return true;
}

bool TComu::CerrarPuerto() {
    if (!Puerto) return true;
    if (!Puerto->close()) return false;
    Puerto.reset();
    return true;
}

bool TComu::AbrirFtdi() {
    const AnsiString numSerie = Param.getNumSerie();
    if (numSerie.IsEmpty()) return false;
    // An open D2XX device cannot be opened a second time, so a handle still held is released
    // before the search by serial number.
    if (Ftdi) {
        Ftdi->close();
        Ftdi.reset();
    }
    Ftdi = d2xx::openBySerialNumber(numSerie.str());
    if (!Ftdi) return false;
    // On failure the device stays open until the next open or close.
    return Ftdi->setBaudRate(Param.Baudios) && Ftdi->setDtr(true);
}

bool TComu::AbrirPuertoCom(std::uint32_t baudios, const AnsiString& puerto) {
    if (Puerto && !CerrarPuerto()) return false;
    auto p = std::make_unique<serial::SerialPort>();
    // The port sets 8N1 and the read time-outs itself and closes again when any of it fails.
    if (!p->open(puerto.str(), baudios)) return false;
    // Stored only once open, so a failed attempt leaves no half-open port behind.
    Puerto = std::move(p);
    Pausar(PausaApertura);
    return true;
}

bool TComu::Desconectar() {
    std::lock_guard g(Bloqueo);
    // Both kinds are closed whatever the mode, so that no handle outlives a mode change; with none held
    // (mode 0 included) this succeeds at once.
    const bool ftdiCerrado = CerrarFtdi();
    // CerrarPuerto stands first so that it runs even when the FTDI close has failed.
    const bool ok = CerrarPuerto() && ftdiCerrado;
    if (ok) {
        Conectado = false;
        Param.Modo = TParamConexion::ModoNinguno;
    }
    return ok;
}

bool TComu::getConectado() {
    std::lock_guard g(Bloqueo);
    return Conectado;
}

bool TComu::EnviarTrama(const std::uint8_t* payload, std::uint8_t largo) {
    if (largo != 0 && !payload) return false;
    std::uint8_t trama[255 + 3];
    // Start byte, length, payload, end byte: 8 payload bytes make 11, with the end byte at index
    // 10. The largest length, 255, fills the buffer exactly. A partial write counts as a failure.
    const std::uint32_t total = largo + 3u;
    trama[0] = TAnilloTramas::Inicio;
    trama[1] = largo;
    if (largo) std::memcpy(trama + 2, payload, largo);
    trama[largo + 2] = TAnilloTramas::Fin;

    std::lock_guard g(Bloqueo);
    if (!Conectado) return false;
    std::uint32_t escritos = 0;
    if (Param.Modo == TParamConexion::ModoFtdi && Ftdi)
        return Ftdi->write(trama, total, escritos) && escritos == total;
    if (Param.Modo == TParamConexion::ModoSerie && Puerto)
        return Puerto->write(trama, total, escritos) && escritos == total;
    return false;
}

bool TComu::BytesPendientes(std::uint32_t& n) {
    n = 0;
    std::lock_guard g(Bloqueo);
    if (!Conectado) return false;
    if (Param.Modo == TParamConexion::ModoFtdi && Ftdi) return Ftdi->queueStatus(n);
    if (Param.Modo == TParamConexion::ModoSerie && Puerto) return Puerto->queueCount(n);
    return false;
}

bool TComu::LeerPuerto(std::uint32_t count) {
    if (count == 0) return false;
    std::lock_guard g(Bloqueo);
    // Leaves one byte of the ring free: asked for 300 with 200 free, it reads 199. The result
    // refers to this reduced count, so true does not mean that everything requested was read.
    count = std::min(count, Anillo.Libres() - 1);
    if (!Conectado) return false;
    auto leer = [this](std::uint32_t n) {
        if (n == 0) return true;
        std::uint32_t got = 0;
        bool ok = false;
        if (Param.Modo == TParamConexion::ModoFtdi && Ftdi)
            ok = Ftdi->read(Anillo.ZonaEscritura(), n, got);
        else if (Param.Modo == TParamConexion::ModoSerie && Puerto)
            ok = Puerto->read(Anillo.ZonaEscritura(), n, got);
        got = std::min(got, n);
        // Bytes that did arrive are kept even when the read fell short or failed.
        Anillo.AvanzarEscritura(got);
        return ok && got == n;
    };
    // Splits the read where the ring's storage ends: 100 bytes with 40 left to the end are read as
    // 40 and then 60. A short first part skips the second.
    const std::uint32_t primero = std::min(count, Anillo.HastaFin());
    return leer(primero) && leer(count - primero);
}

bool TComu::ExtraerTrama(std::uint8_t (&out)[LargoMaxRecibido], std::uint8_t& largo) {
    std::lock_guard g(Bloqueo);
    return Anillo.ExtraerTrama(out, largo);
}

void TComu::VaciarRecepcion() {
    std::lock_guard g(Bloqueo);
    // The lock is held during the pause, so other threads wait it out. Opening a serial port
    // through Conectar pauses twice, 200 ms in all.
    Pausar(PausaApertura);
    Anillo.Vaciar();
}

int TComu::ListarDispositivos(const char* const* wanted, int nWanted, char (*serials)[16], int max,
                              char (*descriptions)[64]) {
    if (!wanted || nWanted <= 0 || !serials || !descriptions || max <= 0) return 0;
    std::lock_guard g(BloqueoListado());
    std::uint32_t n = 0;
    if (!d2xx::countDevices(n) || n == 0) return 0;
    int listados = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        char desc[d2xx::DescriptionSize];
        if (!d2xx::descriptionByIndex(i, desc)) continue;
        const AnsiString texto = TParamConexion::Campo(desc, sizeof desc);
        for (int w = 0; w < nWanted; ++w) {
            if (!wanted[w] || texto != wanted[w] || listados >= max) continue;
            // The slot counts only once the serial number has been read too; otherwise the next
            // match overwrites it. DescriptionSize must not exceed the 64 bytes of a slot.
            std::memcpy(descriptions[listados], desc, sizeof desc);
            if (d2xx::serialNumberByIndex(i, serials[listados])) ++listados;
        }
    }
    return listados;
}
