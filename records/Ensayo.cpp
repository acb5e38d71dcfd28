/*
 * Keeps one test in step across its record on disk, its cycles in memory, its plotted series and
 * its tree nodes. Reading and copying replace the cycles through AgregarCiclado, which sets each
 * cycle's back pointer. CompararConCurvaMaestra stores the deviations that EsRechazado judges, so
 * it has to run before AgregarAlArbol picks the node's state. The tree also needs the owning file
 * to be set and the samples to be kept. Colour, visibility and point markers are remembered here,
 * so series and nodes built later take them over.
 */
#include "records/Ensayo.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/LecturaKel.h"
#include "records/SafeSave.h"
#include "records/Textos.h"
#include "records/VistaArchivos.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLiteralCurva = 57;    // TextosLiterales: "Trace"
constexpr int kUnidadVelocidad = 4;  // SistUnidades
constexpr int kUnidadFrecuencia = 5; // SistUnidades
constexpr double kMmPorPulgada = 25.4;

// Graph ids of the program's windows that each test kind plots into.
constexpr std::uint32_t kGraficosFrecuencia = 0xFFE;
constexpr std::uint32_t kGraficosEstatico = 0xF000;
constexpr std::uint32_t kGraficoEstaticoAbs = 0x2000; // force against absolute position
constexpr std::uint32_t kGraficosCurvaPers = 0x6;
constexpr std::uint32_t kGraficosFrecCarrera = 0x1003E;
constexpr std::uint32_t kGraficoResumen = 0x400; // force against peak velocity
constexpr std::uint32_t kGraficoTabla = 0x800;

// Serves as the offset within a pair of texts, so it has to be 0 or 1; without Entorno it is 1.
int Idioma() {
    return Entorno ? Entorno->Config.Idioma : 1;
}

int SistemaUnidades() {
    return Entorno ? Entorno->Config.SistemaUnidades : 0;
}

// Four decimals, half away from zero: values that print alike compare alike.
double Redondeo4(double v) {
    // The result stays scaled by 10000, which is enough for comparing: 0.50004 gives 5000 and
    // 0.50006 gives 5001, so these two differ although they are only 0.00002 apart.
    return std::trunc(v * 10000 + (v < 0 ? -0.5 : 0.5));
}

bool Iguales(double a, double b) {
    return Redondeo4(a) == Redondeo4(b);
}

AnsiString Numero(double v) {
    return FloatToStrF(v, ffGeneral, 5, 0);
}

std::uint32_t MascaraGraficos(const TConfigEns& c) {
    switch (c.TipoEnsayo) {
    case kEnsayoFrecuencia:
    case kEnsayoLineaProd:
        return kGraficosFrecuencia;
    case kEnsayoEstatico: {
        const TConformEnsTrav& b = c.ConformEnsTrav;
        // The absolute position graph is kept only when both the initial positioning and the
        // preload are given as positions. Otherwise its bit is removed, and 0xF000 becomes 0xD000.
        const bool absoluta = !(b.Flags & kEnsTravPosicionarFuerza) &&
                              (b.Tipo == kEnsTravPosicionPosicion || b.Tipo == kEnsTravPosicionFuerza);
        return absoluta ? kGraficosEstatico : kGraficosEstatico & ~kGraficoEstaticoAbs;
    }
    case kEnsayoCurvaPers:
        return kGraficosCurvaPers;
    case kEnsayoFrecCarrera:
        return kGraficosFrecCarrera;
    default:
        return 0;
    }
}

// The unit of the result depends on TipoPreciclado, so two results are comparable only after the
// types are found equal.
double FinPreciclado(const TConformEnsAmort& a) {
    switch (a.TipoPreciclado) {
    case kPrecicladoCiclos:
        return a.CiclosPreciclado;
    case kPrecicladoTiempo:
        return a.TiempoPreciclado;
    default:
        return a.TempPreciclado;
    }
}

