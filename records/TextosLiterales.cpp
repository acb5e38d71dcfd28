/*
 * Holds the general bilingual text table as one flat array of strings, followed by four short
 * lists of row numbers that choose rows from it for menus of kinds. A reader goes from an item
 * number to a row through a list, or starts from a fixed row number, then doubles the row and adds
 * the language to reach the string. Nothing here checks a row, an item or a language, so the
 * caller keeps each in range. The lists hold plain numbers tied to positions in the table, so
 * moving a row changes what they show with no compile error. The tables are const and have no code
 * that alters them.
 */
#include "records/Textos.h"

// Texts stand as the program has always shown them, spelling and blanks included: operators, manuals and
// exported files know them byte for byte. Rows with the same English text stay apart because their callers
// address them by number and their Spanish differs in article or gender. One row: English, then Spanish.
#define FILA(en, es) AnsiString::FromUtf8(en), AnsiString::FromUtf8(es)

// Each FILA gives two elements, so row 142 fills entries 284 ("Advanced") and 285 ("Avanzado"),
// and the last row, 402, fills 804 and 805. The row numbers at the right are plain comments that
// the compiler does not check: a row inserted or removed in the middle shifts the rows after it,
// and callers and the lists below would then show other texts. Add new rows at the end and raise
// kFilasTextosLiterales with them. With too few rows the array still compiles and its tail holds
// default-constructed strings; with too many it does not compile. A language other than 0 or 1
// lands in a neighbouring row: row 142 with language 2 reads entry 286, the English of row 143.
// The extern declarations in the header give this const array and the lists external linkage;
// without that include they would be local to this file.
const AnsiString TextosLiterales[2 * kFilasTextosLiterales] = {
    FILA("Position", "Posición"),                                 // 0
    FILA("Pos", "Pos"),                                           // 1
    FILA("Displacement", "Desplazamiento"),                       // 2
    FILA("Displ", "Despl"),                                       // 3
    FILA("Velocity", "Velocidad"),                                // 4
    FILA("Force", "Fuerza"),                                      // 5
    FILA("Rate", "Tasa"),                                         // 6
    FILA("Extention", "Extension"),                               // 7
    FILA("Rate of force", "Tasa de fuerza"),                      // 8
    FILA("Cumulative rate of force", "Tasa acumulada de fuerza"), // 9
    FILA("Count", "Conteo"),                                      // 10
    FILA("Deviation", "Desviación"),                              // 11
    FILA("Number", "Cantidad"),                                   // 12
    FILA("Frequency", "Frecuencia"),                              // 13
    FILA("Time", "Tiempo"),                                       // 14
    FILA("Date", "Fecha"),                                        // 15
    FILA("Reference", "Referencia"),                              // 16
    FILA("Batch", "Lote"),                                        // 17
    FILA("Client", "Cliente"),                                    // 18
    FILA("Obs", "Obs"),                                           // 19
    FILA("Number of tests", "Cantidad_de_ensayos"),               // 20
    FILA("rejected", "rechazados"),                               // 21
    FILA("Rejected", "Rechazado"),                                // 22
    FILA("Step", "Paso"),                                         // 23
    FILA("Start", "Comienzo"),                                    // 24
    FILA("Range", "Rango"),                                       // 25
    FILA("Stroke", "Carrera"),                                    // 26
    FILA("Preload", "Precarga"),                                  // 27
    FILA("Positive peak velocity", "Velocidad pico positiva"),    // 28
    FILA("Negative peak velocity", "Velicidad pico negativa"),    // 29
    FILA("Compression", "Compresión"),                            // 30
    FILA("Expansion", "Expansión"),                               // 31
    FILA("Traction", "Tracción"),                                 // 32
    FILA("Record length", "Longitud de registro"),                // 33
    FILA("Sampling time", "Tiempo de muestreo"),                  // 34
    FILA("Registered points", "Puntos registrados"),              // 35
    FILA("Measure", "Medir"),                                     // 36
    FILA("Precycling", "Preciclado"),                             // 37
    FILA("Test start", "Comienzo ensayo"),                        // 38
    FILA("Cycles", "Ciclos"),                                     // 39
    FILA("Stroke check", "Chequeo carrera"),                      // 40
    FILA("Check", "Chequeo"),                                     // 41
    FILA("Freq", "Frec"),                                         // 42
    FILA("Vel", "Vel"),                                           // 43
    FILA("Return", "Regreso"),                                    // 44
    FILA("Receiving", "Recibiendo"),                              // 45
    FILA("Drive", "Variador"),                                    // 46
    FILA("Actualize", "Actualizar"),                              // 47
    FILA("Auto-zero", "Auto-cero"),                               // 48
    FILA("Auto-zero freq", "Frec auto-cero"),                     // 49
    FILA("Insert row", "Insertar fila"),                          // 50
    FILA("Delete row", "Eliminar fila"),                          // 51
    FILA("File", "Archivo"),                                      // 52
    FILA("Test", "Ensayo"),                                       // 53
    FILA("Peak Vel", "Vel Pico"),                                 // 54
    FILA("Comp Force", "Fuerza Comp"),                            // 55
    FILA("Exp Force", "Fuerza Exp"),                              // 56
    FILA("Trace", "Curva"),                                       // 57
    FILA("Differential", "Diferencial"),                          // 58
    FILA("Machine Config", "Config Máquina"),                     // 59
    FILA("Measurement", "Medición"),                              // 60
    FILA("Up", "Arriba"),                                         // 61
    FILA("Down", "Abajo"),                                        // 62
    FILA("Force measurement", "Medición fuerza"),                 // 63
    FILA("average", "promedio"),                                  // 64
    // Spanish tells the noun (65) from the verb (66).
    FILA("Zero", "Cero"),                                                                          // 65
    FILA("Zero", "Cerar"),                                                                         // 66
    FILA("Zero located", "Cero localizado"),                                                       // 67
    FILA("Top switch", "Interruptor superior"),                                                    // 68
    FILA("Lower switch", "Interruptor inferior"),                                                  // 69
    FILA("Force calibration", "Calibración fuerza"),                                               // 70
    FILA("Position calibration", "Calibración posición"),                                          // 71
    FILA("Test conformation", "Conformación de ensayo"),                                           // 72
    FILA("Automatic shock initialization", "Inicialización automática del amortiguador"),          // 73
    FILA("Filtered", "Filtrado"),                                                                  // 74
    FILA("Not filtered", "No filtrado"),                                                           // 75
    FILA("Tests", "Ensayos"),                                                                      // 76
    FILA("Environment", "Entorno"),                                                                // 77
    FILA("Machine Action", "Acción Máquina"),                                                      // 78
    FILA("Environment configuration", "Configuración de entorno"),                                 // 79
    FILA("Warning of traverse state", "Advertencia del estado de la traversa"),                    // 80
    FILA("Checking of zeroing switch", "Verificación del interruptor de cerado"),                  // 81
    FILA("Show message when a test is canceled", "Mostrar mensaje cuando se cancela un ensayo"),   // 82
    FILA("Shock Force", "Fuerza Amort"),                                                           // 83
    FILA("Shock Stroke", "Carrera Amort"),                                                         // 84
    FILA("Trav Force", "Fuerza Trav"),                                                             // 85
    FILA("Trav Pos", "Pos Trav"),                                                                  // 86
    FILA("Take the zero of the traverse position", "Tomar el cero de la posición de la traversa"), // 87
    FILA("Take shock to minimum position", "Llevar el amortiguador a la posición mínima"),         // 88
    FILA("Move traverse to zero position", "Llevar la traversa a la posición cero"),               // 89
    FILA("Return to position limit when the test is canceled",
         "Regresar al límite de posición cuando se cancela el ensayo"),                    // 90
    FILA("Position limit must be enabled", "El límite de posición debe estar habilitado"), // 91
    FILA("Positioning", "Posicionamiento"),                                                // 92
    FILA("Return at the end of the test", "Regresar al finalizar el ensayo"),              // 93
    FILA("Use external sensor", "Usar sensor externo"),                                    // 94
    FILA("External sensor number", "Sensor externo número"),                               // 95
    FILA("Insert/Remove external sensor", "Insertar/Remover sensor externo"),              // 96
    FILA("Insertion point", "Punto de insercion"),                                         // 97
    FILA("Removal point", "Punto de remocion"),                                            // 98
    FILA("Distance", "Distancia"),                                                         // 99
    FILA("The zero position of the traverse is unknown",
         "El cero de posición de la traversa es desconocido"), // 100
    FILA("The zero position of the traverse has already been located",
         "El cero de posición de la traversa ya ha sido localizado"),            // 101
    FILA("No file", "No hay archivo"),                                           // 102
    FILA("Position limit of the traverse", "Limite de posición de la traversa"), // 103
    FILA("Absolute position enabled", "Posición absoluta habilitada"),           // 104
    FILA("Zero position at top", "Posición cero en extremo superior"),           // 105
    FILA("Distance from the start", "Distancia desde el inicio"),                // 106
    FILA("Absolute position", "Posición absoluta"),                              // 107
    FILA("Matching", "Coincide"),                                                // 108
    FILA("Mismatch", "No coincide"),                                             // 109
    FILA("Tile", "Mosaico"),                                                     // 110
    FILA("Debugging", "Depuración"),                                             // 111
    FILA("Temp", "Temp"),                                                        // 112
    FILA("Graphs", "Gráficos"),                                                  // 113
    FILA("Available graphs", "Gráficos disponibles"),                            // 114
    FILA("Selected graphs", "Gráficos seleccionados"),                           // 115
    FILA("Reverse position", "Invertir posición"),                               // 116
    FILA("Reverse force", "Invertir fuerza"),                                    // 117
    FILA("Force limits", "Limites fuerza"),                                      // 118
    FILA("Position limits", "Limites posición"),                                 // 119
    FILA("Forward limit", "Límite en avance"),                                   // 120
    FILA("Reverse limit", "Límite en reversa"),                                  // 121
    FILA("Maximum limit", "Límite máximo"),                                      // 122
    FILA("Minimum limit", "Límite mínimo"),                                      // 123
    FILA("Acquisition", "Adquisición"),                                          // 124
    FILA("Save", "Guardar"),                                                     // 125
    FILA("Save as", "Guardar como"),                                             // 126
    FILA("Save all", "Guardar todo"),                                            // 127
    FILA("can not be opened", "no se puede abrir"),                              // 128
    FILA("Averaging", "Promedio"),                                               // 129
    FILA("Number of cycles", "Cantidad de ciclos"),                              // 130
    FILA("Current stroke", "Carrera actual"),                                    // 131
    FILA("Get current stroke", "Obtener la carrera actual"),                     // 132
    FILA("Peak velocity", "Velocidad pico"),                                     // 133
    FILA("Peak force rate", "Tasa de fuerza pico"),                              // 134
    FILA("Gas test", "Ens presurizado"),                                         // 135
    FILA("Freq of zeroing", "Frec de cerado"),                                   // 136
    FILA("Remove the force of the gas in real-time plotting",
         "Quitar la fuerza del gas en el graficado en tiempo real"),        // 137
    FILA("Enable real-time plot", "Habilitar el graficado en tiempo real"), // 138
    FILA("Clear real-time plot", "Borrar el graficado en tiempo real"),     // 139
    FILA("Delete all tests", "Eliminar todos los ensayos"),                 // 140
    FILA("contains tests that will be deleted. Would you like to save them?",
         "contiene ensayos que serán eliminados. ¿Desea guardarlos?"), // 141
    // Same English, Spanish gender differs: 142 for the button, 143 for the setup type.
    FILA("Advanced", "Avanzado"),                                                              // 142
    FILA("Advanced", "Avanzada"),                                                              // 143
    FILA("configuration", "configuración"),                                                    // 144
    FILA("Advanced configuration", "Configuración avanzada"),                                  // 145
    FILA("There is no valid machine configuration", "No hay configuración de máquina válida"), // 146
    FILA("Setup Type", "Tipo de configuración"),                                               // 147
    FILA("Normal", "Normal"),                                                                  // 148
    FILA("General", "General"),                                                                // 149
    FILA("The test is asociated to the file", "El ensayo está asociado al archivo"),           // 150
    FILA("Warn if the current test is associated with the file",
         "Advertir si el ensayo actual está asociado al archivo"), // 151
    FILA("Warn if the current test is not associated with the file",
         "Advertir si el ensayo actual no está asociado al archivo"),                              // 152
    FILA("Maximum speed configuration", "Configuración velocidad máxima"),                         // 153
    FILA("Position step of the order", "Paso de posición de la orden"),                            // 154
    FILA("Maximum speed order", "Orden velocidad máxima"),                                         // 155
    FILA("Minimum speed order", "Orden velocidad mínima"),                                         // 156
    FILA("Drive maximum frequency configuration", "Configuración frecuencia máxima del variador"), // 157
    FILA("Maximum frequency order", "Orden frecuencia máxima"),                                    // 158
    FILA("Minimum frequency order", "Orden frecuencia mínima"),                                    // 159
    FILA("Positioning frequency", "Frecuencia de posicionamiento"),                                // 160
    FILA("Minimum frequency", "Frecuencia mínima"),                                                // 161
    FILA("Maximum frequency", "Frecuencia máxima"),                                                // 162
    FILA("Minimum speed", "Velocidad mínima"),                                                     // 163
    FILA("Maximum speed", "Velocidad máxima"),                                                     // 164
    FILA("Maximum force", "Fuerza máxima"),                                                        // 165
    FILA("Limits", "Limites"),                                                                     // 166
    FILA("The cell is loaded", "La celda se encuentra cargada"),                                   // 167
    FILA("Take", "Tomar"),                                                                         // 168
    FILA("Clear", "Borrar"),                                                                       // 169
    FILA("Preload distance", "Distancia de precarga"),                                             // 170
    FILA("Preload force", "Fuerza de precarga"),                                                   // 171
    FILA("Test actions", "Acciones de ensayo"),                                                    // 172
    FILA("Test configuration", "Configuración de ensayo"),                                         // 173
    FILA("Information", "Información"),                                                            // 174
    FILA("Elapsed time", "Duración"),                                                              // 175
    FILA("Maximum deviation", "Desviación máxima"),                                                // 176
    FILA("Comments", "Observaciones"),                                                             // 177
    FILA("Test disabled", "Ensayo deshabilitado"),                                                 // 178
    FILA("Breaking", "Rotura"),                                                                    // 179
    FILA("Force delta", "Delta fuerza"),                                                           // 180
    FILA("Time delta", "Delta tiempo"),                                                            // 181
    FILA("You should reverse the position to change the dead spot of detention",
         "Debe invertir la posición para cambiar el punto muerto de detención"),               // 182
    FILA("Sensors", "Sensores"),                                                               // 183
    FILA("Motor drives", "Variadores"),                                                        // 184
    FILA("Factor", "Factor"),                                                                  // 185
    FILA("Positive or Negative", "Positivo o negativo"),                                       // 186
    FILA("Ok", "Aceptar"),                                                                     // 187
    FILA("Cancel", "Cancelar"),                                                                // 188
    FILA("Close", "Cerrar"),                                                                   // 189
    FILA("Maximum", "Máximo"),                                                                 // 190
    FILA("Minimum", "Minimo"),                                                                 // 191
    FILA("Grid", "Grilla"),                                                                    // 192
    FILA("Auto", "Auto"),                                                                      // 193
    FILA("configuration of the graphics scale", "Configuración de la escala de los gráficos"), // 194
    FILA("Scale configuration", "Configuración de escala"),                                    // 195
    FILA("Ends", "Extremos"),                                                                  // 196
    FILA("Histogram resolution", "Resolución del histograma"),                                 // 197
    FILA("Resolution", "Resolución"),                                                          // 198
    FILA("Language", "Idioma"),                                                                // 199
    FILA("Standard file", "Archivo estándar"),                                                 // 200
    FILA("Open", "Abrir"),                                                                     // 201
    FILA("Import", "Importar"),                                                                // 202
    FILA("can not be imported", "no se puede importar"),                                       // 203
    FILA("XML file", "Archivo XML"),                                                           // 204
    FILA("Stop all", "Detener todo"),                                                          // 205
    // Subjects of composed messages carry their article in Spanish: 206, 217, 219, 313, 314, 316, 360.
    FILA("Frequency", "La frecuencia"), // 206
    FILA("Shock frequency must be greater than or equal to",
         "La frecuencia del amortiguador debe ser mayor o igual a"), // 207
    FILA("Shock frequency must be less than or equal to",
         "La frecuencia del amortiguador debe ser menor o igual a"), // 208
    FILA("Shock peak velocity must be greater than or equal to",
         "La velocidad pico del amortiguador debe ser mayor o igual a"), // 209
    FILA("Shock peak velocity must be less than or equal to",
         "La velocidad pico del amortiguador debe ser menor o igual a"), // 210
    FILA("Actualize the stroke value of the shock",
         "Actualizar el valor de la carrera del amortiguador"),                                        // 211
    FILA("Invalid movement speed of the shock", "Velocidad de movimiento del amortiguador inválida"),  // 212
    FILA("Invalid movement speed of the traverse", "Velocidad de movimiento de la traversa inválida"), // 213
    FILA("The value used to check the stroke is invalid",
         "El valor utilizado para chequear la carrera es inválido"),                     // 214
    FILA("The rate of precycling is invalid", "La velocidad de preciclado es inválida"), // 215
    FILA("The rate of precycling should be greater than zero",
         "La velocidad de preciclado debe ser mayor que cero"), // 216
    FILA("Stroke", "La carrera"),                               // 217
    FILA("The stroke is unknown", "La carrera es desconocida"), // 218
    FILA("Displacement", "El desplazamiento"),                  // 219
    FILA("The displacement of the traverse must be greater than",
         "El desplazamiento de la traversa debe ser mayor que"), // 220
    FILA("The displacement of the traverse must be less than",
         "El desplazamiento de la traversa debe ser menor que"), // 221
    FILA("The velocity of the traverse must be greater than",
         "La velocidad de la traversa debe ser mayor que"), // 222
    FILA("The velocity of the traverse must be less than",
         "La velocidad de la traversa debe ser menor que"), // 223
    FILA("The initial position of the traverse must be outside the test stroke",
         "La posición inicial de la traversa debe estar fuera del recorrido de ensayo"), // 224
    FILA("The direction of the traverse is not as expected",
         "La dirección de la traversa no es la esperada"),                                       // 225
    FILA("The program state is unknown", "El estado del programa es desconocido"),               // 226
    FILA("Preload must be greater than or equal to", "La precarga debe ser mayor o igual a"),    // 227
    FILA("Preload must be less than", "La precarga debe ser menor que"),                         // 228
    FILA("Preload is invalid", "La precarga es inválida"),                                       // 229
    FILA("Measuring range must be greater than", "El rango de medición debe ser mayor que"),     // 230
    FILA("Measuring range must be less than", "El rango de medición debe ser menor que"),        // 231
    FILA("Measuring range is invalid", "El rango de medición es inválido"),                      // 232
    FILA("Measuring velocity is invalid", "La velocidad de medición es inválida"),               // 233
    FILA("Invalid extensometer configuration", "La configuracion del extensometro es inválida"), // 234
    // Ends in a blank: the caller appends the upper limit.
    FILA("Sensor range is 0 through ", "El sensor externo debe estar entre 0 y "),                     // 235
    FILA("Positioning force must be greater than", "La fuerza de posicionamiento debe ser mayor que"), // 236
    FILA("Positioning force must be less than", "La fuerza de posicionamiento debe ser menor que"),    // 237
    FILA("Positioning force is invalid", "La fuerza de posicionamiento es inválida"),                  // 238
    FILA("Positioning distance must be greater than",
         "La distancia de posicionamiento debe ser mayor que"), // 239
    FILA("Positioning distance must be less than",
         "La distancia de posicionamiento debe ser menor que"),                             // 240
    FILA("Positioning distance is invalid", "La distancia de posicionamiento es inválida"), // 241
    FILA("Positioning velocity is invalid", "La velocidad de posicionamiento es inválida"), // 242
    FILA("The end distance of the test is invalid",
         "La distancia de finalización de ensayo es inválida"),                                         // 243
    FILA("You must select the type of positioning", "Debe seleccionar el tipo de posicionamiento"),     // 244
    FILA("The absolute positioning is not enabled", "El posicionamiento absoluto no esta habilitado"),  // 245
    FILA("Check communication port", "Chequear el puerto de comunicación"),                             // 246
    FILA("The traverse will be taken to zero position", "La traversa será llevada a la posición cero"), // 247
    FILA("At least one type of test should be enabled", "Debe habilitarse al menos un tipo de ensayo"), // 248
    FILA("Offset", "Offset"),                                                                           // 249
    FILA("Invalid offset value", "Valor de offset inválido"),                                           // 250
    FILA("The delta of breaking strength must be greater than 0%",
         "El delta de fuerza de rotura debe ser mayor que 0%"), // 251
    FILA("The delta of breaking strength must be less than 100%",
         "El delta de fuerza de rotura debe ser menor que 100%"),                                  // 252
    FILA("The delta of breaking strength is invalid", "El delta de fuerza de rotura es inválido"), // 253
    FILA("This test can not be executed in the acquisition connected",
         "Este ensayo no puede ser ejecutado en la adquisición conectada"), // 254
    FILA("The calibration factor", "El factor de calibración"),             // 255
    FILA("The calibration factor must be greater than zero",
         "El factor de calibración debe ser mayor que cero"),                                         // 256
    FILA("Command acknowledgement not received", "Notificación de recepción de comando no recibida"), // 257
    FILA("Circular input buffer overflow", "Buffer circular de entrada desbordado"),                  // 258
    FILA("Measuring buffer overflow", "Buffer de medición desbordado"),                               // 259
    FILA("Processing buffer overflow", "Buffer de procesamiento desbordado"),                         // 260
    FILA("The amplitude of the scale", "La amplitud de la escala"),                                   // 261
    FILA("The size of the grid", "El tamaño de la grilla"),                                           // 262
    FILA("zero", "cero"),                                                                             // 263
    FILA("Invalid values", "Valores inválidos"),                                                      // 264
    FILA("Environment configuration not found", "No se encontró la configuración de entorno"),        // 265
    FILA("Test configuration not found", "No se encontró la configuración de ensayo"),                // 266
    FILA("Could not open the machine file", "No se pudo abrir el archivo de la máquina"),             // 267
    FILA("defaults were restored", "se restauraron los valores predeterminados"),                     // 268
    FILA("The displacement of the traverse is invalid",
         "El desplazamiento de la traversa es inválido"), // 269
    FILA("The target position of the traverse is invalid",
         "La posición de destino de la traversa es inválida"), // 270
    FILA("Take the traverse to the specified absolute position",
         "Llevar la traversa a la posición absoluta especificada"),        // 271
    FILA("Traverse down", "Bajar traversa"),                               // 272
    FILA("Traverse up", "Subir traversa"),                                 // 273
    FILA("Stop traverse", "Detener traversa"),                             // 274
    FILA("Tau", "Tau"),                                                    // 275
    FILA("Control Tau", "Tau de control"),                                 // 276
    FILA("Control", "Control"),                                            // 277
    FILA("Position control", "Control posición"),                          // 278
    FILA("Force control", "Control fuerza"),                               // 279
    FILA("Position-force relation", "Relación posición-fuerza"),           // 280
    FILA("Maximum pulse period", "Período máximo de pulso"),               // 281
    FILA("Final error", "Error final"),                                    // 282
    FILA("Filter Tau", "Tau filtro"),                                      // 283
    FILA("Steady error", "Error estacionario"),                            // 284
    FILA("Pattern", "Patrón"),                                             // 285
    FILA("Positive deviation threshold", "Umbral de desviación positivo"), // 286
    FILA("Negative deviation threshold", "Umbral de desviación negativo"), // 287
    FILA("Load", "Cargar"),                                                // 288
    FILA("Load Cell", "Celda de carga"),                                   // 289
    FILA("Default", "Predeterminado"),                                     // 290
    FILA("Make sure physical setup matches selected test configuration",
         "Asegúrese de que la disposición física coincida con la configuración de ensayo "
         "seleccionada"),                                   // 291
    FILA("Real time plotting", "Graficado en tiempo real"), // 292
    FILA("RT", "TR"),                                       // 293
    FILA("Machine must be taken to minimum position before the next test",
         "La máquina debe llevarse a posición mínima antes del próximo ensayo"),            // 294
    FILA("Warning on the machine position", "Advertencia sobre la posición de la máquina"), // 295
    FILA("Tare", "Tara"),                                                                   // 296
    FILA("Position tare", "Tara posición"),                                                 // 297
    FILA("Current pos", "Pos actual"),                                                      // 298
    FILA("Traverse control", "Control traversa"),                                           // 299
    FILA("Stop", "Parada"),                                                                 // 300
    FILA("Traverse control panel", "Panel de control de la traversa"),                      // 301
    FILA("Frequency stabilization error", "Error de estabilización de frecuencia"),         // 302
    FILA("Frequency control", "Control de frecuencia"),                                     // 303
    FILA("Error", "Error"),                                                                 // 304
    FILA("Final relative error", "Error relativo final"),                                   // 305
    FILA("Open", "Abrir"),                                                                  // 306
    FILA("Drive config", "Config variador"),                                                // 307
    FILA("Controlling", "Controlando"),                                                     // 308
    FILA("Positioning", "Posicionando"),                                                    // 309
    FILA("Cycling", "Ciclando"),                                                            // 310
    FILA("Temperature", "Temperatura"),                                                     // 311
    FILA("Sampling time", "Tiempo de sampleo"),                                             // 312
    FILA("Time", "El tiempo"),                                                              // 313
    FILA("The sampling time", "El tiempo de sampleo"),                                      // 314
    FILA("Number of samples", "Cantidad de muestras"),                                      // 315
    FILA("The number of samples", "La cantidad de muestras"),                               // 316
    FILA("Compensation factor", "Factor de compensación"),                                  // 317
    FILA("See curve", "Ver curva"),                                                         // 318
    FILA("Tracking curve", "Curva de seguimiento"),                                         // 319
    FILA("Tracking data interrupted", "Datos de seguimiento interrumpidos"),                // 320
    FILA("Maximum allowable frequency error", "Error de frecuencia máximo admisible"),      // 321
    // Adjectives agree with the subject the caller names: feminine first, then masculine.
    FILA("invalid", "inválida"),                                                              // 322
    FILA("invalid", "inválido"),                                                              // 323
    FILA("Movement below the minimum speed", "Movimiento por debajo de la velocidad mínima"), // 324
    FILA("The speed command reached its maximum value",
         "El comando de velocidad alcanzó su valor máximo"), // 325
    FILA("The speed command reached its minimum value",
         "El comando de velocidad alcanzó su valor mínimo"),                             // 326
    FILA("There is no valid master curve loaded", "No hay curva patrón válida cargada"), // 327
    FILA("Check the correct operation of the zeroing switch",
         "Verificar el correcto funcionamiento del interruptor de cerado"),                        // 328
    FILA("Is the machine in the zeroing position?", "¿Está la máquina en la posición de cerado?"), // 329
    // Relation phrases of the composed validation messages.
    FILA("must be greater than", "debe ser mayor que"),                             // 330
    FILA("must be greater than zero", "debe ser mayor que cero"),                   // 331
    FILA("must be greater than or equal to", "debe ser mayor o igual a"),           // 332
    FILA("must be greater than or equal to zero", "debe ser mayor o igual a cero"), // 333
    FILA("must be less than", "debe ser menor que"),                                // 334
    FILA("must be less than or equal to", "debe ser menor o igual a"),              // 335
    FILA("Cyclic control", "Control cíclico"),                                      // 336
    FILA("Linear control", "Control lineal"),                                       // 337
    FILA("Cyclic movement", "Movimiento cíclico"),                                  // 338
    FILA("Linear motion", "Movimiento lineal"),                                     // 339
    FILA("Static", "Estático"),                                                     // 340
    FILA("Customized curve", "Curva personalizada"),                                // 341
    FILA("Frequency and stroke", "Frecuencia y carrera"),                           // 342
    FILA("Frequency test", "Ensayo de frecuencia"),                                 // 343
    FILA("Production line frequency test", "Ensayo de frecuencia en produccion"),   // 344
    FILA("Static test", "Ensayo estático"),                                         // 345
    FILA("Customized curve test", "Ensayo de curva personalizada"),                 // 346
    FILA("Frequency and stroke test", "Ensayo de frecuencia y carrera"),            // 347
    FILA("Force + Position", "Fuerza + Posición"),                                  // 348
    FILA("Force + Force", "Fuerza + Fuerza"),                                       // 349
    FILA("Position + Position", "Posición + Posición"),                             // 350
    FILA("Position + Force", "Posición + Fuerza"),                                  // 351
    FILA("Minimum force", "Fuerza mínima"),                                         // 352
    FILA("enabled", "habilitado"),                                                  // 353
    FILA("Number of rows", "Número de filas"),                                      // 354
    FILA("Increment of position on downward movement",
         "Incremento de posición en movimiento descendente"),                                          // 355
    FILA("Increment of force on downward movement", "Incremento de fuerza en movimiento descendente"), // 356
    FILA("Compression on downward movement", "Compresión en movimiento descendente"),                  // 357
    FILA("Autosave", "Autoguardado"),                                                                  // 358
    FILA("Export", "Exportar"),                                                                        // 359
    FILA("The number of tests", "La cantidad de ensayos"),                                             // 360
    FILA("is invalid", "es inválida"),                                                                 // 361
    FILA("is invalid", "es inválido"),                                                                 // 362
    FILA("Unit system", "Sistema de unidades"),                                                        // 363
    FILA("USB device", "Dispositivo USB"),                                                             // 364
    FILA("Linear motion configuration", "Configuración movimiento lineal"),                            // 365
    FILA("Remote configuration", "Configuración remota"),                                              // 366
    FILA("Reverse sensor", "Invertir sensor"),                                                         // 367
    FILA("Position sensor", "Sensor posición"),                                                        // 368
    FILA("Force sensor", "Sensor fuerza"),                                                             // 369
    FILA("Force limits enabled", "Limites fuerza habilitados"),                                        // 370
    FILA("Position limits enabled", "Limites posición habilitados"),                                   // 371
    FILA("The default configuration will be established",
         "Se establecerá la configuración predeterminada"),                       // 372
    FILA("Set default configuration", "Establecer configuración predeterminada"), // 373
    FILA("Active connection", "Conexión activa"),                                 // 374
    FILA("Device", "Dispositivo"),                                                // 375
    FILA("Device configuration", "Configuración del dispositivo"),                // 376
    FILA("Device number", "Número de dispositivo"),                               // 377
    FILA("Master", "Maestro"),                                                    // 378
    FILA("Time synchronization", "Sincronización de tiempo"),                     // 379
    FILA("Bus repeater", "Repetidor del bus"),                                    // 380
    FILA("Analog module", "Módulo analógico"),                                    // 381
    FILA("Analog input calibration", "Calibración entrada analógica"),            // 382
    FILA("Analog sensor configuration", "Configuración sensor analógico"),        // 383
    FILA("Analog", "Analógico"),                                                  // 384
    FILA("Minimum stroke", "Carrera mínima"),                                     // 385
    FILA("Preloading", "Precargando"),                                            // 386
    FILA("Measuring", "Midiendo"),                                                // 387
    FILA("Number of connected machines", "Cantidad de máquinas conectadas"),      // 388
    FILA("Repetition", "Repetición"),                                             // 389
    FILA("Number of columns", "Cantidad de columnas"),                            // 390
    FILA("Current column", "Columna actual"),                                     // 391
    FILA("Not enough machines for selected test",
         "No hay suficientes máquinas para el ensayo seleccionado"),          // 392
    FILA("Final position", "Posición final"),                                 // 393
    FILA("Detection of maxima and minima", "Deteccion de máximos y mínimos"), // 394
    FILA("CAN bus communication error", "Error de comunicación del bus CAN"), // 395
    FILA("Enable analog sensor", "Habilitar sensor analógico"),               // 396
    FILA("Mx Exp", "Exp Mx"),                                                 // 397
    FILA("Mn Exp", "Exp Mn"),                                                 // 398
    FILA("Mx Comp", "Comp Mx"),                                               // 399
    FILA("Mn Comp", "Comp Mn"),                                               // 400
    FILA("Shock state", "Estado amort"),                                      // 401
    FILA("Default file", "Archivo predeterminado"),                           // 402
};

