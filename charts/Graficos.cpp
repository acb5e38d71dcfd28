/*
 * Manages the program's twenty graph windows, held in a table indexed by graph id and also in one
 * typed pointer per window. Windows are made once and hidden; after that the settings' mask and
 * the test kinds of the open files decide which are shown as MDI children. Titles, units and
 * scales are written to every chart through the same table. It also keeps a copy of one data set
 * and hands out slots that point at the live curve now being drawn. The slots point into the
 * windows' lists, so they are emptied before lists or windows go.
 */
#include "charts/Graficos.h"

#include "charts/GrafContEns.h"
#include "charts/GrafDebug.h"
#include "charts/GrafDispEns.h"
#include "charts/GrafDistribDisp.h"
#include "charts/GrafFpromvsV.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafFvsV.h"
#include "charts/GrafFvsVabs.h"
#include "charts/GrafFvsVaccel.h"
#include "charts/GrafFvsVdecel.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrafPyFvsT.h"
#include "charts/GrafRombo.h"
#include "charts/GrafTabla.h"
#include "charts/GrafTrack_FminvsFrec.h"
#include "charts/GrafTrav_FvsP.h"
#include "charts/GrafTrav_FvsPabs.h"
#include "charts/GrafTrav_KaccvsP.h"
#include "charts/GrafTrav_KvsP.h"
#include "charts/GrafVyFvsT.h"
#include "charts/ListaSeriesRt.h"
#include "charts/TextosGraficos.h"
#include "platform/tee/Chart.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "records/VistaArchivos.h"

#include <algorithm>
#include <functional>
#include <vector>

TGraficos* Graficos = nullptr;
TForm* VentanasGraficos[kCantVentanasGraficos] = {};

