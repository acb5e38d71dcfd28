/*
 * Plays a control board over a simulated link: it reads the program's commands, drives the
 * traverse and the shock actuator of Modelo, and sends a data frame each millisecond while the
 * port is open with DTR set. Avanzar, called by hand or by Marcha, splits time into PasoMs steps.
 * In a step, orders set the modes Trav and Amort, the Mover methods turn the modes into speeds,
 * the model steps, and the limits are checked before the frame is built. Cfg is the working
 * configuration and Guardada the stored one. The steps and helpers lock nothing and rely on their
 * caller holding M.
 */
#include "sim/SimKelII.h"

#include "sim/BytesPlaca.h"
#include "sim/ConfigPlacaComun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr std::uint32_t TicksPorMs = 100000; // board clock, 10 ns
constexpr double TicksCtrlPorMs = 5.0;       // control-loop ticks of 0.2 ms
// Phase-step counts per Hz, about 42,949.67: 0.05 Hz is 2147 counts and 25 Hz is 1,073,742, as in
// the defaults below.
constexpr double PasoFasePorHz = 4294967296.0 / 100000.0;
constexpr double RampaFrec = 20.0; // Hz/s, how fast the shock drive follows a new frequency
constexpr double FaseReposo = 1.5 * std::numbers::pi; // the lowest point of the stroke

using bytes_placa::Anexar;
using bytes_placa::Poner;
using bytes_placa::Tomar;

std::int32_t Redondear(double v) {
    // Clamped before rounding, so a value out of range saturates; lround and the cast give no
    // dependable result for one that does not fit.
    v = std::clamp(v, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(std::lround(v));
}

// The length each known command needs; 0 for a code the board does not know.
std::size_t LargoDe(std::uint16_t codigo) {
    // Lengths cover the whole payload, code included: command 53 reads its last value at offset
    // 12, so it needs 12 + 4 = 16. Longer payloads pass too. A new command must be given a length
    // here, or it is recorded but not carried out.
    switch (codigo) {
    case 2:
        return 124;
    case 3:
    case 4:
    case 50:
    case 100:
    case 105:
        return 4;
    case 5:
    case 10:
    case 30:
    case 52:
    case 101:
    case 102:
        return 8;
    case 61:
        return 12;
    case 53:
    case 55:
        return 16;
    default:
        return 0;
    }
}

} // namespace

TConfigPlacaKelII TConfigPlacaKelII::Defecto() {
    TConfigPlacaKelII c{};
    c.Ganancia = 1.0f;
    c.Offset = 0.0f;
    c.EscalaAmort = static_cast<float>(TSimKelII::ResolucionAmort);
    c.EscalaTrav = static_cast<float>(TSimKelII::ResolucionTrav);
    c.FlagsFue = 0x1;    // compression reads as a negative count
    c.FlagsPos = 0x2;    // absolute positioning
    c.FlagsCtrl = 0x7;   // compression moves down, force and position limits on
    c.FuerzaMax = 29377; // +-1,000 kgf
    c.FuerzaMin = -29377;
    c.LimPos1 = 480000; // 480 mm
    c.LimPos2 = 10000;  // 10 mm
    c.TauPos = 50;      // 10 ms
    c.ErrorPos = 10;    // 0.01 mm
    c.TauFue = 100;
    c.ErrorFue = 29; // 1 kgf
    c.CorrDeltaT = 5;
    c.TauFiltro = 25;
    c.EscalaVel = 1638.4f; // drive full scale 50 mm/s
    c.OrdenVelMax = 13107; // 40 mm/s
    c.OrdenVelMin = 3;
    c.PalabraAmort = 0x5A01;
    c.FactorError = 10;
    c.ErrorFrec = 2147;  // 0.05 Hz
    c.FrecPosic = 21475; // 0.5 Hz
    c.TauFrec = 2500;
    c.ErrorPorcFrec = 0.02f;
    c.EscalaFrec = static_cast<float>(16384.0 / (30.0 * PasoFasePorHz)); // drive full scale 30 Hz
    c.OrdenFrecMax = 1073742;                                            // 25 Hz
    c.OrdenFrecMin = 4295;                                               // 0.1 Hz
    c.CarreraMin = 1.0f;
    return c;
}

