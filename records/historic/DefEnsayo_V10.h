/*
 * Lays out the version-10 configuration and results parts so that they can be read from file as a
 * raw image, and declares the upgrades from version 9. The shared templates TDefEnsayoArch and
 * TDefEnsayoEns put the matching head in front of these parts and supply reading and checking.
 * Member order, types and padding therefore are the file format, and the offsets and sizes at the
 * end hold them to it.
 */
#pragma once
// Definition records of version 10 (file level 440 bytes, test level 640): the frequency part is rearranged
// and gains the expected stroke of the stroke check, the static part the break criterion; the results gain
// the position and force offsets of the static plots. Records start with the current defaults.

#include "records/historic/DefEnsayo_V9.h"

struct TDefEnsayoConf_V10 {
    // The record templates test this constant in their constructors; true makes a new record start
    // with the current date, and a test record also with Flags 1 and the automatic colour.
    static constexpr bool kDefectosActuales = true;

    std::int32_t TipoEnsayo = 0;
    // Reserved members are named after their offset in the whole record, head included: 32 bytes
    // of head plus the 4 of TipoEnsayo give 36.
    std::uint8_t Reservado36[4]{};
    // frequency
    TFilaBarrido_V4a11 Filas[10]{{0.0, 1.0}};
    double Preciclado = 1.0;
    // Decides through enVelocidad whether the numbers in Filas are Hz or mm/s, so flags and rows
    // must be changed together.
    std::uint32_t FlagsFrec = 0;
    // For frequency tests the count check accepts 0 to 2.
    std::int32_t TipoPreciclado = 1;
    double CiclosPreciclado = 10;
    double TiempoPreciclado = 10;
    double TempPreciclado = 40;
    std::int32_t CantCiclosProm = 3;
    // Rows of Filas in use; 0 to 10 is accepted for frequency tests, 10 being the size of the
    // array.
    std::int32_t CantBarridos = 1;
    double Carrera = 0;
    double FrecCerado = 0;
    // The default 25 holds for new records; the upgrade from version 9 replaces it with Carrera.
    double CarreraChequeo = 25;
    double DesvMaxCarrera = 0.1;
    // static
    std::uint32_t FlagsEstatico = 7;
    std::int32_t Tipo = 0;
    double FuerzaInicial = 1.0;
    double PosicionInicial = 10;
    double VelPosicionamiento = 4.0;
    double Precarga = 20;
    double RangoMedicion = 50;
    double DeltaFuerzaRotura = 0.5;
    double VelMedicion = 0.5;
    double TasaFuerza = 0; // kgf/s; read, never carried forward
    // Entries of PtosReg in use, checked against 0 to 6 for static tests only.
    std::int32_t CantPtosReg = 0;
    std::uint8_t Reservado356[4]{};
    double PtosReg[6]{};
    double DistRegreso = 40;
    // both kinds
    std::uint8_t CurvaMaestra = 0;
    // Fills the seven bytes after the one-byte CurvaMaestra, so that the double below falls on
    // offset 424.
    std::uint8_t Reservado417[7]{};
    double UmbralDisp = 0.1;
    std::int32_t IntervAlmac = 1;
    std::uint8_t Reservado436[4]{};

    // Checks just the part that belongs to TipoEnsayo, so leftover counts of the other kind do not
    // make a record invalid.
    bool ConteosValidos() const { return ConteosConfValidos(*this); }

    bool enVelocidad() const { return (FlagsFrec & hist::kFlagVelocidadPico) != 0; }
    double getPreciclado() const { return Preciclado; }
    void setPreciclado(double v) { Preciclado = v; }
    // Takes the stroke as an argument so that a row can be converted for a stroke other than the
    // stored Carrera. The accessor names match those of TConformEnsAmort_V12, which lets
    // hist::CopiarBarridos work on interleaved rows and on separate arrays alike.
    double getFrecPasoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Filas[i].Paso, enVelocidad(), carrera);
    }
    double getFrecPaso(int i) const { return getFrecPasoCarrera(i, Carrera); }
    double getVelPaso(int i) const { return hist::VelDeValor(Filas[i].Paso, enVelocidad(), Carrera); }
    // Stores the number without conversion, so it must already be in the unit set by FlagsFrec: 50
    // written in peak-velocity mode is later taken as 50 mm/s.
    void setPaso(int i, double v) { Filas[i].Paso = v; }
    double getFrecBarridoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Filas[i].Valor, enVelocidad(), carrera);
    }
    double getFrecBarrido(int i) const { return getFrecBarridoCarrera(i, Carrera); }
    double getVelBarrido(int i) const { return hist::VelDeValor(Filas[i].Valor, enVelocidad(), Carrera); }
    void setBarrido(int i, double v) { Filas[i].Valor = v; }
};

