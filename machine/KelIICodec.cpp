/*
 * Converts physical values into the Kel II board's byte payloads, and its replies and data frames
 * back into physical values, in static functions that keep nothing between calls. A TConfigMaq
 * supplies the scales both ways: encoders divide by them, decoders multiply. A false result means
 * the payload in p must not be used, even if part of it was written. Replies fill the block group
 * by group, and the calibration and position flags must already be there when limits, control or
 * drive replies are decoded. Data frames are then read with that block, the local calibration and
 * the previous sample.
 */
#include "machine/KelIICodec.h"

#include <cmath>
#include <utility>

using namespace placa;

namespace {

constexpr double SegundosPorTick10ns = 1e-8;
constexpr double HzPorPasoFase = 25000.0 / 1073741824.0; // 2^-30 x 25,000
constexpr double TicksCtrlFrecPorSegundo = 25000.0;      // frequency-control tick of 40 us
constexpr double SegundosPorTick = 0.0002;               // control-loop tick

// Parameters of a reply start at byte 4.
constexpr std::size_t P = 4;

// Takes the optional straight from a conversion, so a refused value becomes false with nothing
// written at o and the encoders can chain their fields with &&.
bool Poner32(TPayloadPlaca& p, std::size_t o, std::optional<std::int32_t> v) {
    if (!v) return false;
    p.PonerI32(o, *v);
    return true;
}

// The narrowing cast loses nothing because the callers clamp to Min16..Max16 before handing the
// value over.
bool Poner16(TPayloadPlaca& p, std::size_t o, std::optional<std::int32_t> v) {
    if (!v) return false;
    p.PonerI16(o, static_cast<std::int16_t>(*v));
    return true;
}

// Kgf per force count, with the sign of the gain kept. A gain of 0 gives 0, which the encoders
// test before dividing by it.
double FactorFuerza(const TConfigMaq& c) {
    return c.GananciaFuerza * TKelIICodec::KgfPorCuenta;
}

} // namespace

void TKelIICodec::Simple(TPayloadPlaca& p, std::uint16_t codigo) {
    p.Iniciar(codigo, 0, 4);
}

void TKelIICodec::ConCero(TPayloadPlaca& p, std::uint16_t codigo) {
    p.Iniciar(codigo, 0, 8);
}

void TKelIICodec::SetCarreraMin(TPayloadPlaca& p, float carreraMin) {
    p.Iniciar(CodSetCarreraMin, 0, 8);
    p.PonerF32(4, carreraMin);
}

std::optional<std::int32_t> TKelIICodec::OrdenDrive(double velocidad, const TConfigMaq& c) {
    // The division below would give infinity or NaN while no maximum speed is known, so the order
    // is refused first.
    if (c.VelMaxVari == 0.0) return std::nullopt;
    const double orden = EscalaDrive / c.VelMaxVari * velocidad;
    // This has to come before the cap: a NaN compares false with MaxDrive and would otherwise be
    // sent as the highest drive command.
    if (std::isnan(orden)) return std::nullopt;
    // With VelMaxVari 500, a speed of 100 gives 3276.8 and is sent as 3276, while 490 gives about
    // 16,056 and is held at 15,564.
    return Truncado(orden < MaxDrive ? orden : MaxDrive);
}

bool TKelIICodec::MoverVelocidad(TPayloadPlaca& p, double direccion, double velocidad, const TConfigMaq& c) {
    // Written as a negated >= so that a NaN speed is refused together with the negative ones; the
    // direction is tested apart because it can rightly be negative.
    if (!(velocidad >= 0.0) || std::isnan(direccion)) return false;
    const auto orden = OrdenDrive(velocidad, c);
    if (!orden) return false;
    p.Iniciar(CodMoverVelocidad, 0, 8);
    // The direction is applied after the cap, so both ways share the same limit: order 3276 with
    // direction -1 is sent as -3276.
    return Poner32(p, 4, Truncado(direccion * *orden));
}