namespace {

// SistUnidades rows.
constexpr int kUniTiempo = 0;
constexpr int kUniFuerza = 1;
constexpr int kUniLongitud = 3;
constexpr int kUniVelocidad = 4;
constexpr int kUniFrecuencia = 5;
constexpr int kUniRigidez = 6;

constexpr int kIdTabla = 11;

// The order in which the windows are made.
constexpr int kOrdenCreacion[] = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Sets the window's typed global and returns the same object for the table, so both refer to one
// window.
template <class T> TForm* Crear(T*& puntero) {
    puntero = new T(Application);
    return puntero;
}

TForm* CrearVentana(int id) {
    switch (id) {
    case 0:
        return Crear(GrafDebug);
    case 1:
        return Crear(GrafPyFvsT);
    case 2:
        return Crear(GrafVyFvsT);
    case 3:
        return Crear(GrafFvsP);
    case 4:
        return Crear(GrafFvsV);
    case 5:
        return Crear(GrafFvsVabs);
    case 6:
        return Crear(GrafFvsVaccel);
    case 7:
        return Crear(GrafFvsVdecel);
    case 8:
        return Crear(GrafRombo);
    case 9:
        return Crear(GrafFpromvsV);
    case 10:
        return Crear(GrafFvsVp);
    case 11:
        return Crear(GrafTabla);
    case 12:
        return Crear(GrafTrav_FvsP);
    case 13:
        return Crear(GrafTrav_FvsPabs);
    case 14:
        return Crear(GrafTrav_KaccvsP);
    case 15:
        return Crear(GrafTrav_KvsP);
    case 16:
        return Crear(GrafTrack_FminvsFrec);
    case 17:
        return Crear(GrafContEns);
    case 18:
        return Crear(GrafDispEns);
    case 19:
        return Crear(GrafDistribDisp);
    default:
        return nullptr;
    }
}

// The windows are deleted through the table, which would leave these typed pointers dangling.
void OlvidarPunteros() {
    GrafDebug = nullptr;
    GrafPyFvsT = nullptr;
    GrafVyFvsT = nullptr;
    GrafFvsP = nullptr;
    GrafFvsV = nullptr;
    GrafFvsVabs = nullptr;
    GrafFvsVaccel = nullptr;
    GrafFvsVdecel = nullptr;
    GrafRombo = nullptr;
    GrafFpromvsV = nullptr;
    GrafFvsVp = nullptr;
    GrafTabla = nullptr;
    GrafTrav_FvsP = nullptr;
    GrafTrav_FvsPabs = nullptr;
    GrafTrav_KaccvsP = nullptr;
    GrafTrav_KvsP = nullptr;
    GrafTrack_FminvsFrec = nullptr;
    GrafContEns = nullptr;
    GrafDispEns = nullptr;
    GrafDistribDisp = nullptr;
}

// The charts of a window: window 8 has two; the table window none.
std::vector<TChart*> Charts(TForm* ventana) {
    // Casting a null pointer gives null, so an empty table entry falls through to the empty list
    // and callers need not test for it.
    if (auto* rombo = dynamic_cast<TGrafRombo*>(ventana)) return {rombo->Chart1, rombo->Chart2};
    if (auto* graf = dynamic_cast<TGraf*>(ventana)) return {graf->Chart1};
    if (auto* temporal = dynamic_cast<TGrafTemporal*>(ventana)) return {temporal->Chart1};
    return {};
}

int Sistema() {
    return Entorno && Entorno->Config.SistemaUnidades == 1 ? 1 : 0;
}

const AnsiString& Unidad(int fila) {
    // Rows are pairs, metric first: row 3 is at index 6 in metric units and at 7 in imperial ones.
    return SistUnidades[2 * fila + Sistema()];
}

AnsiString EntreCorchetes(int fila) {
    return Format("[%s]", Unidad(fila));
}

// "[mm] x10 - [kgf]": position or velocity share the left axis with force, multiplied by the plots.
AnsiString TituloCompartido(int fila, double metrico, double imperial) {
    // Five significant digits without trailing zeros: a factor of 10 is written "10".
    const AnsiString escala = FloatToStrF(Sistema() == 1 ? imperial : metrico, ffGeneral, 5, 0);
    return Format("[%s] x%s - [%s]", Unidad(fila), escala, Unidad(kUniFuerza));
}

// The quantity names of each window's charts, X first (rows of TextosLiterales).
const std::vector<int>& LineasTitulo(int id) {
    static const std::vector<int> lineas[kCantVentanasGraficos] = {
        {kLitTiempo, kLitFuerza, kLitVelocidad, kLitPosicion}, // 0
        {kLitTiempo, kLitFuerza, kLitPosicion},                // 1
        {kLitTiempo, kLitFuerza, kLitVelocidad},               // 2
        {kLitPosicion, kLitFuerza},                            // 3
        {kLitVelocidad, kLitFuerza},                           // 4
        {kLitVelocidad, kLitFuerza},                           // 5
        {kLitVelocidad, kLitFuerza},                           // 6
        {kLitVelocidad, kLitFuerza},                           // 7
        {kLitVelocidad, kLitFuerza},                           // 8
        {kLitVelocidad, kLitFuerza},                           // 9
        {kLitVelocidad, kLitFuerza},                           // 10
        {},                                                    // 11, the table: its caption only
        {kLitPosicion, kLitFuerza},                            // 12
        {kLitPosicion, kLitFuerza},                            // 13
        {kLitPosicion, kLitTasaAcumulada},                     // 14
        {kLitPosicion, kLitTasaFuerza},                        // 15
        {kLitFrecuencia, kLitFuerzaMinima},                    // 16
        {kLitTiempo, kLitConteo},                              // 17
        {kLitTiempo, kLitDesviacion},                          // 18
        {kLitDesviacion, kLitCantidad},                        // 19
    };
    // The id is not checked; it must lie between 0 and 19.
    return lineas[id];
}

// Each open file: the data of a top-level node of the main window's tree.
void ParaCadaArchivo(const std::function<void(TArchivo&)>& hacer) {
    TTreeView* arbol = VistaArchivos ? VistaArchivos->getTreeView() : nullptr;
    if (!arbol) return;
    // Only siblings of the first node are walked, so child nodes are never taken for files. The
    // next sibling is read after the callback returns, so the callback must not delete the node.
    for (TTreeNode* n = arbol->getItems()->getFirstNode(); n; n = n->getNextSibling())
        if (auto* archivo = static_cast<TArchivo*>(n->getData())) hacer(*archivo);
}

// The windows the open files' test kinds want, of those the options word offers.
std::uint32_t MascaraTipos() {
    // Without settings no option is on, so the mask stays 0 whatever files are open.
    const std::uint32_t opciones = Entorno ? Entorno->Config.Opciones : 0;
    std::uint32_t mascara = 0;
    ParaCadaArchivo([&](TArchivo& archivo) {
        switch (archivo.Config.TipoEnsayo) {
        case kEnsayoFrecuencia:
            // Bits 1 to 11: the dynamic charts and the table.
            if (opciones & kOpcEnsayoFrecuencia) mascara |= 0xFFE;
            break;
        case kEnsayoLineaProd:
            if (opciones & kOpcEnsayoLineaProd) mascara |= 0xFFE;
            break;
        case kEnsayoEstatico:
            // Bits 12 to 15, the windows of the static tests.
            if (opciones & kOpcEnsayoEstatico) mascara |= 0xF000;
            break;
        case kEnsayoCurvaPers:
            // Bits 1 and 2, the two charts against time.
            if (opciones & kOpcEnsayoCurvaPers) mascara |= 0x6;
            break;
        case kEnsayoFrecCarrera:
            // Bits 1 to 5 and bit 16, so these tests also bring up the chart against frequency.
            if (opciones & kOpcEnsayoFrecCarrera) mascara |= 0x1003E;
            break;
        default:
            break;
        }
    });
    return mascara;
}

bool Querida(int id, std::uint32_t habilitados, std::uint32_t tipos) {
    const std::uint32_t bit = 1u << id;
    if (!(habilitados & bit)) return false;
    // Window 0 and those from 17 on depend on the settings alone. The others also need an open
    // file that wants them: with only static files the mask is 0xF000, so window 14 (0x4000)
    // passes and window 4 (0x10) does not.
    return id == 0 || id >= 17 || (tipos & bit);
}

// The frame the windows are MDI children of: the main form, else the newest MDI frame.
TForm* Marco() {
    TForm* principal = Application->getMainForm();
    if (principal && principal->getFormStyle() == fsMDIForm) return principal;
    for (int i = Screen->getFormCount() - 1; i >= 0; --i)
        if (Screen->getForms(i)->getFormStyle() == fsMDIForm) return Screen->getForms(i);
    return nullptr;
}

// The axes that scale record k drives, in the order of the scales table.
std::vector<TChartAxis*> EjesDeEscala(int k) {
    std::vector<TChartAxis*> ejes;
    auto izquierdo = [&](int id) {
        // The two halves of window 8 have their force axes on the outer sides, so one scale must
        // reach the left axis of the first and the right axis of the second.
        if (id == 8) {
            if (GrafRombo)
                ejes.insert(ejes.end(),
                            {GrafRombo->Chart1->getLeftAxis(), GrafRombo->Chart2->getRightAxis()});
            return;
        }
        for (TChart* c : Charts(VentanasGraficos[id]))
            ejes.push_back(c->getLeftAxis());
    };
    auto abajo = [&](int id) {
        for (TChart* c : Charts(VentanasGraficos[id]))
            ejes.push_back(c->getBottomAxis());
    };
    // Records 0 to 3 serve the dynamic charts: left axes, then velocity, position and time below.
    // Records 4 to 7 serve the static ones: force, rate, position and absolute position. Windows
    // 16 to 19 belong to no record, so AplicarEscalas only undoes their zoom.
    switch (k) {
    case 0:
        for (int id = 1; id <= 10; ++id)
            izquierdo(id);
        break;
    case 1:
        for (int id = 4; id <= 10; ++id)
            abajo(id);
        break;
    case 2:
        abajo(3);
        break;
    case 3:
        abajo(1);
        abajo(2);
        break;
    case 4:
        izquierdo(12);
        izquierdo(13);
        break;
    case 5:
        izquierdo(14);
        izquierdo(15);
        break;
    case 6:
        abajo(12);
        abajo(14);
        abajo(15);
        break;
    case 7:
        abajo(13);
        break;
    default:
        break;
    }
    return ejes;
}

// A window's lists of live curves with their slots in SeriesTiempoReal, in increasing graph id, first
// list first.
struct TListaTiempoReal {
    int id;
    TListaSeriesRt* lista;
    int slot;
};

// The list is built anew on each call from the typed pointers, so it follows windows being made or
// destroyed; a missing window gives a null list, which callers must skip. Window 10 has no live
// curves.
std::vector<TListaTiempoReal> ListasTiempoReal() {
    return {
        {1, GrafPyFvsT ? GrafPyFvsT->SeriesRtPosicion : nullptr, 0},
        {1, GrafPyFvsT ? GrafPyFvsT->SeriesRtFuerza : nullptr, 1},
        {2, GrafVyFvsT ? GrafVyFvsT->SeriesRtVelocidad : nullptr, 2},
        {2, GrafVyFvsT ? GrafVyFvsT->SeriesRtFuerza : nullptr, 3},
        {3, GrafFvsP ? GrafFvsP->SeriesRtFuerza : nullptr, 4},
        {4, GrafFvsV ? GrafFvsV->SeriesRtFuerza : nullptr, 5},
        {5, GrafFvsVabs ? GrafFvsVabs->SeriesRtFuerza : nullptr, 6},
        {6, GrafFvsVaccel ? GrafFvsVaccel->SeriesRtFuerza : nullptr, 7},
        {7, GrafFvsVdecel ? GrafFvsVdecel->SeriesRtFuerza : nullptr, 8},
        {8, GrafRombo ? GrafRombo->SeriesRtAccel : nullptr, 9},
        {8, GrafRombo ? GrafRombo->SeriesRtDecel : nullptr, 10},
        {9, GrafFpromvsV ? GrafFpromvsV->SeriesRtFuerza : nullptr, 11},
    };
}

} // namespace

