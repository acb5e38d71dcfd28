// The main window's tree of open files: which file is current, the selection rules of the mouse, renaming,
// and the four context menus with what their items do. The nodes themselves belong to the file, test and
// cycle objects, which create, label and remove them.

#include "shell/Form1.h"

#include "platform/vcl/Forms.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/CopyData.h"
#include "records/Ensayo.h"
#include "records/InfoArch.h"
#include "shell/ComandoProg.h"
#include "shell/Comun.h"
#include "shell/ThreadProg.h"
#include "test_dialogs/DialogInfoArchivo.h"
#include "test_dialogs/DialogInfoEnsayo.h"

#include <memory>
#include <new>

namespace {

// Node levels: a file, its tests, their cycles.
constexpr int kNivelArchivo = 0;
constexpr int kNivelEnsayo = 1;
constexpr int kNivelCiclado = 2;

// Hands a command code to the program thread. With no thread object the command is dropped
// silently, so a menu item that only publishes then has no effect.
void Publicar(TComandoProg codigo) {
    if (ThreadProg) ThreadProg->setComando(codigo);
}

// A missing thread counts as idle, so items that depend on this stay enabled when ThreadProg is
// null. Any state other than amInactivo counts as busy.
bool EnReposo() {
    return !ThreadProg || ThreadProg->getEstado() == amInactivo;
}

// Builds a click handler for items whose whole work is to publish one command. The code is
// captured by value, so the handler stays valid after this call returns; the sender is ignored.
TNotifyEvent Publica(TComandoProg codigo) {
    return [codigo](TObject*) { Publicar(codigo); };
}

} // namespace

// ---- the tree ----

void TForm1::TreeViewChange(TObject*, TTreeNode*) {
    // Every top-level node is first reset to the plain file icon, which saves remembering which
    // one was marked before. Only the root of the selected node is marked again below.
    TTreeNodes* nodos = TreeView->getItems();
    for (TTreeNode* n = nodos->getFirstNode(); n; n = n->getNextSibling())
        n->setStateIndex(kEstadoArchivo);
    // Cleared before the selection is read, so an empty selection leaves no current file and
    // getArchivoActual returns null instead of keeping the previous node.
    NodoArchivoActual = nullptr;
    if (TTreeNode* n = TreeView->getSelected()) {
        // Climbs from whatever is selected to its file. A selected cycle at level 2 goes up twice,
        // through its test at level 1 to the file at level 0; a selected file does not move.
        while (n->getParent())
            n = n->getParent();
        NodoArchivoActual = n;
        n->setStateIndex(kEstadoArchivoActual);
    }
    TreeView->Invalidate();
}

// The tree has applied its own click (Ctrl and Shift among siblings) before this runs.
void TForm1::TreeViewMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click on empty space gives no node and skips the selection rules below, leaving the
    // selection as the tree set it.
    if (TTreeNode* nodo = TreeView->GetNodeAt(X, Y)) {
        // A right click inside a multiple selection keeps it for the multiple-selection menu.
        if (Button == mbRight && !nodo->getSelected()) TreeView->Select(nodo);
        // A plain left click reduces a multiple selection to the clicked node. With Ctrl or Shift
        // held, the extended selection survives this line, and the level check below then decides
        // whether it may stay.
        if (Button == mbLeft && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) TreeView->Select(nodo);
        // Only tests are ever selected together.
        if (nodo->getLevel() != kNivelEnsayo) TreeView->Select(nodo);
    }
    TreeView->Repaint();
}

// Releasing the left button over a cycle toggles its visibility. The press has already selected
// the cycle, so asking that the node under the pointer be the selected one ignores a press on one
// node released over another.
void TForm1::TreeViewMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) return;
    TTreeNode* nodo = TreeView->GetNodeAt(X, Y);
    if (!nodo || nodo->getLevel() != kNivelCiclado || nodo != TreeView->getSelected()) return;
    // A node's data is an untyped pointer whose class depends on the node's level. The level check
    // above is what makes this cast valid, and the same rule holds for the other casts of node
    // data here.
    auto* ciclo = static_cast<TCiclado*>(nodo->getData());
    if (ciclo->getVisible())
        ciclo->Ocultar();
    else
        ciclo->Mostrar();
}

