/*
 * Converts one set of stored sweep and pre-cycling numbers to Hz or mm/s on demand, the
 * peak-velocity flag deciding which of the two needs arithmetic. Setters store the number as
 * given, so changing that flag reinterprets what is stored without converting it. The row getters
 * and setters share one index check, and the limit getters also need the row to be in use. Step
 * adjustment works in the stored unit, so neither flag nor stroke affects it.
 */
#include "records/ConformEnsAmort.h"

#include <cmath>
#include <numbers>

namespace {

bool FilaValida(int i) {
    return i >= 0 && i < TConformEnsAmort::kMaxBarridos;
}

// Stored value (Hz or mm/s by the mode) as a frequency for stroke s.
double AFrecuencia(double valor, bool velocidad, double carreraMm) {
    // With a 50 mm stroke, a stored 314.16 mm/s gives 314.16 / (pi * 50) = 2 Hz.
    if (!velocidad) return valor;
    if (carreraMm == 0.0) return 0.0;
    return valor / (std::numbers::pi * carreraMm);
}

double AVelocidad(double valor, bool velocidad, double carreraMm) {
    return velocidad ? valor : std::numbers::pi * carreraMm * valor;
}

// Four decimals, half away from zero, then the whole part.
double CantidadPasos(double q) {
    // Rounding first keeps floating-point noise from losing a step: 2.9999999 becomes 30000, then
    // 3, while a real 2.7 is still cut to 2.
    const double t = std::trunc(q > 0 ? q * 10000 + 0.5 : q * 10000 - 0.5);
    return std::trunc(t * 0.0001);
}

double LeerLimite(const double (&columna)[TConformEnsAmort::kMaxBarridos], int i, int filasEnUso) {
    // The array bound is checked apart from the count, so a CantBarridos above 10 cannot cause a
    // read past the column.
    return FilaValida(i) && i < filasEnUso ? columna[i] : 0.0;
}

void EscribirLimite(double (&columna)[TConformEnsAmort::kMaxBarridos], int i, double v) {
    // Rows beyond the count are written too; their values read as 0 until CantBarridos grows to
    // include them.
    if (FilaValida(i)) columna[i] = v;
}

} // namespace

void TConformEnsAmort::PorDefecto() {
    Preciclado = 1.0;
    Pasos[0] = 0.0;
    Barridos[0] = 1.0;
    Flags = 0;
    FrecCerado = 0.0;
    TipoPreciclado = kPrecicladoTiempo;
    CiclosPreciclado = 10;
    TiempoPreciclado = 10;
    TempPreciclado = 40;
    CantCiclosProm = 3;
    CantBarridos = 1;
    // With no stroke, velocity mode reads as 0 Hz until Carrera is set.
    Carrera = 0.0;
    CarreraChequeo = 25;
    DesvMaxCarrera = 0.1;
}

double TConformEnsAmort::getFrecPrecicladoCarrera(double carreraMm) const {
    return AFrecuencia(Preciclado, Flags & kEnsAmortVelocidadPico, carreraMm);
}
double TConformEnsAmort::getFrecPreciclado() const {
    return getFrecPrecicladoCarrera(Carrera);
}
double TConformEnsAmort::getVelPreciclado() const {
    return AVelocidad(Preciclado, Flags & kEnsAmortVelocidadPico, Carrera);
}

double TConformEnsAmort::getFrecPasoCarrera(int i, double carreraMm) const {
    // The conversion is a pure factor with no offset, so a step converts exactly like a value.
    return FilaValida(i) ? AFrecuencia(Pasos[i], Flags & kEnsAmortVelocidadPico, carreraMm) : 0.0;
}
double TConformEnsAmort::getFrecPaso(int i) const {
    return getFrecPasoCarrera(i, Carrera);
}
double TConformEnsAmort::getVelPaso(int i) const {
    return FilaValida(i) ? AVelocidad(Pasos[i], Flags & kEnsAmortVelocidadPico, Carrera) : 0.0;
}
void TConformEnsAmort::setPaso(int i, double v) {
    if (FilaValida(i)) Pasos[i] = v;
}

double TConformEnsAmort::getFrecBarridoCarrera(int i, double carreraMm) const {
    return FilaValida(i) ? AFrecuencia(Barridos[i], Flags & kEnsAmortVelocidadPico, carreraMm) : 0.0;
}
double TConformEnsAmort::getFrecBarrido(int i) const {
    return getFrecBarridoCarrera(i, Carrera);
}
double TConformEnsAmort::getVelBarrido(int i) const {
    return FilaValida(i) ? AVelocidad(Barridos[i], Flags & kEnsAmortVelocidadPico, Carrera) : 0.0;
}
void TConformEnsAmort::setBarrido(int i, double v) {
    if (FilaValida(i)) Barridos[i] = v;
}

void TConformEnsAmort::AjustarPasos() {
    const int filas = CantBarridos < kMaxBarridos ? CantBarridos : kMaxBarridos;
    for (int r = 1; r < filas; ++r) {
        // A zero step leaves the row's value free and would otherwise divide by zero.
        if (Pasos[r] == 0.0) continue;
        // The previous row is already adjusted, so order matters. Rows 1 and 2.7 with step 0.5
        // give 3.4, cut to 3, and the row becomes 2.5; the next row is measured from there.
        const double n = CantidadPasos((Barridos[r] - Barridos[r - 1]) / Pasos[r]);
        // Less than one whole step apart, the row keeps its value and loses its step instead of
        // collapsing onto the previous row.
        if (n == 0.0)
            Pasos[r] = 0.0;
        else
            Barridos[r] = Barridos[r - 1] + n * Pasos[r];
    }
}

double TConformEnsAmort::getLimite1(int i) const {
    return LeerLimite(LimMaxExp, i, CantBarridos);
}
double TConformEnsAmort::getLimite2(int i) const {
    return LeerLimite(LimMinExp, i, CantBarridos);
}
double TConformEnsAmort::getLimite3(int i) const {
    return LeerLimite(LimMaxComp, i, CantBarridos);
}
double TConformEnsAmort::getLimite4(int i) const {
    return LeerLimite(LimMinComp, i, CantBarridos);
}
void TConformEnsAmort::setLimite1(int i, double v) {
    EscribirLimite(LimMaxExp, i, v);
}
void TConformEnsAmort::setLimite2(int i, double v) {
    EscribirLimite(LimMinExp, i, v);
}
void TConformEnsAmort::setLimite3(int i, double v) {
    EscribirLimite(LimMaxComp, i, v);
}
void TConformEnsAmort::setLimite4(int i, double v) {
    EscribirLimite(LimMinComp, i, v);
}