TGraficos::TGraficos() = default;

TGraficos::~TGraficos() = default;

// ---- the windows ----

void TGraficos::CrearVentanas() {
    // Table entries are overwritten without being deleted, so DestruirVentanas must run before a
    // second call.
    for (int id : kOrdenCreacion) {
        TForm* ventana = CrearVentana(id);
        VentanasGraficos[id] = ventana;
        // The style changes before hiding because the VCL refuses to hide an MDI child. A hidden
        // normal window is the state from which ActualizarVentanasVisibles later shows it.
        ventana->setFormStyle(fsNormal);
        ventana->setVisible(false);
        if (id == kIdTabla) GrafTabla->AplicarAnchoColumnas();
    }
}

void TGraficos::DestruirVentanas() {
    // The slots point at series inside the windows, so they are emptied before those are deleted.
    SeriesTiempoReal.fill(nullptr);
    for (TForm*& ventana : VentanasGraficos) {
        delete ventana;
        ventana = nullptr;
    }
    // Must follow the loop, as the typed pointers still name the deleted windows until then.
    OlvidarPunteros();
}

void TGraficos::ActualizarIdioma() {
    // Only a setting of 0 picks the first block of names; any other value, or no settings, picks
    // the second.
    const int idioma = Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
    for (int id = 0; id < kCantVentanasGraficos; ++id) {
        TForm* ventana = VentanasGraficos[id];
        if (!ventana) continue;
        // Names lie in one block per language: window 4 is entry 4 of the first block, or entry
        // kCantNombresGraficos + 4 in the second.
        ventana->setCaption(NombresGraficos[kCantNombresGraficos * idioma + id]);
        for (TChart* chart : Charts(ventana)) {
            TStrings* lineas = chart->getTitle()->getText();
            lineas->Clear();
            for (int fila : LineasTitulo(id))
                lineas->Add(LiteralGrafico(fila));
        }
    }
}

