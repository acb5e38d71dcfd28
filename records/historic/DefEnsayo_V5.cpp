/*
 * Raises version-4 definition records to version 5. The shared fields are copied and the settings
 * that version 4 lacks get fixed values. The test kind selects the block to copy; with a kind
 * other than 0 or 1, just the common fields are written.
 */
#include "records/historic/DefEnsayo_V5.h"

namespace {

void ConvertirConf(const TDefEnsayoConf_V4& v, TDefEnsayoConf_V5& n) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        // No flag set means that the copied rows are not marked as velocities.
        n.FlagsFrec = 0;
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        hist::CopiarEnUso(v.Filas, n.Filas, v.CantBarridos);
        n.Carrera = 0;
        // Written out because the version-5 member starts at 0; the value is a fraction, so 0.1
        // stands for 10 %.
        n.DesvMaxCarrera = 0.1;
    } else if (v.TipoEnsayo == 1) {
        n.ModoInicio = v.ModoInicio;
        n.Sentido = v.Sentido;
        n.ValorInicio = v.ValorInicio;
        n.RangoMedicion = v.RangoMedicion;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
    }
    n.CurvaMaestra = v.CurvaMaestra;
    n.UmbralDisp = v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

void ConvertirRes(const TDefEnsayoRes_V4& v, TDefEnsayoRes_V5& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    if (tipo == 0) {
        n.CarreraEnsDin = v.CarreraEnsDin;
        n.PrecargaEnsDin = v.PrecargaEnsDin;
    } else if (tipo == 1) {
        n.PosicionResultado = v.PosicionResultado;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, n.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, n.FuePtosReg, v.CantPtosReg);
    }
}

} // namespace

void ConvertirArchivoV4aV5(const TDefEnsayoArch_V4& viejo, TDefEnsayoArch_V5& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
}

void ConvertirEnsayoV4aV5(const TDefEnsayoEns_V4& viejo, TDefEnsayoEns_V5& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
