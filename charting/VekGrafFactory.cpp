/*
 * Creates the library's graph objects from their type names, keeps them in Graficos and drives
 * them as a group. Calls depend on order: CrearGraficos fills the list that the toolbar and check
 * box methods walk, and setButtonsToolBar must supply the bar before PoblarToolBarBotonesVisibles
 * puts buttons on it. Measurements and tests are passed on to enabled graphs, while repainting
 * goes through the whole list. A click on a button or box finds its graph again through the
 * control's name, so those names act as keys. The single factory is held by TEstadoBiblioteca.
 */
#include "charting/EstadoBiblioteca.h"
#include "charting/GraficosPuntuales.h"
#include "charting/Tessaro.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"

#include <cstring>
#include <functional>

namespace {

constexpr int kLadoImagen = 16;
constexpr int kLadoBoton = 22;
// Check boxes: rows 14, 16, 18 ... at (row + 1) x 12 pixels.
constexpr int kPrimeraFilaCaja = 14;
// Boxes sit two rows apart, so their tops fall at 180, 204, 228 and so on, 24 pixels from one to
// the next.
constexpr int kPasoFilaCaja = 2;
constexpr int kAltoFilaCaja = 12;
constexpr int kAnchoCaja = 362;
constexpr int kIzquierdaCaja = 8;

// The order here becomes the order of Graficos, and so of the pictures, buttons and check boxes.
// Each name has to match an entry of Tipos() exactly; CrearGraficos skips one that does not.
const char* const kTiposSoportados[] = {
    "Fuerza_Vs_Posicion_Produccion",
    "Capacidad_de_traccion",
    "Capacidad_de_respuesta",
    "Variacion_de_altura",
    "Velocidades_maximas",
    "Fuerza_Vs_Extension",
    "Velocidad_Vs_Posicion",
    "Fuerza_Vs_Tiempo",
    "Velocidad_Vs_Tiempo",
    "Posicion_Vs_Tiempo",
    "SensorExterno_Posicion_Vs_Tiempo",
};

struct Tipo {
    const char* nombre;
    // Each call makes a new graph and hands it over as a raw pointer.
    std::function<VekGrafico*()> crear;
};

// T must derive from VekGrafico and have a default constructor. The lambda captures nothing, as
// the type is fixed by the template argument.
template <class T> Tipo Crea(const char* nombre) {
    return {nombre, [] { return static_cast<VekGrafico*>(new T()); }};
}

// Holds more types than kTiposSoportados: VekFactoryMethod can make Fuerza_Vs_Velocidad, for
// example, though CrearGraficos does not ask for it. The table is built at the first call, so it
// does not depend on the start-up order of other globals.
const std::vector<Tipo>& Tipos() {
    static const std::vector<Tipo> tipos = {
        Crea<VekGrafFuerzaVsVelocidad>("Fuerza_Vs_Velocidad"),
        Crea<VekGrafFuerzaVsPosicion>("Fuerza_Vs_Posicion"),
        Crea<VekGrafPosicionFuerzaVsTiempo>("Posicion_Fuerza_Vs_Tiempo"),
        Crea<VekGrafVelocidadFuerzaVsTiempo>("Velocidad_Fuerza_Vs_Tiempo"),
        Crea<GrafTraversaFuerzaVsSensorAnalogico>("Fuerza_Vs_Extension"),
        Crea<FuerzaVsTiempoDinamico>("Fuerza_Vs_Tiempo"),
        Crea<PosicionVsTiempoDinamico>("Posicion_Vs_Tiempo"),
        Crea<VelocidadVsTiempoDinamico>("Velocidad_Vs_Tiempo"),
        Crea<VelocidadVsPosicionDinamico>("Velocidad_Vs_Posicion"),
        Crea<SensorexternoPosicionVsTiempoDinamico>("SensorExterno_Posicion_Vs_Tiempo"),
        Crea<GrafAmortFuerzaVsPosicion_Produccion>("Fuerza_Vs_Posicion_Produccion"),
        Crea<GrafAmortFuerzaVsVelocidadPico>("Fuerza_Vs_VelocidadPico"),
        Crea<GrafCapacidadDeTraccion>("Capacidad_de_traccion"),
        Crea<GrafPostRigCapacidadDeRespuesta>("Capacidad_de_respuesta"),
        Crea<GrafPostRigVariacionDeAltura>("Variacion_de_altura"),
        Crea<GrafPostRigVelocidadesMaximas>("Velocidades_maximas"),
    };
    return tipos;
}

// A settings name of at most 40 characters, with or without its terminator.
AnsiString NombreDeCampo(const char* campo) {
    return AnsiString(campo, strnlen(campo, kLargoNombreGraficoLib));
}

} // namespace