// Guardada is copied from Cfg, so Cfg has to be declared before it in the class. Until a zero is
// found, positions are counted from 0 mm.
TSimKelII::TSimKelII(std::string serie, const TModeloFisico::TParametros& fisica)
    : Link("KELII", std::move(serie)), Modelo(fisica), Cfg(TConfigPlacaKelII::Defecto()), Guardada(Cfg),
      RefCero(0.0) {}

TSimKelII::~TSimKelII() {
    // The free-running callback uses this object, so it is stopped before the members go.
    Parar();
}

void TSimKelII::Avanzar(double segundos) {
    // Held for the whole run, so another thread's getter sees the state between two calls and not
    // between two milliseconds of one.
    std::lock_guard g(M);
    for (auto n = Marcha.Debidos(segundos); n > 0; --n)
        PasoMs();
}

void TSimKelII::Arrancar(double factor) {
    Marcha.Arrancar([this](double segundos) { Avanzar(segundos); }, factor);
}

void TSimKelII::Parar() {
    // M is not taken here: the callback needs it in Avanzar, and waiting for the callback with M
    // held could block both.
    Marcha.Parar();
}

void TSimKelII::setEnviarDatos(bool on) {
    std::lock_guard g(M);
    EnviarDatosOn = on;
}

void TSimKelII::setResponderCarreraMin(bool on) {
    std::lock_guard g(M);
    ResponderCarreraMin = on;
}

std::uint32_t TSimKelII::getReloj() {
    std::lock_guard g(M);
    return Reloj;
}

void TSimKelII::setReloj(std::uint32_t ticks) {
    std::lock_guard g(M);
    Reloj = ticks;
}

TConfigPlacaKelII TSimKelII::getConfig() {
    std::lock_guard g(M);
    return Cfg;
}

// Changes the working configuration only. No reply goes out and the stored copy stays as it was,
// so command 4 still brings that one back.
void TSimKelII::setConfig(const TConfigPlacaKelII& c) {
    std::lock_guard g(M);
    Cfg = c;
}

TConfigPlacaKelII TSimKelII::getConfigGuardada() {
    std::lock_guard g(M);
    return Guardada;
}

std::vector<TOrdenKelII> TSimKelII::TomarOrdenes() {
    std::lock_guard g(M);
    // Orders still waiting on the link are carried out now, ahead of the next millisecond, so that
    // the list returned includes them.
    AtenderOrdenes();
    return std::exchange(Ordenes, {});
}

// ---- one millisecond of the board ----

void TSimKelII::PasoMs() {
    // First, so that on opening the configuration goes out ahead of the replies to this
    // millisecond's orders and of the first data frame.
    VigilarDtr();
    AtenderOrdenes();
    MoverTraversa();
    // Taken before the model steps: the rest test below needs the phase on both sides of the step.
    const double faseAntes = Modelo.getFase();
    MoverAmortiguador();
    Modelo.Paso(0.001);
    if (Amort == ModoAmort::AReposo) {
        const double fase = Modelo.getFase();
        // The phase starts over after a full turn, so a drop in its value also counts. From 4.70
        // (rest is about 4.71) both 4.72 and a wrapped 0.01 have crossed; from 5.00, 5.02 has not,
        // and neither has a wrapped 0.01, which has yet to come round to rest.
        const bool cruzo = faseAntes < FaseReposo ? (fase >= FaseReposo || fase < faseAntes)
                                                  : (fase >= FaseReposo && fase < faseAntes);
        // An actuator already at rest stops at once instead of making another turn. Setting the
        // phase to exactly FaseReposo is what makes this equality hold next time.
        if (cruzo || faseAntes == FaseReposo) {
            Modelo.setFase(FaseReposo);
            Modelo.setFrecuencia(0);
            Amort = ModoAmort::Parado;
        }
    }
    // Measured after the step, so the limits and the frame use the same force. MoverTraversa works
    // with the value of the millisecond before.
    UltimaFuerza = CuentaFuerza(Modelo.getFuerza());
    VigilarLimites();
    if (DtrAntes && EnviarDatosOn) EnviarDatos();
    // Unsigned, so it wraps after 2^32 / 100,000 = 42,949.67 ms, about 43 s.
    Reloj += TicksPorMs;
}

// The board sends its configuration when the program opens the port (DTR rises).
void TSimKelII::VigilarDtr() {
    const bool abierto = Link.port().isOpen() && Link.port().dtr();
    // Only the change from closed to open sends it; DtrAntes also tells PasoMs whether to send
    // data frames.
    if (abierto && !DtrAntes) EnviarConfig();
    DtrAntes = abierto;
}

