/*
 * Turns the machine commands into action threads to start or stop and into tool windows to open.
 * Instalar connects the handlers to the dispatcher. A start handler checks its input where it has
 * any, then goes through Reemplazar, which keeps at most one thread per class in the globals
 * ThreadMovCic, ThreadTrav and ThreadPostRig. The stop handlers signal those same globals and
 * leave the objects there for the next start to delete. A test hands the current file to its
 * thread; the moves outside a test pass null.
 */
#include "shell/ComandosMaquina.h"

#include "machine/GraficosLibreria.h"
#include "machine/Maquina.h"
#include "machine/ThreadMovCic.h"
#include "machine/ThreadPostRig.h"
#include "machine/ThreadTrav.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/InfoArch.h"
#include "records/Textos.h"
#include "setup_dialogs/DialogCtrlTrav.h"
#include "setup_dialogs/DialogMediFue.h"
#include "setup_dialogs/DialogMediTemp.h"
#include "setup_dialogs/DialogTaraPosTrav.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/Presentacion.h"
#include "setup_dialogs/VentanaHerramienta.h"
#include "shell/Form1.h"
#include "shell/GraficosLibreriaPrograma.h"
#include "shell/ThreadProg.h"

namespace {

// Mensajes rows, stored framed.
constexpr int kMsgSinArchivo = 0;       // "No file selected"
constexpr int kMsgTipoDesconocido = 48; // "Unknown kind of test"
constexpr int kMsgConfigNoValida = 50;  // "The selected test file does not have a valid test configuration"

// Each message takes two neighbouring entries, English first: row 50 is read at index 100 in
// English and 101 in Spanish. Without settings the Spanish text is shown.
void Avisar(int fila) {
    const int idioma = Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
    ShowMessage(Mensajes[2 * fila + idioma]);
}

// The previous thread has normally ended already: starters run only while the program is idle.
template <class T, class Crear> void Reemplazar(T*& hilo, TAccionMaquina estado, Crear crear) {
    ThreadProg->setEstado(estado);
    if (hilo) {
        // Terminate only asks for the end, so the object may not be deleted until WaitFor returns.
        // hilo is a reference to the global itself: once it is null, a stop handler finds no
        // thread instead of a deleted one.
        hilo->Terminate();
        hilo->WaitFor();
        delete hilo;
        hilo = nullptr;
    }
    // Created only after the old thread is gone, so two threads of one class never drive the
    // machine together.
    hilo = crear();
}

// Only the thread in ThreadMovCic is replaced; a ThreadTrav or ThreadPostRig object is left as it
// is. The same holds for the two wrappers below, each with its own global.
void ReemplazarMovCic(TAccionMaquina estado, TArchivo* archivo) {
    Reemplazar(ThreadMovCic, estado, [archivo] { return new TThreadMovCic(archivo); });
}

void ReemplazarTrav(TAccionMaquina estado, TArchivo* archivo) {
    Reemplazar(ThreadTrav, estado, [archivo] { return new TThreadTrav(archivo); });
}

void ReemplazarPostRig(TAccionMaquina estado, TArchivo* archivo) {
    Reemplazar(ThreadPostRig, estado, [archivo] { return new TThreadPostRig(archivo); });
}

// Gives null without a message, so the caller decides what to tell the user. The cast is
// unchecked: NodoArchivoActual must be a file's node, since a test's node carries another type in
// its data.
TArchivo* ArchivoActual() {
    TTreeNode* nodo = Form1 ? Form1->NodoArchivoActual : nullptr;
    return nodo ? static_cast<TArchivo*>(nodo->getData()) : nullptr;
}

// The jog moves' speed and displacement, each stored in the settings when accepted.
bool ValidarDesplazamiento() {
    // The two locals only receive the checked values and are dropped; the caller needs just the
    // yes or no.
    double velocidad = 0, desplazamiento = 0;
    return Form1 && Form1->ValidarVelMovTrav(velocidad) && Form1->ValidarDesplMovTrav(desplazamiento);
}

// The force readout opened by the dispatcher: 100 samples, standalone.
void AbrirMedicionFuerza(int celda, int ensayo) {
    using P = TPresentacion;
    // celda chooses the load cell to read, while ensayo only supplies the text in brackets in the
    // title. The two must therefore be passed as a matching pair.
    TVentanaHerramienta::Abrir(DialogMediFue,
                               P::Literal(filas::MedicionFuerza) + " (" + P::Literal(ensayo) + ")", true,
                               [celda] { return new TDialogMediFue(Application, 100, celda, 1); });
}

} // namespace

