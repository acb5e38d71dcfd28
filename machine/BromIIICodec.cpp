/*
 * Builds the Brom III's command payloads and decodes its frames, both of which start with a code
 * and a device and channel address and carry their parameters from byte 8. Data frames bring their
 * own scale, gain and offset; DecodificarDatos applies them and stores them in the sample, and the
 * motion and table encoders take them back as TCalibTrama to turn units into counts. Set commands
 * and configuration replies pass their values on unconverted, apart from the sign of the reverse
 * force limit. The decoders check code, address and length before writing, so a refused frame
 * leaves their outputs untouched.
 */
#include "machine/BromIIICodec.h"

#include <cmath>

using namespace placa;

namespace {

constexpr double Tick10nsPorSegundo = 1e8;
constexpr double SegundosPorTick = 0.0002; // the board's speeds are counts per tick of 0.2 ms
constexpr std::size_t P = TBromIIICodec::LargoCabecera;

// The address holds the device in its high byte and the channel in its low byte: 0x0A01 is device
// 10, channel 1.
int Disp(std::uint16_t direccion) {
    return direccion >> 8;
}
int Canal(std::uint16_t direccion) {
    return direccion & 0xFF;
}

// The period per count of a speed, in 10 ns; a speed of 0 gives the slowest.
std::optional<std::int32_t> Periodo(double velocidad, double escala, double min) {
    // At 0.25 mm per count and 50 mm/s this is 1e8 x 0.25 / 50 = 500,000, or 5 ms per count. min
    // is the lower clamp, chosen by the caller.
    return Truncado(Tick10nsPorSegundo * escala / velocidad, min, Max32);
}

} // namespace

void TBromIIICodec::Simple(TPayloadPlaca& p, std::uint16_t codigo, int disp, int canal) {
    // The payload is the header alone, which is enough for commands such as stop, store or end of
    // table.
    p.Iniciar(codigo, Direccion(disp, canal), LargoCabecera);
}

bool TBromIIICodec::MoverVelocidad(TPayloadPlaca& p, int disp, double direccion, double velocidad,
                                   const TCalibTrama& t) {
    // The scale is tested here because this file's Periodo does not do it: a scale of 0 would give
    // a period of 0 for a real speed, and 0 / 0, a NaN, for a speed of 0.
    if (!(velocidad >= 0.0) || std::isnan(direccion) || t.Escala == 0.0) return false;
    const auto periodo = Periodo(velocidad, t.Escala, 0.0);
    if (!periodo) return false;
    p.Iniciar(CodMoverVelocidad, Direccion(disp, 0), 16);
    p.PonerI32(8, direccion < 0 ? -1 : 1);
    p.PonerI32(12, *periodo);
    return true;
}

bool TBromIIICodec::MoverAPosicion(TPayloadPlaca& p, int disp, double posicion, double velocidad,
                                   const TCalibTrama& t) {
    if (!(velocidad >= 0.0) || t.Escala == 0.0) return false;
    // Converted as a gross position: no local zero or sign enters, unlike in the Brom II's
    // command. The count is truncated, so 10.2 mm at 0.25 mm per count is 40.8 and goes out as 40.
    const auto objetivo = Truncado(posicion / t.Escala, -Max30, Max30);
    if (!objetivo) return false;
    p.Iniciar(CodMoverAPosicion, Direccion(disp, 0), 16);
    p.PonerI32(8, *objetivo);
    // Counts per tick, where MoverVelocidad sends a period per count, so the two speed fields are
    // not interchangeable. 50 mm/s at 0.25 mm per count is 0.04.
    p.PonerF32(12, Real32(velocidad * SegundosPorTick / t.Escala));
    return true;
}

