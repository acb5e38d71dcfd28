#pragma once
// The life cycle every modeless tool window of this folder shares (the live measurement windows, the
// traverse jog panel, the position tare and the traverse position calibration):
// - Abrir: the opener deletes the previous instance behind the window's program-wide pointer, creates a new
//   one owned by the application, keeps it in the pointer, captions it and shows it modeless; an opener
//   that is a dispatcher command then sets the dispatcher's flag bit 0.
// - Closing (a close button, the window's close box) hides the window and clears flag bit 0; the instance
//   stays until the next opening deletes it, or the program's closing (CerrarTodas, then BorrarTodas).
//   Deleting it clears its pointer, so no one keeps a deleted window.
// - While shown it keeps the focus: deactivated, it takes the focus back when it can take it (a message box
//   or modal form shown after it blocks it, so it never takes the focus from a box it opened itself), unless
//   the focus went to another tool window, so that two of them do not hand it back and forth.

#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "setup_dialogs/Despachador.h"

#include <functional>

class TVentanaHerramienta : public TForm {
public:
    ~TVentanaHerramienta() override;

    // crear makes the window with Application as its owner.
    template <class V, class Crear>
    static V* Abrir(V*& puntero, const AnsiString& titulo, bool delDespachador, Crear crear) {
        delete puntero;
        V* ventana = crear();
        puntero = ventana;
        ventana->Limpiar = [&puntero, ventana] {
            if (puntero == ventana) puntero = nullptr;
        };
        ventana->setCaption(titulo);
        ventana->Show();
        if (delDespachador && Despachador)
            Despachador->setFlags(TDespachador::FlagVentanaHerramienta, TDespachador::FlagVentanaHerramienta);
        return ventana;
    }

    // The program's closing, before it saves the devices' files and the settings: every shown tool window
    // closes as the operator would close it (a trial left on a board is undone, a move it started is
    // stopped). BorrarTodas then deletes them all, before the devices they read.
    static void CerrarTodas();
    static void BorrarTodas();

    // A derived window's own closing runs first, then this one's.
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDeactivate(TObject* Sender);

protected:
    explicit TVentanaHerramienta(TComponent* owner);

private:
    std::function<void()> Limpiar;
};
