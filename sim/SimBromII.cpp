/*
 * Plays the board one millisecond at a time: Avanzar takes the lock, asks Marcha how many
 * milliseconds are due and runs PasoMs for each. Within one, payloads from the link go through
 * Leer, which checks and decodes them, and Ejecutar, which changes the configuration or commands
 * the traverse; the traverse then moves and a data frame reports it. Cfg is the working set and
 * Guardada the stored one. A change to Cfg reaches the traverse's limits through AplicarLimites.
 * Public methods that touch this state lock M, and the private ones rely on their caller for it.
 */
#include "sim/SimBromII.h"

#include "sim/BytesPlaca.h"
#include "sim/ConfigPlacaComun.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using bytes_placa::Anexar;
using bytes_placa::Poner;
using bytes_placa::Tomar;

constexpr double Ms = 0.001;
constexpr std::uint32_t TicksPorMs = 100000; // board clock of 10 ns

// Bytes each command must carry; 0 for a code the board does not know.
std::size_t LargoDe(std::uint16_t codigo) {
    // Lengths count the 4-byte header: 53 has fields of four bytes at 4, 8 and 12, so 16 in all.
    switch (codigo) {
    case 1:
        return 88;
    case 3:
    case 4:
    case 50:
        return 4;
    case 52:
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

TConfigPlacaBromII TConfigPlacaBromII::Defecto() {
    TConfigPlacaBromII c{};
    c.Ganancia = 1.0f;
    c.EscalaAmort = static_cast<float>(TSimBromII::ResolucionTrav);
    c.EscalaTrav = static_cast<float>(TSimBromII::ResolucionTrav);
    c.FlagsFue = 0x1; // compression reads as a negative count
    c.FlagsPos = 0x2;
    c.FlagsCtrl = 0x1;   // compression moves down
    // These limits and the position ones below are held but not enforced by default, as FlagsCtrl
    // 0x1 has bits 1 and 2 clear.
    c.FuerzaMax = 29376; // about 1,000 kgf
    c.FuerzaMin = -29376;
    c.LimPos1 = 450000; // 450 mm
    c.LimPos2 = 0;
    // In ticks of 0.2 ms, 50 is 10 ms and the 250 of TauFue is 50 ms; 29 force counts are about 1
    // kgf.
    c.TauPos = 50;
    c.ErrorPos = 10;
    c.TauFue = 250;
    c.ErrorFue = 29;
    c.CorrDeltaT = 5;
    c.TauFiltro = 50;
    c.PasoDrive = 1.0f;
    c.PeriodoVelMax = 500;      // 200 mm/s
    c.PeriodoVelMin = 10000000; // 0.01 mm/s
    return c;
}

TModeloFisico::TParametros TSimBromII::FisicaPorDefecto() {
    TModeloFisico::TParametros p;
    p.AmortiguadorMontado = false;
    return p;
}

TSimBromII::TSimBromII(std::string serie, const TModeloFisico::TParametros& fisica)
    : Link("BROMII", std::move(serie)), Modelo(fisica), Traversa(Modelo), Cfg(TConfigPlacaBromII::Defecto()),
      Guardada(Cfg) {
    // The traverse has no limits from Cfg until this call.
    AplicarLimites();
}

TSimBromII::~TSimBromII() {
    // The thread uses Cfg and Ordenes, which are declared after Marcha and so destroyed before it.
    // Leaving the join to Marcha's own destructor would be too late.
    Parar();
}

// ---- the program's commands ----

TOrdenBromII TSimBromII::Leer(const std::vector<std::uint8_t>& p) const {
    TOrdenBromII o;
    o.Payload = p;
    o.Largo = p.size();
    if (p.size() < 4) return o;
    o.Codigo = Tomar<std::uint16_t>(p, 0);
    const std::size_t largo = LargoDe(o.Codigo);
    // A refused payload keeps its code, length and bytes, so it still shows up in TomarOrdenes.
    // Bytes beyond the required length are ignored.
    if (largo == 0 || p.size() < largo) return o;
    switch (o.Codigo) {
    case 52:
        o.Direccion = Tomar<std::int32_t>(p, 4);
        o.Periodo = Tomar<std::int32_t>(p, 8);
        break;
    case 53:
    case 55:
        o.Objetivo = Tomar<std::int32_t>(p, 4);
        o.PorTick = Tomar<float>(p, 8);
        o.Periodo = Tomar<std::int32_t>(p, 12);
        break;
    case 61:
        o.PorTick = Tomar<float>(p, 4);
        o.Periodo = Tomar<std::int32_t>(p, 8);
        break;
    // Codes 3, 4 and 50 have no fields, and the configuration of code 1 is read later from Payload
    // by LeerConfig.
    default:
        break;
    }
    o.Aceptada = true;
    return o;
}

void TSimBromII::LeerConfig(const std::vector<std::uint8_t>& p) {
    TConfigPlacaBromII& c = Cfg;
    config_placa::LeerComun(p, c);
    // Leer has already required 88 bytes for code 1, so the last read, at 84, fits.
    c.PasoDrive = Tomar<float>(p, 76);
    c.PeriodoVelMax = Tomar<std::int32_t>(p, 80);
    c.PeriodoVelMin = Tomar<std::int32_t>(p, 84);
}

double TSimBromII::MmPorSegundoDePeriodo(std::int32_t periodo) const {
    // A count of 0.001 mm every periodo x 10 ns is 0.001 x 1e8 / periodo mm/s: 500 gives 200. A
    // shorter period is faster, so PeriodoVelMax sets the ceiling, and 1e9 stands for no ceiling
    // when it is zero or negative.
    const double tope = Cfg.PeriodoVelMax > 0 ? ResolucionTrav * 1e8 / Cfg.PeriodoVelMax : 1e9;
    // Zero or negative asks for the fastest allowed, which also avoids dividing by zero.
    if (periodo <= 0) return tope;
    return std::min(ResolucionTrav * 1e8 / periodo, tope);
}

bool TSimBromII::Ejecutar(const TOrdenBromII& o) {
    const double signoPos = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    const double signoFue = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    switch (o.Codigo) {
    // Codes 1, 3 and 4 return from inside the switch, so they answer with configuration replies
    // and leave Ack alone; motion commands break out to toggle it.
    case 1:
        LeerConfig(o.Payload);
        AplicarLimites();
        EnviarConfigSinBloqueo();
        return true;
    case 3:
        Guardada = Cfg;
        EnviarConfigSinBloqueo();
        return true;
    case 4:
        Cfg = Guardada;
        AplicarLimites();
        EnviarConfigSinBloqueo();
        return true;
    case 50:
        Traversa.Parar();
        break;
    case 52:
        Traversa.Velocidad((o.Direccion < 0 ? -1.0 : 1.0) * MmPorSegundoDePeriodo(o.Periodo));
        break;
    case 53:
        // An Objetivo of 100000 counts is 100 mm, and 1 count per tick is 5000 x 0.001 = 5 mm/s.
        // The slower of the two speeds wins.
        Traversa.Posicion(signoPos * o.Objetivo * ResolucionTrav,
                          std::min(MmPorSegundo(o.PorTick), MmPorSegundoDePeriodo(o.Periodo)));
        break;
    case 55:
        // One force count per tick is 5000 x 0.03404 = 170.2 kgf/s; Periodo caps how fast the
        // traverse may move to reach it.
        Traversa.Fuerza(signoFue * o.Objetivo * KgfPorCuenta, std::abs(o.PorTick) * 5000.0 * KgfPorCuenta,
                        MmPorSegundoDePeriodo(o.Periodo));
        break;
    case 61:
        Traversa.BuscarCero(MmPorSegundo(o.PorTick));
        break;
    default:
        return false;
    }
    Ack = !Ack;
    return true;
}

void TSimBromII::AtenderOrdenes() {
    for (const auto& p : Link.takePayloads()) {
        TOrdenBromII o = Leer(p);
        // Aceptada ends up as what Ejecutar returned, and refused orders are recorded too, in
        // arrival order.
        if (o.Aceptada) o.Aceptada = Ejecutar(o);
        Ordenes.push_back(std::move(o));
    }
}

// ---- replies ----

void TSimBromII::EnviarRespuesta(std::uint16_t codigo, const std::vector<std::uint8_t>& params) {
    std::vector<std::uint8_t> p(4, 0);
    Poner<std::uint16_t>(p, 0, codigo);
    p.insert(p.end(), params.begin(), params.end());
    Link.sendFrame(p);
}

void TSimBromII::EnviarConfigSinBloqueo() {
    const TConfigPlacaBromII& c = Cfg;
    for (const std::uint16_t codigo : {200, 210, 211, 220, 221, 222})
        EnviarRespuesta(codigo, config_placa::RespuestaComun(codigo, c));
    std::vector<std::uint8_t> q;
    // Same order in which LeerConfig reads these three at 76, 80 and 84.
    Anexar(q, c.PasoDrive), Anexar(q, c.PeriodoVelMax), Anexar(q, c.PeriodoVelMin);
    EnviarRespuesta(224, q);
}

// The limits are the board's counts: positions from the zero, forces of the load cell.
void TSimBromII::AplicarLimites() {
    const double signo = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    const double a = signo * Cfg.LimPos1 * ResolucionTrav;
    const double b = signo * Cfg.LimPos2 * ResolucionTrav;
    TSimTraversaBrom::TLimites l;
    l.Posicion = Cfg.FlagsCtrl & 0x4;
    // Reversing the sign swaps which limit is lower: 0 and 450 mm become 0 and -450, hence the min
    // and max.
    l.PosMin = std::min(a, b);
    l.PosMax = std::max(a, b);
    l.Fuerza = Cfg.FlagsCtrl & 0x2;
    const double signoFue = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    const double fa = signoFue * Cfg.FuerzaMin * KgfPorCuenta, fb = signoFue * Cfg.FuerzaMax * KgfPorCuenta;
    l.FueMin = std::min(fa, fb);
    l.FueMax = std::max(fa, fb);
    Traversa.setLimites(l);
}

// ---- the millisecond ----

void TSimBromII::VigilarDtr() {
    const bool dtr = Link.port().isOpen() && Link.port().dtr();
    // Sent on the rise only. A closed port counts as DTR low, so reopening it with DTR set sends
    // the replies again.
    if (dtr && !DtrAntes) EnviarConfigSinBloqueo();
    DtrAntes = dtr;
}

std::int32_t TSimBromII::CuentaTrav() const {
    const double signo = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    return static_cast<std::int32_t>(std::lround(signo * Traversa.getPosicion() / ResolucionTrav));
}

std::int16_t TSimBromII::CuentaFuerza(double kgf) const {
    const double signo = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    // Clamped because the count travels in 16 bits: with the default reversed sign, 2000 kgf would
    // be about -58754 and is sent as -32768.
    return static_cast<std::int16_t>(std::clamp(std::round(signo * kgf / KgfPorCuenta), -32768.0, 32767.0));
}

void TSimBromII::EnviarDatos() {
    // Kept before the early return, so getPalabraCtrl stays current even when no frame goes out.
    UltimaPalabra = Traversa.PalabraCtrl() | (Ack ? CtrlAck : 0);
    if (!EnviarDatosOn || !DtrAntes) return;
    const double signoPos = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    // The setpoint goes out in force counts or position counts, depending on the mode the traverse
    // is in.
    const std::int32_t valor =
        Traversa.EnFuerza()
            ? CuentaFuerza(Traversa.getConsigna())
            : static_cast<std::int32_t>(std::lround(signoPos * Traversa.getConsigna() / ResolucionTrav));
    std::vector<std::uint8_t> p(36, 0);
    Poner<std::uint16_t>(p, 0, 150);
    Poner<std::uint32_t>(p, 8, Reloj);
    Poner<std::int16_t>(p, 14, CuentaFuerza(Traversa.getFuerza()));
    Poner<std::uint16_t>(p, 16, Traversa.CeroLocalizado() ? PosCeroLocalizado : 0);
    Poner<std::int32_t>(p, 20, CuentaTrav());
    Poner<std::uint32_t>(p, 24, Reloj);
    Poner<std::uint32_t>(p, 28, UltimaPalabra);
    Poner<std::int32_t>(p, 32, valor);
    Link.sendFrame(p);
}

void TSimBromII::PasoMs() {
    // DTR comes first so the configuration replies precede the first data frame, and orders come
    // before the step so they act in this same millisecond. Reloj wraps after 2^32 counts of 10
    // ns, about 42.9 s.
    VigilarDtr();
    AtenderOrdenes();
    Traversa.Paso(Ms);
    Reloj += TicksPorMs;
    EnviarDatos();
    Link.advance(Ms);
}

void TSimBromII::Avanzar(double segundos) {
    std::lock_guard g(M);
    for (auto n = Marcha.Debidos(segundos); n > 0; --n)
        PasoMs();
}

void TSimBromII::Arrancar(double factor) {
    Marcha.Arrancar([this](double segundos) { Avanzar(segundos); }, factor);
}

void TSimBromII::Parar() {
    // Takes no lock: the thread may be waiting for M inside Avanzar, and joining it while holding
    // M would hang.
    Marcha.Parar();
}

// ---- the test's side ----

void TSimBromII::setEnviarDatos(bool on) {
    std::lock_guard g(M);
    EnviarDatosOn = on;
}

void TSimBromII::EnviarConfig() {
    std::lock_guard g(M);
    EnviarConfigSinBloqueo();
}

std::uint32_t TSimBromII::getReloj() {
    std::lock_guard g(M);
    return Reloj;
}

void TSimBromII::setReloj(std::uint32_t ticks) {
    std::lock_guard g(M);
    Reloj = ticks;
}

TConfigPlacaBromII TSimBromII::getConfig() {
    std::lock_guard g(M);
    return Cfg;
}

void TSimBromII::setConfig(const TConfigPlacaBromII& c) {
    std::lock_guard g(M);
    // Guardada stays as it was and no replies are sent.
    Cfg = c;
    AplicarLimites();
}

TConfigPlacaBromII TSimBromII::getConfigGuardada() {
    std::lock_guard g(M);
    return Guardada;
}

std::vector<TOrdenBromII> TSimBromII::TomarOrdenes() {
    std::lock_guard g(M);
    // Runs whatever is still waiting in the link, so the orders returned have also taken effect,
    // without a step of the clock.
    AtenderOrdenes();
    return std::exchange(Ordenes, {});
}

void TSimBromII::LocalizarCero() {
    std::lock_guard g(M);
    Traversa.LocalizarCero();
}

void TSimBromII::setBitsForzados(std::uint32_t bits) {
    std::lock_guard g(M);
    Traversa.setBitsForzados(bits);
}

std::uint32_t TSimBromII::getPalabraCtrl() {
    std::lock_guard g(M);
    return UltimaPalabra;
}

std::int32_t TSimBromII::getCuentaTrav() {
    std::lock_guard g(M);
    return CuentaTrav();
}
