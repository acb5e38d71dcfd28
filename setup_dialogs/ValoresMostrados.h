#pragma once
// The numbers a dialog wrote into its edits, and the reading back of what the operator left there. An edit
// that still holds the text the dialog wrote gives back the exact value it was shown from: shown values are
// rounded to five significant digits and, in imperial units, converted, so parsing them again would change
// a configuration nobody edited. Any other text is parsed with the user's decimal separator and converted to
// the held units.

#include "platform/vcl/AnsiString.h"
#include "setup_dialogs/Presentacion.h"

#include <map>

class TEdit;

class TValoresMostrados {
public:
    // Writes the value, in display units, and remembers it.
    void Mostrar(TEdit* edit, double valor, TMagnitud m);
    // The same with a text of the caller's format, already in display units.
    void Mostrar(TEdit* edit, double valor, const AnsiString& texto);
    // The held value; EConvertError when the text is not a number.
    double Leer(const TEdit* edit, TMagnitud m) const;
    // The same narrowed to a 32-bit float, saturating beyond its range.
    float Leer32(const TEdit* edit, TMagnitud m) const;
    // The typed text parsed and converted, edited or not (for bounds that the typed number must meet);
    // EConvertError also when the converted value is not finite.
    static double LeerTecleado(const TEdit* edit, TMagnitud m);
    // A whole number; EConvertError for any other text or one an int cannot hold.
    static int LeerEntero(const TEdit* edit);

private:
    struct TMostrado {
        AnsiString texto;
        double valor;
    };
    std::map<const TEdit*, TMostrado> Mostrados;
};