bool TGraficos::ActualizarVentanasVisibles() {
    // Without settings no window is enabled, so all that are showing get hidden.
    const std::uint32_t habilitados = Entorno ? Entorno->Config.MascaraGraficos : 0;
    const std::uint32_t tipos = MascaraTipos();
    bool cambio = false;
    for (int id = 0; id < kCantVentanasGraficos; ++id) {
        TForm* ventana = VentanasGraficos[id];
        if (!ventana) continue;
        const bool querida = Querida(id, habilitados, tipos);
        // Only a difference between wanted and shown is acted on, so a window that stays open
        // keeps its place and state.
        if (querida && !ventana->getVisible()) {
            // A child hidden by other means is shown again as it is.
            if (ventana->getFormStyle() == fsMDIChild)
                ventana->Show();
            else
                ventana->setFormStyle(fsMDIChild);
            cambio = true;
        } else if (!querida && ventana->getVisible()) {
            // Rows are only added while the table is shown, so they are dropped with it and the
            // cycles forget them.
            if (id == kIdTabla) GrafTabla->BorrarFilas();
            // Leaving the MDI style first is what allows the window to be hidden at all.
            ventana->setFormStyle(fsNormal);
            ventana->setVisible(false);
            cambio = true;
        }
    }
    // Tiling only after a change keeps the user's own layout when nothing opened or closed.
    if (cambio) OrdenarVentanas();
    return cambio;
}

