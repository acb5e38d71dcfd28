/*
 * Keeps a list of tests in date order, with an optional master curve, and moves it between memory,
 * a .kel file, the tree and the summary charts. Both ways of saving end in Escribir, and loading
 * ends in LeerContenido; the two must follow the same order of sections. Adding and removing tests
 * keeps the counters in Info in step with the list, while modificado_ records unsaved changes.
 * Several helpers set that flag as a side effect, so callers that need another value assign it
 * last.
 */
#include "records/Archivo.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/TreeView.h"
#include "records/ColoresSerie.h"
#include "records/Entorno.h"
#include "records/ExportacionArchivo.h"
#include "records/LecturaKel.h"
#include "records/SafeSave.h"
#include "records/Textos.h"
#include "records/VistaArchivos.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

TArchivo* ArchivoDefault = nullptr;

namespace {

constexpr unsigned char kCabecera[8] = {0xFF, 0xFF, 0xFF, 0xFF, 'K', 'E', 'L', 0};
constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);
constexpr int kFilaTipoIncorrecto = 2; // Mensajes: "Wrong file type"
constexpr int kLiteralEnsayo = 53;     // TextosLiterales: "Test"
constexpr std::size_t kMemoriaFlujo = 256 * 1024;

// Picks the column in the text tables, which hold two entries per row: row 2 with language 1 is
// entry 2 * 2 + 1 = 5. Without Entorno the result is 1.
int Idioma() {
    return Entorno ? Entorno->Config.Idioma : 1;
}

// The running counter may be anything a file held; the colour index must still be one of the nine.
int IndiceColorEnsayo(std::int32_t contador) {
    // The remainder keeps the sign of the counter: with nine colours, 10 gives 1, but -1 gives -1
    // and has to be moved up to 8.
    const int i = contador % kCantColoresCiclo;
    return i < 0 ? i + kCantColoresCiclo : i;
}

} // namespace

// Splits the path into directory, name and extension, the separator staying with the directory and
// the dot with the extension. With '/' as separator, "a.b/lote.kel" becomes "a.b/", "lote" and
// ".kel".
TArchivo::TArchivo(const AnsiString& ruta) {
    const std::string& s = ruta.str();
    const std::size_t barra = s.rfind(kSeparador);
    const std::size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
    std::size_t punto = s.rfind('.');
    // A dot before the name belongs to a directory: "a.b/lote" has no extension.
    if (punto == std::string::npos || punto < inicioNombre) punto = s.size();
    directorio_ = AnsiString(s.substr(0, inicioNombre));
    nombre_ = AnsiString(s.substr(inicioNombre, punto - inicioNombre));
    extension_ = AnsiString(s.substr(punto));
    Reiniciar();
    // Has to follow Reiniciar, which ends with the flag false.
    modificado_ = true;
}

// The tree goes first, because removing the nodes walks the tests, which must still exist.
TArchivo::~TArchivo() {
    BorrarDelArbol();
    curvaMaestra_.reset();
    ensayos_.clear();
    SerieConteo.reset();
    SerieDesviacion.reset();
    SerieHistograma.reset();
}

// Back to the state of a new file. A failed load also ends here, so nothing half read survives.
void TArchivo::Reiniciar() {
    Config.PorDefecto();
    Info.Color = static_cast<std::uint32_t>(ColoresSerie[0]);
    // The defaults use no master curve, so none may stay behind.
    setCurvaMaestra(nullptr);
    Limpiar();
}

// Drops the tests, texts and counters but keeps the configuration, the colour and the master
// curve; Reiniciar deals with those.
void TArchivo::Limpiar() {
    BorrarEnsayos();
    Info.ContadorEnsayos = 0;
    ensayosAgregados_ = 0;
    ensayosAgregadosUltGuardado_ = 0;
    ultimoGuardado_ = Now();
    lote_ = AnsiString();
    cliente_ = AnsiString();
    observaciones_ = AnsiString();
    Info.Fecha = Now();
    Info.Flags = kInfoArchConfigValida;
    // Comes last because BorrarEnsayos sets the flag to true.
    modificado_ = false;
}

