/*
 * Carries records read from old files up to the current ones. Each reader takes its block into
 * version 13 or 14 records, converts these into newly built current records and hands the result
 * to the caller as its last step, so a failed read changes nothing there. The conversions of a
 * configuration and of a test's results follow the test type: the part that belongs to the type is
 * carried over and the rest keeps its new-record values.
 */
#include "records/HistoricoActual.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Block A moves 320 bytes up past the limit columns, which stay as a new record has them (zero).
void ConvertirConformEnsAmort(const TConformEnsAmort_V12& v, TConformEnsAmort& a) {
    a.Flags = v.Flags;
    a.Carrera = v.Carrera;
    a.setPreciclado(v.getPreciclado());
    // EnUso gets the array size beside the stored count, to keep the copy within the table;
    // CantBarridos itself goes over as stored.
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
    // The name is copied as a whole field, which is right only while both fields have the same
    // size.
    static_assert(sizeof b.NombreSensorExterno == sizeof v.NombreSensorExterno);
    std::memcpy(b.NombreSensorExterno, v.NombreSensorExterno, sizeof b.NombreSensorExterno);
    b.ValorHeredado = v.ValorHeredado;
}

// Carries column i over: its sine table, its sampling values and, when there are any, its curve
// points. config gets its own array, so v can be discarded afterwards.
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
    // With nothrow a failed allocation gives a null pointer, so the upgrade goes on with the other
    // columns instead of ending in an exception.
    config.Curvas[i].reset(new (std::nothrow) float[tabla.size()]);
    if (config.Curvas[i])
        std::copy(tabla.begin(), tabla.end(), config.Curvas[i].get());
    else
        c.CantMuestras[i] = 0;
}

// Takes the whole old configuration because the curve points lie beside ConformTrack, not inside
// it.
void ConvertirConformTrack(const TConfigEns_V14& v, TConfigEns& config) {
    const TConformTrack_V14& o = v.ConformTrack;
    TConformTrack& c = config.ConformTrack;
    c.Flags = o.Flags;
    c.CantColumnas = o.CantColumnas;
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

// The stored type picks the one part to convert; kEnsayoCurvaPers and kEnsayoFrecCarrera share
// ConformTrack. A type not listed here gets the five common fields and nothing more.
void ConvertirDeV14(TConfigEns& config, const TConfigEns_V14& v) {
    config.Flags = v.Flags;
    config.UmbralDispPos = v.UmbralDispPos;
    config.UmbralDispNeg = v.UmbralDispNeg;
    config.IntervAlmac = v.IntervAlmac;
    config.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == kEnsayoFrecuencia)
        ConvertirConformEnsAmort(v.ConformEnsAmort, config.ConformEnsAmort);
    else if (v.TipoEnsayo == kEnsayoEstatico)
        ConvertirConformEnsTrav(v.ConformEnsTrav, config.ConformEnsTrav);
    else if (v.TipoEnsayo == kEnsayoCurvaPers || v.TipoEnsayo == kEnsayoFrecCarrera)
        ConvertirConformTrack(v, config);
}

void ConvertirDeV14(TInfoArch& info, const TInfoArch_V14& v) {
    info.Flags = v.Flags;
    info.Fecha = v.Fecha;
    info.ContadorEnsayos = v.ContadorEnsayos;
    info.Color = v.Color;
    info.CantEnsayos = v.CantEnsayos;
    info.CantEnsRechazados = v.CantEnsRechazados;
}

// The same layout: the common bytes and the frequency results go over as they lie.
static_assert(sizeof(TInfoEns) == sizeof(TInfoEns_V14) &&
              offsetof(TInfoEns, FlagsEnsDin) == offsetof(TInfoEns_V14, FlagsEnsDin) &&
              offsetof(TInfoEns, ValorHeredado) == offsetof(TInfoEns_V14, ValorHeredado));

