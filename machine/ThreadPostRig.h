#pragma once
// The post-rig action: a customized-curve or a frequency-and-stroke test of a file on one to four Brom III
// machines at once, machine i following curve i. Each machine's command curve is downloaded to its board as
// a table and all boards start on one command; their samples are matched by the boards' common time stamps
// and collected while the curves run, then stored as one new test: one cycle per machine for a customized
// curve, one per sine period per machine for a frequency-and-stroke test.
//
// Phases: 1 positioning to each curve's first point, 2 download then pre-cycling, 3 pre-cycling (nothing
// collected), 4 download without pre-cycling, 5 collecting, 6 return to the final position. Every phase
// waits first until the boards have acknowledged the last command, counted over all machines in use.
// Everything but the pacing runs in the GUI thread.

#include "machine/ColeccionPostRig.h"
#include "machine/MuestraMaquina.h"
#include "machine/ThreadAccionMaquina.h"
#include "machine/ValorCanal.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/DateTime.h"

#include <cstdint>
#include <memory>

class TArchivo;
class TConfigEns;
class TEnsayo;
class TMaquina;

class TThreadPostRig : public TThreadAccionMaquina {
public:
    static constexpr int kMaxMaquinas = TColeccionPostRig::kMaxMaquinas;

    // Control status word of the board.
    static constexpr std::uint32_t kCtrlAcuse = 1u << 0; // toggles on every command the board takes
    static constexpr std::uint32_t kCtrlMoviendo = 1u << 1;
    static constexpr std::uint32_t kCtrlBajando = 1u << 2;
    static constexpr std::uint32_t kCtrlSubiendo = 1u << 3;
    static constexpr std::uint32_t kCtrlPideTabla = 1u << 10;
    static constexpr std::uint32_t kCtrlOcupada = 1u << 11; // the table is complete or running
    static constexpr std::uint32_t kCtrlInterrumpido = 1u << 13;
    static constexpr std::uint32_t kCtrlFinCeroLibre = 1u << 14; // the end on the zero side is no limit
    static constexpr std::uint32_t kCtrlLimFueEnab = 1u << 22;
    static constexpr std::uint32_t kCtrlFinAbajo = 1u << 25;
    static constexpr std::uint32_t kCtrlFinArriba = 1u << 26;
    static constexpr std::uint32_t kCtrlLimPosAbajo = 1u << 27;
    static constexpr std::uint32_t kCtrlLimPosArriba = 1u << 28;
    static constexpr std::uint32_t kCtrlLimFueAbajo = 1u << 29;
    static constexpr std::uint32_t kCtrlLimFueArriba = 1u << 30;
    // Traverse position status.
    static constexpr std::uint16_t kPosCeroLocalizado = 1u << 2;
    static constexpr std::uint16_t kPosAbsEnab = 1u << 4;
    static constexpr std::uint16_t kPosCeroArriba = 1u << 5;

    // The samples of every machine in use at one board time (us), and with the analog option the values of
    // channels 0 .. n - 1 of machine 0's analog module at that time.
    struct TConjunto {
        std::uint32_t Tiempo = 0;
        TMuestraMaquina Muestras[kMaxMaquinas]{};
        TValorCanal Canales[kMaxMaquinas]{};
    };

    // archivo is the file whose test is run; the kind is the program state. Runs at once; a failed set-up
    // check ends it on its first pass, without any motion.
    explicit TThreadPostRig(TArchivo* archivo);
    ~TThreadPostRig() override;

    // Operator's stop: every machine in use stops and the action ends with mfDetenidoUsuario; on an action
    // that already ended it only stops the machines.
    void Detener();

    // The next complete set, consumed: machine 0's next sample and, once every other machine (and channel)
    // has one at or after its board time, theirs at or before it. False, with nothing consumed, while the set
    // is incomplete; a set whose other samples are no longer held (a ring emptied since) is passed over.
    static bool Alinear(TMaquina* const* maquinas, int n, bool conCanales, TConjunto& conjunto);
    // The checks of one machine's sample in their order: the zero, the position limits, the force limits.
    // The reason of the first that fails, or mfDesconocido.
    static TMotivoFin Chequeo(std::uint32_t ctrl, std::uint16_t estadoPos);

    int getFase() const { return Fase; }
    int getCantMaquinas() const { return N; }
    double getTranscurrido() const { return Transcurrido; } // s since the first set
    const TColeccionPostRig& getColeccion() const { return Coleccion; }

protected:
    void ProcesarPaso() override;
    void Finalizar() override;
    void VolverAReposo() override;

private:
    bool EnsayoPostRig() const { return getAccion() == amEnsayoCurva || getAccion() == amEnsayoFrecCarrera; }
    int Idioma() const;

    void Preparar();
    bool PrepararMaquinas();
    bool PrepararCurvas();
    void PrepararProgreso();

    void ProcesarConjunto();
    void GraficarDepuracion();
    void MostrarProgreso();
    bool Chequear();
    void CorrerFase();
    void ContarAcuses();
    bool Todas(std::uint32_t bits, bool puestos, const TMuestraMaquina* muestras) const;

    void EntrarFase(int fase);
    void CargarTablas();
    void IniciarCurvas(int siguiente);
    bool Enviado(bool enviado);
    void FasePreciclado();
    void FaseMedicion();

    void CrearEnsayo();
    void GuardarResultados();
    void SenalizarFin();

    TMaquina* Maquinas_[kMaxMaquinas] = {};
    int N = kMaxMaquinas;  // machines in use: the file's curves
    int MaquinaInicio = 0; // the start command goes through it
    int Acuses = 0;        // acknowledgements counted since the last command
    TConjunto Actual;      // the current set
    TMuestraMaquina Previas[kMaxMaquinas]{};
    float Analogicos[kMaxMaquinas] = {};
    bool ConAnalogico = false;
    bool PrimerPaso = true;
    std::uint32_t TiempoOrigen = 0; // us
    double Transcurrido = 0.0;      // s
    int Fase = 0;
    double CarreraMin = 0.0; // mm
    TVelocidadMedia VelMedia;

    TArchivo* Archivo;
    const TConfigEns* Config = nullptr;
    std::unique_ptr<TEnsayo> Ensayo;
    TEnsayo* EnsayoGuardado = nullptr;
    std::unique_ptr<float[]> Curvas[kMaxMaquinas]; // mm every 1 ms
    std::int32_t CantCurvas[kMaxMaquinas] = {};
    TDateTime Inicio;
    bool CurvaIniciada = false; // a machine was seen moving in phase 3
    double InicioCurva = 0.0;   // s since the first set
    double VelPosicionamiento = 0.0;
    int ProgresoMax = 0;
    TColeccionPostRig Coleccion;
};

// The running or last post-rig action; replaced by the command dispatcher.
extern TThreadPostRig* ThreadPostRig;