void TGraficos::OrdenarVentanas() {
    // Going from the highest id down leaves the lowest visible one in front, and the windows are
    // tiled from that stacking order.
    for (int id = kCantVentanasGraficos - 1; id >= 0; --id) {
        TForm* ventana = VentanasGraficos[id];
        if (!ventana || !ventana->getVisible()) continue;
        ventana->Show();
        ventana->BringToFront();
    }
    if (TForm* marco = Marco()) marco->Tile();
}

// ---- axes and scales ----

void TGraficos::ActualizarTitulosEjes() {
    struct TTitulos {
        int id;
        AnsiString vertical, horizontal;
    };
    const AnsiString fuerza = EntreCorchetes(kUniFuerza), longitud = EntreCorchetes(kUniLongitud),
                     velocidad = EntreCorchetes(kUniVelocidad), segundos = EntreCorchetes(kUniTiempo),
                     rigidez = EntreCorchetes(kUniRigidez), porcentaje = "[%]";
    // Window 11 is missing because the table has no chart; its units go into the column captions
    // below. Window 0 gets no axis titles here.
    const TTitulos titulos[] = {
        {1, TituloCompartido(kUniLongitud, 10, 100), segundos},
        {2, TituloCompartido(kUniVelocidad, 1, 10), segundos},
        {3, fuerza, longitud},
        {4, fuerza, velocidad},
        {5, fuerza, velocidad},
        {6, fuerza, velocidad},
        {7, fuerza, velocidad},
        {8, fuerza, velocidad},
        {9, fuerza, velocidad},
        {10, fuerza, velocidad},
        {12, fuerza, longitud},
        {13, fuerza, longitud},
        {14, rigidez, longitud},
        {15, rigidez, longitud},
        {16, porcentaje, EntreCorchetes(kUniFrecuencia)},
        {17, LiteralGrafico(kLitConteo), segundos},
        {18, porcentaje, segundos},
        {19, LiteralGrafico(kLitCantidad), Format("%s [%%]", LiteralGrafico(kLitDesviacion))},
    };
    for (const TTitulos& t : titulos)
        for (TChart* chart : Charts(VentanasGraficos[t.id])) {
            // The right half of window 8 reads its forces on the right.
            TChartAxis* vertical =
                GrafRombo && chart == GrafRombo->Chart2 ? chart->getRightAxis() : chart->getLeftAxis();
            // Both halves of window 8 get the same force title, each on its outer axis.
            vertical->getTitle()->setCaption(t.vertical);
            chart->getBottomAxis()->getTitle()->setCaption(t.horizontal);
        }
    if (GrafTabla) GrafTabla->ActualizarTitulosColumnas();
    // The files' series come before the range calls below, because those measure the curves on the
    // charts.
    ParaCadaArchivo([](TArchivo& archivo) { archivo.CrearSeries(); });
    if (GrafRombo) GrafRombo->IgualarRangos();
    if (GrafTrav_KvsP) GrafTrav_KvsP->ExpandirRango();
    if (GrafTrav_KaccvsP) GrafTrav_KaccvsP->ExpandirRango();
    // This empties the live slots too, so live drawing needs a new IniciarSeriesTiempoReal after a
    // change of titles.
    BorrarSeriesTiempoReal();
}

void TGraficos::ActualizarResumenes() {
    ParaCadaArchivo([](TArchivo& archivo) { archivo.ActualizarGraficosResumen(); });
}

void TGraficos::AplicarEscalas() {
    // Any zoom is undone first so that it does not stay over the scales set below. Window 0 is
    // left alone.
    for (int id = 1; id < kCantVentanasGraficos; ++id)
        if (id != kIdTabla)
            for (TChart* chart : Charts(VentanasGraficos[id]))
                chart->UndoZoom();
    if (!Entorno) return;
    for (int k = 0; k < kCantEscalas; ++k) {
        const TEscalaEje& e = Entorno->Config.Escalas[k];
        for (TChartAxis* eje : EjesDeEscala(k)) {
            // Range and step have separate flags: an axis may have fixed ends and still choose its
            // own step.
            if (e.Flags & kEscalaAutoMinMax)
                eje->setAutomatic(true);
            else
                eje->SetMinMax(e.Minimo, e.Maximo);
            if (e.Flags & kEscalaAutoPaso) {
                // An increment of 0 lets the chart choose the step, and a 10 percent gap keeps
                // labels from touching.
                eje->setLabelsSeparation(10);
                eje->setIncrement(0);
            } else {
                // A gap of 0 turns off the thinning of labels, so each step of a fixed scale gets
                // its label even where they crowd.
                eje->setLabelsSeparation(0);
                eje->setIncrement(e.Paso);
            }
        }
    }
}