AnsiString TArchivo::getFechaTexto() const {
    return FormatDateTime("dd/mm/yyyy", Info.Fecha);
}

void TArchivo::setLote(const AnsiString& texto) {
    lote_ = texto;
    modificado_ = true;
}

void TArchivo::setCliente(const AnsiString& texto) {
    cliente_ = texto;
    modificado_ = true;
}

void TArchivo::setObservaciones(const AnsiString& texto) {
    observaciones_ = texto;
    modificado_ = true;
}

// Decides whether the file has a master curve section. Writing and reading both ask here, so they
// agree on the layout.
bool TArchivo::MaestraEnUso() const {
    return (Info.Flags & kInfoArchConfigValida) && (Config.Flags & kConfigCurvaMaestra);
}

bool TArchivo::EscribirEn(const AnsiString& ruta) const {
    // Outlives the stream, which the safe save closes; never zeroed, the stream fills it.
    const auto memoria = std::make_unique_for_overwrite<char[]>(kMemoriaFlujo);
    return GuardarSeguro(ruta, [&](std::FILE* f) {
        // The buffer must be set before the first write to the stream.
        std::setvbuf(f, memoria.get(), _IOFBF, kMemoriaFlujo);
        return Escribir(f);
    });
}

// The flag and the counters change only after a successful write, so a failed save still counts as
// unsaved.
bool TArchivo::Guardar() {
    if (!EscribirEn(getRuta())) return false;
    modificado_ = false;
    ensayosAgregadosUltGuardado_ = ensayosAgregados_;
    ultimoGuardado_ = Now();
    return true;
}

// Writes a copy elsewhere; the object keeps its own path and its modified state.
bool TArchivo::GuardarComo(const AnsiString& ruta) {
    if (!EscribirEn(ruta)) return false;
    if (this == ArchivoDefault && Entorno) {
        // The tests now stored elsewhere keep this colour; the default file's next ones take another.
        const bool modificado = modificado_;
        // Done after the write, so the copy holds the old colour. setColor marks the file as
        // modified, hence the flag saved around it.
        setColor(Entorno->getSiguienteColor());
        modificado_ = modificado;
    }
    return true;
}

bool TArchivo::Escribir(std::FILE* f) const {
    const std::int32_t version = kVersionKel;
    // The counts always follow the lists, so the file reads back what is held.
    TInfoArch info = Info;
    info.CantEnsayos = static_cast<std::int32_t>(ensayos_.size());
    if (!EscribirBytes(f, kCabecera, sizeof kCabecera) || !EscribirBytes(f, &version, sizeof version) ||
        !Config.Escribir(f) || !EscribirBytes(f, &info, sizeof info) || !EscribirTexto(f, lote_) ||
        !EscribirTexto(f, cliente_) || !EscribirTexto(f, observaciones_))
        return false;
    // Announced but absent, the master would make every later test unreadable.
    if (MaestraEnUso() && (!curvaMaestra_ || !curvaMaestra_->Escribir(f))) return false;
    for (const auto& e : ensayos_)
        if (!e->Escribir(f)) return false;
    return true;
}

// A wrong extension leaves the current contents alone, while a failed read resets them to
// defaults. The extension is compared in lower case, so ".KEL" passes.
bool TArchivo::Cargar() {
    if (extension_.LowerCase() != ".kel") {
        ShowMessage(Mensajes[2 * kFilaTipoIncorrecto + Idioma()]);
        return false;
    }
    // Cycles come in blocks of a few kilobytes: a large buffer keeps the reads few.
    const auto memoria = std::make_unique_for_overwrite<char[]>(kMemoriaFlujo);
    std::FILE* f = AbrirParaLeer(getRuta());
    bool ok = false;
    if (f) {
        std::setvbuf(f, memoria.get(), _IOFBF, kMemoriaFlujo);
        const TFinDeLectura fin(f);
        ok = LeerContenido(f);
        std::fclose(f);
    }
    if (!ok) {
        Reiniciar();
        return false;
    }
    modificado_ = false;
    return true;
}

