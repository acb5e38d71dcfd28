/*
 * Edits how graphs are printed: which ones, their height, the legend columns, and a header with
 * the customer's text and logo. The constructor builds the controls in three steps and only then
 * loads the settings into them, because MostrarConfiguracion needs them all to exist. The
 * selection lives in two list boxes whose items carry graph ids; the arrow buttons move items
 * between them, and changing the group refills both. ButtonOkClick checks the entries first, then
 * writes the logo, and last fills Entorno and saves.
 */
#include "shell/DialogConfigImpresion.h"

#include "charts/Graficos.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "shell/Comun.h"
#include "shell/Logo.h"

#include <algorithm>
#include <vector>

TDialogConfigImpresion* DialogConfigImpresion = nullptr;

namespace {

using shell::Literal;
using shell::Mensaje;
using shell::Texto;

// Textos rows.
constexpr int kTxtConfigImpresion = 81; // "Print configuration"
constexpr int kTxtDisposicion = 83;     // "Layout"
constexpr int kTxtAlturaGrafico = 84;   // "Graph height (%):"
constexpr int kTxtColumnasLeyenda = 85; // "Legend columns:"
constexpr int kTxtEncabezado = 86;      // "Header"
constexpr int kTxtImagen = 87;          // "Image"
constexpr int kTxtCargar = 88;          // "Load..."
constexpr int kTxtTexto = 89;           // "Text"
// TextosLiterales rows.
constexpr int kLitGraficos = 113; // "Graphs"
constexpr int kLitDisponibles = 114;
constexpr int kLitSeleccionados = 115;
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
// Mensajes rows, stored framed.
constexpr int kMsgImagenNoCargada = 80; // the logo file could not be loaded
constexpr int kMsgAlturaFueraDeRango = 81;
constexpr int kMsgAlturaInvalida = 82;
constexpr int kMsgSinImagen = 83;
constexpr int kMsgSinGraficos = 84;

const char* const kFiltroImagenes =
    "All (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp";

// Must agree with the cases of EnGrupo; OK stores a group only when its index is below this.
constexpr int kCantGrupos = 5;
// Both limits are themselves accepted: 20 and 80 pass, 19.9 does not.
constexpr double kAlturaMin = 20; // percent
constexpr double kAlturaMax = 80;
constexpr int kCantColumnasMax = 3;
// Stored when a list is left without a selection.
constexpr int kColumnasDefecto = 2;
constexpr int kGrupoDefecto = 0;

// The graph ids each group offers: frequency, static, customized-curve, frequency-and-stroke tests, file.
bool EnGrupo(int grupo, int id) {
    // Groups overlap: id 1 belongs to groups 0, 2 and 3. Id 0 belongs to none, and a group of -1,
    // when the list has no selection, offers nothing.
    switch (grupo) {
    case 0:
        return id >= 1 && id <= 11;
    case 1:
        return id >= 12 && id <= 15;
    case 2:
        return id == 1 || id == 2;
    case 3:
        return (id >= 1 && id <= 5) || id == 16;
    case 4:
        return id >= 17 && id <= 19;
    default:
        return false;
    }
}

// The graph window of the id when it exists and is shown now; null otherwise.
TForm* VentanaMostrada(int id) {
    // The range test comes first because ids also arrive from the stored settings, and one out of
    // range would index past the array.
    if (id < 0 || id >= kCantVentanasGraficos) return nullptr;
    TForm* ventana = VentanasGraficos[id];
    return ventana && ventana->getVisible() ? ventana : nullptr;
}

// Appended in their order, keeping their ids; gone from where they were.
void Mover(TListBox* desde, TListBox* hacia, bool todos) {
    // The indices are collected before anything moves, since each deletion shifts the items behind
    // it.
    std::vector<int> indices;
    for (int i = 0; i < desde->getCount(); ++i)
        if (todos || desde->getSelected(i)) indices.push_back(i);
    // The id travels as item data, so the target item still names its graph, whatever its caption.
    for (int i : indices)
        hacia->AddItem(desde->getItems()->getString(i), desde->getItemData(i));
    // Deleted from the highest index down. With 1 and 3 chosen, removing 1 first would turn item 3
    // into item 2, and the second deletion would hit the wrong one.
    for (auto i = indices.rbegin(); i != indices.rend(); ++i)
        desde->getItems()->Delete(*i);
}

// The form owns the button, while padre is the control it sits in and its coordinates are relative
// to. The width is fixed at 75; callers needing another set it afterwards.
TButton* Boton(TForm* form, TWinControl* padre, int left, int top, const AnsiString& caption) {
    auto* b = new TButton(form);
    b->setParent(padre);
    b->SetBounds(left, top, 75, 25);
    b->setCaption(caption);
    return b;
}

TLabel* Etiqueta(TForm* form, TWinControl* padre, int left, int top, const AnsiString& caption) {
    auto* l = new TLabel(form);
    l->setParent(padre);
    l->SetBounds(left, top, 0, 0);
    l->setCaption(caption);
    return l;
}

TGroupBox* Grupo(TForm* form, TWinControl* padre, int left, int top, int width, int height,
                 const AnsiString& caption) {
    auto* g = new TGroupBox(form);
    g->setParent(padre);
    g->SetBounds(left, top, width, height);
    g->setCaption(caption);
    return g;
}

} // namespace

