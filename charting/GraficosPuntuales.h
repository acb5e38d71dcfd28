#pragma once
// The five point-per-test graph kinds: force at peak velocity, traction and response capacity, height
// variation and maximum velocity. Values in kgf, percent, mm and mm/s.

#include "charting/GraficoPuntual.h"

class GrafAmortFuerzaVsVelocidadPico : public GraficoPuntual {
public:
    GrafAmortFuerzaVsVelocidadPico();
    // The largest velocity, which is also kept as the last peak velocity.
    float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) override;
    // The force where the velocity is largest.
    float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) override;

private:
    float UltimaVelocidadPico = 0; // mm/s
};

class GrafCapacidadDeTraccion : public GraficoPuntual {
public:
    GrafCapacidadDeTraccion();
    // The first force.
    float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) override;
    // The smallest force in percent of the reference.
    float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) override;
};

class GrafPostRigCapacidadDeRespuesta : public GraficoPuntual {
public:
    GrafPostRigCapacidadDeRespuesta();
    // The largest position.
    float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) override;
    // The reference in percent of the largest sensor reading.
    float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) override;
};

class GrafPostRigVariacionDeAltura : public GraficoPuntual {
public:
    GrafPostRigVariacionDeAltura();
    // The first sensor reading.
    float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) override;
    // How far the last sensor reading fell below the reference.
    float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) override;
};

class GrafPostRigVelocidadesMaximas : public GraficoPuntual {
public:
    GrafPostRigVelocidadesMaximas();
    // Not used.
    float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) override;
    // The largest sensor change over 15 samples, per 0.03 s.
    float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) override;
};
