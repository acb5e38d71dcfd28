/*
 * Shows a test file's data next to a view of its configuration and writes three edited texts back
 * on OK. The constructor fixes the order: copy the configuration, create the controls, set the
 * captions, build the two views inside their group boxes, then fill everything through
 * MostrarInfoArchivo. Texts, date, counts and the validity flag are read from the file itself,
 * while kind, thresholds and interval come from the copy in Config.
 */
#include "test_dialogs/DialogInfoArchivo.h"

#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/InfoArch.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/Vista.h"

#include <initializer_list>

using namespace dialogos;
using vista::Crear;

TDialogInfoArchivo* DialogInfoArchivo = nullptr;

namespace {

// Rows of the text tables used here.
constexpr int kLitOk = 187, kLitCancelar = 188, kLitPatron = 285, kLitUmbralPos = 286, kLitUmbralNeg = 287;
// The kTxt rows are read with Texto and the kLit rows with Literal; the two sets of numbers are
// not interchangeable.
constexpr int kTxtAlmacenamiento = 27, kTxtIntervalo = 28, kTxtFecha = 41, kTxtLote = 42, kTxtCliente = 43;
constexpr int kTxtCantEnsayos = 45, kTxtCantRechazados = 46, kTxtObservaciones = 47;
constexpr int kTxtConformacion = 48, kTxtSinConformacion = 49;

constexpr int kIzq = 8, kAnchoIzq = 300, kXEdit = 220;

TLabel* Etiqueta(TForm* d, TWinControl* padre, const char* nombre, int left, int top) {
    return Crear<TLabel>(d, padre, nombre, left, top, 0, 0);
}

// The group boxes are already disabled as a whole. This sets each control's own state, which in
// VCL is what greys it.
void Habilitar(std::initializer_list<TControl*> controles, bool habilitados) {
    for (TControl* c : controles)
        c->setEnabled(habilitados);
}

} // namespace

TDialogInfoArchivo::TDialogInfoArchivo(TComponent* owner, TArchivo* archivo)
    : TForm(owner), Archivo(archivo) {
    // Taken first because the kind passed to a view below and all configuration values shown are
    // read from this copy.
    Config.Copiar(Archivo->Config);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    CrearComponentes();
    setCaption(Archivo->getNombre());
    PonerTextos();
    // The views are built inside group boxes that CrearComponentes has made, and
    // MostrarInfoArchivo calls both views, so this step must stay between the two.
    VistaEnsAmort =
        std::make_unique<TVistaConformEnsAmort>(*this, GroupBoxConformEnsAmort, Config.TipoEnsayo);
    VistaEnsTrav =
        std::make_unique<TVistaConformEnsTrav>(*this, GroupBoxConformEnsTrav, vista::kVistaArchivo);
    // Done here once and for an invalid configuration too, whereas MostrarInfoArchivo returns
    // before filling the views in that case.
    VistaEnsTrav->MostrarAjustes(Config.ConformEnsTrav);
    MostrarInfoArchivo();
}

TDialogInfoArchivo::~TDialogInfoArchivo() {
    if (DialogInfoArchivo == this) DialogInfoArchivo = nullptr;
}