// Chooses the menu from the selection and opens it by hand. A right click on an unselected node
// has already made it the only selection, so the menu refers to the node that was clicked.
void TForm1::TreeViewContextPopup(TObject*, TPoint MousePos, bool& Handled) {
    TTreeNode* nodo = TreeView->GetNodeAt(MousePos.X, MousePos.Y);
    if (!nodo) return;
    TPopupMenu* menu = nullptr;
    TTreeNode* seleccionado = TreeView->getSelected();
    // With a single selection the level decides: files and tests have a menu, while cycles fall to
    // the default case and open none.
    if (TreeView->getSelectionCount() == 1 && TreeView->getSelections(0) == seleccionado) {
        switch (seleccionado->getLevel()) {
        case kNivelArchivo:
            // The default file is recognised by its position as the first top-level node, so the
            // order of the roots matters here. With roots A, B and C, A gets PopupMenuUntitled and
            // the other two get PopupMenuArchivo.
            menu =
                seleccionado == TreeView->getItems()->getFirstNode() ? PopupMenuUntitled : PopupMenuArchivo;
            break;
        case kNivelEnsayo:
            menu = PopupMenuEnsayo;
            break;
        default:
            break;
        }
    } else if (TreeView->getSelectionCount() > 1 && nodo->getLevel() == kNivelEnsayo) {
        // Needs more than one selected node and a test under the pointer. The items of this menu
        // then work on the whole selection, not just on the test that was clicked.
        menu = PopupMenuEnsMultiSelect;
    }
    if (!menu) return;
    // MousePos is relative to the tree, whereas Popup expects screen coordinates.
    const TPoint punto = TreeView->ClientToScreen(MousePos);
    menu->setPopupComponent(TreeView);
    menu->Popup(punto.X, punto.Y);
    // Set only once a menu has been shown, to tell the tree that the request is dealt with. The
    // early returns leave the flag as it came in.
    Handled = true;
}

// Only test labels can be edited in place; files and cycles refuse the edit before it starts.
void TForm1::TreeViewEditing(TObject*, TTreeNode* Node, bool& AllowEdit) {
    AllowEdit = Node && Node->getLevel() == kNivelEnsayo;
}

// Takes the typed label over as the test's name and marks the test's own file as modified. The
// file is asked of the test, not taken from the current file, so the right one is marked whatever
// is selected.
void TForm1::TreeViewEdited(TObject*, TTreeNode* Node, AnsiString& S) {
    if (!Node || Node->getLevel() != kNivelEnsayo) return;
    auto* ensayo = static_cast<TEnsayo*>(Node->getData());
    ensayo->setNombre(S);
    if (TArchivo* archivo = ensayo->getArchivo()) archivo->setModificado(true);
}

void TForm1::FormDeactivate(TObject*) {
    TreeView->Repaint();
}

// Depends on NodoArchivoActual, which TreeViewChange keeps up to date. The result is null when
// nothing is selected, and callers have to check for that.
TArchivo* TForm1::getArchivoActual() const {
    return NodoArchivoActual ? static_cast<TArchivo*>(NodoArchivoActual->getData()) : nullptr;
}

// Walks the top-level nodes in tree order and skips those that carry no data, so the returned
// pointers are all non-null. The vector is a snapshot and does not own the files.
std::vector<TArchivo*> TForm1::ArchivosAbiertos() const {
    std::vector<TArchivo*> archivos;
    for (TTreeNode* n = TreeView->getItems()->getFirstNode(); n; n = n->getNextSibling())
        if (auto* a = static_cast<TArchivo*>(n->getData())) archivos.push_back(a);
    return archivos;
}

// Returns null unless the selected node is a test, so a handler for a single test can rely on a
// plain null check.
TEnsayo* TForm1::getEnsayoSeleccionado() const {
    TTreeNode* nodo = TreeView->getSelected();
    return nodo && nodo->getLevel() == kNivelEnsayo ? static_cast<TEnsayo*>(nodo->getData()) : nullptr;
}

