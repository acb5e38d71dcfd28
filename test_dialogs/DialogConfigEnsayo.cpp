/*
 * Edits a copy of a test file's configuration and stores it in the file only on OK. The
 * constructor fills ConfigTrabajo from the file, builds the controls and the sections inside them,
 * and shows the copy. OK and the preset save read the controls back through LeerEnTrabajo, which
 * replaces ConfigTrabajo only when the whole reading succeeds. Patron is the dialog's own copy of
 * a master curve; it is passed along with the configuration on saving and released on closing,
 * when the file's own curve is shown again.
 */
#include "test_dialogs/DialogConfigEnsayo.h"

#include "machine/Maquina.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/SeccionConfigEnsayo.h"
#include "test_dialogs/SeccionEnsAmort.h"
#include "test_dialogs/TablaBarridos.h"
#include "test_dialogs/VentanaPrincipal.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace dialogos;

TDialogConfigEnsayo* DialogConfigEnsayo = nullptr;

namespace {

// Rows of the text tables used here.
constexpr int kLitNoSePuedeAbrir = 128, kLitContieneEnsayos = 141, kLitConfigEnsayo = 173;
constexpr int kLitEnsayoDeshabilitado = 178, kLitOk = 187, kLitCancelar = 188, kLitArchivoEstandar = 200;
constexpr int kLitPatron = 285, kLitUmbralPos = 286, kLitUmbralNeg = 287, kLitCargar = 288;
constexpr int kLitSinPatronValido = 327;
constexpr int kTxtCurvaPatron = 0, kTxtGuardar = 3, kTxtTipoEnsayo = 26, kTxtAlmacenamiento = 27;
constexpr int kTxtIntervalo = 28, kTxtEnsayosPredefinidos = 29, kTxtCargar = 30, kTxtGuardarPuntos = 31;
constexpr int kMsgSinPatron = 49, kMsgSinConfiguracion = 50, kMsgUmbralInvalido = 53, kMsgUmbralRango = 54;
constexpr int kMsgIntervaloInvalido = 55, kMsgIntervaloNoPositivo = 56;

const char* const kExtension = ".kel";
constexpr TColor kColorPatron = static_cast<TColor>(0x808080);

// The option bit of each kind.
constexpr std::uint32_t kOpcionTipo[kCantTiposEnsayo] = {kOpcEnsayoFrecuencia, kOpcEnsayoEstatico,
                                                         kOpcEnsayoCurvaPers, kOpcEnsayoFrecCarrera,
                                                         kOpcEnsayoLineaProd};

// The range test comes first, so the -1 of a combo box with nothing selected never indexes the
// table.
bool TipoHabilitado(int tipo) {
    return tipo >= 0 && tipo < kCantTiposEnsayo && (Entorno->Config.Opciones & kOpcionTipo[tipo]) != 0;
}

// Decides whether the storage interval can be edited; without this option LeerConfiguracion sets
// it to 1.
bool Avanzada() {
    return (Entorno->Config.Opciones & kOpcConfigAvanzada) != 0;
}

// Returning false lets a reading method report the problem and give up in one statement.
bool Fallar(const AnsiString& mensaje) {
    ShowMessage(mensaje);
    return false;
}

template <class C> C* Crear(TComponent* owner, TWinControl* padre, int left, int top, int width, int height) {
    auto* c = new C(owner);
    c->setParent(padre);
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace

// ---- construction ----

TDialogConfigEnsayo::TDialogConfigEnsayo(TComponent* owner, TArchivo* archivoConfig)
    : TForm(owner), ArchivoConfig(archivoConfig) {
    setFormStyle(fsNormal);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    // The controls are filled from this copy, so Cancel has nothing to undo in the file's
    // configuration.
    ConfigTrabajo.Copiar(ArchivoConfig->Config);

    // No sample yet: the stroke stays unknown.
    const int activa = Entorno->Config.MaquinaActiva;
    // An index outside 0 to 3 or an empty slot skips the query, and CarreraActual keeps its
    // initial value.
    if (activa >= 0 && activa < 4 && Maquinas[activa]) Maquinas[activa]->getCarrera(&CarreraActual);

    // The order matters: the texts and the sections need the group boxes, and MostrarConfiguracion
    // at the end needs the filled combo box, the sections and the master curve.
    CrearMarco();
    PonerTextos();
    CrearSecciones();
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    if (TEnsayo* maestra = ArchivoConfig->getCurvaMaestra()) {
        // The file's own curve is hidden while the dialog works with a copy of it; FormClose shows
        // it again.
        maestra->Ocultar();
        CrearPatron(*maestra, false);
    }
    MostrarConfiguracion(ConfigTrabajo);
}

TDialogConfigEnsayo::~TDialogConfigEnsayo() {
    // After FormClose both are already empty and the resets do nothing; they matter when the
    // dialog is destroyed without having been closed.
    VentanaCurva.reset();
    Patron.reset();
    // The global may point to another dialog by now, so it is cleared only if it still points to
    // this one.
    if (DialogConfigEnsayo == this) DialogConfigEnsayo = nullptr;
}

// The frame on the left, the section groups sharing the area on its right; the whole fits a 1024 x 768
// screen.
void TDialogConfigEnsayo::CrearMarco() {
    setClientWidth(960);
    setClientHeight(616);

    GroupBoxTipoEns = Crear<TGroupBox>(this, this, 8, 8, 250, 52);
    ComboBoxTipoEns = Crear<TComboBox>(this, GroupBoxTipoEns, 10, 20, 230, 21);
    ComboBoxTipoEns->setStyle(csDropDownList);
    ComboBoxTipoEns->OnChange = [this](TObject* s) { ComboBoxTipoEnsChange(s); };

    GroupBoxPatron = Crear<TGroupBox>(this, this, 8, 66, 250, 136);
    CheckBoxPatron = Crear<TCheckBox>(this, GroupBoxPatron, 10, 14, 200, 17);
    CheckBoxPatron->OnClick = [this](TObject* s) { CheckBoxPatronMouseUp(s); };
    LabelPatron_UmbralDispPos = Crear<TLabel>(this, GroupBoxPatron, 10, 38, 0, 0);
    EditPatron_UmbralDispPos = Crear<TEdit>(this, GroupBoxPatron, 10, 54, 80, 21);
    LabelPatron_UmbralDispNeg = Crear<TLabel>(this, GroupBoxPatron, 10, 82, 0, 0);
    EditPatron_UmbralDispNeg = Crear<TEdit>(this, GroupBoxPatron, 10, 98, 80, 21);
    ButtonCargarPatron = Crear<TButton>(this, GroupBoxPatron, 160, 96, 80, 25);
    ButtonCargarPatron->OnClick = [this](TObject* s) { ButtonCargarPatronClick(s); };

    GroupBoxStorage = Crear<TGroupBox>(this, this, 8, 208, 250, 52);
    LabelIntervAlmac = Crear<TLabel>(this, GroupBoxStorage, 10, 24, 0, 0);
    EditIntervAlmac = Crear<TEdit>(this, GroupBoxStorage, 110, 20, 80, 21);
    // The box is hidden by the same option that makes LeerConfiguracion ignore its text.
    GroupBoxStorage->setVisible(Avanzada());

    GroupBoxEnsayosPreseteados = Crear<TGroupBox>(this, this, 8, 266, 250, 58);
    ButtonCargarConfigEnsayo = Crear<TButton>(this, GroupBoxEnsayosPreseteados, 10, 22, 105, 25);
    ButtonCargarConfigEnsayo->OnClick = [this](TObject* s) { ButtonCargarConfigEnsayoClick(s); };
    ButtonGuardarConfigEnsayo = Crear<TButton>(this, GroupBoxEnsayosPreseteados, 135, 22, 105, 25);
    ButtonGuardarConfigEnsayo->OnClick = [this](TObject* s) { ButtonGuardarConfigEnsayoClick(s); };

    ButtonOk = Crear<TButton>(this, this, 8, 580, 110, 28);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, this, 148, 580, 110, 28);
    ButtonCancel->setCancel(true);
    ButtonCancel->OnClick = [this](TObject* s) { ButtonCancelClick(s); };

    OpenDialog = new TOpenDialog(this);
    SaveDialog = new TSaveDialog(this);
    // The save dialog itself asks before replacing a file; ButtonGuardarConfigEnsayoClick does not
    // ask again.
    SaveDialog->setOptions(SaveDialog->getOptions() << ofOverwritePrompt);

    // All five groups take the same rectangle, so at most one may be visible; ActualizarTipoEnsayo
    // hides them all before it shows one.
    auto grupo = [this] { return Crear<TGroupBox>(this, this, 266, 8, 686, 600); };
    GroupBoxConformEnsAmort = grupo();
    GroupBoxConformEnsTrav = grupo();
    GroupBox_TrackAny = grupo();
    GroupBox_TrackSin = grupo();
    GroupBoxEnsayoDeshabilitado = grupo();
    GroupBoxEnsayoDeshabilitado->setEnabled(false);
    LabelEnsayoDeshabilitado = Crear<TLabel>(this, GroupBoxEnsayoDeshabilitado, 0, 290, 0, 0);
}

void TDialogConfigEnsayo::PonerTextos() {
    setCaption(Literal(kLitConfigEnsayo));
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonCancel->setCaption(Literal(kLitCancelar));
    GroupBoxTipoEns->setCaption(Texto(kTxtTipoEnsayo));
    CheckBoxPatron->setCaption(Literal(kLitPatron));
    LabelPatron_UmbralDispPos->setCaption(Format("%s [%%]:", Literal(kLitUmbralPos)));
    LabelPatron_UmbralDispNeg->setCaption(Format("%s [%%]:", Literal(kLitUmbralNeg)));
    ButtonCargarPatron->setCaption(Literal(kLitCargar));
    GroupBoxStorage->setCaption(Texto(kTxtAlmacenamiento));
    LabelIntervAlmac->setCaption(Texto(kTxtIntervalo));
    GroupBoxEnsayosPreseteados->setCaption(Texto(kTxtEnsayosPredefinidos));
    ButtonCargarConfigEnsayo->setCaption(Texto(kTxtCargar));
    ButtonGuardarConfigEnsayo->setCaption(Texto(kTxtGuardarPuntos));
    LabelEnsayoDeshabilitado->setCaption(Literal(kLitEnsayoDeshabilitado));
    // Centred only after its caption is set, since the label was created with no width. A text 100
    // wide in the 686 of the group starts at 293.
    LabelEnsayoDeshabilitado->setLeft(
        (GroupBoxEnsayoDeshabilitado->getWidth() - LabelEnsayoDeshabilitado->getWidth()) / 2);
    // The position of each name in the list serves as the kind's code, both when a configuration
    // is shown and when it is read. Clearing first keeps a second call from adding the names
    // twice.
    ComboBoxTipoEns->getItems()->Clear();
    for (int fila : NombresTiposEnsayo)
        ComboBoxTipoEns->getItems()->Add(Literal(fila));
    OpenDialog->setTitle("Abrir...");
}

void TDialogConfigEnsayo::CrearSecciones() {
    // This section is always built, while the other three come from factories and are checked for
    // null before each use.
    SeccionEnsAmort = std::make_unique<TSeccionEnsAmort>(*this, GroupBoxConformEnsAmort);
    SeccionEnsTrav = CrearSeccionEnsTrav(*this, GroupBoxConformEnsTrav);
    SeccionTrackAny = CrearSeccionTrackAny(*this, GroupBox_TrackAny);
    SeccionTrackSin = CrearSeccionTrackSin(*this, GroupBox_TrackSin);
}

AnsiString TDialogConfigEnsayo::Filtro() const {
    // The part before the bar is what the user sees, the part after it the pattern, here *.kel.
    return Literal(kLitArchivoEstandar) + " (" + kExtension + ")|*" + kExtension;
}

void TDialogConfigEnsayo::CrearPatron(const TEnsayo& origen, bool cargado) {
    // A full copy is taken because the source may be a test inside a file object that is local to
    // the calling handler. Any earlier master curve is released here.
    Patron = std::make_unique<TEnsayo>();
    Patron->Copiar(origen);
    // Only a curve loaded through the dialog gets the grey colour and the standard name; the
    // file's own curve skips this.
    if (cargado) {
        Patron->setColor(kColorPatron);
        Patron->setNombre(Texto(kTxtCurvaPatron));
    }
    Patron->CrearSeries();
}

// ---- kinds and master curve ----

void TDialogConfigEnsayo::OcultarGruposEnsayo() {
    for (TGroupBox* g : {GroupBoxConformEnsAmort, GroupBoxConformEnsTrav, GroupBox_TrackAny,
                         GroupBox_TrackSin, GroupBoxEnsayoDeshabilitado})
        g->setVisible(false);
}

void TDialogConfigEnsayo::ActualizarTipoEnsayo() {
    OcultarGruposEnsayo();
    const int tipo = ComboBoxTipoEns->getItemIndex();
    // With no kind selected, all groups stay hidden and the master curve box keeps its present
    // visibility.
    if (tipo >= 0 && tipo < kCantTiposEnsayo) {
        if (!TipoHabilitado(tipo)) {
            GroupBoxEnsayoDeshabilitado->setVisible(true);
        } else {
            // The frequency and production kinds share one group and one table, so the columns
            // have to be switched each time either is chosen.
            if (tipo == kEnsayoFrecuencia) SeccionEnsAmort->Tabla->ColumnasEnsayoFrecuencia();
            if (tipo == kEnsayoLineaProd) SeccionEnsAmort->Tabla->ColumnasEnsayoProduccion();
            TGroupBox* grupos[kCantTiposEnsayo] = {GroupBoxConformEnsAmort, GroupBoxConformEnsTrav,
                                                   GroupBox_TrackAny, GroupBox_TrackSin,
                                                   GroupBoxConformEnsAmort};
            grupos[tipo]->setVisible(true);
        }
        GroupBoxPatron->setVisible(tipo != kEnsayoLineaProd);
    }
    if (Patron) {
        // The curve is only comparable with tests of its own kind, so changing to another kind
        // hides it.
        if (tipo == Patron->Config.TipoEnsayo)
            Patron->Mostrar();
        else
            Patron->Ocultar();
    }
}

void TDialogConfigEnsayo::ActualizarPatron() {
    const bool usado = CheckBoxPatron->getChecked();
    // While a master curve is in use these two sections are locked and show the curve's own
    // settings. Unticking the box unlocks them but leaves those values on screen.
    GroupBoxConformEnsAmort->setEnabled(!usado);
    GroupBoxConformEnsTrav->setEnabled(!usado);
    ButtonCargarPatron->setEnabled(usado);
    if (Patron) {
        if (usado) {
            Patron->Mostrar();
            MostrarConfigPatron();
        } else {
            Patron->Ocultar();
        }
    }
    for (TControl* c : std::initializer_list<TControl*>{LabelPatron_UmbralDispPos, EditPatron_UmbralDispPos,
                                                        LabelPatron_UmbralDispNeg, EditPatron_UmbralDispNeg})
        c->setEnabled(usado);
}

void TDialogConfigEnsayo::MostrarConfigPatron() {
    if (!Patron) return;
    // In the VCL an index set in code raises no OnChange, so the update has to be called by hand.
    ComboBoxTipoEns->setItemIndex(Patron->Config.TipoEnsayo);
    ActualizarTipoEnsayo();
    // Only the two kinds that can be compared with a master curve have settings to show here.
    if (Patron->Config.TipoEnsayo == kEnsayoFrecuencia)
        MostrarConformEnsAmort(Patron->Config.ConformEnsAmort);
    if (Patron->Config.TipoEnsayo == kEnsayoEstatico) MostrarConformEnsTrav(Patron->Config);
}

void TDialogConfigEnsayo::ComboBoxTipoEnsChange(TObject*) {
    ActualizarTipoEnsayo();
}

void TDialogConfigEnsayo::CheckBoxPatronMouseUp(TObject*) {
    ActualizarPatron();
}

// ---- curve preview ----

void TDialogConfigEnsayo::CrearVentanaCurva() {
    // The old preview goes first, so there is never more than one. Without a factory VentanaCurva
    // stays empty and VerCurva draws nothing.
    VentanaCurva.reset();
    if (CrearGrafCurvaTrack) VentanaCurva = CrearGrafCurvaTrack();
}

void TDialogConfigEnsayo::VerCurva(const TConfigEns& config, int columna) {
    std::unique_ptr<float[]> comando;
    // Fills comando with the calculated curve and returns its number of points; the local pointer
    // frees the buffer on every way out.
    const std::int32_t puntos = config.CalcularCurvaTrack(columna, &comando);
    CrearVentanaCurva();
    if (!VentanaCurva) return;
    const TConformTrack& b = config.ConformTrack;
    // Series A is the table at its own sampling time, series B the calculated command at 1 ms.
    // With a sampling time of 0.01 s, sample 5 of A and point 50 of B both fall at 0.05 s.
    if (const float* tabla = config.Curvas[columna].get())
        for (std::int32_t k = 0; k < b.CantMuestras[columna]; ++k)
            VentanaCurva->AgregarPuntoA(k * b.TiempoSampleo[columna],
                                        LongitudMostrada(tabla[k] + b.Offset[columna]));
    for (std::int32_t k = 0; k < puntos && comando; ++k)
        VentanaCurva->AgregarPuntoB(k * 0.001, LongitudMostrada(comando[k]));
}

// ---- sections ----

void TDialogConfigEnsayo::MostrarConformEnsAmort(const TConformEnsAmort& bloque) {
    SeccionEnsAmort->MostrarConformEnsAmort(bloque);
}

bool TDialogConfigEnsayo::LeerConformEnsAmort(TConformEnsAmort& bloque) {
    return SeccionEnsAmort->LeerConformEnsAmort(bloque);
}

void TDialogConfigEnsayo::MostrarConformEnsTrav(const TConfigEns& config) {
    if (SeccionEnsTrav) SeccionEnsTrav->Mostrar(config);
}

bool TDialogConfigEnsayo::LeerConformEnsTrav(TConfigEns& config) {
    // A missing section counts as read: its block keeps the values that LeerEnTrabajo copied from
    // ConfigTrabajo.
    return !SeccionEnsTrav || SeccionEnsTrav->Leer(config);
}

void TDialogConfigEnsayo::MostrarConformTrackAny(const TConfigEns& config) {
    if (SeccionTrackAny) SeccionTrackAny->Mostrar(config);
}

bool TDialogConfigEnsayo::LeerConformTrackAny(TConfigEns& config) {
    return !SeccionTrackAny || SeccionTrackAny->Leer(config);
}

void TDialogConfigEnsayo::MostrarConformTrackSin(const TConfigEns& config) {
    if (SeccionTrackSin) SeccionTrackSin->Mostrar(config);
}

bool TDialogConfigEnsayo::LeerConformTrackSin(TConfigEns& config) {
    return !SeccionTrackSin || SeccionTrackSin->Leer(config);
}

// ---- fill and read ----

void TDialogConfigEnsayo::MostrarConfiguracion(const TConfigEns& config) {
    ComboBoxTipoEns->setItemIndex(config.TipoEnsayo);
    ActualizarTipoEnsayo();
    // Ticked without running the click handler, because ActualizarPatron is called on the next
    // line anyway. That call comes after ActualizarTipoEnsayo and so has the last word on whether
    // the curve is visible.
    MarcarEnCodigo(CheckBoxPatron, (config.Flags & kConfigCurvaMaestra) != 0);
    ActualizarPatron();
    // Thresholds are held as fractions, the lower one negative, and both are shown as positive
    // percentages: 0.15 and -0.15 both read 15.
    EditPatron_UmbralDispPos->setText(Numero(config.UmbralDispPos * 100));
    EditPatron_UmbralDispNeg->setText(Numero(-config.UmbralDispNeg * 100));
    EditIntervAlmac->setText(IntToStr(config.IntervAlmac));
    // Every block, whatever the kind: they overwrite what a master curve's showed.
    MostrarConformEnsAmort(config.ConformEnsAmort);
    MostrarConformEnsTrav(config);
    // These sections are filled only when their option is on; LeerConfiguracion refuses a disabled
    // kind before it would read them.
    if (Entorno->Config.Opciones & kOpcEnsayoCurvaPers) MostrarConformTrackAny(config);
    if (Entorno->Config.Opciones & kOpcEnsayoFrecCarrera) MostrarConformTrackSin(config);
}

bool TDialogConfigEnsayo::LeerConfiguracion(TConfigEns& config) {
    const int tipo = ComboBoxTipoEns->getItemIndex();
    config.TipoEnsayo = tipo;
    // Starting from 0 is what clears the master curve flag when the box is not ticked.
    config.Flags = 0;

    // Only the frequency and static kinds are compared with a master curve.
    if ((tipo == kEnsayoFrecuencia || tipo == kEnsayoEstatico) && CheckBoxPatron->getChecked()) {
        config.Flags |= kConfigCurvaMaestra;
        double pos = 0, neg = 0;
        if (!TryStrToFloat(EditPatron_UmbralDispPos->getText(), pos) ||
            !TryStrToFloat(EditPatron_UmbralDispNeg->getText(), neg))
            return Fallar(Mensaje(kMsgUmbralInvalido));
        // Rounding leaves two decimals of a percentage: 12.346 becomes 0.12346 and then 0.1235.
        config.UmbralDispPos = Redondear4(pos * 0.01);
        config.UmbralDispNeg = Redondear4(-neg * 0.01);
        // The second box changes sign on reading, so both accept 0 to 100. Typing -5 there gives
        // 0.05 and is refused.
        if (config.UmbralDispPos < 0 || config.UmbralDispPos > 1 || config.UmbralDispNeg > 0 ||
            config.UmbralDispNeg < -1)
            return Fallar(Mensaje(kMsgUmbralRango));
        // The kind can be changed after a curve was loaded, so the match is checked again at
        // reading time.
        if (!Patron || Patron->Config.TipoEnsayo != tipo)
            return Fallar(Enmarcado(Literal(kLitSinPatronValido)));
    }

    if (Avanzada()) {
        double intervalo = 0;
        if (!TryStrToFloat(EditIntervAlmac->getText(), intervalo))
            return Fallar(Mensaje(kMsgIntervaloInvalido));
        // An interval no 32-bit count holds is as invalid as a text that is no number.
        const double entero = std::trunc(Redondear4(intervalo));
        // Checked while still a double, because converting a value outside the 32-bit range is
        // undefined.
        if (entero > std::numeric_limits<std::int32_t>::max() ||
            entero < std::numeric_limits<std::int32_t>::min())
            return Fallar(Mensaje(kMsgIntervaloInvalido));
        // Decimals are dropped, not rounded: 2.7 stores 2, and 0.5 becomes 0 and is refused on the
        // next line.
        config.IntervAlmac = static_cast<std::int32_t>(entero);
        if (config.IntervAlmac <= 0) return Fallar(Mensaje(kMsgIntervaloNoPositivo));
    } else {
        config.IntervAlmac = 1;
    }

    // An index outside the known kinds has no block to read, so the common fields alone are
    // accepted.
    if (tipo < 0 || tipo >= kCantTiposEnsayo) return true;
    if (!TipoHabilitado(tipo)) return Fallar(Enmarcado(Literal(kLitEnsayoDeshabilitado)));
    switch (tipo) {
    // Both kinds fill the same block, which is adjusted only after it has been read without error.
    case kEnsayoFrecuencia:
    case kEnsayoLineaProd:
        if (!LeerConformEnsAmort(config.ConformEnsAmort)) return false;
        config.ConformEnsAmort.AjustarPasos();
        return true;
    case kEnsayoEstatico:
        return LeerConformEnsTrav(config);
    case kEnsayoCurvaPers:
        return LeerConformTrackAny(config);
    default:
        return LeerConformTrackSin(config);
    }
}

bool TDialogConfigEnsayo::LeerEnTrabajo() {
    TConfigEns leida;
    // The scratch copy starts from ConfigTrabajo so that the blocks of the kinds not selected
    // survive, and a failure halfway leaves ConfigTrabajo as it was.
    leida.Copiar(ConfigTrabajo);
    if (!LeerConfiguracion(leida)) return false;
    ConfigTrabajo.Copiar(leida);
    return true;
}

// ---- OK, Cancel, closing ----

void TDialogConfigEnsayo::ButtonOkClick(TObject*) {
    if (!LeerEnTrabajo()) return;
    // Runs after the reading, so an invalid entry never leads to the question about existing
    // tests. A refusal at either step leaves the dialog open.
    if (!ResolverEnsayosDelArchivo()) return;
    // Has to come before Close, whose handler releases Patron.
    ArchivoConfig->setConfiguracion(ConfigTrabajo, Patron.get());
    ArchivoConfig->Guardar();
    if (VentanaPrincipal) VentanaPrincipal->ActualizarInterfaz();
    Close();
}

bool TDialogConfigEnsayo::ResolverEnsayosDelArchivo() {
    // Only a file that has both a valid configuration and tests needs the question.
    if (!(ArchivoConfig->Info.Flags & kInfoArchConfigValida) || ArchivoConfig->Info.CantEnsayos == 0)
        return true;
    const AnsiString pregunta =
        Enmarcado(Format("\"%s\" %s", ArchivoConfig->getNombre(), Literal(kLitContieneEnsayos)));
    switch (MessageBox(pregunta, Application->getTitle(), MB_YESNO)) {
    case IDYES: {
        // If the tests could not be saved under another name, OK is abandoned and they stay where
        // they are.
        if (!VentanaPrincipal || !VentanaPrincipal->GuardarComo(ArchivoConfig)) return false;
        auto guardado = std::make_unique<TArchivo>(VentanaPrincipal->getRutaGuardada());
        // The saved copy is opened as a file of its own. If it cannot be loaded, the unique_ptr
        // frees it, the user is told, and OK still goes on.
        if (guardado->Cargar()) {
            TArchivo* abierto = guardado.release(); // the main window's tree holds the open files
            abierto->AgregarAlArbol();
            abierto->CrearSeries();
        } else {
            ShowMessage(Format("\"%s\" %s", ArchivoConfig->getNombre(), Literal(kLitNoSePuedeAbrir)));
        }
        return true;
    }
    case IDNO:
        // The answer No discards the tests before ButtonOkClick stores the new configuration.
        ArchivoConfig->BorrarEnsayos();
        return true;
    default:
        return false; // closed without an answer
    }
}

void TDialogConfigEnsayo::ButtonCancelClick(TObject*) {
    Close();
}

void TDialogConfigEnsayo::FormClose(TObject*, TCloseAction&) {
    VentanaCurva.reset();
    Patron.reset();
    // The curve is asked for again, not remembered from the constructor, so the one shown is
    // whatever the file holds at closing.
    if (TEnsayo* maestra = ArchivoConfig->getCurvaMaestra()) maestra->Mostrar();
    if (VentanaPrincipal) VentanaPrincipal->setFlags(0, 1);
}

// ---- presets and master curve ----

// A preset's configuration becomes the working one whole, blocks of the other kinds included.
void TDialogConfigEnsayo::ButtonCargarConfigEnsayoClick(TObject*) {
    OpenDialog->setFilter(Filtro());
    if (!OpenDialog->Execute()) return;
    TArchivo cargado(OpenDialog->getFileName());
    // A file may load and still hold no valid configuration. Both cases leave here before Patron
    // or ConfigTrabajo is touched.
    if (!cargado.Cargar() || !(cargado.Info.Flags & kInfoArchConfigValida)) {
        ShowMessage(Mensaje(kMsgSinConfiguracion));
        return;
    }
    // Dropped even when the preset brings no curve, or the previous one would stay beside a
    // configuration it does not belong to. The new one must exist before MostrarConfiguracion,
    // which shows or hides it.
    Patron.reset();
    if (TEnsayo* maestra = cargado.getCurvaMaestra()) CrearPatron(*maestra, true);
    ConfigTrabajo.Copiar(cargado.Config);
    MostrarConfiguracion(ConfigTrabajo);
}

void TDialogConfigEnsayo::ButtonGuardarConfigEnsayoClick(TObject*) {
    // Reading first means the file name is asked for only when the entries are valid. It also
    // updates ConfigTrabajo, but not the file being configured.
    if (!LeerEnTrabajo()) return;
    // Positions count from 1, so three characters from the second turn .kel into kel, the
    // extension without its dot.
    SaveDialog->setDefaultExt(AnsiString(kExtension).SubString(2, 3));
    SaveDialog->setFilter(Filtro());
    SaveDialog->setTitle(Texto(kTxtGuardar));
    if (!SaveDialog->Execute()) return;
    TArchivo preset(SaveDialog->getFileName());
    preset.setConfiguracion(ConfigTrabajo, Patron.get());
    preset.Guardar();
}

void TDialogConfigEnsayo::ButtonCargarPatronClick(TObject*) {
    OpenDialog->setFilter(Filtro());
    if (!OpenDialog->Execute()) return;
    TArchivo cargado(OpenDialog->getFileName());
    cargado.Cargar(); // a failed load leaves it without tests
    // The pointer leads into cargado, which ends with this method; CrearPatron copies the test
    // before that.
    const TEnsayo* ensayo = cargado.getPrimerEnsayoConDatos();
    const int tipo = ComboBoxTipoEns->getItemIndex();
    // The test must be of the selected kind, and that kind must be frequency or static. Otherwise
    // the present master curve is kept.
    if (!ensayo || ensayo->Config.TipoEnsayo != tipo ||
        (tipo != kEnsayoFrecuencia && tipo != kEnsayoEstatico)) {
        ShowMessage(Mensaje(kMsgSinPatron));
        return;
    }
    CrearPatron(*ensayo, true);
    // Fills the locked sections from the new curve and also makes it visible, as its kind is the
    // selected one.
    MostrarConfigPatron();
}
