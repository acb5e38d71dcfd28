/*
 * Fills a modal dialog from one test and writes back the few things the user may change. The
 * constructor creates the controls, sets their captions, builds the two views and fills them last,
 * since later steps use what earlier ones made. The fill branches on the configured test kind to
 * one result group and its matching view; the groups share one place on the form and so do the
 * views. Lengths and forces are converted to the shown unit on the way in and back on the way out.
 * OK works on the test's own record, so it parses all offsets before storing one.
 */
#include "test_dialogs/DialogInfoEnsayo.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/Vista.h"

#include <initializer_list>

using namespace dialogos;
using vista::Crear;

// Does not own the dialog; the destructor resets it when it still points to the dialog being
// destroyed.
TDialogInfoEnsayo* DialogInfoEnsayo = nullptr;

namespace {

// Rows of the text tables used here.
constexpr int kLitPosicion = 0, kLitFuerza = 5, kLitExtension = 7, kLitTiempo = 14, kLitCarrera = 26;
constexpr int kLitPrecarga = 27, kLitDistPrecarga = 170, kLitFuerzaPrecarga = 171, kLitInformacion = 174;
constexpr int kLitDuracion = 175, kLitDesvMaxima = 176, kLitObservaciones = 177, kLitOk = 187;
constexpr int kLitCancelar = 188, kLitOffsetInvalido = 250;
constexpr int kTxtFecha = 50, kTxtHora = 51;

// Pixel measures of the left column. Inside a group the edits run from 180 to 250, which leaves
// the space up to the width of 300 for the frequency label beside the deviation.
constexpr int kIzq = 8, kAnchoIzq = 300, kXEdit = 180, kAnchoEdit = 70;

// Width and height are 0 because a VCL label sizes itself to its caption, which PonerTextos or the
// fill sets later.
TLabel* Etiqueta(TForm* d, TWinControl* padre, const char* nombre, int left, int top) {
    return Crear<TLabel>(d, padre, nombre, left, top, 0, 0);
}

// A result row of a group: its label and its edit, row by row.
TEdit* Fila(TForm* d, TGroupBox* g, int fila, const char* etiqueta, const char* edit, TLabel*& label) {
    // Rows are 27 pixels apart, so row 1 has its edit at 49 and its label at 53. The last row
    // used, row 7, ends at 22 + 27 * 7 + 21 = 232, inside the group height of 250; another row
    // would not fit.
    const int top = 22 + 27 * fila;
    // The label goes out by reference because the return value is the edit, so one call sets both
    // members of a row.
    label = Etiqueta(d, g, etiqueta, 10, top + 4);
    return Crear<TEdit>(d, g, edit, kXEdit, top, kAnchoEdit, 21);
}

void Habilitar(std::initializer_list<TControl*> controles, bool habilitados) {
    for (TControl* c : controles)
        c->setEnabled(habilitados);
}

// Both parameters are plain ints, so swapping them would compile: the first is a row of the text
// table, the second a unit number.
AnsiString ConUnidad(int literal, int unidad) {
    return Format("%s [%s]:", Literal(literal), Unidad(unidad));
}

// Takes the unit as text, unlike ConUnidad, because the time offset passes a plain "s".
AnsiString Offset(int literal, const AnsiString& unidad) {
    return Format("Offset %s [%s]: ", Literal(literal), unidad);
}

// Both fill methods ask this before showing a deviation.
bool UsaMaestra(const TEnsayo& e) {
    return (e.Config.Flags & kConfigCurvaMaestra) != 0;
}

// Of the two deviations, the positive one when it is the larger; a tie takes the negative one.
void DesviacionMaxima(const TInfoEns& i, double& desviacion, int& ciclo) {
    // The negative deviation is negated for the comparison. With 0.03 and -0.05 the test is 0.03 >
    // 0.05, which is false, so -0.05 is returned with its own cycle. The sign is kept, and the
    // edit then shows -5.
    const bool positiva = i.DesvMaxPos > -i.DesvMaxNeg;
    desviacion = positiva ? i.DesvMaxPos : i.DesvMaxNeg;
    ciclo = positiva ? i.CicloDesvMaxPos : i.CicloDesvMaxNeg;
}

} // namespace

