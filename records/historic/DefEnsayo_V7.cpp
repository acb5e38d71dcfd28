/*
 * Raises version-6 definition records to version 7. The frequency block passes through unchanged,
 * while the static direction code becomes flag bits. Results are copied by test kind, with the
 * temperature data reset. A kind other than 0 or 1 gets just the common fields.
 */
#include "records/historic/DefEnsayo_V7.h"

namespace {

void ConvertirConf(const TDefEnsayoConf_V6& v, TDefEnsayoConf_V7& n) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        n.FlagsFrec = v.FlagsFrec;
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        hist::CopiarEnUso(v.Filas, n.Filas, v.CantBarridos);
        n.Carrera = v.Carrera;
        n.DesvMaxCarrera = v.DesvMaxCarrera;
        n.TipoPreciclado = v.TipoPreciclado;
        n.Preciclado = v.Preciclado;
        n.CiclosPreciclado = v.CiclosPreciclado;
        n.TiempoPreciclado = v.TiempoPreciclado;
        n.TempPreciclado = v.TempPreciclado;
        n.FrecCerado = v.FrecCerado;
    } else if (v.TipoEnsayo == 1) {
        // Bit 0 (value 1) is compression and bit 1 (value 2) is return, so direction 0 gives 1 + 2
        // = 3; any other direction gives 0, traction without return.
        n.FlagsEstatico = v.Sentido == 0 ? 3u : 0u; // compression tests returned at the end
        // Copied by name, since the two records hold this field at different offsets, 280 and 284.
        n.ModoInicio = v.ModoInicio;
        n.ValorInicio = v.ValorInicio;
        n.RangoMedicion = v.RangoMedicion;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
    }
    n.CurvaMaestra = v.CurvaMaestra;
    n.UmbralDisp = v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

// The temperatures of version 6 are not trusted: they are cleared again.
void ConvertirRes(const TDefEnsayoRes_V6& v, TDefEnsayoRes_V7& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    if (tipo == 0) {
        // Clears bit 0 together with the two temperatures, so that the zeros are not taken for
        // readings.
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

void ConvertirArchivoV6aV7(const TDefEnsayoArch_V6& viejo, TDefEnsayoArch_V7& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
}

void ConvertirEnsayoV6aV7(const TDefEnsayoEns_V6& viejo, TDefEnsayoEns_V7& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf);
    // The kind is read from the old configuration; the results cannot tell it themselves.
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