// Collects the selected tests from the last selection entry to the first: with three entries the
// order is 2, 1, 0. Nodes of other levels are skipped, so the result may be empty.
std::vector<TEnsayo*> TForm1::EnsayosSeleccionados() const {
    std::vector<TEnsayo*> ensayos;
    for (int i = TreeView->getSelectionCount() - 1; i >= 0; --i)
        if (TTreeNode* n = TreeView->getSelections(i); n->getLevel() == kNivelEnsayo)
            ensayos.push_back(static_cast<TEnsayo*>(n->getData()));
    return ensayos;
}

// Removing an image moves every later one down by one place, so the icon indexes kept by the files
// must be corrected straight afterwards. Deleting image 3, for example, turns image 5 into image
// 4.
void TForm1::BorrarImagenListaEnsayos(int indice) {
    ImageListEnsayos->Delete(indice);
    for (TArchivo* archivo : ArchivosAbiertos())
        archivo->CorregirIndicesIconos(indice);
}

void TForm1::ActualizarTextosArbol() {
    for (TArchivo* archivo : ArchivosAbiertos())
        archivo->ActualizarTextosArbol();
}

// ---- the context menus ----

void TForm1::CrearMenusArbol() {
    // Each menu is owned by the form and is freed with it. AutoPopup is off because
    // TreeViewContextPopup decides which menu to open; otherwise a right click could open one on
    // its own.
    auto menu = [this](const char* nombre, TNotifyEvent alAbrir) {
        auto* m = new TPopupMenu(this);
        m->setName(nombre);
        m->setAutoPopup(false);
        m->OnPopup = std::move(alAbrir);
        return m;
    };
    // Creates an item, also owned by the form, and appends it, so the order of the calls below is
    // the order shown in the menu. Captions are not set here; ActualizarTextosPopup supplies them.
    auto item = [this](TPopupMenu* m, const char* nombre, TNotifyEvent alElegir) {
        auto* i = new TMenuItem(this);
        i->setName(nombre);
        i->OnClick = std::move(alElegir);
        m->getItems()->Add(i);
        return i;
    };
    // Wraps a member function as an event handler bound to this form. The handler keeps the form's
    // pointer, which stays valid because the form owns the menus and items that hold it.
    auto accion = [this](void (TForm1::*manejador)(TObject*)) {
        return [this, manejador](TObject* s) { (this->*manejador)(s); };
    };

    PopupMenuArchivo = menu("PopupMenuArchivo", accion(&TForm1::PopupMenuArchivoPopup));
    TPopupMenu* a = PopupMenuArchivo;
    PopupMenuArchInfo = item(a, "PopupMenuArchInfo", accion(&TForm1::PopupMenuArchInfoClick));
    PopupMenuArchPatronVisible =
        item(a, "PopupMenuArchPatronVisible", accion(&TForm1::PopupMenuArchPatronVisibleClick));
    PopupMenuArchCurvasArchVisible =
        item(a, "PopupMenuArchCurvasArchVisible", accion(&TForm1::PopupMenuArchCurvasArchVisibleClick));
    PopupMenuArchCurvasArchPuntosOn =
        item(a, "PopupMenuArchCurvasArchPuntosOn", accion(&TForm1::PopupMenuArchCurvasArchPuntosOnClick));
    PopupMenuArchCurvasArchColor =
        item(a, "PopupMenuArchCurvasArchColor", accion(&TForm1::PopupMenuArchCurvasArchColorClick));
    PopupMenuArchVer = item(a, "PopupMenuArchVer", accion(&TForm1::PopupMenuArchVerClick));
    PopupMenuArchOcultar = item(a, "PopupMenuArchOcultar", accion(&TForm1::PopupMenuArchOcultarClick));
    PopupMenuArchGuardar = item(a, "PopupMenuArchGuardar", accion(&TForm1::PopupMenuArchGuardarClick));
    // From here to the end of this menu the items publish a command for the program thread, while
    // those wired through accion run their handler directly in the click.
    PopupMenuArchGuardarComo = item(a, "PopupMenuArchGuardarComo", Publica(cpGuardarComo));
    PopupMenuArchExportar = item(a, "PopupMenuArchExportar", Publica(cpExportar));
    PopupMenuArchReportar = item(a, "PopupMenuArchReportar", Publica(cpReportar));
    PopupMenuArchPegar = item(a, "PopupMenuArchPegar", Publica(cpPegar));
    PopupMenuArchDeleteAllTests = item(a, "PopupMenuArchDeleteAllTests", Publica(cpDeleteAllTests));
    PopupMenuArchCerrar = item(a, "PopupMenuArchCerrar", Publica(cpCerrar));

    // The default file cannot be closed and is saved only by save-as: no close and no plain save item.
    PopupMenuUntitled = menu("PopupMenuUntitled", accion(&TForm1::PopupMenuUntitledPopup));
    TPopupMenu* u = PopupMenuUntitled;
    PopupMenuUntitledConfigEns = item(u, "PopupMenuUntitledConfigEns", Publica(cpConfigEns));
    // The items down to PopupMenuUntitledOcultar reuse the handlers of the file menu. This works
    // because those handlers look up the current file and do not depend on which menu was used.
    PopupMenuUntitledPatronVisible =
        item(u, "PopupMenuUntitledPatronVisible", accion(&TForm1::PopupMenuArchPatronVisibleClick));
    PopupMenuUntitledCurvasArchVisible =
        item(u, "PopupMenuUntitledCurvasArchVisible", accion(&TForm1::PopupMenuArchCurvasArchVisibleClick));
    PopupMenuUntitledCurvasArchPuntosOn =
        item(u, "PopupMenuUntitledCurvasArchPuntosOn", accion(&TForm1::PopupMenuArchCurvasArchPuntosOnClick));
    PopupMenuUntitledCurvasArchColor =
        item(u, "PopupMenuUntitledCurvasArchColor", accion(&TForm1::PopupMenuArchCurvasArchColorClick));
    PopupMenuUntitledVer = item(u, "PopupMenuUntitledVer", accion(&TForm1::PopupMenuArchVerClick));
    PopupMenuUntitledOcultar =
        item(u, "PopupMenuUntitledOcultar", accion(&TForm1::PopupMenuArchOcultarClick));
    PopupMenuUntitledGuardarComo = item(u, "PopupMenuUntitledGuardarComo", Publica(cpGuardarComo));
    PopupMenuUntitledExportar = item(u, "PopupMenuUntitledExportar", Publica(cpExportar));
    PopupMenuUntitledReportar = item(u, "PopupMenuUntitledReportar", Publica(cpReportar));
    PopupMenuUntitledPegar = item(u, "PopupMenuUntitledPegar", Publica(cpPegar));
    PopupMenuUntitledDeleteAllTests = item(u, "PopupMenuUntitledDeleteAllTests", Publica(cpDeleteAllTests));

    PopupMenuEnsayo = menu("PopupMenuEnsayo", accion(&TForm1::PopupMenuEnsayoPopup));
    TPopupMenu* e = PopupMenuEnsayo;
    PopupMenuEnsInfo = item(e, "PopupMenuEnsInfo", accion(&TForm1::PopupMenuEnsInfoClick));
    PopupMenuEnsVisible = item(e, "PopupMenuEnsVisible", accion(&TForm1::PopupMenuEnsVisibleClick));
    PopupMenuEnsPuntos = item(e, "PopupMenuEnsPuntos", accion(&TForm1::PopupMenuEnsPuntosClick));
    PopupMenuEnsColor = item(e, "PopupMenuEnsColor", accion(&TForm1::PopupMenuEnsColorClick));
    PopupMenuEnsCopiar = item(e, "PopupMenuEnsCopiar", accion(&TForm1::PopupMenuEnsCopiarClick));
    PopupMenuEnsBorrar = item(e, "PopupMenuEnsBorrar", Publica(cpEnsBorrar));

    PopupMenuEnsMultiSelect = menu("PopupMenuEnsMultiSelect", accion(&TForm1::PopupMenuEnsMultiSelectPopup));
    TPopupMenu* m = PopupMenuEnsMultiSelect;
    PopupMenuEnsMultiSelectShow =
        item(m, "PopupMenuEnsMultiSelectShow", accion(&TForm1::PopupMenuEnsMultiSelectShowClick));
    PopupMenuEnsMultiSelectHide =
        item(m, "PopupMenuEnsMultiSelectHide", accion(&TForm1::PopupMenuEnsMultiSelectHideClick));
    // Shares its handler with the copy item of the single-test menu, since that handler copies
    // whatever tests are selected, be it one or many.
    PopupMenuEnsMultiSelectCopiar =
        item(m, "PopupMenuEnsMultiSelectCopiar", accion(&TForm1::PopupMenuEnsCopiarClick));
    PopupMenuEnsMultiSelectDelete = item(m, "PopupMenuEnsMultiSelectDelete", Publica(cpEnsBorrar));
    // The multiple-selection menu is also attached to the form itself. As its AutoPopup is off, it
    // does not open from there by itself.
    setPopupMenu(PopupMenuEnsMultiSelect);
}

