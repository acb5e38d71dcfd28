/*
 * Carries out machine requests on a Brom III by building payloads with TBromIIICodec and handing
 * them to Maquina, and sorts received frames into Maquina's samples, channels and configuration
 * block. The two directions are linked: the scale, gain and offset that ProcesarTrama stores with
 * a sample are what the next motion command or table chunk converts with. The device lock guards
 * both the samples and the curve table. A curve is loaded by CargarTabla, continued by Sondear as
 * the board asks for data, and run by IniciarTabla.
 */
#include "machine/BromIII.h"

#include "machine/BromIIICodec.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

namespace {

constexpr unsigned PausaConfig = 400;   // ms after a set command
constexpr unsigned PausaGuardar = 4000; // ms after the store command

// The calibration of the newest data frame; all 0 while the ring is empty, which refuses the conversions.
TBromIIICodec::TCalibTrama CalibTrama(const TMuestraMaquina* m) {
    if (!m) return {0.0, 0.0, 0.0};
    return {m->PosTrav.Escala, m->Fuerza.Ganancia, m->Fuerza.Offset};
}

std::uint32_t PalabraCtrl(const TMuestraMaquina* m) {
    // With no sample the word reads as 0, so the board counts as neither busy nor asking for data.
    return m ? m->Ctrl.Palabra : 0;
}

} // namespace

bool TBromIII::Enviar(const TPayloadPlaca& p) {
    return Maquina.EnviarTrama(p);
}

// Built from the newest frame's calibration under the device lock, sent once it is released.
template <class Armar> bool TBromIII::ArmarYEnviar(Armar armar) {
    TPayloadPlaca p;
    {
        // The lock keeps ProcesarTrama from publishing a new sample while this one's calibration
        // is read. armar runs inside it, so it should do no more than fill the payload.
        std::lock_guard g(Maquina.getBloqueo());
        if (!armar(p, CalibTrama(Maquina.UltimaMuestra()))) return false;
    }
    return Enviar(p);
}

bool TBromIII::Configurar(const TPayloadPlaca& p, unsigned pausaMs) {
    // A payload that did not go out is not waited for. No lock is taken here, so the pause itself
    // does not hold up ProcesarTrama on another thread.
    if (!Enviar(p)) return false;
    Pausar(pausaMs);
    return true;
}

// ---- motion ----

bool TBromIII::Detener(int disp) {
    TPayloadPlaca p;
    // A stop needs no calibration, so it can go out before the first data frame and takes no
    // device lock here.
    TBromIIICodec::Simple(p, TBromIIICodec::CodDetener, disp);
    return Enviar(p);
}

bool TBromIII::MoverVelocidad(int disp, double direccion, double velocidad) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TBromIIICodec::TCalibTrama& t) {
        return TBromIIICodec::MoverVelocidad(p, disp, direccion, velocidad, t);
    });
}

// velLimite is dropped because this board's position payload holds only a target and a speed;
// MoverAFuerza is the move that sends a limit.
bool TBromIII::MoverAPosicion(int disp, double posicion, double velocidad, double /*velLimite*/) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TBromIIICodec::TCalibTrama& t) {
        return TBromIIICodec::MoverAPosicion(p, disp, posicion, velocidad, t);
    });
}

bool TBromIII::MoverAFuerza(double fuerza, double tasa, double velLimite) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TBromIIICodec::TCalibTrama& t) {
        return TBromIIICodec::MoverAFuerza(p, fuerza, tasa, velLimite, t);
    });
}

bool TBromIII::BuscarCero(int disp, double velocidad, double /*velLimite*/) {
    return ArmarYEnviar([&](TPayloadPlaca& p, const TBromIIICodec::TCalibTrama& t) {
        return TBromIIICodec::BuscarCero(p, disp, velocidad, t);
    });
}

// ---- curve table ----

bool TBromIII::CargarTabla(const float* posiciones, int n) {
    if (!posiciones || n <= 0) return false;
    // Checking, allocating and copying all finish before Tabla is replaced, so a refusal up to
    // that point leaves the download in progress untouched.
    if (!std::all_of(posiciones, posiciones + n, [](float v) { return std::isfinite(v); })) return false;
    std::unique_ptr<float[]> copia(new (std::nothrow) float[static_cast<std::size_t>(n)]);
    if (!copia) return false;
    std::memcpy(copia.get(), posiciones, sizeof(float) * static_cast<std::size_t>(n));
    std::lock_guard g(Maquina.getBloqueo());
    // Table, length and index change together under the lock; otherwise Sondear could apply the
    // old index to the new table.
    Tabla = std::move(copia);
    LargoTabla = n;
    SiguienteTabla = 0;
    // False here does not discard the new table: if the board is busy or no data frame has come
    // yet, it stays held and Sondear carries on once the board asks.
    return EnviarTabla();
}

// Called with the device lock held. The index moves only over chunks that went out, and the step stops at
// the first failure: a later chunk sent in its place would shift the board's table.
bool TBromIII::EnviarTabla() {
    if (!Tabla) return false;
    // Tested once per step: while the lock is held ProcesarTrama cannot publish a sample, so the
    // busy bit and the scale stay the same for all chunks of the step.
    if (PalabraCtrl(Maquina.UltimaMuestra()) & TBloqueCtrl::CtrlOcupada) return false;
    // A step carries up to 16 x 14 = 224 values, so a table of 500 goes out as 224, 224 and 52.
    for (int i = 0; i < TramosPorPaso && SiguienteTabla < LargoTabla; ++i)
        if (!EnviarTramoTabla()) return false;
    // The end command waits until the index reaches the end. If it fails, the index stays there,
    // so the next step skips the loop and sends the end command again.
    return SiguienteTabla < LargoTabla || FinTabla();
}