void TSimKelII::AtenderOrdenes() {
    // Refused payloads are recorded as well, with Aceptada false, so the caller can see everything
    // the program wrote.
    for (const auto& p : Link.takePayloads()) {
        TOrdenKelII o = Leer(p);
        if (o.Aceptada) Ejecutar(o);
        Ordenes.push_back(std::move(o));
    }
}

TOrdenKelII TSimKelII::Leer(const std::vector<std::uint8_t>& p) {
    TOrdenKelII o;
    o.Payload = p;
    o.Largo = p.size();
    o.Codigo = Tomar<std::uint16_t>(p, 0);
    const std::size_t largo = LargoDe(o.Codigo);
    if (largo == 0 || p.size() < largo) return o;
    o.Aceptada = true;
    switch (o.Codigo) {
    case 10:
        o.CarreraMin = Tomar<float>(p, 4);
        break;
    case 52:
        o.Velocidad = Tomar<std::int32_t>(p, 4);
        break;
    case 53:
    case 55:
        o.Objetivo = Tomar<std::int32_t>(p, 4);
        o.PorTick = Tomar<float>(p, 8);
        o.LimiteDrive = Tomar<std::int32_t>(p, 12);
        break;
    case 61:
        o.PorTick = Tomar<float>(p, 4);
        o.LimiteDrive = Tomar<std::int32_t>(p, 8);
        break;
    case 101:
    case 102:
        o.PasoFase = Tomar<std::int32_t>(p, 4);
        break;
    default:
        break;
    }
    return o;
}

void TSimKelII::Ejecutar(const TOrdenKelII& o) {
    // Commands 2 to 5 answer with the full set of replies, so the program sees what the board now
    // holds. Only command 3 writes Guardada; the defaults of command 5 stay in the working copy
    // until they are stored.
    switch (o.Codigo) {
    case 2:
        LeerConfig(o.Payload);
        EnviarConfig();
        break;
    case 3:
        Guardada = Cfg;
        EnviarConfig();
        break;
    case 4:
        Cfg = Guardada;
        EnviarConfig();
        break;
    case 5:
        Cfg = TConfigPlacaKelII::Defecto();
        EnviarConfig();
        break;
    case 10:
        Cfg.CarreraMin = o.CarreraMin;
        break;
    case 30: {
        // With the reply turned off the order is still recorded as accepted; the program just gets
        // no answer.
        if (!ResponderCarreraMin) break;
        std::vector<std::uint8_t> b;
        Anexar(b, Cfg.CarreraMin);
        EnviarRespuesta(20, b);
        break;
    }
    case 50:
        DetenerTraversa();
        break;
    case 52:
        Iniciar(ModoTrav::Velocidad);
        // The sign gives the direction. Nothing in MoverTraversa ends this move: it runs until a
        // stop, another move or a limit.
        VelPorTick = PorTickDeDrive(o.Velocidad);
        break;
    case 53:
        Iniciar(ModoTrav::Posicion);
        Objetivo = o.Objetivo;
        // The slower of the two limits holds. The sign of PorTick is dropped because the direction
        // comes from the position error.
        LimitePorTick = std::min<double>(std::fabs(o.PorTick), PorTickDeDrive(o.LimiteDrive));
        break;
    case 55:
        Iniciar(ModoTrav::Fuerza);
        Objetivo = o.Objetivo;
        RampaPorTick = std::fabs(o.PorTick);
        // A ramp starts from the force measured now, so the set point does not jump; without a
        // ramp it goes straight to the target.
        Consigna = RampaPorTick > 0 ? UltimaFuerza : Objetivo;
        LimitePorTick = PorTickDeDrive(o.LimiteDrive);
        break;
    case 61:
        Iniciar(ModoTrav::BuscandoCero);
        LimitePorTick = std::min<double>(std::fabs(o.PorTick), PorTickDeDrive(o.LimiteDrive));
        break;
    case 100:
        // Stops wherever the stroke is, while command 105 runs on to the lowest point first.
        Amort = ModoAmort::Parado;
        Modelo.setFrecuencia(0);
        // Shown in the next data frame, which clears it. If no frames are being sent it stays set
        // until one is.
        Ack = true;
        break;
    case 101:
    case 102:
        FrecObjetivo = HzDePasoFase(o.PasoFase);
        // Compared before the target is capped; afterwards the two would be equal and the
        // saturation would not show.
        Saturada = FrecObjetivo > FrecMaxDrive();
        if (Saturada) FrecObjetivo = FrecMaxDrive();
        Amort = ModoAmort::Ciclando;
        Ack = true;
        break;
    case 105:
        Amort = ModoAmort::AReposo;
        Ack = true;
        break;
    default:
        break;
    }
}

