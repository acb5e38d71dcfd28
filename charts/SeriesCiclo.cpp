/*
 * Turns the samples of a cycle into chart series, kept in two groups on the cycle: one with a
 * series per slot of a fixed table, the other with whatever the graph library plots.
 * CrearSeriesCiclo fixes the order: empty slot series first, then the samples handed to the shared
 * Graficos, then the library's plots, and last the slots filled through Graficos. The summary
 * curves of a test and of a file are built separately, from the cycles' stored speed indexes and
 * from the tests' results.
 */
#include "charts/SeriesCiclo.h"

#include "charts/GrafContEns.h"
#include "charts/GrafDispEns.h"
#include "charts/GrafDistribDisp.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrafRombo.h"
#include "charts/Graficos.h"
#include "charts/GrupoSeries.h"
#include "charts/SeriesLibreria.h"
#include "charts/TextosGraficos.h"
#include "charts/TrazadosCiclo.h"
#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Histograma.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A row's index is the slot number under which its series is stored in the group. The id is at
// once an index into VentanasGraficos and a bit number in the graph masks.
struct TSlotCiclo {
    int id;
    int literal;        // TextosLiterales row of the title
    bool ancha = false; // two-pixel line
};

// The row order is a contract with LlenarSlots, which addresses slots by literal number: a row
// moved here would send its samples to another graph. Ids may repeat, as in slots 0 and 1, which
// share one chart.
constexpr TSlotCiclo kSlots[kCantSlotsCiclo] = {
    {1, kLitPosicion},    {1, kLitFuerza, true}, {2, kLitVelocidad},      {2, kLitFuerza, true},
    {3, kLitFuerza},      {4, kLitFuerza},       {5, kLitFuerza},         {6, kLitFuerza},
    {7, kLitFuerza},      {8, kLitFuerza},       {8, kLitFuerza},         {9, kLitFuerza},
    {12, kLitFuerza},     {13, kLitFuerza},      {14, kLitTasaAcumulada}, {14, kLitTasaAcumulada},
    {15, kLitTasaFuerza}, {15, kLitTasaFuerza},  {16, kLitFuerza},
};

constexpr int kSlotDecelRombo = 10;
constexpr int kSlotFuerzaMinima = 18;

// VariantesRigidez bits of the rate-of-force kinds.
constexpr std::uint32_t kRigidezAccFiltrada = 0x1;
constexpr std::uint32_t kRigidezAcc = 0x2;
constexpr std::uint32_t kRigidezLocalFiltrada = 0x4;
constexpr std::uint32_t kRigidezLocal = 0x8;

// Graph 8 is the one whose two slots lie on different charts: slot 9 takes Chart1 like the others,
// slot 10 takes Chart2. A window that does not exist gives nullptr, and the slot then gets no
// series.
TChart* ChartDeSlot(int slot) {
    if (slot == kSlotDecelRombo) return GrafRombo ? GrafRombo->Chart2 : nullptr;
    auto* graf = dynamic_cast<TGraf*>(VentanasGraficos[kSlots[slot].id]);
    return graf ? graf->Chart1 : nullptr;
}

// Without an Entorno the field reads as 0, which means no graph enabled and no stiffness variant
// chosen.
std::uint32_t Config(std::uint32_t TConfigEntorno::*campo) {
    return Entorno ? Entorno->Config.*campo : 0;
}

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