// The target keeps the sign of the scale, while the speed is a magnitude in counts per control
// tick and uses its absolute value. With a scale of -0.01 mm per count, 25 mm becomes -2500 counts
// and 50 mm/s becomes 50 x 0.0002 / 0.01 = 1 count per tick. The limit speed goes out as a drive
// command, not in counts.
bool TKelIICodec::MoverAPosicion(TPayloadPlaca& p, double posicion, double velocidad, double velLimite,
                                 const TConfigMaq& c) {
    if (!(velocidad >= 0.0) || !(velLimite >= 0.0) || c.EscalaPosTrav == 0.0) return false;
    const auto limite = OrdenDrive(velLimite, c);
    if (!limite) return false;
    p.Iniciar(CodMoverAPosicion, 0, 16);
    p.PonerF32(8, Real32(velocidad * SegundosPorTick / std::fabs(c.EscalaPosTrav)));
    p.PonerI32(12, *limite);
    return Poner32(p, 4, Truncado(posicion / c.EscalaPosTrav, -Max30, Max30));
}

// The offset is removed before dividing, the inverse of DecodificarFuerza. At gain 1 and offset 0,
// 50 kgf is 1468.9 counts, sent as 1468, and 10 kgf/s is about 0.0588 counts per tick. The target
// is held to 16 bits, the width in which the data frame carries force.
bool TKelIICodec::MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                               const TConfigMaq& c) {
    const double f = FactorFuerza(c);
    if (!(tasa >= 0.0) || !(velLimite >= 0.0) || f == 0.0) return false;
    const auto limite = OrdenDrive(velLimite, c);
    if (!limite) return false;
    p.Iniciar(CodMoverAFuerza, 0, 16);
    p.PonerF32(8, Real32(tasa * SegundosPorTick / std::fabs(f)));
    p.PonerI32(12, *limite);
    return Poner32(p, 4, Truncado((fuerza - c.OffsetFuerza) / f, Min16, Max16));
}

// Shares the speed and limit conversions of MoverAPosicion but has no target, so the speed sits at
// byte 4 and the limit at byte 8.
bool TKelIICodec::BuscarCero(TPayloadPlaca& p, double velocidad, double velLimite, const TConfigMaq& c) {
    if (!(velocidad >= 0.0) || !(velLimite >= 0.0) || c.EscalaPosTrav == 0.0) return false;
    const auto limite = OrdenDrive(velLimite, c);
    if (!limite) return false;
    p.Iniciar(CodBuscarCero, 0, 12);
    p.PonerF32(4, Real32(velocidad * SegundosPorTick / std::fabs(c.EscalaPosTrav)));
    p.PonerI32(8, *limite);
    return true;
}

bool TKelIICodec::Ciclado(TPayloadPlaca& p, std::uint16_t codigo, double hz, const TConfigMaq& c) {
    // A NaN fails both comparisons and is refused along with frequencies outside the configured
    // range; the two bounds themselves are accepted.
    if (!(hz >= c.OrdenFrecMin && hz <= c.OrdenFrecMax)) return false;
    p.Iniciar(codigo, 0, 8);
    // Hz x 4e-5 x 2^30, the phase step of the board's 100 kHz oscillator.
    return Poner32(p, 4, Truncado(hz * 4e-5 * 1073741824.0));
}

bool TKelIICodec::Config(TPayloadPlaca& p, const TConfigMaq& c) {
    // These four are divisors in the helpers below. Testing them together refuses a block that is
    // still partly empty before p is touched.
    if (FactorFuerza(c) == 0.0 || c.EscalaPosTrav == 0.0 || c.VelMaxVari == 0.0 || c.FrecMaxVari == 0.0)
        return false;
    p.Iniciar(CodConfig, 0, LargoConfig);
    // Raw fields go in first and the helpers fill the converted ones at fixed offsets. Bytes 20 to
    // 27 are not written here and stay as Iniciar leaves them.
    p.PonerF32(4, c.GananciaFuerza);
    p.PonerF32(8, c.OffsetFuerza);
    p.PonerF32(12, c.EscalaPosAmort);
    p.PonerF32(16, c.EscalaPosTrav);
    p.PonerU32(28, c.FlagsFue);
    p.PonerU32(32, c.FlagsPos);
    p.PonerU32(36, c.FlagsCtrl);
    p.PonerU32(88, c.FlagsAmort);
    // The chain stops at the first group with a value that cannot be converted, leaving the later
    // offsets unfilled.
    return CodificarLimites(p, c) && CodificarCtrlPos(p, c) && CodificarCtrlFue(p, c) &&
           CodificarRefDrive(p, c) && CodificarFrecAmort(p, c) && CodificarCtrlFrec(p, c) &&
           CodificarFrecVari(p, c);
}

