/*
 * Builds the constant table of message texts, each one held in English and in Spanish. Every row
 * is a macro call with two UTF-8 literals; the macro hands each literal to a helper, which
 * converts it and adds the blanks around it, and the two results land side by side in the array.
 * Nothing alters the texts once the table is built, so code that uses it only needs a row number
 * and a language. The include matters for more than the types: a const array at namespace scope
 * stays private to its source file unless an earlier declaration makes it extern.
 */
#include "records/Textos.h"

#include <string_view>

namespace {

// Ten blanks, used by both helpers below, so a change of width here moves every message at once,
// including row 43, whose callers add their own ending to match. The constant is turned into an
// AnsiString directly, without FromUtf8, because a blank is plain ASCII and has the same single
// byte in UTF-8. A character outside ASCII placed here would miss the conversion that the texts
// get.
constexpr std::string_view kMarco = "          ";

// Message boxes show these texts as stored, so the framing blanks are part of every text.
AnsiString Enmarcado(std::string_view utf8) {
    // Joins three pieces from left to right: blanks, converted text, blanks. Only the middle piece
    // needs FromUtf8, since the accented letters and the opening question marks of the Spanish
    // texts take two bytes each in UTF-8. Row 0 shows the effect: "No file selected" has 16
    // characters, so the stored message has 10 + 16 + 10 = 36. Code that compares, measures or
    // searches a message has to count on these blanks, and a %s in the text is carried through
    // untouched for a later formatting step.
    return AnsiString(kMarco) + AnsiString::FromUtf8(utf8) + AnsiString(kMarco);
}

// The callers of the connection message append " <machine number>" and the trailing blanks themselves.
AnsiString SoloSangria(std::string_view utf8) {
    // The left blanks match those of Enmarcado, so the text starts at the same column as the other
    // messages. The right side has to stay open: with the usual ten blanks there, an appended
    // machine number would come after a wide gap instead of directly behind the words. In row 43
    // the English text has 32 characters, so the stored string has 42 and ends in the final "e" of
    // "machine".
    return AnsiString(kMarco) + AnsiString::FromUtf8(utf8);
}

} // namespace

// Texts stand as the program has always shown them, spelling and blanks included: operators, manuals and
// exported files know them byte for byte.
#define MENSAJE(en, es) Enmarcado(en), Enmarcado(es)
// Like MENSAJE, this expands to two initialisers separated by a comma, English first, so one call
// fills two neighbouring array elements. The expansion must not be wrapped in parentheses, because
// the comma would then become an operator and the row would yield the Spanish text alone, shifting
// all later rows by one element. Row 43 is the one that uses it; changing that row to MENSAJE
// would put the blanks before the machine number. Both macros are undefined after the table, which
// keeps these short names local to it.
#define MENSAJE_SIN_COLA(en, es) SoloSangria(en), SoloSangria(es)

