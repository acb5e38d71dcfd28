/*
 * Turns a version-10 definition record into a version-11 one, field by field, at file level and at
 * test level. Both entry points copy the header Cab and share ConvertirConf; the test level then
 * runs ConvertirRes, which is handed the test kind from the old configuration. Fields of the other
 * test kind are not written, so they keep what the destination already held, which in a freshly
 * built record means the version-11 defaults.
 */
#include "records/historic/DefEnsayo_V11.h"

namespace {

void ConvertirConf(const TDefEnsayoConf_V10& v, TDefEnsayoConf_V11& n) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        // FlagsFrec and Carrera go first: enVelocidad() and the row getters of n read them, so
        // from here on they answer for the converted test.
        n.FlagsFrec = v.FlagsFrec;
        n.Carrera = v.Carrera;
        hist::CopiarBarridos(v, n, v.enVelocidad(), hist::EnUso(v.CantBarridos, 10));
        n.setPreciclado(v.getPreciclado());
        n.TipoPreciclado = v.TipoPreciclado;
        n.CiclosPreciclado = v.CiclosPreciclado;
        n.TiempoPreciclado = v.TiempoPreciclado;
        n.TempPreciclado = v.TempPreciclado;
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        n.FrecCerado = v.FrecCerado;
        n.CarreraChequeo = v.CarreraChequeo;
        n.DesvMaxCarrera = v.DesvMaxCarrera;
    } else if (v.TipoEnsayo == 1) {
        n.FlagsEstatico = v.FlagsEstatico;
        n.Tipo = v.Tipo;
        n.FuerzaInicial = v.FuerzaInicial;
        n.PosicionInicial = v.PosicionInicial;
        n.VelPosicionamiento = v.VelPosicionamiento;
        n.Precarga = v.Precarga;
        n.RangoMedicion = v.RangoMedicion;
        n.DeltaFuerzaRotura = v.DeltaFuerzaRotura;
        n.VelMedicion = v.VelMedicion;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
        n.DistRegreso = v.DistRegreso;
        n.VelRegreso = v.VelPosicionamiento; // the traverse used to return at its positioning velocity
    }
    n.CurvaMaestra = v.CurvaMaestra;
    // The single threshold splits into a signed pair: 0.1 becomes 0.1 and -0.1, the same pair that
    // a fresh version-11 record starts with.
    n.UmbralDispPos = v.UmbralDisp;
    n.UmbralDispNeg = -v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

void ConvertirRes(const TDefEnsayoRes_V10& v, TDefEnsayoRes_V11& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    n.DesvMaxNeg = 0;
    n.CicloDesvMaxNeg = 0;
    if (tipo == 0) {
        n.FlagsEnsDin = v.FlagsEnsDin;
        n.CarreraEnsDin = v.CarreraEnsDin;
        n.PrecargaEnsDin = v.PrecargaEnsDin;
        n.TempInicial = v.TempInicial;
        n.TempFinal = v.TempFinal;
    } else if (tipo == 1) {
        n.ValorHeredado = 0;
        n.CantPtosReg = v.CantPtosReg;
        // The results have a point count of their own, apart from the one in the configuration,
        // and it governs both arrays.
        hist::CopiarEnUso(v.PosPtosReg, n.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, n.FuePtosReg, v.CantPtosReg);
        // The plot offsets are static results: any other kind keeps the version-11 default 0.
        n.OffsetPosicion = v.OffsetPosicion;
        n.OffsetFuerza = v.OffsetFuerza;
    }
    n.DistPrecarga = v.DistPrecarga;
    n.FuerzaPrecarga = v.FuerzaPrecarga;
}

} // namespace

void ConvertirArchivoV10aV11(const TDefEnsayoArch_V10& viejo, TDefEnsayoArch_V11& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
}

void ConvertirEnsayoV10aV11(const TDefEnsayoEns_V10& viejo, TDefEnsayoEns_V11& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
