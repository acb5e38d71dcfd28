/*
 * Plays a board on a shared bus: it decodes command payloads, applies them to the traverse, a
 * curve table or the configuration, and sends replies and status frames. AtenderOrdenes reads each
 * payload with Leer, gives broadcasts to the bus, and lets Aplicar route it by code to Movimiento,
 * Tabla, Configuracion or Pedido. Their result becomes Aceptada and, for motion and table control,
 * toggles Ack. PasoMs moves the table and the traverse by a millisecond, and EnviarTramas reports
 * the outcome. The accessors for tests lock the bus's mutex, while the internal methods take no
 * lock themselves.
 */
#include "sim/SimBromIII.h"

#include "sim/BytesPlaca.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

using bytes_placa::Anexar;
using bytes_placa::Poner;
using bytes_placa::Tomar;

// Code at 0, address at 2 with the device in the high byte and the channel in the low one; replies
// carry the bus time at 4.
constexpr std::size_t Cabecera = 8;
// Points in one piece of the curve table: with the header, 8 + 14 x 4 = 64 bytes at the longest.
constexpr int MaxTramo = 14;

// Bytes each command must carry; 0 for a code the board does not know.
std::size_t LargoDe(std::uint16_t codigo) {
    switch (codigo) {
    case 0x1100:
    case 0x1106:
    case 0x1109:
    case 0x130A:
    case 0x130B:
    case 0x130C:
        return 8;
    case 0x110A:
    case 0x1300:
    case 0x1301:
    case 0x1303:
    case 0x1304:
    case 0x1305:
        return 12;
    case 0x1101:
    case 0x1102:
    case 0x1302:
    case 0x1306:
        return 16;
    case 0x1104:
    case 0x1308:
        return 20;
    case 0x1307:
    case 0x1309:
        return 24;
    // A minimum, the header and one point; Leer works out how many points really came.
    case 0x1108:
        return 12;
    default:
        return (codigo >= 0x1310 && codigo <= 0x1318) ? 8 : 0;
    }
}

// A stored set takes the device number along; a running board keeps its bus address.
void CopiarPrincipal(TConfigPlacaBromIII& a, const TConfigPlacaBromIII& de, bool conNumero) {
    // The assignment of the whole struct below also overwrites the analog part, so that part is
    // saved first and put back afterwards.
    const std::uint16_t numero = conNumero ? de.NumeroDisp : a.NumeroDisp;
    const auto analogico = std::make_pair(a.FlagsDispAna, a.NumeroDispAna);
    TConfigPlacaBromIII::TCanal canales[4];
    std::memcpy(canales, a.Canales, sizeof canales);
    a = de;
    a.NumeroDisp = numero;
    std::tie(a.FlagsDispAna, a.NumeroDispAna) = analogico;
    std::memcpy(a.Canales, canales, sizeof canales);
}

void CopiarAnalogico(TConfigPlacaBromIII& a, const TConfigPlacaBromIII& de) {
    a.FlagsDispAna = de.FlagsDispAna;
    a.NumeroDispAna = de.NumeroDispAna;
    // memcpy needs two different sets, which holds for each pair Configuracion picks.
    std::memcpy(a.Canales, de.Canales, sizeof a.Canales);
}

} // namespace

TConfigPlacaBromIII TConfigPlacaBromIII::Defecto(std::uint16_t numero) {
    TConfigPlacaBromIII c{};
    c.NumeroDisp = numero;
    c.Escala = static_cast<float>(TSimBromIII::ResolucionTrav);
    c.FlagsFue = 0x1;  // compression reads as a negative force
    c.FlagsPos = 0x2;  // absolute positioning on
    c.FlagsCtrl = 0x1; // compression moves down
    c.Ganancia = static_cast<float>(TSimBromIII::KgfPorCuenta);
    c.TauPos = 0.01f;
    c.ErrorPos = 0.01f;
    c.TauFue = 0.05f;
    c.ErrorFue = 1.0f;
    c.CorrDeltaT = 0.001f;
    c.TauFiltro = 0.01f;
    c.PasoDrive = 0.001f;
    c.VelMin = 0.01f;
    c.VelMax = 200.0f;
    // These position limits and the force limits below are held but not enforced by default, since
    // FlagsCtrl 0x1 leaves bits 1 and 2 clear.
    c.PosMin = 0.0f;
    c.PosMax = 450.0f;
    c.FueRev = -1000.0f;
    c.FueFor = 1000.0f;
    c.NumeroDispAna = TSimBromIII::DispAnalogico;
    // Flags, gain and offset: each channel passes its input through unchanged.
    for (auto& k : c.Canales)
        k = {0, 1.0f, 0.0f};
    return c;
}