// The per-kind slots of the graph ids in mascara, from the graph manager's current data set.
void LlenarSlots(const TGrupoSeries& grupo, std::uint32_t mascara, double offsetPosicion, double offsetFuerza,
                 double divisor) {
    // Dereferenced without a test, so the caller must have checked Graficos and given it the
    // cycle's samples.
    TGraficos& g = *Graficos;
    auto s = [&](int slot) -> TChartSeries* { return grupo.getSerie(slot); };
    // k is a graph id, not a slot: a mascara of 0x102 has bits 1 and 8 set and fills slots 0, 1, 9
    // and 10.
    auto id = [&](int k) { return (mascara >> k) & 1u; };
    // These bits choose which curves get points, not which series exist. A value of 0x3 fills
    // slots 14 and 15 and leaves any series in slots 16 and 17 empty.
    const std::uint32_t rigidez = Config(&TConfigEntorno::VariantesRigidez);
    if (id(1)) {
        g.GraficarPosicionVsTiempo(s(0));
        g.GraficarFuerzaVsTiempo(s(1));
    }
    if (id(2)) {
        g.GraficarVelocidadVsTiempo(s(2));
        g.GraficarFuerzaVsTiempo(s(3));
    }
    if (id(3)) g.GraficarFuerzaVsPosicion(s(4));
    if (id(4)) g.GraficarFuerzaVsVelocidad(s(5));
    if (id(5)) g.GraficarFuerzaVsVelocidadAbs(s(6));
    if (id(6)) g.GraficarFuerzaVsVelocidadAccel(s(7));
    if (id(7)) g.GraficarFuerzaVsVelocidadDecel(s(8));
    if (id(8)) {
        g.GraficarFuerzaVsVelocidadAccel(s(9));
        g.GraficarFuerzaVsVelocidadDecel(s(10));
    }
    if (id(9)) g.GraficarFuerzaPromVsVelocidad(s(11));
    if (id(12)) g.GraficarTravFuerzaVsPosicion(s(12), offsetPosicion, offsetFuerza);
    if (id(13)) g.GraficarTravFuerzaVsPosicionAbs(s(13));
    if (id(14)) {
        if (rigidez & kRigidezAcc) g.GraficarTravKaccVsPosicion(s(14), offsetPosicion);
        if (rigidez & kRigidezAccFiltrada) g.GraficarTravKaccFiltradaVsPosicion(s(15), offsetPosicion);
    }
    if (id(15)) {
        if (rigidez & kRigidezLocal) g.GraficarTravKVsPosicion(s(16), offsetPosicion);
        if (rigidez & kRigidezLocalFiltrada) g.GraficarTravKFiltradaVsPosicion(s(17), offsetPosicion);
    }
    if (id(16)) g.GraficarTrackFminVsFrecuencia(s(18), divisor);
}

// Only the curve tests' cycles belong to steps; the others reach the library with -1, so its point-per-test
// graphs leave them out (their stored step of 0 would make a column of meaningless points).
std::int32_t PasoParaLibreria(const TCiclado& ciclo) {
    // A cycle without a test also counts as having no step.
    const TEnsayo* e = ciclo.getEnsayo();
    const bool conPasos =
        e && (e->Config.TipoEnsayo == kEnsayoCurvaPers || e->Config.TipoEnsayo == kEnsayoFrecCarrera);
    return conPasos ? ciclo.getNumPaso() : -1;
}

void PlotearEnLibreria(TCiclado& ciclo, TColor color, bool puntos, const double offsets[4],
                       bool offsetsLibreria) {
    // The old group is released before plotting starts, so the cycle does not hold old and new
    // library curves together.
    ciclo.SeriesLibreria.reset();
    auto grupo = std::make_unique<TSeriesLibreria>();
    const int n = ciclo.Info.CantMuestras;
    // Position, force, external sensor and time, shifted in copies when the library is to see the offsets.
    const float* canales[4] = {ciclo.getPosicion(), ciclo.getFuerza(), ciclo.getSensorExterno(),
                               ciclo.getTiempo()};
    // The shifted copies live until this method returns, so the pointers put in the map must not
    // be used after it.
    std::vector<float> copias[4];
    float* datos[4] = {};
    for (int k = 0; k < 4; ++k) {
        // A missing channel, or a cycle without samples, leaves its pointer null, and the loop
        // below then keeps its key out of the map.
        if (!canales[k] || n <= 0) continue;
        if (offsetsLibreria) {
            copias[k].resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                copias[k][i] = static_cast<float>(canales[k][i] + offsets[k]);
            datos[k] = copias[k].data();
        } else {
            datos[k] = const_cast<float*>(canales[k]); // the library only reads
        }
    }
    MapaMediciones mapa;
    static const char* const kClaves[4] = {"Posicion", "Fuerza", "SensorExterno", "Tiempo"};
    for (int k = 0; k < 4; ++k)
        if (datos[k]) mapa[kClaves[k]] = datos[k];
    // Velocity has no offset of its own, so it goes in as measured even when the other channels
    // are shifted.
    if (ciclo.getVelocidad() && n > 0) mapa["Velocidad"] = const_cast<float*>(ciclo.getVelocidad());

    // A copy, so that replacing the step number with -1 for the library leaves the cycle's own
    // record unchanged.
    TInfoCic info = ciclo.Info;
    info.NumPaso = PasoParaLibreria(ciclo);
    // With no factory the group stays empty but is still stored below.
    if (VekGrafFactory* fabrica = VekGrafFactory::getInstance(nullptr, nullptr)) {
        const AnsiString nombre = ciclo.getEnsayo() ? ciclo.getEnsayo()->getNombre() : AnsiString();
        fabrica->PlotearGraficosHabilitados(mapa, static_cast<std::uint32_t>(std::max(n, 0)), color,
                                            grupo->Series, nombre, info.NumPaso, &info);
    }
    // Applied after plotting, since the library is given grupo->Series to fill and the settings
    // are meant for those curves.
    grupo->setVisible(ciclo.getVisible());
    grupo->setPuntos(puntos);
    grupo->setColor(color);
    ciclo.SeriesLibreria = std::move(grupo);
}

