#include "machine/ThreadPostRig.h"

#include "machine/GraficosAccion.h"
#include "machine/IntervaloAlmacenamiento.h"
#include "machine/Maquina.h"
#include "machine/ResultadoEnsayo.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <algorithm>
#include <climits>
#include <cmath>

TThreadPostRig* ThreadPostRig = nullptr;

namespace {

constexpr int kTextoEjecutando = 2;   // Textos: "Running"
constexpr int kMensajeCancelado = 31; // Mensajes: "The test was cancelled"
constexpr double kPulgadasPorMm = 1.0 / 25.4;
constexpr double kLibrasPorKgf = 2.2046226218487757;
constexpr int kSeriesDebugPorMaquina = 4; // position, analog value, force, control value

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

// Runs curves by the model table and takes a curve table: the Brom II driver loads none, so its table and
// start commands send nothing and the action would wait for ever.
bool TomaCurvas(int modelo) {
    return modelo >= 0 && modelo < CantModelosMaquina && PostRigMaquina[modelo] == 1 &&
           modelo != TMaquina::ModeloBromII;
}

// Hundredths of a second for the gauge, within 0 .. INT_MAX whatever a file asked for.
int Centesimas(double s) {
    const double c = std::trunc(s * 100.0);
    if (!(c > 0.0)) return 0;
    return c >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(c);
}

} // namespace

TThreadPostRig::TThreadPostRig(TArchivo* archivo) : TThreadAccionMaquina(false), Archivo(archivo) {
    Preparar();
}

TThreadPostRig::~TThreadPostRig() {
    EsperarFin();
}