bool TKelIICodec::CodificarLimites(TPayloadPlaca& p, const TConfigMaq& c) {
    // The block holds force limits as magnitudes and the board wants signed counts. With gain 1,
    // offset 0, forward 1000 and reverse 500 kgf, the counts are 29,377 and -14,689. A negative
    // gain flips both sigma and f, so with no offset the forward count stays positive.
    const double f = FactorFuerza(c);
    const double sigma = c.GananciaFuerza < 0 ? -1.0 : 1.0;
    const double s = std::fabs(c.EscalaPosTrav);
    // With the zero at the upper end the board counts downward from it: both limits negated and exchanged.
    const bool ceroArriba = c.FlagsPos & 0x4;
    // With a scale of 0.01 and limits of 10 and 200 mm the pair is 20,000 and 1,000; with the zero
    // at the upper end it is -1,000 and -20,000.
    const double primero = ceroArriba ? -c.LimitPosMin / s : c.LimitPosMax / s;
    const double segundo = ceroArriba ? -c.LimitPosMax / s : c.LimitPosMin / s;
    return Poner16(p, 40, Redondeado((sigma * c.LimitFueFor - c.OffsetFuerza) / f, Min16, Max16)) &&
           Poner16(p, 42, Redondeado((-sigma * c.LimitFueRev - c.OffsetFuerza) / f, Min16, Max16)) &&
           Poner32(p, 44, Redondeado(primero, -Max30, Max30)) &&
           Poner32(p, 48, Redondeado(segundo, -Max30, Max30));
}

bool TKelIICodec::CodificarCtrlPos(TPayloadPlaca& p, const TConfigMaq& c) {
    // Seconds become control ticks held within 10 to 50,000, that is 2 ms to 10 s: 0.05 s is 250
    // ticks.
    return Poner32(p, 52, Redondeado(c.CtrlPos_Tau * TicksPorSegundo, 10, 50000)) &&
           Poner32(p, 56, Redondeado(c.CtrlPos_ErrorFinal / std::fabs(c.EscalaPosTrav), -Max30, Max30));
}

bool TKelIICodec::CodificarCtrlFue(TPayloadPlaca& p, const TConfigMaq& c) {
    // Three times in control ticks, each with its own range, and one force in counts. The
    // correction interval tops out at 1,023 ticks, or 204.6 ms, and neither it nor the filter can
    // reach 0.
    return Poner32(p, 60, Redondeado(c.CtrlFue_Tau * TicksPorSegundo, 10, 50000)) &&
           Poner32(p, 64, Redondeado(c.CtrlFue_ErrorFinal / std::fabs(FactorFuerza(c)), Min16, Max16)) &&
           Poner32(p, 68, Redondeado(c.CtrlFue_CorrDeltaT * TicksPorSegundo, 1, 1023)) &&
           Poner32(p, 72, Redondeado(c.CtrlFue_TauFiltro * TicksPorSegundo, 1, Max32));
}

bool TKelIICodec::CodificarRefDrive(TPayloadPlaca& p, const TConfigMaq& c) {
    // Counts per tick at the drive's full scale, inverted: the board's drive command per count per tick.
    p.PonerF32(76, Real32(EscalaDrive / (c.VelMaxVari * SegundosPorTick / std::fabs(c.EscalaPosTrav))));
    // Speeds in the drive's units, rounded and not capped at MaxDrive, unlike OrdenDrive: with
    // VelMaxVari 500, 200 mm/s is 6553.6 and goes out as 6554.
    return Poner32(p, 80, Redondeado(EscalaDrive / c.VelMaxVari * c.OrdenVelMax)) &&
           Poner32(p, 84, Redondeado(EscalaDrive / c.VelMaxVari * c.OrdenVelMin));
}