TModeloFisico::TParametros TSimBromIII::FisicaPorDefecto() {
    TModeloFisico::TParametros p;
    p.AmortiguadorMontado = false;
    return p;
}

TSimBromIII::TSimBromIII(std::string serie, TSimBusBromIII* bus, std::uint16_t numero,
                         const TModeloFisico::TParametros& fisica)
    : BusPropio(bus ? nullptr : std::make_unique<TSimBusBromIII>()), BusActivo(bus ? bus : BusPropio.get()),
      Link("BROMIII", std::move(serie)), Modelo(fisica), Traversa(Modelo),
      Cfg(TConfigPlacaBromIII::Defecto(numero)), Guardada(Cfg) {
    AplicarLimites();
    // Joins the bus last, once its configuration and limits are in place.
    BusActivo->Agregar(this);
}

TSimBromIII::~TSimBromIII() {
    // Leaves the bus while the board is still whole. A bus passed in by the caller must outlive
    // the board, as it is used here.
    BusActivo->Quitar(this);
}

// ---- reading the program's commands ----

TOrdenBromIII TSimBromIII::Leer(const std::vector<std::uint8_t>& p) const {
    TOrdenBromIII o;
    o.Payload = p;
    o.Largo = p.size();
    // Too short for a header: Codigo stays at its initial value and the payload is only recorded.
    if (p.size() < Cabecera) return o;
    o.Codigo = Tomar<std::uint16_t>(p, 0);
    const auto dir = Tomar<std::uint16_t>(p, 2);
    // An address of 0x0103 is device 1, channel 3.
    o.Disp = dir >> 8;
    o.Canal = dir & 0xFF;
    const std::size_t largo = LargoDe(o.Codigo);
    if (largo == 0 || p.size() < largo) return o;
    switch (o.Codigo) {
    case 0x1101:
        o.Direccion = Tomar<std::int32_t>(p, 8);
        o.Periodo = Tomar<std::int32_t>(p, 12);
        break;
    case 0x1102:
        o.Objetivo = Tomar<std::int32_t>(p, 8);
        o.PorTick = Tomar<float>(p, 12);
        break;
    case 0x1104:
        o.Objetivo = Tomar<std::int32_t>(p, 8);
        o.PorTick = Tomar<float>(p, 12);
        o.Periodo = Tomar<std::int32_t>(p, 16);
        break;
    case 0x110A:
        o.PorTick = Tomar<float>(p, 8);
        break;
    case 0x1108: {
        // A 20-byte payload has (20 - 8) / 4 = 3 points. A leftover byte or more than MaxTramo
        // points refuses the whole piece, so the table never takes part of a malformed one.
        const std::size_t n = (p.size() - Cabecera) / 4;
        if ((p.size() - Cabecera) % 4 != 0 || n > MaxTramo) return o;
        for (std::size_t i = 0; i < n; ++i)
            o.Valores.push_back(Tomar<std::int32_t>(p, Cabecera + 4 * i));
        break;
    }
    case 0x1300:
        o.FlagsDisp = Tomar<std::uint16_t>(p, 8);
        o.NumeroDisp = Tomar<std::uint16_t>(p, 10);
        break;
    case 0x1303:
    case 0x1304:
    case 0x1305:
        o.Palabra = Tomar<std::uint32_t>(p, 8);
        break;
    default:
        // The count comes from the required length, not from what arrived: 0x1302 needs 16 bytes,
        // so it reads two floats, and 0x1307 needs 24, so it reads four.
        if (o.Codigo >= 0x1301 && o.Codigo <= 0x1309)
            for (std::size_t i = 0; i < 4 && Cabecera + 4 * i + 4 <= largo; ++i)
                o.Reales[i] = Tomar<float>(p, Cabecera + 4 * i);
        break;
    }
    o.Aceptada = true;
    return o;
}