// The dialog works directly on ensayo, which must outlive it. The views are built inside the group
// boxes of CrearComponentes, so they come after it, and MostrarInfoEnsayo comes last because it
// calls the views.
TDialogInfoEnsayo::TDialogInfoEnsayo(TComponent* owner, TEnsayo* ensayo) : TForm(owner), Ensayo(ensayo) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    CrearComponentes();
    setCaption(Ensayo->getNombre());
    PonerTextos();
    // The table's layout follows the kind the test was measured as.
    VistaEnsAmort =
        std::make_unique<TVistaConformEnsAmort>(*this, GroupBoxConformEnsAmort, Ensayo->Info.TipoEnsayo);
    // Both views are built whatever the kind, also for kinds that will show neither of them.
    VistaEnsTrav = std::make_unique<TVistaConformEnsTrav>(*this, GroupBoxConformEnsTrav, vista::kVistaEnsayo);
    VistaEnsTrav->MostrarAjustes(Ensayo->Config.ConformEnsTrav);
    MostrarInfoEnsayo();
}

TDialogInfoEnsayo::~TDialogInfoEnsayo() {
    // The comparison leaves the pointer alone when it refers to another dialog.
    if (DialogInfoEnsayo == this) DialogInfoEnsayo = nullptr;
}

// The test's fields on the left, the views sharing the area on the right; the fill shows one result group
// and one view, or none.
void TDialogInfoEnsayo::CrearComponentes() {
    setClientWidth(944);
    setClientHeight(606);
    LabelFecha = Etiqueta(this, this, "LabelFecha", kIzq, 10);
    LabelHora = Etiqueta(this, this, "LabelHora", 170, 10);
    CrearResultadosDin();
    CrearResultadosEst();
    GroupBoxObs = Crear<TGroupBox>(this, this, "GroupBoxObs", kIzq, 290, kAnchoIzq, 150);
    Observaciones = Crear<TMemo>(this, GroupBoxObs, "Observaciones", 8, 18, kAnchoIzq - 16, 124);

    // The views start 8 pixels right of the left column, at 8 + 300 + 8 = 316. Both take the size
    // stated by TVistaConformEnsAmort and cover the same area, so at most one may be visible.
    const int x = kIzq + kAnchoIzq + 8;
    const int ancho = TVistaConformEnsAmort::kAncho, alto = TVistaConformEnsAmort::kAlto;
    GroupBoxConformEnsAmort = Crear<TGroupBox>(this, this, "GroupBoxConformEnsAmort", x, 8, ancho, alto);
    GroupBoxConformEnsTrav = Crear<TGroupBox>(this, this, "GroupBoxConformEnsTrav", x, 8, ancho, alto);
    // All four start hidden and the fill shows the pair that belongs to the kind. A kind the fill
    // does not handle therefore shows none of them.
    for (TGroupBox* g :
         {GroupBoxInfoEnsDin, GroupBoxInfoEnsEst, GroupBoxConformEnsAmort, GroupBoxConformEnsTrav})
        g->setVisible(false);
    // Shown only: nothing inside takes input.
    GroupBoxConformEnsAmort->setEnabled(false);
    GroupBoxConformEnsTrav->setEnabled(false);

    // OK gets no modal result here: its handler sets one after a successful read, which is how a
    // bad offset keeps the dialog open. Cancel carries its own and needs no handler.
    ButtonOk = Crear<TButton>(this, this, "ButtonOk", kIzq, 568, 110, 28);
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    // Aligned with the right edge of the column: 8 + 300 - 110 = 198, ending at 308.
    ButtonCancel = Crear<TButton>(this, this, "ButtonCancel", kIzq + kAnchoIzq - 110, 568, 110, 28);
    ButtonCancel->setModalResult(mrCancel);
}

