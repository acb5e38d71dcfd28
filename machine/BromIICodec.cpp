/*
 * Translates between machine units and the Brom II's payloads in both directions, keeping no
 * state: the calibration comes in with each call. Motion commands invert the conversion that
 * DecodificarDatos applies to samples, so the two sides must keep using the same scale, force
 * factor and zeros. Speeds have two encodings: limits and plain velocity moves go out as a period
 * per count through Periodo, the other speeds as fractional counts per control tick. Configuration
 * replies go to the Kel II decoder, except the drive reference, which is decoded here with the
 * scale already in the block.
 */
#include "machine/BromIICodec.h"

#include "machine/KelIICodec.h"

#include <cmath>
#include <cstring>

using namespace placa;

namespace {

constexpr double Tick10nsPorSegundo = 1e8;
constexpr double SegundosPorTick10ns = 1e-8;
constexpr double SegundosPorTick = 0.0002; // control-loop tick
constexpr std::size_t P = 4;               // parameters of a reply start here

// Bytes 4 .. 75 of the configuration payload are the Kel II's.
constexpr std::size_t InicioComun = 4;
constexpr std::size_t FinComun = 76;

// Kgf per raw force count. Commands divide by it and samples multiply by it, so a change here
// moves both together.
double FactorFuerza(const TConfigMaq& c) {
    return c.GananciaFuerza * TKelIICodec::KgfPorCuenta;
}

// The block as the Kel II encoder sees it: the drive and shock-actuator fields this board lacks are set to
// harmless values, so they can neither refuse the block nor reach bytes 4 .. 75.
TConfigMaq SoloCamposComunes(const TConfigMaq& c) {
    // A copy is altered because Config still reads the real OrdenVelMax and OrdenVelMin from the
    // caller's block afterwards.
    TConfigMaq k = c;
    k.VelMaxVari = 1.0;
    k.OrdenVelMax = k.OrdenVelMin = 0.0;
    k.FlagsAmort = k.PalabraAmort = 0;
    k.ErrorMaxConfigVari_Factor = 0.0;
    k.FrecMaxVari = 1.0;
    k.OrdenFrecMax = k.OrdenFrecMin = k.FrecPosic = k.ErrorFrec = 0.0;
    k.CtrlFrec_Tau = k.CtrlFrec_ErrorPorc = 0.0;
    return k;
}

} // namespace

void TBromIICodec::Simple(TPayloadPlaca& p, std::uint16_t codigo) {
    p.Iniciar(codigo, 0, 4);
}

std::optional<std::int32_t> TBromIICodec::Periodo(double velocidad, const TConfigMaq& c, bool redondeado) {
    // The sign of the scale is dropped because a period has no direction; MoverVelocidad sends the
    // direction as a field of its own.
    const double s = std::fabs(c.EscalaPosTrav);
    if (s == 0.0) return std::nullopt;
    // A speed of 0 divides to +inf, which saturates at the slowest period.
    const double periodo = Tick10nsPorSegundo * s / velocidad;
    // At 0.5 mm per count and 25 mm/s, 1e8 x 0.5 / 25 gives 2,000,000 units, or 20 ms per count.
    // Motion commands truncate, Config rounds.
    return redondeado ? Redondeado(periodo, 0.0, Max32) : Truncado(periodo, 0.0, Max32);
}

bool TBromIICodec::MoverVelocidad(TPayloadPlaca& p, double direccion, double velocidad, const TConfigMaq& c) {
    // The negated comparison refuses a NaN speed along with a negative one. A scale of 0 is caught
    // below, when Periodo returns nothing.
    if (!(velocidad >= 0.0) || std::isnan(direccion)) return false;
    const auto periodo = Periodo(velocidad, c, false);
    if (!periodo) return false;
    p.Iniciar(CodMoverVelocidad, 0, 12);
    p.PonerI32(4, direccion < 0 ? -1 : 1);
    p.PonerI32(8, *periodo);
    return true;
}

bool TBromIICodec::MoverAPosicion(TPayloadPlaca& p, double posicion, double velocidad, double velLimite,
                                  const TConfigMaq& c, const TCalibLocal& cal) {
    if (!(velocidad >= 0.0) || !(velLimite >= 0.0) || c.EscalaPosTrav == 0.0f) return false;
    // Inverse of the sample's count x scale - zero: a net 100 mm with a zero of 5 and a scale of
    // 0.25 goes out as count 420. The scale keeps its sign here, unlike in the speeds.
    const auto objetivo = Truncado((posicion + cal.CeroPosTrav) / c.EscalaPosTrav, -Max30, Max30);
    const auto limite = Periodo(velLimite, c, false);
    if (!objetivo || !limite) return false;
    p.Iniciar(CodMoverAPosicion, 0, 16);
    p.PonerI32(4, *objetivo);
    // Sent as a float because slow moves are fractions of a count per tick: 10 mm/s at 0.25 mm per
    // count is 0.008.
    p.PonerF32(8, Real32(velocidad * SegundosPorTick / std::fabs(c.EscalaPosTrav)));
    p.PonerI32(12, *limite);
    return true;
}

bool TBromIICodec::MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                                const TConfigMaq& c, const TCalibLocal& cal) {
    const double f = FactorFuerza(c);
    if (!(tasa >= 0.0) || !(velLimite >= 0.0) || f == 0.0) return false;
    // Adding the zero turns net into gross, and removing the offset leaves gain x count. The
    // result is held to 16 bits, the width of the force count in the data frame.
    const auto objetivo = Truncado((fuerza + cal.CeroFueTrav - c.OffsetFuerza) / f, Min16, Max16);
    const auto limite = Periodo(velLimite, c, false);
    if (!objetivo || !limite) return false;
    p.Iniciar(CodMoverAFuerza, 0, 16);
    p.PonerI32(4, *objetivo);
    p.PonerF32(8, Real32(tasa * SegundosPorTick / std::fabs(f)));
    p.PonerI32(12, *limite);
    return true;
}