#undef FILA

// Short names of the test kinds, as rows of the table above. Item 0 in Spanish reads entry 2 * 13
// + 1 = 27, "Frecuencia". Row 206 has the same English but would give "La frecuencia", the form
// with an article meant for composed messages, so the two rows are not interchangeable here. The
// order is part of the contract: an item's index is what the caller passes, so reordering the list
// renames the kinds. An item left out of the braces would become 0 and show row 0, "Position",
// without any compile error.
const int NombresTiposEnsayo[5] = {13, 340, 341, 342, 344};
// Longer titles that run parallel to NombresTiposEnsayo, so one index serves both lists: item 1
// gives "Static" there (row 340, entry 680) and "Static test" here (row 345, entry 690). A change
// in the order or length of one list has to be made in the other, and in the sizes declared in the
// header, since nothing ties the two together at compile time.
const int TitulosTiposEnsayo[5] = {343, 345, 346, 347, 52};
// Two-part labels taken from four consecutive rows, where the order of the parts matters: item 0
// is "Force + Position" and item 3 is "Position + Force", whose Spanish text is entry 2 * 351 + 1
// = 703. Callers should still go through the list instead of adding the index to 348, so that the
// rows need not stay adjacent.
const int NombresTiposEnsTrav[4] = {348, 349, 350, 351};
// Item 0 reads "Cycles", item 1 "Time" and item 2 "Temperature"; the last in Spanish is entry 2 *
// 311 + 1 = 623, "Temperatura". Item 1 uses row 14 and not row 313, which has the same English but
// reads "El tiempo" in Spanish, so a mix-up would be visible in one language only. Like the other
// lists it holds constant integers, which are set before any run-time initialization of static
// objects begins.
const int NombresTiposPreciclado[3] = {39, 14, 311};