void TDialogInfoEnsayo::CrearResultadosDin() {
    // Same rectangle as the static group, so the two must not be visible together.
    TGroupBox* g = Crear<TGroupBox>(this, this, "GroupBoxInfoEnsDin", kIzq, 32, kAnchoIzq, 250);
    GroupBoxInfoEnsDin = g;
    EditDuracion_EnsDin =
        Fila(this, g, 0, "LabelDuracion_EnsDin", "EditDuracion_EnsDin", LabelDuracion_EnsDin);
    EditDispMax_EnsDin = Fila(this, g, 1, "LabelDispMax_EnsDin", "EditDispMax_EnsDin", LabelDispMax_EnsDin);
    // Sits to the right of the edit in row 1. The 53 is the label height Fila computes for that
    // row, 22 + 27 + 4, and has to follow any change there.
    LabelFrecDispMax_EnsDin = Etiqueta(this, g, "LabelFrecDispMax_EnsDin", kXEdit + kAnchoEdit + 8, 53);
    EditCarrera_EnsDin = Fila(this, g, 2, "LabelCarrera_EnsDin", "EditCarrera_EnsDin", LabelCarrera_EnsDin);
    EditPrecarga_EnsDin =
        Fila(this, g, 3, "LabelPrecarga_EnsDin", "EditPrecarga_EnsDin", LabelPrecarga_EnsDin);
    EditTempInit_EnsDin =
        Fila(this, g, 4, "LabelTempInit_EnsDin", "EditTempInit_EnsDin", LabelTempInit_EnsDin);
    EditTempFin_EnsDin = Fila(this, g, 5, "LabelTempFin_EnsDin", "EditTempFin_EnsDin", LabelTempFin_EnsDin);
    for (TEdit* e : {EditDuracion_EnsDin, EditDispMax_EnsDin, EditCarrera_EnsDin, EditPrecarga_EnsDin,
                     EditTempInit_EnsDin, EditTempFin_EnsDin})
        vista::SoloLectura(e);
}

void TDialogInfoEnsayo::CrearResultadosEst() {
    TGroupBox* g = Crear<TGroupBox>(this, this, "GroupBoxInfoEnsEst", kIzq, 32, kAnchoIzq, 250);
    GroupBoxInfoEnsEst = g;
    EditDuracion_EnsEst =
        Fila(this, g, 0, "LabelDuracion_EnsEst", "EditDuracion_EnsEst", LabelDuracion_EnsEst);
    EditDispMax_EnsEst = Fila(this, g, 1, "LabelDispMax_EnsEst", "EditDispMax_EnsEst", LabelDispMax_EnsEst);
    EditPosInitMedi_EnsEst =
        Fila(this, g, 2, "LabelPosInitMedi_EnsEst", "EditPosInitMedi_EnsEst", LabelPosInitMedi_EnsEst);
    EditFueInitMedi_EnsEst =
        Fila(this, g, 3, "LabelFueInitMedi_EnsEst", "EditFueInitMedi_EnsEst", LabelFueInitMedi_EnsEst);
    EditOffsetPos_EnsEst =
        Fila(this, g, 4, "LabelOffsetPos_EnsEst", "EditOffsetPos_EnsEst", LabelOffsetPos_EnsEst);
    EditOffsetFue_EnsEst =
        Fila(this, g, 5, "LabelOffsetFue_EnsEst", "EditOffsetFue_EnsEst", LabelOffsetFue_EnsEst);
    TextEditInfoEnsayoOffsetTiempo = Fila(this, g, 6, "LabelInfoEnsayoOffsetTiempo",
                                          "TextEditInfoEnsayoOffsetTiempo", LabelInfoEnsayoOffsetTiempo);
    TextEditInfoEnsayoOffsetSensorExterno =
        Fila(this, g, 7, "LabelInfoEnsayoOffsetSensorExterno", "TextEditInfoEnsayoOffsetSensorExterno",
             LabelInfoEnsayoOffsetSensorExterno);
    // Only the four measured results are locked. The offsets in rows 4 to 7 stay editable, since
    // LeerOffsets reads them back.
    for (TEdit* e : {EditDuracion_EnsEst, EditDispMax_EnsEst, EditPosInitMedi_EnsEst, EditFueInitMedi_EnsEst})
        vista::SoloLectura(e);
}

// Sets the captions that do not depend on the test. Those of the offset rows are set by
// MostrarResultadosEst.
void TDialogInfoEnsayo::PonerTextos() {
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonCancel->setCaption(Literal(kLitCancelar));
    // Makes the Escape key act as a press of this button.
    ButtonCancel->setCancel(true);
    GroupBoxInfoEnsDin->setCaption(Literal(kLitInformacion));
    GroupBoxInfoEnsEst->setCaption(Literal(kLitInformacion));
    for (TLabel* l : {LabelDuracion_EnsDin, LabelDuracion_EnsEst})
        l->setCaption(Format("%s [s]:", Literal(kLitDuracion)));
    // "[%]" is no conversion: the text is put together as it is shown.
    for (TLabel* l : {LabelDispMax_EnsDin, LabelDispMax_EnsEst})
        l->setCaption(Literal(kLitDesvMaxima) + " [%]:");
    LabelCarrera_EnsDin->setCaption(ConUnidad(kLitCarrera, kUnidadLongitud));
    LabelPrecarga_EnsDin->setCaption(ConUnidad(kLitPrecarga, kUnidadFuerza));
    LabelPosInitMedi_EnsEst->setCaption(ConUnidad(kLitDistPrecarga, kUnidadLongitud));
    LabelFueInitMedi_EnsEst->setCaption(ConUnidad(kLitFuerzaPrecarga, kUnidadFuerza));
    GroupBoxObs->setCaption(Literal(kLitObservaciones));
    // The design's captions, in both languages.
    LabelTempInit_EnsDin->setCaption(AnsiString::FromUtf8("Initial temp. [ºC]:"));
    LabelTempFin_EnsDin->setCaption(AnsiString::FromUtf8("Final temp. [ºC]:"));
}