// The two sides are not interchangeable: a is the configuration of the measured test, b that of
// the file it would join, and carreraMedida belongs to the test.
bool MismaFrecuencia(const TConformEnsAmort& a, const TConformEnsAmort& b, double carreraMedida) {
    if (a.Flags != b.Flags) return false;
    if (a.Flags & kEnsAmortPreciclado) {
        if (a.TipoPreciclado != b.TipoPreciclado || !Iguales(a.getFrecPreciclado(), b.getFrecPreciclado()) ||
            !Iguales(FinPreciclado(a), FinPreciclado(b)))
            return false;
    }
    if (a.CantBarridos != b.CantBarridos) return false;
    // The counts are already equal here, but they may come from a stored record, so the clamp
    // keeps the loop inside the arrays.
    const int filas = std::clamp(a.CantBarridos, 0, TConformEnsAmort::kMaxBarridos);
    for (int i = 0; i < filas; ++i)
        if (!Iguales(a.getFrecPaso(i), b.getFrecPaso(i)) ||
            !Iguales(a.getFrecBarrido(i), b.getFrecBarrido(i)))
            return false;
    if (a.Flags & kEnsAmortChequeoCarrera) {
        // The stroke that was measured is what counts, not the one a asked for, and the tolerance
        // is a fraction of b's stroke. With CarreraChequeo 20 and DesvMaxCarrera 0.05 the
        // tolerance is 1: a measured 21 is accepted and 21.1 refused.
        const double tolerancia = b.DesvMaxCarrera * b.CarreraChequeo;
        if (Redondeo4(std::fabs(carreraMedida - b.CarreraChequeo)) > Redondeo4(tolerancia)) return false;
    }
    return true;
}

bool MismoEstatico(const TConformEnsTrav& a, const TConformEnsTrav& b) {
    // The return at the end changes nothing of what is measured.
    if ((a.Flags & ~kEnsTravRegresoFinal) != (b.Flags & ~kEnsTravRegresoFinal) || a.Tipo != b.Tipo)
        return false;
    // The flags are equal at this point, so a's bit speaks for both. Only the starting value in
    // use is compared; a difference in the idle one does not matter.
    const bool aFuerza = a.Flags & kEnsTravPosicionarFuerza;
    if (aFuerza ? !Iguales(a.FuerzaInicial, b.FuerzaInicial) : !Iguales(a.PosicionInicial, b.PosicionInicial))
        return false;
    if (!Iguales(a.VelPosicionamiento, b.VelPosicionamiento) || !Iguales(a.Precarga, b.Precarga))
        return false;
    // Likewise only the active end condition counts: the force drop when ending at break, the
    // range otherwise.
    const bool aRotura = a.Flags & kEnsTravFinRotura;
    if (aRotura ? !Iguales(a.DeltaFuerzaRotura, b.DeltaFuerzaRotura)
                : !Iguales(a.RangoMedicion, b.RangoMedicion))
        return false;
    if (!Iguales(a.VelMedicion, b.VelMedicion) || a.CantPtosReg != b.CantPtosReg) return false;
    const int puntos = std::clamp(a.CantPtosReg, 0, TConformEnsTrav::kMaxPtosReg);
    for (int i = 0; i < puntos; ++i)
        if (!Iguales(a.PtosReg[i], b.PtosReg[i])) return false;
    return true;
}

// Mean of the two velocity peaks, mm/s.
double VelocidadPico(const TCiclado& c) {
    const float* v = c.getVelocidad();
    const std::int32_t n = c.Info.CantMuestras;
    const std::int32_t iMax = c.Info.IdxVelMax;
    const std::int32_t iMin = c.Info.IdxVelMin;
    // Without samples, or with a peak index outside them, the speed is given as 0. Peaks of 100
    // and -96 give 98.
    if (!v || iMax < 0 || iMax >= n || iMin < 0 || iMin >= n) return 0;
    return (std::fabs(double(v[iMax])) + std::fabs(double(v[iMin]))) / 2;
}

} // namespace

