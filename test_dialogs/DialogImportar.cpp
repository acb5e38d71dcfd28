/*
 * Lets the user choose an export and turns it into a new open test file. OK runs ButtonOkClick,
 * which hands over to ImportarArchivo and ends the dialog only when that reports success. The path
 * is split into folder and base name, NombreUnico finds a free name, and the importer fills a file
 * object that stays owned here until the tree has taken it.
 */
#include "test_dialogs/DialogImportar.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/ImportRoehrig.h"
#include "records/VistaArchivos.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/VentanaPrincipal.h"
#include "test_dialogs/Vista.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

using namespace dialogos;
using vista::Crear;

TDialogImportar* DialogImportar = nullptr;

namespace {

// Rows of the text tables used here.
constexpr int kLitOk = 187, kLitCancelar = 188, kLitArchivoEstandar = 200, kLitImportar = 202;
constexpr int kLitNoSePuedeImportar = 203, kLitArchivoXml = 204;

const char* const kExtensionXml = ".xml";
const char* const kExtensionKel = ".kel";
constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

// Walks the top-level nodes only, so it relies on the data of each such node being a TArchivo or
// null. Without a file tree every name counts as not open.
bool NombreAbierto(const AnsiString& nombre) {
    if (!VistaArchivos) return false;
    for (TTreeNode* n = VistaArchivos->getTreeView()->getItems()->getFirstNode(); n; n = n->getNextSibling())
        if (const auto* archivo = static_cast<const TArchivo*>(n->getData());
            archivo && archivo->getNombre() == nombre)
            return true;
    return false;
}

// The error_code overload reports a failed query as false instead of throwing, so such a path
// counts as absent.
bool Existe(const AnsiString& ruta) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(ruta.ToUtf8()), error);
}

// The base name, then base_1, base_2...: the first that no open file has (letter case counts) and no test
// file beside the export holds, since the new file is later saved to its path without a question.
AnsiString NombreUnico(const AnsiString& directorio, const AnsiString& base) {
    // The suffix goes on base, not on the last candidate: with "run.kel" on disk and "run_1" open,
    // the result is "run_2", not "run_1_2".
    AnsiString candidato = base;
    for (int k = 1; NombreAbierto(candidato) || Existe(directorio + candidato + kExtensionKel); ++k)
        candidato = Format("%s_%i", base, k);
    return candidato;
}

} // namespace

TDialogImportar::TDialogImportar(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(257);
    setClientHeight(97);
    setCaption("Connection");

    ComboBoxTipoArch = Crear<TComboBox>(this, this, "ComboBoxTipoArch", 16, 16, 225, 21);
    ComboBoxTipoArch->setStyle(csDropDownList);
    ButtonOk = Crear<TButton>(this, this, "ButtonOk", 40, 56, 80, 25);
    ButtonOk->setCaption(Literal(kLitOk));
    ButtonOk->setDefault(true);
    // Unlike Cancel, OK has no modal result of its own; the handler sets it, so a failed import
    // can keep the dialog open.
    ButtonOk->OnClick = [this](TObject* s) { ButtonOkClick(s); };
    ButtonCancel = Crear<TButton>(this, this, "ButtonCancel", 137, 56, 80, 25);
    ButtonCancel->setCaption(Literal(kLitCancelar));
    ButtonCancel->setModalResult(mrCancel);
    ButtonCancel->setCancel(true);

    ComboBoxTipoArch->getItems()->Clear();
    ComboBoxTipoArch->getItems()->Add(Format("%s (Roehrig)", Literal(kLitArchivoXml)));
    ComboBoxTipoArch->setItemIndex(0);
}

TDialogImportar::~TDialogImportar() {
    if (DialogImportar == this) DialogImportar = nullptr;
}

// The list has one format; any other entry would close without importing.
void TDialogImportar::ButtonOkClick(TObject*) {
    if (ComboBoxTipoArch->getItemIndex() == 0 && !ImportarArchivo()) return;
    setModalResult(mrOk);
}

bool TDialogImportar::ImportarArchivo() {
    TOpenDialog* dialogo = VentanaPrincipal ? VentanaPrincipal->getOpenDialog() : nullptr;
    if (!dialogo) return false;
    // The dialog belongs to the main window, so filter and title are set before every use.
    dialogo->setFilter(Format("%s (%s)|*%s", Literal(kLitArchivoEstandar), kExtensionXml, kExtensionXml));
    dialogo->setTitle(Literal(kLitImportar));
    if (!dialogo->Execute()) return false;

    const AnsiString ruta = dialogo->getFileName();
    const std::string s = ruta.str();
    const std::size_t barra = s.rfind(kSeparador);
    // inicio keeps the separator in the folder part. The dot test skips dots in folder names: in
    // "dir.v2/run" the dot is at 3 and inicio is 7, so the name is "run"; "run.1.xml" gives
    // "run.1".
    const std::size_t inicio = barra == std::string::npos ? 0 : barra + 1;
    const std::size_t punto = s.rfind('.');
    const std::size_t fin = punto == std::string::npos || punto < inicio ? s.size() : punto;
    const AnsiString directorio = s.substr(0, inicio);
    const AnsiString nombre = NombreUnico(directorio, s.substr(inicio, fin - inicio));

    auto archivo = std::make_unique<TArchivo>(directorio + nombre + kExtensionKel);
    TImportRoehrig importador;
    if (!importador.Importar(*archivo, ruta)) {
        // The partly filled file is destroyed before the message box waits for the user.
        archivo.reset();
        ShowMessage("\"" + ruta + "\" " + Literal(kLitNoSePuedeImportar));
        return false;
    }
    archivo->AgregarAlArbol();
    archivo->CrearSeries();
    archivo.release(); // the tree's now: closing the file deletes it
    return true;
}