VekGrafFactory::VekGrafFactory() {
    MapaMagnitudes = {
        {"Fuerza", "[Kgf]"},     {"Posicion", "[mm]"}, {"SensorExterno", "[mm]"},
        {"Velocidad", "[mm/s]"}, {"Tiempo", "[s]"},
    };
    // Application owns the image list, which is why the destructor does not delete it.
    Imagenes = new TImageList(Application);
    Imagenes->setHeight(kLadoImagen);
    Imagenes->setWidth(kLadoImagen);
    TEstadoBiblioteca::VigilarImagenes(Imagenes);
    for (const char* tipo : kTiposSoportados)
        TiposSoportados.push_back(tipo);
}

VekGrafFactory::~VekGrafFactory() = default;

VekGrafFactory* VekGrafFactory::getInstance(TApplication*, TForm* principal) {
    // Once a factory exists it is returned as it is and principal is ignored; only the first call
    // uses the form.
    if (VekGrafFactory* fabrica = TEstadoBiblioteca::Fabrica()) return fabrica;
    return TEstadoBiblioteca::Iniciar(principal);
}

// Exact comparison against the table, first match wins; an unknown name gives nullptr, which
// callers must test.
VekGrafico* VekGrafFactory::VekFactoryMethod(const AnsiString& tipo) {
    for (const Tipo& t : Tipos())
        if (tipo == t.nombre) return t.crear();
    return nullptr;
}

AnsiString VekGrafFactory::getUnidades(const AnsiString& canal) {
    VekGrafFactory* fabrica = TEstadoBiblioteca::Fabrica();
    // The lookup with [] adds an empty entry for an unknown channel, so the caller gets an empty
    // unit, the same as when no factory exists.
    return fabrica ? fabrica->MapaMagnitudes[canal] : AnsiString();
}

ListaPGraficos* VekGrafFactory::getGraficosSoportados() {
    return &Graficos;
}

void VekGrafFactory::CrearGraficos(const char (*nombres)[kLargoNombreGraficoLib], int cantidad) {
    // Without a name list every supported graph is still made, but none is marked as enabled here.
    if (!nombres) cantidad = 0;
    for (const AnsiString& tipo : TiposSoportados) {
        VekGrafico* grafico = VekFactoryMethod(tipo);
        if (!grafico) continue;
        // Taken before the picture is added: the current count is the index the next picture will
        // get, 0 for the first graph. Moving this below AddMasked would shift it by one.
        grafico->setImageIndex(Imagenes ? Imagenes->getCount() : -1);
        const std::unique_ptr<TBitmap> imagen = grafico->CargarBitmap();
        if (Imagenes) Imagenes->AddMasked(imagen.get(), clWhite);
        // Sets the flag alone instead of calling Enable(), because the toolbar button does not
        // exist yet. PoblarToolBarBotonesVisibles later calls Enable() for the flagged graphs.
        for (int i = 0; i < cantidad; ++i)
            if (NombreDeCampo(nombres[i]) == grafico->getNombre()) grafico->Habilitado = true;
        Graficos.push_back(grafico);
    }
}

void VekGrafFactory::PlotearGraficosHabilitados(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                                                ListaPSeriesDatos& series, const AnsiString& nombreEnsayo,
                                                std::int32_t paso, const TInfoCic* info) {
    for (VekGrafico* g : Graficos)
        if (g->getEnabled()) g->Graficar(mapa, cantidad, color, series, nombreEnsayo, paso, info);
}

void VekGrafFactory::PlotearGraficosRealTime(MapaMediciones& mapa) {
    for (VekGrafico* g : Graficos)
        if (g->getEnabled()) g->AgregarMedicionRT(mapa);
}

void VekGrafFactory::BorrarEnsayosGraficados(const AnsiString& nombreEnsayo) {
    // Only graphs derived from GraficoPuntual can drop a single test; other kinds, and disabled
    // graphs, are left as they are.
    for (VekGrafico* g : Graficos)
        if (auto* puntual = dynamic_cast<GraficoPuntual*>(g); puntual && g->getEnabled())
            puntual->BorrarEnsayo(nombreEnsayo);
}

