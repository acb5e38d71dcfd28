/*
 * Switches the box's lamps and turns its button frames into command codes. Lamp calls meet in
 * EnviarSalidas, which sends under the device lock. In the other direction bytes are moved into
 * the link's ring by LeerPuerto, and ProcesarTramas then cuts frames from it, compares each with
 * the previous input state and posts the new presses.
 */
#include "machine/KelCr.h"

#include "machine/KelCrCodec.h"
#include "records/SafeSave.h"

#include <cstdio>
#include <cstring>
#include <mutex>

TKelCr* ControlExterno = nullptr;

TKelCr::TKelCr(const AnsiString& directorio) : Archivo(directorio + "KelCr" + ".cfg") {
    FijarModelos(ModelosKelCr, BaudiosKelCr, CantModelosKelCr, PrimerModeloKelCr);
    ApagarSalidas();
}

TKelCr::~TKelCr() {
    ApagarSalidas();
    Desconectar();
}

void TKelCr::CfgPorDefecto() {
    std::lock_guard g(Bloqueo);
    std::memset(&Param, 0, sizeof Param);
    Param.Modo = TParamConexion::ModoFtdi;
    Param.Baudios = BaudiosKelCr[0];
    Param.setDescripcion(ModelosKelCr[0]);
}

bool TKelCr::GuardarCfg() {
    std::lock_guard g(Bloqueo);
    return GuardarSeguro(Archivo, [this](std::FILE* f) { return EscribirBytes(f, &Param, sizeof Param); });
}

bool TKelCr::CargarCfg() {
    // Read into a local record first, so a short file cannot leave the live parameters half
    // overwritten.
    TParamConexion leido;
    bool ok = false;
    if (std::FILE* f = AbrirParaLeer(Archivo)) {
        ok = LeerBytes(f, &leido, sizeof leido);
        std::fclose(f);
    }
    if (!ok) {
        CfgPorDefecto();
        return false;
    }
    setParamConexion(leido);
    return true;
}

// The mask confines the change to the named outputs: levels 0x02 with mask 0x02 light lamp 1 and
// leave the other three as they are.
void TKelCr::EnviarSalidas(std::uint8_t niveles, std::uint8_t mascara) {
    std::uint8_t payload[TKelCrCodec::LargoSalidas];
    TKelCrCodec::ArmarSalidas(niveles, mascara, payload);
    std::lock_guard g(Bloqueo);
    Comu.EnviarTrama(payload, sizeof payload);
}

void TKelCr::EncenderSalida0() {
    EnviarSalidas(0x01, 0x01);
}
void TKelCr::ApagarSalida0() {
    EnviarSalidas(0x00, 0x01);
}
void TKelCr::EncenderSalida1() {
    EnviarSalidas(0x02, 0x02);
}
void TKelCr::ApagarSalida1() {
    EnviarSalidas(0x00, 0x02);
}
void TKelCr::EncenderSalida2() {
    EnviarSalidas(0x04, 0x04);
}
void TKelCr::ApagarSalida2() {
    EnviarSalidas(0x00, 0x04);
}
void TKelCr::EncenderSalida3() {
    EnviarSalidas(0x08, 0x08);
}
void TKelCr::ApagarSalida3() {
    EnviarSalidas(0x00, 0x08);
}
void TKelCr::ApagarSalidas() {
    EnviarSalidas(0x00, TKelCrCodec::TodasLasSalidas);
}

bool TKelCr::BytesPendientes(std::uint32_t& n) {
    std::lock_guard g(Bloqueo);
    return Comu.BytesPendientes(n);
}

bool TKelCr::LeerPuerto(std::uint32_t count) {
    std::lock_guard g(Bloqueo);
    return Comu.LeerPuerto(count);
}

void TKelCr::ProcesarTramas() {
    // No device lock: the link's own lock guards its ring, and the reference inputs are the pump's alone.
    std::uint8_t trama[TComu::LargoMaxRecibido];
    std::uint8_t largo = 0;
    while (Comu.ExtraerTrama(trama, largo)) {
        std::uint8_t activas = 0;
        if (!TKelCrCodec::LeerEntradas(trama, largo, activas)) continue;
        // The initial reference casts to 0xFF, and (activas ^ 0xFF) & activas is 0, so a button
        // already held at the first frame posts nothing. Later, 0x01 followed by 0x03 yields 0x02,
        // the second button alone.
        const std::uint8_t pulsadas =
            TKelCrCodec::Pulsadas(activas, static_cast<std::uint8_t>(EntradasPrevias));
        EntradasPrevias = activas;
        std::uint8_t codigos[8];
        const int n = TKelCrCodec::CodigosAPostear(pulsadas, codigos);
        for (int i = 0; i < n; ++i) {
            // The pointer is loaded once per code, so the null test and the call see the same
            // destination even if another thread replaces it.
            if (TDestinoComandos* d = Destino.load()) d->setComando(codigos[i]);
            // The lamps go off here even when no dispatcher is installed.
            if (codigos[i] == TKelCrCodec::CodigoDetenerTodo) ApagarSalidas();
        }
    }
}