bool TSimBromIII::EsMio(int disp) const {
    // Device 0 and the broadcast address reach the main board whatever its number is.
    return disp == 0 || disp == Cfg.NumeroDisp || disp == DispTodos;
}

void TSimBromIII::AtenderOrdenes() {
    for (const auto& p : Link.takePayloads()) {
        TOrdenBromIII o = Leer(p);
        // Passed on before Aplicar, which overwrites Aceptada with this board's own result.
        if (o.Aceptada && o.Disp == DispTodos) BusActivo->Difundir(o, this);
        Aplicar(o);
        Ordenes.push_back(std::move(o));
    }
}

void TSimBromIII::Aplicar(TOrdenBromIII& o) {
    if (!o.Aceptada) return;
    const bool principal = EsMio(o.Disp);
    // A broadcast makes both flags true, so one order can act on the main board and the analog one
    // together.
    const bool analogico = o.Disp == DispAnalogico || o.Disp == DispTodos;
    const std::uint16_t c = o.Codigo;
    // The ranges are tested from the top down, because a request code from 0x1310 up would also
    // pass the 0x1300 test.
    if (c >= 0x1310)
        o.Aceptada = Pedido(o, principal, analogico);
    else if (c >= 0x1300)
        o.Aceptada = Configuracion(o, principal, analogico);
    else if (c == 0x1106 || c == 0x1108 || c == 0x1109)
        o.Aceptada = Tabla(o);
    else
        o.Aceptada = Movimiento(o);
    // Toggles for accepted motion, table start and table end. Pieces of the table (0x1108),
    // configuration and requests leave it alone.
    if (o.Aceptada && (c < 0x1108 || c == 0x1109 || c == 0x110A)) Ack = !Ack;
}

// ---- motion ----

double TSimBromIII::MmPorSegundoDePeriodo(std::int32_t periodo) const {
    // VelMax is already in mm/s here. With the default 200, a period of 1000 gives 0.001 x 1e8 /
    // 1000 = 100 mm/s, while 100 would give 1000 and is held to 200.
    const double tope = Cfg.VelMax > 0 ? Cfg.VelMax : 1e9;
    if (periodo <= 0) return tope;
    return std::min(ResolucionTrav * 1e8 / periodo, tope);
}

bool TSimBromIII::Movimiento(const TOrdenBromIII& o) {
    // 0x1104 has no address: it is always the main board's.
    if (o.Codigo != 0x1104 && !EsMio(o.Disp)) return false;
    const double signoPos = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    const double signoFue = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    // A new motion command ends a running table but leaves one that is still loading. It must come
    // before the command itself, since DescartarTabla tells the traverse to hold where it is.
    if (o.Codigo != 0x1100 && Corriendo()) DescartarTabla();
    switch (o.Codigo) {
    case 0x1100:
        Traversa.Parar();
        // A stop also throws away a table that is only loaded or loading, and clears the underrun
        // flag.
        DescartarTabla();
        Subdesborde = false;
        return true;
    case 0x1101:
        Traversa.Velocidad((o.Direccion < 0 ? -1.0 : 1.0) * MmPorSegundoDePeriodo(o.Periodo));
        return true;
    case 0x1102:
        Traversa.Posicion(signoPos * o.Objetivo * ResolucionTrav, MmPorSegundo(std::fabs(o.PorTick)));
        return true;
    case 0x1104:
        // The rate is in force counts per tick, at 5000 ticks a second; Periodo limits the speed
        // of the traverse meanwhile.
        Traversa.Fuerza(signoFue * o.Objetivo * KgfPorCuenta, std::fabs(o.PorTick) * 5000.0 * KgfPorCuenta,
                        MmPorSegundoDePeriodo(o.Periodo));
        return true;
    case 0x110A:
        Traversa.BuscarCero(MmPorSegundo(std::fabs(o.PorTick)));
        return true;
    default:
        return false;
    }
}

