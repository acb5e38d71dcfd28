#pragma once
// Stroke reversals of a cycling actuator from its (position, velocity) pairs. A sign change of the velocity
// is a candidate; it counts as a reversal only when the travel from the previous candidate, accepted or
// not, reaches the minimum stroke, so wiggles of the signal are not taken for cycle boundaries. Callers read
// the flags and the recorded values after each call.

class TMovCicParam {
public:
    explicit TMovCicParam(double carreraMin) : CarreraMin(carreraMin) {}

    // Positions in mm, velocities in mm/s; only signs of velocities and differences of positions count.
    void Actualizar(double posicion, double velocidad);

    double PosReferencia = 0.0; // last candidate of either kind, mm
    double CarreraMin;          // mm
    double UltimaVel = 0.0;     // last velocity that was not zero
    double UltimaPos = 0.0;     // position fed with UltimaVel
    bool MaximoDetectado = false;
    bool MinimoDetectado = false;
    double PosMinima = 0.0; // last accepted bottom reversal, mm
    double PosMaxima = 0.0; // last accepted top reversal, mm
    double Carrera = 0.0;   // from the reference down to the last accepted bottom reversal, mm
};
