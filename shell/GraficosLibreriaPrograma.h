#pragma once
// The traverse action's live series and points, carried to every enabled graph of the charting library.

#include "machine/GraficosLibreria.h"

class TGraficosLibreriaPrograma : public TGraficosLibreria {
public:
    void IniciarSeriesTiempoReal() override;
    void AgregarMedicion(MapaMediciones& medicion) override;
    void TerminarSeriesTiempoReal() override;
};
