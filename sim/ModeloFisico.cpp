/*
 * Integrates the traverse and the damper's phase once per Paso, then decides from the new position
 * whether the spring breaks. The force getters compute from that state on demand.
 */
#include "sim/ModeloFisico.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double DosPi = 2.0 * std::numbers::pi;
}

TModeloFisico::TModeloFisico() : TModeloFisico(TParametros{}) {}

TModeloFisico::TModeloFisico(const TParametros& p) : Par(p), Pos(p.PosInicial), Rng(p.Semilla) {}

void TModeloFisico::Paso(double dt) {
    if (!(dt > 0)) return;
    // The lag closes dt / TauDrive of the gap: 0.001 s at 0.005 closes a fifth. The cap at 1 stops
    // a longer step from overshooting.
    Vel = Par.TauDrive > 0 ? Vel + (VelOrden - Vel) * std::min(1.0, dt / Par.TauDrive) : VelOrden;
    Pos += Vel * dt;
    // Testing the velocity too lets the traverse move off a stop it rests on.
    if (Pos <= Par.FinInferior && Vel <= 0) {
        Pos = Par.FinInferior;
        Vel = 0;
    } else if (Pos >= Par.FinSuperior && Vel >= 0) {
        Pos = Par.FinSuperior;
        Vel = 0;
    }
    Fase = std::fmod(Fase + DosPi * Frec * dt, DosPi);
    if (Fase < 0) Fase += DosPi;
    // Nothing sets Roto back, so a break lasts.
    if (!Roto && Par.FuerzaRotura > 0 && std::fabs(FuerzaResorteIntacto()) >= Par.FuerzaRotura) Roto = true;
}

void TModeloFisico::setPosTrav(double mm) {
    Pos = std::fmin(std::fmax(mm, Par.FinInferior), Par.FinSuperior);
    Vel = 0;
}

bool TModeloFisico::CeroActivo() const {
    return Par.CeroSwitchArriba ? Pos >= Par.PosCeroSwitch : Pos <= Par.PosCeroSwitch;
}

void TModeloFisico::setFase(double rad) {
    Fase = std::fmod(rad, DosPi);
    if (Fase < 0) Fase += DosPi;
}

double TModeloFisico::getPosAmort() const {
    return Par.Carrera / 2 * std::sin(Fase);
}

double TModeloFisico::getVelAmort() const {
    return Par.Carrera / 2 * DosPi * Frec * std::cos(Fase);
}

double TModeloFisico::FuerzaResorteIntacto() const {
    return Pos < Par.Contacto || Par.ResorteSujeto ? Par.RigidezResorte * (Par.Contacto - Pos) : 0.0;
}

double TModeloFisico::getFuerzaSinRuido() const {
    double f = FuerzaResorteIntacto() * (Roto ? Par.FraccionRotura : 1.0);
    if (Par.AmortiguadorMontado) {
        const double v = getVelAmort();
        // Damping opposes motion: at -100 mm/s it adds 0.4 x 100 = 40 kgf, at +100 it takes off
        // 60.
        f += Par.FuerzaGas - (v < 0 ? Par.AmortCompresion : Par.AmortExtension) * v;
    }
    return f;
}

double TModeloFisico::getFuerza() {
    return getFuerzaSinRuido() + Par.Ruido * Normal(Rng);
}