// ---- the data set ----

void TGraficos::setDatos(const float* posicion, const float* velocidad, const float* fuerza,
                         const float* tiempo, double inicio, double periodo, std::int32_t cantidad) {
    // The old arrays are freed before copying, so the arguments must not point into this object's
    // own data.
    BorrarDatos();
    // A negative count is taken as 0, which makes the copies empty.
    NumDatos = std::max<std::int32_t>(cantidad, 0);
    auto copiar = [this](const float* origen) {
        // A quantity that was not given stays null, so readers must test each array and not only
        // NumDatos.
        if (!origen) return std::unique_ptr<float[]>();
        auto copia = std::make_unique<float[]>(static_cast<std::size_t>(NumDatos));
        std::copy(origen, origen + NumDatos, copia.get());
        return copia;
    };
    DatosPosicion = copiar(posicion);
    DatosVelocidad = copiar(velocidad);
    DatosFuerza = copiar(fuerza);
    DatosTiempo = copiar(tiempo);
    // Both stay 0 when there is no velocity or no sample, so they index a real sample only if
    // NumDatos is above 0.
    IdxVelMax = IdxVelMin = 0;
    if (velocidad)
        for (std::int32_t i = 0; i < NumDatos; ++i) {
            // The strict comparison keeps the first of equal values: for 1, 3, 3, -2 the maximum
            // is at 1 and the minimum at 3.
            if (velocidad[IdxVelMax] < velocidad[i]) IdxVelMax = i;
            if (velocidad[IdxVelMin] > velocidad[i]) IdxVelMin = i;
        }
    // Times are worked out only when none were given and there is a period; otherwise a missing
    // time array stays null. Each is computed from its index, so rounding does not build up: start
    // 0 and period 0.002 put sample 500 at 1.0.
    if (!tiempo && periodo != 0) {
        DatosTiempo = std::make_unique<float[]>(static_cast<std::size_t>(NumDatos));
        for (std::int32_t i = 0; i < NumDatos; ++i)
            DatosTiempo[i] = static_cast<float>(static_cast<long double>(i) * periodo + inicio);
    }
}

void TGraficos::BorrarDatos() {
    DatosPosicion.reset();
    DatosVelocidad.reset();
    DatosFuerza.reset();
    DatosTiempo.reset();
    // IdxVelMax and IdxVelMin keep their last values; a count of 0 tells that no data stands
    // behind them.
    NumDatos = 0;
}

// ---- live curves ----

void TGraficos::IniciarSeriesTiempoReal() {
    if (!Entorno) return;
    // A window gets a live curve only if it is enabled both as a graph and for real time.
    const std::uint32_t mascara = Entorno->Config.MascaraGraficos & Entorno->Config.MascaraTiempoReal;
    // A count below 1 keeps one curve.
    const int limite = std::max(1, Entorno->Config.CiclosTiempoReal);
    for (const TListaTiempoReal& l : ListasTiempoReal()) {
        if (!l.lista || !(mascara & (1u << l.id))) continue;
        // Room is made before adding, so the limit includes the new curve: with a limit of 3 and 3
        // curves present, the oldest goes and the count is 3 again.
        while (l.lista->getCantidad() >= limite)
            l.lista->BorrarMasVieja();
        SeriesTiempoReal[static_cast<std::size_t>(l.slot)] = l.lista->AgregarSerie();
    }
}

void TGraficos::BorrarSeriesTiempoReal() {
    // The slots are emptied before the lists delete the series they point at.
    SeriesTiempoReal.fill(nullptr);
    for (const TListaTiempoReal& l : ListasTiempoReal())
        if (l.lista) l.lista->Borrar();
}

TChartSeries* TGraficos::getSerieTiempoReal(int slot) const {
    // Null for an index out of range and also for a slot with no live curve, so the caller must
    // test the result.
    return slot >= 0 && slot < kCantSeriesTiempoReal ? SeriesTiempoReal[static_cast<std::size_t>(slot)]
                                                     : nullptr;
}
