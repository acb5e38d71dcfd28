#pragma once
// The action of the traverse of the active machine: the static (spring) test of a file, the jog steps up and
// down, the calibration move, the zero search and the move to the absolute position of the settings.
//
// Phases: 1 positioning, 2 preload, 3 measuring (static test), 5 return after an operator stop, 6 return
// after the test, 7 jog, calibration or absolute move, 8 zero search. Every move is one command, then a wait
// until the board shows it in progress and another until it is over. Every end goes through one rule: a
// static test keeps the curve measured so far for the reasons of an orderly end and, with its return flag,
// goes back before it ends. Everything but the pacing runs in the GUI thread.

#include "machine/MedicionTrav.h"
#include "machine/MuestraMaquina.h"
#include "machine/ThreadAccionMaquina.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/DateTime.h"
#include "records/ConformEnsTrav.h"
#include "records/MapaMediciones.h"

#include <cstdint>
#include <memory>

class TArchivo;
class TEnsayo;
class TMaquina;

class TThreadTrav : public TThreadAccionMaquina {
public:
    // Control status word of the board.
    static constexpr std::uint32_t kCtrlMoviendo = 1u << 1; // a linear move of the traverse is in progress
    static constexpr std::uint32_t kCtrlBajando = 1u << 2;
    static constexpr std::uint32_t kCtrlSubiendo = 1u << 3;
    static constexpr std::uint32_t kCtrlVelMinima = 1u << 9;
    static constexpr std::uint32_t kCtrlFinCeroLibre = 1u << 14; // the end on the zero side is no limit
    static constexpr std::uint32_t kCtrlFinAbajo = 1u << 25;
    static constexpr std::uint32_t kCtrlFinArriba = 1u << 26;
    static constexpr std::uint32_t kCtrlLimPosAbajo = 1u << 27;
    static constexpr std::uint32_t kCtrlLimPosArriba = 1u << 28;
    static constexpr std::uint32_t kCtrlLimFueAbajo = 1u << 29;
    static constexpr std::uint32_t kCtrlLimFueArriba = 1u << 30;
    // Traverse position status.
    static constexpr std::uint16_t kPosCeroLocalizado = 1u << 2;

    static constexpr double kEsperaRegresoS = 1.0;   // phase 5 lets the stopped move settle first
    static constexpr unsigned kPausaRoturaMs = 1000; // before the return of a test that ended at break

    // archivo is the file whose static test is run (static test only); the kind is the program state. Runs
    // at once; a failed set-up check ends it on its first pass, without any motion.
    explicit TThreadTrav(TArchivo* archivo);
    ~TThreadTrav() override;

    // Operator's stop; on an action that already ended it only stops the traverse.
    void Detener();
    // The orderly stop, Detener.
    void Cancelar() override;

    // What the per-sample checks look at.
    struct TEstadoChequeo {
        std::uint32_t Ctrl = 0;      // control status word of the sample
        std::uint16_t EstadoPos = 0; // traverse position status of the sample
        bool ChequearCero = true;    // not for the zero search
        bool PosAbsEnab = false;
        bool CeroArriba = false; // the zero is at the upper end
        bool LimFueEnab = false;
    };
    // The checks in their order: the zero, the position limits, the force limits, the minimum speed. The
    // reason of the first that fails, or mfDesconocido when none does.
    static TMotivoFin Chequeo(const TEstadoChequeo& e);
    // A limit in the direction of the move, unless bit 14 says that the end on the zero side is none.
    static bool LimitePosicion(std::uint32_t ctrl, bool ceroArriba);

