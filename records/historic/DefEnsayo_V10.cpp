/*
 * Upgrades version-9 definition records to version 10, at file level and at test level. Both entry
 * points copy the head unchanged and share ConvertirConf; the test level also converts the
 * results. Fields belonging to the other test kind are not written, so they keep what the target
 * held, the defaults in a fresh record.
 */
#include "records/historic/DefEnsayo_V10.h"

namespace {

void ConvertirConf(const TDefEnsayoConf_V9& v, TDefEnsayoConf_V10& n) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        n.FlagsFrec = v.FlagsFrec;
        n.Carrera = v.Carrera;
        hist::CopiarBarridos(v, n, v.enVelocidad(), hist::EnUso(v.CantBarridos, 10));
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        n.TipoPreciclado = v.TipoPreciclado;
        n.setPreciclado(v.Preciclado);
        n.CiclosPreciclado = v.CiclosPreciclado;
        n.TiempoPreciclado = v.TiempoPreciclado;
        n.TempPreciclado = v.TempPreciclado;
        n.FrecCerado = v.FrecCerado;
        // The expected stroke starts as the test's own stroke: a test with Carrera 40 gets
        // CarreraChequeo 40, not the default 25.
        n.CarreraChequeo = v.Carrera;
        n.DesvMaxCarrera = v.DesvMaxCarrera;
    } else if (v.TipoEnsayo == 1) {
        n.FlagsEstatico = v.FlagsEstatico;
        n.Tipo = v.Tipo;
        n.FuerzaInicial = v.FuerzaInicial;
        n.PosicionInicial = v.PosicionInicial;
        n.VelPosicionamiento = v.VelPosicionamiento;
        n.Precarga = v.Precarga;
        n.RangoMedicion = v.RangoMedicion;
        // The break criterion has no counterpart in version 9, so it gets the same value as the
        // default of the new record.
        n.DeltaFuerzaRotura = 0.5;
        n.VelMedicion = v.VelMedicion;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
        n.DistRegreso = v.DistRegreso;
    }
    // These last three settings apply to both kinds and are therefore copied outside the branches.
    n.CurvaMaestra = v.CurvaMaestra;
    n.UmbralDisp = v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

// The results part does not hold the test kind, so the caller passes it in to choose the fields to
// carry.
void ConvertirRes(const TDefEnsayoRes_V9& v, TDefEnsayoRes_V10& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    if (tipo == 0) {
        n.FlagsEnsDin = v.FlagsEnsDin;
        n.CarreraEnsDin = v.CarreraEnsDin;
        n.PrecargaEnsDin = v.PrecargaEnsDin;
        n.TempInicial = v.TempInicial;
        n.TempFinal = v.TempFinal;
    } else if (tipo == 1) {
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, n.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, n.FuePtosReg, v.CantPtosReg);
    }
    n.DistPrecarga = v.DistPrecarga;
    n.FuerzaPrecarga = v.FuerzaPrecarga;
    // Version 9 has no offsets; zero leaves the static plots unshifted.
    n.OffsetPosicion = 0;
    n.OffsetFuerza = 0;
}

} // namespace

void ConvertirArchivoV9aV10(const TDefEnsayoArch_V9& viejo, TDefEnsayoArch_V10& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
}

void ConvertirEnsayoV9aV10(const TDefEnsayoEns_V9& viejo, TDefEnsayoEns_V10& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
    // The kind comes from the old configuration, the same one that selected the branch in
    // ConvertirConf.
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
