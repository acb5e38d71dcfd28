#pragma once
// The byte link to one device: an FTDI device chosen by serial number or a serial port chosen by name. It
// sends framed payloads and cuts received frames out of its ring. Every public operation runs under the
// link's own re-entrant lock; a device object calling in already holds its device lock (always device, then
// link).

#include "machine/AnilloTramas.h"
#include "machine/ParamConexion.h"
#include "platform/vcl/SyncObjs.h"

#include <cstdint>
#include <memory>

namespace d2xx {
class Device;
}
namespace serial {
class SerialPort;
}

class TComu {
public:
    static constexpr std::uint32_t TamanoAnillo = TAnilloTramas::Tamano;
    static constexpr std::uint8_t LargoMaxRecibido = TAnilloTramas::LargoMax;

    TComu();
    // Releases a handle still held; the owner normally closes the link first.
    ~TComu();
    TComu(const TComu&) = delete;
    TComu& operator=(const TComu&) = delete;

    // p null reuses the stored parameters. An open link is reopened; on failure the connected flag keeps its
    // previous value, which the receive pump relies on to retry.
    bool Conectar(const TParamConexion* p);
    bool Desconectar();
    bool getConectado();

    // Any L from 0 to 255 is sent; the boards never receive more than 128.
    bool EnviarTrama(const std::uint8_t* payload, std::uint8_t largo);
    // Received bytes waiting in the driver or port; false when not connected or the device has gone away.
    bool BytesPendientes(std::uint32_t& n);
    // Moves up to count waiting bytes into the ring, never more than its free space less one; the rest stays
    // in the driver. True only when every byte asked for arrived.
    bool LeerPuerto(std::uint32_t count);
    // The next complete frame's payload and its length. Readers drop frames shorter than their layout.
    bool ExtraerTrama(std::uint8_t (&out)[LargoMaxRecibido], std::uint8_t& largo);
    // Waits 100 ms, then empties the ring.
    void VaciarRecepcion();

    // Attached FTDI devices whose description is one of wanted (exact, case-sensitive), at most max: serial
    // numbers into 16-byte slots and descriptions into 64-byte slots, zero-filled. Serialised by one lock of
    // the process, none of the links'.
    static int ListarDispositivos(const char* const* wanted, int nWanted, char (*serials)[16], int max,
                                  char (*descriptions)[64]);

private:
    bool AbrirFtdi();
    bool AbrirPuertoCom(std::uint32_t baudios, const AnsiString& puerto);
    bool CerrarFtdi();
    bool CerrarPuerto();

    TCriticalSection Bloqueo;
    bool Conectado = false;
    TParamConexion Param{};
    std::unique_ptr<d2xx::Device> Ftdi;
    std::unique_ptr<serial::SerialPort> Puerto;
    TAnilloTramas Anillo;
};