bool TKelIICodec::CodificarFrecAmort(TPayloadPlaca& p, const TConfigMaq& c) {
    // The slot is 16 bits wide, so higher bits of the word are dropped here.
    p.PonerU16(92, static_cast<std::uint16_t>(c.PalabraAmort & 0xFFFF));
    // Sent in hundredths, so 1.25 travels as 125 and the decoder multiplies by 0.01.
    const auto factor = Redondeado(c.ErrorMaxConfigVari_Factor * 100.0, 0, 65535);
    if (!factor) return false;
    p.PonerU16(94, static_cast<std::uint16_t>(*factor));
    return Poner32(p, 96, Redondeado(c.ErrorFrec * K)) && Poner32(p, 100, Redondeado(c.FrecPosic * K));
}

bool TKelIICodec::CodificarCtrlFrec(TPayloadPlaca& p, const TConfigMaq& c) {
    p.PonerF32(108, Real32(c.CtrlFrec_ErrorPorc));
    // This time counts 40 us ticks, not the 0.2 ms ones of the other groups: 0.01 s is 250 ticks.
    return Poner32(p, 104, Redondeado(c.CtrlFrec_Tau * TicksCtrlFrecPorSegundo, 1, Max32));
}

bool TKelIICodec::CodificarFrecVari(TPayloadPlaca& p, const TConfigMaq& c) {
    // Drive command per phase step, so a maximum of 10 Hz gives 16,384 / 429,496.7, about 0.0381.
    // DecodificarFrecVari inverts the same quotient.
    p.PonerF32(112, Real32(EscalaDrive / (c.FrecMaxVari * K)));
    return Poner32(p, 116, Redondeado(c.OrdenFrecMax * K)) && Poner32(p, 120, Redondeado(c.OrdenFrecMin * K));
}

// Looks at the code alone once the 4-byte header is there. A reply too short for its layout still
// answers true here and gets 0 from DecodificarRespuesta.
bool TKelIICodec::EsRespuesta(const std::uint8_t* p, std::size_t n) {
    if (!p || n < 4) return false;
    switch (LeerU16(p, 0)) {
    case CodCarreraMin:
    case CodCalib:
    case CodFlagsFue:
    case CodFlagsPos:
    case CodFlagsAmort:
    case CodLimites:
    case CodCtrlPos:
    case CodCtrlFue:
    case CodRefDrive:
    case CodFrecAmort:
    case CodCtrlFrec:
    case CodFrecVari:
        return true;
    default:
        return false;
    }
}

std::uint32_t TKelIICodec::DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c) {
    // The minimum of 4 also keeps n - P from wrapping, as both are unsigned.
    if (!p || n < 4) return 0;
    const std::uint8_t* q = p + P;
    const std::size_t params = n - P;
    switch (LeerU16(p, 0)) {
    case CodCarreraMin:
        if (params >= 4) c.CarreraMin = LeerF32(q, 0);
        return 0;
    case CodCalib:
        // Each length is tested before any field is stored, so a group is taken whole or not at
        // all.
        if (params < 16) return 0;
        c.GananciaFuerza = LeerF32(q, 0);
        c.OffsetFuerza = LeerF32(q, 4);
        c.EscalaPosAmort = LeerF32(q, 8);
        c.EscalaPosTrav = LeerF32(q, 12);
        return BitCalib;
    case CodFlagsFue:
        if (params < 4) return 0;
        c.FlagsFue = LeerU32(q, 0);
        return BitFlagsFue;
    case CodFlagsPos:
        if (params < 4) return 0;
        c.FlagsPos = LeerU32(q, 0);
        return BitFlagsPos;
    case CodFlagsAmort:
        if (params < 4) return 0;
        c.FlagsAmort = LeerU32(q, 0);
        return BitFlagsAmort;
    case CodLimites:
        if (params < 16) return 0;
        DecodificarLimites(q, c);
        return BitLimites;
    case CodCtrlPos:
        if (params < 8) return 0;
        DecodificarCtrlPos(q, c);
        return BitCtrlPos;
    case CodCtrlFue:
        if (params < 16) return 0;
        DecodificarCtrlFue(q, c);
        return BitCtrlFue;
    case CodRefDrive:
        if (params < 12) return 0;
        DecodificarRefDrive(q, c);
        return BitRefDrive;
    case CodFrecAmort:
        if (params < 12) return 0;
        DecodificarFrecAmort(q, c);
        return BitFrecAmort;
    case CodCtrlFrec:
        if (params < 8) return 0;
        DecodificarCtrlFrec(q, c);
        return BitCtrlFrec;
    case CodFrecVari:
        if (params < 12) return 0;
        DecodificarFrecVari(q, c);
        return BitFrecVari;
    default:
        return 0;
    }
}

