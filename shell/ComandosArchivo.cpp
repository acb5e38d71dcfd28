#include "shell/ComandosArchivo.h"

#include "charts/DialogSetEscalasGraf.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/CopyData.h"
#include "records/Ensayo.h"
#include "shell/Comun.h"
#include "shell/DialogAcercaDe.h"
#include "shell/DialogConfigEntorno.h"
#include "shell/DialogConfigIdioma.h"
#include "shell/DialogConfigImpresion.h"
#include "shell/DialogConfigSistUnidades.h"
#include "shell/DialogoModal.h"
#include "shell/Form1.h"
#include "shell/MenuConfigMaq.h"
#include "shell/ThreadProg.h"
#include "charts/Impresion.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/DialogImportar.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using shell::AvisarNoSePuedeAbrir;
using shell::Literal;
using shell::Mensaje;
using shell::Texto;

// Mensajes rows, stored framed.
constexpr int kMsgSinArchivo = 0;        // "No file selected"
constexpr int kMsgGuardarCambios = 10;   // "Save changes to "%s""
constexpr int kMsgDescartarCambios = 12; // "Discard changes and reopen "%s"?"
constexpr int kMsgYaAbierto = 13;        // ""%s" already opened"
constexpr int kMsgBorrarSeleccionados = 14;
constexpr int kMsgBorrarTodos = 15;
constexpr int kMsgConfigNoCoincide = 51; // "Test configuration do not match"
constexpr int kTxtExportar = 4;          // Textos: "Export"
constexpr int kTxtReporte = 5;           // Textos: "Report"
constexpr int kLitAbrir = 201;           // "Open"
constexpr int kNivelEnsayo = 1;

const char* const kExtensionKel = ".kel";
const char* const kExtensionTxt = ".txt";

int Preguntar(const AnsiString& texto, int botones) {
    return MessageBox(texto, Application->getTitle(), botones);
}

// The current file; null after "No file selected".
TArchivo* ArchivoActual() {
    TArchivo* archivo = Form1 ? Form1->getArchivoActual() : nullptr;
    if (!archivo) ShowMessage(Mensaje(kMsgSinArchivo));
    return archivo;
}

// The written file read back as a new file at the end of the tree; null when it cannot be read.
TArchivo* AbrirEnArbol(const AnsiString& ruta) {
    auto archivo = std::make_unique<TArchivo>(ruta);
    if (!archivo->Cargar()) return nullptr;
    archivo->AgregarAlArbol();
    archivo->CrearSeries();
    return archivo.release(); // the tree's now: closing the file deletes it
}

// Save-as of the file, then the written file opened again; the reopened file, or null.
TArchivo* GuardarComoYReabrir(TArchivo* archivo) {
    const AnsiString nombre = archivo->getNombre(); // archivo is gone once saved, unless it is the default
    if (!Form1->GuardarComo(archivo, true)) return nullptr;
    TArchivo* reabierto = AbrirEnArbol(Form1->SaveDialog->getFileName());
    if (!reabierto) AvisarNoSePuedeAbrir(nombre);
    return reabierto;
}

void ExportarTexto(bool reporte) {
    TArchivo* archivo = ArchivoActual();
    if (!archivo) return;
    TSaveDialog* dialogo = Form1->SaveDialog;
    const AnsiString ext = kExtensionTxt;
    dialogo->setDefaultExt(ext.SubString(2, ext.Length() - 1));
    dialogo->setFilter(shell::FiltroArchivos(ext));
    dialogo->setTitle(Texto(reporte ? kTxtReporte : kTxtExportar));
    dialogo->setFileName(archivo->getDirectorio() + (reporte ? "Rep_" : "") + archivo->getNombre());
    if (!dialogo->Execute()) return;
    const AnsiString ruta = dialogo->getFileName();
    if (!archivo->Exportar(ruta, reporte)) AvisarNoSePuedeAbrir(ruta);
}

} // namespace