// The whole configuration, at the offsets of command 2.
void TSimKelII::LeerConfig(const std::vector<std::uint8_t>& p) {
    TConfigPlacaKelII& c = Cfg;
    config_placa::LeerComun(p, c);
    // The fields from here on are this board's own, after the ones LeerComun fills. The last one,
    // 4 bytes at 120, makes up the 124 that LargoDe requires.
    c.EscalaVel = Tomar<float>(p, 76);
    c.OrdenVelMax = Tomar<std::int32_t>(p, 80);
    c.OrdenVelMin = Tomar<std::int32_t>(p, 84);
    c.FlagsAmort = Tomar<std::uint32_t>(p, 88);
    c.PalabraAmort = Tomar<std::uint16_t>(p, 92);
    c.FactorError = Tomar<std::uint16_t>(p, 94);
    c.ErrorFrec = Tomar<std::int32_t>(p, 96);
    c.FrecPosic = Tomar<std::int32_t>(p, 100);
    c.TauFrec = Tomar<std::int32_t>(p, 104);
    c.ErrorPorcFrec = Tomar<float>(p, 108);
    c.EscalaFrec = Tomar<float>(p, 112);
    c.OrdenFrecMax = Tomar<std::int32_t>(p, 116);
    c.OrdenFrecMin = Tomar<std::int32_t>(p, 120);
}

void TSimKelII::EnviarRespuesta(std::uint16_t codigo, const std::vector<std::uint8_t>& params) {
    std::vector<std::uint8_t> b;
    Anexar(b, codigo);
    // Two zero bytes after the code put the parameters at offset 4, where the orders carry theirs
    // too.
    Anexar(b, std::uint16_t{0});
    b.insert(b.end(), params.begin(), params.end());
    Link.sendFrame(b);
}

// The full set of configuration replies, calibration first: the program converts the others with it.
void TSimKelII::EnviarConfig() {
    const TConfigPlacaKelII& c = Cfg;
    for (const std::uint16_t codigo : {200, 210, 211})
        EnviarRespuesta(codigo, config_placa::RespuestaComun(codigo, c));
    std::vector<std::uint8_t> b;
    Anexar(b, c.FlagsAmort);
    EnviarRespuesta(212, b);
    // The buffer is reused, so it is emptied before each reply; otherwise that reply would begin
    // with the fields of the one before. The type of each field sets its width in the frame.
    b.clear();
    for (const std::uint16_t codigo : {220, 221, 222})
        EnviarRespuesta(codigo, config_placa::RespuestaComun(codigo, c));
    Anexar(b, c.EscalaVel);
    Anexar(b, c.OrdenVelMax);
    Anexar(b, c.OrdenVelMin);
    EnviarRespuesta(223, b);
    b.clear();
    Anexar(b, c.PalabraAmort);
    Anexar(b, c.FactorError);
    Anexar(b, c.ErrorFrec);
    Anexar(b, c.FrecPosic);
    EnviarRespuesta(230, b);
    b.clear();
    Anexar(b, c.TauFrec);
    Anexar(b, c.ErrorPorcFrec);
    EnviarRespuesta(231, b);
    b.clear();
    Anexar(b, c.EscalaFrec);
    Anexar(b, c.OrdenFrecMax);
    Anexar(b, c.OrdenFrecMin);
    EnviarRespuesta(232, b);
}

// ---- traverse ----

double TSimKelII::PorTickDeDrive(std::int32_t orden) const {
    // Drive counts to position counts per control tick: 13107 at the default scale of 1638.4 is
    // about 8, which at 0.001 mm and 5,000 ticks a second is 40 mm/s. A scale of zero gives no
    // speed instead of a division by zero.
    return Cfg.EscalaVel != 0.0f ? orden / static_cast<double>(Cfg.EscalaVel) : 0.0;
}