void TKelIICodec::DecodificarLimites(const std::uint8_t* q, TConfigMaq& c) {
    // Needs the gain and offset already decoded, and FlagsPos for the exchange below.
    const double f = FactorFuerza(c);
    // The control flags have no reply of their own; they arrive at the head of the limits, so
    // BitLimites covers them too.
    c.FlagsCtrl = LeerU32(q, 0);
    // The absolute value undoes the signs given by CodificarLimites: -14,689 counts at gain 1 read
    // back as about 500 kgf.
    c.LimitFueFor = std::fabs(f * LeerI16(q, 4) + c.OffsetFuerza);
    c.LimitFueRev = std::fabs(f * LeerI16(q, 6) + c.OffsetFuerza);
    std::int32_t a = LeerI32(q, 8);
    std::int32_t b = LeerI32(q, 12);
    // With the zero at the upper end the board holds them negated and exchanged; either count being negative
    // tells, so that a lower limit of 0 there reads back in its place. Otherwise they come as sent.
    if ((c.FlagsPos & 0x4) && (a < 0 || b < 0)) std::swap(a, b);
    c.LimitPosMax = std::fabs(c.EscalaPosTrav * static_cast<double>(a));
    c.LimitPosMin = std::fabs(c.EscalaPosTrav * static_cast<double>(b));
}

void TKelIICodec::DecodificarCtrlPos(const std::uint8_t* q, TConfigMaq& c) {
    c.CtrlPos_Tau = LeerI32(q, 0) * SegundosPorTick;
    c.CtrlPos_ErrorFinal = std::fabs(c.EscalaPosTrav) * LeerI32(q, 4);
}

void TKelIICodec::DecodificarCtrlFue(const std::uint8_t* q, TConfigMaq& c) {
    c.CtrlFue_Tau = LeerI32(q, 0) * SegundosPorTick;
    c.CtrlFue_ErrorFinal = std::fabs(FactorFuerza(c)) * LeerI32(q, 4);
    c.CtrlFue_CorrDeltaT = LeerI32(q, 8) * SegundosPorTick;
    c.CtrlFue_TauFiltro = LeerI32(q, 12) * SegundosPorTick;
}

void TKelIICodec::DecodificarRefDrive(const std::uint8_t* q, TConfigMaq& c) {
    const float escalaVel = LeerF32(q, 0);
    // Must be computed before the two speeds that use it. Factor 1638.4 with a scale of 0.01 gives
    // 0.01 x 10 x 5000 = 500 mm/s. A factor of 0 leaves 0 instead of dividing, and OrdenDrive then
    // refuses every speed.
    c.VelMaxVari =
        escalaVel == 0.0f ? 0.0 : std::fabs(c.EscalaPosTrav) * (EscalaDrive / escalaVel) * TicksPorSegundo;
    c.OrdenVelMax = LeerI32(q, 4) * c.VelMaxVari / EscalaDrive;
    c.OrdenVelMin = LeerI32(q, 8) * c.VelMaxVari / EscalaDrive;
}

void TKelIICodec::DecodificarFrecAmort(const std::uint8_t* q, TConfigMaq& c) {
    c.PalabraAmort = LeerU16(q, 0);
    c.ErrorMaxConfigVari_Factor = LeerU16(q, 2) * 0.01;
    c.ErrorFrec = LeerI32(q, 4) / K;
    c.FrecPosic = LeerI32(q, 8) / K;
}

void TKelIICodec::DecodificarCtrlFrec(const std::uint8_t* q, TConfigMaq& c) {
    c.CtrlFrec_Tau = LeerI32(q, 0) * 4e-5;
    c.CtrlFrec_ErrorPorc = LeerF32(q, 4);
}

void TKelIICodec::DecodificarFrecVari(const std::uint8_t* q, TConfigMaq& c) {
    const float escala = LeerF32(q, 0);
    // A factor of 0 gives a maximum of 0, which Config refuses to send.
    c.FrecMaxVari = (escala == 0.0f ? 0.0 : EscalaDrive / escala) / K;
    c.OrdenFrecMax = LeerI32(q, 4) / K;
    c.OrdenFrecMin = LeerI32(q, 8) / K;
}