void TComandosArchivo::Instalar(TThreadProg* prog) {
    prog->setManejador(cpConfigEntorno, &ConfigEntorno);
    prog->setManejador(cpIdioma, &ConfigIdioma);
    prog->setManejador(cpSistUnidades, &ConfigSistUnidades);
    prog->setManejador(cpSetEscalasGraf_EnsDin, &SetEscalasGraf_EnsDin);
    prog->setManejador(cpSetEscalasGraf_EnsEst, &SetEscalasGraf_EnsEst);
    prog->setManejador(cpConfigEns, &ConfigEnsayo);
    prog->setManejador(cpAyudaAcercaDe, &AcercaDe);
    prog->setManejador(cpGuardar, &Guardar);
    prog->setManejador(cpGuardarComo, &GuardarComo);
    prog->setManejador(cpGuardarTodo, &GuardarTodo);
    prog->setManejador(cpAbrir, &Abrir);
    prog->setManejador(cpExportar, &Exportar);
    prog->setManejador(cpReportar, &Reportar);
    prog->setManejador(cpCerrar, &Cerrar);
    prog->setManejador(cpImprimir, &Imprimir);
    prog->setManejador(cpDeleteAllTests, &BorrarEnsayos);
    prog->setManejador(cpEnsBorrar, &BorrarSeleccionados);
    prog->setManejador(cpPegar, &Pegar);
    prog->setManejador(cpMaqConfParam, &TMenuConfigMaq::MaqConfParam);
    prog->setManejador(cpMaqCalibFuerza, &TMenuConfigMaq::MaqCalibFuerza);
    prog->setManejador(cpMaqCalibPosAmort, &TMenuConfigMaq::MaqCalibPosAmort);
    prog->setManejador(cpPyrloCalib, &TMenuConfigMaq::PyrloCalib);
    prog->setManejador(cpMaqCalibPosTrav, &TMenuConfigMaq::MaqCalibPosTrav);
    prog->setManejador(cpConexionAdq, &TMenuConfigMaq::ConexionAdq);
    prog->setManejador(cpConexionPyrlo, &TMenuConfigMaq::ConexionPyrlo);
    prog->setManejador(cpConexionKelCr, &TMenuConfigMaq::ConexionKelCr);
    prog->setManejador(cpImportar, &Importar);
}

void TComandosArchivo::ConfigEntorno() {
    DialogoModal dialogo(DialogConfigEntorno);
    if (dialogo.MostrarOk()) Form1->ActualizarInterfaz();
}

void TComandosArchivo::ConfigIdioma() {
    DialogoModal dialogo(DialogConfigIdioma);
    if (dialogo.MostrarOk()) Form1->ActualizarInterfaz();
}

void TComandosArchivo::ConfigSistUnidades() {
    DialogoModal dialogo(DialogConfigSistUnidades);
    if (dialogo.MostrarOk()) Form1->ActualizarInterfaz();
}

// The dialogs save and apply their scales themselves.
void TComandosArchivo::SetEscalasGraf_EnsDin() {
    DialogoModal dialogo(DialogSetEscalasGraf_EnsDin);
    dialogo.MostrarOk();
}

void TComandosArchivo::SetEscalasGraf_EnsEst() {
    DialogoModal dialogo(DialogSetEscalasGraf_EnsEst);
    dialogo.MostrarOk();
}

// A new window every time, so that it starts from the default file's present configuration and master
// curve; it clears the flag when it closes.
void TComandosArchivo::ConfigEnsayo() {
    delete DialogConfigEnsayo;
    DialogConfigEnsayo = new TDialogConfigEnsayo(nullptr, ArchivoDefault);
    DialogConfigEnsayo->Show();
    ThreadProg->setFlags(TThreadProg::FlagVentanaHerramienta, TThreadProg::FlagVentanaHerramienta);
}

// What the import did shows in the tree; the result is not needed.
void TComandosArchivo::Importar() {
    DialogoModal dialogo(DialogImportar);
    dialogo.MostrarOk();
}

void TComandosArchivo::AcercaDe() {
    DialogAcercaDe = new TDialogAcercaDe(Application);
    DialogAcercaDe->ShowModal();
    delete DialogAcercaDe;
    DialogAcercaDe = nullptr;
}

// The default file is saved only by save-as.
void TComandosArchivo::Guardar() {
    TArchivo* archivo = ArchivoActual();
    if (!archivo || archivo == ArchivoDefault) return;
    if (!archivo->Guardar()) AvisarNoSePuedeAbrir(archivo->getRuta());
}

void TComandosArchivo::GuardarComo() {
    if (TArchivo* archivo = ArchivoActual()) GuardarComoYReabrir(archivo);
}

