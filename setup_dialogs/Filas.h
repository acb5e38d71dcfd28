#pragma once
// Rows of the text tables the set-up and calibration dialogs show (TextosLiterales unless the name says
// otherwise), each beside its English text.

namespace filas {

constexpr int Posicion = 0;                   // "Position"
constexpr int Fuerza = 5;                     // "Force"
constexpr int Variador = 46;                  // "Drive"
constexpr int PosAbsHabilitada = 104;         // "Absolute position enabled"
constexpr int CeroArriba = 105;               // "Zero position at top"
constexpr int InvertirPosicion = 116;         // "Reverse position"
constexpr int InvertirFuerza = 117;           // "Reverse force"
constexpr int LimitesFuerza = 118;            // "Force limits"
constexpr int LimitesPosicion = 119;          // "Position limits"
constexpr int LimiteAvance = 120;             // "Forward limit"
constexpr int LimiteReversa = 121;            // "Reverse limit"
constexpr int LimiteMaximo = 122;             // "Maximum limit"
constexpr int LimiteMinimo = 123;             // "Minimum limit"
constexpr int SinConfigValida = 146;          // "There is no valid machine configuration"
constexpr int VelMaxVari = 153;               // "Maximum speed configuration"
constexpr int PasoOrdenDrive = 154;           // "Position step of the order"
constexpr int OrdenVelMax = 155;              // "Maximum speed order"
constexpr int OrdenVelMin = 156;              // "Minimum speed order"
constexpr int FrecMaxVari = 157;              // "Drive maximum frequency configuration"
constexpr int OrdenFrecMax = 158;             // "Maximum frequency order"
constexpr int OrdenFrecMin = 159;             // "Minimum frequency order"
constexpr int FrecPosic = 160;                // "Positioning frequency"
constexpr int Limites = 166;                  // "Limits"
constexpr int DeltaTiempo = 181;              // "Time delta"
constexpr int InvertirPosicionPorque = 182;   // "You should reverse the position to change the dead spot ..."
constexpr int Sensores = 183;                 // "Sensors"
constexpr int Variadores = 184;               // "Motor drives"
constexpr int Ok = 187;                       // "Ok"
constexpr int Cancelar = 188;                 // "Cancel"
constexpr int Tau = 275;                      // "Tau"
constexpr int Control = 277;                  // "Control"
constexpr int ControlPosicion = 278;          // "Position control"
constexpr int ControlFuerza = 279;            // "Force control"
constexpr int RelacionPosFuerza = 280;        // "Position-force relation"
constexpr int ErrorFinal = 282;               // "Final error"
constexpr int TauFiltro = 283;                // "Filter Tau"
constexpr int ErrorEstabFrec = 302;           // "Frequency stabilization error"
constexpr int ControlFrecuencia = 303;        // "Frequency control"
constexpr int ErrorRelativoFinal = 305;       // "Final relative error"
constexpr int ErrorFrecMaxAdmisible = 321;    // "Maximum allowable frequency error"
constexpr int ControlCiclico = 336;           // "Cyclic control"
constexpr int ControlLineal = 337;            // "Linear control"
constexpr int MovimientoLineal = 339;         // "Linear motion"
constexpr int CompHaciaAbajo = 357;           // "Compression on downward movement"
constexpr int ConfigRemota = 366;             // "Remote configuration"
constexpr int InvertirSensor = 367;           // "Reverse sensor"
constexpr int SensorPosicion = 368;           // "Position sensor"
constexpr int SensorFuerza = 369;             // "Force sensor"
constexpr int LimitesFuerzaHabilitados = 370; // "Force limits enabled"
constexpr int LimitesPosicionHabilitados = 371; // "Position limits enabled"
constexpr int NumeroDispositivo = 377;          // "Device number"
constexpr int Maestro = 378;                    // "Master"
constexpr int SincronizacionTiempo = 379;       // "Time synchronization"
constexpr int RepetidorBus = 380;               // "Bus repeater"
constexpr int ConfigSensorAnalogico = 383;      // "Analog sensor configuration"
constexpr int CarreraMinima = 385;              // "Minimum stroke"
constexpr int DeteccionMaxMin = 394;            // "Detection of maxima and minima"

// Rows of the calibration dialogs and the live measurement windows.
constexpr int Medir = 36;                          // "Measure"
constexpr int Medicion = 60;                       // "Measurement"
constexpr int MedicionFuerza = 63;                 // "Force measurement"
constexpr int Promedio = 64;                       // "average"
constexpr int Cero = 65;                           // "Zero" ("Cero")
constexpr int Cerar = 66;                          // "Zero" ("Cerar")
constexpr int CalibracionFuerza = 70;              // "Force calibration"
constexpr int CalibracionPosicion = 71;            // "Position calibration"
constexpr int Tomar = 168;                         // "Take" ("Tomar")
constexpr int Borrar = 169;                        // "Clear" ("Borrar")
constexpr int Factor = 185;                        // "Factor"
constexpr int Cerrar = 189;                        // "Close"
constexpr int FactorCalibracion = 255;             // "The calibration factor"
constexpr int FactorCalibracionMayorQueCero = 256; // "The calibration factor must be greater than zero"
constexpr int CeldaCarga = 289;                    // "Load Cell"
constexpr int Predeterminado = 290;                // "Default"
constexpr int Tara = 296;                          // "Tare"
constexpr int TaraPosicion = 297;                  // "Position tare"
constexpr int ControlTraversa = 299;               // "Traverse control"
constexpr int EnsayoFrecuencia = 343;              // "Frequency test"
constexpr int EnsayoEstatico = 345;                // "Static test"
constexpr int CalibracionEntradaAnalogica = 382;   // "Analog input calibration"

// Textos rows.
constexpr int TxtParametrosCalibracion = 6;  // "Calibration parameters"
constexpr int TxtCalibracionTemperatura = 7; // "Temperature calibration"
constexpr int TxtConexionAdq = 19;           // "Acquisition connection"
constexpr int TxtConexionPyrlo = 20;         // "Temperature module connection"
constexpr int TxtConexionKelCr = 21;         // "External control connection"
constexpr int TxtMedicionTemperatura = 65;   // "Temperature measurement"

// Mensajes rows (stored framed).
constexpr int MsgParamCalibInvalidos = 40; // "Invalid calibration parameters"
constexpr int MsgRevisarConexion = 46;     // "Check the connection to the machine"
constexpr int MsgDatosNoDisponibles = 47;  // "Requested data not available"
constexpr int MsgValoresInvalidos = 88;    // "Invalid typed values"

// SistUnidades rows.
constexpr int UnidadTiempo = 0;
constexpr int UnidadFuerza = 1;
constexpr int UnidadLongitud = 3;
constexpr int UnidadVelocidad = 4;
constexpr int UnidadTemperatura = 7;

} // namespace filas