void VekGrafFactory::PoblarToolBarBotonesVisibles(TForm*) {
    int indice = 0;
    for (VekGrafico* g : Graficos) {
        // The image index is the graph's position in the list, so it relies on CrearGraficos
        // having added one picture per graph in the same order.
        AgregarToolBarButton(g, BarraBotones, indice++);
        // Has to follow the button's creation, since Enable() shows the button and widens the bar
        // by its width.
        if (g->getEnabled()) g->Enable();
    }
}

void VekGrafFactory::AgregarToolBarButton(VekGrafico* grafico, TToolBar* barra, int indiceImagen) {
    // The main form owns the buttons when there is one; otherwise the bar does.
    TComponent* dueno = TEstadoBiblioteca::Principal();
    if (!dueno) dueno = barra;
    auto* boton = new TToolButton(dueno);
    boton->setParent(barra);
    // getGraficoPorNombre recognises this prefix plus the graph's name; changing either side alone
    // breaks the click handling.
    boton->setName("ToolButton" + grafico->getNombre());
    boton->setCaption(grafico->getCaption());
    boton->setHint(grafico->getHint());
    boton->setShowHint(true);
    // Hidden until Enable() shows it and makes room for it on the bar.
    boton->setVisible(false);
    // The handler captures this, so the factory must outlive the button.
    boton->OnClick = [this](TObject* s) { ToolButtonGraficoClick(s); };
    boton->setImageIndex(indiceImagen);
    boton->SetBounds(boton->getLeft(), 0, kLadoBoton, kLadoBoton);
    boton->setStyle(tbsButton);
    TEstadoBiblioteca::VigilarBoton(boton);
    grafico->setGUIToolBarButton(boton);
}

void VekGrafFactory::PoblarConfigEntornoCheckboxes(TGroupBox* grupo) {
    int fila = kPrimeraFilaCaja;
    for (VekGrafico* g : Graficos) {
        AgregarCheckBox(grupo, g, fila, kIzquierdaCaja);
        fila += kPasoFilaCaja;
    }
}

void VekGrafFactory::AgregarCheckBox(TGroupBox* grupo, VekGrafico* grafico, int fila, int izquierda) {
    auto* caja = new TCheckBox(grupo);
    caja->setParent(grupo);
    caja->setName("CheckBox" + grafico->getNombre());
    // Set before the handler is attached, so the box starts out agreeing with the graph's flag.
    caja->setChecked(grafico->getEnabled());
    // For example, row 14 gives a top of (14 + 1) x 12 = 180.
    caja->SetBounds(izquierda, (fila + 1) * kAltoFilaCaja, kAnchoCaja, kAltoFilaCaja);
    caja->setCaption(grafico->getCaption());
    caja->setVisible(true);
    caja->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CheckBoxGraficoMouseUp(s, b, sh, x, y);
    };
    TEstadoBiblioteca::VigilarCaja(caja);
    grafico->setGUICheckBox(caja);
}

void VekGrafFactory::setButtonsToolBar(TToolBar* barra) {
    BarraBotones = barra;
    // A null bar is stored too, so later calls see no bar rather than the previous one.
    if (!barra) return;
    // The width starts at zero because Enable() adds each button's width: three enabled graphs at
    // 22 pixels give 66. Calling this again after graphs are shown would lose that sum.
    barra->setWidth(0);
    barra->setImages(Imagenes);
    // The bar lays its buttons out at its own button size: that of the graphs' buttons.
    barra->setButtonWidth(kLadoBoton);
    barra->setButtonHeight(kLadoBoton);
}

void VekGrafFactory::ToolButtonGraficoClick(TObject* Sender) {
    auto* control = dynamic_cast<TComponent*>(Sender);
    if (!control) return;
    // A name without a graph makes getGraficoPorNombre show a message and return nullptr, so
    // nothing is clicked.
    if (VekGrafico* g = VekGrafico::getGraficoPorNombre(control->getName())) g->GUIToolBarButtonClicked();
}

void VekGrafFactory::CheckBoxGraficoMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    auto* control = dynamic_cast<TComponent*>(Sender);
    if (!control) return;
    if (VekGrafico* g = VekGrafico::getGraficoPorNombre(control->getName())) g->GUIChecBoxClicked();
}

// Runs over disabled graphs as well; Actualizar() itself skips those with nothing pending.
void VekGrafFactory::ActualizarGraficosHabilitados() {
    for (VekGrafico* g : Graficos)
        g->Actualizar();
}

ListaAnsiStrings VekGrafFactory::getGraficosHabilitados() {
    ListaAnsiStrings nombres;
    for (VekGrafico* g : Graficos)
        if (g->getEnabled()) nombres.push_back(g->getNombre());
    return nombres;
}