// ---- curve table ----

bool TSimBromIII::Corriendo() const {
    return Ejecutando;
}

void TSimBromIII::DescartarTabla() {
    // Holds the traverse only if the table was driving it, so dropping a table that is merely
    // loaded does not disturb other motion. Subdesborde is left for the caller to set or clear.
    if (Ejecutando) Traversa.Retener(Traversa.getPosicion());
    Ejecutando = false;
    EstadoTabla = TEstadoTabla::Vacia;
    TablaRecibida.clear();
    PuntoTabla = 0;
}

bool TSimBromIII::Tabla(const TOrdenBromIII& o) {
    switch (o.Codigo) {
    case 0x1108:
        // Once closed by 0x1109, a table takes no more points until it has been played or
        // discarded.
        if (EstadoTabla == TEstadoTabla::Completa || o.Valores.empty()) return false; // busy
        // The first piece after an empty state starts a fresh table and clears an earlier
        // underrun; later pieces append.
        if (EstadoTabla == TEstadoTabla::Vacia) {
            EstadoTabla = TEstadoTabla::Cargando;
            TablaRecibida.clear();
            Subdesborde = false;
        }
        for (std::int32_t v : o.Valores)
            if (TablaRecibida.size() < MaxTabla) TablaRecibida.push_back(v);
        return true;
    case 0x1109:
        // Closing is allowed during a run, which is how a table streamed while it plays comes to
        // its end. Closing with nothing loaded makes an empty table, and PasoTabla ends that one
        // by holding position.
        if (Ejecutando && EstadoTabla == TEstadoTabla::Completa) return false;
        EstadoTabla = TEstadoTabla::Completa;
        return true;
    case 0x1106:
        // A table that is still loading may start, with the remaining points arriving as it plays.
        // A second start during a run is refused.
        if (!EsMio(o.Disp) || Ejecutando || EstadoTabla == TEstadoTabla::Vacia) return false;
        Ejecutando = true;
        PuntoTabla = 0;
        // Counts down in PasoTabla: a delay of 3 lets three milliseconds pass, and the first point
        // is followed in the fourth.
        EsperaInicioMs = RetardoInicioMs;
        Subdesborde = false;
        return true;
    default:
        return false;
    }
}

// One point a millisecond; a point that has not arrived yet is an underrun.
void TSimBromIII::PasoTabla() {
    if (!Ejecutando) return;
    if (EsperaInicioMs > 0) {
        --EsperaInicioMs;
        return;
    }
    const double signo = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    // Running out of points is an underrun only while the table is open; once it is closed, the
    // same condition is the normal end handled below.
    const bool falta = PuntoTabla >= TablaRecibida.size() && EstadoTabla != TEstadoTabla::Completa;
    if (SubdesbordePedido || falta) {
        SubdesbordePedido = false;
        // Drops the table and holds the traverse where it is; the flag then stays up until a stop,
        // a new table or a new start.
        DescartarTabla();
        Subdesborde = true;
        return;
    }
    if (PuntoTabla >= TablaRecibida.size()) {
        // Read before DescartarTabla empties the table. An empty table has no last point, so the
        // present position stands in for it.
        const double ultimo =
            TablaRecibida.empty() ? Traversa.getPosicion() : signo * TablaRecibida.back() * ResolucionTrav;
        DescartarTabla();
        // Replaces the hold at the actual position, just set by DescartarTabla, with one at the
        // last point of the curve.
        Traversa.Retener(ultimo);
        return;
    }
    // The newest point is its own successor: with 3 points and PuntoTabla at 2, min(3, 2) gives 2.
    // The checks above guarantee at least one point, so the subtraction cannot wrap.
    const std::size_t siguiente = std::min(PuntoTabla + 1, TablaRecibida.size() - 1);
    Traversa.Seguir(signo * TablaRecibida[PuntoTabla] * ResolucionTrav,
                    signo * TablaRecibida[siguiente] * ResolucionTrav);
    ++PuntoTabla;
}

// ---- configuration and requests ----

