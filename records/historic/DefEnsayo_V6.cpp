/*
 * Raises version-5 definition records to version 6. Pre-cycling settings, which version 5 lacks,
 * get fixed values, and the static direction is recoded. Results are copied by test kind, and the
 * new temperature fields are left marked as not measured.
 */
#include "records/historic/DefEnsayo_V6.h"

namespace {

void ConvertirConf(const TDefEnsayoConf_V5& v, TDefEnsayoConf_V6& n) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        n.FlagsFrec = v.FlagsFrec;
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        hist::CopiarEnUso(v.Filas, n.Filas, v.CantBarridos);
        n.Carrera = v.Carrera;
        n.DesvMaxCarrera = v.DesvMaxCarrera;
        // These values are written out because version-6 members start at zero, and a zero
        // TipoPreciclado would select cycles. Here pre-cycling runs by time; the numbers equal the
        // defaults of version 11.
        n.TipoPreciclado = 1;
        n.Preciclado = 1.0;
        n.CiclosPreciclado = 10;
        n.TiempoPreciclado = 10;
        n.TempPreciclado = 40;
        n.FrecCerado = 0;
    } else if (v.TipoEnsayo == 1) {
        n.ModoInicio = v.ModoInicio;
        // Version 5 uses 1 for compression, version 6 uses 0. So 1 becomes 0, and any other value
        // becomes 1, traction.
        n.Sentido = v.Sentido == 1 ? 0 : 1;
        n.ValorInicio = v.ValorInicio;
        n.RangoMedicion = v.RangoMedicion;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
    }
    n.CurvaMaestra = v.CurvaMaestra;
    n.UmbralDisp = v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

void ConvertirRes(const TDefEnsayoRes_V5& v, TDefEnsayoRes_V6& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    if (tipo == 0) {
        // With bit 0 clear, the zero temperatures below do not pass for measured ones.
        n.FlagsEnsDin = 0;
        n.CarreraEnsDin = v.CarreraEnsDin;
        n.PrecargaEnsDin = v.PrecargaEnsDin;
        n.TempInicial = 0;
        n.TempFinal = 0;
    } else if (tipo == 1) {
        n.PosicionResultado = v.PosicionResultado;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, n.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, n.FuePtosReg, v.CantPtosReg);
    }
}

} // namespace

void ConvertirArchivoV5aV6(const TDefEnsayoArch_V5& viejo, TDefEnsayoArch_V6& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
}

void ConvertirEnsayoV5aV6(const TDefEnsayoEns_V5& viejo, TDefEnsayoEns_V6& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