// Sets the captions of the menu items and can be called again to refresh them. CrearMenusArbol
// must have run first, because the item pointers are used without a null check. An item added
// there needs a row here too, or it gets no caption from this method.
void TForm1::ActualizarTextosPopup() {
    using shell::Literal;
    using shell::Texto;
    // Pairs an item with a row number. The flag selects the source, because Texto and Literal
    // number their rows separately: row 140 is used with Texto for PopupMenuEnsMultiSelectCopiar
    // and with Literal for the two delete-all-tests items.
    struct Rotulo {
        TMenuItem* item;
        int fila;
        bool literal = false;
    };
    const Rotulo rotulos[] = {
        {PopupMenuUntitledPatronVisible, 120},
        {PopupMenuUntitledCurvasArchVisible, 121},
        {PopupMenuUntitledCurvasArchPuntosOn, 122},
        {PopupMenuUntitledCurvasArchColor, 123},
        {PopupMenuUntitledVer, 124},
        {PopupMenuUntitledOcultar, 125},
        {PopupMenuUntitledGuardarComo, 127},
        {PopupMenuUntitledExportar, 128},
        {PopupMenuUntitledReportar, 129},
        {PopupMenuUntitledPegar, 130},
        {PopupMenuUntitledDeleteAllTests, 140, true},
        {PopupMenuArchInfo, 119},
        {PopupMenuArchPatronVisible, 120},
        {PopupMenuArchCurvasArchVisible, 121},
        {PopupMenuArchCurvasArchPuntosOn, 122},
        {PopupMenuArchCurvasArchColor, 123},
        {PopupMenuArchVer, 124},
        {PopupMenuArchOcultar, 125},
        {PopupMenuArchGuardar, 126},
        {PopupMenuArchGuardarComo, 127},
        {PopupMenuArchExportar, 128},
        {PopupMenuArchReportar, 129},
        {PopupMenuArchPegar, 130},
        {PopupMenuArchDeleteAllTests, 140, true},
        {PopupMenuArchCerrar, 131},
        {PopupMenuEnsInfo, 132},
        {PopupMenuEnsVisible, 133},
        {PopupMenuEnsPuntos, 134},
        {PopupMenuEnsColor, 135},
        {PopupMenuEnsCopiar, 136},
        {PopupMenuEnsBorrar, 137},
        {PopupMenuEnsMultiSelectShow, 138},
        {PopupMenuEnsMultiSelectHide, 139},
        {PopupMenuEnsMultiSelectCopiar, 140},
        {PopupMenuEnsMultiSelectDelete, 141},
    };
    for (const Rotulo& r : rotulos)
        r.item->setCaption(r.literal ? Literal(r.fila) : Texto(r.fila));
    // Kept out of the table because it adds an ellipsis to its caption, which the loop has no
    // means of doing.
    PopupMenuUntitledConfigEns->setCaption(Literal(173) + "...");
}