void TSimBromIII::AplicarLimites() {
    TSimTraversaBrom::TLimites l;
    l.Posicion = Cfg.FlagsCtrl & 0x4;
    l.PosMin = Cfg.PosMin;
    l.PosMax = Cfg.PosMax;
    l.Fuerza = Cfg.FlagsCtrl & 0x2;
    // The limits are the board's forces; the model's compression is negative with the force reversed.
    const double signoFue = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    // With the default reversed sign, -1000 and 1000 become 1000 and -1000, so min and max restore
    // the order.
    l.FueMin = std::min(signoFue * Cfg.FueRev, signoFue * Cfg.FueFor);
    l.FueMax = std::max(signoFue * Cfg.FueRev, signoFue * Cfg.FueFor);
    Traversa.setLimites(l);
}

bool TSimBromIII::Configuracion(const TOrdenBromIII& o, bool principal, bool analogico) {
    // The analog board has channels 0 to 3; a higher number matches none, and an order for that
    // board alone is then refused.
    const bool canal = analogico && o.Canal < 4;
    const float* r = o.Reales;
    switch (o.Codigo) {
    case 0x1300:
        if (principal) {
            Cfg.FlagsDisp = o.FlagsDisp;
            // The board answers to the new number from the next order on; principal was worked out
            // with the old one.
            Cfg.NumeroDisp = o.NumeroDisp;
        }
        if (analogico) {
            Cfg.FlagsDispAna = o.FlagsDisp;
            Cfg.NumeroDispAna = o.NumeroDisp;
        }
        return principal || analogico;
    case 0x1302:
        if (principal) {
            Cfg.Ganancia = r[0];
            Cfg.Offset = r[1];
        }
        // The order brings gain and offset only, so the channel's flags are carried over.
        if (canal) Cfg.Canales[o.Canal] = {Cfg.Canales[o.Canal].Flags, r[0], r[1]};
        return principal || canal;
    case 0x1304:
        if (principal) Cfg.FlagsFue = o.Palabra;
        if (canal) Cfg.Canales[o.Canal].Flags = o.Palabra;
        // The force flags hold the sign used to convert the limits, so these are worked out again.
        AplicarLimites();
        return principal || canal;
    case 0x130A:
    case 0x130B:
    case 0x130C: {
        // The defaults are built with the current number, so loading them does not move the board
        // to another address.
        const TConfigPlacaBromIII defecto = TConfigPlacaBromIII::Defecto(Cfg.NumeroDisp);
        // 0x130A copies defaults to working, 0x130B stored to working and 0x130C working to
        // stored.
        TConfigPlacaBromIII& destino = o.Codigo == 0x130C ? Guardada : Cfg;
        const TConfigPlacaBromIII& origen = o.Codigo == 0x130A   ? defecto
                                            : o.Codigo == 0x130B ? Guardada
                                                                 : Cfg;
        // The device number is copied only when storing. After a change from 1 to 2, recalling a
        // set stored under 1 leaves the board at 2.
        if (principal) CopiarPrincipal(destino, origen, o.Codigo == 0x130C);
        if (analogico) CopiarAnalogico(destino, origen);
        AplicarLimites();
        return principal || analogico;
    }
    default:
        break;
    }
    switch (o.Codigo) { // the main board's own groups
    case 0x1301:
        Cfg.Escala = r[0];
        break;
    case 0x1303:
        Cfg.FlagsPos = o.Palabra;
        break;
    case 0x1305:
        Cfg.FlagsCtrl = o.Palabra;
        break;
    case 0x1306:
        Cfg.TauPos = r[0], Cfg.ErrorPos = r[1];
        break;
    case 0x1307:
        // The floats at payload offsets 8, 12, 16 and 20, in the order Pedido sends them back for
        // 0x1316.
        Cfg.TauFue = r[0], Cfg.ErrorFue = r[1], Cfg.CorrDeltaT = r[2], Cfg.TauFiltro = r[3];
        break;
    case 0x1308:
        Cfg.PasoDrive = r[0], Cfg.VelMin = r[1], Cfg.VelMax = r[2];
        break;
    case 0x1309:
        Cfg.PosMin = r[0], Cfg.PosMax = r[1], Cfg.FueRev = r[2], Cfg.FueFor = r[3];
        break;
    default:
        return false;
    }
    // 0x1305 switches the limits on or off and 0x1309 moves them; neither acts on the traverse
    // until this call.
    AplicarLimites();
    return true;
}

