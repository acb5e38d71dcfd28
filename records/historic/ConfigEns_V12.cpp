/*
 * Loads the fixed part of a version-12 configuration, judges its counts, and fills one from a
 * version-11 definition record. TipoEnsayo steers both the check and the upgrade: 0 works on
 * ConformEnsAmort, 1 on ConformEnsTrav, and with other kinds the upgrade sets the header fields
 * only.
 */
#include "records/historic/ConfigEns_V12.h"

bool TConfigEns_V12::LeerBloques(std::FILE* f) {
    // The stream is consumed in sequence, so the order of these calls is the file layout; swapping
    // two would fill the blocks with each other's bytes.
    return hist::LeerCabeceraConfig(f, Flags, UmbralDispPos, UmbralDispNeg, IntervAlmac, TipoEnsayo) &&
           hist::LeerImagen(f, ConformEnsAmort) && hist::LeerImagen(f, ConformEnsTrav) &&
           hist::LeerImagen(f, ConformTrack);
}

bool TConfigEns_V12::ConteosValidos() const {
    // A negative table length is refused whatever the kind, because LeerTablas uses it without
    // looking at TipoEnsayo.
    if (!hist::TipoEnsayoValido(TipoEnsayo) || ConformTrack.CantMuestras < 0) return false;
    if (TipoEnsayo == 0) return ConformEnsAmort.ConteosValidos();
    if (TipoEnsayo == 1) return ConformEnsTrav.ConteosValidos();
    return true;
}

void TConfigEns_V12::ConvertirDeV11(const TDefEnsayoConf_V11& v) {
    Flags = v.CurvaMaestra != 0 ? 1u : 0u;
    UmbralDispPos = v.UmbralDispPos;
    UmbralDispNeg = v.UmbralDispNeg;
    IntervAlmac = v.IntervAlmac;
    TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        TConformEnsAmort_V12& a = ConformEnsAmort;
        // The target's unit conversions read Flags and Carrera, so both are in place before the
        // rows are copied.
        a.Flags = v.FlagsFrec;
        a.Carrera = v.Carrera;
        a.setPreciclado(v.getPreciclado());
        hist::CopiarBarridos(v, a, v.enVelocidad(), hist::EnUso(v.CantBarridos, 10));
        a.FrecCerado = v.FrecCerado;
        a.TipoPreciclado = v.TipoPreciclado;
        a.CiclosPreciclado = v.CiclosPreciclado;
        a.TiempoPreciclado = v.TiempoPreciclado;
        a.TempPreciclado = v.TempPreciclado;
        a.CantCiclosProm = v.CantCiclosProm;
        a.CantBarridos = v.CantBarridos;
        a.CarreraChequeo = v.CarreraChequeo;
        a.DesvMaxCarrera = v.DesvMaxCarrera;
    } else if (v.TipoEnsayo == 1) {
        TConformEnsTrav_V12& b = ConformEnsTrav;
        b.Flags = v.FlagsEstatico;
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
    }
}
