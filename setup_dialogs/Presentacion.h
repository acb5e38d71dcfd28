#pragma once
// How the set-up and calibration dialogs speak to the operator: the tables' texts in the settings' language,
// the unit labels of the settings' unit system, numbers in the general format with five significant digits,
// and the conversion between the metric values the program holds and the units shown. Without a settings
// object the texts are Spanish and the units metric, as the settings' defaults.

#include "platform/vcl/AnsiString.h"

// How a value converts for display: lengths and speeds (mm, mm/s <-> in, in/s), forces (kgf <-> lbf) and
// temperatures (degC <-> degF) follow the unit system; fractions show as percentages; times, frequencies and
// counts never convert.
enum class TMagnitud { Pura, Longitud, Fuerza, Porcentaje, Temperatura };

class TPresentacion {
public:
    static constexpr double PulgadasPorMm = 0.03937007874015748;
    static constexpr double MmPorPulgada = 25.4;
    static constexpr double LbfPorKgf = 2.2046226218487757;
    static constexpr double KgfPorLbf = 0.45359237;

    static int Idioma();
    static bool Imperial();
    static const AnsiString& Literal(int fila);
    static const AnsiString& Mensaje(int fila);
    static const AnsiString& Texto(int fila);
    // The label of a SistUnidades row in the present unit system.
    static const AnsiString& Unidad(int fila);

    // "%s:" of the name, or "%s [%s]:" with a unit label.
    static AnsiString Etiqueta(const AnsiString& nombre);
    static AnsiString Etiqueta(const AnsiString& nombre, const AnsiString& unidad);

    // At most five significant digits, the user's decimal separator.
    static AnsiString Numero(double mostrado);
    static double AMostrado(double valor, TMagnitud m);
    static double AValor(double mostrado, TMagnitud m);
};