bool TBromIICodec::BuscarCero(TPayloadPlaca& p, double velocidad, double velLimite, const TConfigMaq& c) {
    if (!(velocidad >= 0.0) || !(velLimite >= 0.0) || c.EscalaPosTrav == 0.0f) return false;
    const auto limite = velLimite == 0.0 ? std::optional<std::int32_t>(0) : Periodo(velLimite, c, false);
    if (!limite) return false;
    p.Iniciar(CodBuscarCero, 0, 12);
    p.PonerF32(4, Real32(velocidad * SegundosPorTick / std::fabs(c.EscalaPosTrav)));
    p.PonerI32(8, *limite);
    return true;
}

bool TBromIICodec::Config(TPayloadPlaca& p, const TConfigMaq& c) {
    TPayloadPlaca kel;
    // The Kel II encoder fills a scratch payload, and its refusal refuses this command too. All
    // checks come before Iniciar, so a refused configuration leaves p as it was.
    if (c.EscalaPosTrav == 0.0f || !TKelIICodec::Config(kel, SoloCamposComunes(c))) return false;
    const auto velMax = Periodo(c.OrdenVelMax, c, true);
    const auto velMin = Periodo(c.OrdenVelMin, c, true);
    if (!velMax || !velMin) return false;
    p.Iniciar(CodConfig, 0, LargoConfig);
    // FinComun is exclusive: 72 bytes keep their offsets, and the fields at 76, 80 and 84 complete
    // the 88.
    std::memcpy(p.Bytes + InicioComun, kel.Bytes + InicioComun, FinComun - InicioComun);
    p.PonerF32(76, Real32(c.PasoOrdenDrive / std::fabs(c.EscalaPosTrav)));
    p.PonerI32(80, *velMax);
    p.PonerI32(84, *velMin);
    return true;
}

std::uint32_t TBromIICodec::DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c) {
    if (!p || n < P) return 0;
    switch (LeerU16(p, 0)) {
    case TKelIICodec::CodCalib:
    case TKelIICodec::CodFlagsFue:
    case TKelIICodec::CodFlagsPos:
    case TKelIICodec::CodLimites:
    case TKelIICodec::CodCtrlPos:
    case TKelIICodec::CodCtrlFue:
        return TKelIICodec::DecodificarRespuesta(p, n, c);
    case CodRefDrive:
        if (n < P + 12) return 0;
        DecodificarRefDrive(p + P, c);
        return BitRefDrive;
    default:
        return 0;
    }
}

void TBromIICodec::DecodificarRefDrive(const std::uint8_t* q, TConfigMaq& c) {
    const double s = std::fabs(c.EscalaPosTrav);
    // A period of 0 reads as speed 0, as a scale of 0 would, rather than as an infinite speed.
    auto velocidad = [s](std::int32_t periodo) {
        return periodo == 0 ? 0.0 : s / (periodo * SegundosPorTick10ns);
    };
    c.PasoOrdenDrive = s * LeerF32(q, 0);
    c.OrdenVelMax = velocidad(LeerI32(q, 4));
    c.OrdenVelMin = velocidad(LeerI32(q, 8));
}

bool TBromIICodec::DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                    const TMuestraMaquina* previo, bool reiniciarTiempo, const TConfigMaq& c,
                                    const TCalibLocal& cal) {
    if (!p || n < LargoDatos || LeerU16(p, 0) != CodDatos) return false;
    const std::uint32_t reloj = LeerU32(p, 8);
    // The 32-bit clock wraps about every 42.9 s, and the unsigned difference carries across it:
    // from 4294967290 to 10 is 16 ticks, or 160 ns. This holds for samples less than one wrap
    // apart. reiniciarTiempo zeroes only this time; the position is still measured against previo.
    m.Segundos =
        (reiniciarTiempo || !previo)
            ? 0.0
            : previo->Segundos + static_cast<std::uint32_t>(reloj - previo->Contador) * SegundosPorTick10ns;
    m.Contador = reloj;

    const double f = FactorFuerza(c);
    m.Fuerza.Bruta = LeerI16(p, 14) * f + c.OffsetFuerza;
    m.Fuerza.Neta = m.Fuerza.Bruta - cal.CeroFueTrav;

    // Sign +1: the raw and net velocities agree, and a time step of 0 repeats the previous net velocity.
    m.PosTrav.Medir(LeerI32(p, 20), LeerU32(p, 24), LeerU16(p, 16), c.EscalaPosTrav,
                    previo ? &previo->PosTrav : nullptr);
    m.PosTrav.Netos(cal.CeroPosTrav, 1.0);

    m.Ctrl.Palabra = LeerU32(p, 28);
    const std::int32_t cuenta = LeerI32(p, 32);
    // The control word tells whether the count is a force or a position. The cast to double keeps
    // large counts exact, where a float product would lose bits above 2^24.
    m.Ctrl.Valor = (m.Ctrl.Palabra & TBloqueCtrl::CtrlFuerza)
                       ? cuenta * f + c.OffsetFuerza - cal.CeroFueTrav
                       : cuenta * static_cast<double>(c.EscalaPosTrav) - cal.CeroPosTrav;
    return true;
}