// Replaces the contents section by section and may return false halfway, leaving a partial state
// that Cargar clears.
bool TArchivo::LeerContenido(std::FILE* f) {
    BorrarEnsayos();
    setCurvaMaestra(nullptr);
    unsigned char cabecera[sizeof kCabecera];
    if (!LeerBytes(f, cabecera, sizeof cabecera) || std::memcmp(cabecera, kCabecera, sizeof cabecera) != 0) {
        AvisarArchivoDesconocido();
        return false;
    }
    std::int32_t version = 0;
    if (!LeerBytes(f, &version, sizeof version)) return false;
    if (version < kVersionKelMin || version > kVersionKel) {
        AvisarArchivoDesconocido();
        return false;
    }
    if (!AceptarLectura(LeerBloqueArchivo(f, version, Config, Info)) ||
        !AceptarLectura(LeerTexto(f, lote_)) || !AceptarLectura(LeerTexto(f, cliente_)) ||
        !AceptarLectura(LeerTexto(f, observaciones_)))
        return false;
    const std::int32_t cantEnsayos = Info.CantEnsayos;
    // The count comes from the file, so it is checked before reserve, where a damaged value could
    // ask for a huge allocation.
    if (!CabenEnArchivo(f, cantEnsayos, TamMinimoEnsayo(version))) {
        AvisarArchivoDesconocido();
        return false;
    }
    if (MaestraEnUso()) {
        auto maestra = std::make_unique<TEnsayo>();
        if (!maestra->Leer(f, version)) return false;
        setCurvaMaestra(std::move(maestra));
    }
    ensayos_.reserve(static_cast<std::size_t>(cantEnsayos));
    for (std::int32_t i = 0; i < cantEnsayos; ++i) {
        auto ensayo = std::make_unique<TEnsayo>();
        if (!ensayo->Leer(f, version)) return false;
        // Not new: the test keeps its stored number, name and colour, and Info already counts it.
        AgregarEnsayo(std::move(ensayo), false);
    }
    return true;
}

bool TArchivo::Exportar(const AnsiString& ruta, bool reporte) const {
    return TExportacionArchivo::Exportar(*this, ruta, reporte);
}

// Takes ownership and inserts before the first later test, so equal dates keep their order of
// arrival: a 3 added to 1, 3, 5 lands between 3 and 5. Only a new test gets a number and changes
// the counters.
void TArchivo::AgregarEnsayo(std::unique_ptr<TEnsayo> ensayo, bool nuevo) {
    // Taken before the move, which leaves the smart pointer null.
    TEnsayo* e = ensayo.get();
    e->archivo_ = this;
    const double fecha = e->Info.FechaHora;
    const auto despues = std::find_if(ensayos_.begin(), ensayos_.end(),
                                      [fecha](const auto& otro) { return otro->Info.FechaHora > fecha; });
    ensayos_.insert(despues, std::move(ensayo));
    if (!nuevo) return;
    const std::int32_t numero = Info.ContadorEnsayos;
    e->Info.NumEnsayo = numero;
    if (e->getNombre().IsEmpty())
        e->nombre_ = TextosLiterales[2 * kLiteralEnsayo + Idioma()] + IntToStr(numero);
    if (e->Info.Color == kColorAutomatico)
        e->Info.Color = static_cast<std::uint32_t>(ColoresSerie[IndiceColorEnsayo(numero)]);
    ++Info.ContadorEnsayos;
    ++ensayosAgregados_;
    ++Info.CantEnsayos;
    if (e->EsRechazado()) ++Info.CantEnsRechazados;
    Info.Fecha = e->Info.FechaHora;
    modificado_ = true;
}

