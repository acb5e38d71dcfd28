/*
 * Plots whole cycles as curves of one or two Y channels against a shared X channel. The
 * constructor derives the graph's name, title and axis units from the channel names, and Graficar
 * then makes a new series per Y channel and hands it over through the caller's list. Decorated
 * graphs run the same plotting first and add their own lines afterwards; the production graph adds
 * four horizontal force limits this way. The remaining kinds differ in their channels, in whether
 * their curves close and, for one, in its caption.
 */
#include "charting/Tessaro.h"

#include "charts/base/Graf.h"

#include <algorithm>
#include <cmath>

namespace {

const AnsiString kSinDatos = "NoData";

// "Tiempo", "Posicion" and "Fuerza" without an extra give "Posicion_y_Fuerza_Vs_Tiempo";
// "Posicion" and "Fuerza" with the extra "Produccion" give "Fuerza_Vs_Posicion_Produccion". Graphs
// are looked up by this name, so a change here changes what callers must ask for.
AnsiString NombreGrafico(const AnsiString& x, const AnsiString& y, const AnsiString& y2,
                         const AnsiString& extra) {
    AnsiString nombre = y2 == kSinDatos ? y + "_Vs_" + x : y + "_y_" + y2 + "_Vs_" + x;
    if (extra != kSinDatos) nombre += "_" + extra;
    return nombre;
}

// A channel's array; nullptr when the map lacks it or holds none for it.
const float* Canal(const MapaMediciones& mapa, const AnsiString& canal) {
    // A lookup with find leaves the map as it was, where operator[] would add an empty entry for a
    // missing channel.
    const auto it = mapa.find(canal.str());
    return it == mapa.end() ? nullptr : it->second;
}

} // namespace

// ---- GraficoSeries ----

GraficoSeries::GraficoSeries(const AnsiString& x, const AnsiString& y, const AnsiString& y2,
                             const AnsiString& extra)
    : VekGrafico(NombreGrafico(x, y, y2, extra)) {
    TChart* chart = Ventana->Chart1;
    TStrings* titulo = chart->getTitle()->getText();
    NombreX = x;
    titulo->Add(x);
    chart->getBottomAxis()->getTitle()->setCaption(VekGrafFactory::getUnidades(x));
    NombresY.push_back(y);
    titulo->Add(y);
    AnsiString unidadesY = VekGrafFactory::getUnidades(y);
    if (y2 != kSinDatos) {
        NombresY.push_back(y2);
        titulo->Add(y2);
        // Both curves share the left axis, so its caption carries both units, in the order of
        // NombresY.
        unidadesY += " - " + VekGrafFactory::getUnidades(y2);
    }
    chart->getLeftAxis()->getTitle()->setCaption(unidadesY);
}

GraficoSeries::~GraficoSeries() = default;

bool GraficoSeries::getCierraCurva() const {
    return CierraCurva;
}

void GraficoSeries::Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                             ListaPSeriesDatos& series, const AnsiString&, std::int32_t paso,
                             const TInfoCic*) {
    const float* x = Canal(mapa, NombreX);
    // Without X there is nothing to draw against: no series is added and no repaint is requested.
    if (!x) return;
    // A missing Y channel still yields a series, only without points, so the caller receives one
    // per name in NombresY. All curves of a cycle share colour and style.
    for (const AnsiString& nombreY : NombresY)
        series.push_back(new SerieGraficaDatos(this, {color, EstilosLinea(paso), true, false, false},
                                               {x, Canal(mapa, nombreY), cantidad}));
    // Only flags the chart; the repaint waits for the next Actualizar, so several cycles can share
    // one.
    PendienteActualizar = true;
}

GraficoSeriesDecorado::~GraficoSeriesDecorado() = default;

void GraficoSeriesDecorado::Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                                     ListaPSeriesDatos& series, const AnsiString& nombreEnsayo,
                                     std::int32_t paso, const TInfoCic* info) {
    // The curves come first, so they precede the decoration in the caller's list. The qualified
    // call is needed because a virtual one would come back to this method.
    GraficoSeries::Graficar(mapa, cantidad, color, series, nombreEnsayo, paso, info);
    DecorarGrafico(mapa, cantidad, color, series, nombreEnsayo, paso, info);
}

