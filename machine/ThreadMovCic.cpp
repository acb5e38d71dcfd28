/*
 * Carries one cycling action from set-up to its end signals: a frequency test, free cycling or a
 * trip to rest. Set-up runs in the constructor and enters the first phase only if no check has
 * failed. After that each step drains the machine's waiting samples; a sample goes through the
 * processing chain first and then to the handler of the current phase, which may enter another
 * phase and so send the next command. The handlers share the phase, the commanded frequency and
 * the chain's cycle count. Ending stops the machine, stores or drops the test, and signals last,
 * when the final reason and the stored test are known.
 */
#include "machine/ThreadMovCic.h"

#include "machine/GraficosAccion.h"
#include "machine/IntervaloAlmacenamiento.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "machine/ResultadoEnsayo.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Filtro.h"
#include "records/Textos.h"

#include <algorithm>
#include <climits>
#include <cmath>

TThreadMovCic* ThreadMovCic = nullptr;

namespace {

constexpr int kTextoEjecutando = 2;           // Textos: "Running"
constexpr int kMensajeCancelado = 31;         // Mensajes: "The test was cancelled"
constexpr int kMensajePosicionCancelada = 36; // Mensajes: "The positioning was cancelled"
constexpr int kLiteralLlevarAPosMin = 294;    // "Machine must be taken to minimum position before ..."
constexpr int kLiteralAvisoPosicion = 295;    // "Warning on the machine position"
constexpr double kPulgadasPorMm = 0.03937007874015748;
constexpr double kLibrasPorKgf = 2.2046226218487757;

// Milliseconds for the gauge, kept within its integer range whatever a file asked for.
int MsGauge(double ms) {
    // Written as a negated comparison so that a NaN gives 0 as well; an infinite time falls
    // through to the next line and gives INT_MAX.
    if (!(ms > 0.0)) return 0;
    return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// Refuses zero, negatives, NaN and infinity: a frequency that passes can be divided by.
bool Positiva(double hz) {
    return std::isfinite(hz) && hz > 0.0;
}

} // namespace

// The first command to the machine may already be sent when the constructor returns, because
// Preparar enters the first phase itself.
TThreadMovCic::TThreadMovCic(TArchivo* archivo)
    : TThreadAccionMaquina(false), Archivo(archivo), Cadena(FiltroPosicion, FiltroVelocidad, FiltroFuerza) {
    Preparar();
}

// The wait belongs in this destructor: by the time the base class destructor runs, this class's
// members and overrides are gone.
TThreadMovCic::~TThreadMovCic() {
    EsperarFin();
}

// Gives the second half of a text index: texts are stored in pairs, so message 31 is at 62 for
// language 0 and at 63 for any other setting or when there is no Entorno.
int TThreadMovCic::Idioma() const {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

// Every check is made, so the reason kept is that of the last one that failed; no phase is entered then. A
// machine that cannot be reached, or has no cycling commands, ends the set-up at once: what the later checks
// would find then says nothing.
void TThreadMovCic::Preparar() {
    const std::uint32_t opciones = Entorno ? Entorno->Config.Opciones : 0;
    if (!(opciones & kOpcEnsayosCiclado)) TerminarConMotivo(mfEnsayoDeshabilitado);
    if (!PrepararMaquina()) return;
    if (EnsayoFrecuencia()) {
        PrepararEnsayo();
    } else if (getAccion() == amCiclarAmort) {
        if (GraficosAccion) GraficosAccion->BorrarSeriesTiempoReal();
        GraficoLibre = opciones & kOpcTiempoReal;
        if (!Entorno || !Positiva(Entorno->getFrecuenciaMovCic())) TerminarConMotivo(mfEnsayoFueraRango);
    } else if (getAccion() != amAmortToPosMin) {
        TerminarConMotivo(mfEstadoDesconocido);
    }
    // PrepararCadena runs even after a failed check, as long as the machine was accepted, but a
    // reason already set keeps ElegirPrimeraFase from sending any command.
    if (PrepararCadena() && getMotivoFin() == 0) ElegirPrimeraFase();
}

bool TThreadMovCic::PrepararMaquina() {
    const int activa = Entorno ? Entorno->Config.MaquinaActiva : 0;
    // The active machine comes from the configuration, so an index outside 0 to 3 is treated like
    // a missing machine: the model becomes -1 and the set-up ends with the connection reason.
    Maquina = activa >= 0 && activa < 4 ? Maquinas[activa] : nullptr;
    const int modelo = Maquina ? Maquina->getModelo() : -1;
    if (modelo < 0) {
        TerminarConMotivo(mfConexionMaquina);
        return false;
    }
    if (modelo != TMaquina::ModeloKelII) {
        TerminarConMotivo(mfAdqNoCompatible);
        return false;
    }
    VigilarEnlace(Maquina);
    if (!Maquina->getErrorFrec(&ErrorFrec)) TerminarConMotivo(mfConfigMaqInvalida);
    if (!Maquina->getCtrlFrecErrorPorc(&ErrorFrecPorc)) TerminarConMotivo(mfConfigMaqInvalida);
    if (!Maquina->getFrecPosic(&FrecPosic)) TerminarConMotivo(mfConfigMaqInvalida);
    // An unreadable stroke is not an error here; it counts as 0. A test with the stroke check on
    // still refuses it as a rule: with 50 mm expected and a deviation of 0.02, the difference of
    // 50 is above the 1 mm allowed.
    if (!Maquina->getCarrera(&CarreraPlaca)) CarreraPlaca = 0.0;
    return true;
}

void TThreadMovCic::PrepararEnsayo() {
    if (!Archivo) {
        TerminarConMotivo(mfSinArchivo);
        return;
    }
    // The phases work from this copy, so a change to the file's block during the test does not
    // alter the sweep or the pre-cycling under way.
    Bloque = Archivo->Config.ConformEnsAmort;
    CiclosProm = Bloque.CantCiclosProm;
    // Values read from a file that would divide by zero or loop without end refuse the test here.
    const bool preciclado = Bloque.Flags & kEnsAmortPreciclado;
    // The comparison on FrecCerado lets 0 through and refuses negatives and NaN. Zero is a valid
    // choice: the preload is then read from the standing actuator and phase 1 is skipped.
    if (!Barrido.Construir(Bloque, CarreraPlaca) || CiclosProm < 1 ||
        (preciclado && !Positiva(Bloque.getFrecPrecicladoCarrera(CarreraPlaca))) ||
        (preciclado &&
         (Bloque.TipoPreciclado < kPrecicladoCiclos || Bloque.TipoPreciclado > kPrecicladoTemperatura)) ||
        ((Bloque.Flags & kEnsAmortPresurizado) && !(Bloque.FrecCerado >= 0.0)))
        TerminarConMotivo(mfEnsayoFueraRango);
    // A refused cycle count still reaches this line, and a negative one would turn into a huge
    // size, hence the minimum of one slot.
    FrecCiclos.assign(static_cast<std::size_t>(std::max(CiclosProm, 1)), 0.0);
    ConModuloTemp = Entorno && (Entorno->Config.Opciones & kOpcModuloTemperatura);
    AplicarIntervaloAlmacenamiento(*Archivo);

    // DesvMaxCarrera is a fraction of the expected stroke: 50 mm with 0.02 accepts a difference of
    // up to 1 mm, so 49.5 passes and 48.5 is refused.
    if ((Bloque.Flags & kEnsAmortChequeoCarrera) &&
        std::fabs(CarreraPlaca - Bloque.CarreraChequeo) > Bloque.DesvMaxCarrera * Bloque.CarreraChequeo)
        TerminarConMotivo(mfCarreraFueraRango);
    if (!ConModuloTemp && preciclado && Bloque.TipoPreciclado == kPrecicladoTemperatura)
        TerminarConMotivo(mfTempRequerida);
    if (GraficosAccion) GraficosAccion->BorrarSeriesTiempoReal();
    if (VentanaAccion) VentanaAccion->setProgreso(0);
    SenalesInicioEnsayo();
}

bool TThreadMovCic::PrepararCadena() {
    Fase = 0;
    Detencion = 0;
    TMuestraMaquina m;
    // This sample is taken before the readers restart and is the actuator's state before the first
    // command; the initial position and force, and the preload at rest, come from it.
    if (!UltimaMuestra(m)) {
        TerminarConMotivo(mfConexionMaquina);
        return false;
    }
    Cadena.Reiniciar();
    if (getDepuracion() && GraficosAccion) GraficosAccion->CrearSeriesDebug();
    // Sample times start again at 0 and only samples that arrive from now on are read.
    Maquina->ReiniciarLectores();

    // Without the board's minimum stroke every noisy reversal would count as a cycle.
    float carreraMin = 0.0f;
    if (!Maquina->getCarreraMin(&carreraMin)) {
        TerminarConMotivo(mfConexionMaquina);
        return false;
    }
    Cadena.IniciarDetectores(carreraMin);

    if (EnsayoFrecuencia() && Archivo) {
        Inicio = Now();
        PosInicial = m.PosAmort.NetaCruda;
        FuerzaInicial = m.FuerzaAmort.Neta;
        if (ConModuloTemp && !(ModuloTemp && ModuloTemp->getTemperatura(&TempInicial)))
            TerminarConMotivo(mfTempNoDisponible);
        // With a sealing frequency other than 0 the preload is left for FasePrecarga to measure in
        // motion.
        if ((Bloque.Flags & kEnsAmortPresurizado) && Bloque.FrecCerado == 0.0) Precarga = m.FuerzaAmort.Neta;
    } else if (getAccion() == amCiclarAmort) {
        // Free cycling takes the resting force off only when the option is set and the live plot
        // is on; otherwise nothing is subtracted.
        const bool quitarGas = Entorno && (Entorno->Config.OpcionesAmort & kAmortQuitarFuerzaGas);
        Precarga = quitarGas && GraficoLibre ? m.FuerzaAmort.Neta : 0.0;
    }
    return true;
}

// A pressurised test with FrecCerado at 0.1 starts in phase 1 and goes on to 2 or 3 from
// FasePrecarga; with FrecCerado at 0 it starts directly in 2 or 3. The trip to the lowest point is
// phase 4 alone.
void TThreadMovCic::ElegirPrimeraFase() {
    switch (getAccion()) {
    case amEnsayoFrecuencia:
        if ((Bloque.Flags & kEnsAmortPresurizado) && Bloque.FrecCerado != 0.0)
            EntrarFase(1);
        else
            EntrarFase(Bloque.Flags & kEnsAmortPreciclado ? 2 : 3);
        break;
    case amCiclarAmort:
        EntrarFase(5);
        break;
    default:
        EntrarFase(4);
        break;
    }
}

bool TThreadMovCic::UltimaMuestra(TMuestraMaquina& m) {
    // Reset first, so that a caller that ignores the result, as EntrarFase does, does not read
    // uninitialised data when no sample is held.
    m = TMuestraMaquina{};
    return Maquina && Maquina->LeerUltimasMuestras(&m, 1) == 1;
}

void TThreadMovCic::EntrarFase(int fase) {
    Fase = fase;
    // Counted apart from Fase because the sweep goes from phase 3 to phase 3; comparing phase
    // numbers in CorrerFases would miss that entry.
    ++Entradas;
    bool enviado = false;
    switch (fase) {
    case 1:
        FrecComandada = Bloque.FrecCerado;
        enviado = Maquina && Maquina->IniciarCiclado(FrecComandada);
        break;
    case 2:
        FrecComandada = Bloque.getFrecPrecicladoCarrera(CarreraPlaca);
        enviado = Maquina && Maquina->IniciarCiclado(FrecComandada);
        break;
    case 3: {
        const double f = Barrido.getFrecuencia(IdxBarrido);
        if (VentanaAccion) {
            VentanaAccion->setProgreso(0);
            // The gauge covers the averaged cycles plus two more: at 2 Hz with N = 3 it is 500 ms
            // times 5, or 2500 ms.
            VentanaAccion->setProgresoMax(MsGauge(1000.0 / f * (CiclosProm + 2)));
        }
        Cadena.ReiniciarColeccion();
        FrecComandada = f;
        enviado = Maquina && Maquina->IniciarCicladoMedicion(f);
        TMuestraMaquina m;
        UltimaMuestra(m);
        // Rewritten at each frequency of the sweep. CrearEnsayo still gets the values of the first
        // one, because it runs at the first result, before the next entry into this phase.
        PosMedicion = m.PosAmort.NetaCruda;
        FuerzaMedicion = m.FuerzaAmort.Neta;
        break;
    }
    case 4:
        // The rest command carries no frequency; this value is what the chain is given with the
        // samples of the trip.
        FrecComandada = FrecPosic;
        enviado = Maquina && Maquina->IrAReposo();
        break;
    case 5:
        FrecComandada = Entorno ? Entorno->getFrecuenciaMovCic() : 0.0;
        enviado = Maquina && Maquina->IniciarCiclado(FrecComandada);
        break;
    }
    setAcusePendiente(enviado);
    // Cycles counted in the phase before must not count towards this one.
    Cadena.CuentaCiclos = -1;
    // Timed from the command, so a pre-cycling time includes the wait for the acknowledgement and
    // the ramp.
    InicioFaseMs = AhoraMs();
    // A command that never went out would be waited for without end. An action that already ended (a stop
    // after its end) keeps its reason and leaves the main window alone.
    if (enviado || getFinished()) return;
    TConfigMaq c{};
    // Tells a frequency the drive cannot take from a lost link: with limits of 0.5 and 20 Hz, a
    // refused 25 Hz gives mfFrecMaxVariador and a refused 10 Hz gives mfConexionMaquina. Phase 4
    // orders no frequency, so its failure is put down to the link.
    const bool fueraDeRango = fase != 4 && Maquina && Maquina->getConfigMaq(&c) &&
                              (FrecComandada < c.OrdenFrecMin || FrecComandada > c.OrdenFrecMax);
    TerminarConMotivo(fueraDeRango ? mfFrecMaxVariador : mfConexionMaquina);
}

void TThreadMovCic::DetenerCiclado() {
    Detencion |= kDetencionUsuario;
    // A second stop while already going to rest neither sends the command again nor restarts the
    // time limit of that phase.
    if (Fase != 4) EntrarFase(4);
}

void TThreadMovCic::ProcesarPaso() {
    TMuestraMaquina m;
    // The reason is tested before each read, so samples that were waiting when the action ended
    // are left unprocessed.
    while (getMotivoFin() == 0 && Maquina && Maquina->LeerSiguienteMuestra(&m)) {
        MarcarMuestra();
        ProcesarMuestra(m);
    }
}

void TThreadMovCic::ProcesarMuestra(const TMuestraMaquina& m) {
    const bool procesada = Cadena.ProcesarMuestra(m, FrecComandada);
    if (procesada) {
        // The stroke is judged at a bottom reversal, and only after at least one top, since it
        // takes both ends to have one. The measured stroke also goes to the shared configuration.
        if (Cadena.getFondo() && Cadena.CuentaTopes >= 1) {
            if (Entorno) Entorno->Config.CarreraMovCic = Cadena.Detector.Carrera;
            double carrera = 0.0;
            Maquina->getCarrera(&carrera);
            if (!Cadena.VerificarCarrera(carrera)) TerminarConMotivo(mfCarreraInestable);
        }
        if (m.Ciclado.Estado & kCicSaturada) TerminarConMotivo(mfOrdenFrecSaturada);
        if (getDepuracion()) GraficarDepuracion(m);
    }
    CorrerFases(m, procesada);
    // The sample is closed after the phases have run, because FasePrecarga compares it with the
    // chain's previous one.
    if (procesada) Cadena.CerrarMuestra(m);
}

void TThreadMovCic::GraficarDepuracion(const TMuestraMaquina& m) {
    if (!GraficosAccion) return;
    const bool imperial = Entorno && Entorno->Config.SistemaUnidades == 1;
    const double l = imperial ? kPulgadasPorMm : 1.0;
    const double f = imperial ? kLibrasPorKgf : 1.0;
    const double t = m.Segundos;
    GraficosAccion->AgregarPuntoDebug(0, t, m.PosAmort.Neta * l);
    GraficosAccion->AgregarPuntoDebug(1, t, m.PosAmort.VelocidadNeta * l);
    GraficosAccion->AgregarPuntoDebug(2, t, m.FuerzaAmort.Neta * f);
    // Shows the last ten seconds; at t = 3 the axis runs from -7 to 3.
    GraficosAccion->setRangoDebug(t - 10.0, t);
}

// A handler that enters a phase lets the new phase's handler run on the same sample.
void TThreadMovCic::CorrerFases(const TMuestraMaquina& m, bool procesada) {
    // The bound keeps a chain of phase entries from holding up the thread on one sample.
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        const int entradas = Entradas;
        if (!Acuse(m)) return;
        switch (Fase) {
        case 1:
            FasePrecarga(m, procesada);
            break;
        case 2:
            FasePreciclado(procesada);
            break;
        case 3:
            if (procesada) FaseMedicion();
            break;
        case 4:
            FaseReposo(m);
            break;
        case 5:
            FaseLibre(procesada);
            break;
        default:
            return;
        }
        if (Entradas == entradas) return;
    }
}

// Gate in front of all the phase handlers. While the frequency has not settled the cycle count is
// put back to -1, so the counts that pre-cycling and measuring rely on start after the ramp.
bool TThreadMovCic::Acuse(const TMuestraMaquina& m) {
    if (m.Ciclado.Estado & kCicAcuse) setAcusePendiente(false);
    if (getAcusePendiente()) return false;
    if (m.Ciclado.Estado & kCicNoEstable) {
        Cadena.CuentaCiclos = -1;
        return false;
    }
    return true;
}

void TThreadMovCic::FasePrecarga(const TMuestraMaquina& m, bool procesada) {
    if (!procesada || !Cadena.getFondo()) return;
    // The force at zero velocity: the mean of the two samples on either side of the reversal.
    const TMuestraMaquina& previo = Cadena.PrevioProcesado;
    // If the previous sample fell exactly on zero velocity, it is averaged with the chain's last
    // moving sample; otherwise the reversal lies between samples and the current one is used.
    // Forces of 20 and 24 kgf give a preload of 22.
    if (previo.PosAmort.VelocidadNeta == 0.0)
        Precarga = (previo.FuerzaAmort.Neta + Cadena.UltimaVelNoCero.FuerzaAmort.Neta) * 0.5;
    else
        Precarga = (m.FuerzaAmort.Neta + Cadena.AnteriorVelNoCero.FuerzaAmort.Neta) * 0.5;
    EntrarFase(Bloque.Flags & kEnsAmortPreciclado ? 2 : 3);
}

void TThreadMovCic::FasePreciclado(bool procesada) {
    bool terminado = false;
    switch (Bloque.TipoPreciclado) {
    case kPrecicladoCiclos:
        // Counted pre-cycling ends at a top reversal, so it needs a processed sample; the time and
        // temperature kinds are tested on unprocessed samples too.
        terminado = procesada && Cadena.getTope() && Cadena.CuentaCiclos >= Bloque.CiclosPreciclado;
        break;
    case kPrecicladoTiempo:
        terminado = (AhoraMs() - InicioFaseMs) / 1000.0 >= Bloque.TiempoPreciclado;
        break;
    case kPrecicladoTemperatura: {
        double t = 0.0;
        if (!ModuloTemp || !ModuloTemp->getTemperatura(&t)) {
            // Without a reading the target could not be seen to be reached and the pre-cycling
            // would go on without end.
            TerminarConMotivo(mfTempNoDisponible);
            return;
        }
        terminado = t >= Bloque.TempPreciclado;
        break;
    }
    }
    if (terminado) EntrarFase(3);
}

void TThreadMovCic::FaseMedicion() {
    const std::int32_t ciclos = Cadena.CuentaCiclos;
    // The first counted cycles are left out of the average. With N = 3, counts 2, 3 and 4 fill
    // slots 0, 1 and 2, and the result is made at count 5.
    if (ciclos >= 2 && ciclos <= CiclosProm + 1)
        FrecCiclos[static_cast<std::size_t>(ciclos - 2)] = Cadena.FrecMedida;

    // Checked once a whole cycle has run since the board said the frequency settled: before that the
    // measured frequency is that of the ramp, of the previous frequency or not yet measured at all.
    const double f = FrecComandada;
    // The absolute error is added once more in the test below. At 2 Hz with a fraction of 0.02 and
    // an absolute error of 0.05, the larger term is 0.05 and the limit 0.10: 2.09 Hz passes and
    // 2.11 Hz ends the test.
    const double tolerancia = std::max(f * ErrorFrecPorc, ErrorFrec);
    if (ciclos >= 1 && std::fabs(f - Cadena.FrecMedida) > tolerancia + ErrorFrec)
        TerminarConMotivo(mfFrecInestable);

    if (!Cadena.Colectar(Precarga)) TerminarConMotivo(mfBufferMedicionDesbordado);
    const TVectFloat& t = Cadena.getColeccionTiempo();
    if (t.getCantidad() > 0 && VentanaAccion)
        VentanaAccion->setProgreso(MsGauge((double{t[t.getCantidad() - 1]} - t[0]) * 1000.0));

    // If the averaging fails, the phase stays as it is and the result is tried again on the next
    // processed sample.
    if (ciclos < CiclosProm + 2 || !HacerResultado()) return;
    ++IdxBarrido;
    EntrarFase(IdxBarrido >= Barrido.getCantidad() ? 4 : 3);
}

void TThreadMovCic::FaseReposo(const TMuestraMaquina& m) {
    // Only a stopped frequency test gets a reason of its own; free cycling that the operator stops
    // ends as a normal finish once the machine is at rest.
    if (!(m.Ciclado.Estado & kCicMoviendo))
        TerminarConMotivo(EnsayoFrecuencia() && (Detencion & kDetencionUsuario) ? mfDetenidoCiclando
                                                                                : mfFinNormal);
    if (AhoraMs() - InicioFaseMs >= kLimiteReposoMs) TerminarConMotivo(mfFrecMaxVariador);
}

void TThreadMovCic::FaseLibre(bool procesada) {
    // Without the live plot there is nothing to do per sample, and the machine cycles on until it
    // is stopped or a check fails.
    if (!procesada || !GraficoLibre) return;
    if (!Cadena.AvanzarGraficoLibre(Precarga, GraficosAccion)) TerminarConMotivo(mfBufferMedicionDesbordado);
}

void TThreadMovCic::CrearEnsayo() {
    Ensayo = std::make_unique<TEnsayo>();
    Ensayo->setNombre(Textos[2 * kTextoEjecutando + Idioma()]);
    Ensayo->Info.Color = 0;
    Ensayo->Info.Flags |= kInfoEnsConDatos;
    Ensayo->Info.TipoEnsayo = Archivo->Config.TipoEnsayo;
    Ensayo->Info.PosInicial = PosInicial;
    Ensayo->Info.FuerzaInicial = FuerzaInicial;
    Ensayo->Info.DistPrecarga = PosMedicion;
    Ensayo->Info.FuerzaPrecarga = FuerzaMedicion;
    Ensayo->Config.Copiar(Archivo->Config);
}

bool TThreadMovCic::HacerResultado() {
    // Created at the first frequency and kept for the others, each of which adds one cycle to it.
    if (!Ensayo) CrearEnsayo();
    if (!Cadena.Promediar(CiclosProm)) return false;

    auto ciclo = std::make_unique<TCiclado>();
    ciclo->setNumPaso(-1);
    double suma = 0.0;
    for (double f : FrecCiclos)
        suma += f;
    // The mean of the measured frequencies, not the commanded one: 1.98, 2.00 and 2.03 Hz give
    // 2.003. The slots need no clearing between frequencies, since each is overwritten as its
    // cycle goes by.
    ciclo->Info.Frecuencia = suma / CiclosProm;
    if (Ensayo->Info.TipoEnsayo == kEnsayoLineaProd) {
        const TConformEnsAmort& b = Ensayo->Config.ConformEnsAmort;
        // The number of cycles already stored is the row of this one, so it has to be read before
        // the cycle is added below.
        const int fila = Ensayo->getCantCiclados();
        ciclo->Info.LimMinExp = b.getLimite2(fila);
        ciclo->Info.LimMaxExp = b.getLimite1(fila);
        ciclo->Info.LimMinComp = b.getLimite4(fila);
        ciclo->Info.LimMaxComp = b.getLimite3(fila);
    }
    ciclo->setDatos(Cadena.getPromPosicion(), Cadena.getPromVelocidad(), Cadena.getPeriodoProm(),
                    Cadena.getCantProm(), nullptr, nullptr, Cadena.getPromFuerza());
    // Ownership passes to the test here and ciclo is empty afterwards; the plot therefore reads
    // the data through the returned pointer.
    TCiclado* c = Ensayo->AgregarCiclado(std::move(ciclo), true, false);
    if (GraficosAccion && c) {
        GraficosAccion->setDatos(c->getPosicion(), c->getVelocidad(), c->getFuerza(), nullptr,
                                 c->Info.TiempoInicio, c->Info.PeriodoMuestreo, c->Info.CantMuestras);
        GraficosAccion->IniciarSeriesTiempoReal();
        GraficosAccion->GraficarTiempoReal();
    }
    return true;
}

// The order matters: the machine is stopped first whatever the reason, the test is stored while
// the chain still holds its first stroke, and the signals come last because storing may change the
// reason.
void TThreadMovCic::Finalizar() {
    if (Maquina) Maquina->DetenerCiclado();
    if (EnsayoFrecuencia() && Ensayo) {
        if (getMotivoFin() == mfFinNormal)
            GuardarEnsayo();
        else
            Ensayo.reset();
    }
    Barrido.Liberar();
    Cadena.VaciarColeccion();
    SenalesFin();
}

void TThreadMovCic::GuardarEnsayo() {
    if (ConModuloTemp && !(ModuloTemp && ModuloTemp->getTemperatura(&TempFinal))) {
        TempFinal = 0.0;
        TerminarConMotivo(mfTempNoDisponible); // the test is stored all the same
    }
    Ensayo->setTempInicial(TempInicial);
    Ensayo->setTempFinal(TempFinal);
    Ensayo->Info.FlagsEnsDin |= kInfoEnsResultadosDin;
    Ensayo->Info.CarreraEnsDin = Cadena.PrimeraCarrera;
    Ensayo->Info.PrecargaEnsDin = Precarga;
    // Ensayo is empty after this call; the pointer kept is what SenalesFin passes on to the end
    // signals.
    EnsayoGuardado = AgregarEnsayoTerminado(*Archivo, std::move(Ensayo), Inicio);
}

void TThreadMovCic::SenalesFin() {
    const std::int32_t motivo = getMotivoFin();
    const int idioma = Idioma();
    const std::uint32_t opciones = Entorno ? Entorno->Config.Opciones : 0;
    const bool detenido = motivo == mfDetenidoUsuario || motivo == mfDetenidoCiclando;
    if (EnsayoFrecuencia()) {
        SenalesFinEnsayo(motivo, EnsayoGuardado);
        if (detenido && (opciones & kOpcMensajeCancelacion))
            ShowMessage(Mensajes[2 * kMensajeCancelado + idioma]);
    }
    if (getAccion() == amAmortToPosMin) {
        // The pending trip is cleared only when it ended normally; after a stop or a failure it
        // stays pending.
        if (motivo == mfFinNormal && VentanaAccion) VentanaAccion->setAmortToPosMinPendiente(false);
        if (detenido && (opciones & kOpcMensajeCancelacion))
            ShowMessage(Mensajes[2 * kMensajePosicionCancelada + idioma]);
    }
    // The position warning is not given for mfDetenidoCiclando, which is set only after the board
    // has reported the actuator at rest.
    if (motivo == mfDetenidoUsuario && Entorno && (Entorno->Config.OpcionesAmort & kAmortAvisoPosicionMinima))
        MessageBox(TextosLiterales[2 * kLiteralLlevarAPosMin + idioma],
                   TextosLiterales[2 * kLiteralAvisoPosicion + idioma], MB_OK | MB_ICONWARNING);
}

void TThreadMovCic::VolverAReposo() {
    // Only the frequency test clears the live series here; after free cycling the last plot stays
    // on screen.
    if (EnsayoFrecuencia() && GraficosAccion) GraficosAccion->BorrarSeriesTiempoReal();
    if (EstadoPrograma) EstadoPrograma->setEstado(amInactivo);
}