void TArchivo::BorrarEnsayo(TEnsayo* ensayo) {
    const auto it =
        std::find_if(ensayos_.begin(), ensayos_.end(), [ensayo](const auto& e) { return e.get() == ensayo; });
    if (it == ensayos_.end()) return;
    // Read now, since the erase below destroys the test.
    const bool rechazado = ensayo->EsRechazado();
    // Its pictures go while the list still holds every test whose picture indexes move down.
    ensayo->BorrarDelArbol();
    ensayos_.erase(it);
    --Info.CantEnsayos;
    if (rechazado) --Info.CantEnsRechazados;
    // Numbering restarts only once the list is empty; until then, deleting test 4 of 0 to 4 still
    // makes the next one 5.
    if (ensayos_.empty()) Info.ContadorEnsayos = 0;
    ActualizarGraficosResumen();
    modificado_ = true;
}

// All nodes go before any test is destroyed, because removing a picture shifts the indexes the
// others hold.
void TArchivo::BorrarEnsayos() {
    for (auto& e : ensayos_)
        e->BorrarDelArbol();
    ensayos_.clear();
    Info.CantEnsayos = 0;
    Info.CantEnsRechazados = 0;
    Info.ContadorEnsayos = 0;
    SerieConteo.reset();
    SerieDesviacion.reset();
    SerieHistograma.reset();
    modificado_ = true;
}

// A linear search, as the list is ordered by date and not by number; nullptr when none matches.
TEnsayo* TArchivo::getEnsayo(std::int32_t numero) const {
    for (const auto& e : ensayos_)
        if (e->Info.NumEnsayo == numero) return e.get();
    return nullptr;
}

TEnsayo* TArchivo::getPrimerEnsayoConDatos() const {
    for (const auto& e : ensayos_)
        if (e->Info.Flags & kInfoEnsConDatos) return e.get();
    return nullptr;
}

void TArchivo::setCurvaMaestra(std::unique_ptr<TEnsayo> maestra) {
    curvaMaestra_ = std::move(maestra);
    if (curvaMaestra_) curvaMaestra_->archivo_ = this;
}

void TArchivo::setConfiguracion(const TConfigEns& config, const TEnsayo* origen) {
    // The copy comes first: the source may be the master curve being replaced.
    std::unique_ptr<TEnsayo> maestra;
    if ((config.Flags & kConfigCurvaMaestra) && origen) {
        maestra = std::make_unique<TEnsayo>();
        maestra->Copiar(*origen);
    }
    Config.Copiar(config);
    // Without a source there is no master, and a flag left on would make Escribir fail.
    if (!maestra) Config.Flags &= ~kConfigCurvaMaestra;
    setCurvaMaestra(std::move(maestra));
    modificado_ = true;
}

void TArchivo::CrearSeries() {
    if (MaestraEnUso() && curvaMaestra_) curvaMaestra_->CrearSeries();
    for (auto& e : ensayos_)
        e->CrearSeries();
    ActualizarGraficosResumen();
}

// Rebuilds the summary series from nothing. With no tests or no charts they stay empty; without a
// valid configuration the old ones remain.
void TArchivo::ActualizarGraficosResumen() {
    if (!(Info.Flags & kInfoArchConfigValida)) return;
    SerieConteo.reset();
    SerieDesviacion.reset();
    SerieHistograma.reset();
    if (!ensayos_.empty() && GraficosCiclo) GraficosCiclo->CrearGraficosResumen(*this);
}

void TArchivo::MostrarCurvaMaestra() {
    if (MaestraEnUso() && curvaMaestra_) curvaMaestra_->Mostrar();
}

void TArchivo::OcultarCurvaMaestra() {
    if (MaestraEnUso() && curvaMaestra_) curvaMaestra_->Ocultar();
}

