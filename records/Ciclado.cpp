/*
 * Holds the samples of a cycle, moves them to and from a file, measures them against a master
 * cycle and keeps chart series, table row and tree node in step. The channels live in one array
 * whose index order is shared by the mask table, the file layout and setDatos. Info.CantMuestras
 * and Info.Mascara say what that array holds, so data is replaced by calling LiberarDatos first
 * and then setting both anew. Chart work goes through GraficosCiclo and is skipped while that is
 * null.
 */
#include "records/Ciclado.h"

#include "platform/vcl/TreeView.h"
#include "records/Ensayo.h"
#include "records/LecturaKel.h"
#include "records/SafeSave.h"
#include "records/VistaArchivos.h"

#include <algorithm>
#include <bit>
#include <new>

TGraficosCiclo* GraficosCiclo = nullptr;

namespace {

// The position in this table is both the index into canales_ and the channel's place in the file,
// so reordering it would make existing files load into the wrong channels.
constexpr std::uint32_t kCanales[TCiclado::kCantCanales] = {kCanalPosicion, kCanalVelocidad, kCanalFuerza,
                                                            kCanalSensorExterno, kCanalTiempo};
constexpr std::uint32_t kMascaraCanales = 0x1F;

std::unique_ptr<float[]> CopiaCanal(const float* origen, std::int32_t n) {
    if (!origen || n <= 0) return nullptr;
    std::unique_ptr<float[]> copia(new (std::nothrow) float[static_cast<std::size_t>(n)]);
    if (copia) std::copy(origen, origen + n, copia.get());
    return copia;
}

struct Segmento {
    const float* x;
    const float* y;
    std::int32_t n;
};

// Walks this segment's samples along the master's, interpolating the master linearly at each x of this
// cycle that lies within the master's range.
TDesviacion CompararSegmento(const Segmento& este, const Segmento& maestro) {
    TDesviacion d;
    if (este.n <= 0 || maestro.n < 2) return d;
    // Multiplying both sides by the master's direction lets the same comparisons serve rising and
    // falling x. Both x runs are expected to move that one way, since neither i nor k steps back.
    const double s = maestro.x[maestro.n - 1] > maestro.x[0] ? 1.0 : -1.0;
    const float* mx = maestro.x;
    const float* my = maestro.y;
    std::int32_t i = 0;
    std::int32_t k = 1;
    while (i < este.n && k < maestro.n) {
        // The strict test here and the <= below bracket x between two different master values, so
        // the slope cannot divide by zero. With master points (0, 0) and (10, 100), a sample (4,
        // 45) meets 40 on the line and gives a positive deviation of 5.
        if (s * mx[k] > s * este.x[i]) {
            if (s * mx[k - 1] <= s * este.x[i]) {
                const double pendiente = (double(my[k]) - my[k - 1]) / (double(mx[k]) - mx[k - 1]);
                const double ym = my[k - 1] + (double(este.x[i]) - mx[k - 1]) * pendiente;
                const double dif = este.y[i] - ym;
                d.Positiva = std::max(d.Positiva, dif);
                d.Negativa = std::min(d.Negativa, dif);
            }
            ++i;
        } else {
            ++k;
        }
    }
    return d;
}

// The segment [desde, hasta) of a channel pair, clamped to the samples.
Segmento Tramo(const float* x, const float* y, std::int32_t n, std::int32_t desde, std::int32_t hasta) {
    // The cuts can lie outside the samples or in reverse order; hasta is clamped against the
    // adjusted desde to keep the length from going negative. With n = 100, a cut from 80 to 30
    // gives an empty segment.
    desde = std::clamp(desde, 0, n);
    hasta = std::clamp(hasta, desde, n);
    return {x + desde, y + desde, hasta - desde};
}

void Acumular(TDesviacion& total, const TDesviacion& parte) {
    total.Positiva = std::max(total.Positiva, parte.Positiva);
    total.Negativa = std::min(total.Negativa, parte.Negativa);
}

} // namespace

TCiclado::TCiclado() = default;

TCiclado::~TCiclado() {
    // The tree goes before the table row because BorrarDelArbol still has to clear that row's
    // icon.
    BorrarDelArbol();
    BorrarSeries(true);
    BorrarDeTabla();
}

bool TCiclado::Escribir(std::FILE* f) const {
    const std::int32_t n = Info.CantMuestras;
    // Checked before the first byte is written, so a missing channel leaves no half record behind.
    if (n > 0)
        for (int c = 0; c < kCantCanales; ++c)
            if ((Info.Mascara & kCanales[c]) && !canales_[c]) return false;
    if (!EscribirBytes(f, &Info, sizeof Info)) return false;
    if (n <= 0) return true;
    for (int c = 0; c < kCantCanales; ++c)
        if ((Info.Mascara & kCanales[c]) &&
            !EscribirBytes(f, canales_[c].get(), static_cast<std::size_t>(n) * sizeof(float)))
            return false;
    return true;
}

