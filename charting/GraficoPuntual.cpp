/*
 * Turns each plotted cycle into one number and averages the numbers of a table row into one
 * labelled point. Graficar looks up the test by name, opens a column on the first cycle of a
 * step's first row, adds one value per later cycle and closes the point on the row's last cycle.
 * The subclasses supply the value and reference formulas. The series go to the caller's list, so
 * column and series each clear the link to the other when they are destroyed.
 */
#include "charting/GraficoPuntual.h"

#include "charts/base/Graf.h"
#include "platform/tee/Series.h"
#include "platform/vcl/SysUtils.h"

#include <cmath>

namespace {

constexpr float kMenorValor = 0.05f;
constexpr float kMayorValor = 1000000.0f;

} // namespace

// NaN fails both comparisons and so becomes 0; the sign of an accepted value is kept.
float FiltrarValor(float x) {
    const float magnitud = std::fabs(x);
    return magnitud >= kMenorValor && magnitud <= kMayorValor ? x : 0.0f;
}

const float* CanalPuntual(const MapaMediciones& mapa, const char* canal) {
    const auto it = mapa.find(canal);
    return it == mapa.end() ? nullptr : it->second;
}

// ---- Columna ----

Columna::Columna(VekGrafico* grafico, TColor color, int indice)
    : Serie(new SerieGraficaDatos(grafico, {color, EstilosLinea(indice), true, true, true})), Indice(indice) {
    Serie->getSerie()->getMarks()->setStyle(smsLabel);
    // Lets the series tell this column when its owner deletes it, so the column never writes to a
    // deleted series.
    Serie->ColumnaDuena = this;
}

Columna::~Columna() {
    if (Serie) Serie->ColumnaDuena = nullptr;
}

void Columna::setReferencia(float x) {
    Referencia = FiltrarValor(x);
}

// A value filtered to 0 still counts and lowers the mean: 4, 0.01 and 8 give 12 / 3 = 4.
void Columna::AcumularValor(float x) {
    SumaValores += FiltrarValor(x);
    ++CantidadValores;
}

void Columna::CerrarPunto(const AnsiString& etiqueta) {
    if (Serie && CantidadValores > 0)
        Serie->AppendY(SumaValores / static_cast<float>(CantidadValores), etiqueta);
    // Reset even when no point was drawn, so the next row starts from nothing.
    SumaValores = 0;
    CantidadValores = 0;
}

// ---- EnsayoGraficado ----

EnsayoGraficado::EnsayoGraficado(GraficoPuntual* grafico, const AnsiString& nombre, TColor color)
    : Grafico(grafico), NombreEnsayo(nombre), Color(color) {}

EnsayoGraficado::~EnsayoGraficado() = default;

Columna* EnsayoGraficado::AgregarColumna() {
    Columnas.push_back(std::make_unique<Columna>(Grafico, Color, static_cast<int>(Columnas.size())));
    return Columnas.back().get();
}

Columna* EnsayoGraficado::getColumna(int indice) const {
    return indice >= 0 && indice < static_cast<int>(Columnas.size())
               ? Columnas[static_cast<std::size_t>(indice)].get()
               : nullptr;
}

// ---- GraficoPuntual ----

GraficoPuntual::GraficoPuntual(const AnsiString& nombre) : VekGrafico(nombre) {
    TChartAxis* abajo = Ventana->Chart1->getBottomAxis();
    // The points' marks name their rows instead.
    abajo->setLabelStyle(talNone);
    abajo->setLabelsAngle(90);
    abajo->setVisible(true);
    Ventana->Chart1->getTitle()->getText()->Clear();
}

GraficoPuntual::~GraficoPuntual() = default;

void GraficoPuntual::Rotular(const char* ejeX, const char* unidad,
                             std::initializer_list<const char*> lineasTitulo) {
    // Each series takes this as its title when it is made, so it must be set before the first
    // cycle is plotted.
    UnidadValor = unidad;
    TChart* chart = Ventana->Chart1;
    chart->getBottomAxis()->getTitle()->setCaption(ejeX);
    chart->getLeftAxis()->getTitle()->setCaption(unidad);
    for (const char* linea : lineasTitulo)
        chart->getTitle()->getText()->Add(linea);
}

void GraficoPuntual::Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                              ListaPSeriesDatos& series, const AnsiString& nombreEnsayo, std::int32_t,
                              const TInfoCic* info) {
    if (!info || info->NumPaso == -1) return;
    std::unique_ptr<EnsayoGraficado>& ensayo = MapaEnsayosGraficados[nombreEnsayo];
    // The colour of the test's first cycle stays for all its later columns.
    if (!ensayo) ensayo = std::make_unique<EnsayoGraficado>(this, nombreEnsayo, color);

    Columna* columna = nullptr;
    bool calcularReferencia = RecalcularReferencia;
    if (info->IdxFila == 0 && info->CicloFila == 0) {
        // The new column's index is the number of columns so far, while later cycles look it up by
        // NumPaso. The two agree only when a test's steps start in order from 0.
        columna = ensayo->AgregarColumna();
        series.push_back(columna->getSerie());
        calcularReferencia = true;
    } else {
        columna = ensayo->getColumna(info->NumPaso);
        if (!columna || !columna->getSerie()) return;
    }
    if (calcularReferencia) columna->setReferencia(CalcularReferencia(mapa, cantidad));
    columna->AcumularValor(CalcularValor(mapa, cantidad, columna->getReferencia()));
    // With CiclosFila 3 the point closes at cycle 2. Widening first turns a count of 0 into -1, so
    // that row closes at once.
    if (static_cast<std::int64_t>(info->CicloFila) >= static_cast<std::int64_t>(info->CiclosFila) - 1)
        columna->CerrarPunto(ArmarEtiqueta(*info));
}

AnsiString GraficoPuntual::ArmarEtiqueta(const TInfoCic& info) {
    return Format("C%d: %.2f - %.2f", info.NumPaso, info.Frecuencia, info.Carrera);
}

void GraficoPuntual::BorrarEnsayo(const AnsiString& nombreEnsayo) {
    MapaEnsayosGraficados.erase(nombreEnsayo);
}