void TSimBromIII::Responder(std::uint16_t codigo, int disp, int canal,
                            const std::vector<std::uint8_t>& params) {
    std::vector<std::uint8_t> p(Cabecera);
    Poner<std::uint16_t>(p, 0, codigo);
    // Device 2 and channel 3 give 0x0203, the layout that Leer takes apart.
    Poner<std::uint16_t>(p, 2, static_cast<std::uint16_t>((disp & 0xFF) << 8 | (canal & 0xFF)));
    Poner<std::uint32_t>(p, 4, BusActivo->Tiempo);
    p.insert(p.end(), params.begin(), params.end());
    Link.sendFrame(p);
}

namespace {
std::vector<std::uint8_t> Reales(std::initializer_list<float> v) {
    std::vector<std::uint8_t> p;
    // The order of the list is the order of the values in the reply.
    for (float f : v)
        Anexar(p, f);
    return p;
}
std::vector<std::uint8_t> Palabra(std::uint32_t w) {
    std::vector<std::uint8_t> p;
    Anexar(p, w);
    return p;
}
std::vector<std::uint8_t> Disp(std::uint16_t flags, std::uint16_t numero) {
    std::vector<std::uint8_t> p;
    Anexar(p, flags);
    Anexar(p, numero);
    return p;
}
} // namespace

bool TSimBromIII::Pedido(const TOrdenBromIII& o, bool principal, bool analogico) {
    const int yo = Cfg.NumeroDisp;
    const bool canal = analogico && o.Canal < 4;
    // Each request maps to the reply with the same last digit: 0x1312 is answered by 0x1202.
    const std::uint16_t resp = static_cast<std::uint16_t>(o.Codigo - 0x1310 + 0x1200);
    switch (o.Codigo) {
    case 0x1310:
        // A broadcast gets two replies, the main board's first. The analog one answers from its
        // fixed address, and its configured number travels in the parameters.
        if (principal) Responder(resp, yo, 0, Disp(Cfg.FlagsDisp, Cfg.NumeroDisp));
        if (analogico) Responder(resp, DispAnalogico, 0, Disp(Cfg.FlagsDispAna, Cfg.NumeroDispAna));
        return principal || analogico;
    case 0x1312:
        if (principal) Responder(resp, yo, o.Canal, Reales({Cfg.Ganancia, Cfg.Offset}));
        if (canal) {
            const auto& k = Cfg.Canales[o.Canal];
            Responder(resp, DispAnalogico, o.Canal, Reales({k.Ganancia, k.Offset}));
        }
        return principal || canal;
    case 0x1313:
        if (principal) Responder(resp, yo, o.Canal, Palabra(Cfg.FlagsFue));
        if (canal) Responder(resp, DispAnalogico, o.Canal, Palabra(Cfg.Canales[o.Canal].Flags));
        return principal || canal;
    default:
        break;
    }
    std::vector<std::uint8_t> params;
    switch (o.Codigo) {
    case 0x1311:
        params = Palabra(Cfg.FlagsPos);
        // One reply joins two settings that are written separately, FlagsPos by 0x1303 and Escala
        // by 0x1301.
        Anexar(params, Cfg.Escala);
        break;
    case 0x1314:
        params = Palabra(Cfg.FlagsCtrl);
        break;
    case 0x1315:
        params = Reales({Cfg.TauPos, Cfg.ErrorPos});
        break;
    case 0x1316:
        params = Reales({Cfg.TauFue, Cfg.ErrorFue, Cfg.CorrDeltaT, Cfg.TauFiltro});
        break;
    case 0x1317:
        params = Reales({Cfg.PasoDrive, Cfg.VelMin, Cfg.VelMax});
        break;
    case 0x1318:
        params = Reales({Cfg.PosMin, Cfg.PosMax, Cfg.FueRev, Cfg.FueFor});
        break;
    default:
        return false;
    }
    Responder(resp, yo, 0, params);
    return true;
}

