#pragma once
// Test configuration of version-12 files: the current header, a frequency block without limit columns, a
// shorter static block and a curve block with a single curve. The file image is 668 bytes plus the curve
// table.

#include "records/historic/ConformEnsAmort_V12.h"
#include "records/historic/ConformEnsTrav_V12.h"
#include "records/historic/ConformTrack_V12.h"
#include "records/historic/DefEnsayo_V11.h"

#include <vector>

class TConfigEns_V12 {
public:
    std::uint32_t Flags = 0; // bit 0: master curve in use
    double UmbralDispPos = 0.1;
    double UmbralDispNeg = -0.1;
    std::int32_t IntervAlmac = 1;
    std::int32_t TipoEnsayo = 0;
    TConformEnsAmort_V12 ConformEnsAmort;
    TConformEnsTrav_V12 ConformEnsTrav;
    TConformTrack_V12 ConformTrack;
    std::vector<float> Curva; // ConformTrack.CantMuestras positions, mm; empty when absent

    static constexpr std::size_t kTamImagen = hist::kTamCabeceraConfig + sizeof(TConformEnsAmort_V12) +
                                              sizeof(TConformEnsTrav_V12) + sizeof(TConformTrack_V12);

    // The whole image: LeerBloques, then LeerTablas. False on a short read; the parts after it stay unread.
    bool Leer(std::FILE* f) { return LeerBloques(f) && LeerTablas(f); }
    bool LeerBloques(std::FILE* f);
    // Needs the counts read by LeerBloques, which ConteosValidos checks.
    bool LeerTablas(std::FILE* f) { return hist::LeerTablaF32(f, ConformTrack.CantMuestras, Curva); }
    bool ConteosValidos() const;

    // From the configuration part of a version-11 definition record.
    void ConvertirDeV11(const TDefEnsayoConf_V11& v11);
};

static_assert(TConfigEns_V12::kTamImagen == 668);
