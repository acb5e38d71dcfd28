/*
 * Common behaviour of the library's graphs: each one has a chart window, a toolbar button and a
 * check box, and shows or hides them together. Habilitado says whether the graph is wanted,
 * Mostrado whether the controls already reflect it. Live measurements are appended to a separate
 * series as they arrive, but they only mark the chart as pending; Actualizar() does the repaint
 * later, so many points can share one.
 */
#include "charting/EstadoBiblioteca.h"
#include "charting/Tessaro.h"

#include "charts/base/Graf.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"

namespace {

constexpr int kLadoImagen = 16;

AnsiString ConBlancos(AnsiString texto) {
    // AnsiString counts from 1, hence the bounds. "Fuerza_Vs_Tiempo" becomes "Fuerza Vs Tiempo".
    for (int i = 1; i <= texto.Length(); ++i)
        if (texto[i] == '_') texto[i] = ' ';
    return texto;
}

void Embaldosar() {
    TForm* principal = TEstadoBiblioteca::Principal();
    // Tiling arranges MDI children, so it is skipped for any other kind of main form.
    if (principal && principal->getFormStyle() == fsMDIForm) principal->Tile();
}

// The value of a channel of single values; nullptr when the map lacks it or holds no value for it.
const float* Valor(const MapaMediciones& mapa, const AnsiString& canal) {
    const auto it = mapa.find(canal.str());
    return it == mapa.end() ? nullptr : it->second;
}

} // namespace

VekGrafico::VekGrafico(const AnsiString& nombre)
    : Nombre(nombre), Caption(ConBlancos(nombre)), Hint(ConBlancos(nombre)) {
    // Made as an MDI child, as every base chart window is, then kept apart until enabled.
    Ventana = new TGraf(Application, TTextosGrafico::Biblioteca, TEstadoBiblioteca::Principal());
    TEstadoBiblioteca::VigilarVentana(Ventana);
    Ventana->setCaption(Caption);
    Ventana->setFormStyle(fsNormal);
    Ventana->setVisible(false);
    Ventana->Chart1->getTitle()->getText()->Clear();
}

VekGrafico::~VekGrafico() {
    // Only the live series is deleted here; the window belongs to Application. Deleting a null
    // series does nothing.
    delete SerieTiempoReal;
}

AnsiString VekGrafico::getNombre() const {
    return Nombre;
}

AnsiString VekGrafico::getCaption() const {
    return Caption;
}

AnsiString VekGrafico::getHint() const {
    return Hint;
}

bool VekGrafico::getEnabled() const {
    return Habilitado;
}

int VekGrafico::getEstadoForm() const {
    return EstadoForm;
}

bool VekGrafico::getEstadoGUICheckBox() const {
    // A graph without a check box counts as unchecked.
    return CheckBox && CheckBox->getChecked();
}

void VekGrafico::setGUICheckBox(TCheckBox* caja) {
    CheckBox = caja;
}

void VekGrafico::setGUIToolBarButton(TToolButton* boton) {
    BotonToolBar = boton;
}

void VekGrafico::setImageIndex(int indice) {
    IndiceImagen = indice;
}

AnsiString VekGrafico::getUnidadValor() const {
    return UnidadValor;
}

TGraf* VekGrafico::getVentana() const {
    return Ventana;
}

void VekGrafico::Enable() {
    // Set before the test on Mostrado because the factory can set this flag without showing
    // anything. Testing Habilitado instead would leave such a graph hidden for good.
    Habilitado = true;
    if (Mostrado) return;
    // Makes a repeated Enable() harmless: the bar would otherwise grow by the button's width each
    // time.
    Mostrado = true;
    if (BotonToolBar) {
        if (TWinControl* barra = BotonToolBar->getParent())
            barra->setWidth(barra->getWidth() + BotonToolBar->getWidth());
        BotonToolBar->setVisible(true);
    }
    if (Ventana) {
        Ventana->setFormStyle(fsMDIChild);
        Ventana->setVisible(true);
    }
    Embaldosar();
}

