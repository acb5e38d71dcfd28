#pragma once
// The checks of the move parameters typed by the operator: shock speed, traverse speed, jog displacement and
// absolute traverse target. Each parses the text in display units, checks it against the limits of the
// settings record, and either shows its message (framed by ten blanks) and returns false, or returns true
// with the value in metric units. The traverse checks also store the value in the settings record (in
// memory only). GUI thread.

#include "platform/vcl/AnsiString.h"

class TValidacionMov {
public:
    // texto holds a frequency in Hz, or a peak velocity when picoVelocidad. carreraMm is the active machine's
    // stroke; 0 when it is not known, which refuses a peak velocity (so does any stroke not above 0). valor:
    // Hz, or mm/s.
    static bool ValidarVelMovAmort(const AnsiString& texto, bool picoVelocidad, double carreraMm,
                                   double& valor);
    // mm/s, within VelMinTrav..VelMaxTrav rounded to four decimals; VelocidadTrav := valor.
    static bool ValidarVelMovTrav(const AnsiString& texto, double& valor);
    // mm, above 0; DesplazamientoTrav := valor.
    static bool ValidarDesplMovTrav(const AnsiString& texto, double& valor);
    // mm, any value; PosicionAbsTrav := valor.
    static bool ValidarPosAbsMovTrav(const AnsiString& texto, double& valor);

    // A metric length or velocity as an edit shows it: display units, general format, 5 significant digits.
    static AnsiString TextoMostrado(double metrico);
    // Halves away from zero, to four decimals.
    static double Redondear4(double x);
};
