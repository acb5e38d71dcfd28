#pragma once
// What the curve sections need of the preview window "See curve" opens: two series, A the column's table
// as stored plus its offset, B the curve as the machine will run it, points added in order. The charts
// folder implements it (the tracking-curve graph window, stay-on-top, visible, owned by the application)
// and installs its maker in CrearGrafCurvaTrack; while none is installed "See curve" shows nothing.

#include <memory>

class TVentanaCurva {
public:
    virtual ~TVentanaCurva() = default;
    // x in s, y in the display unit of lengths.
    virtual void AgregarPuntoA(double x, double y) = 0;
    virtual void AgregarPuntoB(double x, double y) = 0;
};

// A new preview window, shown.
using TCrearVentanaCurva = std::unique_ptr<TVentanaCurva> (*)();
extern TCrearVentanaCurva CrearGrafCurvaTrack;
