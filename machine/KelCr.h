#pragma once
// The external control box KEL-CR: eight push buttons whose presses become command codes for the dispatcher,
// and four lamps the action threads switch (0 action running, 1 accepted, 2 rejected, 3 aborted). Its file
// "KelCr.cfg" is the bare 96-byte connection record.

#include "machine/DestinoComandos.h"
#include "machine/ModuloExterno.h"
#include "platform/vcl/AnsiString.h"

#include <atomic>
#include <cstdint>

class TKelCr : public TModuloExterno {
public:
    // Sends the all-off frame, which goes nowhere until the box is connected.
    explicit TKelCr(const AnsiString& directorio);
    // Lamps off, then disconnects.
    ~TKelCr();

    bool GuardarCfg();
    // A missing or short file applies CfgPorDefecto and answers false.
    bool CargarCfg();
    void CfgPorDefecto();
    const AnsiString& getArchivo() const { return Archivo; }

    // Sent and forgotten: nothing goes out while the link is closed.
    void EncenderSalida0();
    void ApagarSalida0();
    void EncenderSalida1();
    void ApagarSalida1();
    void EncenderSalida2();
    void ApagarSalida2();
    void EncenderSalida3();
    void ApagarSalida3();
    void ApagarSalidas();

    // Receive pump steps.
    bool BytesPendientes(std::uint32_t& n);
    bool LeerPuerto(std::uint32_t count);
    // Posts a code for every button pressed since the previous input frame. The first input frame after
    // construction only sets the reference, and the reference survives reconnects.
    void ProcesarTramas();

    // The dispatcher, once it exists; codes are dropped while there is none.
    void setDestinoComandos(TDestinoComandos* destino) { Destino.store(destino); }

private:
    void EnviarSalidas(std::uint8_t niveles, std::uint8_t mascara);

    AnsiString Archivo;
    std::uint32_t EntradasPrevias = 0xFFFFFFFFu; // pump thread only
    std::atomic<TDestinoComandos*> Destino{nullptr};
};

extern TKelCr* ControlExterno;