// The order matters: each Crear method makes controls that MostrarConfiguracion reads or fills,
// and the groups must exist before their children.
TDialogConfigImpresion::TDialogConfigImpresion(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(545);
    setClientHeight(465);
    setCaption(Texto(kTxtConfigImpresion));
    CrearGraficos();
    CrearDisposicion();
    CrearEncabezado();

    ButtonOk = Boton(this, this, 374, 432, Literal(kLitOk));
    ButtonOk->setDefault(true);
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Boton(this, this, 462, 432, Literal(kLitCancelar));
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);

    MostrarConfiguracion();
}

// The selected list on the left, so the arrows point where the items go.
void TDialogConfigImpresion::CrearGraficos() {
    GroupBoxGraficos = Grupo(this, this, 8, 8, 361, 297, Literal(kLitGraficos));
    LabelTipoGraf = Etiqueta(this, GroupBoxGraficos, 12, 22, Format("%s:", Literal(kLitGraficos)));
    ComboBoxTipoGraf = new TComboBox(this);
    ComboBoxTipoGraf->setParent(GroupBoxGraficos);
    ComboBoxTipoGraf->SetBounds(12, 40, 337, 21);
    ComboBoxTipoGraf->setStyle(csDropDownList);
    // An item's position is the group number given to EnGrupo and stored in TipoGraficosImpresion,
    // so the order of TitulosTiposEnsayo must match the cases there.
    for (int fila : TitulosTiposEnsayo)
        ComboBoxTipoGraf->getItems()->Add(Literal(fila));
    ComboBoxTipoGraf->OnChange = [this](TObject* s) { ComboBoxTipoGrafChange(s); };

    // Both lists allow several items to be marked, which is what the single arrows act on.
    auto lista = [this](int left) {
        auto* l = new TListBox(this);
        l->setParent(GroupBoxGraficos);
        l->SetBounds(left, 92, 141, 193);
        l->setMultiSelect(true);
        return l;
    };
    LabelGrafSelected = Etiqueta(this, GroupBoxGraficos, 12, 72, Format("%s:", Literal(kLitSeleccionados)));
    ListBoxGrafSelected = lista(12);
    LabelGrafDisponibles = Etiqueta(this, GroupBoxGraficos, 208, 72, Format("%s:", Literal(kLitDisponibles)));
    ListBoxGrafDisponibles = lista(208);

    // Takes the handler as a member pointer, so the four arrows share one builder; the caption
    // points towards the list that receives the items.
    auto flecha = [this](int top, const char* caption, void (TDialogConfigImpresion::*clic)(TObject*)) {
        TButton* b = Boton(this, GroupBoxGraficos, 161, top, caption);
        b->setWidth(39);
        b->OnClick = [this, clic](TObject* s) { (this->*clic)(s); };
        return b;
    };
    ButtonAgregarTodo = flecha(112, "<<", &TDialogConfigImpresion::ButtonAgregarTodoClick);
    ButtonQuitarTodo = flecha(144, ">>", &TDialogConfigImpresion::ButtonQuitarTodoClick);
    ButtonAgregar = flecha(200, "<", &TDialogConfigImpresion::ButtonAgregarClick);
    ButtonQuitar = flecha(232, ">", &TDialogConfigImpresion::ButtonQuitarClick);
}