double TSimKelII::FrecMaxDrive() const {
    // Undoes the default's formula, 16384 / (30 · PasoFasePorHz), and so gives back 30 Hz. With a
    // scale of zero or less the result is 0, which holds a cycling order at 0 Hz.
    return Cfg.EscalaFrec > 0.0f ? 16384.0 / (Cfg.EscalaFrec * PasoFasePorHz) : 0.0;
}

std::int32_t TSimKelII::CuentaTrav() const {
    // Counts run from RefCero: with the zero at 10 mm, a traverse at 110 mm reads 100,000, or
    // -100,000 when inverted.
    const double signo = (Cfg.FlagsPos & 0x1) ? -1.0 : 1.0;
    return Redondear(signo * (Modelo.getPosTrav() - RefCero) / ResolucionTrav);
}

double TSimKelII::SignoFuerza() const {
    return (Cfg.FlagsFue & 0x1) ? -1.0 : 1.0;
}

std::int16_t TSimKelII::CuentaFuerza(double kgf) const {
    // Saturates at the 16-bit range instead of wrapping to the opposite sign. By the default
    // limits 1,000 kgf is 29,377 counts, so the range ends near 1,115 kgf.
    return static_cast<std::int16_t>(
        std::clamp(Redondear(SignoFuerza() * kgf / KgfPorCuenta), -32768, 32767));
}

void TSimKelII::Iniciar(ModoTrav m) {
    Trav = m;
    // Every accepted move shows in its first frames, a move of no length included.
    FramesMovimiento = kFramesMovimientoMin;
}

void TSimKelII::DetenerTraversa() {
    // FramesMovimiento is left alone, so a move that ends in the millisecond it began is still
    // reported as moving for its first frames.
    Trav = ModoTrav::Parado;
    Modelo.setVelocidadTrav(0);
}

void TSimKelII::MoverTraversa() {
    const double signoCuenta = (Cfg.FlagsPos & 0x1) ? -1.0 : 1.0;
    // Takes a speed in the direction of the count and turns it into the model's direction, which
    // is the opposite when the position is inverted.
    auto mover = [&](double cuentasPorTick) {
        Modelo.setVelocidadTrav(signoCuenta * MmPorSegundo(cuentasPorTick));
    };
    switch (Trav) {
    case ModoTrav::Parado:
        Modelo.setVelocidadTrav(0);
        break;
    case ModoTrav::Velocidad:
        mover(VelPorTick);
        break;
    case ModoTrav::Posicion: {
        const double error = static_cast<double>(Objetivo) - CuentaTrav();
        if (std::fabs(error) <= std::max(Cfg.ErrorPos, 1)) {
            DetenerTraversa();
            break;
        }
        // Speed in proportion to the distance left, up to the limit. With TauPos 50 and a limit of
        // 8 counts per tick, an error of 1,000 asks for 20 and gets 8; below 400 counts (0.4 mm)
        // the traverse slows down. The max keeps a TauPos of 0 from dividing by zero.
        mover(std::clamp(error / std::max(Cfg.TauPos, 1), -LimitePorTick, LimitePorTick));
        break;
    }
    case ModoTrav::Fuerza: {
        // One millisecond holds five control ticks, so a ramp of 2 counts per tick moves the set
        // point by 10. The clamp makes the last, shorter step land on Objetivo, which the end test
        // relies on.
        const double paso = RampaPorTick * TicksCtrlPorMs;
        Consigna = RampaPorTick > 0 ? Consigna + std::clamp(Objetivo - Consigna, -paso, paso) : Objetivo;
        const double error = Consigna - UltimaFuerza;
        // Both conditions are needed: a ramp starts at the measured force, so the error alone
        // would end the move before it had begun.
        if (Consigna == Objetivo && std::fabs(error) <= std::max(Cfg.ErrorFue, 1)) {
            DetenerTraversa();
            break;
        }
        // More compression needs the traverse lower; compression counts down with the force reversed.
        Modelo.setVelocidadTrav(-SignoFuerza() * MmPorSegundo(std::clamp(error / std::max(Cfg.TauFue, 1),
                                                                         -LimitePorTick, LimitePorTick)));
        break;
    }
    case ModoTrav::BuscandoCero:
        // Tested before moving, so a search that starts on the switch ends at once.
        if (Modelo.CeroActivo()) {
            // From here the count reads 0 at this position, and the position limits come into
            // force.
            RefCero = Modelo.getPosTrav();
            CeroLocalizado = true;
            DetenerTraversa();
            break;
        }
        // Toward the end the zero is configured at.
        Modelo.setVelocidadTrav(((Cfg.FlagsPos & 0x4) ? 1.0 : -1.0) * MmPorSegundo(LimitePorTick));
        break;
    }
}