bool TBromIIICodec::MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                                 const TCalibTrama& t) {
    // Both factors must be known: the gain converts the target and the rate, the scale converts
    // the limit speed.
    if (!(tasa >= 0.0) || !(velLimite >= 0.0) || t.Ganancia == 0.0 || t.Escala == 0.0) return false;
    // Inverse of count x gain + offset: 52 kgf with an offset of 2 and a gain of 0.5 is count 100.
    // It is held to 16 bits, the width of the force count in the data frame.
    const auto objetivo = Truncado((fuerza - t.Offset) / t.Ganancia, Min16, Max16);
    const auto limite = Periodo(velLimite, t.Escala, Min32);
    if (!objetivo || !limite) return false;
    p.Iniciar(CodMoverAFuerza, 0, 20);
    p.PonerI32(8, *objetivo);
    p.PonerF32(12, Real32(tasa * SegundosPorTick / t.Ganancia));
    p.PonerI32(16, *limite);
    return true;
}

bool TBromIIICodec::BuscarCero(TPayloadPlaca& p, int disp, double velocidad, const TCalibTrama& t) {
    if (!(velocidad >= 0.0) || t.Escala == 0.0) return false;
    p.Iniciar(CodBuscarCero, Direccion(disp, 0), 12);
    p.PonerF32(8, Real32(velocidad * SegundosPorTick / t.Escala));
    return true;
}

bool TBromIIICodec::TramoTabla(TPayloadPlaca& p, const float* valores, int n, const TCalibTrama& t) {
    // The upper bound on n also protects the cast below, since the payload length has to fit in
    // one byte.
    if (!valores || n < 1 || n > MaxValoresTramo || t.Escala == 0.0) return false;
    p.Iniciar(CodTramoTabla, 0, static_cast<std::uint8_t>(LargoCabecera + 4 * n));
    for (int i = 0; i < n; ++i) {
        // Rounded to the nearest count, where a single move truncates: 10.2 mm at 0.25 mm per
        // count becomes 41 here, not 40.
        const auto cuenta = Redondeado(valores[i] / t.Escala, -Max30, Max30);
        // Earlier values are already in p by now, so a caller must not send the payload after a
        // false; EnviarTramoTabla tests the result first.
        if (!cuenta) return false;
        p.PonerI32(LargoCabecera + 4 * static_cast<std::size_t>(i), *cuenta);
    }
    return true;
}

void TBromIIICodec::SetConfDisp(TPayloadPlaca& p, int disp, std::uint16_t flags, std::uint16_t numero) {
    p.Iniciar(CodSetConfDisp, Direccion(disp, 0), 12);
    p.PonerU16(8, flags);
    p.PonerU16(10, numero);
}

void TBromIIICodec::SetCalibPos(TPayloadPlaca& p, float escala) {
    p.Iniciar(CodSetCalibPos, 0, 12);
    // Only the scale goes out. The position flags have their own command, SetFlagsPos, although
    // RespCalibPos brings both back in one reply.
    p.PonerF32(8, escala);
}

void TBromIIICodec::SetCalibFuerza(TPayloadPlaca& p, int disp, int canal, float ganancia, float offset) {
    p.Iniciar(CodSetCalibFuerza, Direccion(disp, canal), 16);
    p.PonerF32(8, ganancia);
    p.PonerF32(12, offset);
}

void TBromIIICodec::SetFlagsPos(TPayloadPlaca& p, std::uint32_t flags) {
    p.Iniciar(CodSetFlagsPos, 0, 12);
    p.PonerU32(8, flags);
}

void TBromIIICodec::SetFlagsFue(TPayloadPlaca& p, int disp, int canal, std::uint32_t flags) {
    p.Iniciar(CodSetFlagsFue, Direccion(disp, canal), 12);
    p.PonerU32(8, flags);
}

void TBromIIICodec::SetFlagsCtrl(TPayloadPlaca& p, std::uint32_t flags) {
    p.Iniciar(CodSetFlagsCtrl, 0, 12);
    p.PonerU32(8, flags);
}

void TBromIIICodec::SetCtrlPos(TPayloadPlaca& p, float tau, float errorFinal) {
    p.Iniciar(CodSetCtrlPos, 0, 16);
    p.PonerF32(8, tau);
    p.PonerF32(12, errorFinal);
}

void TBromIIICodec::SetCtrlFue(TPayloadPlaca& p, float tau, float errorFinal, float corrDeltaT,
                               float tauFiltro) {
    p.Iniciar(CodSetCtrlFue, 0, 24);
    p.PonerF32(8, tau);
    p.PonerF32(12, errorFinal);
    p.PonerF32(16, corrDeltaT);
    p.PonerF32(20, tauFiltro);
}