TEnsayo::TEnsayo() = default;

// The tree nodes go first, because BorrarDelArbol walks the cycles and needs them alive. Plotted
// points are erased by name, and only if this test was plotted, so a copy that never was leaves
// the points of a namesake alone.
TEnsayo::~TEnsayo() {
    BorrarDelArbol();
    if (graficado_ && GraficosCiclo) GraficosCiclo->BorrarEnsayosGraficados(nombre_);
    SeriesResumen.reset();
    ciclados_.clear();
}

// The order of the parts is the file format and has to match the order in which Leer takes them.
bool TEnsayo::Escribir(std::FILE* f) const {
    // The count always follows the list, so the file reads back what is held.
    TInfoEns info = Info;
    info.CantCiclos = getCantCiclados();
    if (!Config.Escribir(f) || !EscribirBytes(f, &info, sizeof info) || !EscribirTexto(f, nombre_) ||
        !EscribirTexto(f, observaciones_))
        return false;
    for (const auto& c : ciclados_)
        if (!c->Escribir(f)) return false;
    return true;
}

bool TEnsayo::Leer(std::FILE* f, int version) {
    if (version < kVersionKelMin || version > kVersionKel) {
        AvisarArchivoDesconocido();
        return false;
    }
    BorrarCiclados();
    if (!AceptarLectura(LeerBloqueEnsayo(f, version, Config, Info)) ||
        !AceptarLectura(LeerTexto(f, nombre_)) || !AceptarLectura(LeerTexto(f, observaciones_)))
        return false;
    // The count comes from the file, so it is checked against the smallest possible cycle record
    // before reserve turns it into an allocation.
    if (!CabenEnArchivo(f, Info.CantCiclos, TamMinimoCiclo(version))) {
        AvisarArchivoDesconocido();
        return false;
    }
    ciclados_.reserve(static_cast<std::size_t>(Info.CantCiclos));
    for (std::int32_t i = 0; i < Info.CantCiclos; ++i) {
        auto ciclo = std::make_unique<TCiclado>();
        if (!ciclo->Leer(f, version)) return false;
        // Passing false for nuevo keeps the count and the start times as they were read.
        AgregarCiclado(std::move(ciclo), false, false);
    }
    return true;
}

TCiclado* TEnsayo::AgregarCiclado(std::unique_ptr<TCiclado> ciclo, bool nuevo, bool reiniciar) {
    TCiclado* c = ciclo.get();
    c->ensayo_ = this;
    // Taken before the push; afterwards back() would be the new cycle itself.
    const TCiclado* anterior = ciclados_.empty() ? nullptr : ciclados_.back().get();
    ciclados_.push_back(std::move(ciclo));
    if (nuevo) {
        ++Info.CantCiclos;
        // The start is the previous cycle's start plus its length: 500 samples at 0.002 s after a
        // start at 3 s give 4 s. It uses only the information record, so it works even when the
        // previous samples were released.
        c->Info.TiempoInicio =
            (!anterior || reiniciar)
                ? 0.0
                : anterior->Info.CantMuestras * anterior->Info.PeriodoMuestreo + anterior->Info.TiempoInicio;
        if (!(Info.Flags & kInfoEnsConDatos)) DescartarDatos();
    }
    return c;
}

// Info.CantCiclos is left untouched; both callers, Leer and Copiar, overwrite it afterwards.
void TEnsayo::BorrarCiclados() {
    // Their pictures go while the list still holds every cycle whose picture indexes move down.
    for (auto& c : ciclados_)
        c->BorrarDelArbol();
    ciclados_.clear();
}

TCiclado* TEnsayo::getCiclado(int i) const {
    return i >= 0 && i < getCantCiclados() ? ciclados_[static_cast<std::size_t>(i)].get() : nullptr;
}

