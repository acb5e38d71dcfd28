/*
 * Keeps a test configuration together with the sampled curves of its columns: sets defaults,
 * copies, stores and loads it, builds curves from sine tables and takes over version 14 records.
 * Copiar, Leer and CrearCurvaTrack leave no positive sample count beside a missing table, and
 * Escribir refuses such a pair. CrearCurvaTrack turns a sine table into stored samples;
 * CalcularCurvaTrack later adds the column's offset to a copy of them and passes that to
 * GeneradorCurvaActivo. Sample tables are requested without exceptions, so a full heap shows up as
 * a return value or a cleared count.
 */
#include "records/ConfigEns.h"

#include "records/GeneradorCurva.h"
#include "records/SafeSave.h"
#include "records/historic/ConfigEns_V14.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>

// While this is null, CalcularCurvaTrack answers -1 for a usable curve.
TGeneradorCurva* GeneradorCurvaActivo = nullptr;

namespace {

constexpr int kColumnas = TConformTrack::kMaxColumnas;
constexpr std::int64_t kMaxMuestras = std::numeric_limits<std::int32_t>::max();

std::unique_ptr<float[]> NuevaTabla(std::int32_t n) {
    return std::unique_ptr<float[]>(new (std::nothrow) float[n]);
}

// Counts and kinds that the rest of the program uses as indexes or loop bounds.
bool ConteosEnRango(const TConfigEns& c) {
    const TConformEnsAmort& a = c.ConformEnsAmort;
    const TConformEnsTrav& b = c.ConformEnsTrav;
    const TConformTrack& t = c.ConformTrack;
    if (c.TipoEnsayo < 0 || c.TipoEnsayo >= kCantTiposEnsayo) return false;
    if (a.CantBarridos > TConformEnsAmort::kMaxBarridos || a.CantCiclosProm > TConformEnsAmort::kMaxBarridos)
        return false;
    if (a.TipoPreciclado < kPrecicladoCiclos || a.TipoPreciclado > kPrecicladoTemperatura) return false;
    if (b.CantPtosReg > TConformEnsTrav::kMaxPtosReg) return false;
    if (b.Tipo < kEnsTravFuerzaPosicion || b.Tipo > kEnsTravPosicionFuerza) return false;
    if (t.CantColumnas > kColumnas) return false;
    // All columns are checked, not just those in CantColumnas, because LeerImagen loads a table
    // for each column with a count.
    for (int i = 0; i < kColumnas; ++i)
        if (t.TablasSin[i].CantFilas > TTablaSin::kMaxFilas || t.CantMuestras[i] < 0) return false;
    return true;
}

bool LeerImagen(TConfigEns& c, std::FILE* f) {
    // Read field by field, 28 bytes before the three blocks, so that no padding between these
    // members enters the file. Escribir uses the same order and sizes and must change together
    // with this.
    const bool cabecera = LeerBytes(f, &c.Flags, 4) && LeerBytes(f, &c.UmbralDispPos, 8) &&
                          LeerBytes(f, &c.UmbralDispNeg, 8) && LeerBytes(f, &c.IntervAlmac, 4) &&
                          LeerBytes(f, &c.TipoEnsayo, 4);
    if (!cabecera || !LeerBytes(f, &c.ConformEnsAmort, sizeof c.ConformEnsAmort) ||
        !LeerBytes(f, &c.ConformEnsTrav, sizeof c.ConformEnsTrav) ||
        !LeerBytes(f, &c.ConformTrack, sizeof c.ConformTrack))
        return false;
    if (!ConteosEnRango(c)) return false;
    for (int i = 0; i < kColumnas; ++i) {
        const std::int32_t n = c.ConformTrack.CantMuestras[i];
        if (n == 0) continue;
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(float);
        // A negative answer skips the size test, and a short file is then caught by LeerBytes.
        // Otherwise a damaged count is refused before memory is asked for.
        const long long restantes = BytesPorLeer(f);
        if (restantes >= 0 && bytes > static_cast<unsigned long long>(restantes)) return false;
        std::unique_ptr<float[]> tabla = NuevaTabla(n);
        if (!tabla || !LeerBytes(f, tabla.get(), bytes)) return false;
        // Attached once complete, so after a failure Leer can tell the unread columns by their
        // null table.
        c.Curvas[i] = std::move(tabla);
    }
    return true;
}

// Samples of a curve built from sine periods. Time is a running double sum of the sample time, never
// count x step: the count depends on that rounding (two 1 Hz periods take 2,001 samples), and the counting
// and the filling pass must round alike.
class TrazadorSenos {
public:
    explicit TrazadorSenos(float* destino) : destino_(destino) {}