// The file menus share their handlers: both act on the current file.
void TForm1::PopupMenuArchivoPopup(TObject*) {
    TreeView->Repaint();
    // Item states are recomputed each time the menu opens, since the file or the thread may have
    // changed meanwhile. With no current file the items keep the states they had.
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    TEnsayo* maestra = archivo->getCurvaMaestra();
    const bool reposo = EnReposo();
    // A file may have no master curve. The item is then disabled and, through the short-circuit on
    // the next line, unchecked without touching the null pointer.
    PopupMenuArchPatronVisible->setEnabled(maestra != nullptr);
    PopupMenuArchPatronVisible->setChecked(maestra && maestra->getVisible());
    PopupMenuArchCurvasArchVisible->setChecked(archivo->getVisible());
    PopupMenuArchCurvasArchPuntosOn->setChecked(archivo->getPuntos());
    for (TMenuItem* i :
         {PopupMenuArchGuardar, PopupMenuArchGuardarComo, PopupMenuArchExportar, PopupMenuArchCerrar})
        i->setEnabled(reposo);
    // Reporting needs both an idle thread and the kInfoArchConfigValida bit in the file's flags;
    // either one missing disables the item.
    PopupMenuArchReportar->setEnabled(reposo && (archivo->Info.Flags & kInfoArchConfigValida));
    // Pasting depends on CopyData existing and holding something.
    PopupMenuArchPegar->setEnabled(CopyData && CopyData->HayDatos());
}

