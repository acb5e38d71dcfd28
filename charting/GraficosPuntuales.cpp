/*
 * Supplies the formulas that reduce a cycle to one number for the five kinds of point graph.
 * GraficoPuntual calls CalcularReferencia when a reference is due, filters and stores the result
 * in the column, and passes it to CalcularValor. Two kinds renew the reference on every cycle; the
 * others keep the one from the column's first cycle, so later rows are measured against the start
 * of the test step. Missing channels and empty cycles end as 0 and not as an error, apart from the
 * messages of the traction graph.
 */
#include "charting/GraficosPuntuales.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kEjeFilas = "Frecuencia[Hz] - Carrera[mm]";

// The first of the largest or smallest values; nullptr without samples.
const float* Mayor(const float* v, std::uint32_t n) {
    return v && n > 0 ? std::max_element(v, v + n) : nullptr;
}

const float* Menor(const float* v, std::uint32_t n) {
    return v && n > 0 ? std::min_element(v, v + n) : nullptr;
}

float ValorDe(const float* p) {
    return p ? *p : 0.0f;
}

// Sensor samples apart: the maximum-velocity window, and its length in seconds.
constexpr std::uint32_t kVentanaVelocidad = 15;
// 15 samples in 0.03 s means one every 2 ms; at another sampling rate this and the window length
// must change together.
constexpr float kDuracionVentanaS = 0.03f;

} // namespace

// ---- force at peak velocity ----

GrafAmortFuerzaVsVelocidadPico::GrafAmortFuerzaVsVelocidadPico() : GraficoPuntual("FuerzaVsVelocidadPico") {
    Rotular("[mm/s]", "[kgf]", {"Velocidad Pico", "[kgf]"});
    RecalcularReferencia = true;
}

float GrafAmortFuerzaVsVelocidadPico::CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) {
    UltimaVelocidadPico = ValorDe(Mayor(CanalPuntual(mapa, "Velocidad"), cantidad));
    return UltimaVelocidadPico;
}

float GrafAmortFuerzaVsVelocidadPico::CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad,
                                                    float) {
    const float* velocidad = CanalPuntual(mapa, "Velocidad");
    const float* fuerza = CanalPuntual(mapa, "Fuerza");
    // The pointer's distance from the start of the array is the sample index: a peak at sample 7
    // reads fuerza[7]. Both channels must therefore hold cantidad samples taken at the same
    // moments.
    const float* pico = Mayor(velocidad, cantidad);
    return pico && fuerza ? fuerza[pico - velocidad] : 0.0f;
}

// ---- traction capacity ----

GrafCapacidadDeTraccion::GrafCapacidadDeTraccion() : GraficoPuntual("Capacidad_De_Traccion") {
    Rotular(kEjeFilas, "%CT", {"Carrera", "Frecuencia", "%CT"});
}

float GrafCapacidadDeTraccion::CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) {
    const float* fuerza = CanalPuntual(mapa, "Fuerza");
    return fuerza && cantidad > 0 ? fuerza[0] : 0.0f;
}

float GrafCapacidadDeTraccion::CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad,
                                             float referencia) {
    // Also reached when the first force was too small or too large and the filter stored 0; it
    // avoids the division and shows no message.
    if (referencia == 0) return 0;
    const float* menor = Menor(CanalPuntual(mapa, "Fuerza"), cantidad);
    float minimo = menor ? *menor : 0.0f;
    if (!menor || !std::isfinite(minimo)) {
        // The message box holds up plotting until it is closed; the cycle then counts with a
        // minimum of 0, which gives 0 percent.
        ShowMessage(Format("Error!!!\nstd::min_element %f", static_cast<double>(minimo)));
        minimo = 0;
    }
    // A first force of 200 and a smallest force of 150 give 75.
    const float porcentaje = 100 * minimo / referencia;
    if (!std::isfinite(porcentaje)) {
        ShowMessage(Format("Error!!!\nCRef %f - CMin %f", static_cast<double>(referencia),
                           static_cast<double>(minimo)));
        return 0;
    }
    return porcentaje;
}

// ---- response capacity ----

GrafPostRigCapacidadDeRespuesta::GrafPostRigCapacidadDeRespuesta()
    : GraficoPuntual("Capacidad_De_Respuesta") {
    Rotular(kEjeFilas, "%RP", {"Carrera", "Frecuencia", "%RP"});
    // Both peaks must come from the same cycle, so the reference cannot be kept from the first
    // one.
    RecalcularReferencia = true;
}

float GrafPostRigCapacidadDeRespuesta::CalcularReferencia(const MapaMediciones& mapa,
                                                          std::uint32_t cantidad) {
    return ValorDe(Mayor(CanalPuntual(mapa, "Posicion"), cantidad));
}

float GrafPostRigCapacidadDeRespuesta::CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad,
                                                     float referencia) {
    const float sensor = ValorDe(Mayor(CanalPuntual(mapa, "SensorExterno"), cantidad));
    // A largest position of 50 against a largest sensor reading of 40 gives 125; a sensor peak of
    // 0 would divide by zero.
    return sensor == 0 ? 0.0f : 100 * referencia / sensor;
}

// ---- height variation ----

GrafPostRigVariacionDeAltura::GrafPostRigVariacionDeAltura() : GraficoPuntual("Variacion_De_Altura") {
    Rotular(kEjeFilas, "[mm]", {"Carrera", "Frecuencia", "[mm]"});
}

float GrafPostRigVariacionDeAltura::CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) {
    const float* sensor = CanalPuntual(mapa, "SensorExterno");
    return sensor && cantidad > 0 ? sensor[0] : 0.0f;
}

float GrafPostRigVariacionDeAltura::CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad,
                                                  float referencia) {
    const float* sensor = CanalPuntual(mapa, "SensorExterno");
    // Positive when the reading fell: a start of 120 and a last sample of 118.5 give 1.5. Readings
    // above the start give negative values, which the filter keeps.
    return sensor && cantidad > 0 ? referencia - sensor[cantidad - 1] : 0.0f;
}

// ---- maximum velocity ----

GrafPostRigVelocidadesMaximas::GrafPostRigVelocidadesMaximas() : GraficoPuntual("Velocidades_Maximas") {
    Rotular(kEjeFilas, "[mm/s]", {"Carrera", "Frecuencia", "[mm/s]"});
}

float GrafPostRigVelocidadesMaximas::CalcularReferencia(const MapaMediciones&, std::uint32_t) {
    // A placeholder for the base class; CalcularValor ignores its reference.
    return -1;
}

float GrafPostRigVelocidadesMaximas::CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad,
                                                   float) {
    const float* sensor = CanalPuntual(mapa, "SensorExterno");
    // The first full difference needs sample 15, so at least 16 samples are required.
    if (!sensor || cantidad <= kVentanaVelocidad) return 0;
    // The differences before the window is full count as 0.
    float mayor = 0;
    // Starting at 15 keeps the unsigned index i - 15 from wrapping. Only rises count, because the
    // maximum starts at 0: a rise of 3 mm gives 3 / 0.03 = 100 mm/s, a steadily falling signal 0.
    for (std::uint32_t i = kVentanaVelocidad; i < cantidad; ++i)
        mayor = std::max(mayor, sensor[i] - sensor[i - kVentanaVelocidad]);
    return mayor / kDuracionVentanaS;
}