// The source must be another test, since this one's cycles are deleted before anything is copied.
// The file, the node, the series and the visibility are not taken over, so the copy still has to
// be added to a file, tree and graphs.
void TEnsayo::Copiar(const TEnsayo& otro) {
    BorrarCiclados();
    Config.Copiar(otro.Config);
    Info = otro.Info;
    nombre_ = otro.nombre_;
    observaciones_ = otro.observaciones_;
    ciclados_.reserve(otro.ciclados_.size());
    for (const auto& c : otro.ciclados_) {
        auto copia = std::make_unique<TCiclado>();
        copia->Copiar(*c);
        AgregarCiclado(std::move(copia), false, false);
    }
}

// Clearing the flag has lasting effects: AgregarAlArbol and CrearSeriesResumen then do nothing,
// and each new cycle loses its samples on being added.
void TEnsayo::DescartarDatos() {
    BorrarSeries();
    Info.Flags &= ~kInfoEnsConDatos;
    for (auto& c : ciclados_)
        c->LiberarDatos();
}

void TEnsayo::BorrarSeries() {
    for (auto& c : ciclados_) {
        c->BorrarSeries(true);
        c->BorrarDeTabla();
    }
    SeriesResumen.reset();
}

// Results are reset first, so leaving early means "no deviation", with -1 as the cycle. Cycles
// beyond the shorter list are ignored. The strict comparisons keep the earliest cycle on a tie:
// positive deviations 0.02, 0.05 and 0.05 give 0.05 at cycle 1.
void TEnsayo::CompararConCurvaMaestra(const TEnsayo* maestra) {
    Info.DesvMaxPos = 0;
    Info.CicloDesvMaxPos = -1;
    Info.DesvMaxNeg = 0;
    Info.CicloDesvMaxNeg = -1;
    if (!(Config.Flags & kConfigCurvaMaestra) || !maestra) return;
    const int pares = std::min(getCantCiclados(), maestra->getCantCiclados());
    for (int i = 0; i < pares; ++i) {
        const TDesviacion d = getCiclado(i)->CompararConMaestro(Config.TipoEnsayo, *maestra->getCiclado(i));
        if (d.Positiva > Info.DesvMaxPos) {
            Info.DesvMaxPos = d.Positiva;
            Info.CicloDesvMaxPos = i;
        }
        if (d.Negativa < Info.DesvMaxNeg) {
            Info.DesvMaxNeg = d.Negativa;
            Info.CicloDesvMaxNeg = i;
        }
    }
}

bool TEnsayo::EsRechazado() const {
    if (!(Config.Flags & kConfigCurvaMaestra)) return false;
    if (Info.CicloDesvMaxPos == -1 && Info.CicloDesvMaxNeg == -1) return false;
    // The negative threshold carries its sign: with -0.05, a deviation of -0.06 rejects and -0.05
    // does not.
    return Info.DesvMaxPos > Config.UmbralDispPos || Info.DesvMaxNeg < Config.UmbralDispNeg;
}

bool TEnsayo::MismaConfiguracion(const TConfigEns& config) const {
    if (Config.TipoEnsayo != config.TipoEnsayo) return false;
    switch (Config.TipoEnsayo) {
    case kEnsayoFrecuencia:
        return MismaFrecuencia(Config.ConformEnsAmort, config.ConformEnsAmort, Info.CarreraEnsDin);
    case kEnsayoEstatico:
        return MismoEstatico(Config.ConformEnsTrav, config.ConformEnsTrav);
    // For the remaining kinds, being of the same kind is enough.
    default:
        return true;
    }
}

