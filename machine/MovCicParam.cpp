#include "machine/MovCicParam.h"

void TMovCicParam::Actualizar(double posicion, double velocidad) {
    MaximoDetectado = false;
    MinimoDetectado = false;
    // The reversal is placed at the last pair before the sign change, not at an interpolated crossing.
    if (UltimaVel > 0.0 && velocidad < 0.0) {
        if (UltimaPos - PosReferencia >= CarreraMin) {
            MaximoDetectado = true;
            PosMaxima = UltimaPos;
        }
        PosReferencia = UltimaPos;
    } else if (UltimaVel < 0.0 && velocidad > 0.0) {
        const double d = PosReferencia - UltimaPos;
        if (d >= CarreraMin) {
            MinimoDetectado = true;
            PosMinima = UltimaPos;
            Carrera = d;
        }
        PosReferencia = UltimaPos;
    }
    // Zero velocities are skipped, so a sign change across them shows at the first pair of the other sign.
    if (velocidad != 0.0) {
        UltimaVel = velocidad;
        UltimaPos = posicion;
    }
}
