#pragma once
// Frequency block (block A) of the configuration records of versions 12 to 14, 248 bytes: the current block
// without its four limit columns, so every field from the flags on lies 320 bytes lower.

#include "records/historic/Historico.h"

struct TConformEnsAmort_V12 {
    double Preciclado = 1.0; // Hz, or mm/s with flag bit 1
    double Pasos[10]{};
    double Barridos[10]{1.0};
    std::uint32_t Flags =
        0; // bit 0 pressurized, bit 1 peak velocities, bit 2 stroke check, bit 3 pre-cycling
    std::uint8_t Reservado172[4]{};
    double FrecCerado = 0;
    std::int32_t TipoPreciclado = 1; // 0 cycles, 1 time, 2 temperature
    std::uint8_t Reservado188[4]{};
    double CiclosPreciclado = 10;
    double TiempoPreciclado = 10;
    double TempPreciclado = 40;
    std::int32_t CantCiclosProm = 3;
    std::int32_t CantBarridos = 1;
    double Carrera = 0; // mm
    double CarreraChequeo = 25;
    double DesvMaxCarrera = 0.1;

    bool ConteosValidos() const {
        return hist::CantEntre(CantBarridos, 0, 10) && CantCiclosProm <= 10 &&
               hist::CantEntre(TipoPreciclado, 0, 2);
    }

    bool enVelocidad() const { return (Flags & hist::kFlagVelocidadPico) != 0; }
    double getPreciclado() const { return Preciclado; }
    void setPreciclado(double v) { Preciclado = v; }
    double getFrecPasoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Pasos[i], enVelocidad(), carrera);
    }
    double getFrecPaso(int i) const { return getFrecPasoCarrera(i, Carrera); }
    double getVelPaso(int i) const { return hist::VelDeValor(Pasos[i], enVelocidad(), Carrera); }
    void setPaso(int i, double v) { Pasos[i] = v; }
    double getFrecBarridoCarrera(int i, double carrera) const {
        return hist::FrecDeValor(Barridos[i], enVelocidad(), carrera);
    }
    double getFrecBarrido(int i) const { return getFrecBarridoCarrera(i, Carrera); }
    double getVelBarrido(int i) const { return hist::VelDeValor(Barridos[i], enVelocidad(), Carrera); }
    void setBarrido(int i, double v) { Barridos[i] = v; }
};

HIST_OFFSET(TConformEnsAmort_V12, Pasos, 8);
HIST_OFFSET(TConformEnsAmort_V12, Barridos, 88);
HIST_OFFSET(TConformEnsAmort_V12, Flags, 168);
HIST_OFFSET(TConformEnsAmort_V12, FrecCerado, 176);
HIST_OFFSET(TConformEnsAmort_V12, TipoPreciclado, 184);
HIST_OFFSET(TConformEnsAmort_V12, CiclosPreciclado, 192);
HIST_OFFSET(TConformEnsAmort_V12, TiempoPreciclado, 200);
HIST_OFFSET(TConformEnsAmort_V12, TempPreciclado, 208);
HIST_OFFSET(TConformEnsAmort_V12, CantCiclosProm, 216);
HIST_OFFSET(TConformEnsAmort_V12, CantBarridos, 220);
HIST_OFFSET(TConformEnsAmort_V12, Carrera, 224);
HIST_OFFSET(TConformEnsAmort_V12, CarreraChequeo, 232);
HIST_OFFSET(TConformEnsAmort_V12, DesvMaxCarrera, 240);
static_assert(sizeof(TConformEnsAmort_V12) == 248);

// Block A field by field, rows in use only (rows through the accessors, in the source's own unit).
inline void CopiarConformEnsAmort(const TConformEnsAmort_V12& v, TConformEnsAmort_V12& n) {
    n.Flags = v.Flags;
    n.Carrera = v.Carrera;
    n.setPreciclado(v.getPreciclado());
    hist::CopiarBarridos(v, n, v.enVelocidad(), hist::EnUso(v.CantBarridos, 10));
    n.FrecCerado = v.FrecCerado;
    n.TipoPreciclado = v.TipoPreciclado;
    n.CiclosPreciclado = v.CiclosPreciclado;
    n.TiempoPreciclado = v.TiempoPreciclado;
    n.TempPreciclado = v.TempPreciclado;
    n.CantCiclosProm = v.CantCiclosProm;
    n.CantBarridos = v.CantBarridos;
    n.CarreraChequeo = v.CarreraChequeo;
    n.DesvMaxCarrera = v.DesvMaxCarrera;
}