void TEnsayo::CrearSeries() {
    const std::uint32_t mascara = MascaraGraficos(Config);
    bool offsetsCambiados = false;
    // Only static tests take over new offsets. The applied copies show whether the existing series
    // are out of date, and the cycles are told so through offsetsCambiados.
    if (Config.TipoEnsayo == kEnsayoEstatico &&
        (Info.OffsetFuerza != OffsetFuerzaAplicado || Info.OffsetPosicion != OffsetPosicionAplicado ||
         Info.OffsetTiempo != OffsetTiempoAplicado ||
         Info.OffsetSensorExterno != OffsetSensorExternoAplicado)) {
        OffsetFuerzaAplicado = Info.OffsetFuerza;
        OffsetPosicionAplicado = Info.OffsetPosicion;
        OffsetTiempoAplicado = Info.OffsetTiempo;
        OffsetSensorExternoAplicado = Info.OffsetSensorExterno;
        offsetsCambiados = true;
    }
    const bool curva = Config.TipoEnsayo == kEnsayoCurvaPers || Config.TipoEnsayo == kEnsayoFrecCarrera;
    const double divisorFuerzaMin = curva ? Info.FuerzaInicial : 0.0;
    // Points already plotted under this name are removed before the cycles plot again.
    if (GraficosCiclo) GraficosCiclo->BorrarEnsayosGraficados(nombre_);
    for (auto& c : ciclados_) {
        c->CrearSeries(mascara, getColor(), puntos_, OffsetPosicionAplicado, OffsetFuerzaAplicado,
                       OffsetSensorExternoAplicado, OffsetTiempoAplicado, offsetsCambiados, divisorFuerzaMin);
        if (mascara & kGraficoTabla) c->AgregarATabla();
    }
    // Only the frequency and production line masks contain the summary and table bits. The summary
    // is built just while its window is visible; otherwise the old one is dropped rather than left
    // outdated.
    if (mascara & kGraficoResumen) {
        if (GraficosCiclo && GraficosCiclo->VentanaResumenVisible())
            CrearSeriesResumen();
        else
            SeriesResumen.reset();
    }
    graficado_ = true;
}

void TEnsayo::CrearSeriesResumen() {
    if (!(Info.Flags & kInfoEnsConDatos)) return;
    SeriesResumen.reset();
    if (GraficosCiclo) GraficosCiclo->CrearSeriesResumen(*this);
}

void TEnsayo::AgregarCicladosATabla() {
    for (auto& c : ciclados_)
        c->AgregarATabla();
}

// Frequency tests are labelled by peak speed and frequency, others by the cycle's name. In unit
// system 1 the speed is converted to inches, so 100 mm/s shows as 3.937. The caller starts
// sinNombre at 0 for each pass, and only unnamed cycles advance it: an unnamed, a named and
// another unnamed cycle get 0, the name and 1.
AnsiString TEnsayo::TextoArbol(const TCiclado& ciclo, int& sinNombre) const {
    const int sistema = SistemaUnidades();
    if (Config.TipoEnsayo == kEnsayoFrecuencia) {
        double pico = VelocidadPico(ciclo);
        if (sistema == 1) pico /= kMmPorPulgada;
        return Format("%s %s - %s %s", Numero(pico), SistUnidades[2 * kUnidadVelocidad + sistema],
                      Numero(ciclo.Info.Frecuencia), SistUnidades[2 * kUnidadFrecuencia + sistema]);
    }
    const AnsiString nombre = ciclo.getNombre();
    if (!nombre.IsEmpty()) return nombre;
    return TextosLiterales[2 * kLiteralCurva + Idioma()] + IntToStr(sinNombre++);
}

void TEnsayo::AgregarAlArbol() {
    // An existing node makes the call do nothing, so repeating it adds no duplicates. The file's
    // own node must exist first, as it becomes the parent.
    if (Nodo || !VistaArchivos || !archivo_ || !archivo_->Nodo || !(Info.Flags & kInfoEnsConDatos)) return;
    const int icono = AgregarIconoColor(getColor());
    Nodo = VistaArchivos->getTreeView()->getItems()->AddChildObject(archivo_->Nodo, nombre_, this);
    Nodo->setImageIndex(icono);
    Nodo->setSelectedIndex(icono);
    if (EsRechazado()) Nodo->setStateIndex(kEstadoRechazado);
    // A hidden test is shown as a cut node.
    Nodo->setCut(!visible_);
    int sinNombre = 0;
    for (auto& c : ciclados_)
        c->AgregarAlArbol(TextoArbol(*c, sinNombre), getColor());
}

