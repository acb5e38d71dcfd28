/*
 * Loads and checks a version-14 configuration, with its four curve tables, and upgrades one from
 * version 13. The block reads must come first, because they supply the table lengths that
 * LeerTablas takes from ConformTrack. An upgrade carries the header fields and then just the block
 * of the test kind; for curve kinds the old single curve lands in column 0.
 */
#include "records/historic/ConfigEns_V14.h"

#include <cstring>

bool TConfigEns_V14::LeerBloques(std::FILE* f) {
    return hist::LeerCabeceraConfig(f, Flags, UmbralDispPos, UmbralDispNeg, IntervAlmac, TipoEnsayo) &&
           hist::LeerImagen(f, ConformEnsAmort) && hist::LeerImagen(f, ConformEnsTrav) &&
           hist::LeerImagen(f, ConformTrack);
}

bool TConfigEns_V14::LeerTablas(std::FILE* f) {
    // The tables lie one after another in curve order, so each must be consumed at its exact
    // length for the next to start in the right place. A failure leaves the earlier curves filled.
    for (int i = 0; i < 4; ++i)
        if (!hist::LeerTablaF32(f, ConformTrack.CantMuestras[i], Curvas[i])) return false;
    return true;
}

bool TConfigEns_V14::ConteosValidos() const {
    if (!hist::TipoEnsayoValido(TipoEnsayo)) return false;
    // All four lengths are checked for any kind and regardless of CantColumnas, since LeerTablas
    // goes through all four.
    for (std::int32_t n : ConformTrack.CantMuestras)
        if (n < 0) return false;
    if (TipoEnsayo == 0) return ConformEnsAmort.ConteosValidos();
    if (TipoEnsayo == 1) return ConformEnsTrav.ConteosValidos();
    if (TipoEnsayo == 2 || TipoEnsayo == 3) {
        // This range check must precede the loop, which uses the count to index TablasSin[4]. With
        // 2 columns, tables 0 and 1 are checked; with 5, the function returns before touching a
        // table.
        if (!hist::CantEntre(ConformTrack.CantColumnas, 0, 4)) return false;
        for (int i = 0; i < ConformTrack.CantColumnas; ++i)
            if (!hist::CantEntre(ConformTrack.TablasSin[i].CantFilas, 0, 10)) return false;
    }
    return true;
}

namespace {

// Everything but the force rate, which no upgraded configuration takes over.
void CopiarConformEnsTrav(const TConformEnsTrav_V13& o, TConformEnsTrav_V13& b) {
    // Source and target share one type, but assigning the whole struct would also bring TasaFuerza
    // along, hence the copy by field.
    b.Flags = o.Flags;
    b.Tipo = o.Tipo;
    b.FuerzaInicial = o.FuerzaInicial;
    b.PosicionInicial = o.PosicionInicial;
    b.VelPosicionamiento = o.VelPosicionamiento;
    b.Precarga = o.Precarga;
    b.RangoMedicion = o.RangoMedicion;
    b.DeltaFuerzaRotura = o.DeltaFuerzaRotura;
    b.VelMedicion = o.VelMedicion;
    b.CantPtosReg = o.CantPtosReg;
    hist::CopiarEnUso(o.PtosReg, b.PtosReg, o.CantPtosReg);
    b.DistRegreso = o.DistRegreso;
    b.VelRegreso = o.VelRegreso;
    b.PuntoInsercion = o.PuntoInsercion;
    b.PuntoRemocion = o.PuntoRemocion;
    b.NroSensorExterno = o.NroSensorExterno;
    // Copies the full 50 bytes, so the result does not depend on a terminator in the source.
    std::memcpy(b.NombreSensorExterno, o.NombreSensorExterno, sizeof b.NombreSensorExterno);
    b.ValorHeredado = o.ValorHeredado;
}

// The single curve of version 13 becomes curve 0, each sine row played once.
void ConvertirConformTrack(const TConformTrack_V12& o, const std::vector<float>& curva, TConformTrack_V14& c,
                           std::vector<float>& curva0) {
    c.Flags = o.Flags;
    // Only column 0 is in use after the upgrade; columns 1 to 3 are not written and keep the
    // target's values, zero samples in a fresh object.
    c.CantColumnas = 1;
    TTablaSin_V14& t = c.TablasSin[0];
    t.CantFilas = o.CantFilas;
    for (int i = 0; i < hist::EnUso(o.CantFilas, 10); ++i) {
        t.Repeticiones[i] = 1;
        t.Frecuencias[i] = o.Frecuencias[i];
        t.Carreras[i] = o.Carreras[i];
    }
    c.TiempoSampleo[0] = o.TiempoSampleo;
    // This count and the table assigned to curva0 below describe the same curve and must be
    // carried together.
    c.CantMuestras[0] = o.CantMuestras;
    c.Offset[0] = o.Offset;
    c.FactorCompensacion[0] = o.FactorCompensacion;
    curva0 = curva;
    c.VelPosicionamiento = o.VelPosicionamiento;
    // The version-13 block has no final position, so the value matches the default of
    // TConformTrack_V14.
    c.PosicionFinal = 20;
    c.FrecPreciclado = o.FrecPreciclado;
    c.CarreraPreciclado = o.CarreraPreciclado;
    c.TiempoPreciclado = o.TiempoPreciclado;
    c.CantMuestrasPreciclado = o.CantMuestrasPreciclado;
}

} // namespace

void TConfigEns_V14::ConvertirDeV13(const TConfigEns_V13& v) {
    Flags = v.Flags;
    UmbralDispPos = v.UmbralDispPos;
    UmbralDispNeg = v.UmbralDispNeg;
    IntervAlmac = v.IntervAlmac;
    TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0)
        CopiarConformEnsAmort(v.ConformEnsAmort, ConformEnsAmort);
    else if (v.TipoEnsayo == 1)
        CopiarConformEnsTrav(v.ConformEnsTrav, ConformEnsTrav);
    else if (v.TipoEnsayo == 2 || v.TipoEnsayo == 3)
        ConvertirConformTrack(v.ConformTrack, v.Curva, ConformTrack, Curvas[0]);
}
