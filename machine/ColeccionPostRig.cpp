/*
 * Gathers the machines' series step by step and afterwards splits one curve's arrays into cycles.
 * Iniciar must come first, since it sets how many machines Agregar reads and whether the analog
 * series is filled. DividirEnCiclos uses none of the collected state, only the arrays it is given.
 */
#include "machine/ColeccionPostRig.h"

#include "machine/MovCicParam.h"
#include "machine/MuestraMaquina.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>

void TColeccionPostRig::Iniciar(int n, bool conAnalogico) {
    Vaciar();
    N = std::clamp(n, 0, kMaxMaquinas);
    ConAnalogico = conAnalogico;
}

void TColeccionPostRig::Reservar(std::int32_t pasos) {
    if (pasos <= 0) return;
    for (int i = 0; i < N; ++i) {
        Posicion[i].Reservar(pasos);
        Velocidad[i].Reservar(pasos);
        Fuerza[i].Reservar(pasos);
        if (ConAnalogico) Analogico[i].Reservar(pasos);
    }
    Tiempo.Reservar(pasos);
}

bool TColeccionPostRig::Agregar(const TMuestraMaquina* muestras, const float* analogicos, double t) {
    bool ok = true;
    for (int i = 0; i < N; ++i) {
        const TMuestraMaquina& m = muestras[i];
        // The append stands left of && so that it runs even after an earlier failure; the series
        // that can still grow then stay equally long.
        ok = Posicion[i].Agregar(static_cast<float>(m.PosTrav.Neta)) && ok;
        ok = Velocidad[i].Agregar(static_cast<float>(m.PosTrav.VelocidadNeta)) && ok;
        ok = Fuerza[i].Agregar(static_cast<float>(m.Fuerza.Neta)) && ok;
        if (ConAnalogico) ok = Analogico[i].Agregar(analogicos ? analogicos[i] : 0.0f) && ok;
    }
    ok = Tiempo.Agregar(static_cast<float>(t)) && ok;
    if (ok) ++Cantidad;
    return ok;
}

void TColeccionPostRig::Vaciar() {
    // Walks all the slots and not just N, since an earlier run may have used more machines.
    for (int i = 0; i < kMaxMaquinas; ++i) {
        Posicion[i].Vaciar();
        Velocidad[i].Vaciar();
        Fuerza[i].Vaciar();
        Analogico[i].Vaciar();
    }
    Tiempo.Vaciar();
    Cantidad = 0;
}

std::vector<TTramoPostRig> TColeccionPostRig::DividirEnCiclos(const float* posicion, const float* velocidad,
                                                              std::int32_t n, const TTablaSin& tabla,
                                                              double carreraMin) {
    std::vector<TTramoPostRig> tramos;
    if (!posicion || !velocidad || n <= 0) return tramos;
    const int filas = std::clamp(tabla.CantFilas, 0, TTablaSin::kMaxFilas);
    int r = 0, c = 0;
    std::int32_t s = 0;
    const auto saltarVacias = [&] {
        while (r < filas && tabla.Repeticiones[r] <= 0)
            ++r;
    };
    saltarVacias();
    TMovCicParam detector(carreraMin);
    for (std::int32_t k = 0; k < n; ++k) {
        detector.Actualizar(posicion[k], velocidad[k]);
        // Closing at k == s would make an empty cycle. With repetitions {2, 0, 1}, 100 steps and
        // minima at 30 and 60, the cycles are row 0 from 0 (30 steps), row 0 from 30 (30) and row
        // 2 from 60 (39, as closing step 99 is left out).
        if (!(detector.MinimoDetectado || k == n - 1) || r >= filas || k == s) continue;
        tramos.push_back({r, c, s, k - s});
        s = k;
        if (++c >= tabla.Repeticiones[r]) {
            ++r;
            c = 0;
            saltarVacias();
        }
    }
    return tramos;
}

AnsiString TColeccionPostRig::NombreCiclo(int curva, const TTramoPostRig& tramo) {
    return Format("Col %d Cur %d Rep %d", curva, tramo.Fila + 1, tramo.Ciclo + 1);
}