void TDialogConfigImpresion::CrearDisposicion() {
    GroupBoxDisposicion = Grupo(this, this, 377, 8, 160, 129, Texto(kTxtDisposicion));
    LabelGraphHight = Etiqueta(this, GroupBoxDisposicion, 12, 22, Texto(kTxtAlturaGrafico));
    EditAltGraf = new TEdit(this);
    EditAltGraf->setParent(GroupBoxDisposicion);
    EditAltGraf->SetBounds(12, 40, 73, 21);
    LabelLeyCol = Etiqueta(this, GroupBoxDisposicion, 12, 72, Texto(kTxtColumnasLeyenda));
    ComboBoxCantCol = new TComboBox(this);
    ComboBoxCantCol->setParent(GroupBoxDisposicion);
    ComboBoxCantCol->SetBounds(12, 90, 73, 21);
    ComboBoxCantCol->setStyle(csDropDownList);
    for (int n = 1; n <= kCantColumnasMax; ++n)
        ComboBoxCantCol->getItems()->Add(IntToStr(n));
}

void TDialogConfigImpresion::CrearEncabezado() {
    GroupBoxEncabezado = Grupo(this, this, 8, 313, 529, 111, Texto(kTxtEncabezado));
    GroupBoxTextoCliente = Grupo(this, GroupBoxEncabezado, 8, 16, 329, 87, Texto(kTxtTexto));
    MemoTextoCliente = new TMemo(this);
    MemoTextoCliente->setParent(GroupBoxTextoCliente);
    MemoTextoCliente->SetBounds(8, 18, 313, 61);

    // The group has no caption of its own, as the check box inside carries the title.
    GroupBoxLogoCliente = Grupo(this, GroupBoxEncabezado, 345, 16, 176, 87, AnsiString());
    // The size of the printed logo, 30 x 20 mm.
    PanelLogoCliente = new TPanel(this);
    // At 84 x 62 the panel has nearly the 3:2 proportion of the print, and the stretched image
    // fills it.
    PanelLogoCliente->setParent(GroupBoxLogoCliente);
    PanelLogoCliente->SetBounds(8, 14, 84, 62);
    PanelLogoCliente->setBevelOuter(bvLowered);
    ImageLogoCliente = new TImage(this);
    ImageLogoCliente->setParent(PanelLogoCliente);
    ImageLogoCliente->setAlign(alClient);
    ImageLogoCliente->setStretch(true);

    CheckBoxLogoCliente = new TCheckBox(this);
    CheckBoxLogoCliente->setParent(GroupBoxLogoCliente);
    CheckBoxLogoCliente->SetBounds(100, 18, 68, 17);
    CheckBoxLogoCliente->setCaption(Texto(kTxtImagen));
    ButtonCargarLogoCliente = Boton(this, GroupBoxLogoCliente, 100, 48, Texto(kTxtCargar));
    ButtonCargarLogoCliente->setWidth(68);
    ButtonCargarLogoCliente->OnClick = [this](TObject* s) { ButtonCargarLogoClienteClick(s); };
    OpenPictureDialog = new TOpenPictureDialog(this);
    OpenPictureDialog->setFilter(kFiltroImagenes);

    ImageLogoCorvane = new TImage(this);
    ImageLogoCorvane->setParent(this);
    ImageLogoCorvane->SetBounds(0, 0, kAnchoLogo, kAltoLogo);
    ImageLogoCorvane->setStretch(true);
    ImageLogoCorvane->setVisible(false);
    TBitmap logo;
    DibujarLogo(logo);
    ImageLogoCorvane->getPicture()->setGraphic(&logo);
}

