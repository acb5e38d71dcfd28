/*
 * Holds the constant table of interface captions, such as labels, menu entries, buttons and
 * headings, each in English and in Spanish. A single macro converts both UTF-8 literals of a row
 * and places them next to each other, so a caption is found by its row number and the language.
 * Unlike the message texts, these captions get no added blanks; whatever spacing a literal has is
 * exactly what is stored. The table is never modified after it is built. Including the header
 * first lets an extern declaration there give the const array external linkage, which it would
 * otherwise lack.
 */
#include "records/Textos.h"

// Texts stand as the program has always shown them, spelling and blanks included: operators, manuals and
// exported files know them byte for byte. One row: English, then Spanish.
#define FILA(en, es) AnsiString::FromUtf8(en), AnsiString::FromUtf8(es)

// Row n fills elements 2n and 2n + 1. Rows 90 and 91 bend this: elements 180 to 183 read English,
// Spanish, Inglés, Español, so there the row sets the language of the wording and the column the
// language named. Equal rows, such as 41 and 50 or 136 and 140, keep separate numbers; dropping
// one would shift all rows after it. Blanks inside the literals count, as the six leading ones in
// rows 73 and 76 and the trailing one in row 29. Rows with [%s] take one inserted value, while 52
// and 84 hold a bare per cent sign, meant as text.
const AnsiString Textos[2 * kFilasTextos] = {
    FILA("Master curve", "Curva patrón"),                                                       // 0
    FILA("Test", "Ensayo"),                                                                     // 1
    FILA("Running", "Ejecutando"),                                                              // 2
    FILA("Save", "Guardar"),                                                                    // 3
    FILA("Export", "Exportar"),                                                                 // 4
    FILA("Report", "Reporte"),                                                                  // 5
    FILA("Calibration parameters", "Parametros de calibración"),                                // 6
    FILA("Temperature calibration", "Calibración de temperatura"),                              // 7
    FILA("Factor calculation", "Cálculo del factor"),                                           // 8
    FILA("Zero calculation", "Cálculo del cero"),                                               // 9
    FILA("Start...", "Comenzar..."),                                                            // 10
    FILA("Calculate", "Calcular"),                                                              // 11
    FILA("Seek...", "Buscar..."),                                                               // 12
    FILA("Top frame velocity [%s]:", "Velocidad traversa [%s]:"),                               // 13
    FILA("Desired displac. [%s]:", "Despl. deseado [%s]:"),                                     // 14
    FILA("Sensed displac. [%s]:", "Despl. sensado [%s]:"),                                      // 15
    FILA("Actual displac. [%s]:", "Despl. real [%s]:"),                                         // 16
    FILA("Standard height [%s]:", "Altura patrón [%s]:"),                                       // 17
    FILA("Zero [%s]:", "Cero [%s]:"),                                                           // 18
    FILA("Acquisition connection", "Conexión adquisión"),                                       // 19
    FILA("Temperature module connection", "Conexión módulo de temperatura"),                    // 20
    FILA("External control connection", "Conexión control externo"),                            // 21
    FILA("Connect", "Conectar"),                                                                // 22
    FILA("Disconnect", "Desconectar"),                                                          // 23
    FILA("Connected", "Conectado"),                                                             // 24
    FILA("Disconnected", "Desconectado"),                                                       // 25
    FILA("Test type", "Tipo de ensayo"),                                                        // 26
    FILA("Storage", "Almacenamiento"),                                                          // 27
    FILA("Interval:", "Intervalo:"),                                                            // 28
    FILA("Preset tests ", "Ensayos predefinidos "),                                             // 29
    FILA("Load...", "Cargar..."),                                                               // 30
    FILA("Save...", "Guardar..."),                                                              // 31
    FILA("Transition step [Hz]", "Paso de transición [Hz]"),                                    // 32
    FILA("Transition step [%s]", "Paso de transición [%s]"),                                    // 33
    FILA("Frequency [Hz]", "Frecuencia [Hz]"),                                                  // 34
    FILA("Peak velocity [%s]", "Velocidad pico [%s]"),                                          // 35
    FILA("Number of rows:", "Cantidad de filas:"),                                              // 36
    FILA("Compression", "Compresión"),                                                          // 37
    FILA("Traction", "Tracción"),                                                               // 38
    FILA("Registration points", "Registro de puntos"),                                          // 39
    FILA("Number:", "Cantidad:"),                                                               // 40
    FILA("Date: ", "Fecha: "),                                                                  // 41
    FILA("Batch:", "Lote:"),                                                                    // 42
    FILA("Client:", "Cliente:"),                                                                // 43
    FILA("Storage interval:", "Intervalo de almacenamiento:"),                                  // 44
    FILA("Number of tests:", "Cantidad de ensayos:"),                                           // 45
    FILA("Number of tests rejected:", "Cantidad de ensayos rechazados:"),                       // 46
    FILA("Observations", "Observaciones"),                                                      // 47
    FILA("Test conformation", "Conformación de ensayo"),                                        // 48
    FILA("No valid test conformation", "No hay conformación de ensayo válida"),                 // 49
    FILA("Date: ", "Fecha: "),                                                                  // 50
    FILA("Time: ", "Tiempo: "),                                                                 // 51
    FILA("Master curve deviation admited [%]:", "Desviación admitida de la curva patrón [%]:"), // 52
    FILA("Storage interval:", "Intervalo de almacenamiento:"),                                  // 53
    FILA("Display", "Visualización"),                                                           // 54
    FILA("Check stroke coincidence", "Verificar coincidencia de carrera"),                      // 55
    FILA("Show point of zero velocity in graph Force vs Peak velocity",
         "Mostrar el punto de velocidad cero en el gráfico Fuerza vs Velocidad pico"), // 56
    FILA("Modules", "Módulos"),                                                        // 57
    FILA("Temperature module enabled", "Módulo de temperatura habilitado"),            // 58
    FILA("External control enabled", "Control externo habilitado"),                    // 59
    FILA("Unit system", "Sistema de unidades"),                                        // 60
    FILA("Metric", "Métrico"),                                                         // 61
    FILA("Imperial", "Imperial"),                                                      // 62
    FILA("Number of cycles plotted:", "Cantidad de ciclos graficados:"),               // 63
    FILA("File graphs", "Gráficos de archivo"),                                        // 64
    FILA("Temperature measurement", "Medición de temperatura"),                        // 65
    FILA("Stop", "Detener"),                                                           // 66
    FILA("Machine parameters", "Parámetros de máquina"),                               // 67
    FILA("Motion velocity [%s]:", "Velocidad de movimiento [%s]:"),                    // 68
    FILA("Visualization mode:", "Modo de visualización:"),                             // 69
    FILA("Minimum", "Mínimo"),                                                         // 70
    FILA("Hour:", "Hora:"),                                                            // 71
    FILA("Day:", "Día:"),                                                              // 72
    FILA("      Maximum", "      Máximo"),                                             // 73
    FILA("Hour:", "Hora:"),                                                            // 74
    FILA("Day:", "Día:"),                                                              // 75
    FILA("      Span", "      Span"),                                                  // 76
    FILA("Days:", "Días:"),                                                            // 77
    FILA("Hours:", "Horas:"),                                                          // 78
    FILA("Min:", "Min:"),                                                              // 79
    FILA("Sec:", "Seg:"),                                                              // 80
    FILA("Print configuration", "Configuración de impresión"),                         // 81
    FILA("Graph:", "Gráfico:"),                                                        // 82
    FILA("Layout", "Disposición"),                                                     // 83
    FILA("Graph height (%):", "Altura del gráfico (%):"),                              // 84
    FILA("Legend columns:", "Columnas de la leyenda:"),                                // 85
    FILA("Header", "Encabezado"),                                                      // 86
    FILA("Image", "Imagen"),                                                           // 87
    FILA("Load...", "Cargar..."),                                                      // 88
    FILA("Text", "Texto"),                                                             // 89
    // Rows 90 and 91 are the language list, not a pair: row 90 names both languages in English, 91 in
    // Spanish.
    FILA("English", "Spanish"),   // 90
    FILA("Inglés", "Español"),    // 91
    FILA("Language", "Idioma"),   // 92
    FILA("Language:", "Idioma:"), // 93
    FILA("About", "Acerca de"),   // 94
    // Machine model line of the about box.
    FILA("Damper and spring test machine", "Máquina de ensayo de amortiguadores y resortes"), // 95
    FILA("Automation software Version", "Versión del software de automatización"),            // 96
    FILA("File", "Archivo"),                                                                  // 97
    FILA("Open", "Abrir"),                                                                    // 98
    FILA("Print", "Imprimir"),                                                                // 99
    FILA("Exit", "Salir"),                                                                    // 100
    FILA("Acquisition connection", "Conexión adquisición"),                                   // 101
    FILA("Temperature module connection", "Conexión módulo de temperatura"),                  // 102
    FILA("External control connection", "Conexión control externo"),                          // 103
    FILA("Test", "Ensayo"),                                                                   // 104
    FILA("Start test", "Comenzar ensayo"),                                                    // 105
    FILA("Stop test", "Detener ensayo"),                                                      // 106
    FILA("Run shock", "Ciclar amortiguador"),                                                 // 107
    FILA("Stop shock", "Detener amortiguador"),                                               // 108
    FILA("Enter Vp for shock movement", "Ingresar Vp para el movimiento del amortiguador"),   // 109
    FILA("Temperature measurement", "Medición de temperatura"),                               // 110
    FILA("Force calibration", "Calibración de fuerza"),                                       // 111
    FILA("Temperature calibration", "Calibración de temperatura"),                            // 112
    FILA("Window", "Ventana"),                                                                // 113
    FILA("Cascade", "Cascada"),                                                               // 114
    FILA("Graphic", "Gráfico"),                                                               // 115
    FILA("Help", "Ayuda"),                                                                    // 116
    FILA("Content", "Contenido"),                                                             // 117
    FILA("About", "Acerca de"),                                                               // 118
    FILA("Information...", "Información..."),                                                 // 119
    FILA("Master curve visible", "Curva patrón visible"),                                     // 120
    FILA("File curves visible", "Curvas del archivo visibles"),                               // 121
    FILA("File curves points", "Puntos de las curvas del archivo"),                           // 122
    FILA("Set file curves color...", "Color de las curvas del archivo..."),                   // 123
    FILA("Show tests", "Mostrar ensayos"),                                                    // 124
    FILA("Hide tests", "Ocultar ensayos"),                                                    // 125
    FILA("Save", "Guardar"),                                                                  // 126
    FILA("Save as...", "Guardar como..."),                                                    // 127
    FILA("Export...", "Exportar..."),                                                         // 128
    FILA("Report...", "Reporte..."),                                                          // 129
    FILA("Paste", "Pegar"),                                                                   // 130
    FILA("Close", "Cerrar"),                                                                  // 131
    FILA("Information...", "Información..."),                                                 // 132
    FILA("Visible", "Visible"),                                                               // 133
    FILA("Points", "Puntos"),                                                                 // 134
    FILA("Color...", "Color..."),                                                             // 135
    FILA("Copy", "Copiar"),                                                                   // 136
    FILA("Delete", "Eliminar"),                                                               // 137
    FILA("Show", "Mostrar"),                                                                  // 138
    FILA("Hide", "Ocultar"),                                                                  // 139
    FILA("Copy", "Copiar"),                                                                   // 140
    FILA("Delete", "Eliminar"),                                                               // 141
    FILA("Visible", "Visible"),                                                               // 142
};

#undef FILA