// ---- the millisecond ----

void TSimBromIII::PasoMs() {
    // The table sets its point first, so the traverse moves towards it in this same millisecond.
    PasoTabla();
    Traversa.Paso(0.001);
}

std::int32_t TSimBromIII::CuentaTrav() const {
    const double signo = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
    return static_cast<std::int32_t>(std::lround(signo * Traversa.getPosicion() / ResolucionTrav));
}

std::int16_t TSimBromIII::CuentaFuerza(double kgf) const {
    const double signo = (Cfg.FlagsFue & 1) ? -1.0 : 1.0;
    // The count travels in 16 bits, so a force beyond that range is sent as the nearest end
    // instead of wrapping to the other sign.
    return static_cast<std::int16_t>(std::clamp(std::round(signo * kgf / KgfPorCuenta), -32768.0, 32767.0));
}

void TSimBromIII::EnviarTramas(std::uint32_t tiempo) {
    // The low three bits of FlagsCtrl appear at bits 21 to 23: 0x5 becomes 0xA00000.
    std::uint32_t w = Traversa.PalabraCtrl() | (Ack ? CtrlAck : 0) | ((Cfg.FlagsCtrl & 0x7) << 21);
    // Loading and complete exclude each other, so at most one of these two bits is on.
    if (EstadoTabla == TEstadoTabla::Cargando) w |= CtrlPideTabla;
    if (EstadoTabla == TEstadoTabla::Completa) w |= CtrlTablaLista;
    if (Subdesborde) w |= CtrlSubdesborde;
    // Stored before the port is checked, so getPalabraCtrl follows the board even when nobody is
    // listening.
    UltimaPalabra = w;
    if (!Link.port().isOpen() || !Link.port().dtr()) return;
    if (EnviarDatosOn) {
        const double signoPos = (Cfg.FlagsPos & 1) ? -1.0 : 1.0;
        // The setpoint is in force counts while the traverse controls force, otherwise in position
        // counts.
        const std::int32_t valor =
            Traversa.EnFuerza()
                ? CuentaFuerza(Traversa.getConsigna())
                : static_cast<std::int32_t>(std::lround(signoPos * Traversa.getConsigna() / ResolucionTrav));
        std::vector<std::uint8_t> p(44, 0);
        Poner<std::uint16_t>(p, 0, 0x1010);
        Poner<std::uint16_t>(p, 2, static_cast<std::uint16_t>(Cfg.NumeroDisp << 8));
        Poner<std::uint32_t>(p, 4, tiempo);
        Poner<std::int16_t>(p, 10, CuentaFuerza(Traversa.getFuerza()));
        Poner<float>(p, 12, Cfg.Ganancia);
        Poner<float>(p, 16, Cfg.Offset);
        Poner<std::uint16_t>(p, 20, getEstadoPosSinBloqueo());
        Poner<std::int32_t>(p, 24, CuentaTrav());
        // The product wraps at 2^32, about every 42.9 s of 10 ns counts.
        Poner<std::uint32_t>(p, 28, tiempo * 100u); // latch clock in 10 ns
        Poner<float>(p, 32, Cfg.Escala);
        Poner<std::uint32_t>(p, 36, w);
        Poner<std::int32_t>(p, 40, valor);
        Link.sendFrame(p);
    }
    // The counter moves only on calls that get this far with channels enabled, and every second
    // one of those sends.
    if (EnviarCanalesOn && (MsCanales++ % 2) == 0) {
        for (int c = 0; c < 4; ++c) {
            const auto& k = Cfg.Canales[c];
            // The sign reverses the scaled input but not the offset: input 3, gain 2, offset 0.5
            // and the flag set give -6 + 0.5 = -5.5.
            const float valor =
                static_cast<float>(((k.Flags & 1) ? -1.0 : 1.0) * (k.Ganancia * Entradas[c]) + k.Offset);
            std::vector<std::uint8_t> p(12, 0);
            Poner<std::uint16_t>(p, 0, 0x1000);
            Poner<std::uint16_t>(p, 2, static_cast<std::uint16_t>(DispAnalogico << 8 | c));
            Poner<std::uint32_t>(p, 4, tiempo);
            Poner<float>(p, 8, valor);
            Link.sendFrame(p);
        }
    }
}