    // One whole period of a sine of stroke s (peak to peak) lifted to start and end at 0. False when the
    // count leaves the 32-bit range.
    bool Periodo(double frecuencia, double carrera) {
        const double periodo = 1.0 / frecuencia;
        // t_ runs on across periods while t0_ moves by whole periods, so a period that does not
        // fit the sample step passes its remainder to the next instead of drifting.
        while (t_ - t0_ < periodo) {
            if (cant_ >= kMaxMuestras) return false;
            if (destino_) {
                // A stroke of 20 gives 0 at the start, 10 after a quarter of the period, 20 at
                // half and 0 again at the end.
                const double fase = 2 * std::numbers::pi * frecuencia * (t_ - t0_);
                destino_[cant_] = static_cast<float>((1 - std::cos(fase)) * carrera / 2);
            }
            ++cant_;
            t_ += TConfigEns::kTiempoSampleoSenos;
        }
        t0_ += periodo;
        return true;
    }

    double getTiempo() const { return t_; }
    std::int64_t getCantidad() const { return cant_; }

private:
    // Borrowed; null makes the same steps count without writing.
    float* destino_;
    double t_ = 0.0;
    double t0_ = 0.0;
    std::int64_t cant_ = 0;
};

// Zero would make a period without end; infinity one of length 0, with which the pre-cycling loop
// would not advance.
bool FrecuenciaValida(double f) {
    return std::isfinite(f) && f > 0;
}

// Refuses what would never end or could not be counted in 32 bits: a frequency in use that is not a positive
// number, a row count out of range, more periods than a count holds, or clearly more samples.
bool CurvaAdmisible(const TConformTrack& c, const TTablaSin& tabla) {
    if (tabla.CantFilas < 0 || tabla.CantFilas > TTablaSin::kMaxFilas) return false;
    const double dt = TConfigEns::kTiempoSampleoSenos;
    double periodos = 0;
    double muestras = 0;
    if (c.Flags & kTrackPreciclado) {
        if (!FrecuenciaValida(c.FrecPreciclado)) return false;
        if (c.TiempoPreciclado > 0) {
            // At least one period, and only whole ones.
            const double n = std::max(1.0, std::ceil(c.TiempoPreciclado * c.FrecPreciclado));
            periodos += n;
            muestras += n / (c.FrecPreciclado * dt);
        }
    }
    for (int k = 0; k < tabla.CantFilas; ++k) {
        // Trazar runs no period for such a row, so its frequency may be anything.
        if (tabla.Repeticiones[k] <= 0) continue;
        if (!FrecuenciaValida(tabla.Frecuencias[k])) return false;
        // Periods are limited apart from samples because one shorter than the sample step still
        // costs a turn of the loop but may add no sample.
        periodos += tabla.Repeticiones[k];
        muestras += tabla.Repeticiones[k] / (tabla.Frecuencias[k] * dt);
    }
    // The estimate is within a factor of two of the real count, so four times past the range the count
    // surely overflows; nearer to it the counting pass decides.
    return periodos <= static_cast<double>(kMaxMuestras) &&
           muestras <= 4.0 * static_cast<double>(kMaxMuestras);
}

// Emits the curve into destino (or only counts with null). False when the count leaves the 32-bit range.
bool Trazar(const TConformTrack& c, const TTablaSin& tabla, float* destino, std::int64_t& cantidad,
            std::int64_t& preciclado) {
    TrazadorSenos trazador(destino);
    if (c.Flags & kTrackPreciclado) {
        // Whole periods only: one that starts before the pre-cycling time is finished.
        while (trazador.getTiempo() < c.TiempoPreciclado)
            if (!trazador.Periodo(c.FrecPreciclado, c.CarreraPreciclado)) return false;
    }
    // Also the index of the first sample after pre-cycling, as the table rows continue on the same
    // tracer and clock.
    preciclado = trazador.getCantidad();
    for (int k = 0; k < tabla.CantFilas; ++k)
        for (std::int32_t p = 0; p < tabla.Repeticiones[k]; ++p)
            if (!trazador.Periodo(tabla.Frecuencias[k], tabla.Carreras[k])) return false;
    cantidad = trazador.getCantidad();
    return true;
}

} // namespace