bool TBromIII::EnviarTramoTabla() {
    // The last chunk takes what is left: 52 remaining values go out as 14, 14, 14 and 10.
    const int n = std::min(TBromIIICodec::MaxValoresTramo, LargoTabla - SiguienteTabla);
    TPayloadPlaca p;
    if (!TBromIIICodec::TramoTabla(p, Tabla.get() + SiguienteTabla, n, CalibTrama(Maquina.UltimaMuestra())) ||
        !Enviar(p))
        return false;
    SiguienteTabla += n;
    return true;
}

bool TBromIII::FinTabla() {
    TPayloadPlaca p;
    TBromIIICodec::Simple(p, TBromIIICodec::CodFinTabla);
    return Enviar(p);
}

void TBromIII::Sondear() {
    std::lock_guard g(Maquina.getBloqueo());
    // The result can be ignored because a failed chunk is still the one at SiguienteTabla, and a
    // later pass sends it again while the board keeps asking.
    if (PalabraCtrl(Maquina.UltimaMuestra()) & TBloqueCtrl::CtrlPideTabla) EnviarTabla();
}

bool TBromIII::IniciarTabla(int disp) {
    {
        // The lock covers only the look at the table; the start command is sent after it is
        // released.
        std::lock_guard g(Maquina.getBloqueo());
        if (!Tabla || LargoTabla <= 0) return false;
    }
    TPayloadPlaca p;
    TBromIIICodec::Simple(p, TBromIIICodec::CodIniciarTabla, disp);
    return Enviar(p);
}

// ---- configuration ----

bool TBromIII::setConfDisp(int disp, std::uint16_t flags, std::uint16_t numero) {
    // Like the other setters, this only sends. The configuration block is not updated here but in
    // ProcesarTrama, when a reply is decoded into it.
    TPayloadPlaca p;
    TBromIIICodec::SetConfDisp(p, disp, flags, numero);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setCalibFuerza(int disp, int canal, float ganancia, float offset) {
    TPayloadPlaca p;
    TBromIIICodec::SetCalibFuerza(p, disp, canal, ganancia, offset);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setCalibPosTrav(float escala) {
    TPayloadPlaca p;
    TBromIIICodec::SetCalibPos(p, escala);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setFlagsFue(int disp, int canal, std::uint32_t flags) {
    TPayloadPlaca p;
    TBromIIICodec::SetFlagsFue(p, disp, canal, flags);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setFlagsPos(std::uint32_t flags) {
    TPayloadPlaca p;
    TBromIIICodec::SetFlagsPos(p, flags);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setFlagsCtrl(std::uint32_t flags) {
    TPayloadPlaca p;
    TBromIIICodec::SetFlagsCtrl(p, flags);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setCtrlPos(float tau, float errorFinal) {
    TPayloadPlaca p;
    TBromIIICodec::SetCtrlPos(p, tau, errorFinal);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setCtrlFue(float tau, float errorFinal, float corrDeltaT, float tauFiltro) {
    TPayloadPlaca p;
    TBromIIICodec::SetCtrlFue(p, tau, errorFinal, corrDeltaT, tauFiltro);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setRefDrive(float paso, float velMin, float velMax) {
    TPayloadPlaca p;
    TBromIIICodec::SetRefDrive(p, paso, velMin, velMax);
    return Configurar(p, PausaConfig);
}

bool TBromIII::setLimites(float posMin, float posMax, float fueRev, float fueFor) {
    TPayloadPlaca p;
    TBromIIICodec::SetLimites(p, posMin, posMax, fueRev, fueFor);
    return Configurar(p, PausaConfig);
}

bool TBromIII::CargarConfigDefecto(int disp) {
    TPayloadPlaca p;
    TBromIIICodec::Simple(p, TBromIIICodec::CodConfigDefecto, disp);
    return Configurar(p, PausaConfig);
}

bool TBromIII::RecargarConfig(int disp) {
    TPayloadPlaca p;
    TBromIIICodec::Simple(p, TBromIIICodec::CodRecargarConfig, disp);
    return Configurar(p, PausaConfig);
}

bool TBromIII::GuardarConfig(int disp) {
    TPayloadPlaca p;
    TBromIIICodec::Simple(p, TBromIIICodec::CodGuardarConfig, disp);
    return Configurar(p, PausaGuardar);
}

// ---- frames from the board ----

void TBromIII::ProcesarTrama(const std::uint8_t* p, std::size_t n) {
    std::lock_guard g(Maquina.getBloqueo());
    // The frame is decoded into the slot being written, with the newest published sample as
    // reference, and becomes the newest itself only through AvanzarMuestra. The decoder refuses a
    // frame before its first write, so other frames leave the slot as it was.
    if (TBromIIICodec::DecodificarDatos(p, n, Maquina.MuestraEnEscritura(), Maquina.UltimaMuestra(),
                                        Maquina.getCalibLocal())) {
        Maquina.AvanzarMuestra();
        return;
    }
    int canal = 0;
    std::uint32_t tiempo = 0, bits = 0;
    if (TBromIIICodec::DecodificarCanal(p, n, canal, tiempo, bits)) {
        Maquina.AgregarValorCanal(canal, tiempo, bits);
        return;
    }
    // What is neither data nor channel is tried as a configuration reply. The decoder returns the
    // code only when it stored the values, so a RespCtrlPos frame that is too short is not
    // registered.
    if (TBromIIICodec::DecodificarRespuesta(p, n, Maquina.getBloqueConfig()) == TBromIIICodec::RespCtrlPos)
        Maquina.RegistrarCtrlPos();
}
