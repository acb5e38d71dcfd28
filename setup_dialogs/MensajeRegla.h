#pragma once
// The message of a range rule that failed: ten blanks, the field text in double quotes, a blank, one of the
// shared relation phrases and its ending, ten blanks. A field text is a field's name, "%s - %s" of its group
// and name, or "%s - %s (%s)" with a sub-group. Endings start with their blank: nothing, an integer bound,
// a bound of five significant digits in display units (optionally with its unit), "100%", or a second field
// text in double quotes.

#include "platform/vcl/AnsiString.h"

class TMensajeRegla {
public:
    // The phrases' TextosLiterales rows.
    enum TRelacion {
        Mayor = 330,            // "must be greater than"
        MayorQueCero = 331,     // "must be greater than zero"
        MayorOIgual = 332,      // "must be greater than or equal to"
        MayorOIgualACero = 333, // "must be greater than or equal to zero"
        Menor = 334,            // "must be less than"
        MenorOIgual = 335       // "must be less than or equal to"
    };

    // Field texts from TextosLiterales rows.
    static AnsiString Campo(int nombre);
    static AnsiString Campo(int grupo, int nombre);
    static AnsiString Campo(int grupo, int nombre, int subgrupo);

    static AnsiString FinalEntero(int cota);
    static AnsiString FinalCota(double mostrada, const AnsiString& unidad = AnsiString());
    static AnsiString FinalPorciento();
    static AnsiString FinalCampo(const AnsiString& campo);

    static AnsiString Componer(const AnsiString& campo, TRelacion relacion,
                               const AnsiString& final = AnsiString());
    // Any text between the two pads.
    static AnsiString Enmarcado(const AnsiString& texto);
};