// Plots speed without its sign, so both directions of travel lie to the right of zero while the
// force keeps its sign: -0.3 and -120 give (0.3, -120) when the units are not imperial. The caller
// must have checked i and both channels.
void PuntoVelocidadFuerza(TCustomSeries* serie, const TCiclado& c, int i) {
    const long double l = Imperial() ? trazados::kFactorLongitud : 1,
                      k = Imperial() ? trazados::kFactorFuerza : 1;
    serie->AddXY(static_cast<double>(std::fabs(c.getVelocidad()[i]) * l),
                 static_cast<double>(c.getFuerza()[i] * k));
}

} // namespace

// Several slots can give the same id: 9 and 10 both give 8. Slots outside the table give -1.
int IdGraficoSlot(int slot) {
    return slot >= 0 && slot < kCantSlotsCiclo ? kSlots[slot].id : -1;
}

// Makes the series without points; LlenarSlots adds them later. A slot whose graph is disabled or
// whose chart is missing is passed over, but the group is always stored, even with no series in
// it.
void CrearSeriesPorTipo(TCiclado& ciclo, TColor color, bool puntos) {
    ciclo.SeriesPorTipo.reset();
    auto grupo = std::make_unique<TGrupoSeries>(kCantSlotsCiclo);
    const std::uint32_t habilitados = Config(&TConfigEntorno::MascaraGraficos);
    for (int slot = 0; slot < kCantSlotsCiclo; ++slot) {
        // The settings' mask decides which series exist, while the mascara of CrearSeriesCiclo
        // decides which are filled. Here 0x100 lets through slots 9 and 10.
        if (!((habilitados >> kSlots[slot].id) & 1u)) continue;
        TChart* chart = ChartDeSlot(slot);
        if (!chart) continue;
        // The minimum-force curve asks for points whatever puntos says.
        const bool fijos = slot == kSlotFuerzaMinima;
        TCustomSeries* serie = NuevaSerieLinea(chart, LiteralGrafico(kSlots[slot].literal), color,
                                               ciclo.getVisible(), puntos || fijos);
        if (kSlots[slot].ancha) serie->getLinePen()->setWidth(2);
        if (slot == kSlotDecelRombo) serie->setVertAxis(aRightAxis);
        grupo->Poner(slot, serie, chart, fijos);
    }
    ciclo.SeriesPorTipo = std::move(grupo);
}

// The position and force offsets always reach the slots; offsetsLibreria governs only whether the
// library sees shifted data. The sensor and time offsets are used by the library alone, and
// divisor only by graph 16.
void CrearSeriesCiclo(TCiclado& ciclo, std::uint32_t mascara, TColor color, bool puntos,
                      double offsetPosicion, double offsetFuerza, double offsetSensorExterno,
                      double offsetTiempo, bool offsetsLibreria, double divisor) {
    CrearSeriesPorTipo(ciclo, color, puntos);
    // LlenarSlots passes Graficos little more than the target series, so the shared object must be
    // set to this cycle first, or the curves would come from the data set before it.
    if (Graficos)
        Graficos->setDatos(ciclo.getPosicion(), ciclo.getVelocidad(), ciclo.getFuerza(), nullptr,
                           ciclo.Info.TiempoInicio, ciclo.Info.PeriodoMuestreo, ciclo.Info.CantMuestras);
    const double offsets[4] = {offsetPosicion, offsetFuerza, offsetSensorExterno, offsetTiempo};
    PlotearEnLibreria(ciclo, color, puntos, offsets, offsetsLibreria);
    // The cast holds because CrearSeriesPorTipo has just stored a TGrupoSeries there.
    if (Graficos)
        LlenarSlots(static_cast<const TGrupoSeries&>(*ciclo.SeriesPorTipo), mascara, offsetPosicion,
                    offsetFuerza, divisor);
}

