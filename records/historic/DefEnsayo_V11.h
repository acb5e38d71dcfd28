/*
 * Gives the version-11 definition record a fixed byte layout and lets callers read its sweep rows
 * as frequencies or as velocities. The configuration holds the settings of both test kinds, and
 * the test-level record appends the results to it. The accessors interpret a stored row through
 * FlagsFrec and a stroke, while the setters store the raw number. The checks after the structs pin
 * the offsets and sizes, and the two converters fill these records from version 10.
 */
#pragma once
// Definition records of version 11 (file level 456 bytes, test level 672): the last single definition record.
// A return velocity, separate positive and negative thresholds and a second deviation result appear.

#include "records/historic/DefEnsayo_V10.h"

// Both test kinds lie side by side and TipoEnsayo tells which block applies. The Reservado members
// spell out bytes that alignment would otherwise leave as hidden padding, and the number in each
// name is its offset in the test-level record: Reservado36 follows the 4-byte TipoEnsayo at 32 and
// brings Filas to 40.
struct TDefEnsayoConf_V11 {
    // True here, where the initializers below are working values; the records of versions 4 to 7
    // set it to false and start at zero.
    static constexpr bool kDefectosActuales = true;

    std::int32_t TipoEnsayo = 0;
    std::uint8_t Reservado36[4]{};
    // frequency
    TFilaBarrido_V4a11 Filas[10]{{0.0, 1.0}};
    double Preciclado = 1.0;
    std::uint32_t FlagsFrec = 0;
    std::int32_t TipoPreciclado = 1;
    double CiclosPreciclado = 10;
    double TiempoPreciclado = 10;
    double TempPreciclado = 40;
    std::int32_t CantCiclosProm = 3;
    // One sweep in use, which matches the single row written out in the initializer of Filas.
    std::int32_t CantBarridos = 1;
    double Carrera = 0;
    double FrecCerado = 0;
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
    std::int32_t CantPtosReg = 0;
    // Keeps PtosReg on a multiple of 8: 352 + 4 + 4 = 360.
    std::uint8_t Reservado356[4]{};
    double PtosReg[6]{};
    double DistRegreso = 40;
    double VelRegreso = 4.0;
    // both kinds
    std::uint8_t CurvaMaestra = 0;
    std::uint8_t Reservado425[7]{};
    double UmbralDispPos = 0.1;
    // Held as a negative number, not as a magnitude.
    double UmbralDispNeg = -0.1;
    std::int32_t IntervAlmac = 1;
    std::uint8_t Reservado452[4]{};

    // The configuration knows its own test kind, so this check needs no argument, unlike the one
    // in the results.
    bool ConteosValidos() const { return ConteosConfValidos(*this); }

    // This one flag governs both Paso and Valor in every row, so changing it gives a new meaning
    // to rows already stored.
    bool enVelocidad() const { return (FlagsFrec & hist::kFlagVelocidadPico) != 0; }
    double getPreciclado() const { return Preciclado; }
    void setPreciclado(double v) { Preciclado = v; }
    // Takes the stroke as an argument so that a row can be evaluated at a stroke other than the
    // configured one; getFrecPaso() is the same call with Carrera. The index i must lie in 0 to 9.
    double getFrecPasoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Filas[i].Paso, enVelocidad(), carrera);
    }
    double getFrecPaso(int i) const { return getFrecPasoCarrera(i, Carrera); }
    double getVelPaso(int i) const { return hist::VelDeValor(Filas[i].Paso, enVelocidad(), Carrera); }
    // Stores v without conversion, so it must already be in the quantity that enVelocidad()
    // selects; the getters will interpret it that way.
    void setPaso(int i, double v) { Filas[i].Paso = v; }
    double getFrecBarridoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Filas[i].Valor, enVelocidad(), carrera);
    }
    double getFrecBarrido(int i) const { return getFrecBarridoCarrera(i, Carrera); }
    double getVelBarrido(int i) const { return hist::VelDeValor(Filas[i].Valor, enVelocidad(), Carrera); }
    void setBarrido(int i, double v) { Filas[i].Valor = v; }
};

// The results take 216 bytes after the configuration: 456 + 216 = 672.
struct TDefEnsayoRes_V11 {
    static constexpr bool kDefectosActuales = true;

