#pragma once
// Kinds of machine action; also the command dispatcher's program state.

#include <cstdint>

enum TAccionMaquina : std::uint8_t {
    amInactivo = 0,
    amEnsayoFrecuencia = 1,
    amEnsayoEstatico = 2,
    amEnsayoCurva = 3,
    amEnsayoFrecCarrera = 4,
    amCiclarAmort = 5,
    amAmortToPosMin = 6,
    amSubirTrav = 7,
    amBajarTrav = 8,
    amMovCalibPosTrav = 9,
    amBuscarCeroPosTrav = 10,
    amTravToPosAbs = 11,
};

// The dispatcher's program state as the action threads see it. The shell's command dispatcher implements it and
// installs itself in EstadoPrograma; until then the state reads idle and writes go nowhere.
class TEstadoPrograma {
public:
    virtual ~TEstadoPrograma() = default;
    virtual TAccionMaquina getEstado() = 0;
    virtual void setEstado(TAccionMaquina estado) = 0;
};

extern TEstadoPrograma* EstadoPrograma;