// ---- fill ----

void TDialogInfoEnsayo::MostrarInfoEnsayo() {
    LabelFecha->setCaption(Texto(kTxtFecha) + Ensayo->getFechaTexto());
    LabelHora->setCaption(Texto(kTxtHora) + Ensayo->getHoraTexto());
    Observaciones->setText(Ensayo->getObservaciones());
    // The configured kind decides here and in ButtonOkClick, while the table layout of the
    // frequency view was chosen in the constructor from the measured kind in Info.
    switch (Ensayo->Config.TipoEnsayo) {
    case kEnsayoFrecuencia:
    case kEnsayoLineaProd:
        MostrarResultadosDin();
        break;
    case kEnsayoEstatico:
        MostrarResultadosEst();
        break;
    default:
        break; // the curve kinds have neither results nor view here
    }
}

void TDialogInfoEnsayo::MostrarResultadosDin() {
    const TInfoEns& i = Ensayo->Info;
    GroupBoxInfoEnsDin->setVisible(true);
    GroupBoxInfoEnsEst->setVisible(false);
    // The duration is stored as a fraction of a day and shown in seconds: 0.001 gives 86.4.
    EditDuracion_EnsDin->setText(Numero(i.Duracion * 86400));
    if (UsaMaestra(*Ensayo)) {
        double desviacion;
        int ciclo;
        DesviacionMaxima(i, desviacion, ciclo);
        // The deviation is stored as a fraction and shown as a percentage.
        EditDispMax_EnsDin->setText(Numero(desviacion * 100));
        // The index comes from the file: one past the test's cycles names no cycle.
        const TCiclado* c = ciclo >= 0 ? Ensayo->getCiclado(ciclo) : nullptr;
        // A negative index leaves c null as well, and the label is then emptied instead of naming
        // a frequency.
        LabelFrecDispMax_EnsDin->setCaption(c ? Format("%s Hz", Numero(c->Info.Frecuencia)) : AnsiString());
    } else {
        // Without a master curve there is no deviation to show; the edit is not written and stays
        // empty.
        LabelDispMax_EnsDin->setEnabled(false);
        LabelFrecDispMax_EnsDin->setCaption("");
    }
    EditCarrera_EnsDin->setText(Numero(LongitudMostrada(i.CarreraEnsDin)));
    EditPrecarga_EnsDin->setText(Numero(FuerzaMostrada(i.PrecargaEnsDin)));
    // Without this flag the four temperature controls are greyed and the edits stay empty, so that
    // a stored 0 is not taken for a reading.
    const bool temperaturas = (i.FlagsEnsDin & kInfoEnsResultadosDin) != 0;
    Habilitar({LabelTempInit_EnsDin, EditTempInit_EnsDin, LabelTempFin_EnsDin, EditTempFin_EnsDin},
              temperaturas);
    if (temperaturas) {
        EditTempInit_EnsDin->setText(Numero(i.TempInicial));
        EditTempFin_EnsDin->setText(Numero(i.TempFinal));
    }
    GroupBoxConformEnsAmort->setVisible(true);
    GroupBoxConformEnsTrav->setVisible(false);
    // The second argument tells the view whether this is a production-line test, the one point
    // where the two kinds of this method differ.
    VistaEnsAmort->MostrarConformEnsAmort(Ensayo->Config.ConformEnsAmort,
                                          Ensayo->Config.TipoEnsayo == kEnsayoLineaProd);
}

