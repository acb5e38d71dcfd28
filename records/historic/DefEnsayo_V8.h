/*
 * Lays out version 8 definition records byte for byte, so that a block can be read straight into
 * memory. The configuration starts at byte 32, behind the head, and ends at byte 424, where the
 * results follow in a test-level record. Sweep values are stored in one unit, frequency or peak
 * velocity, and the accessors derive the other from FlagsFrec and Carrera. The assertions pin the
 * layout, and the two converters fill these records from version 7.
 */
#pragma once
// Definition records of version 8 (file level 424 bytes, test level 592) and the configuration part of
// version 9: the sweep rows move to the front, the static part takes the static test types of the current
// block B.

#include "records/historic/DefEnsayo_V7.h"

struct TDefEnsayoConf_V8 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t TipoEnsayo{};
    // Explicit padding: TipoEnsayo ends at byte 36 and the rows start at 40. The number in each
    // Reservado name is its byte offset from the start of the whole record, head included.
    std::uint8_t Reservado36[4]{};
    // frequency
    TFilaBarrido_V4a11 Filas[10]{};
    std::uint32_t FlagsFrec{}; // bit 1: rows are peak velocities
    std::int32_t CantCiclosProm{};
    // Counts the rows in use from the start of Filas, which has room for 10.
    std::int32_t CantBarridos{};
    std::uint8_t Reservado212[4]{};
    double Carrera{};
    double DesvMaxCarrera{};
    std::int32_t TipoPreciclado{};
    std::uint8_t Reservado236[4]{};
    double Preciclado{};
    double CiclosPreciclado{};
    double TiempoPreciclado{};
    double TempPreciclado{};
    double FrecCerado{};
    // static
    std::uint32_t FlagsEstatico{}; // as the current block B
    std::int32_t Tipo{};           // 0 "Force + Position" .. 3 "Position + Force"
    double FuerzaInicial{};
    double PosicionInicial{};
    double VelPosicionamiento{};
    // After an upgrade from a version 7 file-level record this is 0 for start modes 2 and 3, whose
    // reference position is known only from a test.
    double Precarga{};
    double RangoMedicion{};
    double VelMedicion{};
    // Counts the entries in use at the start of PtosReg, at most 6.
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado340[4]{};
    double PtosReg[6]{};
    double DistRegreso{};
    // both kinds
    std::uint8_t CurvaMaestra{};
    // Seven bytes bring the single byte at 400 up to 408, where the next double is aligned.
    std::uint8_t Reservado401[7]{};
    double UmbralDisp{};
    std::int32_t IntervAlmac{};
    // Fills the block to a multiple of 8, so the results begin at 424 with no hidden gap.
    std::uint8_t Reservado420[4]{};

    bool ConteosValidos() const { return ConteosConfValidos(*this); }

    bool enVelocidad() const { return (FlagsFrec & hist::kFlagVelocidadPico) != 0; }
    // Converts only when the rows hold velocities: a stored 314.16 mm/s with a stroke of 100 mm
    // gives about 1 Hz, and a stroke of 0 gives 0. The index is not checked here, so i must lie in
    // 0..9.
    double getFrecPaso(int i) const { return hist::FrecDeValor(Filas[i].Paso, enVelocidad(), Carrera); }
    // The reverse case: a stored 2 Hz with a stroke of 50 mm gives about 314.16 mm/s.
    double getVelPaso(int i) const { return hist::VelDeValor(Filas[i].Paso, enVelocidad(), Carrera); }
    // Stores v as it is, so the caller must pass it in the unit that FlagsFrec announces. Changing
    // that flag later changes the meaning of every row without converting it.
    void setPaso(int i, double v) { Filas[i].Paso = v; }
    double getFrecBarrido(int i) const { return hist::FrecDeValor(Filas[i].Valor, enVelocidad(), Carrera); }
    double getVelBarrido(int i) const { return hist::VelDeValor(Filas[i].Valor, enVelocidad(), Carrera); }
    void setBarrido(int i, double v) { Filas[i].Valor = v; }
};

