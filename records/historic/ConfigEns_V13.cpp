/*
 * Loads and checks a version-13 configuration and upgrades one from version 12. Only the block
 * selected by TipoEnsayo is checked or converted, so the other blocks keep whatever the object
 * held before.
 */
#include "records/historic/ConfigEns_V13.h"

#include <algorithm>
#include <iterator>

bool TConfigEns_V13::LeerBloques(std::FILE* f) {
    return hist::LeerCabeceraConfig(f, Flags, UmbralDispPos, UmbralDispNeg, IntervAlmac, TipoEnsayo) &&
           hist::LeerImagen(f, ConformEnsAmort) && hist::LeerImagen(f, ConformEnsTrav) &&
           hist::LeerImagen(f, ConformTrack);
}

bool TConfigEns_V13::ConteosValidos() const {
    if (!hist::TipoEnsayoValido(TipoEnsayo) || ConformTrack.CantMuestras < 0) return false;
    if (TipoEnsayo == 0) return ConformEnsAmort.ConteosValidos();
    if (TipoEnsayo == 1) return ConformEnsTrav.ConteosValidos();
    // Curve kinds index ten-element arrays by row, so 0 to 10 passes and 11 is refused; for kinds
    // 0 and 1 this count is ignored.
    if (TipoEnsayo == 2 || TipoEnsayo == 3) return hist::CantEntre(ConformTrack.CantFilas, 0, 10);
    return true;
}

// The curve block of version 12 is dropped: curve tests come out with the defaults and no table.
void TConfigEns_V13::ConvertirDeV12(const TConfigEns_V12& v) {
    Flags = v.Flags;
    UmbralDispPos = v.UmbralDispPos;
    UmbralDispNeg = v.UmbralDispNeg;
    IntervAlmac = v.IntervAlmac;
    TipoEnsayo = v.TipoEnsayo;
    if (v.TipoEnsayo == 0) {
        CopiarConformEnsAmort(v.ConformEnsAmort, ConformEnsAmort);
    } else if (v.TipoEnsayo == 1) {
        const TConformEnsTrav_V12& o = v.ConformEnsTrav;
        TConformEnsTrav_V13& b = ConformEnsTrav;
        b.Flags = o.Flags;
        b.Tipo = o.Tipo;
        b.FuerzaInicial = o.FuerzaInicial;
        b.PosicionInicial = o.PosicionInicial;
        b.VelPosicionamiento = o.VelPosicionamiento;
        b.Precarga = o.Precarga;
        b.RangoMedicion = o.RangoMedicion;
        b.DeltaFuerzaRotura = o.DeltaFuerzaRotura;
        b.VelMedicion = o.VelMedicion;
        // The count is copied as it stands, while the call below takes it as the limit for the
        // points. ConteosValidos on the source confirms it lies in 0 to 6.
        b.CantPtosReg = o.CantPtosReg;
        hist::CopiarEnUso(o.PtosReg, b.PtosReg, o.CantPtosReg);
        b.DistRegreso = o.DistRegreso;
        b.VelRegreso = o.VelRegreso;
        // Version 12 ends its static block at VelRegreso, so the fields from here on have no
        // source and are zeroed explicitly, which also clears values left in a reused target.
        b.PuntoInsercion = 0;
        b.PuntoRemocion = 0;
        b.NroSensorExterno = 0;
        std::fill(std::begin(b.NombreSensorExterno), std::end(b.NombreSensorExterno), '\0');
        b.ValorHeredado = 0;
    }
}