void TDialogInfoEnsayo::MostrarResultadosEst() {
    const TInfoEns& i = Ensayo->Info;
    GroupBoxInfoEnsDin->setVisible(false);
    GroupBoxInfoEnsEst->setVisible(true);
    EditDuracion_EnsEst->setText(Numero(i.Duracion * 86400));
    if (UsaMaestra(*Ensayo)) {
        double desviacion;
        int ciclo;
        DesviacionMaxima(i, desviacion, ciclo);
        // The cycle index is not used for a static test; it is fetched only because
        // DesviacionMaxima returns both.
        EditDispMax_EnsEst->setText(Numero(desviacion * 100));
    } else {
        LabelDispMax_EnsEst->setEnabled(false);
    }
    EditPosInitMedi_EnsEst->setText(Numero(LongitudMostrada(i.DistPrecarga)));
    EditFueInitMedi_EnsEst->setText(Numero(FuerzaMostrada(i.FuerzaPrecarga)));
    LabelOffsetPos_EnsEst->setCaption(Offset(kLitPosicion, Unidad(kUnidadLongitud)));
    LabelOffsetFue_EnsEst->setCaption(Offset(kLitFuerza, Unidad(kUnidadFuerza)));
    LabelInfoEnsayoOffsetTiempo->setCaption(Offset(kLitTiempo, "s"));
    LabelInfoEnsayoOffsetSensorExterno->setCaption(Offset(kLitExtension, Unidad(kUnidadLongitud)));
    EditOffsetPos_EnsEst->setText(Numero(LongitudMostrada(i.OffsetPosicion)));
    EditOffsetFue_EnsEst->setText(Numero(FuerzaMostrada(i.OffsetFuerza)));
    TextEditInfoEnsayoOffsetSensorExterno->setText(Numero(LongitudMostrada(i.OffsetSensorExterno)));
    // Shown as stored, to match LeerOffsets, which returns it as typed. Converting on one side
    // only would change the offset at each OK.
    TextEditInfoEnsayoOffsetTiempo->setText(Numero(i.OffsetTiempo));
    GroupBoxConformEnsAmort->setVisible(false);
    GroupBoxConformEnsTrav->setVisible(true);
    VistaEnsTrav->MostrarConformEnsTrav(Ensayo->Config.ConformEnsTrav);
    VistaEnsTrav->MostrarPuntosRegistrados(*Ensayo, Ensayo->Config.ConformEnsTrav);
}

// ---- OK ----

bool TDialogInfoEnsayo::LeerOffsets(double& posicion, double& fuerza, double& sensorExterno, double& tiempo) {
    // Parses into locals first, so the caller's variables are written only when all four texts are
    // numbers.
    double p = 0, f = 0, s = 0, t = 0;
    // Evaluation stops at the first text that does not parse, so several bad offsets still give a
    // single message.
    if (!TryStrToFloat(EditOffsetPos_EnsEst->getText(), p) ||
        !TryStrToFloat(EditOffsetFue_EnsEst->getText(), f) ||
        !TryStrToFloat(TextEditInfoEnsayoOffsetSensorExterno->getText(), s) ||
        !TryStrToFloat(TextEditInfoEnsayoOffsetTiempo->getText(), t)) {
        ShowMessage(Enmarcado(Literal(kLitOffsetInvalido)));
        return false;
    }
    // Undoes the conversion of the fill, so the record keeps its own units whatever unit system is
    // shown.
    posicion = LongitudLeida(p);
    fuerza = FuerzaLeida(f);
    sensorExterno = LongitudLeida(s);
    tiempo = t;
    return true;
}

// A refused offset stores nothing, not even the observations.
void TDialogInfoEnsayo::ButtonOkClick(TObject*) {
    TInfoEns& i = Ensayo->Info;
    if (Ensayo->Config.TipoEnsayo == kEnsayoEstatico) {
        double posicion, fuerza, sensorExterno, tiempo;
        // Leaving without a modal result is what keeps the dialog open.
        if (!LeerOffsets(posicion, fuerza, sensorExterno, tiempo)) return;
        i.OffsetPosicion = posicion;
        i.OffsetFuerza = fuerza;
        i.OffsetSensorExterno = sensorExterno;
        i.OffsetTiempo = tiempo;
    } else {
        // Every kind other than static lands here, the curve kinds included, and loses whatever
        // offsets the record held.
        i.OffsetPosicion = i.OffsetFuerza = i.OffsetSensorExterno = i.OffsetTiempo = 0;
    }
    // Reached only after the offsets were accepted, which keeps text and offsets from being stored
    // apart.
    Ensayo->setObservaciones(Observaciones->getText());
    setModalResult(mrOk);
}