    std::int32_t CantCiclos = 0;
    std::uint8_t Reservado460[4]{};
    double DesvMaxPos = 0;
    std::int32_t CicloDesvMaxPos = -1;
    std::uint8_t Reservado476[4]{};
    double DesvMaxNeg = 0;
    std::int32_t CicloDesvMaxNeg = -1;
    std::uint8_t Reservado492[4]{};
    // frequency
    std::uint32_t FlagsEnsDin = 0;
    std::uint8_t Reservado500[4]{};
    double CarreraEnsDin = 0;
    double PrecargaEnsDin = 0;
    double TempInicial = 0;
    double TempFinal = 0;
    // static
    std::int32_t ValorHeredado = 0; // never set by the program, carried as it stands
    // ValorHeredado and this count fill the eight bytes from 536 to 543 together, so the arrays
    // start at 544 without reserved bytes.
    std::int32_t CantPtosReg = 0;
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};
    // both kinds
    double DistPrecarga = 0;
    double FuerzaPrecarga = 0;
    double OffsetPosicion = 0;
    double OffsetFuerza = 0;

    // The results do not store the test kind, so the caller passes TipoEnsayo from the
    // configuration of the same record.
    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V11 = TDefEnsayoArch<TDefEnsayoConf_V11>;
using TDefEnsayoEns_V11 = TDefEnsayoEns<TDefEnsayoConf_V11, TDefEnsayoRes_V11>;

// Offsets count from the start of the test-level record, whose first 32 bytes come before the
// configuration. Inserting or resizing a field shifts those behind it, so a new field calls for a
// new record version.
HIST_OFFSET(TDefEnsayoEns_V11, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.Filas, 40);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.Preciclado, 200);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.FlagsFrec, 208);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.TipoPreciclado, 212);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CiclosPreciclado, 216);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.TiempoPreciclado, 224);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.TempPreciclado, 232);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CantCiclosProm, 240);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CantBarridos, 244);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.Carrera, 248);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.FrecCerado, 256);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CarreraChequeo, 264);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.DesvMaxCarrera, 272);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.FlagsEstatico, 280);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.Tipo, 284);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.FuerzaInicial, 288);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.PosicionInicial, 296);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.VelPosicionamiento, 304);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.Precarga, 312);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.RangoMedicion, 320);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.DeltaFuerzaRotura, 328);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.VelMedicion, 336);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.TasaFuerza, 344);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CantPtosReg, 352);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.PtosReg, 360);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.DistRegreso, 408);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.VelRegreso, 416);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.CurvaMaestra, 424);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.UmbralDispPos, 432);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.UmbralDispNeg, 440);
HIST_OFFSET(TDefEnsayoEns_V11, Conf.IntervAlmac, 448);
// The results begin at 456, exactly the size of the file-level record.
HIST_OFFSET(TDefEnsayoEns_V11, Res.CantCiclos, 456);
HIST_OFFSET(TDefEnsayoEns_V11, Res.DesvMaxPos, 464);
HIST_OFFSET(TDefEnsayoEns_V11, Res.CicloDesvMaxPos, 472);
HIST_OFFSET(TDefEnsayoEns_V11, Res.DesvMaxNeg, 480);
HIST_OFFSET(TDefEnsayoEns_V11, Res.CicloDesvMaxNeg, 488);
HIST_OFFSET(TDefEnsayoEns_V11, Res.FlagsEnsDin, 496);
HIST_OFFSET(TDefEnsayoEns_V11, Res.CarreraEnsDin, 504);
HIST_OFFSET(TDefEnsayoEns_V11, Res.PrecargaEnsDin, 512);
HIST_OFFSET(TDefEnsayoEns_V11, Res.TempInicial, 520);
HIST_OFFSET(TDefEnsayoEns_V11, Res.TempFinal, 528);
HIST_OFFSET(TDefEnsayoEns_V11, Res.ValorHeredado, 536);
HIST_OFFSET(TDefEnsayoEns_V11, Res.CantPtosReg, 540);
HIST_OFFSET(TDefEnsayoEns_V11, Res.PosPtosReg, 544);
HIST_OFFSET(TDefEnsayoEns_V11, Res.FuePtosReg, 592);
HIST_OFFSET(TDefEnsayoEns_V11, Res.DistPrecarga, 640);
HIST_OFFSET(TDefEnsayoEns_V11, Res.FuerzaPrecarga, 648);
HIST_OFFSET(TDefEnsayoEns_V11, Res.OffsetPosicion, 656);
HIST_OFFSET(TDefEnsayoEns_V11, Res.OffsetFuerza, 664);
// The sizes also cover the tails: IntervAlmac at 448 plus its 4 bytes and the 4 of Reservado452
// give 456, and OffsetFuerza at 664 plus 8 gives 672.
static_assert(sizeof(TDefEnsayoArch_V11) == 456);
static_assert(sizeof(TDefEnsayoEns_V11) == 672);

void ConvertirArchivoV10aV11(const TDefEnsayoArch_V10& viejo, TDefEnsayoArch_V11& nuevo);
void ConvertirEnsayoV10aV11(const TDefEnsayoEns_V10& viejo, TDefEnsayoEns_V11& nuevo);
