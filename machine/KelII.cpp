/*
 * Turns machine operations into board frames and board frames into machine state. Commands that
 * depend on the configuration go through ArmarYEnviar, which reads the block under the device
 * lock, while fixed ones go through Simple. Calibration changes resend the whole configuration
 * through Reescribir. Incoming payloads reach ProcesarTrama, which either fills the next sample of
 * the ring or updates the block and marks which part of it has arrived.
 */
#include "machine/KelII.h"

#include "machine/KelIICodec.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"

#include <mutex>

namespace {
constexpr unsigned PausaConfig = 400;   // ms after commands 2 and 30
constexpr unsigned PausaGuardar = 4000; // ms after command 3
} // namespace

bool TKelII::Enviar(const TPayloadPlaca& p) {
    return Maquina.EnviarTrama(p);
}

bool TKelII::Simple(std::uint16_t codigo) {
    TPayloadPlaca p;
    TKelIICodec::Simple(p, codigo);
    return Enviar(p);
}

// The payload is built from the block under the device lock and sent once the lock is released.
template <class Armar> bool TKelII::ArmarYEnviar(Armar armar) {
    TPayloadPlaca p;
    {
        std::lock_guard g(Maquina.getBloqueo());
        // When the codec refuses the values, nothing is sent and the caller gets false.
        if (!armar(p, static_cast<const TConfigMaq&>(Maquina.getBloqueConfig()))) return false;
    }
    return Enviar(p);
}

bool TKelII::Detener() {
    return Simple(TKelIICodec::CodDetener);
}

bool TKelII::MoverVelocidad(double direccion, double velocidad) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        return TKelIICodec::MoverVelocidad(p, direccion, velocidad, c);
    });
}

bool TKelII::MoverAPosicion(double posicion, double velocidad, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        return TKelIICodec::MoverAPosicion(p, posicion, velocidad, velLimite, c);
    });
}

bool TKelII::MoverAFuerza(double fuerza, double tasa, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        return TKelIICodec::MoverAFuerza(p, fuerza, tasa, velLimite, c);
    });
}

bool TKelII::BuscarCero(double velocidad, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        return TKelIICodec::BuscarCero(p, velocidad, velLimite, c);
    });
}

bool TKelII::DetenerCiclado() {
    return Simple(TKelIICodec::CodDetenerCiclado);
}

bool TKelII::IrAReposo() {
    return Simple(TKelIICodec::CodIrAReposo);
}

bool TKelII::IniciarCiclado(double hz) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        // Differs from IniciarCicladoMedicion in the command code alone; both have the codec build
        // the frame from the frequency and the block.
        return TKelIICodec::Ciclado(p, TKelIICodec::CodIniciarCiclado, hz, c);
    });
}

bool TKelII::IniciarCicladoMedicion(double hz) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c) {
        return TKelIICodec::Ciclado(p, TKelIICodec::CodIniciarCicladoMedicion, hz, c);
    });
}

bool TKelII::EnviarConfig(const TConfigMaq& c) {
    TPayloadPlaca p;
    // The pause follows a frame that was handed over; a refused configuration or a failed send
    // returns at once.
    if (!TKelIICodec::Config(p, c) || !Enviar(p)) return false;
    Pausar(PausaConfig);
    return true;
}

// The machine's own block is not changed: the board's replies refresh it.
template <class Cambiar> bool TKelII::Reescribir(Cambiar cambiar) {
    // Held from the copy to the end of the pause in EnviarConfig, so the block cannot change
    // between being copied and being sent. Threads that need the device lock, including one
    // delivering frames to ProcesarTrama, wait at least those 400 ms.
    std::lock_guard g(Maquina.getBloqueo());
    // The frame carries the whole configuration, so sending before all of it has been received
    // would overwrite board settings with values that never came from the board.
    if (!Maquina.getConfigCompleta()) return false;
    TConfigMaq copia = Maquina.getBloqueConfig();
    cambiar(copia);
    return EnviarConfig(copia);
}

bool TKelII::setCalibFuerza(float ganancia, float offset) {
    return Reescribir([&](TConfigMaq& c) {
        c.GananciaFuerza = ganancia;
        c.OffsetFuerza = offset;
    });
}

bool TKelII::setCalibPosTrav(float escala) {
    return Reescribir([&](TConfigMaq& c) { c.EscalaPosTrav = escala; });
}

bool TKelII::setCalibPosAmort(float escala) {
    return Reescribir([&](TConfigMaq& c) { c.EscalaPosAmort = escala; });
}

bool TKelII::setCarreraMin(float carreraMin) {
    TPayloadPlaca p;
    TKelIICodec::SetCarreraMin(p, carreraMin);
    return Enviar(p);
}

bool TKelII::PedirCarreraMin() {
    TPayloadPlaca p;
    TKelIICodec::ConCero(p, TKelIICodec::CodPedirCarreraMin);
    if (!Enviar(p)) return false;
    Pausar(PausaConfig);
    return true;
}

bool TKelII::CargarConfigDefecto() {
    TPayloadPlaca p;
    TKelIICodec::ConCero(p, TKelIICodec::CodConfigDefecto);
    return Enviar(p);
}

bool TKelII::RecargarConfig() {
    return Simple(TKelIICodec::CodRecargarConfig);
}

bool TKelII::GuardarConfig() {
    // A failed send skips the four-second wait.
    if (!Simple(TKelIICodec::CodGuardarConfig)) return false;
    Pausar(PausaGuardar);
    return true;
}

void TKelII::ProcesarTrama(const std::uint8_t* p, std::size_t n) {
    // Four bytes is the least accepted here; longer layouts are checked further on, by the codec
    // or by the length test below.
    if (!p || n < 4) return;
    std::lock_guard g(Maquina.getBloqueo());
    if (placa::LeerU16(p, 0) == TKelIICodec::CodDatos) {
        // Read before decoding because the decoder needs to know whether this sample restarts the
        // time count.
        const bool reiniciar = Maquina.ReinicioTiempoPendiente();
        // Decodes straight into the slot at the ring's head, with the previous sample at hand. If
        // the frame is refused the head does not move, so the next frame reuses the slot, and a
        // pending time restart stays pending.
        if (!TKelIICodec::DecodificarDatos(p, n, Maquina.MuestraEnEscritura(), Maquina.UltimaMuestra(),
                                           reiniciar, Maquina.getBloqueConfig(), Maquina.getCalibLocal()))
            return;
        if (reiniciar) Maquina.TiempoReiniciado();
        // Publishes the sample, so it must come after the slot has been filled.
        Maquina.AvanzarMuestra();
        return;
    }
    if (!TKelIICodec::EsRespuesta(p, n)) return;
    // The reply is written into the block, and the returned bit tells which part it filled; those
    // bits are what Reescribir's completeness test relies on.
    const std::uint32_t bit = TKelIICodec::DecodificarRespuesta(p, n, Maquina.getBloqueConfig());
    Maquina.MarcarConfigRecibida(bit);
    if (bit == TKelIICodec::BitCtrlPos) Maquina.RegistrarCtrlPos();
    // The code alone is not enough: a reply shorter than 8 bytes is not registered as a received
    // minimum stroke.
    if (placa::LeerU16(p, 0) == TKelIICodec::CodCarreraMin && n >= 8) Maquina.RegistrarCarreraMin();
}
