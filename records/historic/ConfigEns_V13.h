#pragma once
// Test configuration of version-13 files: the static block takes the current layout (extensometer points and
// the analog sensor); the curve block still holds a single curve. The file image is 748 bytes plus the curve
// table.

#include "records/historic/ConfigEns_V12.h"
#include "records/historic/ConformEnsTrav_V13.h"

class TConfigEns_V13 {
public:
    std::uint32_t Flags = 0;
    double UmbralDispPos = 0.1;
    double UmbralDispNeg = -0.1;
    std::int32_t IntervAlmac = 1;
    std::int32_t TipoEnsayo = 0;
    TConformEnsAmort_V12 ConformEnsAmort;
    TConformEnsTrav_V13 ConformEnsTrav;
    TConformTrack_V12 ConformTrack;
    std::vector<float> Curva; // ConformTrack.CantMuestras positions, mm; empty when absent

    static constexpr std::size_t kTamImagen = hist::kTamCabeceraConfig + sizeof(TConformEnsAmort_V12) +
                                              sizeof(TConformEnsTrav_V13) + sizeof(TConformTrack_V12);

    bool Leer(std::FILE* f) { return LeerBloques(f) && LeerTablas(f); }
    bool LeerBloques(std::FILE* f);
    bool LeerTablas(std::FILE* f) { return hist::LeerTablaF32(f, ConformTrack.CantMuestras, Curva); }
    bool ConteosValidos() const;

    void ConvertirDeV12(const TConfigEns_V12& v12);
};

static_assert(TConfigEns_V13::kTamImagen == 748);