TConfigEns::TConfigEns() {
    PorDefecto();
}

void TConfigEns::PorDefecto() {
    Flags = 0;
    UmbralDispPos = 0.1;
    UmbralDispNeg = -0.1;
    IntervAlmac = 1;
    TipoEnsayo = kEnsayoFrecuencia;
    ConformEnsAmort.PorDefecto();
    ConformEnsTrav.PorDefecto();
    ConformTrack.PorDefecto();
    for (auto& curva : Curvas)
        curva.reset();
}

bool TConfigEns::Copiar(const TConfigEns& origen) {
    // Copying onto itself would free the very tables it is about to read.
    if (&origen == this) return true;
    Flags = origen.Flags;
    UmbralDispPos = origen.UmbralDispPos;
    UmbralDispNeg = origen.UmbralDispNeg;
    IntervAlmac = origen.IntervAlmac;
    TipoEnsayo = origen.TipoEnsayo;
    ConformEnsAmort = origen.ConformEnsAmort;
    ConformEnsTrav = origen.ConformEnsTrav;
    ConformTrack = origen.ConformTrack;
    // Turns false when memory is refused; a source without its table just gives a count of 0. The
    // remaining columns are still copied in both cases.
    bool ok = true;
    for (int i = 0; i < kColumnas; ++i) {
        Curvas[i].reset();
        const std::int32_t n = ConformTrack.CantMuestras[i];
        if (n <= 0) continue;
        // No count stands beside a missing table, whether the source lacked it or the heap did.
        if (!origen.Curvas[i]) {
            ConformTrack.CantMuestras[i] = 0;
            continue;
        }
        Curvas[i] = NuevaTabla(n);
        if (!Curvas[i]) {
            ConformTrack.CantMuestras[i] = 0;
            ok = false;
            continue;
        }
        std::copy_n(origen.Curvas[i].get(), n, Curvas[i].get());
    }
    return ok;
}

bool TConfigEns::Escribir(std::FILE* f) const {
    // Every pair is checked before the first byte, so a refusal here writes nothing.
    for (int i = 0; i < kColumnas; ++i) {
        const std::int32_t n = ConformTrack.CantMuestras[i];
        if (n < 0 || (n > 0 && !Curvas[i])) return false;
    }
    if (!EscribirBytes(f, &Flags, 4) || !EscribirBytes(f, &UmbralDispPos, 8) ||
        !EscribirBytes(f, &UmbralDispNeg, 8) || !EscribirBytes(f, &IntervAlmac, 4) ||
        !EscribirBytes(f, &TipoEnsayo, 4))
        return false;
    if (!EscribirBytes(f, &ConformEnsAmort, sizeof ConformEnsAmort) ||
        !EscribirBytes(f, &ConformEnsTrav, sizeof ConformEnsTrav) ||
        !EscribirBytes(f, &ConformTrack, sizeof ConformTrack))
        return false;
    // Columns with a count of 0 add nothing here; the reader skips them by the count in
    // ConformTrack.
    for (int i = 0; i < kColumnas; ++i) {
        const std::int32_t n = ConformTrack.CantMuestras[i];
        if (n > 0 && !EscribirBytes(f, Curvas[i].get(), static_cast<std::size_t>(n) * sizeof(float)))
            return false;
    }
    return true;
}

bool TConfigEns::Leer(std::FILE* f) {
    // Dropped first so that a null table afterwards means a column not read.
    for (auto& curva : Curvas)
        curva.reset();
    const bool ok = LeerImagen(*this, f);
    // The other fields keep what was read, even values ConteosEnRango refused, so the object
    // should not be used until it is reset.
    if (!ok)
        for (int i = 0; i < kColumnas; ++i)
            if (!Curvas[i]) ConformTrack.CantMuestras[i] = 0;
    return ok;
}

