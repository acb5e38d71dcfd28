/*
 * Signals the start and end of a test on the control box, progress window and screen, and hands a
 * finished test over to its file. The shared objects ControlExterno and VentanaAccion may be null,
 * in which case their part is skipped and the rest still happens.
 */
#include "machine/ResultadoEnsayo.h"

#include "machine/KelCr.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/Dialogs.h"
#include "records/Archivo.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/Textos.h"

namespace {
constexpr int kMensajeNoCoincide = 32; // Mensajes: "The test mismatch the master curve"
}

void SenalesInicioEnsayo() {
    if (!ControlExterno) return;
    ControlExterno->EncenderSalida0();
    ControlExterno->ApagarSalida1();
    ControlExterno->ApagarSalida2();
    ControlExterno->ApagarSalida3();
}

void SenalesFinEnsayo(std::int32_t motivo, const TEnsayo* guardado) {
    if (ControlExterno) ControlExterno->ApagarSalida0();
    if (motivo != 1) {
        if (ControlExterno) ControlExterno->EncenderSalida3();
        return;
    }
    if (VentanaAccion) VentanaAccion->setProgreso(VentanaAccion->getProgresoMax());
    // A normal end without a stored test has no verdict, so neither lamp 1 nor lamp 2 is lit.
    if (!guardado) return;
    if (guardado->EsRechazado()) {
        if (ControlExterno) ControlExterno->EncenderSalida2();
        // Messages lie in pairs by language: message 32 is entry 64 for language 0 and entry 65
        // for any other, or when there is no Entorno.
        const int idioma = Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
        ShowMessage(Mensajes[2 * kMensajeNoCoincide + idioma]);
    } else if (ControlExterno) {
        ControlExterno->EncenderSalida1();
    }
}

TEnsayo* AgregarEnsayoTerminado(TArchivo& archivo, std::unique_ptr<TEnsayo> ensayo, TDateTime inicio) {
    ensayo->setNombre(AnsiString());
    ensayo->setFechaHora(inicio);
    ensayo->setDuracion(Now() - inicio);
    ensayo->CompararConCurvaMaestra(archivo.getCurvaMaestra());
    ensayo->Info.Color = kColorAutomatico;
    // The plain pointer is taken before the move empties the unique_ptr; afterwards the file owns
    // the test.
    TEnsayo* e = ensayo.get();
    archivo.AgregarEnsayo(std::move(ensayo), true);
    e->AgregarAlArbol();
    e->CrearSeries();
    archivo.ActualizarGraficosResumen();
    return e;
}
