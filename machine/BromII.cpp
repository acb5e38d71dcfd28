/*
 * Turns machine commands into payloads through the codec and hands them to the machine to send;
 * frames from the board come back through ProcesarTrama. Moves need the configuration block and
 * the local calibration, so they are built under the device lock, while plain commands carry a
 * code and need neither. Calibration changes send an edited copy of the block. A data frame fills
 * the next sample, and other frames are decoded into the block.
 */
#include "machine/BromII.h"

#include "machine/BromIICodec.h"
#include "machine/KelIICodec.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"

#include <mutex>

namespace {
constexpr unsigned PausaConfig = 400;   // ms after command 1
constexpr unsigned PausaGuardar = 4000; // ms after command 3
} // namespace

bool TBromII::Enviar(const TPayloadPlaca& p) {
    return Maquina.EnviarTrama(p);
}

// Built from the block and the local calibration under the device lock, sent once it is released.
template <class Armar> bool TBromII::ArmarYEnviar(Armar armar) {
    // Declared outside the locked scope so that it outlives the lock and can be sent after the
    // release.
    TPayloadPlaca p;
    {
        std::lock_guard g(Maquina.getBloqueo());
        // When the codec refuses the values the command ends here, with nothing sent.
        if (!armar(p, static_cast<const TConfigMaq&>(Maquina.getBloqueConfig()), Maquina.getCalibLocal()))
            return false;
    }
    return Enviar(p);
}

bool TBromII::Detener(int /*disp*/) {
    TPayloadPlaca p;
    TBromIICodec::Simple(p, TBromIICodec::CodDetener);
    return Enviar(p);
}

bool TBromII::MoverVelocidad(int /*disp*/, double direccion, double velocidad) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c, const TCalibLocal&) {
        return TBromIICodec::MoverVelocidad(p, direccion, velocidad, c);
    });
}

bool TBromII::MoverAPosicion(int /*disp*/, double posicion, double velocidad, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c, const TCalibLocal& cal) {
        return TBromIICodec::MoverAPosicion(p, posicion, velocidad, velLimite, c, cal);
    });
}

bool TBromII::MoverAFuerza(double fuerza, double tasa, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c, const TCalibLocal& cal) {
        return TBromIICodec::MoverAFuerza(p, fuerza, tasa, velLimite, c, cal);
    });
}

bool TBromII::BuscarCero(int /*disp*/, double velocidad, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TConfigMaq& c, const TCalibLocal&) {
        return TBromIICodec::BuscarCero(p, velocidad, velLimite, c);
    });
}

bool TBromII::EnviarConfig(const TConfigMaq& c) {
    TPayloadPlaca p;
    if (!TBromIICodec::Config(p, c) || !Enviar(p)) return false;
    Pausar(PausaConfig);
    return true;
}

// The machine's own block is not changed: the board's replies refresh it.
template <class Cambiar> bool TBromII::Reescribir(Cambiar cambiar) {
    std::lock_guard g(Maquina.getBloqueo());
    // The block is sent whole, so before every part has arrived the copy would carry values the
    // board never reported.
    if (!Maquina.getConfigCompleta()) return false;
    TConfigMaq copia = Maquina.getBloqueConfig();
    cambiar(copia);
    return EnviarConfig(copia);
}

bool TBromII::setCalibFuerza(int disp, int canal, float ganancia, float offset) {
    if (disp != 0 || canal != 0) return false;
    return Reescribir([&](TConfigMaq& c) {
        c.GananciaFuerza = ganancia;
        c.OffsetFuerza = offset;
    });
}

bool TBromII::setCalibPosTrav(float escala) {
    return Reescribir([&](TConfigMaq& c) { c.EscalaPosTrav = escala; });
}

bool TBromII::RecargarConfig(int /*disp*/) {
    TPayloadPlaca p;
    TBromIICodec::Simple(p, TBromIICodec::CodRecargarConfig);
    return Enviar(p);
}

bool TBromII::GuardarConfig(int /*disp*/) {
    TPayloadPlaca p;
    TBromIICodec::Simple(p, TBromIICodec::CodGuardarConfig);
    // A failed send returns at once; the 4000 ms wait is only for a command that went out.
    if (!Enviar(p)) return false;
    Pausar(PausaGuardar);
    return true;
}

void TBromII::ProcesarTrama(const std::uint8_t* p, std::size_t n) {
    if (!p || n < 4) return;
    std::lock_guard g(Maquina.getBloqueo());
    if (placa::LeerU16(p, 0) == TBromIICodec::CodDatos) {
        // Read before decoding and confirmed only after it succeeds, so a rejected frame leaves
        // the time restart pending for the next one.
        const bool reiniciar = Maquina.ReinicioTiempoPendiente();
        if (!TBromIICodec::DecodificarDatos(p, n, Maquina.MuestraEnEscritura(), Maquina.UltimaMuestra(),
                                            reiniciar, Maquina.getBloqueConfig(), Maquina.getCalibLocal()))
            return;
        if (reiniciar) Maquina.TiempoReiniciado();
        // Only a decoded sample moves the ring on; after a rejected frame the write position stays
        // where it was.
        Maquina.AvanzarMuestra();
        return;
    }
    // The returned bit tells the machine which part of the block has arrived; Reescribir refuses
    // to work until the block is complete.
    const std::uint32_t bit = TBromIICodec::DecodificarRespuesta(p, n, Maquina.getBloqueConfig());
    Maquina.MarcarConfigRecibida(bit);
    if (bit == TKelIICodec::BitCtrlPos) Maquina.RegistrarCtrlPos();
}