void VekGrafico::Disable() {
    Habilitado = false;
    if (!Mostrado) return;
    Mostrado = false;
    if (BotonToolBar) {
        BotonToolBar->setVisible(false);
        // Takes back exactly what Enable() added; the Mostrado test above keeps a second Disable()
        // from shrinking the bar again.
        if (TWinControl* barra = BotonToolBar->getParent())
            barra->setWidth(barra->getWidth() - BotonToolBar->getWidth());
    }
    if (Ventana) {
        // Leaves the MDI children before hiding, so the tiling below shares the space among the
        // remaining windows.
        Ventana->setFormStyle(fsNormal);
        Ventana->setVisible(false);
    }
    Embaldosar();
}

void VekGrafico::GUIChecBoxClicked() {
    if (getEstadoGUICheckBox())
        Enable();
    else
        Disable();
}

void VekGrafico::GUIToolBarButtonClicked() {
    // Clicks alternate between two states: from 1 the window is maximized and the state becomes 2;
    // from any other value it returns to normal size and the state becomes 1.
    if (EstadoForm == 1) {
        if (Ventana) Ventana->setWindowState(wsMaximized);
        EstadoForm = 2;
    } else {
        if (Ventana) Ventana->setWindowState(wsNormal);
        EstadoForm = 1;
    }
    if (Ventana) {
        Ventana->Show();
        Ventana->BringToFront();
    }
}

void VekGrafico::Actualizar() {
    // Repaints only if something changed since the last call, which keeps frequent calls cheap.
    if (!PendienteActualizar) return;
    if (Ventana) Ventana->Chart1->Repaint();
    PendienteActualizar = false;
}

std::unique_ptr<TBitmap> VekGrafico::CargarBitmap() {
    auto imagen = std::make_unique<TBitmap>();
    // The graph's own picture is tried first, then the shared one. Both paths are relative to the
    // working directory.
    for (const AnsiString& archivo : {"../img/" + Nombre + ".bmp", AnsiString("../img/SinImagen.bmp")}) {
        // An EInvalidGraphic moves on to the next file; any other exception leaves the method.
        try {
            imagen->LoadFromFile(archivo);
            return imagen;
        } catch (const EInvalidGraphic&) {
        }
    }
    // Without either picture the button stays blank rather than the graphs going unmade.
    imagen->setSize(kLadoImagen, kLadoImagen);
    return imagen;
}

VekGrafico* VekGrafico::getGraficoPorNombre(const AnsiString& nombre) {
    // Accepts the bare graph name or the name of either control, with its "CheckBox" or
    // "ToolButton" prefix.
    if (VekGrafFactory* fabrica = TEstadoBiblioteca::Fabrica())
        for (VekGrafico* g : *fabrica->getGraficosSoportados())
            if (nombre == g->Nombre || nombre == "CheckBox" + g->Nombre || nombre == "ToolButton" + g->Nombre)
                return g;
    ShowMessage("Grafico no encontrado para el control " + nombre);
    return nullptr;
}

void VekGrafico::AgregarSerieTiempoReal() {
    // Removes the previous series first, so a graph has at most one live series and restarting
    // does not leak the old one.
    BorrarSerieTiempoReal();
    SerieTiempoReal = new SerieGraficaDatos(this, {clBlack, EstilosLinea(1), true, false, false});
}

void VekGrafico::BorrarSerieTiempoReal() {
    delete SerieTiempoReal;
    SerieTiempoReal = nullptr;
    // The erased curve stays on screen until the next Actualizar() repaints the chart.
    PendienteActualizar = true;
}

void VekGrafico::AgregarMedicionRT(MapaMediciones& mapa) {
    // Measurements are ignored until a live series exists. Only the first Y channel is drawn.
    if (!SerieTiempoReal || NombresY.empty()) return;
    const float* x = Valor(mapa, NombreX);
    const float* y = Valor(mapa, NombresY.front());
    // A point needs both coordinates; a sample lacking either channel is dropped whole.
    if (!x || !y) return;
    SerieTiempoReal->AppendXY(*x, *y, AnsiString());
    // The point is stored in any case; ContarMedicion() only decides whether this sample makes a
    // repaint due.
    if (TEstadoBiblioteca::ContarMedicion()) PendienteActualizar = true;
}