void TForm1::PopupMenuUntitledPopup(TObject*) {
    TreeView->Repaint();
    // The same rules as in the file menu, applied to this menu's own item objects; a new rule for
    // a shared action has to be added in both methods.
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    TEnsayo* maestra = archivo->getCurvaMaestra();
    const bool reposo = EnReposo();
    PopupMenuUntitledPatronVisible->setEnabled(maestra != nullptr);
    PopupMenuUntitledPatronVisible->setChecked(maestra && maestra->getVisible());
    PopupMenuUntitledCurvasArchVisible->setChecked(archivo->getVisible());
    PopupMenuUntitledCurvasArchPuntosOn->setChecked(archivo->getPuntos());
    for (TMenuItem* i :
         {PopupMenuUntitledGuardarComo, PopupMenuUntitledExportar, PopupMenuUntitledDeleteAllTests})
        i->setEnabled(reposo);
    PopupMenuUntitledReportar->setEnabled(reposo && (archivo->Info.Flags & kInfoArchConfigValida));
    PopupMenuUntitledPegar->setEnabled(CopyData && CopyData->HayDatos());
}

void TForm1::PopupMenuEnsayoPopup(TObject*) {
    TreeView->Repaint();
    // The check marks show the state of the selected test, and the click handlers read that state
    // afresh from the test instead of trusting the mark.
    if (TEnsayo* ensayo = getEnsayoSeleccionado()) {
        PopupMenuEnsVisible->setChecked(ensayo->getVisible());
        PopupMenuEnsPuntos->setChecked(ensayo->getPuntos());
    }
}

void TForm1::PopupMenuEnsMultiSelectPopup(TObject*) {
    TreeView->Repaint();
}

// ---- what the items do ----

void TForm1::PopupMenuArchInfoClick(TObject*) {
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    // The global pointer is set only while the modal dialog is open. Although Application is the
    // owner, the dialog is deleted here at once and the pointer cleared, so that it does not
    // dangle.
    DialogInfoArchivo = new TDialogInfoArchivo(Application, archivo);
    DialogInfoArchivo->ShowModal();
    delete DialogInfoArchivo;
    DialogInfoArchivo = nullptr;
}

void TForm1::PopupMenuArchPatronVisibleClick(TObject*) {
    TArchivo* archivo = getArchivoActual();
    // Checks for the master curve again, so the handler does not rely on the menu having disabled
    // its item.
    if (!archivo || !archivo->getCurvaMaestra()) return;
    if (archivo->getCurvaMaestra()->getVisible())
        archivo->OcultarCurvaMaestra();
    else
        archivo->MostrarCurvaMaestra();
}

// Toggles on the file's own visibility flag. PopupMenuArchVerClick and PopupMenuArchOcultarClick
// are different: they call the methods for the file's tests and have a fixed direction.
void TForm1::PopupMenuArchCurvasArchVisibleClick(TObject*) {
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    if (archivo->getVisible())
        archivo->Ocultar();
    else
        archivo->Mostrar();
}