void TBromIIICodec::SetRefDrive(TPayloadPlaca& p, float paso, float velMin, float velMax) {
    // The minimum speed comes before the maximum, matching how RespRefDrive is read below. The
    // Brom II configuration has them the other way round, and as periods.
    p.Iniciar(CodSetRefDrive, 0, 20);
    p.PonerF32(8, paso);
    p.PonerF32(12, velMin);
    p.PonerF32(16, velMax);
}

void TBromIIICodec::SetLimites(TPayloadPlaca& p, float posMin, float posMax, float fueRev, float fueFor) {
    p.Iniciar(CodSetLimites, 0, 24);
    p.PonerF32(8, posMin);
    p.PonerF32(12, posMax);
    p.PonerF32(16, fueRev);
    p.PonerF32(20, fueFor);
}

std::uint16_t TBromIIICodec::DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c) {
    // Besides protecting the header reads, this keeps the unsigned n - P below from wrapping to a
    // huge length.
    if (!p || n < P) return 0;
    const std::uint16_t codigo = LeerU16(p, 0);
    const std::uint16_t dir = LeerU16(p, 2);
    // The sending device decides where the values land. Replies from the analog module go to
    // DispAna and the channel records, and any other address is read as the main board, so one
    // code such as RespCalibFuerza can fill two different sets of fields.
    const bool guardada = Disp(dir) == DispAnalogico
                              ? DecodificarAnalogico(codigo, Canal(dir), p + P, n - P, c)
                              : DecodificarPrincipal(codigo, p + P, n - P, c);
    return guardada ? codigo : 0;
}

bool TBromIIICodec::DecodificarAnalogico(std::uint16_t codigo, int canal, const std::uint8_t* q,
                                         std::size_t params, TConfigMaq& c) {
    // Handled before the channel test because this record belongs to the module as a whole,
    // whatever channel the address names.
    if (codigo == RespConfDisp) {
        if (params < 4) return false;
        c.DispAna = {LeerU16(q, 0), LeerU16(q, 2)};
        return true;
    }
    // Only four channel records exist; a frame naming another channel has nowhere to go.
    if (canal >= CantCanales) return false;
    TCanalAna& ca = c.CanalesAna[canal];
    switch (codigo) {
    case RespCalibFuerza:
        if (params < 8) return false;
        ca.GananciaAna = LeerF32(q, 0);
        ca.OffsetAna = LeerF32(q, 4);
        return true;
    case RespFlagsFue:
        if (params < 4) return false;
        ca.FlagsAna = LeerU32(q, 0);
        return true;
    default:
        return false;
    }
}

bool TBromIIICodec::DecodificarPrincipal(std::uint16_t codigo, const std::uint8_t* q, std::size_t params,
                                         TConfigMaq& c) {
    switch (codigo) {
    // Each case that stores values checks its length before the first write, so a short reply
    // leaves c unchanged. A longer one is accepted and its extra bytes are ignored.
    case RespConfDisp:
        if (params < 4) return false;
        c.Disp = {LeerU16(q, 0), LeerU16(q, 2)};
        return true;
    case RespCalibPos:
        if (params < 8) return false;
        c.FlagsPos = LeerU32(q, 0);
        c.EscalaPosTrav = LeerF32(q, 4);
        return true;
    case RespCalibFuerza: // the channel is not looked at: the main board has one force input
        if (params < 8) return false;
        c.GananciaFuerza = LeerF32(q, 0);
        c.OffsetFuerza = LeerF32(q, 4);
        return true;
    case RespFlagsFue:
        if (params < 4) return false;
        c.FlagsFue = LeerU32(q, 0);
        return true;
    case RespFlagsCtrl:
        if (params < 4) return false;
        c.FlagsCtrl = LeerU32(q, 0);
        return true;
    case RespCtrlPos:
        if (params < 8) return false;
        c.CtrlPos_Tau = LeerF32(q, 0);
        c.CtrlPos_ErrorFinal = LeerF32(q, 4);
        return true;
    case RespCtrlFue:
        if (params < 16) return false;
        c.CtrlFue_Tau = LeerF32(q, 0);
        c.CtrlFue_ErrorFinal = LeerF32(q, 4);
        c.CtrlFue_CorrDeltaT = LeerF32(q, 8);
        c.CtrlFue_TauFiltro = LeerF32(q, 12);
        return true;
    case RespRefDrive:
        if (params < 12) return false;
        c.PasoOrdenDrive = LeerF32(q, 0);
        c.OrdenVelMin = LeerF32(q, 4);
        c.OrdenVelMax = LeerF32(q, 8);
        return true;
    case RespLimites:
        if (params < 16) return false;
        c.LimitPosMin = LeerF32(q, 0);
        c.LimitPosMax = LeerF32(q, 4);
        // A lower limit of -500 from the board is therefore stored as 500.
        c.LimitFueRev = -LeerF32(q, 8); // the board holds the lower force limit signed
        c.LimitFueFor = LeerF32(q, 12);
        return true;
    default:
        return false;
    }
}

