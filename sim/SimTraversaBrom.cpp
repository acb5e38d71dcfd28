/*
 * Turns the last accepted command into a traverse velocity, one step at a time. The command
 * methods only store a mode and its targets; Paso derives a velocity from them, filters it through
 * Limitar, hands it to the model and then steps the model. PalabraCtrl reports the mode together
 * with the limit bits left by the latest Paso, so it belongs after it. Positions are measured from
 * RefCero, which moves when a zero is located.
 */
#include "sim/SimTraversaBrom.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double GananciaPos = 40.0;     // 1/s: mm/s per mm of error
constexpr double ToleranciaPos = 0.005;  // mm: arrived
constexpr double ToleranciaFuerza = 0.5; // kgf: arrived
} // namespace

TSimTraversaBrom::TSimTraversaBrom(TModeloFisico& modelo) : Modelo(modelo), RefCero(modelo.getPosTrav()) {}

void TSimTraversaBrom::Iniciar(TModo m) {
    Modo = m;
    // Armed again by each command that comes through here, so a move that ends at once still shows
    // as motion.
    FramesPendientes = kFramesMovimientoMin;
}

void TSimTraversaBrom::Parar() {
    Modo = TModo::Parado;
    VelOrden = 0.0;
}

void TSimTraversaBrom::Velocidad(double mmps) {
    Iniciar(TModo::Velocidad);
    VelOrden = mmps;
}

void TSimTraversaBrom::Posicion(double mm, double mmps) {
    Iniciar(TModo::Posicion);
    Objetivo = mm;
    VelMax = std::fabs(mmps);
}

void TSimTraversaBrom::Fuerza(double kgf, double kgfps, double mmpsLimite) {
    Iniciar(TModo::Fuerza);
    FuerzaObjetivo = kgf;
    // Starting the ramp at the present force keeps the first error small when a rate is set.
    ConsignaFuerza = Modelo.getFuerzaSinRuido();
    Tasa = std::fabs(kgfps);
    VelMax = std::fabs(mmpsLimite);
}

void TSimTraversaBrom::BuscarCero(double mmps) {
    Iniciar(TModo::BuscandoCero);
    VelMax = std::fabs(mmps);
}

void TSimTraversaBrom::Seguir(double mm, double siguiente) {
    // Only the first point arms the frame count; arming it on each one would leave frames showing
    // motion after Retener.
    if (Modo != TModo::Siguiendo) Iniciar(TModo::Siguiendo);
    Objetivo = mm;
    Avance = (siguiente - mm) / 0.001;
}

void TSimTraversaBrom::Retener(double mm) {
    Modo = TModo::Retener;
    Objetivo = mm;
    // A cap of 0 would freeze the hold, so the greatest of the old cap, the table's last speed and
    // 1 mm/s is taken.
    VelMax = std::max({VelMax, std::fabs(Avance), 1.0});
}

void TSimTraversaBrom::LocalizarCero() {
    RefCero = Modelo.getParametros().PosCeroSwitch;
    Localizado = true;
}

double TSimTraversaBrom::OrdenPosicion(double mm, double limite) const {
    const double orden = GananciaPos * (mm - getPosicion());
    return std::clamp(orden, -limite, limite);
}

// Spring and load cell see compression as positive: more force means moving down.
double TSimTraversaBrom::OrdenFuerza(double dt) {
    // Rate 0: the setpoint is the target at once.
    const double paso = Tasa > 0 ? Tasa * dt : std::fabs(FuerzaObjetivo - ConsignaFuerza);
    // The clamp lets the setpoint land on the target without crossing it: at 100 kgf/s and 1 ms it
    // moves 0.1 kgf.
    ConsignaFuerza += std::clamp(FuerzaObjetivo - ConsignaFuerza, -paso, paso);
    // The floor keeps the division finite. At stiffness 10, a force 5 kgf short orders 40 / 10 * 5
    // = 20 mm/s downward, before the cap.
    const double rigidez = std::max(Modelo.getParametros().RigidezResorte, 0.1);
    return std::clamp(-GananciaPos / rigidez * (ConsignaFuerza - Modelo.getFuerzaSinRuido()), -VelMax,
                      VelMax);
}

// The board's protection: a move into an enforced limit or an end switch is stopped and reported.
double TSimTraversaBrom::Limitar(double orden) {
    BitsLimite = 0;
    const double pos = getPosicion();
    const double f = Modelo.getFuerzaSinRuido();
    if (orden < 0) {
        if (Modelo.FinInferiorActivo()) BitsLimite |= CtrlFinInferior;
        if (Limites.Posicion && pos <= Limites.PosMin) BitsLimite |= CtrlLimPosAbajo;
        if (Limites.Fuerza && f >= Limites.FueMax) BitsLimite |= CtrlLimFueAbajo;
    } else if (orden > 0) {
        if (Modelo.FinSuperiorActivo()) BitsLimite |= CtrlFinSuperior;
        if (Limites.Posicion && pos >= Limites.PosMax) BitsLimite |= CtrlLimPosArriba;
        if (Limites.Fuerza && f <= Limites.FueMin) BitsLimite |= CtrlLimFueArriba;
    }
    // Only limits on the side of the order were tested, so moving away from one stays possible.
    return BitsLimite ? 0.0 : orden;
}

void TSimTraversaBrom::Paso(double dt) {
    double orden = 0.0;
    switch (Modo) {
    case TModo::Parado:
        break;
    case TModo::Velocidad:
        orden = VelOrden;
        break;
    case TModo::Posicion:
    case TModo::Retener:
        orden = OrdenPosicion(Objetivo, VelMax);
        // Arrival changes only the mode: the same loop goes on holding, but it no longer counts as
        // motion.
        if (Modo == TModo::Posicion && std::fabs(Objetivo - getPosicion()) < ToleranciaPos)
            Modo = TModo::Retener;
        break;
    case TModo::Fuerza:
        orden = OrdenFuerza(dt);
        break;
    case TModo::BuscandoCero:
        if (Modelo.CeroActivo()) {
            LocalizarCero();
            Parar();
        } else {
            orden = Modelo.getParametros().CeroSwitchArriba ? VelMax : -VelMax;
        }
        break;
    case TModo::Siguiendo:
        orden = Avance + GananciaPos * (Objetivo - getPosicion());
        break;
    }
    OrdenPedida = orden;
    VelOrden = orden = Limitar(orden);
    Modelo.setVelocidadTrav(orden);
    Modelo.Paso(dt);
}

std::uint32_t TSimTraversaBrom::PalabraCtrl() {
    bool moviendo = Modo == TModo::Velocidad || Modo == TModo::Posicion || Modo == TModo::BuscandoCero ||
                    Modo == TModo::Siguiendo;
    if (Modo == TModo::Fuerza)
        moviendo = ConsignaFuerza != FuerzaObjetivo ||
                   std::fabs(FuerzaObjetivo - Modelo.getFuerzaSinRuido()) >= ToleranciaFuerza;
    // Each call spends one pending frame, so call it once per frame sent.
    if (FramesPendientes > 0) {
        moviendo = true;
        --FramesPendientes;
    }
    std::uint32_t w = BitsLimite | BitsForzados;
    if (moviendo) w |= CtrlMoviendo;
    // A move held at a limit still shows the way it was asked to go.
    const double sentido = BitsLimite ? OrdenPedida : VelOrden;
    if (sentido < 0) w |= CtrlBajando;
    if (sentido > 0) w |= CtrlSubiendo;
    if (Modo == TModo::Fuerza) w |= CtrlFuerza;
    return w;
}
