#include "charting/EstadoBiblioteca.h"

#include "charting/AvisoBorrado.h"
#include "charts/base/Graf.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"

namespace {

// Plain pointers and counts only: the application's own components may still tell the library that they go
// while the process ends, after the library's objects with destructors would be gone.
VekGrafFactory* gFabrica = nullptr;
TForm* gPrincipal = nullptr;
int gMediciones = 0;

constexpr int kMedicionesPorRepintado = 2000;

template <class Accion> void EnCadaGrafico(Accion accion) {
    if (gFabrica)
        for (VekGrafico* g : *gFabrica->getGraficosSoportados())
            accion(*g);
}

} // namespace

VekGrafFactory* TEstadoBiblioteca::Fabrica() {
    return gFabrica;
}

TForm* TEstadoBiblioteca::Principal() {
    return gPrincipal;
}

VekGrafFactory* TEstadoBiblioteca::Iniciar(TForm* principal) {
    gPrincipal = principal;
    gMediciones = 0;
    gFabrica = new VekGrafFactory();
    if (principal) new TAvisoBorrado(principal, [] { Liberar(); });
    return gFabrica;
}

bool TEstadoBiblioteca::ContarMedicion() {
    if (++gMediciones < kMedicionesPorRepintado) return false;
    gMediciones = 0;
    return true;
}

void TEstadoBiblioteca::Liberar() {
    VekGrafFactory* fabrica = gFabrica;
    // Cleared first, so the notices of what goes below find nothing to update.
    gFabrica = nullptr;
    gPrincipal = nullptr;
    gMediciones = 0;
    if (!fabrica) return;
    for (VekGrafico* g : fabrica->Graficos) {
        TGraf* ventana = g->Ventana;
        g->Ventana = nullptr;
        delete g; // its live series first, while the chart still exists
        delete ventana;
    }
    fabrica->Graficos.clear();
    delete fabrica->Imagenes;
    fabrica->Imagenes = nullptr;
    delete fabrica;
}

void TEstadoBiblioteca::VigilarVentana(TGraf* ventana) {
    new TAvisoBorrado(ventana, [ventana] {
        EnCadaGrafico([&](VekGrafico& g) {
            if (g.Ventana == ventana) g.Ventana = nullptr;
        });
    });
}

void TEstadoBiblioteca::VigilarBoton(TToolButton* boton) {
    new TAvisoBorrado(boton, [boton] {
        EnCadaGrafico([&](VekGrafico& g) {
            if (g.BotonToolBar == boton) g.BotonToolBar = nullptr;
        });
    });
}

void TEstadoBiblioteca::VigilarCaja(TCheckBox* caja) {
    new TAvisoBorrado(caja, [caja] {
        EnCadaGrafico([&](VekGrafico& g) {
            if (g.CheckBox == caja) g.CheckBox = nullptr;
        });
    });
}

void TEstadoBiblioteca::VigilarImagenes(TImageList* imagenes) {
    new TAvisoBorrado(imagenes, [imagenes] {
        if (gFabrica && gFabrica->Imagenes == imagenes) gFabrica->Imagenes = nullptr;
    });
}