bool TBromIIICodec::DecodificarCanal(const std::uint8_t* p, std::size_t n, int& canal, std::uint32_t& tiempo,
                                     std::uint32_t& bits) {
    if (!p || n < P + 4 || LeerU16(p, 0) != CodCanal) return false;
    const std::uint16_t dir = LeerU16(p, 2);
    // The channel is checked here so that a caller can use it as an index below CantCanales.
    if (Disp(dir) != DispAnalogico || Canal(dir) >= CantCanales) return false;
    canal = Canal(dir);
    tiempo = LeerU32(p, 4);
    // The word is handed on as raw bits; no type or scale is applied to it here.
    bits = LeerU32(p, P);
    return true;
}

bool TBromIIICodec::DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                     const TMuestraMaquina* previo, const TCalibLocal& cal) {
    // A data code from the analog module is refused too, so that its frame cannot overwrite the
    // machine's force and position.
    if (!p || n < LargoDatos || LeerU16(p, 0) != CodDatos || Disp(LeerU16(p, 2)) == DispAnalogico)
        return false;
    const double signoFue = cal.Signo(TCalibLocal::SignoFueTrav);
    const double signoPos = cal.Signo(TCalibLocal::SignoPosTrav);
    m.TiempoPlaca = LeerU32(p, 4);

    // The gain and offset come from the frame, not from the configuration block, so each count is
    // converted with the values it travelled with. Kept in the sample, they also serve the next
    // command through CalibTrama.
    const float ganancia = LeerF32(p, 12);
    const float offset = LeerF32(p, 16);
    m.Fuerza.Ganancia = ganancia;
    m.Fuerza.Offset = offset;
    m.Fuerza.Bruta = LeerI16(p, 10) * static_cast<double>(ganancia) + offset;
    // The zero is removed before the sign is applied, so it is a gross value: count 100 at gain
    // 0.5 and offset 2 is 52 gross, and with a zero of 12 and a sign of -1 it is -40 net.
    m.Fuerza.Neta = (m.Fuerza.Bruta - cal.CeroFueTrav) * signoFue;

    const float escala = LeerF32(p, 32);
    m.PosTrav.Medir(LeerI32(p, 24), LeerU32(p, 28), LeerU16(p, 20), escala,
                    previo ? &previo->PosTrav : nullptr);
    // Stored for the commands that follow: while this sample is the newest, a scale of 0 here
    // makes the motion and table encoders refuse.
    m.PosTrav.Escala = escala;
    m.PosTrav.Netos(cal.CeroPosTrav, signoPos);

    m.Ctrl.Palabra = LeerU32(p, 36);
    const std::int32_t cuenta = LeerI32(p, 40);
    // Uses the same calibration, zero and sign as the measured values above, so Valor can be
    // compared directly with the net force or net position. Changing one conversion without the
    // other would show a false control error.
    m.Ctrl.Valor = (m.Ctrl.Palabra & TBloqueCtrl::CtrlFuerza)
                       ? (cuenta * static_cast<double>(ganancia) + offset - cal.CeroFueTrav) * signoFue
                       : (cuenta * static_cast<double>(escala) - cal.CeroPosTrav) * signoPos;
    return true;
}