// Affects the summary series and the node only; the tests have their own calls. The state is kept
// for series and nodes that do not exist yet.
void TArchivo::Mostrar() {
    visible_ = true;
    for (auto* s : {SerieConteo.get(), SerieDesviacion.get(), SerieHistograma.get()})
        if (s) s->setVisible(true);
    if (Nodo) Nodo->setCut(false);
}

void TArchivo::Ocultar() {
    visible_ = false;
    for (auto* s : {SerieConteo.get(), SerieDesviacion.get(), SerieHistograma.get()})
        if (s) s->setVisible(false);
    if (Nodo) Nodo->setCut(true);
}

void TArchivo::setPuntosOn() {
    puntos_ = true;
    for (auto* s : {SerieConteo.get(), SerieDesviacion.get()})
        if (s) s->setPuntos(true);
}

void TArchivo::setPuntosOff() {
    puntos_ = false;
    // A single test is a single point, seen only through its marker.
    if (ensayos_.size() == 1) return;
    for (auto* s : {SerieConteo.get(), SerieDesviacion.get()})
        if (s) s->setPuntos(false);
}

void TArchivo::MostrarEnsayos() {
    for (auto& e : ensayos_)
        e->Mostrar();
}

void TArchivo::OcultarEnsayos() {
    for (auto& e : ensayos_)
        e->Ocultar();
}

// Does nothing when the node exists already. The picture is created first because the node needs
// its index.
void TArchivo::AgregarAlArbol() {
    if (Nodo || !VistaArchivos) return;
    const int icono = AgregarIconoColor(getColor());
    Nodo = VistaArchivos->getTreeView()->getItems()->AddObject(nullptr, nombre_, this);
    Nodo->setImageIndex(icono);
    Nodo->setSelectedIndex(icono);
    Nodo->setStateIndex(kEstadoArchivo);
    Nodo->setCut(!visible_);
    for (auto& e : ensayos_)
        e->AgregarAlArbol();
}

void TArchivo::ActualizarTextosArbol() {
    for (auto& e : ensayos_)
        e->ActualizarTextosArbol();
}

void TArchivo::BorrarDelArbol() {
    if (!Nodo) return;
    // Moves the selection to the default file's node before the current one disappears.
    if (VistaArchivos && VistaArchivos->getNodoArchivoActual() == Nodo && ArchivoDefault &&
        ArchivoDefault != this && ArchivoDefault->Nodo)
        VistaArchivos->getTreeView()->setSelected(ArchivoDefault->Nodo);
    for (auto& e : ensayos_)
        e->BorrarDelArbol();
    // Read after the tests are gone, since removing their pictures can lower this index.
    const int icono = Nodo->getImageIndex();
    TTreeNode* nodo = Nodo;
    // Cleared before the deletion, so the index correction that follows skips this file.
    Nodo = nullptr;
    nodo->Delete();
    // Pictures below kCantImagenesFijas are fixed and stay in the list.
    if (VistaArchivos && icono >= kCantImagenesFijas) VistaArchivos->BorrarImagenListaEnsayos(icono);
}

// Closes the gap left by a removed picture: with 7 removed, index 9 becomes 8 and 5 stays.
void TArchivo::CorregirIndicesIconos(int indiceBorrado) {
    if (Nodo && Nodo->getImageIndex() > indiceBorrado) {
        const int icono = Nodo->getImageIndex() - 1;
        Nodo->setImageIndex(icono);
        Nodo->setSelectedIndex(icono);
    }
    for (auto& e : ensayos_)
        e->CorregirIndicesIconos(indiceBorrado);
}

void TArchivo::setColor(TColor color) {
    Info.Color = static_cast<std::uint32_t>(color);
    for (auto* s : {SerieConteo.get(), SerieDesviacion.get(), SerieHistograma.get()})
        if (s) s->setColor(color);
    // Repaints the existing picture, so the node's index does not change.
    if (Nodo) PintarIconoColor(Nodo->getImageIndex(), color);
    modificado_ = true;
}
