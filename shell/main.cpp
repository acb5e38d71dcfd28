// The program: the main window's construction, first resize and closing carry the whole life cycle; here is
// only the application around it.

#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "machine/ThreadComu.h"
#include "machine/ThreadMovCic.h"
#include "machine/ThreadPostRig.h"
#include "machine/ThreadTrav.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "records/Filtro.h"
#include "shell/Form1.h"
#include "shell/Simulacion.h"
#include "shell/TextosPrograma.h"
#include "shell/ThreadProg.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// What the main window leaves to the end of the process. The threads go first: waiting for the dispatcher
// may still run a handler, which needs the main window.
void LiberarRestos() {
    delete ThreadComu; // each one stops its thread first
    ThreadComu = nullptr;
    delete ThreadProg;
    ThreadProg = nullptr;
    // Their actions ended at the closing; each object waits for the next one of its class.
    delete ThreadMovCic;
    ThreadMovCic = nullptr;
    delete ThreadTrav;
    ThreadTrav = nullptr;
    delete ThreadPostRig;
    ThreadPostRig = nullptr;
    delete Form1;
    delete CopyData;
    CopyData = nullptr;
    delete Impresion;
    Impresion = nullptr;
    delete Graficos;
    Graficos = nullptr;
    for (TFiltro** f : {&FiltroFuerza, &FiltroPosicion, &FiltroVelocidad, &FiltroTasaFuerza}) {
        delete *f;
        *f = nullptr;
    }
    // Left by a start that found no program directory; the closing deletes it otherwise.
    if (!ArchivoDefault) {
        delete Entorno;
        Entorno = nullptr;
    }
}

} // namespace

int main() {
    // Simulated devices, when asked for, exist before the main window looks for its machines and outlive it.
    TSimulacion simulacion;
    if (const char* lista = std::getenv(TSimulacion::Variable)) {
        for (const std::string& item : simulacion.Crear(lista))
            std::fprintf(stderr, "Ventrix: %s: no simulated device \"%s\"\n", TSimulacion::Variable,
                         item.c_str());
        simulacion.Iniciar();
    }

    try {
        Application->Initialize();
        Application->setTitle(TextosPrograma[kTituloPrograma]);
        Application->CreateForm<TForm1>();
        Application->Run();
    } catch (const Exception&) {
        Application->HandleException(std::current_exception());
    } catch (...) {
        Application->ShowException(AnsiString());
    }
    LiberarRestos();
    return 0;
}