// Row n occupies elements 2n (English) and 2n + 1 (Spanish), so row 43 is at 86 and 87. The
// trailing numbers are only comments: inserting or removing a row shifts all later ones, and every
// index that refers to them must follow. Rows 0 to 88 make 178 elements; surplus initialisers fail
// to compile, whereas missing ones silently leave default strings at the end. Both languages need
// the same %s count in the same order, four in row 58. The helpers run during static
// initialisation, so constructors of static objects in other source files must not rely on this
// table being ready.
const AnsiString Mensajes[2 * kFilasMensajes] = {
    MENSAJE("No file selected", "Ningún archivo seleccionado"),               // 0
    MENSAJE("Unknown file", "Archivo desconocido"),                           // 1
    MENSAJE("Wrong file type", "Tipo de archivo incorrecto"),                 // 2
    MENSAJE("Program path not found", "No se encontró la ruta del programa"), // 3
    MENSAJE("Program cannot save system configuration on disk",
            "No se pudo guardar la información de sistema en disco"), // 4
    MENSAJE("Temperature module configuration not found, restoring to default",
            "No se encontró la configuración del módulo de temperatura, se restauran los "
            "valores predeterminados"), // 5
    MENSAJE("External control configuration not found, restoring to default",
            "No se encontró la configuración del control externo, se restauran los valores "
            "predeterminados"), // 6
    MENSAJE("Program cannot save machine configuration on disk",
            "No se pudo guardar la configuración de la máquina en disco"), // 7
    MENSAJE("Program cannot save temperature module configuration on disk",
            "No se pudo guardar la configuración del módulo de temperatura en disco"), // 8
    MENSAJE("Program cannot save external control configuration on disk",
            "No se pudo guardar la configuración del control externo en disco"),                      // 9
    MENSAJE("Save changes to \"%s\"", "¿Guardar los cambios en \"%s\"?"),                             // 10
    MENSAJE("Exit application?", "¿Salir de la aplicación?"),                                         // 11
    MENSAJE("Discard changes and reopen \"%s\"?", "¿Descartar los cambios y volver a abrir \"%s\"?"), // 12
    MENSAJE("\"%s\" already opened", "\"%s\" ya está abierto"),                                       // 13
    MENSAJE("Delete selected tests?", "¿Eliminar los ensayos seleccionados?"),                        // 14
    MENSAJE("Delete all tests?", "¿Eliminar todos los ensayos?"),                                     // 15
    MENSAJE("Save tests before deletion?", "¿Guardar los ensayos antes de eliminarlos?"),             // 16
    MENSAJE("Unknown end of execution", "Final de ejecución desconocido"),                            // 17
    MENSAJE("The position curve is not like the expected", "La curva de posición no es la esperada"), // 18
    MENSAJE("Check the configured maximum frequency of the AC Motor Drive",
            "Chequear la configuración de frecuencia maxima del variador"), // 19
    MENSAJE("The measured frequency exceeded the configured maximum",
            "La frecuencia medida excedió el máximo"), // 20
    MENSAJE("The test frequency is lower than the configured minimum",
            "La frecuencia de ensayo es menor que el mínimo configurado"),                             // 21
    MENSAJE("The frequency is unstable", "Frecuencia inestable"),                                      // 22
    MENSAJE("The machine stroke is out of range", "Carrera fuera de rango"),                           // 23
    MENSAJE("The machine stroke is unstable", "Carrera inestable"),                                    // 24
    MENSAJE("AC Motor Drive frequency command overflow", "Saturó la orden de frecuencia al variador"), // 25
    MENSAJE("Position signal overflow", "Overflow en la posición"),                                    // 26
    MENSAJE("The specified velocity produces an overflow in the time count",
            "La velocidad especificada produce overflow en la medición de tiempo"),             // 27
    MENSAJE("The force exceeded the allowed maximum", "La fuerza excedió el máximo permitido"), // 28
    MENSAJE("Please unload the cell before starting the test",
            "Por favor, descargue la celda antes de empezar el ensayo"),                        // 29
    MENSAJE("Test out of range", "Ensayo fuera de rango"),                                      // 30
    MENSAJE("The test was cancelled", "Ensayo cancelado"),                                      // 31
    MENSAJE("The test mismatch the master curve", "El ensayo no coincide con la curva patrón"), // 32
    MENSAJE("Temperature not available", "Temperatura no disponible"),                          // 33
    MENSAJE("The test set requires temperature measurement",
            "El ensayo configurado requiere medición de temperatura"),                                  // 34
    MENSAJE("Preload could not be measured", "No se pudo medir la precarga"),                           // 35
    MENSAJE("The positioning was cancelled", "Posicionamiento cancelado"),                              // 36
    MENSAJE("The top frame displacement was cancelled", "Desplazamiento de la traversa cancelado"),     // 37
    MENSAJE("The zero seeking was cancelled", "Búsqueda de cero cancelada"),                            // 38
    MENSAJE("The stroke measurement was cancelled", "Medición de carrera cancelada"),                   // 39
    MENSAJE("Invalid calibration parameters", "Parámetros de calibración inválidos"),                   // 40
    MENSAJE("Invalid Standard Calibration Height", "Altura patrón de calibración inválida"),            // 41
    MENSAJE("Place Standard Calibration Height", "Coloque la altura patrón de calibración"),            // 42
    MENSAJE_SIN_COLA("Unable to connect to the machine", "No se pudo conectar con la máquina"),         // 43
    MENSAJE("Unable to connect to the external control", "No se pudo conectar con el control externo"), // 44
    MENSAJE("Unable to connect to the temperature module",
            "No se pudo conectar con el módulo de temperatura"),                           // 45
    MENSAJE("Check the connection to the machine", "Chequear la conexión con la máquina"), // 46
    MENSAJE("Requested data not available", "Datos solicitados no disponibles"),           // 47
    MENSAJE("Unknown kind of test", "Tipo de ensayo desconocido"),                         // 48
    MENSAJE("The selected test file does not have a valid master curve",
            "El archivo seleccionado no contiene un ensayo válido para ser utilizado como patrón"), // 49
    MENSAJE("The selected test file does not have a valid test configuration",
            "El archivo seleccionado no posee una configuración de ensayo válida"),       // 50
    MENSAJE("Test configuration do not match", "La configuración de ensayo no coincide"), // 51
    MENSAJE("The number of cycles in the Real-Time Plotting must be an integer greater than zero",
            "La cantidad de ciclos del graficado en tiempo real debe ser un entero mayor que cero"), // 52
    MENSAJE("Invalid deviation percentage of the master curve",
            "Porcentaje de desviación respecto de la curva patrón es inválido"), // 53
    MENSAJE("The deviation percentage from the master curve must be between 0% and 100%",
            "El porcentaje de desviación respecto de la curva patrón debe estar comprendido "
            "entre 0% y 100%"),                                                  // 54
    MENSAJE("Invalid storage interval", "Intervalo de almacenamiento inválido"), // 55
    MENSAJE("The storage interval must be greater than zero",
            "El intervalo de almacenamiento debe ser mayor que cero"), // 56
    MENSAJE("Invalid data in Test Conformation Table",
            "Datos inválidos en la tabla de conformación de ensayo"), // 57
    MENSAJE("Peak velocity range must be between %s %s and %s %s",
            "El rango de velocidad pico debe estar comprendido entre %s %s y %s %s"),               // 58
    MENSAJE("The frequency step can't be negative", "El paso de frecuencia no puede ser negativo"), // 59
    MENSAJE("The peak velocity step can't be negative",
            "El paso de velocidad pico no puede ser negativo"), // 60
    MENSAJE("The configured frequencies must be in ascending order",
            "Las frecuencias deben estar ordenadas de manera ascendente"),                 // 61
    MENSAJE("The stroke must be greater than 0 %s", "La carrera debe ser mayor que 0 %s"), // 62
    MENSAJE("Invalid deviation percentage of the stroke",
            "El procentage de desviación de la carrera es inválido"), // 63
    MENSAJE("The deviation percentage of the stroke must be between 0% and 100%",
            "El procentage de desviación de la carrera debe estar comprendido entre 0% y 100%"), // 64
    MENSAJE("The number of cycles of pre-cycling should be an integer greater than zero",
            "El número de ciclos de pre-ciclado debe ser un entero mayor que cero"), // 65
    MENSAJE("The time of pre-cycling should be greater than zero",
            "El tiempo de pre-ciclado debe ser mayor que cero"),                          // 66
    MENSAJE("Invalid time of pre-cycling", "Tiempo de pre-ciclado inválido"),             // 67
    MENSAJE("Invalid temperature of pre-cycling", "Temperatura de pre-ciclado inválida"), // 68
    MENSAJE("The frequency for preload calculation must be zero or a value between %s Hz and "
            "%s Hz",
            "La frecuencia para el cálculo de la precarga debe ser cero o un valor entre %s "
            "Hz y %s Hz"), // 69
    MENSAJE("The force values must be between 0 %s and %s %s",
            "Los valores de fuerza deben estar comprendidos entre 0 %s y %s %s"), // 70
    MENSAJE("The configured points to register during the test must be in ascending order",
            "Los puntos de registro deben estar ordenados de manera ascendente"), // 71
    MENSAJE("The top frame velocity must be between %s %s and %s %s",
            "La velocidad de la traversa debe estar comprendida entre %s %s y %s %s"), // 72
    MENSAJE("The top frame displacement value must be greater than zero",
            "El desplazamiento de la trversa debe ser mayor a cero"),                                    // 73
    MENSAJE("Invalids register points", "Puntos de registro inválidos"),                                 // 74
    MENSAJE("Register points out of range", "Los puntos de registro estan fuera del rango de medición"), // 75
    MENSAJE("Repeated register points", "Puntos de registro repetidos"),                                 // 76
    MENSAJE("The test triggering force must be greater than zero",
            "La fuerza de disparo del ensayo debe ser mayor que cero"),             // 77
    MENSAJE("Invalid range", "Rango inválido"),                                     // 78
    MENSAJE("Range must be greater than zero", "El rango debe ser mayor que cero"), // 79
    MENSAJE("Image could not be loaded", "No se pudo cargar la imagen"),            // 80
    MENSAJE("The graphic height must be between 20% and 80%",
            "La altura del gráfico debe estar comprendida entre 20% y 80%"),                     // 81
    MENSAJE("Invalid graphic height", "Altura del gráfico inválida"),                            // 82
    MENSAJE("Image not loaded", "Imagen no cargada"),                                            // 83
    MENSAJE("There is no graph selected", "No hay ningún gráfico seleccionado"),                 // 84
    MENSAJE("Check the top frame is free", "Verificar que la traversa este libre para moverse"), // 85
    MENSAJE("Check the top frame is fixed", "Verificar que la traversa esté fija"),              // 86
    MENSAJE("Machine will be taken to the lowest point. Please remove the shock to continue...",
            "La máquina será llevada a su punto más bajo. Por favor, retire el amortiguador "
            "para continuar..."),                                    // 87
    MENSAJE("Invalid typed values", "Valores ingresados inválidos"), // 88
};

#undef MENSAJE_SIN_COLA
#undef MENSAJE