// The results take 168 bytes, from 424 to 592. The frequency and static parts both have their own
// space, whichever kind the test was.
struct TDefEnsayoRes_V8 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t CantCiclos{};
    std::uint8_t Reservado428[4]{};
    double DesvMaxPos{};
    std::int32_t CicloDesvMaxPos{};
    std::uint8_t Reservado444[4]{};
    // frequency
    std::uint32_t FlagsEnsDin{};
    std::uint8_t Reservado452[4]{};
    double CarreraEnsDin{};
    double PrecargaEnsDin{};
    double TempInicial{};
    double TempFinal{};
    // static
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado492[4]{};
    // Parallel arrays under the single count CantPtosReg: the same index gives the position and
    // the force of one point.
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    // The results do not store their own kind, so the caller passes the TipoEnsayo of the matching
    // configuration.
    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V8 = TDefEnsayoArch<TDefEnsayoConf_V8>;
using TDefEnsayoEns_V8 = TDefEnsayoEns<TDefEnsayoConf_V8, TDefEnsayoRes_V8>;

// Offsets are taken through the test-level record, so they count from the start of the head and
// also catch a change in its size. For example, PtosReg at 344 with six doubles ends at 392, where
// DistRegreso begins.
HIST_OFFSET(TDefEnsayoEns_V8, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.Filas, 40);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.FlagsFrec, 200);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.CantCiclosProm, 204);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.CantBarridos, 208);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.Carrera, 216);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.DesvMaxCarrera, 224);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.TipoPreciclado, 232);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.Preciclado, 240);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.CiclosPreciclado, 248);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.TiempoPreciclado, 256);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.TempPreciclado, 264);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.FrecCerado, 272);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.FlagsEstatico, 280);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.Tipo, 284);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.FuerzaInicial, 288);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.PosicionInicial, 296);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.VelPosicionamiento, 304);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.Precarga, 312);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.RangoMedicion, 320);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.VelMedicion, 328);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.CantPtosReg, 336);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.PtosReg, 344);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.DistRegreso, 392);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.CurvaMaestra, 400);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.UmbralDisp, 408);
HIST_OFFSET(TDefEnsayoEns_V8, Conf.IntervAlmac, 416);
HIST_OFFSET(TDefEnsayoEns_V8, Res.CantCiclos, 424);
HIST_OFFSET(TDefEnsayoEns_V8, Res.DesvMaxPos, 432);
HIST_OFFSET(TDefEnsayoEns_V8, Res.CicloDesvMaxPos, 440);
HIST_OFFSET(TDefEnsayoEns_V8, Res.FlagsEnsDin, 448);
HIST_OFFSET(TDefEnsayoEns_V8, Res.CarreraEnsDin, 456);
HIST_OFFSET(TDefEnsayoEns_V8, Res.PrecargaEnsDin, 464);
HIST_OFFSET(TDefEnsayoEns_V8, Res.TempInicial, 472);
HIST_OFFSET(TDefEnsayoEns_V8, Res.TempFinal, 480);
HIST_OFFSET(TDefEnsayoEns_V8, Res.CantPtosReg, 488);
HIST_OFFSET(TDefEnsayoEns_V8, Res.PosPtosReg, 496);
HIST_OFFSET(TDefEnsayoEns_V8, Res.FuePtosReg, 544);
static_assert(sizeof(TDefEnsayoArch_V8) == 424);
static_assert(sizeof(TDefEnsayoEns_V8) == 592);

// Both converters write only part of the destination, so pass a newly built record rather than one
// used before.
void ConvertirArchivoV7aV8(const TDefEnsayoArch_V7& viejo, TDefEnsayoArch_V8& nuevo);
void ConvertirEnsayoV7aV8(const TDefEnsayoEns_V7& viejo, TDefEnsayoEns_V8& nuevo);