bool TKelIICodec::DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                   const TMuestraMaquina* previo, bool reiniciarTiempo, const TConfigMaq& c,
                                   const TCalibLocal& cal) {
    // The length test covers the last field, 4 bytes at offset 56, so the helpers read without
    // checks of their own. Longer frames are accepted.
    if (!p || n < LargoDatos || LeerU16(p, 0) != CodDatos) return false;
    DecodificarTiempo(p, m, previo, reiniciarTiempo);
    DecodificarFuerza(p, m, c, cal);
    DecodificarPosicion(p, m, previo, c, cal);
    DecodificarCtrl(p, m, c, cal);
    DecodificarCiclado(p, m, c);
    return true;
}

void TKelIICodec::DecodificarTiempo(const std::uint8_t* p, TMuestraMaquina& m, const TMuestraMaquina* previo,
                                    bool reiniciar) {
    const std::uint32_t reloj = LeerU32(p, 8);
    // The unsigned subtraction survives a wrap of the counter: from 4,294,967,246 to 50 is 100
    // ticks, or 1 us. The 32 bits span about 42.9 s, so a longer gap between samples loses whole
    // turns.
    m.Segundos =
        (reiniciar || !previo)
            ? 0.0
            : previo->Segundos + static_cast<std::uint32_t>(reloj - previo->Contador) * SegundosPorTick10ns;
    // Stored on a restart too, so that the next sample measures its interval from this one.
    m.Contador = reloj;
}

void TKelIICodec::DecodificarFuerza(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c,
                                    const TCalibLocal& cal) {
    const double bruta = LeerI16(p, 14) * FactorFuerza(c) + c.OffsetFuerza;
    m.Fuerza.Bruta = bruta;
    // At gain 1 and offset 0, 1000 counts are 34.04 kgf gross; with a zero of 4.04 and sign -1 the
    // net force is -30. The zero is taken off before the sign is applied.
    m.Fuerza.Neta = (bruta - cal.CeroFueTrav) * cal.Signo(TCalibLocal::SignoFueTrav);
    // One load cell: the shock actuator's force is the same count with its own zero and sign.
    m.FuerzaAmort.Bruta = bruta;
    m.FuerzaAmort.Neta = (bruta - cal.CeroFueAmort) * cal.Signo(TCalibLocal::SignoFueAmort);
}

void TKelIICodec::DecodificarPosicion(const std::uint8_t* p, TMuestraMaquina& m,
                                      const TMuestraMaquina* previo, const TConfigMaq& c,
                                      const TCalibLocal& cal) {
    m.PosTrav.Medir(LeerI32(p, 20), LeerU32(p, 24), LeerU16(p, 16), c.EscalaPosTrav,
                    previo ? &previo->PosTrav : nullptr);
    m.PosTrav.Netos(cal.CeroPosTrav, cal.Signo(TCalibLocal::SignoPosTrav));
    // The shock position has no local zero or sign.
    m.PosAmort.Medir(LeerI32(p, 40), LeerU32(p, 44), LeerU16(p, 36), c.EscalaPosAmort,
                     previo ? &previo->PosAmort : nullptr);
    m.PosAmort.Netos(0.0, 1.0);
}

void TKelIICodec::DecodificarCtrl(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c,
                                  const TCalibLocal& cal) {
    m.Ctrl.Palabra = LeerU32(p, 28);
    const std::int32_t cuenta = LeerI32(p, 32);
    // The zero applies, the sign does not.
    m.Ctrl.Valor = (m.Ctrl.Palabra & TBloqueCtrl::CtrlFuerza)
                       ? cuenta * FactorFuerza(c) + c.OffsetFuerza - cal.CeroFueTrav
                       : cuenta * static_cast<double>(c.EscalaPosTrav) - cal.CeroPosTrav;
}

void TKelIICodec::DecodificarCiclado(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c) {
    m.Ciclado.Estado = LeerU32(p, 48);
    // The phase step is the inverse of the one Ciclado sends: 85,899 steps give about 1.99999 Hz.
    m.Ciclado.Frecuencia = LeerU32(p, 52) * HzPorPasoFase;
    m.Ciclado.Carrera = LeerU32(p, 56) * static_cast<double>(c.EscalaPosAmort);
}