// A logo file that cannot be read switches the logo off at once, also in the file: Cancel keeps that.
void TDialogConfigImpresion::MostrarConfiguracion() {
    // A reference to the live settings, not a copy, so switching the logo off below takes effect
    // without OK.
    TConfigEntorno& c = Entorno->Config;
    // Must come before LlenarListas, which takes the group from this list.
    ComboBoxTipoGraf->setItemIndex(c.TipoGraficosImpresion); // none out of range
    LlenarListas();
    // Shown with five significant digits, and OK reads the text back: a stored 33.33333 appears as
    // 33.333 and is saved so.
    EditAltGraf->setText(FloatToStrF(c.AlturaGraficoImpresion, ffGeneral, 5, 0));
    ComboBoxCantCol->setItemIndex(c.ColumnasLeyenda - 1);
    CheckBoxLogoCliente->setChecked(c.ImprimirLogoCliente != 0);
    // The image is loaded only when the logo is switched on; otherwise the preview starts without
    // one.
    if (c.ImprimirLogoCliente != 0 && !Entorno->CargarImagenImpresion(ImageLogoCliente)) {
        ShowMessage(Mensaje(kMsgImagenNoCargada));
        c.ImprimirLogoCliente = 0;
        CheckBoxLogoCliente->setChecked(false);
        Entorno->Guardar();
    }
    // Called by hand to set the enabled state once. The handler is attached only afterwards, so
    // the setChecked calls above cannot run it.
    CheckBoxLogoClienteClick(CheckBoxLogoCliente);
    CheckBoxLogoCliente->OnClick = [this](TObject* s) { CheckBoxLogoClienteClick(s); };
    MemoTextoCliente->setText(Entorno->TextoCliente);
}

void TDialogConfigImpresion::LlenarListas() {
    const TConfigEntorno& c = Entorno->Config;
    const int grupo = ComboBoxTipoGraf->getItemIndex();
    // The stored selection belongs to one group; under another, nothing counts as stored and the
    // selected list starts empty. The test for >= 0 keeps a missing selection from matching a
    // stored -1.
    const bool grupoGuardado = grupo >= 0 && grupo == c.TipoGraficosImpresion;
    // The count comes from the settings, so it is held within the array before it serves as a
    // bound.
    const int cantGuardados = std::clamp<int>(c.CantGraficosImpresion, 0, kMaxGraficosImpresion);
    const std::int32_t* guardados = c.GraficosImpresion;
    // Keeps the two lists apart: in group 2 with graphs 1 and 2 shown and 2 stored, 1 is offered
    // as available and 2 goes to the selected list.
    const auto guardado = [&](int id) {
        return grupoGuardado &&
               std::find(guardados, guardados + cantGuardados, id) != guardados + cantGuardados;
    };

    ListBoxGrafDisponibles->Clear();
    for (int id = 0; id < kCantVentanasGraficos; ++id)
        if (TForm* ventana = VentanaMostrada(id); ventana && EnGrupo(grupo, id) && !guardado(id))
            ListBoxGrafDisponibles->AddItem(ventana->getCaption(), id);

    // A stored window that is hidden now drops out, and so out of what OK stores.
    ListBoxGrafSelected->Clear();
    if (!grupoGuardado) return;
    // Follows the stored order, not that of the ids, so a sequence the user arranged comes back
    // the same.
    for (int k = 0; k < cantGuardados; ++k)
        if (TForm* ventana = VentanaMostrada(guardados[k]))
            ListBoxGrafSelected->AddItem(ventana->getCaption(), guardados[k]);
}

void TDialogConfigImpresion::ComboBoxTipoGrafChange(TObject*) {
    // Rebuilds both lists from the settings, so moves made with the arrows and not yet stored are
    // dropped, even when the user returns to the same group.
    LlenarListas();
}

void TDialogConfigImpresion::CheckBoxLogoClienteClick(TObject*) {
    // Unticking the box only disables the preview and the load button; the picture stays and can
    // be used again by ticking it.
    const bool conLogo = CheckBoxLogoCliente->getChecked();
    ImageLogoCliente->setEnabled(conLogo);
    ButtonCargarLogoCliente->setEnabled(conLogo);
}

