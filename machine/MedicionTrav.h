#pragma once
// The measuring half of the static test, free of I/O: the references the measurement starts from, the
// recording of one call in six into the five growable arrays, the progress value, the rate of force from a
// window of forces, the break rule and the register points of the stored test.
//
// The recording divider, the prompt-wait counter and the rate-of-force window belong to no single action:
// they carry over from one traverse action to the next and are never reset (TCompartidoMedicionTrav).

#include "records/VectFloat.h"

#include <cstdint>

struct TCompartidoMedicionTrav {
    static constexpr int kFuerzasVentana = 50;

    std::int32_t Divisor = 5;             // calls left before the next recorded point
    std::int32_t EsperaAviso = 0;         // recording calls made while stopped at an extensometer point
    double Fuerzas[kFuerzasVentana] = {}; // kgf
    std::int32_t IdxVentana = 0;          // 0 .. 499
    double MediaPrevia = 0.0;             // kgf
    double TiempoMediaPrevia = 0.0;       // s; 0 until the first mean
};

// One recorded point as stored and plotted: s, kgf, mm, sensor unit, mm/s.
struct TPuntoTrav {
    float Tiempo = 0, Fuerza = 0, Posicion = 0, Sensor = 0, Velocidad = 0;
};

class TMedicionTrav {
public:
    static constexpr std::int32_t kDivisor = 5;
    static constexpr std::int32_t kLlamadasAviso = 40;
    static constexpr std::int32_t kPeriodoVentana = 500;

    enum class TRegistro { Omitido, Registrado, Desbordado };

    // The values every traverse action shares.
    static TCompartidoMedicionTrav& Programa();

    explicit TMedicionTrav(TCompartidoMedicionTrav& compartido = Programa());

    // conSensor: the analog sensor's array is filled too.
    void setConSensor(bool conSensor) { ConSensor = conSensor; }
    bool getConSensor() const { return ConSensor; }

    // Where the measurement starts from: net position mm, net force kgf, sensor value, action time s.
    void TomarReferencias(double posicion, double fuerza, double sensor, double t);
    double getP0() const { return P0; }
    double getF0() const { return F0; }
    double getE0() const { return E0; }
    double getT0() const { return T0; }
    // Time the extensometer prompts were open, s; left out of the recorded time.
    double Pausa = 0.0;

    // One call of the recording: every sixth records the point relative to the references. Desbordado
    // when an array failed to grow (the point counts as not recorded).
    TRegistro Registrar(double t, double fuerza, double posicion, double sensor, double velocidad);
    const TPuntoTrav& getUltimo() const { return Ultimo; }
    std::int32_t getCantidad() const { return Cantidad; }
    const TVectFloat& getPosicion() const { return VPosicion; }
    const TVectFloat& getVelocidad() const { return VVelocidad; }
    const TVectFloat& getFuerza() const { return VFuerza; }
    const TVectFloat& getSensor() const { return VSensor; }
    const TVectFloat& getTiempo() const { return VTiempo; }
    void Vaciar();

    // While stopped at an extensometer point: true for the first 40 calls; the 41st is due for the prompt
    // and starts the count again.
    bool EsperarAviso();

    // The gauge: the distance from the reference x 100, in force or length, within int range.
    int Progreso(double fuerza, double posicion, bool porFuerza) const;
    // trunc(|v| x 100) within int range.
    static int Centesimas(double v);

    // Fed on every measuring call; true, with the rate (kgf/s), when a run of 500 calls closes a new mean
    // of its first 50 forces after an earlier one.
    bool AlimentarTasa(double fuerza, double t, double& tasa);

    // Largest force magnitude seen, kgf.
    double FuerzaMayor = 0.0;
    // Takes the sample's force into the largest one, then tells whether it fell below (1 - caida) of it.
    bool Rotura(double fuerza, double caida);

    // Fills the register points from the recorded curve: x is the force for porFuerza, else the position;
    // point i of the curve fills the next entry when |x[i] - x[0]| reaches it. The count asked is taken
    // within 0 .. 6. Returns how many were reached.
    std::int32_t PuntosRegistro(const double* puntos, std::int32_t cantidad, bool porFuerza,
                                double* posiciones, double* fuerzas) const;

private:
    TCompartidoMedicionTrav& C;
    bool ConSensor = false;
    double P0 = 0, F0 = 0, E0 = 0, T0 = 0;
    TPuntoTrav Ultimo;
    std::int32_t Cantidad = 0;
    TVectFloat VPosicion, VVelocidad, VFuerza, VSensor, VTiempo;
};