bool TCiclado::Leer(std::FILE* f, int version) {
    if (version < kVersionKelMin) {
        AvisarArchivoDesconocido();
        return false;
    }
    // Must come before the record is read: it zeroes the count and mask that LeerInfoCiclo then
    // fills in.
    LiberarDatos();
    if (!AceptarLectura(LeerInfoCiclo(f, version, Info))) return false;
    return LeerMuestras(f);
}

bool TCiclado::LeerMuestras(std::FILE* f) {
    const std::int32_t n = Info.CantMuestras;
    if (n == 0) return true;
    const int canales = std::popcount(Info.Mascara & kMascaraCanales);
    // Tested before allocating, so a damaged count cannot ask for gigabytes. The product is 64-bit
    // because 500,000,000 samples in 5 channels already pass the 32-bit range.
    if (!CabenEnArchivo(f, std::int64_t{n} * canales, sizeof(float))) {
        AvisarArchivoDesconocido();
        return false;
    }
    for (int c = 0; c < kCantCanales; ++c) {
        if (!(Info.Mascara & kCanales[c])) continue;
        canales_[c].reset(new (std::nothrow) float[static_cast<std::size_t>(n)]);
        if (!canales_[c] || !LeerBytes(f, canales_[c].get(), static_cast<std::size_t>(n) * sizeof(float)))
            return false;
    }
    return true;
}

void TCiclado::setDatos(const float* posicion, const float* velocidad, double periodo, std::int32_t cantidad,
                        const float* tiempo, const float* sensorExterno, const float* fuerza) {
    // Time alone is no measurement: the call returns with the old data still in place. The arrays
    // must not be this cycle's own, as those are released before the copy.
    if (!posicion && !velocidad && !fuerza && !sensorExterno) return;
    LiberarDatos();
    const std::int32_t n = std::max(cantidad, 0);
    const float* origen[kCantCanales] = {posicion, velocidad, fuerza, sensorExterno, tiempo};
    Info.CantMuestras = n;
    Info.PeriodoMuestreo = periodo;
    for (int c = 0; c < kCantCanales; ++c) {
        if (!origen[c]) continue;
        canales_[c] = CopiaCanal(origen[c], n);
        // A channel that could not be copied is left out rather than announced without samples.
        if (canales_[c] || n == 0) Info.Mascara |= kCanales[c];
    }
    Info.IdxVelMax = 0;
    Info.IdxVelMin = 0;
    if (const float* v = canales_[1].get()) {
        // First occurrences: max_element and min_element keep the earliest of equal values.
        Info.IdxVelMax = static_cast<std::int32_t>(std::max_element(v, v + n) - v);
        Info.IdxVelMin = static_cast<std::int32_t>(std::min_element(v, v + n) - v);
    }
}

void TCiclado::Copiar(const TCiclado& otro) {
    // Brings over the name, step and the rest of the record. otro must be a different cycle, since
    // its samples are read after this one's are released.
    Info = otro.Info;
    // Count and mask come from the channels actually copied, so a source with only a time channel leaves
    // a cycle without samples instead of one whose mask announces a channel it lacks.
    LiberarDatos();
    setDatos(otro.getPosicion(), otro.getVelocidad(), otro.Info.PeriodoMuestreo, otro.Info.CantMuestras,
             nullptr, otro.getSensorExterno(), otro.getFuerza());
}

void TCiclado::LiberarDatos() {
    for (auto& canal : canales_)
        canal.reset();
    Info.CantMuestras = 0;
    Info.Mascara = 0;
}

TDesviacion TCiclado::CompararConMaestro(std::int32_t tipoEnsayo, const TCiclado& maestro) const {
    TDesviacion d;
    const std::int32_t n = Info.CantMuestras;
    const std::int32_t m = maestro.Info.CantMuestras;
    const float* fuerza = getFuerza();
    const float* fuerzaMaestro = maestro.getFuerza();
    if (!fuerza || !fuerzaMaestro || n <= 0 || m <= 0) return d;
    if (tipoEnsayo == 0) {
        const float* v = getVelocidad();
        const float* vm = maestro.getVelocidad();
        if (!v || !vm) return d;
        // Cut at the lowest and highest velocity so that velocity runs one way within each part,
        // as CompararSegmento needs. With indexes 25 and 75 in 100 samples the parts are [0, 25),
        // [25, 75) and [75, 100).
        const std::int32_t cortes[] = {0, Info.IdxVelMin, Info.IdxVelMax, n};
        const std::int32_t cortesMaestro[] = {0, maestro.Info.IdxVelMin, maestro.Info.IdxVelMax, m};
        for (int s = 0; s < 3; ++s)
            Acumular(d,
                     CompararSegmento(Tramo(v, fuerza, n, cortes[s], cortes[s + 1]),
                                      Tramo(vm, fuerzaMaestro, m, cortesMaestro[s], cortesMaestro[s + 1])));
    } else if (tipoEnsayo == 1) {
        const float* p = getPosicion();
        const float* pm = maestro.getPosicion();
        if (!p || !pm) return d;
        d = CompararSegmento({p, fuerza, n}, {pm, fuerzaMaestro, m});
    } else {
        return d;
    }
    // The span covers the master's whole force channel, so the three parts share one divisor:
    // forces from -50 to 150 turn a difference of 10 into 0.05.
    const auto [menor, mayor] = std::minmax_element(fuerzaMaestro, fuerzaMaestro + m);
    const double rango = double(*mayor) - double(*menor);
    // Negated so that a NaN span is refused too; d still holds plain force differences here and
    // cannot be returned.
    if (!(rango > 0)) return TDesviacion{};
    d.Positiva /= rango;
    d.Negativa /= rango;
    return d;
}

