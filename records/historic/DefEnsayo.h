#pragma once
// The test definition records of versions 4 to 11: one per file (head of the file, then the configuration
// part) and one per test (head of the test, the same configuration part, then the results part). The
// configuration and results parts change from version to version (DefEnsayo_V4.h ... DefEnsayo_V11.h); the
// heads do not.

#include "platform/vcl/DateTime.h"
#include "records/InfoEns.h"
#include "records/historic/Historico.h"

#include <cstdint>

// One sweep row, stored interleaved in these versions: Hz, or mm/s in peak-velocity mode.
struct TFilaBarrido_V4a11 {
    double Paso{};
    double Valor{};
};

struct TDefEnsayoCabArch {
    double Fecha{};                 // TDateTime
    std::int32_t ContadorEnsayos{}; // number the next new test receives
    std::int32_t Color{};
    std::int32_t CantEnsayos{};
    std::int32_t CantEnsRechazados{};
    std::uint8_t ConfigValida{}; // non-zero: the file's configuration can be tested with
    std::uint8_t Reservado25[7]{};
};
HIST_OFFSET(TDefEnsayoCabArch, ContadorEnsayos, 8);
HIST_OFFSET(TDefEnsayoCabArch, Color, 12);
HIST_OFFSET(TDefEnsayoCabArch, CantEnsayos, 16);
HIST_OFFSET(TDefEnsayoCabArch, CantEnsRechazados, 20);
HIST_OFFSET(TDefEnsayoCabArch, ConfigValida, 24);
static_assert(sizeof(TDefEnsayoCabArch) == 32);

struct TDefEnsayoCabEns {
    std::uint32_t Flags{}; // bit 0: samples kept
    std::int32_t NumEnsayo{};
    std::int32_t Color{}; // kColorAutomatico: not yet assigned
    std::uint8_t Reservado12[4]{};
    double FechaHora{}; // start, TDateTime
    double Duracion{};  // days
};
HIST_OFFSET(TDefEnsayoCabEns, NumEnsayo, 4);
HIST_OFFSET(TDefEnsayoCabEns, Color, 8);
HIST_OFFSET(TDefEnsayoCabEns, FechaHora, 16);
HIST_OFFSET(TDefEnsayoCabEns, Duracion, 24);
static_assert(sizeof(TDefEnsayoCabEns) == 32);

// Versions whose parts declare kDefectosActuales start with the current defaults (versions 10 and 11); the
// others start as zero. No upgrade result depends on it: every field a step carries was read or written
// first.
template <typename C> struct TDefEnsayoArch {
    TDefEnsayoCabArch Cab;
    C Conf;

    TDefEnsayoArch() {
        if constexpr (C::kDefectosActuales) Cab.Fecha = Now();
    }
    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return Cab.CantEnsayos >= 0 && Conf.ConteosValidos(); }
};

template <typename C, typename R> struct TDefEnsayoEns {
    TDefEnsayoCabEns Cab;
    C Conf;
    R Res;

    TDefEnsayoEns() {
        if constexpr (R::kDefectosActuales) {
            Cab.Flags = 1;
            Cab.Color = static_cast<std::int32_t>(kColorAutomatico);
            Cab.FechaHora = Now();
        }
    }
    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return Conf.ConteosValidos() && Res.ConteosValidos(Conf.TipoEnsayo); }
};

// Checks shared by the configuration parts: the kind, and the counts and indexes of the kind's own part,
// which is the only part the upgrade carries (pre-cycling end and static test type exist from versions 6 and
// 8 on).
template <typename C> bool ConteosConfValidos(const C& c) {
    if (!hist::TipoEnsayoValido(c.TipoEnsayo)) return false;
    if (c.TipoEnsayo == 0) {
        bool ok = hist::CantEntre(c.CantBarridos, 0, 10) && c.CantCiclosProm <= 10;
        if constexpr (requires { c.TipoPreciclado; }) ok = ok && hist::CantEntre(c.TipoPreciclado, 0, 2);
        return ok;
    }
    if (c.TipoEnsayo == 1) {
        bool ok = hist::CantEntre(c.CantPtosReg, 0, 6);
        if constexpr (requires { c.Tipo; }) ok = ok && hist::CantEntre(c.Tipo, 0, 3);
        return ok;
    }
    return true;
}

inline bool ConteosResultadosValidos(std::int32_t tipo, std::int32_t cantCiclados, std::int32_t cantPtosReg) {
    return cantCiclados >= 0 && (tipo != 1 || hist::CantEntre(cantPtosReg, 0, 6));
}
