/*
 * Carries definition records of version 7 up to version 8, at file level and at test level. Both
 * entry points copy the head and send the configuration through one shared routine. The test level
 * also hands that routine its stored result position, then converts the results according to the
 * configuration's test kind. Fields that a kind does not use are left unwritten, so the
 * destination must arrive newly built.
 */
#include "records/historic/DefEnsayo_V8.h"

#include <cmath>

namespace {

// Start modes 2 and 3 began at a position found during the test, so only a test record can give their preload
// (its distance from that position). A mode outside 0..5 gets the current record's defaults.
void TipoYPrecarga(const TDefEnsayoConf_V7& v, const double* posicionResultado, TDefEnsayoConf_V8& n) {
    static constexpr std::int32_t kTipoPorModo[6] = {2, 3, 2, 3, 0, 1};
    // The mode comes from the file and indexes a table of six entries, so this range test has to
    // precede the lookup.
    if (v.ModoInicio < 0 || v.ModoInicio > 5) {
        n.Tipo = 0;
        n.Precarga = 20;
        return;
    }
    // Mode 4 with ValorInicio 15 gives Tipo 0 and Precarga 15. Mode 3 with ValorInicio 12 and a
    // result position of 10 gives Tipo 3 and Precarga 2; with no result position its Precarga is
    // 0.
    n.Tipo = kTipoPorModo[v.ModoInicio];
    if (v.ModoInicio != 2 && v.ModoInicio != 3)
        n.Precarga = v.ValorInicio;
    else
        n.Precarga = posicionResultado ? std::fabs(v.ValorInicio - *posicionResultado) : 0.0;
}

void ConvertirConf(const TDefEnsayoConf_V7& v, TDefEnsayoConf_V8& n, const double* posicionResultado) {
    n.TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        n.FlagsFrec = v.FlagsFrec & ~hist::kFlagVelocidadPico; // rows before version 8 are always frequencies
        n.CantCiclosProm = v.CantCiclosProm;
        n.CantBarridos = v.CantBarridos;
        // The copy bounds itself to the array, while the count above is carried over as it was
        // read.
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
        // The old bits are regrouped: 1 becomes 3, and 3 becomes 7. Old bit 1 counts only together
        // with bit 0, so both 0 and 2 become plain 2.
        const bool compresion = (v.FlagsEstatico & 1) != 0;
        const bool regreso = (v.FlagsEstatico & 3) == 3;
        n.FlagsEstatico = 2u | (compresion ? 1u : 0u) | (regreso ? 4u : 0u);
        TipoYPrecarga(v, posicionResultado, n);
        n.FuerzaInicial = 1.0;
        n.PosicionInicial = 10.0;
        n.VelPosicionamiento = 0;
        n.RangoMedicion = v.RangoMedicion;
        n.VelMedicion = 0;
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PtosReg, n.PtosReg, v.CantPtosReg);
        n.DistRegreso = 0;
    }
    // Written for every kind; a kind other than 0 or 1 gets only these three and TipoEnsayo.
    n.CurvaMaestra = v.CurvaMaestra;
    n.UmbralDisp = v.UmbralDisp;
    n.IntervAlmac = v.IntervAlmac;
}

void ConvertirRes(const TDefEnsayoRes_V7& v, TDefEnsayoRes_V8& n, std::int32_t tipo) {
    n.CantCiclos = v.CantCiclos;
    n.DesvMaxPos = v.DesvMaxPos;
    n.CicloDesvMaxPos = v.CicloDesvMaxPos;
    if (tipo == 0) {
        n.FlagsEnsDin = 0;
        n.CarreraEnsDin = v.CarreraEnsDin;
        n.PrecargaEnsDin = v.PrecargaEnsDin;
        n.TempInicial = 0;
        n.TempFinal = 0;
    } else if (tipo == 1) {
        n.CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, n.PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, n.FuePtosReg, v.CantPtosReg);
    }
}

} // namespace

void ConvertirArchivoV7aV8(const TDefEnsayoArch_V7& viejo, TDefEnsayoArch_V8& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf, nullptr);
    // A static configuration comes out with zero velocities (and maybe no preload): it must be set up again.
    if (viejo.Conf.TipoEnsayo == 1) nuevo.Cab.ConfigValida = 0;
}

void ConvertirEnsayoV7aV8(const TDefEnsayoEns_V7& viejo, TDefEnsayoEns_V8& nuevo) {
    nuevo.Cab = viejo.Cab;
    ConvertirConf(viejo.Conf, nuevo.Conf, &viejo.Res.PosicionResultado);
    ConvertirRes(viejo.Res, nuevo.Res, viejo.Conf.TipoEnsayo);
}