void TCiclado::CrearSeries(std::uint32_t mascara, TColor color, bool puntos, double offsetPosicion,
                           double offsetFuerza, double offsetSensorExterno, double offsetTiempo,
                           bool offsetsLibreria, double divisorFuerzaMin) {
    if (GraficosCiclo)
        GraficosCiclo->CrearSeries(*this, mascara, color, puntos, offsetPosicion, offsetFuerza,
                                   offsetSensorExterno, offsetTiempo, offsetsLibreria, divisorFuerzaMin);
}

void TCiclado::BorrarSeries(bool conLibreria) {
    SeriesPorTipo.reset();
    if (conLibreria) SeriesLibreria.reset();
}

void TCiclado::AgregarATabla() {
    if (GraficosCiclo) GraficosCiclo->AgregarATabla(*this);
}

void TCiclado::BorrarDeTabla() {
    if (GraficosCiclo && FilaTabla) GraficosCiclo->BorrarDeTabla(*this);
}

void TCiclado::Mostrar() {
    // Kept even when there is no series or node yet: AgregarAlArbol reads it to mark a node
    // created later.
    visible_ = true;
    if (SeriesPorTipo) SeriesPorTipo->setVisible(true);
    if (SeriesLibreria) SeriesLibreria->setVisible(true);
    AgregarATabla();
    if (Nodo) Nodo->setCut(false);
}

void TCiclado::Ocultar() {
    visible_ = false;
    if (SeriesPorTipo) SeriesPorTipo->setVisible(false);
    if (SeriesLibreria) SeriesLibreria->setVisible(false);
    BorrarDeTabla();
    if (Nodo) Nodo->setCut(true);
}

void TCiclado::MostrarPuntos() {
    if (SeriesPorTipo) SeriesPorTipo->setPuntos(true);
    if (SeriesLibreria) SeriesLibreria->setPuntos(true);
}

void TCiclado::OcultarPuntos() {
    if (SeriesPorTipo) SeriesPorTipo->setPuntos(false);
    if (SeriesLibreria) SeriesLibreria->setPuntos(false);
}

void TCiclado::setColor(TColor color) {
    if (SeriesPorTipo) SeriesPorTipo->setColor(color);
    if (SeriesLibreria) SeriesLibreria->setColor(color);
    if (Nodo) PintarIconoColor(Nodo->getImageIndex(), color);
}

void TCiclado::AgregarAlArbol(const AnsiString& texto, TColor color) {
    if (Nodo || !VistaArchivos || !ensayo_ || !ensayo_->Nodo) return;
    const int icono = AgregarIconoColor(color);
    Nodo = VistaArchivos->getTreeView()->getItems()->AddChildObject(ensayo_->Nodo, texto, this);
    Nodo->setImageIndex(icono);
    Nodo->setSelectedIndex(icono);
    Nodo->setCut(!visible_);
    if (GraficosCiclo && FilaTabla) GraficosCiclo->setImagenFila(*this, icono);
}

void TCiclado::setTextoArbol(const AnsiString& texto) {
    if (Nodo) Nodo->setText(texto);
}

void TCiclado::BorrarDelArbol() {
    if (!Nodo) return;
    if (GraficosCiclo && FilaTabla) GraficosCiclo->setImagenFila(*this, -1);
    // The index is read while the node exists, and Nodo is cleared before Delete so that nothing
    // reached from the deletion can use the dying node.
    const int icono = Nodo->getImageIndex();
    TTreeNode* nodo = Nodo;
    Nodo = nullptr;
    nodo->Delete();
    if (VistaArchivos && icono >= kCantImagenesFijas) VistaArchivos->BorrarImagenListaEnsayos(icono);
}

// Removing an image moves those after it down by one: after image 12 goes, index 15 becomes 14 and
// 10 stays.
void TCiclado::CorregirIndiceIcono(int indiceBorrado) {
    if (!Nodo || Nodo->getImageIndex() <= indiceBorrado) return;
    const int icono = Nodo->getImageIndex() - 1;
    Nodo->setImageIndex(icono);
    Nodo->setSelectedIndex(icono);
    if (GraficosCiclo && FilaTabla) GraficosCiclo->setImagenFila(*this, icono);
}
