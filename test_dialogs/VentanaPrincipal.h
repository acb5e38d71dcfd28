#pragma once
// What the dialogs of this folder use of the main window and the command dispatcher. The shell implements it
// and installs it in VentanaPrincipal; while none is installed a save-as fails, no file can be chosen to
// import and the rest does nothing.

#include "platform/vcl/AnsiString.h"

#include <cstdint>

class TArchivo;
class TOpenDialog;

class TVentanaPrincipal {
public:
    // Save-as of an open file through the main window's save dialog; the default file then loses its tests.
    // False when cancelled or not written.
    virtual bool GuardarComo(TArchivo* archivo) = 0;
    // The path chosen in that save dialog.
    virtual AnsiString getRutaGuardada() = 0;
    // The main window's captions, menus and tool bars after the test configuration changed.
    virtual void ActualizarInterfaz() = 0;
    // The dispatcher's flags := (flags and not mascara) or (valor and mascara); bit 0: a tool window is open.
    virtual void setFlags(std::int32_t valor, std::int32_t mascara) = 0;
    // The main window's open dialog, which the import dialog sets up and runs; null when there is none.
    virtual TOpenDialog* getOpenDialog() { return nullptr; }

protected:
    ~TVentanaPrincipal() = default;
};

extern TVentanaPrincipal* VentanaPrincipal;
