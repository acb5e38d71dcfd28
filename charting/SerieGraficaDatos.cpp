/*
 * Wraps one chart line series: it sets the look first, then copies in the points, either a whole
 * cycle at once or one at a time. The wrapper owns the chart series, and whoever deletes the
 * wrapper removes the curve from its chart. A point graph's column may be linked to it and is told
 * on deletion.
 */
#include "charting/GraficoPuntual.h"
#include "charting/Tessaro.h"

#include "charts/base/Graf.h"
#include "platform/tee/Series.h"

// Indexes 1 to 3 and 10 have their own look; others, such as 0 and 4, share the dashed line with
// circles.
EstilosLinea::EstilosLinea(int indice) {
    switch (indice) {
    case 1:
        EstiloPuntero = psTriangle;
        EstiloLinea = psDot;
        break;
    case 2:
        EstiloPuntero = psDownTriangle;
        EstiloLinea = psDashDot;
        break;
    case 3:
        EstiloPuntero = psCircle;
        EstiloLinea = psDashDotDot;
        break;
    case 10:
        EstiloPuntero = psCircle;
        EstiloLinea = psSolid;
        break;
    default:
        EstiloPuntero = psCircle;
        EstiloLinea = psDash;
        break;
    }
}

EstilosLinea::~EstilosLinea() = default;

SerieGraficaDatos::SerieGraficaDatos(VekGrafico* grafico, const RepresentacionGraficaSerie& representacion,
                                     const TVekSerieDatos& datos)
    : SerieGraficaDatos(grafico, representacion) {
    // The look is already set here, including the unsorted X order the points depend on.
    setDatosSerie(grafico, datos);
}

SerieGraficaDatos::SerieGraficaDatos(VekGrafico* grafico, const RepresentacionGraficaSerie& representacion)
    : Serie(new TLineSeries(nullptr)) {
    setGUIProperties(grafico, representacion);
}

SerieGraficaDatos::~SerieGraficaDatos() {
    // Must come before the object is gone, as the column would otherwise keep a dangling pointer
    // and add its next point through it.
    if (ColumnaDuena) ColumnaDuena->SerieBorrada();
    delete Serie;
}

void SerieGraficaDatos::setGUIProperties(VekGrafico* grafico,
                                         const RepresentacionGraficaSerie& representacion) {
    // Keeps the points in the order they are added. Sorted by X, a position loop that runs out and
    // back would become a zigzag.
    Serie->setXValuesOrder(loNone);
    TGraf* ventana = grafico ? grafico->getVentana() : nullptr;
    // Without a graph or window the series belongs to no chart; it still accepts points but is not
    // drawn.
    Serie->setParentChart(ventana ? ventana->Chart1 : nullptr);
    Serie->setTitle(grafico ? grafico->getUnidadValor() : AnsiString());
    Serie->setActive(representacion.Visible);
    Serie->setColor(representacion.Color);
    TSeriesPointer* puntero = Serie->getPointer();
    puntero->setVisible(representacion.Puntos);
    puntero->setStyle(static_cast<TSeriesPointerStyle>(representacion.Estilo.EstiloPuntero));
    puntero->getPen()->setVisible(false);
    Serie->getLinePen()->setStyle(static_cast<TPenStyle>(representacion.Estilo.EstiloLinea));
    Serie->getLinePen()->setWidth(1);
    Serie->getMarks()->setVisible(representacion.Marcas);
}

void SerieGraficaDatos::setDatosSerie(VekGrafico* grafico, const TVekSerieDatos& datos) {
    if (!datos.X || !datos.Y || datos.Cantidad == 0) return;
    for (std::uint32_t i = 0; i < datos.Cantidad; ++i)
        Serie->AddXY(datos.X[i], datos.Y[i]);
    // The cast yields null for point graphs and for a null graph, so neither gets a closing point.
    const auto* series = dynamic_cast<const GraficoSeries*>(grafico);
    if (series && series->getCierraCurva()) Serie->AddXY(datos.X[0], datos.Y[0], "-");
}

void SerieGraficaDatos::AppendXY(double x, double y, const AnsiString& etiqueta) {
    Serie->AddXY(x, y, etiqueta);
}

// The chart numbers the points itself, which spaces the rows evenly whatever their frequency or
// stroke.
void SerieGraficaDatos::AppendY(double y, const AnsiString& etiqueta) {
    Serie->Add(y, etiqueta);
}

void SerieGraficaDatos::setVisible() {
    Serie->setActive(true);
}

void SerieGraficaDatos::setOculta() {
    Serie->setActive(false);
}

// Switches only the markers; the line stays as it is.
void SerieGraficaDatos::setPuntosOn() {
    Serie->getPointer()->setVisible(true);
}

void SerieGraficaDatos::setPuntosOff() {
    Serie->getPointer()->setVisible(false);
}

void SerieGraficaDatos::setColor(TColor color) {
    Serie->setColor(color);
}

TLineSeries* SerieGraficaDatos::getSerie() const {
    return Serie;
}
