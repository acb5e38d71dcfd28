#pragma once
// The traverse controller of the simulated Brom boards, in physical units (mm from the board's zero, mm/s,
// kgf): velocity moves, position moves, force moves, the zero search and, for the Brom III, one table point
// per millisecond. It drives the traverse of a TModeloFisico through its velocity command and reports the
// motion and limit bits both boards put in their control word. Each board converts its own units around it.

#include "sim/ModeloFisico.h"

#include <cstdint>

class TSimTraversaBrom {
public:
    // Control word bits of both boards.
    static constexpr std::uint32_t CtrlMoviendo = 1u << 1;
    static constexpr std::uint32_t CtrlBajando = 1u << 2;
    static constexpr std::uint32_t CtrlSubiendo = 1u << 3;
    static constexpr std::uint32_t CtrlFuerza = 1u << 6;
    static constexpr std::uint32_t CtrlVelMinima = 1u << 9;     // never by itself: setBitsForzados
    static constexpr std::uint32_t CtrlFinCeroLibre = 1u << 14; // never by itself: setBitsForzados
    static constexpr std::uint32_t CtrlFinInferior = 1u << 25;  // lower end switch, moving down
    static constexpr std::uint32_t CtrlFinSuperior = 1u << 26;  // upper end switch, moving up
    static constexpr std::uint32_t CtrlLimPosAbajo = 1u << 27;
    static constexpr std::uint32_t CtrlLimPosArriba = 1u << 28;
    static constexpr std::uint32_t CtrlLimFueAbajo = 1u << 29;
    static constexpr std::uint32_t CtrlLimFueArriba = 1u << 30;

    struct TLimites {
        bool Posicion = false; // position limits enforced
        double PosMin = 0.0;   // mm from the zero
        double PosMax = 0.0;
        bool Fuerza = false; // force limits enforced
        double FueMin = 0.0; // kgf of the model: compression positive, whatever the board's force sign
        double FueMax = 0.0;
    };

    static constexpr int kFramesMovimientoMin = 5;

    explicit TSimTraversaBrom(TModeloFisico& modelo);

    void Parar();
    // mm/s, signed (up positive).
    void Velocidad(double mmps);
    // mm from the zero at this speed.
    void Posicion(double mm, double mmps);
    // The force follows a ramp from the present force to the target at this rate, moving at most this fast.
    void Fuerza(double kgf, double kgfps, double mmpsLimite);
    // Toward the zero switch at this speed; where it trips becomes the zero.
    void BuscarCero(double mmps);
    // One table point (mm from the zero) for this millisecond and the next one, which sets the feed forward.
    void Seguir(double mm, double siguiente);
    // Holds this position, as at the end of a table: no new move is reported.
    void Retener(double mm);

    void setLimites(const TLimites& l) { Limites = l; }
    // Control bits 9 and 14, which the controller never sets by itself, on in every frame (0: off).
    void setBitsForzados(std::uint32_t bits) { BitsForzados = bits & (CtrlVelMinima | CtrlFinCeroLibre); }
    // Runs the controller, then the model, for dt seconds.
    void Paso(double dt);

    double getPosicion() const { return Modelo.getPosTrav() - RefCero; }
    double getFuerza() { return Modelo.getFuerza(); }
    // The motion and limit bits of the next frame; an accepted move shows bit 1 in its first 5 frames even
    // when it had nothing to do, and a move held at a limit shows the way it was asked to go.
    std::uint32_t PalabraCtrl();
    bool EnFuerza() const { return Modo == TModo::Fuerza; }
    bool CeroLocalizado() const { return Localizado; }
    // The zero where the switch is, as after a search.
    void LocalizarCero();
    // The zero is no longer known, as when the encoder lost its count.
    void OlvidarCero() { Localizado = false; }
    // Setpoint of the control loop: mm from the zero, or kgf in force mode.
    double getConsigna() const { return Modo == TModo::Fuerza ? ConsignaFuerza : Objetivo; }

private:
    enum class TModo { Parado, Velocidad, Posicion, Retener, Fuerza, BuscandoCero, Siguiendo };

    void Iniciar(TModo m);
    double OrdenPosicion(double mm, double limite) const;
    double OrdenFuerza(double dt);
    double Limitar(double orden);

    TModeloFisico& Modelo;
    TModo Modo = TModo::Parado;
    double RefCero;
    bool Localizado = false;
    TLimites Limites;
    double VelOrden = 0.0;
    double OrdenPedida = 0.0; // mm/s, before the limits
    std::uint32_t BitsForzados = 0;
    double Objetivo = 0.0; // mm from the zero
    double VelMax = 0.0;   // mm/s
    double Avance = 0.0;   // mm/s, table feed forward
    double FuerzaObjetivo = 0.0;
    double ConsignaFuerza = 0.0;
    double Tasa = 0.0;
    int FramesPendientes = 0; // frames that still show the last accepted move
    std::uint32_t BitsLimite = 0;
};