void TForm1::PopupMenuArchCurvasArchPuntosOnClick(TObject*) {
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    if (archivo->getPuntos())
        archivo->setPuntosOff();
    else
        archivo->setPuntosOn();
}

void TForm1::PopupMenuArchCurvasArchColorClick(TObject*) {
    TArchivo* archivo = getArchivoActual();
    if (!archivo) return;
    // The dialog opens on the file's present colour, and cancelling leaves that colour as it was.
    ColorDialog->setColor(archivo->getColor());
    if (ColorDialog->Execute()) archivo->setColor(ColorDialog->getColor());
}

void TForm1::PopupMenuArchVerClick(TObject*) {
    if (TArchivo* archivo = getArchivoActual()) archivo->MostrarEnsayos();
}

void TForm1::PopupMenuArchOcultarClick(TObject*) {
    if (TArchivo* archivo = getArchivoActual()) archivo->OcultarEnsayos();
}

void TForm1::PopupMenuArchGuardarClick(TObject*) {
    // The default file has no plain save, so for it the command becomes save-as; any other file
    // publishes cpGuardar.
    Publicar(getArchivoActual() == ArchivoDefault ? cpGuardarComo : cpGuardar);
}

void TForm1::PopupMenuEnsInfoClick(TObject*) {
    TEnsayo* ensayo = getEnsayoSeleccionado();
    if (!ensayo) return;
    DialogInfoEnsayo = new TDialogInfoEnsayo(Application, ensayo);
    // Only accepting the dialog rebuilds the test's series and marks the file as modified. The
    // current file is the test's own file here, because TreeViewChange derives it from the
    // selected node.
    if (DialogInfoEnsayo->ShowModal() == mrOk) {
        ensayo->CrearSeries();
        if (TArchivo* archivo = getArchivoActual()) archivo->setModificado(true);
    }
    delete DialogInfoEnsayo;
    DialogInfoEnsayo = nullptr;
}

void TForm1::PopupMenuEnsVisibleClick(TObject*) {
    TEnsayo* ensayo = getEnsayoSeleccionado();
    if (!ensayo) return;
    if (ensayo->getVisible())
        ensayo->Ocultar();
    else
        ensayo->Mostrar();
}

void TForm1::PopupMenuEnsPuntosClick(TObject*) {
    TEnsayo* ensayo = getEnsayoSeleccionado();
    if (!ensayo) return;
    if (ensayo->getPuntos())
        ensayo->setPuntosOff();
    else
        ensayo->setPuntosOn();
}

void TForm1::PopupMenuEnsColorClick(TObject*) {
    TEnsayo* ensayo = getEnsayoSeleccionado();
    if (!ensayo) return;
    ColorDialog->setColor(ensayo->getColor());
    // Cancelling leaves before the colour is set, so the file is not marked as modified for
    // nothing.
    if (!ColorDialog->Execute()) return;
    ensayo->setColor(ColorDialog->getColor());
    if (TArchivo* archivo = getArchivoActual()) archivo->setModificado(true);
}

void TForm1::PopupMenuEnsCopiarClick(TObject*) {
    if (!CopyData) return;
    std::vector<TEnsayo*> ensayos;
    // Building the list needs memory. If that fails the method ends before Copiar is called, so
    // CopyData is left untouched.
    try {
        ensayos = EnsayosSeleccionados();
    } catch (const std::bad_alloc&) {
        return; // nothing is copied
    }
    // Passes a pointer and a count into the local vector, which lives only until this method
    // returns. With no test selected the count is 0.
    CopyData->Copiar(ensayos.data(), static_cast<int>(ensayos.size()));
}

void TForm1::PopupMenuEnsMultiSelectShowClick(TObject*) {
    // Shows every selected test, including those already visible, so a mixed selection ends in one
    // state, which a toggle would not give. The loop runs over a copied list, so it does not
    // depend on the tree's selection staying the same.
    for (TEnsayo* ensayo : EnsayosSeleccionados())
        ensayo->Mostrar();
}

void TForm1::PopupMenuEnsMultiSelectHideClick(TObject*) {
    // The counterpart of the show item, working on the same kind of copied list.
    for (TEnsayo* ensayo : EnsayosSeleccionados())
        ensayo->Ocultar();
}