// The bytes before FlagsEnsDin go over for every type. A frequency test adds the block from there
// up to, but not including, ValorHeredado; a static test adds the inherited value and its points
// by name. Both byte copies depend on the offsets asserted above.
void ConvertirDeV14(TInfoEns& info, const TInfoEns_V14& v) {
    std::memcpy(static_cast<void*>(&info), &v, offsetof(TInfoEns, FlagsEnsDin));
    if (v.TipoEnsayo == kEnsayoFrecuencia) {
        std::memcpy(static_cast<void*>(&info.FlagsEnsDin), &v.FlagsEnsDin,
                    offsetof(TInfoEns, ValorHeredado) - offsetof(TInfoEns, FlagsEnsDin));
    } else if (v.TipoEnsayo == kEnsayoEstatico) {
        info.ValorHeredado = v.ValorHeredado;
        info.CantPtosReg = v.CantPtosReg;
        // Both arrays are copied with the same count, so a position and a force with the same
        // index stay a pair.
        hist::CopiarEnUso(v.PosPtosReg, info.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, info.FuePtosReg, v.CantPtosReg);
    }
}

void ConvertirDeV13(TInfoCic& info, const TInfoCic_V13& v) {
    // Relies on both records having the same layout in front of Nombre; the fields behind the name
    // are assigned one by one.
    std::memcpy(static_cast<void*>(&info), &v, offsetof(TInfoCic_V13, Nombre));
    // Up to the first zero, all 51 bytes when there is none; the rest of the field is zero.
    const char* fin = std::find(std::begin(v.Nombre), std::end(v.Nombre), '\0');
    std::fill(std::begin(info.Nombre), std::end(info.Nombre), '\0');
    std::copy(std::begin(v.Nombre), fin, info.Nombre);
    info.Carrera = v.Carrera;
    info.NumPaso = v.NumPaso;
    info.IdxFila = v.IdxFila;
    info.CicloFila = v.CicloFila;
    info.CiclosFila = v.CiclosFila;
    // No limits are taken from v, so the record clears its own.
    info.BorrarLimites();
}

TLectura LeerBloqueArchivoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info) {
    TConfigEns_V14 c14;
    TInfoArch_V14 i14;
    // Any result but Completa goes back unchanged, before config or info has been touched.
    const TLectura r = LeerBloqueArchivoHistorico(f, version, c14, i14);
    if (r != TLectura::Completa) return r;
    TConfigEns nueva;
    ConvertirDeV14(nueva, c14);
    TInfoArch nuevaInfo;
    ConvertirDeV14(nuevaInfo, i14);
    // Copying the configuration can fail, so info is assigned after it: on failure the caller
    // keeps its old info.
    if (!config.Copiar(nueva)) return TLectura::Corta;
    info = nuevaInfo;
    return TLectura::Completa;
}

// The same sequence as LeerBloqueArchivoAntiguo, with a test's results in place of the file's
// data: read, convert into new records, copy the configuration, then assign info.
TLectura LeerBloqueEnsayoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info) {
    TConfigEns_V14 c14;
    TInfoEns_V14 i14;
    const TLectura r = LeerBloqueEnsayoHistorico(f, version, c14, i14);
    if (r != TLectura::Completa) return r;
    TConfigEns nueva;
    ConvertirDeV14(nueva, c14);
    TInfoEns nuevaInfo;
    ConvertirDeV14(nuevaInfo, i14);
    if (!config.Copiar(nueva)) return TLectura::Corta;
    info = nuevaInfo;
    return TLectura::Completa;
}

// A cycle record has no curve tables to copy, so a plain assignment after the complete read ends
// the step.
TLectura LeerInfoCicloAntiguo(std::FILE* f, int version, TInfoCic& info) {
    TInfoCic_V13 i13;
    const TLectura r = LeerInfoCicloHistorico(f, version, i13);
    if (r != TLectura::Completa) return r;
    TInfoCic nueva;
    ConvertirDeV13(nueva, i13);
    info = nueva;
    return TLectura::Completa;
}
