/*
 * Turns the samples of a traverse measurement into a stored curve and live values.
 * TomarReferencias sets the zero that Registrar and Progreso subtract, so it comes before them;
 * Registrar thins the calls and appends to the parallel arrays that PuntosRegistro later searches.
 * The divider, prompt wait and force window sit in the block behind C, so objects built on the
 * same block advance the same counters.
 */
#include "machine/MedicionTrav.h"

#include <algorithm>
#include <climits>
#include <cmath>

TCompartidoMedicionTrav& TMedicionTrav::Programa() {
    static TCompartidoMedicionTrav compartido;
    return compartido;
}

TMedicionTrav::TMedicionTrav(TCompartidoMedicionTrav& compartido) : C(compartido) {}

void TMedicionTrav::TomarReferencias(double posicion, double fuerza, double sensor, double t) {
    P0 = posicion;
    F0 = fuerza;
    E0 = sensor;
    T0 = t;
}

TMedicionTrav::TRegistro TMedicionTrav::Registrar(double t, double fuerza, double posicion, double sensor,
                                                  double velocidad) {
    // From 5, five calls are skipped while the divider counts down to 0; the sixth finds 0 and
    // records.
    if (C.Divisor-- > 0) return TRegistro::Omitido;
    C.Divisor = kDivisor;
    Ultimo.Tiempo = static_cast<float>(t - T0 - Pausa);
    Ultimo.Fuerza = static_cast<float>(fuerza - F0);
    Ultimo.Posicion = static_cast<float>(posicion - P0);
    Ultimo.Sensor = static_cast<float>(sensor - E0);
    Ultimo.Velocidad = static_cast<float>(velocidad);
    const bool bien = VPosicion.Agregar(Ultimo.Posicion) && VVelocidad.Agregar(Ultimo.Velocidad) &&
                      VFuerza.Agregar(Ultimo.Fuerza) && VTiempo.Agregar(Ultimo.Tiempo) &&
                      (!ConSensor || VSensor.Agregar(Ultimo.Sensor));
    if (!bien) return TRegistro::Desbordado;
    ++Cantidad;
    return TRegistro::Registrado;
}

// The references, Pausa, FuerzaMayor and the shared counters keep their values.
void TMedicionTrav::Vaciar() {
    VPosicion.Vaciar();
    VVelocidad.Vaciar();
    VFuerza.Vaciar();
    VSensor.Vaciar();
    VTiempo.Vaciar();
    Cantidad = 0;
}

bool TMedicionTrav::EsperarAviso() {
    if (C.EsperaAviso < kLlamadasAviso) {
        ++C.EsperaAviso;
        return true;
    }
    C.EsperaAviso = 0;
    return false;
}

int TMedicionTrav::Centesimas(double v) {
    const double c = std::trunc(std::fabs(v) * 100.0);
    // Negated so that NaN, which fails the comparison, also lands here and gives 0; infinity gives
    // INT_MAX.
    if (!(c < static_cast<double>(INT_MAX))) return std::isnan(c) ? 0 : INT_MAX;
    return static_cast<int>(c);
}

int TMedicionTrav::Progreso(double fuerza, double posicion, bool porFuerza) const {
    return Centesimas(porFuerza ? fuerza - F0 : posicion - P0);
}

bool TMedicionTrav::AlimentarTasa(double fuerza, double t, double& tasa) {
    bool producida = false;
    if (C.IdxVentana < TCompartidoMedicionTrav::kFuerzasVentana) {
        C.Fuerzas[C.IdxVentana] = fuerza;
    } else if (C.IdxVentana == TCompartidoMedicionTrav::kFuerzasVentana) {
        // The 51st call averages the 50 stored forces, not its own, and dates the mean with its t.
        // Means of 100 kgf at 10 s and 110 kgf at 12 s give 5 kgf/s.
        double suma = 0.0;
        for (double f : C.Fuerzas)
            suma += f;
        const double media = suma / TCompartidoMedicionTrav::kFuerzasVentana;
        // No rate over no time: the first mean after a restart of the action time could meet the last one.
        if (C.TiempoMediaPrevia != 0.0 && t != C.TiempoMediaPrevia) {
            tasa = (media - C.MediaPrevia) / (t - C.TiempoMediaPrevia);
            producida = true;
        }
        C.MediaPrevia = media;
        C.TiempoMediaPrevia = t;
    }
    if (++C.IdxVentana >= kPeriodoVentana) C.IdxVentana = 0;
    return producida;
}

bool TMedicionTrav::Rotura(double fuerza, double caida) {
    // The peak is updated before the test. With caida 0.2 and a peak of -500, a force of -390 is a
    // break because 390 is below 400.
    if (std::fabs(fuerza) > std::fabs(FuerzaMayor)) FuerzaMayor = fuerza;
    return std::fabs(fuerza) < std::fabs((1.0 - caida) * FuerzaMayor);
}

std::int32_t TMedicionTrav::PuntosRegistro(const double* puntos, std::int32_t cantidad, bool porFuerza,
                                           double* posiciones, double* fuerzas) const {
    // A count read from a file is taken within the six entries there are; a negative one reaches none.
    const std::int32_t pedidos = std::clamp(cantidad, 0, 6);
    const TVectFloat& x = porFuerza ? VFuerza : VPosicion;
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < Cantidad && n < pedidos; ++i) {
        // A curve point fills at most one entry: with targets 2 and 4 and x of 0, 5, 6, the 5
        // fills the first and the 6 the second.
        if (std::fabs(double{x[i]} - x[0]) < puntos[n]) continue;
        posiciones[n] = VPosicion[i];
        fuerzas[n] = VFuerza[i];
        ++n;
    }
    return n;
}