void TSimKelII::VigilarLimites() {
    // Rebuilt every millisecond. The end bits last as long as the switch is active, but position
    // and force bits show only in the millisecond that stops the traverse, since a stopped one
    // returns early below.
    LimitesActivos = 0;
    if (Modelo.FinInferiorActivo()) LimitesActivos |= CtrlFinInferior;
    if (Modelo.FinSuperiorActivo()) LimitesActivos |= CtrlFinSuperior;
    if (Trav == ModoTrav::Parado) return;
    // The commanded direction: at a mechanical end the traverse stands still while the drive still pushes.
    const double v = Modelo.getVelOrdenTrav();
    // Each limit stops only the direction that leads further into it, so the traverse can be
    // driven back out.
    const bool bajando = v < 0;
    const bool subiendo = v > 0;
    std::uint32_t paran = 0;
    if (bajando && Modelo.FinInferiorActivo()) paran |= CtrlFinInferior;
    if (subiendo && Modelo.FinSuperiorActivo()) paran |= CtrlFinSuperior;
    // Position limits in counts, once the zero is known; the count grows upward unless inverted.
    if ((Cfg.FlagsCtrl & 0x4) && CeroLocalizado) {
        const double vCuenta = ((Cfg.FlagsPos & 0x1) ? -1.0 : 1.0) * v;
        const std::int32_t c = CuentaTrav();
        // With the default limits, at 480,000 counts a move up is stopped and a move down goes on;
        // at 10,000 it is the other way round.
        if (vCuenta > 0 && c >= Cfg.LimPos1) paran |= CtrlLimPosArriba;
        if (vCuenta < 0 && c <= Cfg.LimPos2) paran |= CtrlLimPosAbajo;
    }
    // Force limits on the compression axis: moving down presses harder.
    if (Cfg.FlagsCtrl & 0x2) {
        const double signo = SignoFuerza();
        const double compresion = signo * UltimaFuerza;
        // A reversed force swaps the two limits: the default 29377 becomes -29377 on this axis.
        // Taking the larger and the smaller puts them back in order whatever the sign.
        const double a = signo * Cfg.FuerzaMax, b = signo * Cfg.FuerzaMin;
        if (bajando && compresion >= std::max(a, b)) paran |= CtrlLimFueAbajo;
        if (subiendo && compresion <= std::min(a, b)) paran |= CtrlLimFueArriba;
    }
    if (!paran) return;
    // The frame that reports the stop still says which way the stopped move went.
    LimitesActivos |= paran | (bajando ? CtrlBajando : CtrlSubiendo);
    DetenerTraversa();
}

// ---- shock actuator ----

void TSimKelII::MoverAmortiguador() {
    switch (Amort) {
    case ModoAmort::Parado:
        Modelo.setFrecuencia(0);
        break;
    case ModoAmort::Ciclando: {
        const double f = Modelo.getFrecuencia();
        // 20 Hz/s is 0.02 Hz a millisecond, so reaching 10 Hz from rest takes 500 ms.
        const double paso = RampaFrec * 0.001;
        Modelo.setFrecuencia(f + std::clamp(FrecObjetivo - f, -paso, paso));
        break;
    }
    case ModoAmort::AReposo: {
        const double f = HzDePasoFase(Cfg.FrecPosic);
        // With a frequency of zero the stroke would never get to its rest point, so 0.5 Hz stands
        // in.
        Modelo.setFrecuencia(f > 0 ? f : 0.5);
        break;
    }
    }
}

// ---- data frame ----

std::uint32_t TSimKelII::getPalabraCtrl() {
    std::lock_guard g(M);
    return PalabraCtrl();
}

void TSimKelII::LocalizarCero() {
    std::lock_guard g(M);
    // The traverse does not move: only the origin of the count changes, to the model's switch
    // position.
    RefCero = Modelo.getParametros().PosCeroSwitch;
    CeroLocalizado = true;
}