bool TConfigEns::CrearCurvaTrack(int i) {
    if (i < 0 || i >= kColumnas) return false;
    const TTablaSin& tabla = ConformTrack.TablasSin[i];
    if (!CurvaAdmisible(ConformTrack, tabla)) return false;

    // The first pass counts, the second fills. The object is not touched until both are done, so a
    // false return leaves the old curve in place.
    std::int64_t cantidad = 0;
    std::int64_t preciclado = 0;
    if (!Trazar(ConformTrack, tabla, nullptr, cantidad, preciclado)) return false;
    std::unique_ptr<float[]> curva;
    if (cantidad > 0) {
        curva = NuevaTabla(static_cast<std::int32_t>(cantidad));
        if (!curva) return false;
        std::int64_t llenadas = 0;
        // Same input and same rounding as the counting pass, so it cannot fail or run past the end
        // of the table.
        Trazar(ConformTrack, tabla, curva.get(), llenadas, preciclado);
    }

    ConformTrack.TiempoSampleo[i] = kTiempoSampleoSenos;
    // One field serves all columns; pre-cycling depends on ConformTrack and not on the sine table,
    // so each column yields the same number as long as those settings stay.
    ConformTrack.CantMuestrasPreciclado = static_cast<std::int32_t>(preciclado);
    ConformTrack.CantMuestras[i] = static_cast<std::int32_t>(cantidad);
    Curvas[i] = std::move(curva);
    return true;
}

// Returns 0 when the column has no usable curve, -1 without a generator or memory, and otherwise
// what the generator returns. out is emptied first and filled on a positive result.
std::int32_t TConfigEns::CalcularCurvaTrack(int i, std::unique_ptr<float[]>* out) const {
    if (out) out->reset();
    if (i < 0 || i >= kColumnas) return 0;
    const std::int32_t n = ConformTrack.CantMuestras[i];
    const double dt = ConformTrack.TiempoSampleo[i];
    if (!Curvas[i] || n <= 0 || !(dt > 0)) return 0;
    if (!GeneradorCurvaActivo) return -1;

    // The offset goes into a copy, so the stored curve stays as built and repeated calls do not
    // add it again.
    std::unique_ptr<float[]> desplazada = NuevaTabla(n);
    if (!desplazada) return -1;
    const double offset = ConformTrack.Offset[i];
    for (std::int32_t k = 0; k < n; ++k)
        desplazada[k] = static_cast<float>(Curvas[i][k] + offset);

    std::unique_ptr<float[]> comando;
    const std::int32_t puntos = GeneradorCurvaActivo->GenerarCurvaComando(comando, desplazada.get(), n, dt,
                                                                          ConformTrack.FactorCompensacion[i]);
    if (out && puntos > 0) *out = std::move(comando);
    return puntos;
}