// The file's fields on the left, the views sharing the area on the right.
void TDialogInfoArchivo::CrearComponentes() {
    setClientWidth(944);
    setClientHeight(606);

    LabelFecha = Etiqueta(this, this, "LabelFecha", kIzq, 10);
    LabelLote = Etiqueta(this, this, "LabelLote", kIzq, 36);
    // The width makes the right edge meet that of the groups: 80 + (300 + 8 - 80) = 308, the same
    // as 8 + 300.
    EditLote = Crear<TEdit>(this, this, "EditLote", 80, 32, kAnchoIzq + kIzq - 80, 21);
    LabelCliente = Etiqueta(this, this, "LabelCliente", kIzq, 62);
    EditCliente = Crear<TEdit>(this, this, "EditCliente", 80, 58, kAnchoIzq + kIzq - 80, 21);
    // Left out of the groups disabled further down, because a disabled parent would also block
    // typing in its memo.
    GroupBoxObs = Crear<TGroupBox>(this, this, "GroupBoxObs", kIzq, 86, kAnchoIzq, 150);
    Observaciones = Crear<TMemo>(this, GroupBoxObs, "Observaciones", 8, 18, kAnchoIzq - 16, 124);

    GroupBoxInfoArchvo = Crear<TGroupBox>(this, this, "GroupBoxInfoArchvo", kIzq, 242, kAnchoIzq, 76);
    LabelCantEnsayos = Etiqueta(this, GroupBoxInfoArchvo, "LabelCantEnsayos", 10, 24);
    EditCantEnsayos = Crear<TEdit>(this, GroupBoxInfoArchvo, "EditCantEnsayos", kXEdit, 20, 70, 21);
    LabelCantEnsRechazados = Etiqueta(this, GroupBoxInfoArchvo, "LabelCantEnsRechazados", 10, 50);
    EditCantEnsRechazados =
        Crear<TEdit>(this, GroupBoxInfoArchvo, "EditCantEnsRechazados", kXEdit, 46, 70, 21);

    GroupBoxPatron = Crear<TGroupBox>(this, this, "GroupBoxPatron", kIzq, 324, kAnchoIzq, 76);
    LabelPatron_UmbralDispPos = Etiqueta(this, GroupBoxPatron, "LabelPatron_UmbralDispPos", 10, 24);
    EditPatron_UmbralDispPos =
        Crear<TEdit>(this, GroupBoxPatron, "EditPatron_UmbralDispPos", kXEdit, 20, 70, 21);
    LabelPatron_UmbralDispNeg = Etiqueta(this, GroupBoxPatron, "LabelPatron_UmbralDispNeg", 10, 50);
    EditPatron_UmbralDispNeg =
        Crear<TEdit>(this, GroupBoxPatron, "EditPatron_UmbralDispNeg", kXEdit, 46, 70, 21);

    GroupBoxStorage = Crear<TGroupBox>(this, this, "GroupBoxStorage", kIzq, 406, kAnchoIzq, 50);
    LabelIntervAlmac = Etiqueta(this, GroupBoxStorage, "LabelIntervAlmac", 10, 24);
    EditIntervAlmac = Crear<TEdit>(this, GroupBoxStorage, "EditIntervAlmac", kXEdit, 20, 70, 21);

    // The right column starts at 8 + 300 + 8 = 316. The three groups take the same rectangle, so
    // MostrarInfoArchivo must leave at most one of them visible.
    const int x = kIzq + kAnchoIzq + 8;
    const int ancho = TVistaConformEnsAmort::kAncho, alto = TVistaConformEnsAmort::kAlto;
    GroupBoxConformEnsAmort = Crear<TGroupBox>(this, this, "GroupBoxConformEnsAmort", x, 8, ancho, alto);
    GroupBoxConformEnsTrav = Crear<TGroupBox>(this, this, "GroupBoxConformEnsTrav", x, 8, ancho, alto);
    GroupBoxNonConformEns = Crear<TGroupBox>(this, this, "GroupBoxNonConformEns", x, 8, ancho, alto);
    LabelNonConformEns = Etiqueta(this, GroupBoxNonConformEns, "LabelNonConformEns", 0, alto / 2 - 8);
    // Shown only: nothing inside takes input.
    for (TGroupBox* g : {GroupBoxInfoArchvo, GroupBoxPatron, GroupBoxStorage, GroupBoxNonConformEns,
                         GroupBoxConformEnsAmort, GroupBoxConformEnsTrav})
        g->setEnabled(false);

    ButtonOk = Crear<TButton>(this, this, "ButtonOk", kIzq, 568, 110, 28);
    // The modal result closes the dialog and the click handler stores the texts; the handler has
    // no check that could hold the dialog open.
    ButtonOk->setModalResult(mrOk);
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, this, "ButtonCancel", kIzq + kAnchoIzq - 110, 568, 110, 28);
    ButtonCancel->setModalResult(mrCancel);
}

