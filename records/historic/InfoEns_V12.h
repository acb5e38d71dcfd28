/*
 * Holds the byte image of one version-12 record and takes a version-11 one over into it. Leer
 * fills the whole struct from the file in one read, so the order and width of the members are the
 * file format. ConteosValidos then judges the counts that came in, and ConvertirDeV11 fills the
 * same members from the older record instead.
 */
#pragma once
// Test information of version-12 files, 264 bytes: the current TInfoEns without the time and external-sensor
// offsets of the static plots, so every field from the frequency flags on lies 16 bytes lower.

#include "platform/vcl/DateTime.h"
#include "records/historic/DefEnsayo_V11.h"

struct TInfoEns_V12 {
    std::uint32_t Flags = 1; // bit 0: samples kept
    std::int32_t TipoEnsayo = 0;
    std::int32_t NumEnsayo = 0;
    std::uint32_t Color = kColorAutomatico;
    // Taken anew for each record built without a value; reading or converting replaces it.
    double FechaHora = Now();
    double Duracion = 0;
    std::int32_t CantCiclos = 0;
    // Spells out the gap at bytes 36 to 39: the count ends at 36 and the next double lies at 40.
    // The number in the name is that offset, and naming the bytes makes them start as zeros.
    std::uint8_t Reservado36[4]{};
    double DesvMaxPos = 0;
    std::int32_t CicloDesvMaxPos = -1;
    std::uint8_t Reservado52[4]{};
    double DesvMaxNeg = 0;
    std::int32_t CicloDesvMaxNeg = -1;
    std::uint8_t Reservado68[4]{};
    double PosInicial = 0;
    double FuerzaInicial = 0;
    double DistPrecarga = 0;
    double FuerzaPrecarga = 0;
    double OffsetPosicion = 0;
    double OffsetFuerza = 0;
    // frequency
    std::uint32_t FlagsEnsDin = 0;
    std::uint8_t Reservado124[4]{};
    double CarreraEnsDin = 0;
    double PrecargaEnsDin = 0;
    double TempInicial = 0;
    double TempFinal = 0;
    // static
    std::int32_t ValorHeredado = 0;
    std::int32_t CantPtosReg = 0;
    // Six slots in both arrays, with CantPtosReg telling how many are in use: 168 + 48 = 216
    // starts the forces.
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    // Works on the values as they lie, so it means something only after Leer or a conversion.
    bool ConteosValidos() const { return ConteosResultadosValidos(TipoEnsayo, CantCiclos, CantPtosReg); }

    // From a version-11 test-level definition record, whose configuration gives the kind.
    void ConvertirDeV11(const TDefEnsayoEns_V11& v11, std::int32_t tipoEnsayo);
};

HIST_OFFSET(TInfoEns_V12, TipoEnsayo, 4);
HIST_OFFSET(TInfoEns_V12, NumEnsayo, 8);
HIST_OFFSET(TInfoEns_V12, Color, 12);
HIST_OFFSET(TInfoEns_V12, FechaHora, 16);
HIST_OFFSET(TInfoEns_V12, Duracion, 24);
HIST_OFFSET(TInfoEns_V12, CantCiclos, 32);
HIST_OFFSET(TInfoEns_V12, DesvMaxPos, 40);
HIST_OFFSET(TInfoEns_V12, CicloDesvMaxPos, 48);
HIST_OFFSET(TInfoEns_V12, DesvMaxNeg, 56);
HIST_OFFSET(TInfoEns_V12, CicloDesvMaxNeg, 64);
HIST_OFFSET(TInfoEns_V12, PosInicial, 72);
HIST_OFFSET(TInfoEns_V12, FuerzaInicial, 80);
HIST_OFFSET(TInfoEns_V12, DistPrecarga, 88);
HIST_OFFSET(TInfoEns_V12, FuerzaPrecarga, 96);
HIST_OFFSET(TInfoEns_V12, OffsetPosicion, 104);
HIST_OFFSET(TInfoEns_V12, OffsetFuerza, 112);
HIST_OFFSET(TInfoEns_V12, FlagsEnsDin, 120);
HIST_OFFSET(TInfoEns_V12, CarreraEnsDin, 128);
HIST_OFFSET(TInfoEns_V12, PrecargaEnsDin, 136);
HIST_OFFSET(TInfoEns_V12, TempInicial, 144);
HIST_OFFSET(TInfoEns_V12, TempFinal, 152);
HIST_OFFSET(TInfoEns_V12, ValorHeredado, 160);
HIST_OFFSET(TInfoEns_V12, CantPtosReg, 164);
HIST_OFFSET(TInfoEns_V12, PosPtosReg, 168);
HIST_OFFSET(TInfoEns_V12, FuePtosReg, 216);
// The last array starts at 216 and takes 48 bytes, which ends the record at 264 with no padding
// behind it.
static_assert(sizeof(TInfoEns_V12) == 264);