// Draws two curves of force against speed for the test, one from each cycle's IdxVelMax sample and
// one from its IdxVelMin sample. Without the window, the old curves are dropped and none replace
// them.
void CrearSeriesResumenEnsayo(TEnsayo& ensayo) {
    ensayo.SeriesResumen.reset();
    if (!GrafFvsVp) return;
    TChart* chart = GrafFvsVp->Chart1;
    // A single cycle adds at most one point to each curve, so points are requested even if the
    // test has them off.
    const bool puntos = ensayo.getCantCiclados() == 1 || ensayo.getPuntos();
    auto grupo = std::make_unique<TGrupoSeries>(2);
    TCustomSeries* series[2];
    for (int k = 0; k < 2; ++k) {
        series[k] = NuevaSerieLinea(chart, LiteralGrafico(kLitFuerza), ensayo.getColor(), ensayo.getVisible(),
                                    puntos);
        // Both curves start at the origin, so three usable cycles give four points each.
        series[k]->AddXY(0, 0);
        grupo->Poner(k, series[k], chart);
    }
    for (int i = 0; i < ensayo.getCantCiclados(); ++i) {
        const TCiclado& c = *ensayo.getCiclado(i);
        const int n = c.Info.CantMuestras;
        // A cycle lacking either channel adds nothing, but the others are still plotted.
        if (!c.getVelocidad() || !c.getFuerza()) continue;
        // The indexes come from the file: one outside the samples is skipped, not read.
        if (c.Info.IdxVelMax >= 0 && c.Info.IdxVelMax < n)
            PuntoVelocidadFuerza(series[0], c, c.Info.IdxVelMax);
        if (c.Info.IdxVelMin >= 0 && c.Info.IdxVelMin < n)
            PuntoVelocidadFuerza(series[1], c, c.Info.IdxVelMin);
    }
    ensayo.SeriesResumen = std::move(grupo);
}

// Builds up to three summaries of the file, each only if its window exists: the running count of
// tests, their deviation by date, and the distribution of those deviations.
void CrearGraficosResumenArchivo(TArchivo& archivo) {
    const auto& ensayos = archivo.getEnsayos();
    const bool puntos = ensayos.size() == 1 || archivo.getPuntos();
    auto linea = [&](TChart* chart, int literal) {
        TCustomSeries* s =
            NuevaSerieLinea(chart, LiteralGrafico(literal), archivo.getColor(), archivo.getVisible(), puntos);
        s->setHorizAxis(aBothHorizAxis);
        return s;
    };
    auto grupo = [](TCustomSeries* s, TChart* chart) {
        auto g = std::make_unique<TGrupoSeries>(1);
        g->Poner(0, s, chart);
        return g;
    };
    if (GrafContEns) {
        TCustomSeries* s = linea(GrafContEns->Chart1, kLitConteo);
        // The count runs in the list's order: three tests are plotted at heights 1, 2 and 3, each
        // at its own date.
        int k = 0;
        for (const auto& e : ensayos)
            s->AddXY(e->Info.FechaHora, ++k);
        archivo.SerieConteo = grupo(s, GrafContEns->Chart1);
    }
    // Worked out once for both charts below, in the order of ensayos, so index i means the same
    // test in both lists.
    std::vector<double> desviaciones;
    for (const auto& e : ensayos)
        desviaciones.push_back(DesviacionResumen(e->Info));
    if (GrafDispEns) {
        TCustomSeries* s = linea(GrafDispEns->Chart1, kLitDesviacion);
        // The deviations are fractions and the chart shows percentages: 0.05 is plotted as 5.
        for (size_t i = 0; i < ensayos.size(); ++i)
            s->AddXY(ensayos[i]->Info.FechaHora, 100 * desviaciones[i]);
        archivo.SerieDesviacion = grupo(s, GrafDispEns->Chart1);
    }
    if (GrafDistribDisp) {
        TChart* chart = GrafDistribDisp->Chart1;
        // Built by hand because linea makes line series and this chart needs a filled area. It has
        // no owner, like the live curves, and is handed to a one-series group.
        auto* s = new TAreaSeries(nullptr);
        s->setXValuesOrder(loNone);
        s->setParentChart(chart);
        s->setTitle(LiteralGrafico(kLitCantidad));
        s->setColor(archivo.getColor());
        s->setActive(archivo.getVisible());
        s->getLinePen()->setStyle(psDot);
        // The class width falls back to 0.01 without an Entorno. The deviations go in as
        // fractions, not multiplied by 100 as for the chart above.
        const double ancho = Entorno ? Entorno->Config.ResolucionHistograma : 0.01;
        for (const TPuntoHistograma& p : PuntosHistograma(desviaciones, ancho))
            s->AddXY(p.DesviacionPorc, p.Cantidad);
        archivo.SerieHistograma = grupo(s, chart);
    }
}