void TDialogInfoArchivo::PonerTextos() {
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonCancel->setCaption(Literal(kLitCancelar));
    ButtonCancel->setCancel(true);
    LabelLote->setCaption(Texto(kTxtLote));
    LabelCliente->setCaption(Texto(kTxtCliente));
    GroupBoxPatron->setCaption(Literal(kLitPatron));
    LabelPatron_UmbralDispPos->setCaption(Format("%s [%%]:", Literal(kLitUmbralPos)));
    LabelPatron_UmbralDispNeg->setCaption(Format("%s [%%]:", Literal(kLitUmbralNeg)));
    GroupBoxStorage->setCaption(Texto(kTxtAlmacenamiento));
    LabelIntervAlmac->setCaption(Texto(kTxtIntervalo));
    LabelCantEnsayos->setCaption(Texto(kTxtCantEnsayos));
    LabelCantEnsRechazados->setCaption(Texto(kTxtCantRechazados));
    GroupBoxObs->setCaption(Texto(kTxtObservaciones));
    GroupBoxNonConformEns->setCaption(Texto(kTxtConformacion));
    LabelNonConformEns->setCaption(Texto(kTxtSinConformacion));
    // Must follow the caption, since the label is created with width 0 at left 0. A box 600 wide
    // and a label 100 wide give a left of 250.
    LabelNonConformEns->setLeft((GroupBoxNonConformEns->getWidth() - LabelNonConformEns->getWidth()) / 2);
}

void TDialogInfoArchivo::MostrarInfoArchivo() {
    LabelFecha->setCaption(Texto(kTxtFecha) + Archivo->getFechaTexto());
    EditLote->setText(Archivo->getLote());
    EditCliente->setText(Archivo->getCliente());
    Observaciones->setText(Archivo->getObservaciones());
    EditCantEnsayos->setText(IntToStr(Archivo->Info.CantEnsayos));

    // The two flags come from different places: validity from the file's info record, master curve
    // from the configuration copy. The rejected count is shown only when both are set; otherwise
    // its field gets no text and its label is greyed.
    const bool valida = (Archivo->Info.Flags & kInfoArchConfigValida) != 0;
    const bool maestra = (Config.Flags & kConfigCurvaMaestra) != 0;
    if (valida && maestra)
        EditCantEnsRechazados->setText(IntToStr(Archivo->Info.CantEnsRechazados));
    else
        LabelCantEnsRechazados->setEnabled(false);

    // Without a valid configuration only the notice group is shown, and the return keeps
    // thresholds, interval and both views from being filled from Config.
    if (!valida) {
        GroupBoxNonConformEns->setVisible(true);
        GroupBoxConformEnsAmort->setVisible(false);
        GroupBoxConformEnsTrav->setVisible(false);
        Habilitar({LabelPatron_UmbralDispPos, EditPatron_UmbralDispPos, LabelPatron_UmbralDispNeg,
                   EditPatron_UmbralDispNeg, LabelIntervAlmac},
                  false);
        return;
    }
    const int tipo = Config.TipoEnsayo;
    GroupBoxNonConformEns->setVisible(false);
    // Frequency and production-line tests share one view. For a valid configuration of a kind
    // other than these and the static one, all three groups are hidden and the right side stays
    // empty.
    GroupBoxConformEnsAmort->setVisible(tipo == kEnsayoFrecuencia || tipo == kEnsayoLineaProd);
    GroupBoxConformEnsTrav->setVisible(tipo == kEnsayoEstatico);
    Habilitar({LabelPatron_UmbralDispPos, EditPatron_UmbralDispPos, LabelPatron_UmbralDispNeg,
               EditPatron_UmbralDispNeg},
              maestra);
    // Thresholds are stored as fractions and the lower one carries a minus sign: 0.05 is shown as
    // 5, and -0.05 also as 5. Without a master curve the fields are left without text.
    if (maestra) {
        EditPatron_UmbralDispPos->setText(Numero(Config.UmbralDispPos * 100));
        EditPatron_UmbralDispNeg->setText(Numero(-1 * Config.UmbralDispNeg * 100));
    }
    EditIntervAlmac->setText(IntToStr(Config.IntervAlmac));
    // Both, whatever the kind: only the visibility above tells which one is seen.
    VistaEnsAmort->MostrarConformEnsAmort(Config.ConformEnsAmort, tipo == kEnsayoLineaProd);
    VistaEnsTrav->MostrarConformEnsTrav(Config.ConformEnsTrav);
}

// Each setter marks the file changed, so OK does even when nothing was edited.
void TDialogInfoArchivo::ButtonOkClick(TObject*) {
    // Only these texts go back to the file; Config is never written back. Archivo is not owned, so
    // the file must stay open for as long as the dialog does.
    Archivo->setLote(EditLote->getText());
    Archivo->setCliente(EditCliente->getText());
    Archivo->setObservaciones(Observaciones->getText());
}