void TComandosMaquina::Instalar(TThreadProg* prog, TForm1* form) {
    prog->setManejador(cpComenzarEns, &ComenzarEns);
    prog->setManejador(cpDetenerEns, &DetenerEns);
    prog->setManejador(cpDetenerAmort, &DetenerAmort);
    prog->setManejador(cpDetenerTrav, &DetenerTrav);
    prog->setManejador(cpDetenerAll, &DetenerAll);
    prog->setManejador(cpAmortToPosMin, &AmortToPosMin);
    prog->setManejador(cpCiclarAmort, &CiclarAmort);
    prog->setManejador(cpBuscarCeroPosTrav, &BuscarCeroPosTrav);
    prog->setManejador(cpSubirTrav, &SubirTrav);
    prog->setManejador(cpBajarTrav, &BajarTrav);
    prog->setManejador(cpTravToPosAbs, &TravToPosAbs);
    prog->setManejador(cpMovCalibPosTrav, &MovCalibPosTrav);
    prog->setManejador(cpMedirFuerzaAmort, &MedirFuerzaAmort);
    prog->setManejador(cpMedirFuerzaTrav, &MedirFuerzaTrav);
    prog->setManejador(cpPyrloMedir, &PyrloMedir);
    prog->setManejador(cpAbrirPanelCtrlTrav, &AbrirPanelCtrlTrav);
    prog->setManejador(cpTrav_SetTaraPos, &TravSetTaraPos);
    // Each function reads its global when it is called. A pointer taken here would be null at
    // first and would dangle after the next start, because Reemplazar deletes the old object.
    form->AgregarAccionMaquina([]() -> TThread* { return ThreadMovCic; });
    form->AgregarAccionMaquina([]() -> TThread* { return ThreadTrav; });
    form->AgregarAccionMaquina([]() -> TThread* { return ThreadPostRig; });
    // Static, because GraficosLibreria keeps its address after this call returns.
    static TGraficosLibreriaPrograma graficosLibreria;
    GraficosLibreria = &graficosLibreria;
}

// All refusals come before Reemplazar, so a missing file, an invalid configuration or an unknown
// kind of test leaves the program state and the existing threads untouched.
void TComandosMaquina::ComenzarEns() {
    TArchivo* archivo = ArchivoActual();
    if (!archivo) {
        Avisar(kMsgSinArchivo);
        return;
    }
    // The default file is accepted whether or not its configuration was ever stored.
    if (archivo != ArchivoDefault && !(archivo->Info.Flags & kInfoArchConfigValida)) {
        Avisar(kMsgConfigNoValida);
        return;
    }
    // Kinds 0 and 4 run in ThreadMovCic, 1 in ThreadTrav, 2 and 3 in ThreadPostRig. Kinds 2 and 3
    // share class and arguments, so only the state written by Reemplazar tells them apart.
    switch (archivo->Config.TipoEnsayo) {
    case 4: // production line: a frequency test whose earlier tests are no longer shown
        archivo->OcultarEnsayos();
        [[fallthrough]];
    case 0:
        ReemplazarMovCic(amEnsayoFrecuencia, archivo);
        break;
    case 1:
        ReemplazarTrav(amEnsayoEstatico, archivo);
        break;
    case 2:
        ReemplazarPostRig(amEnsayoCurva, archivo);
        break;
    case 3:
        ReemplazarPostRig(amEnsayoFrecCarrera, archivo);
        break;
    default:
        Avisar(kMsgTipoDesconocido);
        break;
    }
}

// Asks every existing thread, whichever kind of test is running. A pointer that is not null does
// not mean a running thread, as an ended one stays in its global until it is replaced.
void TComandosMaquina::DetenerEns() {
    if (ThreadMovCic) ThreadMovCic->DetenerCiclado();
    if (ThreadTrav) ThreadTrav->Detener();
    if (ThreadPostRig) ThreadPostRig->Detener();
}

void TComandosMaquina::DetenerAmort() {
    if (ThreadMovCic) ThreadMovCic->DetenerCiclado();
}

