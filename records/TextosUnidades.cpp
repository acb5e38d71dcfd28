/*
 * Holds two constant tables of display text, unit labels and graph names, as flat arrays that
 * callers index by arithmetic. The two layouts differ: units keep the two systems side by side
 * within a row, while graph names keep each language in one block, so the index formula of one
 * table picks wrong text from the other. Graph kind 4 is at 4 in English and at 20 + 4 = 24 in
 * Spanish. Entries are built through FromUtf8 because some labels hold characters outside ASCII,
 * such as "º" and "ó", which take two bytes each in UTF-8. Position alone ties a text to its
 * meaning.
 */
#include "records/Textos.h"

// Unit labels by quantity, metric first. Temperatures use the masculine ordinal sign (0xBA) as the
// program always has, not the degree sign.
#define FILA(metrico, imperial) AnsiString::FromUtf8(metrico), AnsiString::FromUtf8(imperial)

// Each FILA line expands to two elements, so a label sits at 2 * row for metric and 2 * row + 1
// for imperial: row 6 fills elements 12 ("kgf/cm") and 13 ("lbf/in"). Time and frequency repeat
// the same label in both columns so that the formula holds for every row without a special case.
// Inserting or moving a row shifts the index of the rows after it. The bound comes from
// kFilasSistUnidades and must change along with the rows: too many initializers do not compile,
// but too few compile and leave default-constructed strings at the end. These are labels only; no
// conversion factor is kept here.
const AnsiString SistUnidades[2 * kFilasSistUnidades] = {
    FILA("s", "s"),           // 0 time
    FILA("kgf", "lbf"),       // 1 force
    FILA("kgf/s", "lbf/s"),   // 2 rate of force
    FILA("mm", "in"),         // 3 length, position, stroke
    FILA("mm/s", "in/s"),     // 4 velocity
    FILA("Hz", "Hz"),         // 5 frequency
    FILA("kgf/cm", "lbf/in"), // 6 stiffness
    FILA("ºC", "ºF"),         // 7 temperature
};

#undef FILA

// Graph kind names, language-major: the twenty English names, then the twenty Spanish ones. Kinds 3 and 12
// share their name (force against position of a frequency test and of a static test).
const AnsiString NombresGraficos[2 * kCantNombresGraficos] = {
    AnsiString::FromUtf8("Real-time data"),                                               // 0
    AnsiString::FromUtf8("Position & Force vs Time"),                                     // 1
    AnsiString::FromUtf8("Velocity & Force vs Time"),                                     // 2
    AnsiString::FromUtf8("Force vs Position"),                                            // 3
    AnsiString::FromUtf8("Force vs Velocity"),                                            // 4
    AnsiString::FromUtf8("Force vs Absolute velocity"),                                   // 5
    AnsiString::FromUtf8("Force vs Velocity, Compression accel / Rebound decel"),         // 6
    AnsiString::FromUtf8("Force vs Velocity, Compression decel / Rebound accel"),         // 7
    AnsiString::FromUtf8("Force vs Velocity in accel/decel"),                             // 8
    AnsiString::FromUtf8("Average force vs Velocity"),                                    // 9
    AnsiString::FromUtf8("Force vs Peak velocity"),                                       // 10
    AnsiString::FromUtf8("Table data"),                                                   // 11
    AnsiString::FromUtf8("Force vs Position"),                                            // 12
    AnsiString::FromUtf8("Force vs Absolute position"),                                   // 13
    AnsiString::FromUtf8("Cumulative rate of force vs Position"),                         // 14
    AnsiString::FromUtf8("Rate of force vs Position"),                                    // 15
    AnsiString::FromUtf8("Mimimum force vs Frequency"),                                   // 16
    AnsiString::FromUtf8("Tests count vs Time"),                                          // 17
    AnsiString::FromUtf8("Tests deviation vs Time"),                                      // 18
    AnsiString::FromUtf8("Test deviations histogram"),                                    // 19
    AnsiString::FromUtf8("Datos en tiempo real"),                                         // 20 + 0
    AnsiString::FromUtf8("Posición y Fuerza vs Tiempo"),                                  // 20 + 1
    AnsiString::FromUtf8("Velocidad y Fuerza vs Tiempo"),                                 // 20 + 2
    AnsiString::FromUtf8("Fuerza vs Posición"),                                           // 20 + 3
    AnsiString::FromUtf8("Fuerza vs Velocidad"),                                          // 20 + 4
    AnsiString::FromUtf8("Fuerza vs Velocidad absoluta"),                                 // 20 + 5
    AnsiString::FromUtf8("Fuerza vs Velocidad, Acel en compresión / Decel en expansión"), // 20 + 6
    AnsiString::FromUtf8("Fuerza vs Velocidad, Decel en compresión / Acel en expansión"), // 20 + 7
    AnsiString::FromUtf8("Fuerza vs Velocidad en acel/decel"),                            // 20 + 8
    AnsiString::FromUtf8("Fuerza promedio vs Velocidad"),                                 // 20 + 9
    AnsiString::FromUtf8("Fuerza vs Velocidad pico"),                                     // 20 + 10
    AnsiString::FromUtf8("Tabla de datos"),                                               // 20 + 11
    AnsiString::FromUtf8("Fuerza vs Posición"),                                           // 20 + 12
    AnsiString::FromUtf8("Fuerza vs Posición absoluta"),                                  // 20 + 13
    AnsiString::FromUtf8("Tasa acumulada de fuerza vs Posición"),                         // 20 + 14
    AnsiString::FromUtf8("Tasa de fuerza vs Posición"),                                   // 20 + 15
    AnsiString::FromUtf8("Fuerza minima vs Frecuencia"),                                  // 20 + 16
    AnsiString::FromUtf8("Conteo de ensayos vs Tiempo"),                                  // 20 + 17
    AnsiString::FromUtf8("Desviación de ensayos vs Tiempo"),                              // 20 + 18
    AnsiString::FromUtf8("Histograma de desviaciones de ensayo"),                         // 20 + 19
};