int TThreadPostRig::Idioma() const {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

// ---- set-up ----

// The first failed check ends the action; no phase is entered and nothing moves then.
void TThreadPostRig::Preparar() {
    for (int i = 0; i < kMaxMaquinas; ++i)
        Maquinas_[i] = Maquinas[i];
    const int activa = Entorno ? Entorno->Config.MaquinaActiva : 0;
    MaquinaInicio = activa >= 0 && activa < kMaxMaquinas ? activa : 0;
    if (Archivo) {
        Config = &Archivo->Config;
        N = Config->ConformTrack.CantColumnas;
        MaquinaInicio = 0;
        ConAnalogico = Config->ConformTrack.Flags & kTrackSensorAnalogico;
    }
    const std::uint32_t opciones = Entorno ? Entorno->Config.Opciones : 0;
    if (!(opciones & (kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera)))
        return TerminarConMotivo(mfEnsayoDeshabilitado);
    // No curve would run with none; more would index past the four machines.
    if (N < 1 || N > kMaxMaquinas) {
        N = 0;
        return TerminarConMotivo(mfEnsayoFueraRango);
    }
    Coleccion.Iniciar(N, ConAnalogico);
    if (!Entorno || N > Entorno->Config.CantMaquinas) return TerminarConMotivo(mfFaltanMaquinas);
    if (!PrepararMaquinas()) return;

    Fase = 0;
    VelMedia.Reiniciar();
    if (getDepuracion() && GraficosAccion) GraficosAccion->CrearSeriesDebug();
    // Only samples that arrive from now on are read.
    for (int i = 0; i < N; ++i)
        Maquinas_[i]->ReiniciarLectores();
    PrimerPaso = true;
    for (int i = 0; i < N; ++i)
        CarreraMin = std::max(CarreraMin, Maquinas_[i]->getTrackCarreraMin());

    if (!EnsayoPostRig()) return TerminarConMotivo(mfEstadoDesconocido);
    if (!Archivo) return TerminarConMotivo(mfSinArchivo);
    if (!PrepararCurvas()) return;
    CurvaIniciada = false;
    InicioCurva = 0.0;
    AplicarIntervaloAlmacenamiento(*Archivo);
    PrepararProgreso();
    SenalesInicioEnsayo();
    Inicio = Now();
    EntrarFase(1);
}

bool TThreadPostRig::PrepararMaquinas() {
    for (int i = 0; i < N; ++i) {
        TMaquina* m = Maquinas_[i];
        const int modelo = m ? m->getModelo() : -1;
        TMotivoFin motivo = mfDesconocido;
        TMuestraMaquina s{};
        if (modelo < 0)
            motivo = mfConexionMaquina;
        else if (!TomaCurvas(modelo))
            motivo = mfAdqNoCompatible;
        else if (m->LeerUltimasMuestras(&s, 1) != 1)
            motivo = mfConexionMaquina;
        else if (!(s.PosTrav.Estado & kPosAbsEnab))
            motivo = mfPosAbsDeshabilitado;
        else if (!(s.PosTrav.Estado & kPosCeroLocalizado))
            motivo = mfCeroTravDesconocido;
        if (modelo >= 0) VigilarEnlace(m);
        if (motivo != mfDesconocido) {
            TerminarConMotivo(motivo);
            return false;
        }
    }
    return true;
}

// Every curve must have points before anything moves: positioning goes to the first of them.
bool TThreadPostRig::PrepararCurvas() {
    std::int32_t mayor = 0;
    for (int i = 0; i < N; ++i) {
        CantCurvas[i] = Config->CalcularCurvaTrack(i, &Curvas[i]);
        if (CantCurvas[i] <= 0 || !Curvas[i]) {
            TerminarConMotivo(mfEnsayoFueraRango);
            return false;
        }
        mayor = std::max(mayor, CantCurvas[i]);
    }
    // A set a millisecond while the curves run: collecting then needs no allocation.
    Coleccion.Reservar(mayor);
    return true;
}

void TThreadPostRig::PrepararProgreso() {
    const TConformTrack& c = Config->ConformTrack;
    double mayor = 0.0;
    for (int i = 0; i < N; ++i)
        mayor = std::max(mayor, (static_cast<double>(c.CantMuestras[i]) - 1.0) * c.TiempoSampleo[i]);
    ProgresoMax = Centesimas(mayor);
    if (!VentanaAccion) return;
    VentanaAccion->setProgreso(0);
    VentanaAccion->setProgresoMax(ProgresoMax);
}

// ---- the step ----

bool TThreadPostRig::Alinear(TMaquina* const* maquinas, int n, bool conCanales, TConjunto& c) {
    TMaquina* m0 = maquinas[0];
    if (!m0 || n < 1 || n > kMaxMaquinas) return false;
    // A set whose other samples are no longer held is passed over for the next one.
    for (;;) {
        if (!m0->VerSiguienteMuestra(&c.Muestras[0])) return false;
        const auto t = static_cast<std::int32_t>(c.Muestras[0].TiempoPlaca);
        for (int i = 1; i < n; ++i)
            if (!maquinas[i] || !maquinas[i]->HayMuestraEnTiempo(t)) return false;
        if (conCanales)
            for (int i = 0; i < n; ++i)
                if (!m0->HayValorCanalEnTiempo(i, t)) return false;
        m0->LeerSiguienteMuestra(&c.Muestras[0]);
        bool leido = true;
        for (int i = 1; i < n; ++i)
            leido = maquinas[i]->LeerMuestraEnTiempo(&c.Muestras[i], t) && leido;
        if (conCanales)
            for (int i = 0; i < n; ++i)
                leido = m0->LeerValorCanalEnTiempo(i, &c.Canales[i], t) && leido;
        if (!leido) continue;
        c.Tiempo = c.Muestras[0].TiempoPlaca;
        return true;
    }
}

void TThreadPostRig::ProcesarPaso() {
    while (getMotivoFin() == 0 && N > 0 && Alinear(Maquinas_, N, ConAnalogico, Actual)) {
        MarcarMuestra();
        ProcesarConjunto();
    }
}

void TThreadPostRig::ProcesarConjunto() {
    for (int i = 0; i < N && ConAnalogico; ++i)
        Analogicos[i] = Actual.Canales[i].Valor;
    if (PrimerPaso) {
        PrimerPaso = false;
        TiempoOrigen = Actual.Tiempo;
    } else {
        // The microsecond count wraps: the difference is taken as a signed one.
        Transcurrido = static_cast<std::int32_t>(Actual.Tiempo - TiempoOrigen) * 1e-6;
        VelMedia.Sumar(Actual.Muestras[MaquinaInicio < N ? MaquinaInicio : 0].PosTrav.VelocidadNeta);
        if (getDepuracion()) GraficarDepuracion();
        MostrarProgreso();
        if (Chequear()) CorrerFase();
    }
    std::copy(Actual.Muestras, Actual.Muestras + N, Previas);
}

// Series 1 to 4 for machine 0, 5 to 8 for machine 1: position, analog value, force, control value.
void TThreadPostRig::GraficarDepuracion() {
    if (!GraficosAccion) return;
    const double l = Imperial() ? kPulgadasPorMm : 1.0;
    const double f = Imperial() ? kLibrasPorKgf : 1.0;
    const double t = Transcurrido;
    for (int k = 0; k < 2 && k < N; ++k) {
        const TMuestraMaquina& m = Actual.Muestras[k];
        const int base = kSeriesDebugPorMaquina * k;
        GraficosAccion->AgregarPuntoDebug(base, t, m.PosTrav.Neta * l);
        if (ConAnalogico) GraficosAccion->AgregarPuntoDebug(base + 1, t, Analogicos[k]);
        GraficosAccion->AgregarPuntoDebug(base + 2, t, m.Fuerza.Neta * f);
        GraficosAccion->AgregarPuntoDebug(base + 3, t, m.Ctrl.Valor * l);
    }
    GraficosAccion->setRangoDebug(t - 10.0, t);
}

void TThreadPostRig::MostrarProgreso() {
    if (!VentanaAccion || !((Fase == 3 && CurvaIniciada) || Fase == 5)) return;
    VentanaAccion->setProgreso(std::min(ProgresoMax, Centesimas(Transcurrido - InicioCurva)));
}

TMotivoFin TThreadPostRig::Chequeo(std::uint32_t ctrl, std::uint16_t estadoPos) {
    if ((estadoPos & kPosAbsEnab) && !(estadoPos & kPosCeroLocalizado)) return mfCeroTravDesconocido;
    const bool libre = ctrl & kCtrlFinCeroLibre;
    const bool ceroArriba = estadoPos & kPosCeroArriba;
    const bool bajando = ctrl & kCtrlBajando;
    const bool subiendo = !bajando && (ctrl & kCtrlSubiendo);
    if (bajando && (ctrl & (kCtrlFinAbajo | kCtrlLimPosAbajo)) && !(libre && !ceroArriba))
        return mfLimitePosTrav;
    if (subiendo && (ctrl & (kCtrlFinArriba | kCtrlLimPosArriba)) && !(libre && ceroArriba))
        return mfLimitePosTrav;
    if ((ctrl & kCtrlLimFueEnab) &&
        ((bajando && (ctrl & kCtrlLimFueAbajo)) || (subiendo && (ctrl & kCtrlLimFueArriba))))
        return mfFuerzaMaxima;
    return mfDesconocido;
}

// False when a check ended the action: the first machine that fails one.
bool TThreadPostRig::Chequear() {
    for (int i = 0; i < N; ++i) {
        const TMotivoFin motivo = Chequeo(Actual.Muestras[i].Ctrl.Palabra, Actual.Muestras[i].PosTrav.Estado);
        if (motivo != mfDesconocido) {
            TerminarConMotivo(motivo);
            return false;
        }
    }
    return true;
}

// ---- phases ----

void TThreadPostRig::ContarAcuses() {
    for (int i = 0; i < N; ++i)
        if ((Actual.Muestras[i].Ctrl.Palabra ^ Previas[i].Ctrl.Palabra) & kCtrlAcuse) ++Acuses;
}

bool TThreadPostRig::Todas(std::uint32_t bits, bool puestos, const TMuestraMaquina* muestras) const {
    for (int i = 0; i < N; ++i) {
        const std::uint32_t b = muestras[i].Ctrl.Palabra & bits;
        if (puestos ? b != bits : b != 0) return false;
    }
    return true;
}

// Each phase waits for the acknowledgements of its command, as many as machines in use, counted together.
void TThreadPostRig::CorrerFase() {
    if (Fase < 1 || Fase > 6) return;
    ContarAcuses();
    if (Acuses < N) return;
    switch (Fase) {
    case 1:
        if (Todas(kCtrlMoviendo, false, Actual.Muestras)) CargarTablas();
        break;
    case 2:
    case 4:
        // The boards take no more table data: the download is over.
        if (Todas(kCtrlOcupada, true, Previas)) IniciarCurvas(Fase == 2 ? 3 : 5);
        break;
    case 3:
        FasePreciclado();
        break;
    case 5:
        FaseMedicion();
        break;
    case 6:
        if (Todas(kCtrlMoviendo, false, Actual.Muestras)) TerminarConMotivo(mfFinNormal);
        break;
    }
}

// Phases 1 and 6 are moves; the others are entered by their handlers.
void TThreadPostRig::EntrarFase(int fase) {
    Fase = fase;
    Acuses = 0;
    VelPosicionamiento = Config->ConformTrack.VelPosicionamiento;
    bool enviado = true;
    for (int i = 0; i < N && enviado; ++i) {
        const double destino = fase == 1 ? double{Curvas[i][0]} : Config->ConformTrack.PosicionFinal;
        enviado = Maquinas_[i]->MoverAPosicion(0, destino, VelPosicionamiento);
    }
    Enviado(enviado);
}

void TThreadPostRig::CargarTablas() {
    for (int i = 0; i < N; ++i)
        if (!Enviado(Maquinas_[i]->CargarTablaCurva(Curvas[i].get(), CantCurvas[i]))) return;
    Acuses = 0;
    Fase = Config->ConformTrack.Flags & kTrackPreciclado ? 2 : 4;
}

// With several curves one command to every device on the bus, so that all boards start together.
void TThreadPostRig::IniciarCurvas(int siguiente) {
    TMaquina* m = Maquinas_[MaquinaInicio];
    if (!Enviado(m && m->IniciarCurva(N > 1 ? TMaquina::DispTodos : 0))) return;
    Acuses = 0;
    Fase = siguiente;
}

// A command the machine did not send would be waited for without end.
bool TThreadPostRig::Enviado(bool enviado) {
    if (!enviado) TerminarConMotivo(mfConexionMaquina);
    return enviado;
}

// The pre-cycling time counts from the first machine seen moving, not from the origin: positioning and
// download would count otherwise.
void TThreadPostRig::FasePreciclado() {
    if (!CurvaIniciada) {
        for (int i = 0; i < N && !CurvaIniciada; ++i)
            CurvaIniciada = Actual.Muestras[i].Ctrl.Palabra & kCtrlMoviendo;
        if (!CurvaIniciada) return;
        InicioCurva = Transcurrido;
    }
    const TConformTrack& c = Config->ConformTrack;
    for (int i = 0; i < N; ++i)
        if (Transcurrido - InicioCurva >= c.CantMuestrasPreciclado * c.TiempoSampleo[i]) {
            Fase = 5; // the curves run on: no new start
            return;
        }
}

void TThreadPostRig::FaseMedicion() {
    // A machine still waiting for its table (no move, asking for data) holds the collection back, unless
    // every machine does.
    bool alguna = false;
    for (int i = 0; i < N && !alguna; ++i) {
        const std::uint32_t w = Actual.Muestras[i].Ctrl.Palabra;
        alguna = (w & kCtrlMoviendo) || !(w & kCtrlPideTabla);
    }
    if (!alguna) return;
    if (!Coleccion.Agregar(Actual.Muestras, ConAnalogico ? Analogicos : nullptr, Transcurrido))
        return TerminarConMotivo(mfBufferMedicionDesbordado);
    for (int i = 0; i < N; ++i)
        if (Actual.Muestras[i].Ctrl.Palabra & kCtrlInterrumpido)
            return TerminarConMotivo(mfSeguimientoInterrumpido);
    if (!Todas(kCtrlMoviendo | kCtrlPideTabla, false, Actual.Muestras)) return;
    GuardarResultados();
    if (Config->ConformTrack.Flags & kTrackRegresoFinal)
        EntrarFase(6);
    else
        TerminarConMotivo(mfFinNormal);
}

// ---- results ----

void TThreadPostRig::CrearEnsayo() {
    Ensayo = std::make_unique<TEnsayo>();
    Ensayo->setNombre(Textos[2 * kTextoEjecutando + Idioma()]);
    Ensayo->Info.Color = 0;
    Ensayo->Info.Flags |= kInfoEnsConDatos;
    Ensayo->Info.TipoEnsayo = Config->TipoEnsayo;
    Ensayo->Config.Copiar(*Config);
    Ensayo->Info.PosInicial = 0.0;
    Ensayo->Info.FuerzaInicial = 0.0;
    Ensayo->Info.DistPrecarga = 0.0;
    Ensayo->Info.FuerzaPrecarga = 0.0;
}

void TThreadPostRig::GuardarResultados() {
    if (!Ensayo) CrearEnsayo();
    const std::int32_t n = Coleccion.getCantidad();
    const float* t = Coleccion.getTiempo().getDatos();
    const double dt = n > 1 ? double{t[1]} - t[0] : 0.0;
    for (int i = 0; i < N; ++i) {
        const float* pos = Coleccion.getPosicion(i).getDatos();
        const float* vel = Coleccion.getVelocidad(i).getDatos();
        const float* fue = Coleccion.getFuerza(i).getDatos();
        const float* ana = ConAnalogico ? Coleccion.getAnalogico(i).getDatos() : nullptr;
        if (getAccion() != amEnsayoFrecCarrera) {
            auto ciclo = std::make_unique<TCiclado>();
            ciclo->setDatos(pos, vel, dt, n, nullptr, ana, fue);
            Ensayo->AgregarCiclado(std::move(ciclo), true, true);
            continue;
        }
        const TTablaSin& tabla = Config->ConformTrack.TablasSin[i];
        for (const TTramoPostRig& tramo :
             TColeccionPostRig::DividirEnCiclos(pos, vel, n, tabla, CarreraMin)) {
            const std::int32_t k = tramo.Desde;
            auto ciclo = std::make_unique<TCiclado>();
            // Every cycle's time channel starts at the first collected step.
            ciclo->setDatos(pos + k, vel + k, dt, tramo.Cantidad, t, ana ? ana + k : nullptr, fue + k);
            ciclo->setNombre(TColeccionPostRig::NombreCiclo(i, tramo));
            ciclo->setNumPaso(i);
            ciclo->Info.Frecuencia = tabla.Frecuencias[tramo.Fila];
            ciclo->Info.Carrera = tabla.Carreras[tramo.Fila];
            ciclo->Info.IdxFila = tramo.Fila;
            ciclo->Info.CicloFila = tramo.Ciclo;
            ciclo->Info.CiclosFila = tabla.Repeticiones[tramo.Fila];
            Ensayo->AgregarCiclado(std::move(ciclo), true, tramo.Fila == 0);
        }
    }
}

// ---- ending ----

void TThreadPostRig::Detener() {
    for (int i = 0; i < N; ++i)
        if (Maquinas_[i]) Maquinas_[i]->DetenerMovimiento(0);
    if (getMotivoFin() != 0 || getFinished()) return;
    TerminarConMotivo(mfDetenidoUsuario);
}

void TThreadPostRig::Finalizar() {
    const std::int32_t motivo = getMotivoFin();
    if (motivo != mfFinNormal)
        for (int i = 0; i < N; ++i)
            if (Maquinas_[i]) Maquinas_[i]->DetenerMovimiento(0);
    if (EnsayoPostRig() && Ensayo) {
        if (motivo == mfFinNormal)
            EnsayoGuardado = AgregarEnsayoTerminado(*Archivo, std::move(Ensayo), Inicio);
        else
            Ensayo.reset();
    }
    Coleccion.Vaciar();
    if (EnsayoPostRig()) SenalizarFin();
}

void TThreadPostRig::SenalizarFin() {
    const std::int32_t motivo = getMotivoFin();
    SenalesFinEnsayo(motivo, EnsayoGuardado);
    if (motivo == mfDetenidoUsuario && Entorno && (Entorno->Config.Opciones & kOpcMensajeCancelacion))
        ShowMessage(Mensajes[2 * kMensajeCancelado + Idioma()]);
}

void TThreadPostRig::VolverAReposo() {
    if (EstadoPrograma) EstadoPrograma->setEstado(amInactivo);
}