struct TDefEnsayoRes_V10 {
    static constexpr bool kDefectosActuales = true;

    std::int32_t CantCiclos = 0;
    std::uint8_t Reservado444[4]{};
    double DesvMaxPos = 0;
    // Starts at -1, unlike the zero of the other results.
    std::int32_t CicloDesvMaxPos = -1;
    std::uint8_t Reservado460[4]{};
    // frequency
    std::uint32_t FlagsEnsDin = 0;
    std::uint8_t Reservado468[4]{};
    double CarreraEnsDin = 0;
    double PrecargaEnsDin = 0;
    double TempInicial = 0;
    double TempFinal = 0;
    // static
    std::int32_t CantPtosReg = 0;
    // Keeps the doubles that follow on an 8-byte boundary, at offset 512.
    std::uint8_t Reservado508[4]{};
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};
    // both kinds
    double DistPrecarga = 0;
    double FuerzaPrecarga = 0;
    double OffsetPosicion = 0; // mm
    double OffsetFuerza = 0;   // kgf

    bool ConteosValidos(std::int32_t tipo) const {
        // The cycle count must not be negative for any kind, while CantPtosReg matters only when
        // tipo is 1.
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V10 = TDefEnsayoArch<TDefEnsayoConf_V10>;
using TDefEnsayoEns_V10 = TDefEnsayoEns<TDefEnsayoConf_V10, TDefEnsayoRes_V10>;

// Offsets count from the start of the test record. The file record also has a 32-byte head, so its
// configuration fields lie at the same places.
HIST_OFFSET(TDefEnsayoEns_V10, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.Filas, 40);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.Preciclado, 200);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.FlagsFrec, 208);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.TipoPreciclado, 212);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CiclosPreciclado, 216);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.TiempoPreciclado, 224);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.TempPreciclado, 232);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CantCiclosProm, 240);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CantBarridos, 244);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.Carrera, 248);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.FrecCerado, 256);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CarreraChequeo, 264);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.DesvMaxCarrera, 272);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.FlagsEstatico, 280);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.Tipo, 284);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.FuerzaInicial, 288);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.PosicionInicial, 296);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.VelPosicionamiento, 304);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.Precarga, 312);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.RangoMedicion, 320);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.DeltaFuerzaRotura, 328);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.VelMedicion, 336);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.TasaFuerza, 344);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CantPtosReg, 352);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.PtosReg, 360);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.DistRegreso, 408);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.CurvaMaestra, 416);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.UmbralDisp, 424);
HIST_OFFSET(TDefEnsayoEns_V10, Conf.IntervAlmac, 432);
// The results begin at 440, exactly where the file-level record ends.
HIST_OFFSET(TDefEnsayoEns_V10, Res.CantCiclos, 440);
HIST_OFFSET(TDefEnsayoEns_V10, Res.DesvMaxPos, 448);
HIST_OFFSET(TDefEnsayoEns_V10, Res.CicloDesvMaxPos, 456);
HIST_OFFSET(TDefEnsayoEns_V10, Res.FlagsEnsDin, 464);
HIST_OFFSET(TDefEnsayoEns_V10, Res.CarreraEnsDin, 472);
HIST_OFFSET(TDefEnsayoEns_V10, Res.PrecargaEnsDin, 480);
HIST_OFFSET(TDefEnsayoEns_V10, Res.TempInicial, 488);
HIST_OFFSET(TDefEnsayoEns_V10, Res.TempFinal, 496);
HIST_OFFSET(TDefEnsayoEns_V10, Res.CantPtosReg, 504);
HIST_OFFSET(TDefEnsayoEns_V10, Res.PosPtosReg, 512);
HIST_OFFSET(TDefEnsayoEns_V10, Res.FuePtosReg, 560);
HIST_OFFSET(TDefEnsayoEns_V10, Res.DistPrecarga, 608);
HIST_OFFSET(TDefEnsayoEns_V10, Res.FuerzaPrecarga, 616);
HIST_OFFSET(TDefEnsayoEns_V10, Res.OffsetPosicion, 624);
HIST_OFFSET(TDefEnsayoEns_V10, Res.OffsetFuerza, 632);
// 32 bytes of head plus 408 of configuration; 200 bytes of results bring the test record to 640.
// Leer fills the whole object from the file, so a change in size would shift whatever is read
// next.
static_assert(sizeof(TDefEnsayoArch_V10) == 440);
static_assert(sizeof(TDefEnsayoEns_V10) == 640);

// Fields without a value for the test kind are left alone, so pass a freshly constructed target to
// get defaults there.
void ConvertirArchivoV9aV10(const TDefEnsayoArch_V9& viejo, TDefEnsayoArch_V10& nuevo);
void ConvertirEnsayoV9aV10(const TDefEnsayoEns_V9& viejo, TDefEnsayoEns_V10& nuevo);