namespace {

// Block A moves 320 bytes up past the limit columns, which stay as a new record has them (zero).
void ConvertirConformEnsAmort(const TConformEnsAmort_V12& v, TConformEnsAmort& a) {
    a.Flags = v.Flags;
    a.Carrera = v.Carrera;
    a.setPreciclado(v.getPreciclado());
    hist::CopiarBarridos(v, a, v.enVelocidad(), hist::EnUso(v.CantBarridos, TConformEnsAmort::kMaxBarridos));
    a.FrecCerado = v.FrecCerado;
    a.TipoPreciclado = v.TipoPreciclado;
    a.CiclosPreciclado = v.CiclosPreciclado;
    a.TiempoPreciclado = v.TiempoPreciclado;
    a.TempPreciclado = v.TempPreciclado;
    a.CantCiclosProm = v.CantCiclosProm;
    a.CantBarridos = v.CantBarridos;
    a.CarreraChequeo = v.CarreraChequeo;
    a.DesvMaxCarrera = v.DesvMaxCarrera;
}

// Everything but the force rate, which no upgraded configuration takes over.
void ConvertirConformEnsTrav(const TConformEnsTrav_V13& v, TConformEnsTrav& b) {
    b.Flags = v.Flags;
    b.Tipo = v.Tipo;
    b.FuerzaInicial = v.FuerzaInicial;
    b.PosicionInicial = v.PosicionInicial;
    b.VelPosicionamiento = v.VelPosicionamiento;
    b.Precarga = v.Precarga;
    b.RangoMedicion = v.RangoMedicion;
    b.DeltaFuerzaRotura = v.DeltaFuerzaRotura;
    b.VelMedicion = v.VelMedicion;
    b.CantPtosReg = v.CantPtosReg;
    hist::CopiarEnUso(v.PtosReg, b.PtosReg, v.CantPtosReg);
    b.DistRegreso = v.DistRegreso;
    b.VelRegreso = v.VelRegreso;
    b.PuntoInsercion = v.PuntoInsercion;
    b.PuntoRemocion = v.PuntoRemocion;
    b.NroSensorExterno = v.NroSensorExterno;
    // Stops the build if either array changes length, as the copy would then run past the shorter
    // one or drop characters.
    static_assert(sizeof b.NombreSensorExterno == sizeof v.NombreSensorExterno);
    std::memcpy(b.NombreSensorExterno, v.NombreSensorExterno, sizeof b.NombreSensorExterno);
    b.ValorHeredado = v.ValorHeredado;
}

void ConvertirCurva(const TConformTrack_V14& v, const std::vector<float>& tabla, int i, TConfigEns& config) {
    TConformTrack& c = config.ConformTrack;
    const TTablaSin_V14& o = v.TablasSin[i];
    TTablaSin& s = c.TablasSin[i];
    s.CantFilas = o.CantFilas;
    for (int k = 0; k < hist::EnUso(o.CantFilas, TTablaSin::kMaxFilas); ++k) {
        s.Repeticiones[k] = o.Repeticiones[k];
        s.Frecuencias[k] = o.Frecuencias[k];
        s.Carreras[k] = o.Carreras[k];
    }
    c.TiempoSampleo[i] = v.TiempoSampleo[i];
    c.CantMuestras[i] = v.CantMuestras[i];
    c.Offset[i] = v.Offset[i];
    c.FactorCompensacion[i] = v.FactorCompensacion[i];
    if (tabla.empty()) return;
    // Without memory the count goes to 0 and the rest of the column is kept; the loss is not
    // reported.
    config.Curvas[i].reset(new (std::nothrow) float[tabla.size()]);
    if (config.Curvas[i])
        std::copy(tabla.begin(), tabla.end(), config.Curvas[i].get());
    else
        c.CantMuestras[i] = 0;
}

void ConvertirConformTrack(const TConfigEns_V14& v, TConfigEns& config) {
    const TConformTrack_V14& o = v.ConformTrack;
    TConformTrack& c = config.ConformTrack;
    c.Flags = o.Flags;
    c.CantColumnas = o.CantColumnas;
    // Columns outside the loop keep what config held before.
    for (int i = 0; i < hist::EnUso(o.CantColumnas, TConformTrack::kMaxColumnas); ++i)
        ConvertirCurva(o, v.Curvas[i], i, config);
    c.VelPosicionamiento = o.VelPosicionamiento;
    c.PosicionFinal = o.PosicionFinal;
    c.FrecPreciclado = o.FrecPreciclado;
    c.CarreraPreciclado = o.CarreraPreciclado;
    c.TiempoPreciclado = o.TiempoPreciclado;
    c.CantMuestrasPreciclado = o.CantMuestrasPreciclado;
}

} // namespace

void TConfigEns::ConvertirDeV14(const TConfigEns_V14& v) {
    Flags = v.Flags;
    UmbralDispPos = v.UmbralDispPos;
    UmbralDispNeg = v.UmbralDispNeg;
    IntervAlmac = v.IntervAlmac;
    TipoEnsayo = v.TipoEnsayo;
    // Converts just the block the test kind uses; the other blocks keep their former contents, so
    // the call expects an object at its defaults. Both track kinds share one block.
    if (v.TipoEnsayo == kEnsayoFrecuencia)
        ConvertirConformEnsAmort(v.ConformEnsAmort, ConformEnsAmort);
    else if (v.TipoEnsayo == kEnsayoEstatico)
        ConvertirConformEnsTrav(v.ConformEnsTrav, ConformEnsTrav);
    else if (v.TipoEnsayo == kEnsayoCurvaPers || v.TipoEnsayo == kEnsayoFrecCarrera)
        ConvertirConformTrack(v, *this);
}