// Walks the files open at its start: the default file's save-as may close some of them and opens another.
void TComandosArchivo::GuardarTodo() {
    const std::vector<TArchivo*> archivos = Form1->ArchivosAbiertos();
    std::vector<TArchivo*> reabiertos;
    for (TArchivo* archivo : archivos) {
        const std::vector<TArchivo*> abiertos = Form1->ArchivosAbiertos();
        // A reopened file may take the place in memory of one that was closed.
        if (std::find(abiertos.begin(), abiertos.end(), archivo) == abiertos.end() ||
            std::find(reabiertos.begin(), reabiertos.end(), archivo) != reabiertos.end())
            continue;
        if (!archivo->getModificado()) continue;
        if (archivo == ArchivoDefault) {
            if (TArchivo* reabierto = GuardarComoYReabrir(archivo)) reabiertos.push_back(reabierto);
        } else if (!archivo->Guardar()) {
            AvisarNoSePuedeAbrir(archivo->getRuta());
        }
    }
}

void TComandosArchivo::Abrir() {
    TOpenDialog* dialogo = Form1->OpenDialog;
    dialogo->setFilter(shell::FiltroArchivos(kExtensionKel));
    dialogo->setTitle(Literal(kLitAbrir));
    if (!dialogo->Execute()) return;
    const AnsiString ruta = dialogo->getFileName();
    // The default file stays open while the program runs: its own path is never reopened.
    if (shell::MismoArchivo(ruta, ArchivoDefault->getRuta())) {
        ShowMessage(Format(Mensaje(kMsgYaAbierto).c_str(), ArchivoDefault->getNombre()));
        return;
    }
    for (TArchivo* abierto : Form1->ArchivosAbiertos()) {
        if (abierto->getRuta() != ruta) continue;
        if (!abierto->getModificado()) {
            ShowMessage(Format(Mensaje(kMsgYaAbierto).c_str(), abierto->getNombre()));
            return;
        }
        if (Preguntar(Format(Mensaje(kMsgDescartarCambios).c_str(), abierto->getNombre()), MB_YESNO) != IDYES)
            return;
        delete abierto;
    }
    if (!AbrirEnArbol(ruta)) AvisarNoSePuedeAbrir(ruta);
}

void TComandosArchivo::Exportar() {
    ExportarTexto(false);
}

void TComandosArchivo::Reportar() {
    ExportarTexto(true);
}

void TComandosArchivo::Cerrar() {
    TArchivo* archivo = ArchivoActual();
    // The default file may have become current since the close item was chosen: it is never closed.
    if (!archivo || archivo == ArchivoDefault) return;
    if (archivo->getModificado()) {
        const int respuesta =
            Preguntar(Format(Mensaje(kMsgGuardarCambios).c_str(), archivo->getNombre()), MB_YESNO);
        if (respuesta == IDYES) {
            if (!archivo->Guardar()) {
                AvisarNoSePuedeAbrir(archivo->getRuta());
                return;
            }
        } else if (respuesta != IDNO) {
            return; // closed without an answer
        }
    }
    delete archivo;
}

// The report takes its logos and customer text from the dialog, so it prints before the dialog goes.
void TComandosArchivo::Imprimir() {
    DialogoModal dialogo(DialogConfigImpresion);
    if (dialogo.MostrarOk() && Impresion) Impresion->Imprimir();
}

void TComandosArchivo::BorrarEnsayos() {
    TArchivo* archivo = ArchivoActual();
    if (!archivo || archivo->getEnsayos().empty()) return;
    if (Preguntar(Mensaje(kMsgBorrarTodos), MB_YESNO) == IDYES) archivo->BorrarEnsayos();
}

void TComandosArchivo::BorrarSeleccionados() {
    TArchivo* archivo = ArchivoActual();
    if (!archivo || Preguntar(Mensaje(kMsgBorrarSeleccionados), MB_YESNO) != IDYES) return;
    // Only the tests of this file, gathered before the first goes: the selection may have changed since
    // the command was posted, and every deletion moves it.
    std::vector<TEnsayo*> ensayos;
    TTreeView* arbol = Form1->TreeView;
    for (int i = arbol->getSelectionCount() - 1; i >= 0; --i)
        if (TTreeNode* n = arbol->getSelections(i);
            n->getLevel() == kNivelEnsayo && n->getParent() == archivo->Nodo)
            ensayos.push_back(static_cast<TEnsayo*>(n->getData()));
    for (TEnsayo* ensayo : ensayos)
        archivo->BorrarEnsayo(ensayo);
}

void TComandosArchivo::Pegar() {
    TArchivo* archivo = ArchivoActual();
    if (!archivo) return;
    if (!CopyData || !CopyData->Pegar(*archivo)) ShowMessage(Mensaje(kMsgConfigNoCoincide));
}