void TSimKelII::setBitsForzados(std::uint32_t bits) {
    std::lock_guard g(M);
    // Other bits are dropped, so forcing cannot fake a movement or a limit.
    BitsForzados = bits & (CtrlVelMinima | CtrlFinCeroLibre);
}

std::uint32_t TSimKelII::PalabraCtrl() const {
    std::uint32_t w = LimitesActivos | BitsForzados;
    // The frame count keeps this bit on after a very short move; the direction bits below need the
    // traverse still under way.
    if (Trav != ModoTrav::Parado || FramesMovimiento > 0) w |= CtrlMoviendo;
    if (Trav != ModoTrav::Parado && Modelo.getVelOrdenTrav() < 0) w |= CtrlBajando;
    if (Trav != ModoTrav::Parado && Modelo.getVelOrdenTrav() > 0) w |= CtrlSubiendo;
    if (Trav == ModoTrav::Fuerza) w |= CtrlFuerza;
    if (Modelo.CeroActivo()) w |= CtrlCero;
    return w;
}

std::uint32_t TSimKelII::getEstadoCiclado() {
    std::lock_guard g(M);
    return EstadoCiclado();
}

std::uint32_t TSimKelII::EstadoCiclado() const {
    std::uint32_t w = 0;
    if (Ack) w |= CicAck;
    if (Amort != ModoAmort::Parado) w |= CicMoviendo;
    if (Amort == ModoAmort::AReposo) w |= CicPosicionando;
    // While the drive ramps to a new frequency. At the default tolerance of about 0.05 Hz the bit
    // clears in the last few milliseconds of the ramp.
    if (Amort == ModoAmort::Ciclando &&
        std::fabs(Modelo.getFrecuencia() - FrecObjetivo) > HzDePasoFase(Cfg.ErrorFrec))
        w |= CicNoEstable;
    if (Saturada && Amort == ModoAmort::Ciclando) w |= CicSaturada;
    return w;
}

std::uint16_t TSimKelII::getEstadoPos() {
    std::lock_guard g(M);
    return EstadoPos();
}

std::uint16_t TSimKelII::EstadoPos() const {
    return CeroLocalizado ? PosCeroLocalizado : 0;
}

std::int32_t TSimKelII::getCuentaTrav() {
    std::lock_guard g(M);
    return CuentaTrav();
}

void TSimKelII::EnviarDatos() {
    // Bytes that no Poner call below writes go out as 0.
    std::uint8_t f[60] = {};
    Poner<std::uint16_t>(f, 0, 151);
    Poner<std::uint32_t>(f, 8, Reloj);
    Poner<std::int16_t>(f, 14, UltimaFuerza);
    Poner<std::uint16_t>(f, 16, EstadoPos());
    const std::int32_t cuenta = CuentaTrav();
    Poner<std::int32_t>(f, 20, cuenta);
    Poner<std::uint32_t>(f, 24, Reloj);
    Poner<std::uint32_t>(f, 28, PalabraCtrl());
    // The target for a position move and the ramped set point for a force move; otherwise the
    // position count is repeated.
    const std::int32_t valor = Trav == ModoTrav::Posicion ? Objetivo
                               : Trav == ModoTrav::Fuerza ? Redondear(Consigna)
                                                          : cuenta;
    Poner<std::int32_t>(f, 32, valor);
    const double signoAmort = (Cfg.FlagsAmort & 0x1) ? -1.0 : 1.0;
    Poner<std::int32_t>(f, 40, Redondear(signoAmort * Modelo.getPosAmort() / ResolucionAmort));
    Poner<std::uint32_t>(f, 44, Reloj);
    Poner<std::uint32_t>(f, 48, EstadoCiclado());
    Poner<std::uint32_t>(f, 52,
                         static_cast<std::uint32_t>(std::lround(Modelo.getFrecuencia() * PasoFasePorHz)));
    Poner<std::uint32_t>(f, 56,
                         static_cast<std::uint32_t>(std::lround(Modelo.getCarrera() / ResolucionAmort)));
    Link.sendFrame(f, sizeof f);
    // Cleared only after the frame has gone, so each acknowledgement shows in one frame. Orders
    // that arrive before the same frame share it.
    Ack = false;
    // Counts frames sent, not milliseconds: with data turned off the count waits, and the move
    // still shows once frames resume.
    if (FramesMovimiento > 0) --FramesMovimiento;
}
