#pragma once
// Test configuration of version-14 files: the curve block takes the current layout with four curves, each
// with its own curve table after the record. The file image is 1,500 bytes plus the four tables.

#include "records/historic/ConfigEns_V13.h"
#include "records/historic/ConformTrack_V14.h"

class TConfigEns_V14 {
public:
    std::uint32_t Flags = 0;
    double UmbralDispPos = 0.1;
    double UmbralDispNeg = -0.1;
    std::int32_t IntervAlmac = 1;
    std::int32_t TipoEnsayo = 0;
    TConformEnsAmort_V12 ConformEnsAmort;
    TConformEnsTrav_V13 ConformEnsTrav;
    TConformTrack_V14 ConformTrack;
    std::vector<float> Curvas[4]; // ConformTrack.CantMuestras[i] positions each, mm; empty when absent

    static constexpr std::size_t kTamImagen = hist::kTamCabeceraConfig + sizeof(TConformEnsAmort_V12) +
                                              sizeof(TConformEnsTrav_V13) + sizeof(TConformTrack_V14);

    bool Leer(std::FILE* f) { return LeerBloques(f) && LeerTablas(f); }
    bool LeerBloques(std::FILE* f);
    bool LeerTablas(std::FILE* f);
    bool ConteosValidos() const;

    void ConvertirDeV13(const TConfigEns_V13& v13);
};

static_assert(TConfigEns_V14::kTamImagen == 1500);