void TEnsayo::ActualizarTextosArbol() {
    int sinNombre = 0;
    for (auto& c : ciclados_)
        c->setTextoArbol(TextoArbol(*c, sinNombre));
}

// May be called without a node, as the destructor does for tests that were never shown.
void TEnsayo::BorrarDelArbol() {
    for (auto& c : ciclados_)
        c->BorrarDelArbol();
    if (!Nodo) return;
    // The index is read while the node still exists, and the picture is removed only after the
    // node that uses it. Pictures below kCantImagenesFijas are the fixed ones and stay.
    const int icono = Nodo->getImageIndex();
    TTreeNode* nodo = Nodo;
    // Cleared before the deletion, so code running during it finds no node here.
    Nodo = nullptr;
    nodo->Delete();
    if (VistaArchivos && icono >= kCantImagenesFijas) VistaArchivos->BorrarImagenListaEnsayos(icono);
}

void TEnsayo::CorregirIndicesIconos(int indiceBorrado) {
    // Removing a picture moves the later ones down by one: after picture 5 goes, a node with 7
    // needs 6, while one with 4 keeps its own.
    if (Nodo && Nodo->getImageIndex() > indiceBorrado) {
        const int icono = Nodo->getImageIndex() - 1;
        Nodo->setImageIndex(icono);
        Nodo->setSelectedIndex(icono);
    }
    for (auto& c : ciclados_)
        c->CorregirIndiceIcono(indiceBorrado);
}

void TEnsayo::setNombre(const AnsiString& nombre) {
    nombre_ = nombre;
    if (Nodo) Nodo->setText(nombre);
    if (Config.TipoEnsayo == kEnsayoFrecuencia) AgregarCicladosATabla();
}

AnsiString TEnsayo::getFechaTexto() const {
    return FormatDateTime("dd/mm/yyyy", Info.FechaHora);
}

AnsiString TEnsayo::getHoraTexto() const {
    // In VCL format strings nn means minutes, while mm normally means the month.
    return FormatDateTime("hh:nn", Info.FechaHora);
}

void TEnsayo::setColor(TColor color) {
    if (SeriesResumen) SeriesResumen->setColor(color);
    for (auto& c : ciclados_)
        c->setColor(color);
    // The node's picture is repainted in place, so its index and those of other nodes stay valid.
    if (Nodo) PintarIconoColor(Nodo->getImageIndex(), color);
    Info.Color = static_cast<std::uint32_t>(color);
}

void TEnsayo::Mostrar() {
    // Remembered so that a node created later by AgregarAlArbol gets the right cut state.
    visible_ = true;
    if (SeriesResumen) SeriesResumen->setVisible(true);
    for (auto& c : ciclados_)
        c->Mostrar();
    if (Nodo) Nodo->setCut(false);
}

void TEnsayo::Ocultar() {
    visible_ = false;
    if (SeriesResumen) SeriesResumen->setVisible(false);
    for (auto& c : ciclados_)
        c->Ocultar();
    if (Nodo) Nodo->setCut(true);
}

void TEnsayo::setPuntosOn() {
    // CrearSeries passes this on to the cycles, so rebuilt series keep their markers.
    puntos_ = true;
    if (SeriesResumen) SeriesResumen->setPuntos(true);
    for (auto& c : ciclados_)
        c->MostrarPuntos();
}

void TEnsayo::setPuntosOff() {
    puntos_ = false;
    // A single point per series stays visible only through its marker.
    if (SeriesResumen && getCantCiclados() != 1) SeriesResumen->setPuntos(false);
    for (auto& c : ciclados_)
        c->OcultarPuntos();
}