// ---- the kinds ----

VekGrafFuerzaVsVelocidad::VekGrafFuerzaVsVelocidad()
    : GraficoSeries("Velocidad", "Fuerza", kSinDatos, kSinDatos) {}
VekGrafFuerzaVsVelocidad::~VekGrafFuerzaVsVelocidad() = default;

VekGrafFuerzaVsPosicion::VekGrafFuerzaVsPosicion()
    : GraficoSeries("Posicion", "Fuerza", kSinDatos, kSinDatos) {}
VekGrafFuerzaVsPosicion::~VekGrafFuerzaVsPosicion() = default;

VekGrafPosicionFuerzaVsTiempo::VekGrafPosicionFuerzaVsTiempo()
    : GraficoSeries("Tiempo", "Posicion", "Fuerza", kSinDatos) {}
VekGrafPosicionFuerzaVsTiempo::~VekGrafPosicionFuerzaVsTiempo() = default;

VekGrafVelocidadFuerzaVsTiempo::VekGrafVelocidadFuerzaVsTiempo()
    : GraficoSeries("Tiempo", "Velocidad", "Fuerza", kSinDatos) {}
VekGrafVelocidadFuerzaVsTiempo::~VekGrafVelocidadFuerzaVsTiempo() = default;

GrafTraversaFuerzaVsSensorAnalogico::GrafTraversaFuerzaVsSensorAnalogico()
    : GraficoSeries("SensorExterno", "Fuerza", kSinDatos, kSinDatos) {
    // An open curve: the first point is not repeated at the end, so no line runs back from the
    // last sample to the first.
    CierraCurva = false;
    // The button and check box only; the window keeps the title made from the name.
    Caption = "Fuerza Vs Sensor Analogico";
}
GrafTraversaFuerzaVsSensorAnalogico::~GrafTraversaFuerzaVsSensorAnalogico() = default;

FuerzaVsTiempoDinamico::FuerzaVsTiempoDinamico() : GraficoSeries("Tiempo", "Fuerza", kSinDatos, kSinDatos) {
    CierraCurva = false;
}
FuerzaVsTiempoDinamico::~FuerzaVsTiempoDinamico() = default;

PosicionVsTiempoDinamico::PosicionVsTiempoDinamico()
    : GraficoSeries("Tiempo", "Posicion", kSinDatos, kSinDatos) {
    CierraCurva = false;
}
PosicionVsTiempoDinamico::~PosicionVsTiempoDinamico() = default;

VelocidadVsTiempoDinamico::VelocidadVsTiempoDinamico()
    : GraficoSeries("Tiempo", "Velocidad", kSinDatos, kSinDatos) {
    CierraCurva = false;
}
VelocidadVsTiempoDinamico::~VelocidadVsTiempoDinamico() = default;

// Left open although neither axis is time, unlike the two force loops against velocity and
// position above.
VelocidadVsPosicionDinamico::VelocidadVsPosicionDinamico()
    : GraficoSeries("Posicion", "Velocidad", kSinDatos, kSinDatos) {
    CierraCurva = false;
}
VelocidadVsPosicionDinamico::~VelocidadVsPosicionDinamico() = default;

SensorexternoPosicionVsTiempoDinamico::SensorexternoPosicionVsTiempoDinamico()
    : GraficoSeries("Tiempo", "Posicion", "SensorExterno", kSinDatos) {
    CierraCurva = false;
}
SensorexternoPosicionVsTiempoDinamico::~SensorexternoPosicionVsTiempoDinamico() = default;

// ---- production line ----

namespace {

// Wider than any stroke the machines make: a wider span comes from damaged samples.
constexpr float kMaxLargoDecoracionMm = 10000;

} // namespace

