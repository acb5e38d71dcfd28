#pragma once
// The machine the simulated boards drive, in physical units (mm, mm/s, kgf, s; up is positive): a traverse
// on a velocity-commanded drive that presses a spring below its contact point (or, with the spring fixed to
// it there, also stretches it above), which may break, with end switches and a zero switch, and a shock
// actuator that moves a damper sinusoidally. One load cell sees both: the spring's force plus the damper's
// gas force and its velocity-dependent damping, with noise. It knows nothing of any board.

#include <cstdint>
#include <random>

class TModeloFisico {
public:
    struct TParametros {
        double PosInicial = 250.0;     // mm
        double FinInferior = 5.0;      // mm, lower end switch and mechanical stop
        double FinSuperior = 495.0;    // mm, upper end switch and mechanical stop
        double PosCeroSwitch = 20.0;   // mm, where the zero switch trips
        bool CeroSwitchArriba = false; // the zero switch is on above its position instead of below
        double Contacto = 100.0;       // mm, the spring is compressed below it
        double RigidezResorte = 5.0;   // kgf/mm
        bool ResorteSujeto = false;    // fixed at its contact point: moving above it stretches the spring
        double FuerzaRotura = 0.0;     // kgf magnitude at which the spring breaks; 0 never
        double FraccionRotura = 0.0;   // what is left of its force once broken
        double TauDrive = 0.005;       // s, the traverse drive's first-order response
        double Carrera = 50.0;         // mm, peak to peak of the shock actuator
        bool AmortiguadorMontado = true;
        double FuerzaGas = 20.0;      // kgf, pushes the rod out: a compression on the load cell
        double AmortCompresion = 0.4; // kgf per mm/s, rod moving in
        double AmortExtension = 0.6;  // kgf per mm/s, rod moving out
        double Ruido = 0.2;           // kgf, standard deviation of the load cell noise
        std::uint32_t Semilla = 1;
    };

    TModeloFisico();
    explicit TModeloFisico(const TParametros& p);

    const TParametros& getParametros() const { return Par; }
    void Paso(double dt);

    // Traverse. The drive stops at the mechanical ends whatever it is told.
    void setVelocidadTrav(double mmps) { VelOrden = mmps; }
    double getPosTrav() const { return Pos; }
    double getVelTrav() const { return Vel; }
    double getVelOrdenTrav() const { return VelOrden; }
    void setPosTrav(double mm);
    bool FinInferiorActivo() const { return Pos <= Par.FinInferior; }
    bool FinSuperiorActivo() const { return Pos >= Par.FinSuperior; }
    bool CeroActivo() const;

    // Shock actuator: position = half stroke x sin(phase), around the middle of the stroke.
    void setFrecuencia(double hz) { Frec = hz; }
    double getFrecuencia() const { return Frec; }
    double getFase() const { return Fase; }
    void setFase(double rad);
    double getPosAmort() const;
    double getVelAmort() const;
    double getCarrera() const { return Par.Carrera; }

    // Load cell, kgf: compression positive, tension negative.
    double getFuerza();
    double getFuerzaSinRuido() const;
    bool getResorteRoto() const { return Roto; }

private:
    double FuerzaResorteIntacto() const;

    TParametros Par;
    double Pos;
    double Vel = 0.0;
    double VelOrden = 0.0;
    double Frec = 0.0;
    double Fase = 0.0;
    bool Roto = false;
    std::mt19937 Rng;
    std::normal_distribution<double> Normal{0.0, 1.0};
};