std::uint16_t TSimBromIII::getEstadoPosSinBloqueo() const {
    std::uint16_t e = Traversa.CeroLocalizado() ? PosCeroLocalizado : 0;
    // These two bits mirror FlagsPos and do not depend on where the traverse is; the zero bit
    // above comes from the traverse itself.
    if (Cfg.FlagsPos & 0x2) e |= PosAbsEnab;
    if (Cfg.FlagsPos & 0x4) e |= PosCeroArriba;
    return e;
}

// ---- the test's side ----

void TSimBromIII::setEnviarDatos(bool on) {
    std::lock_guard g(BusActivo->M);
    EnviarDatosOn = on;
}

void TSimBromIII::setEnviarCanales(bool on) {
    std::lock_guard g(BusActivo->M);
    EnviarCanalesOn = on;
}

TConfigPlacaBromIII TSimBromIII::getConfig() {
    std::lock_guard g(BusActivo->M);
    return Cfg;
}

void TSimBromIII::setConfig(const TConfigPlacaBromIII& c) {
    std::lock_guard g(BusActivo->M);
    // Replaces the device number too, and leaves the stored set as it was.
    Cfg = c;
    AplicarLimites();
}

TConfigPlacaBromIII TSimBromIII::getConfigGuardada() {
    std::lock_guard g(BusActivo->M);
    return Guardada;
}

std::vector<TOrdenBromIII> TSimBromIII::TomarOrdenes() {
    std::lock_guard g(BusActivo->M);
    // Orders still waiting in the link are carried out here, broadcasts included, with the bus
    // mutex held. The list is then handed over and emptied.
    AtenderOrdenes();
    return std::exchange(Ordenes, {});
}

std::vector<std::int32_t> TSimBromIII::getTabla() {
    std::lock_guard g(BusActivo->M);
    // Empty again once a run has ended or been cancelled, so the points must be fetched before
    // that.
    return TablaRecibida;
}

std::size_t TSimBromIII::getPuntoTabla() {
    std::lock_guard g(BusActivo->M);
    return PuntoTabla;
}

void TSimBromIII::ProvocarSubdesborde() {
    std::lock_guard g(BusActivo->M);
    // During a run the request waits for PasoTabla, which drops the table as a real underrun
    // would. Otherwise only the flag goes up and a loaded table stays.
    if (Ejecutando)
        SubdesbordePedido = true;
    else
        Subdesborde = true;
}

void TSimBromIII::setRetardoInicio(int ms) {
    std::lock_guard g(BusActivo->M);
    // Read when a table starts, so a countdown already under way keeps its length.
    RetardoInicioMs = ms > 0 ? ms : 0;
}

void TSimBromIII::setEntradaAnalogica(int canal, float valor) {
    std::lock_guard g(BusActivo->M);
    // The raw input, before the channel's gain, sign and offset; other channel numbers are
    // ignored.
    if (canal >= 0 && canal < 4) Entradas[canal] = valor;
}

void TSimBromIII::LocalizarCero() {
    std::lock_guard g(BusActivo->M);
    Traversa.LocalizarCero();
}

void TSimBromIII::OlvidarCero() {
    std::lock_guard g(BusActivo->M);
    Traversa.OlvidarCero();
}

void TSimBromIII::setBitsForzados(std::uint32_t bits) {
    std::lock_guard g(BusActivo->M);
    Traversa.setBitsForzados(bits);
}

std::uint32_t TSimBromIII::getPalabraCtrl() {
    std::lock_guard g(BusActivo->M);
    // The word built by the last EnviarTramas, unlike the position status and the count below,
    // which are worked out at the moment of the call.
    return UltimaPalabra;
}

std::uint16_t TSimBromIII::getEstadoPos() {
    std::lock_guard g(BusActivo->M);
    return getEstadoPosSinBloqueo();
}

std::int32_t TSimBromIII::getCuentaTrav() {
    std::lock_guard g(BusActivo->M);
    return CuentaTrav();
}