    int getFase() const { return Fase; }
    int getSubestado() const { return Subestado; }
    int getEstadoExtensometro() const { return EstadoExt; }
    const TMedicionTrav& getMedicion() const { return Medicion; }

protected:
    void ProcesarPaso() override;
    void Finalizar() override;
    void VolverAReposo() override;

private:
    // The block B parameters signed for the board's axis: forces by sf, lengths by sp.
    struct TParametros {
        std::uint32_t Flags = 0;
        std::int32_t Tipo = 0;
        double FuerzaPosic = 0, PosicionPosic = 0, VelPosic = 0; // kgf, mm, mm/s
        double Precarga = 0, Rango = 0;                          // kgf or mm by the type
        double Caida = 0, VelMedicion = 0, Tasa = 0;             // fraction, mm/s, kgf/s
        std::int32_t CantPtosReg = 0;
        double PtosReg[TConformEnsTrav::kMaxPtosReg] = {};
        double DistRegreso = 0, VelRegreso = 0; // mm, mm/s
        double Insercion = 0, Remocion = 0;     // kgf or mm by the type
        std::int32_t Sensor = 0;
        bool PrecargaFuerza() const { return Tipo == kEnsTravFuerzaPosicion || Tipo == kEnsTravFuerzaFuerza; }
        bool RangoFuerza() const { return Tipo == kEnsTravFuerzaFuerza || Tipo == kEnsTravPosicionFuerza; }
    };

    bool EnsayoEstatico() const { return getAccion() == amEnsayoEstatico; }
    bool ConSensor() const { return EnsayoEstatico() && (Param.Flags & kEnsTravSensorAnalogico); }
    int Idioma() const;

    void Preparar();
    bool PrepararMaquina(TMuestraMaquina& m);
    bool PrepararEnsayo(const TMuestraMaquina& m);
    void TomarParametros();
    bool CeldaCargadaCancelada(const TMuestraMaquina& m);
    void PrepararDesplazamiento(const TMuestraMaquina& m);

    bool TomarMuestra(TMuestraMaquina& m);
    double TiempoDe(const TMuestraMaquina& m) const;
    void GraficarDepuracion(const TMuestraMaquina& m);
    bool Chequear(const TMuestraMaquina& m);
    void CorrerFases(const TMuestraMaquina& m);

    void EntrarFase(int fase);
    void EntrarPrecarga(const TMuestraMaquina& m);
    void EntrarMedicion();
    bool Enviado(bool enviado);
    void EsperarMovimiento(const TMuestraMaquina& m);
    void FinMovimiento(const TMuestraMaquina& m);
    void FaseMedicion(const TMuestraMaquina& m);
    bool EnviarMedicion(const TMuestraMaquina& m);
    bool Registrar(const TMuestraMaquina& m);
    void Medir(const TMuestraMaquina& m);
    void DetenidoEnPunto(const TMuestraMaquina& m);
    void ReanudarTrasAviso(const TMuestraMaquina& m);
    void MostrarTasa(double tasa);

    void Terminar(TMotivoFin motivo);
    void GuardarCurva();
    void SenalesFin();

    TMaquina* Maquina = nullptr;
    int Modelo = -1;
    int SignoPos = 1, SignoFue = 1;
    double ValorCanal = 0.0; // analog channel at the sample's time
    bool PrimeraMuestra = true;
    std::uint32_t TiempoPlaca0 = 0; // us
    double T = 0.0;                 // action time, s

    int Fase = 0;
    int Subestado = 0;
    double InicioSubestado = 0.0; // s
    bool Hecho = true;            // cleared by a phase entry, so the new phase runs on the same sample
    bool MovimientoVisto = false; // phase 5: the board showed the move during the first second

    TVelocidadMedia VelMedia;

    double ObjetivoPos = 0.0;    // mm
    double ObjetivoFuerza = 0.0; // kgf
    double VelMovimiento = 0.0;  // mm/s

    TArchivo* Archivo;
    std::unique_ptr<TEnsayo> Ensayo; // the measured curve, once retained
    TEnsayo* EnsayoGuardado = nullptr;
    TParametros Param;
    int D = 1; // +1 or -1: the way the test loads on the board's axis
    TDateTime Inicio;
    double PosInicial = 0.0, FuerzaInicial = 0.0; // mm, kgf at set-up
    double PosFinPosic = 0.0;                     // mm at the end of positioning

    TMedicionTrav Medicion;
    TPuntoTrav PuntoLibreria; // the point the charting library reads through MapaLibreria
    MapaMediciones MapaLibreria;
    int EstadoExt = 0;        // extensometer state 0 .. 7
    double InicioAviso = 0.0; // s

    // The reason a static test ends with once its return is over; one for every traverse action.
    static inline TMotivoFin MotivoApartado = mfDesconocido;
};

// The running or last traverse action; replaced by the command dispatcher.
extern TThreadTrav* ThreadTrav;