// CierraCurva keeps its default of true, so the force curve is drawn as a closed loop.
GrafAmortFuerzaVsPosicion_Produccion::GrafAmortFuerzaVsPosicion_Produccion()
    : GraficoSeriesDecorado("Posicion", "Fuerza", kSinDatos, "Produccion") {}
GrafAmortFuerzaVsPosicion_Produccion::~GrafAmortFuerzaVsPosicion_Produccion() = default;

void GrafAmortFuerzaVsPosicion_Produccion::DecorarGrafico(MapaMediciones& mapa, std::uint32_t cantidad,
                                                          TColor, ListaPSeriesDatos& series,
                                                          const AnsiString&, std::int32_t,
                                                          const TInfoCic* info) {
    const float* posiciones = Canal(mapa, "Posicion");
    // The limits come from info and the X range from the positions; lacking either, the graph
    // keeps its curves and gets no lines.
    if (!posiciones || cantidad == 0 || !info) return;
    const int largo = CalcularLargoDecoracion(posiciones, cantidad);
    if (largo <= 0) return;
    // One X vector serves all four lines, because each series takes its points over while it is
    // constructed and keeps no pointer to the vector.
    const std::vector<float> xs = ArmarDatosX(CalcularPosicionInicialDecoracion(posiciones, cantidad), largo);
    for (double limite : {info->LimMaxComp, info->LimMinComp, info->LimMinExp, info->LimMaxExp})
        series.push_back(AgregarLineaHorizontal(xs, static_cast<float>(limite), largo));
}

float GrafAmortFuerzaVsPosicion_Produccion::CalcularPosicionInicialDecoracion(const float* posiciones,
                                                                              std::uint32_t cantidad) {
    // The empty case is answered first, since min_element would return the end pointer, which must
    // not be read.
    return cantidad == 0 ? 0.0f : *std::min_element(posiciones, posiciones + cantidad);
}

// 0, for no lines, when a position is not finite or the span exceeds any stroke.
int GrafAmortFuerzaVsPosicion_Produccion::CalcularLargoDecoracion(const float* posiciones,
                                                                  std::uint32_t cantidad) {
    if (cantidad == 0) return 0;
    // Checked before the search for the extremes, because NaN breaks the ordering minmax_element
    // relies on and a non-finite span cannot be converted to int.
    if (!std::all_of(posiciones, posiciones + cantidad, [](float p) { return std::isfinite(p); })) return 0;
    const auto [menor, mayor] = std::minmax_element(posiciones, posiciones + cantidad);
    const float largo = *mayor - *menor;
    // Subtracting two finite floats can still overflow to infinity, which fails this test too. The
    // limit also bounds the number of points allocated for each line.
    if (!(largo <= kMaxLargoDecoracionMm)) return 0;
    // Positions from -20.5 to 30 span 50.5, rounded up to 51, plus 1 for the starting point: 52
    // points, the last at 30.5, so the line reaches past the largest position.
    return static_cast<int>(std::ceil(largo)) + 1;
}

std::vector<float> GrafAmortFuerzaVsPosicion_Produccion::ArmarDatosX(float inicio, int cantidad) {
    std::vector<float> xs(static_cast<std::size_t>(std::max(cantidad, 0)));
    // Each X is computed from the start and not from its predecessor, so rounding errors do not
    // add up along the line.
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = inicio + static_cast<float>(i);
    return xs;
}

SerieGraficaDatos* GrafAmortFuerzaVsPosicion_Produccion::AgregarLineaHorizontal(const std::vector<float>& x,
                                                                                float valor, int cantidad) {
    // A negative count becomes 0 and a count beyond the vector is cut to its size, so the series
    // never reads past the X values.
    const std::uint32_t n = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cantidad, 0)), 0, x.size()));
    const std::vector<float> ys(n, valor);
    // Style 10 is the solid line. As this graph closes its curves, the line also gets its first
    // point again, but at the same height it only runs back over itself.
    return new SerieGraficaDatos(this, {clBlack, EstilosLinea(10), true, false, false},
                                 {x.data(), ys.data(), n});
}
