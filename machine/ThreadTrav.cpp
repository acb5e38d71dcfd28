/*
 * Drives a single-machine traverse action: a static test, a plain displacement or a search for the
 * position zero. The constructor's set-up checks the conditions and sends the first move, so a
 * failed check ends the action before the traverse is commanded. After that each pass takes the
 * waiting samples in order, runs the limit checks on them and hands them to the handler of the
 * current phase. Phases 1, 2 and 3 position, preload and measure, 5 and 6 are returns, 7 is a
 * displacement and 8 the zero search; a move counts as done once the board's moving bit has been
 * seen to rise and then fall. Ends go through Terminar, which may store the curve and start a
 * return before it lets the action finish.
 */
#include "machine/ThreadTrav.h"

#include "machine/CalibracionTrav.h"
#include "machine/GraficosAccion.h"
#include "machine/GraficosLibreria.h"
#include "machine/IntervaloAlmacenamiento.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ResultadoEnsayo.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <algorithm>
#include <cmath>

TThreadTrav* ThreadTrav = nullptr;

namespace {

// Row numbers of two-language tables: a text is read at 2 * row + Idioma(), so row 167 in language
// 1 is entry 335.
constexpr int kTextoEjecutando = 2;   // Textos: "Running"
constexpr int kMensajeCancelado = 31; // Mensajes: "The test was cancelled"
constexpr int kLitTasaFuerza = 8;     // "Rate of force"
constexpr int kLitCeldaCargada = 167; // "The cell is loaded"
constexpr int kLitPosicionando = 309;
constexpr int kLitPrecargando = 386;
constexpr int kLitMidiendo = 387;
constexpr int kUnidadTasaFuerza = 2; // SistUnidades row
constexpr int kSerieDebugPosicion = 0, kSerieDebugVelocidad = 1, kSerieDebugCtrl = 3, kSerieDebugCanal = 5;
// Factors to multiply by: 25.4 mm times this gives 1 inch.
constexpr double kPulgadasPorMm = 0.03937007874015748;
constexpr double kLibrasPorKgf = 2.2046226218487757;
const char* const kMarco = "          ";

// The same in both languages.
const char* const kTextoRegresando = "Regresando";
const char* const kTextoDesplazando = "Desplazando";
const char* const kTextoBuscandoCero = "Buscando cero";
const char* const kAvisoInsertar = "Inserte el extensometro";
const char* const kAvisoRemover = "Remueva el extensometro";

// Extensometer states.
constexpr int kExtAInsercion = 0, kExtEnInsercion = 1, kExtInsertado = 2, kExtARemocion = 3,
              kExtEnRemocion = 4, kExtRemovido = 5, kExtAFinal = 6, kExtSinAvisos = 7;
// Sub-states of the measuring phase.
constexpr int kMedInicio = 0, kMedEnPunto = 3, kMedTrasAviso = 4, kMedMidiendo = 5;

// An end for these reasons keeps the curve measured so far.
bool RetieneCurva(TMotivoFin m) {
    // A reason that falls to the default, such as mfConexionMaquina or mfVelocidadMinima, makes
    // Terminar skip both the storing of the curve and the final return.
    switch (m) {
    case mfDesconocido:
    case mfFinNormal:
    case mfDetenidoUsuario:
    case mfDetenidoCiclando:
    case mfBufferEntradaDesbordado:
    case mfBufferMedicionDesbordado:
    case mfBufferProcesoDesbordado:
    case mfOverflowTiempo:
    case mfFuerzaMaxima:
    case mfCurvaPosicion:
    case mfOverflowPosicion:
    case mfOrdenFrecSaturada:
    case mfLimitePosTrav:
    case mfOrdenVelMaxima:
    case mfOrdenVelMinima:
        return true;
    default:
        return false;
    }
}

// Metric is the fallback while Entorno is null.
bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

void TextoEstado(const AnsiString& texto) {
    if (VentanaAccion) VentanaAccion->setTextoEstadoAccion(texto);
}

// Modal, so other handlers of the GUI thread can run before it returns. Closing the box counts as
// Cancel and gives false.
bool Aviso(const AnsiString& texto) {
    return MessageBox(texto, Application->getTitle(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

} // namespace

// Preparar runs inside the constructor: on return the first move has been sent, or the action
// already has its end reason.
TThreadTrav::TThreadTrav(TArchivo* archivo) : TThreadAccionMaquina(false), Archivo(archivo) {
    Preparar();
}

// The wait has to be here and not be left to the base destructor, which runs after this class's
// members are gone while a step could still be using them.
TThreadTrav::~TThreadTrav() {
    EsperarFin();
}

// Gives the column of the text tables, 0 or 1. A null Entorno or a setting other than 0 gives 1.
int TThreadTrav::Idioma() const {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

// ---- set-up ----

// The first failed check ends the action; no phase is entered and nothing moves then.
void TThreadTrav::Preparar() {
    Subestado = 0;
    Medicion.Pausa = 0.0;
    Medicion.TomarReferencias(0, 0, 0, 0);
    // A null Entorno reads as no options and ends the action on the next line. The set-up code
    // after it relies on this and uses Entorno without a test.
    const std::uint32_t opciones = Entorno ? Entorno->Config.Opciones : 0;
    if (!(opciones & kOpcEnsayosTravesano)) return Terminar(mfEnsayoDeshabilitado);
    TMuestraMaquina m;
    if (!PrepararMaquina(m)) return;
    // The zero search is how an unknown zero becomes known.
    if (getAccion() != amBuscarCeroPosTrav && Maquina->getTravPosAbsEnab() &&
        !(m.PosTrav.Estado & kPosCeroLocalizado))
        return Terminar(mfCeroTravDesconocido);
    VelMedia.Reiniciar();
    switch (getAccion()) {
    case amEnsayoEstatico:
        if (!PrepararEnsayo(m)) return;
        EntrarFase(1);
        break;
    case amSubirTrav:
    case amBajarTrav:
    case amMovCalibPosTrav:
    case amTravToPosAbs:
        PrepararDesplazamiento(m);
        EntrarFase(7);
        break;
    case amBuscarCeroPosTrav:
        if (!Maquina->getTravPosAbsEnab()) return Terminar(mfPosAbsDeshabilitado);
        if (m.PosTrav.Estado & kPosCeroLocalizado) return Terminar(mfCeroTravLocalizado);
        EntrarFase(8);
        break;
    default:
        return Terminar(mfEstadoDesconocido);
    }
    // EntrarFase may have ended the action itself when the machine refused the move.
    if (getMotivoFin() != 0) return;
    if (getDepuracion() && GraficosAccion) GraficosAccion->CrearSeriesDebug();
    // Sample times start again at 0 and only samples that arrive from now on are read.
    Maquina->ReiniciarLectores();
    // The next sample to arrive supplies the time origin and is not processed further.
    PrimeraMuestra = true;
}

// True means Maquina, Modelo and the signs are set and m holds the newest sample, from which the
// start values and relative targets are taken. An index outside 0 to 3, a missing machine and a
// machine without a sample all end as a connection failure.
bool TThreadTrav::PrepararMaquina(TMuestraMaquina& m) {
    const int activa = Entorno ? Entorno->Config.MaquinaActiva : 0;
    Maquina = activa >= 0 && activa < 4 ? Maquinas[activa] : nullptr;
    Modelo = Maquina ? Maquina->getModelo() : -1;
    m = TMuestraMaquina{};
    if (Modelo < 0 || Maquina->LeerUltimasMuestras(&m, 1) != 1) {
        Terminar(mfConexionMaquina);
        return false;
    }
    VigilarEnlace(Maquina);
    SignoPos = Maquina->getSignoPosTrav();
    SignoFue = Maquina->getSignoFueTrav();
    return true;
}

bool TThreadTrav::PrepararEnsayo(const TMuestraMaquina& m) {
    if (!(Entorno->Config.Opciones & kOpcEnsayoEstatico)) {
        Terminar(mfEnsayoDeshabilitado);
        return false;
    }
    if (!Archivo) {
        Terminar(mfSinArchivo);
        return false;
    }
    // Has to come before the checks below, which read Param, and after PrepararMaquina, whose
    // signs it uses.
    TomarParametros();
    Medicion.setConSensor(Param.Flags & kEnsTravSensorAnalogico);
    // Built once: the live points go out on the per-sample path.
    MapaLibreria = {{"Tiempo", &PuntoLibreria.Tiempo},
                    {"Fuerza", &PuntoLibreria.Fuerza},
                    {"Posicion", &PuntoLibreria.Posicion},
                    {"Velocidad", &PuntoLibreria.Velocidad}};
    // The map holds the addresses of PuntoLibreria's fields, so Registrar just overwrites that
    // object before passing the map on. The object must stay at the same address for the whole
    // test.
    if (Medicion.getConSensor()) MapaLibreria["SensorExterno"] = &PuntoLibreria.Sensor;
    // A Brom III has four channels: waiting for another one would wait for values that never come.
    if (Modelo == TMaquina::ModeloBromIII && ConSensor() && (Param.Sensor < 0 || Param.Sensor > 3)) {
        Terminar(mfEnsayoFueraRango);
        return false;
    }
    // Positioning to a force needs no position reference, while phase 1 otherwise moves to
    // PosicionInicial on the absolute scale.
    if (!(Param.Flags & kEnsTravPosicionarFuerza) && !Maquina->getTravPosAbsEnab()) {
        Terminar(mfPosAbsDeshabilitado);
        return false;
    }
    if (CeldaCargadaCancelada(m)) {
        Terminar(mfDetenidoUsuario);
        return false;
    }
    AplicarIntervaloAlmacenamiento(*Archivo);
    if (VentanaAccion) {
        VentanaAccion->setProgreso(0);
        VentanaAccion->setProgresoMax(TMedicionTrav::Centesimas(Param.Rango));
    }
    SenalesInicioEnsayo();
    Inicio = Now();
    // Both readings come from the sample taken before the first move; GuardarCurva writes them
    // into the stored test.
    PosInicial = m.PosTrav.NetaCruda;
    FuerzaInicial = m.Fuerza.Neta;
    if (GraficosLibreria) GraficosLibreria->IniciarSeriesTiempoReal();
    return true;
}

// d is the way the test loads on the board's axis; sp and sf take it to the local signs, which the
// machine's net-to-gross step takes off again.
void TThreadTrav::TomarParametros() {
    const TConformEnsTrav& b = Archivo->Config.ConformEnsTrav;
    const bool compresion = b.Flags & kEnsTravCompresion;
    const bool abajo = Maquina->getCompHaciaAbajo();
    // -1 loads downwards and 1 upwards: compression on a machine that compresses downwards gives
    // -1, and so does tension on one that compresses upwards. With D = -1 and SignoPos = 1, a
    // position range of 10 becomes -10.
    D = compresion == abajo ? -1 : 1;
    const double sp = D * SignoPos, sf = D * SignoFue;
    TParametros& p = Param;
    p.Flags = b.Flags;
    p.Tipo = b.Tipo;
    p.FuerzaPosic = sf * b.FuerzaInicial;
    // Taken without a sign because it is a place on the absolute scale, unlike the distances
    // below.
    p.PosicionPosic = b.PosicionInicial;
    p.VelPosic = b.VelPosicionamiento;
    // The preload is a force or a distance, so its sign follows the quantity it is given in. The
    // range, chosen two lines below, may be of the other kind.
    p.Precarga = (p.PrecargaFuerza() ? sf : sp) * b.Precarga;
    const double sPuntos = p.RangoFuerza() ? sf : sp;
    p.Rango = sPuntos * b.RangoMedicion;
    p.Caida = b.DeltaFuerzaRotura;
    p.VelMedicion = b.VelMedicion;
    p.Tasa = b.TasaFuerza;
    p.CantPtosReg = b.CantPtosReg;
    std::copy(std::begin(b.PtosReg), std::end(b.PtosReg), p.PtosReg);
    // The sign is the opposite of loading: with D = -1 and SignoPos = 1, a return distance of 5
    // becomes +5.
    p.DistRegreso = -sp * b.DistRegreso;
    p.VelRegreso = b.VelRegreso;
    // The insertion and removal points share the sign and unit of the range because EnviarMedicion
    // uses them in its place.
    p.Insercion = sPuntos * b.PuntoInsercion;
    p.Remocion = sPuntos * b.PuntoRemocion;
    p.Sensor = b.NroSensorExterno;
}

// True when the operator declines to go on with a loaded cell. The limit is half the positioning
// force: with a target of 20, a reading of 12 asks and one of 10 does not.
bool TThreadTrav::CeldaCargadaCancelada(const TMuestraMaquina& m) {
    if (!(Param.Flags & kEnsTravPosicionarFuerza)) return false;
    if (!(std::fabs(m.Fuerza.Neta) > std::fabs(Param.FuerzaPosic * 0.5))) return false;
    return !Aviso(kMarco + TextosLiterales[2 * kLitCeldaCargada + Idioma()] + kMarco);
}

// Up and down are offsets from the present net position, turned by SignoPos: from 100 with
// SignoPos = -1, going up by 5 aims at 95. The calibration move adds its distance without that
// turn, and the default case takes an absolute target.
void TThreadTrav::PrepararDesplazamiento(const TMuestraMaquina& m) {
    const TConfigEntorno& c = Entorno->Config;
    const double neta = m.PosTrav.NetaCruda;
    VelMovimiento = c.VelocidadTrav;
    switch (getAccion()) {
    case amSubirTrav:
        ObjetivoPos = neta + SignoPos * c.DesplazamientoTrav;
        break;
    case amBajarTrav:
        ObjetivoPos = neta - SignoPos * c.DesplazamientoTrav;
        break;
    case amMovCalibPosTrav:
        ObjetivoPos = neta + c.DesplazamientoCalibTrav;
        VelMovimiento = c.VelocidadCalibTrav;
        break;
    default:
        ObjetivoPos = c.PosicionAbsTrav;
        break;
    }
}

// ---- the step ----

void TThreadTrav::ProcesarPaso() {
    TMuestraMaquina m;
    while (getMotivoFin() == 0 && Maquina && TomarMuestra(m)) {
        MarcarMuestra();
        if (PrimeraMuestra) {
            PrimeraMuestra = false;
            TiempoPlaca0 = m.TiempoPlaca;
            continue;
        }
        T = TiempoDe(m);
        VelMedia.Sumar(m.PosTrav.VelocidadNeta);
        if (getDepuracion()) GraficarDepuracion(m);
        // The board shows the move it was sent: the acknowledgement is in.
        if (m.Ctrl.Palabra & kCtrlMoviendo) setAcusePendiente(false);
        // A failed check may have started the final return instead of ending the action, so the
        // loop goes on and its own condition decides.
        if (!Chequear(m)) continue;
        CorrerFases(m);
    }
}

// A Brom III static test with the analog sensor takes a sample only once the sensor's channel has a value
// at its time; every other action takes samples as they come, with the newest channel value beside them.
bool TThreadTrav::TomarMuestra(TMuestraMaquina& m) {
    const int canal = EnsayoEstatico() ? Param.Sensor : 0;
    // These models supply no channel value here, and TiempoDe takes their time straight from
    // Segundos.
    if (Modelo == TMaquina::ModeloKelII || Modelo == TMaquina::ModeloBromII) {
        ValorCanal = 0.0;
        return Maquina->LeerSiguienteMuestra(&m);
    }
    if (!ConSensor()) {
        if (!Maquina->LeerSiguienteMuestra(&m)) return false;
        float v = 0.0f;
        ValorCanal = Maquina->LeerUltimosValoresCanal(canal, &v, 1) == 1 ? v : 0.0;
        return true;
    }
    // The sample is looked at first and consumed once its channel value has arrived. Returning
    // false leaves it at the head of the queue for the next pass, so none is lost or paired with a
    // later value.
    if (!Maquina->VerSiguienteMuestra(&m)) return false;
    const auto t = static_cast<std::int32_t>(m.TiempoPlaca);
    if (!Maquina->HayValorCanalEnTiempo(canal, t)) return false;
    Maquina->LeerSiguienteMuestra(&m);
    TValorCanal v{};
    ValorCanal = Maquina->LeerValorCanalEnTiempo(canal, &v, t) ? v.Valor : 0.0;
    return true;
}

// Example of a wrap: with an origin of 4294967000 and a sample at 704 the unsigned difference is
// 1000 us, which gives 0.001 s.
double TThreadTrav::TiempoDe(const TMuestraMaquina& m) const {
    if (Modelo == TMaquina::ModeloKelII || Modelo == TMaquina::ModeloBromII) return m.Segundos;
    // The microsecond count wraps: the difference is taken as a signed one.
    return static_cast<std::int32_t>(m.TiempoPlaca - TiempoPlaca0) * 1e-6;
}

void TThreadTrav::GraficarDepuracion(const TMuestraMaquina& m) {
    if (!GraficosAccion) return;
    const double l = Imperial() ? kPulgadasPorMm : 1.0;
    GraficosAccion->AgregarPuntoDebug(kSerieDebugPosicion, T, m.PosTrav.NetaCruda * l);
    GraficosAccion->AgregarPuntoDebug(kSerieDebugVelocidad, T, m.PosTrav.VelocidadNeta * l);
    GraficosAccion->AgregarPuntoDebug(kSerieDebugCtrl, T, m.Ctrl.Valor * l);
    GraficosAccion->AgregarPuntoDebug(kSerieDebugCanal, T, ValorCanal);
    // Keeps the last ten seconds in view: at T = 25 the range is 15 to 25.
    GraficosAccion->setRangoDebug(T - 10.0, T);
}

// An end counts when the traverse is moving towards it, which leaves the way back from a limit
// open. With kCtrlFinCeroLibre set, the end on the zero side is exempt: moving down onto the lower
// end is no limit if the zero is below, but is one if the zero is above.
bool TThreadTrav::LimitePosicion(std::uint32_t ctrl, bool ceroArriba) {
    const bool libre = ctrl & kCtrlFinCeroLibre;
    const bool abajo = (ctrl & kCtrlBajando) && (ctrl & (kCtrlFinAbajo | kCtrlLimPosAbajo));
    const bool arriba = (ctrl & kCtrlSubiendo) && (ctrl & (kCtrlFinArriba | kCtrlLimPosArriba));
    return (abajo && !(libre && !ceroArriba)) || (arriba && !(libre && ceroArriba));
}

// The order fixes which reason is reported when several conditions hold at once. Here
// mfDesconocido means that no check failed. Force limits, like position limits, count in the
// direction of travel.
TMotivoFin TThreadTrav::Chequeo(const TEstadoChequeo& e) {
    if (e.ChequearCero && e.PosAbsEnab && !(e.EstadoPos & kPosCeroLocalizado)) return mfCeroTravDesconocido;
    if (LimitePosicion(e.Ctrl, e.CeroArriba)) return mfLimitePosTrav;
    const bool fuerza = ((e.Ctrl & kCtrlBajando) && (e.Ctrl & kCtrlLimFueAbajo)) ||
                        ((e.Ctrl & kCtrlSubiendo) && (e.Ctrl & kCtrlLimFueArriba));
    if (e.LimFueEnab && fuerza) return mfFuerzaMaxima;
    if (e.Ctrl & kCtrlVelMinima) return mfVelocidadMinima;
    return mfDesconocido;
}

// False when a check ended the step.
bool TThreadTrav::Chequear(const TMuestraMaquina& m) {
    TEstadoChequeo e;
    e.Ctrl = m.Ctrl.Palabra;
    e.EstadoPos = m.PosTrav.Estado;
    // A zero search runs while the zero is still unknown, so this check would end it on its first
    // sample.
    e.ChequearCero = getAccion() != amBuscarCeroPosTrav;
    e.PosAbsEnab = e.ChequearCero && Maquina->getTravPosAbsEnab();
    e.CeroArriba = Maquina->getPosTravCeroFor();
    e.LimFueEnab = Maquina->getTravLimitFueEnab();
    const TMotivoFin motivo = Chequeo(e);
    if (motivo == mfDesconocido) return true;
    Terminar(motivo);
    return false;
}

// A handler that enters a phase lets the new phase's handler run on the same sample.
void TThreadTrav::CorrerFases(const TMuestraMaquina& m) {
    // Hecho is set before the handler runs and cleared by whatever enters a phase. When
    // positioning ends with a zero preload, for example, the measuring handler takes its
    // references from the very sample that showed the standstill. The limit of 8 rounds bounds a
    // chain of phase changes on one sample.
    for (int vuelta = 0; vuelta < 8 && getMotivoFin() == 0; ++vuelta) {
        Hecho = true;
        if (Fase == 3)
            FaseMedicion(m);
        else if (Fase != 0)
            EsperarMovimiento(m);
        if (Hecho) return;
    }
}

// ---- moves ----

// Phases 2 and 3 are entered through EntrarPrecarga and EntrarMedicion.
void TThreadTrav::EntrarFase(int fase) {
    // Set before the move is sent, because a refused move calls Terminar, which looks at Fase. A
    // return of phase 6 that cannot be sent thus ends the action instead of storing the curve a
    // second time.
    Fase = fase;
    Subestado = 0;
    InicioSubestado = T;
    Hecho = false;
    bool enviado = false;
    switch (fase) {
    case 1:
        TextoEstado(TextosLiterales[2 * kLitPosicionando + Idioma()]);
        enviado = Param.Flags & kEnsTravPosicionarFuerza
                      ? Maquina->MoverAFuerza(0, Param.FuerzaPosic, 0.0, Param.VelPosic)
                      : Maquina->MoverAPosicion(0, Param.PosicionPosic, Param.VelPosic);
        break;
    case 5:
        // This phase interrupts a test whose own motion may still be showing. Substate 1 lets
        // kEsperaRegresoS pass first, so that a short standstill between the two motions is not
        // taken for the end of the return.
        Subestado = 1;
        MovimientoVisto = false;
        TextoEstado(kTextoRegresando);
        // A move at constant speed against the loading direction, with no target position: it
        // lasts until the board stops moving or a check ends the action.
        enviado = Maquina->MoverVelocidad(0, -D, Param.VelRegreso);
        break;
    case 6:
        TextoEstado(kTextoRegresando);
        // Counted from where the positioning ended, not from where the test stopped: from 100 with
        // a signed distance of +5 the target is 105.
        enviado = Maquina->MoverAPosicion(0, PosFinPosic + Param.DistRegreso, Param.VelRegreso);
        break;
    case 7:
        TextoEstado(kTextoDesplazando);
        enviado = Maquina->MoverAPosicion(0, ObjetivoPos, VelMovimiento);
        break;
    case 8:
        TextoEstado(kTextoBuscandoCero);
        enviado = Maquina->BuscarCero(0, Entorno->Config.VelocidadCalibTrav);
        break;
    }
    Enviado(enviado);
}

void TThreadTrav::EntrarPrecarga(const TMuestraMaquina& m) {
    // Noted before the preload moves the traverse, since the final return and the stored preload
    // distance are counted from it.
    PosFinPosic = m.PosTrav.NetaCruda;
    if (Param.Precarga == 0.0) {
        TextoEstado(TextosLiterales[2 * kLitMidiendo + Idioma()]);
        return EntrarMedicion();
    }
    Fase = 2;
    Subestado = 0;
    InicioSubestado = T;
    Hecho = false;
    TextoEstado(TextosLiterales[2 * kLitPrecargando + Idioma()]);
    if (Param.PrecargaFuerza()) {
        // The preload is added to what the sample reads now, so it comes on top of the force or
        // position reached by the positioning.
        ObjetivoFuerza = m.Fuerza.Neta + Param.Precarga;
        Enviado(Maquina->MoverAFuerza(0, ObjetivoFuerza, 0.0, Param.VelMedicion));
    } else {
        ObjetivoPos = m.PosTrav.NetaCruda + Param.Precarga;
        Enviado(Maquina->MoverAPosicion(0, ObjetivoPos, Param.VelMedicion));
    }
}

// A move the machine did not send (not connected, a divisor not yet received, a speed refused) would be
// waited for without end. False when it ended the action.
bool TThreadTrav::Enviado(bool enviado) {
    // Raised for a move that was sent; ProcesarPaso lowers it on a sample with the moving bit set.
    setAcusePendiente(enviado);
    if (!enviado) Terminar(mfConexionMaquina);
    return enviado;
}

void TThreadTrav::EsperarMovimiento(const TMuestraMaquina& m) {
    const bool moviendo = m.Ctrl.Palabra & kCtrlMoviendo;
    switch (Subestado) {
    case 1:
        // A move that already came and went in the wait would be waited for without end.
        MovimientoVisto = MovimientoVisto || moviendo;
        // If motion was seen during the wait, what remains is to wait for its end, and otherwise
        // for its start.
        if (T - InicioSubestado > kEsperaRegresoS) {
            Subestado = MovimientoVisto ? 2 : 0;
            InicioSubestado = T;
        }
        break;
    case 0:
        if (moviendo) Subestado = 2;
        break;
    case 2:
        if (!moviendo) FinMovimiento(m);
        break;
    }
}

void TThreadTrav::FinMovimiento(const TMuestraMaquina& m) {
    switch (Fase) {
    case 1:
        return EntrarPrecarga(m);
    case 2:
        return EntrarMedicion();
    case 5:
        // Detener started this return without setting an end reason, so it is given here.
        return Terminar(mfDetenidoUsuario);
    case 6:
        // Terminar set this reason aside when it started the return. Fase is 6 by now, so this
        // second call ends the action.
        return Terminar(MotivoApartado);
    case 7:
        if (getAccion() == amMovCalibPosTrav && CalibracionTrav)
            CalibracionTrav->MostrarDesplazamientoSensado(m.PosTrav.NetaCruda);
        return Terminar(mfFinNormal);
    case 8:
        return Terminar(mfFinNormal);
    }
}

// ---- measuring ----

void TThreadTrav::EntrarMedicion() {
    EstadoExt = Param.Flags & kEnsTravExtensometro ? kExtAInsercion : kExtSinAvisos;
    Subestado = kMedInicio;
    InicioSubestado = T;
    Fase = 3;
    Hecho = false;
    TextoEstado(TextosLiterales[2 * kLitMidiendo + Idioma()]);
}

bool TThreadTrav::EnviarMedicion(const TMuestraMaquina& m) {
    // Relies on the numeric order of the states: up to kExtEnInsercion the target is the insertion
    // point, up to kExtARemocion the removal point, then the full range. Targets count from the
    // references, not from the last stop: with P0 = 100 and points 2, 8 and 20 they are 102, 108
    // and 120.
    double valor = Param.Rango;
    if (EstadoExt <= kExtEnInsercion)
        valor = Param.Insercion;
    else if (EstadoExt <= kExtARemocion)
        valor = Param.Remocion;
    ObjetivoFuerza = Medicion.getF0() + valor;
    ObjetivoPos = Medicion.getP0() + valor;
    if (!Param.RangoFuerza()) return Enviado(Maquina->MoverAPosicion(0, ObjetivoPos, Param.VelMedicion));
    if (Param.Flags & kEnsTravFinRotura) Medicion.FuerzaMayor = m.Fuerza.Neta;
    return Enviado(Maquina->MoverAFuerza(0, ObjetivoFuerza, Param.Tasa, Param.VelMedicion));
}

// False when the action ended.
bool TThreadTrav::Registrar(const TMuestraMaquina& m) {
    // An omitted sample is no failure and the test goes on. An overflow ends it with a reason that
    // RetieneCurva accepts, so the samples recorded until then are kept.
    switch (Medicion.Registrar(T, m.Fuerza.Neta, m.PosTrav.NetaCruda, ValorCanal, m.PosTrav.VelocidadNeta)) {
    case TMedicionTrav::TRegistro::Omitido:
        return true;
    case TMedicionTrav::TRegistro::Desbordado:
        Terminar(mfBufferMedicionDesbordado);
        return false;
    case TMedicionTrav::TRegistro::Registrado:
        break;
    }
    if (GraficosLibreria) {
        PuntoLibreria = Medicion.getUltimo();
        GraficosLibreria->AgregarMedicion(MapaLibreria);
    }
    return true;
}

void TThreadTrav::FaseMedicion(const TMuestraMaquina& m) {
    const bool moviendo = m.Ctrl.Palabra & kCtrlMoviendo;
    switch (Subestado) {
    case kMedInicio:
        // While the machine stands, each sample renews the references and sends the move again
        // from them. The curve therefore counts from the last standing sample, and the first
        // moving one is recorded.
        if (!moviendo) {
            Medicion.TomarReferencias(m.PosTrav.NetaCruda, m.Fuerza.Neta, ValorCanal, T);
            EnviarMedicion(m);
        } else if (Registrar(m)) {
            Subestado = kMedMidiendo;
        }
        break;
    case kMedMidiendo:
        Medir(m);
        break;
    case kMedEnPunto:
        DetenidoEnPunto(m);
        break;
    case kMedTrasAviso:
        if (!moviendo) break;
        if (EstadoExt == kExtInsertado) {
            // The first pause is assigned and the second added: a prompt at 10 s with motion at 16
            // s gives 6, and a later one at 30 s with motion at 34 s makes 10. Samples in between
            // are not recorded, and the sum is updated before the resumed one is.
            Medicion.Pausa = T - InicioAviso;
            EstadoExt = kExtARemocion;
        } else if (EstadoExt == kExtRemovido) {
            Medicion.Pausa += T - InicioAviso;
            EstadoExt = kExtAFinal;
        }
        if (Registrar(m)) Subestado = kMedMidiendo;
        break;
    }
}

void TThreadTrav::Medir(const TMuestraMaquina& m) {
    if (!Registrar(m)) return;
    if (VentanaAccion)
        VentanaAccion->setProgreso(
            Medicion.Progreso(m.Fuerza.Neta, m.PosTrav.NetaCruda, Param.RangoFuerza()));
    double tasa = 0.0;
    if (Medicion.AlimentarTasa(m.Fuerza.Neta, T, tasa)) MostrarTasa(tasa);
    if ((Param.Flags & kEnsTravFinRotura) && Medicion.Rotura(m.Fuerza.Neta, Param.Caida)) {
        // The stop comes before Terminar, which may send the return move.
        Maquina->DetenerMovimiento(0);
        return Terminar(mfFinNormal);
    }
    // A standstill ends the current leg. What it means depends on the extensometer: a prompt at
    // the insertion or removal point, or else the end of the test.
    if (m.Ctrl.Palabra & kCtrlMoviendo) return;
    switch (EstadoExt) {
    case kExtAInsercion:
        EstadoExt = kExtEnInsercion;
        Subestado = kMedEnPunto;
        break;
    case kExtARemocion:
        EstadoExt = kExtEnRemocion;
        Subestado = kMedEnPunto;
        break;
    case kExtAFinal:
    case kExtSinAvisos:
        Terminar(mfFinNormal);
        break;
    }
}

void TThreadTrav::MostrarTasa(double tasa) {
    if (!VentanaAccion) return;
    const double valor = tasa * (Imperial() ? kLibrasPorKgf : 1.0);
    VentanaAccion->setTextoValorAccion(TextoMedida(kLitTasaFuerza, kUnidadTasaFuerza, valor));
}

// Stands recording for a while, then asks the operator. The dispatcher's stop handlers run inside the
// prompt's loop: an answer to a test that has meanwhile ended or started back must leave it as it is.
void TThreadTrav::DetenidoEnPunto(const TMuestraMaquina& m) {
    if (Medicion.EsperarAviso()) {
        Registrar(m);
        return;
    }
    if (!Registrar(m)) return;
    InicioAviso = T;
    const bool insertar = EstadoExt == kExtEnInsercion;
    const bool ok = Aviso(insertar ? kAvisoInsertar : kAvisoRemover);
    // Two tests are needed: a stop may have set the end reason, or may have started a return that
    // leaves the reason at 0 and changes the phase.
    if (getMotivoFin() != 0 || Fase != 3) return;
    if (!ok) return Terminar(mfDetenidoUsuario);
    // Has to change before EnviarMedicion, which picks the next target from it: the removal point
    // after an insertion, the full range after a removal.
    EstadoExt = insertar ? kExtInsertado : kExtRemovido;
    if (EnviarMedicion(m)) Subestado = kMedTrasAviso;
}

// ---- ending ----

void TThreadTrav::Terminar(TMotivoFin motivo) {
    // Fase 3 is required, so an end during a return neither stores the curve again nor starts
    // another return.
    const bool retenida = EnsayoEstatico() && Fase == 3 && RetieneCurva(motivo);
    // Stored before the return starts, so a limit met on the way back changes the end reason but
    // not the saved curve.
    if (retenida) GuardarCurva();
    if (retenida && (Param.Flags & kEnsTravRegresoFinal)) {
        MotivoApartado = motivo;
        Subestado = 0;
        if (Param.Flags & kEnsTravFinRotura) Pausar(kPausaRoturaMs);
        EntrarFase(6);
        return;
    }
    TerminarConMotivo(motivo);
}

void TThreadTrav::GuardarCurva() {
    const TVectFloat& pos = Medicion.getPosicion();
    if (!Ensayo) {
        Ensayo = std::make_unique<TEnsayo>();
        Ensayo->setNombre(Textos[2 * kTextoEjecutando + Idioma()]);
        Ensayo->Info.Color = 0;
        Ensayo->Info.Flags |= kInfoEnsConDatos;
        Ensayo->Info.TipoEnsayo = Archivo->Config.TipoEnsayo;
        Ensayo->Info.PosInicial = PosInicial;
        Ensayo->Info.FuerzaInicial = FuerzaInicial;
        // With a positioning to a force, the measurement starts where the preload left it.
        Ensayo->Info.DistPrecarga =
            Param.Flags & kEnsTravPosicionarFuerza ? Medicion.getP0() - PosFinPosic : Medicion.getP0();
        Ensayo->Info.FuerzaPrecarga = Medicion.getF0();
        Ensayo->Config.Copiar(Archivo->Config);
        Ensayo->Info.CantPtosReg =
            Medicion.PuntosRegistro(Param.PtosReg, Param.CantPtosReg, Param.RangoFuerza(),
                                    Ensayo->Info.PosPtosReg, Ensayo->Info.FuePtosReg);
    }
    auto ciclo = std::make_unique<TCiclado>();
    ciclo->setDatos(pos.getDatos(), Medicion.getVelocidad().getDatos(), 0.0, Medicion.getCantidad(),
                    Medicion.getTiempo().getDatos(),
                    Medicion.getConSensor() ? Medicion.getSensor().getDatos() : nullptr,
                    Medicion.getFuerza().getDatos());
    // The live series are closed before CrearSeries builds those of the stored test.
    if (GraficosLibreria) GraficosLibreria->TerminarSeriesTiempoReal();
    Ensayo->AgregarCiclado(std::move(ciclo), true, false);
    Ensayo->CrearSeries();
}

void TThreadTrav::Detener() {
    // With the action already ended, the reason and the results stay as they are and the machine
    // is just told to stop.
    if (getMotivoFin() != 0 || getFinished()) {
        if (Maquina) Maquina->DetenerMovimiento(0);
        return;
    }
    const bool volverAlLimite = Entorno && (Entorno->Config.OpcionesTrav & kTravRegresoAlCancelar);
    // The action goes on in phase 5 with no end reason yet, so samples are still processed and
    // checked during the return.
    if (EnsayoEstatico() && volverAlLimite && (Param.Flags & kEnsTravCompresion) &&
        Maquina->getTravLimitPosEnab())
        return EntrarFase(5);
    // Has to precede Terminar: with the final return option that call sends a new move, which a
    // later stop would cut off.
    Maquina->DetenerMovimiento(0);
    Terminar(mfDetenidoUsuario);
}

void TThreadTrav::Cancelar() {
    Detener();
}

void TThreadTrav::Finalizar() {
    const std::int32_t motivo = getMotivoFin();
    // A normal end is reached with the machine standing or already told to stop, so it needs no
    // further command.
    if (motivo != mfFinNormal && Maquina) Maquina->DetenerMovimiento(0);
    // Ensayo exists if a curve was stored. It is moved out here, so SenalesFin below works with
    // EnsayoGuardado.
    if (EnsayoEstatico() && Ensayo)
        EnsayoGuardado = AgregarEnsayoTerminado(*Archivo, std::move(Ensayo), Inicio);
    Medicion.Vaciar();
    if (EnsayoEstatico()) SenalesFin();
}

void TThreadTrav::SenalesFin() {
    const std::int32_t motivo = getMotivoFin();
    SenalesFinEnsayo(motivo, EnsayoGuardado);
    // The message needs both an operator's stop and its option; other reasons go to
    // SenalesFinEnsayo alone.
    if (motivo == mfDetenidoUsuario && Entorno && (Entorno->Config.Opciones & kOpcMensajeCancelacion))
        ShowMessage(Mensajes[2 * kMensajeCancelado + Idioma()]);
}

void TThreadTrav::VolverAReposo() {
    if (EstadoPrograma) EstadoPrograma->setEstado(amInactivo);
}