// The picture class reads by the file's contents or extension; a file it cannot read throws, which the
// layer shows, and the image keeps its picture.
void TDialogConfigImpresion::ButtonCargarLogoClienteClick(TObject*) {
    // Changes just the preview; the settings' image is written on OK, and cancelling the file
    // dialog leaves everything as it was.
    if (OpenPictureDialog->Execute())
        ImageLogoCliente->getPicture()->LoadFromFile(OpenPictureDialog->getFileName());
}

void TDialogConfigImpresion::ButtonAgregarTodoClick(TObject*) {
    // Added items go to the end of the selected list, so the order in which they are added is the
    // order stored.
    Mover(ListBoxGrafDisponibles, ListBoxGrafSelected, true);
}

void TDialogConfigImpresion::ButtonQuitarTodoClick(TObject*) {
    // Returned items are appended too, so the available list need not stay sorted by id until it
    // is refilled.
    Mover(ListBoxGrafSelected, ListBoxGrafDisponibles, true);
}

void TDialogConfigImpresion::ButtonAgregarClick(TObject*) {
    Mover(ListBoxGrafDisponibles, ListBoxGrafSelected, false);
}

void TDialogConfigImpresion::ButtonQuitarClick(TObject*) {
    Mover(ListBoxGrafSelected, ListBoxGrafDisponibles, false);
}

// The first bad entry keeps the dialog open with nothing stored. A logo that cannot be written throws out
// of here before anything is stored; the layer shows the error.
void TDialogConfigImpresion::ButtonOkClick(TObject*) {
    double altura = 0;
    // Text that is no number gets its own message, before the range is tested on a value that was
    // never read.
    if (!TryStrToFloat(EditAltGraf->getText(), altura)) {
        ShowMessage(Mensaje(kMsgAlturaInvalida));
        return;
    }
    if (altura < kAlturaMin || altura > kAlturaMax) {
        ShowMessage(Mensaje(kMsgAlturaFueraDeRango));
        return;
    }
    if (ListBoxGrafSelected->getCount() == 0) {
        ShowMessage(Mensaje(kMsgSinGraficos));
        return;
    }
    const bool conLogo = CheckBoxLogoCliente->getChecked();
    if (conLogo) {
        // Ticking the box is not enough: with no graphic, or an empty one, there would be nothing
        // to write.
        const TGraphic* imagen = ImageLogoCliente->getPicture()->getGraphic();
        if (!imagen || imagen->getEmpty()) {
            ShowMessage(Mensaje(kMsgSinImagen));
            return;
        }
        Entorno->GuardarImagenImpresion(ImageLogoCliente);
    }

    // From here on the live settings are changed in place, so anything that can refuse the entries
    // belongs above this line.
    TConfigEntorno& c = Entorno->Config;
    c.ImprimirLogoCliente = conLogo ? 1 : 0;
    c.AlturaGraficoImpresion = altura;
    const int columnas = ComboBoxCantCol->getItemIndex();
    // Item k means k + 1 columns, so item 0 stores 1; with no selection, 2 is stored.
    c.ColumnasLeyenda = columnas >= 0 ? columnas + 1 : kColumnasDefecto;
    const int grupo = ComboBoxTipoGraf->getItemIndex();
    // No selection gives -1, which fails the test and stores group 0.
    c.TipoGraficosImpresion =
        static_cast<std::int16_t>(grupo >= 0 && grupo < kCantGrupos ? grupo : kGrupoDefecto);
    // GraficosImpresion has a fixed size, so items beyond kMaxGraficosImpresion are left out, from
    // the end of the list.
    const int cant = std::min(ListBoxGrafSelected->getCount(), kMaxGraficosImpresion);
    c.CantGraficosImpresion = static_cast<std::int16_t>(cant);
    // Entries from cant on keep their old ids; the count stored above marks where the valid ones
    // end, and LlenarListas reads no further.
    for (int k = 0; k < cant; ++k)
        c.GraficosImpresion[k] = ListBoxGrafSelected->getItemData(k);
    Entorno->TextoCliente = MemoTextoCliente->getText();
    Entorno->Guardar();
    setModalResult(mrOk);
}