// ThreadPostRig is included here and not in DetenerAmort; the two handlers together reach the same
// three threads as DetenerEns.
void TComandosMaquina::DetenerTrav() {
    if (ThreadTrav) ThreadTrav->Detener();
    if (ThreadPostRig) ThreadPostRig->Detener();
}

// The threads are not waited for: each ends on its next pass.
void TComandosMaquina::DetenerAll() {
    if (ThreadMovCic) ThreadMovCic->Cancelar();
    if (ThreadTrav) ThreadTrav->Cancelar();
    if (ThreadPostRig) ThreadPostRig->Cancelar();
    // The machines are also told to stop directly, whether or not a thread exists. The limit of 4
    // guards the table: a CantMaquinas of 6 still visits only indexes 0 to 3, and empty places are
    // skipped.
    const int cantidad = Entorno ? Entorno->Config.CantMaquinas : 0;
    for (int i = 0; i < cantidad && i < 4; ++i)
        if (TMaquina* maquina = Maquinas[i]) {
            maquina->DetenerMovimiento(0);
            maquina->DetenerCiclado();
        }
}

void TComandosMaquina::AmortToPosMin() {
    ReemplazarMovCic(amAmortToPosMin, nullptr);
}

void TComandosMaquina::CiclarAmort() {
    double valor = 0;
    if (!Form1 || !Form1->ValidarVelMovAmort(valor)) return;
    // Stored before the thread is created, because its constructor receives neither the speed nor
    // the menu mark.
    Entorno->setVelocidadMovCic(Form1->MenuItemSetVpMovAmort->getChecked(), valor);
    ReemplazarMovCic(amCiclarAmort, nullptr);
}

void TComandosMaquina::BuscarCeroPosTrav() {
    ReemplazarTrav(amBuscarCeroPosTrav, nullptr);
}

// The traverse speed first: a rejected speed hides the second check.
void TComandosMaquina::SubirTrav() {
    if (!ValidarDesplazamiento()) return;
    ReemplazarTrav(amSubirTrav, nullptr);
}

// Differs from SubirTrav only in the state, which is the only thing here that gives the thread its
// direction.
void TComandosMaquina::BajarTrav() {
    if (!ValidarDesplazamiento()) return;
    ReemplazarTrav(amBajarTrav, nullptr);
}

// Both values must pass before anything is replaced, so a rejected position leaves the previous
// thread and state in place.
void TComandosMaquina::TravToPosAbs() {
    double velocidad = 0, posicion = 0;
    if (!Form1 || !Form1->ValidarVelMovTrav(velocidad) || !Form1->ValidarPosAbsMovTrav(posicion)) return;
    ReemplazarTrav(amTravToPosAbs, nullptr);
}

// The calibration window that posts the code has set the move's speed and displacement.
void TComandosMaquina::MovCalibPosTrav() {
    ReemplazarTrav(amMovCalibPosTrav, nullptr);
}

void TComandosMaquina::MedirFuerzaAmort() {
    AbrirMedicionFuerza(TDialogMediFue::CeldaAmort, filas::EnsayoFrecuencia);
}

void TComandosMaquina::MedirFuerzaTrav() {
    AbrirMedicionFuerza(TDialogMediFue::CeldaTrav, filas::EnsayoEstatico);
}

void TComandosMaquina::AbrirPanelCtrlTrav() {
    TVentanaHerramienta::Abrir(DialogCtrlTrav, TPresentacion::Literal(filas::ControlTraversa), true,
                               [] { return new TDialogCtrlTrav(Application); });
}

void TComandosMaquina::TravSetTaraPos() {
    using P = TPresentacion;
    TVentanaHerramienta::Abrir(
        DialogTaraPosTrav, P::Literal(filas::TaraPosicion) + " (" + P::Literal(filas::EnsayoEstatico) + ")",
        true, [] { return new TDialogTaraPosTrav(Application); });
}

void TComandosMaquina::PyrloMedir() {
    // The unit label is looked up inside the function, so it is the one in force when the window
    // is built.
    TVentanaHerramienta::Abrir(DialogMediTemp, TPresentacion::Texto(filas::TxtMedicionTemperatura), true, [] {
        return new TDialogMediTemp(Application, 100, TPresentacion::Unidad(filas::UnidadTemperatura));
    });
}
