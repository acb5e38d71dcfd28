#pragma once
// The action of the shock actuator of the active machine: the frequency test of a file (each frequency of
// its sweep measured over N + 2 cycles, averaged into one cycle of a new test, compared with the master
// curve at the end), free cycling with an optional live plot, and the trip to the lowest point.
//
// Phases: 0 set-up, 1 preload measurement, 2 pre-cycling, 3 measuring, 4 going to rest, 5 free cycling.
// Entering a moving phase sends one command and waits for the board's acknowledgement; an operator stop
// goes through phase 4, so the actuator is at rest before the action ends. Everything but the pacing runs
// in the GUI thread.

#include "machine/BarridoMovCic.h"
#include "machine/CadenaMovCic.h"
#include "machine/ThreadAccionMaquina.h"
#include "platform/vcl/DateTime.h"
#include "records/ConformEnsAmort.h"

#include <cstdint>
#include <memory>
#include <vector>

class TArchivo;
class TEnsayo;
class TMaquina;

class TThreadMovCic : public TThreadAccionMaquina {
public:
    // Cycling status word of the board.
    static constexpr std::uint32_t kCicAcuse = 0x01;     // the last start command was confirmed
    static constexpr std::uint32_t kCicMoviendo = 0x02;  // cycling or moving; clear = at rest
    static constexpr std::uint32_t kCicNoEstable = 0x40; // the frequency has not settled yet
    static constexpr std::uint32_t kCicSaturada = 0x80;  // the drive's frequency command overflowed
    static constexpr std::uint32_t kDetencionUsuario = 0x1;
    static constexpr std::int64_t kLimiteReposoMs = 30000;

    // archivo is the file whose test is run (frequency test only); the kind is the program state. Runs at
    // once; a failed set-up check ends it on its first pass with the reason of the last failed check.
    explicit TThreadMovCic(TArchivo* archivo);
    ~TThreadMovCic() override;

    // Operator's stop: takes the actuator to rest, also after the action ended.
    void DetenerCiclado();

    int getFase() const { return Fase; }
    double getFrecComandada() const { return FrecComandada; } // Hz

protected:
    void ProcesarPaso() override;
    void Finalizar() override;
    void VolverAReposo() override;

private:
    bool EnsayoFrecuencia() const { return getAccion() == amEnsayoFrecuencia; }
    int Idioma() const;

    void Preparar();
    bool PrepararMaquina();
    void PrepararEnsayo();
    bool PrepararCadena();
    void ElegirPrimeraFase();

    void EntrarFase(int fase);
    bool UltimaMuestra(TMuestraMaquina& m);
    void ProcesarMuestra(const TMuestraMaquina& m);
    void GraficarDepuracion(const TMuestraMaquina& m);
    void CorrerFases(const TMuestraMaquina& m, bool procesada);
    bool Acuse(const TMuestraMaquina& m);
    void FasePrecarga(const TMuestraMaquina& m, bool procesada);
    void FasePreciclado(bool procesada);
    void FaseMedicion();
    void FaseReposo(const TMuestraMaquina& m);
    void FaseLibre(bool procesada);
    bool HacerResultado();
    void CrearEnsayo();

    void GuardarEnsayo();
    void SenalesFin();

    TMaquina* Maquina = nullptr;
    double ErrorFrec = 0;     // Hz
    double ErrorFrecPorc = 0; // fraction
    double FrecPosic = 0;     // Hz
    double CarreraPlaca = 0;  // mm, the board's stroke at set-up
    std::uint32_t Detencion = 0;
    int Fase = 0;
    int Entradas = 0;         // phase entries, so a handler that entered a phase lets the new handler run
    double FrecComandada = 0; // Hz
    std::int64_t InicioFaseMs = 0;

    TArchivo* Archivo;
    std::unique_ptr<TEnsayo> Ensayo; // the test under construction
    TEnsayo* EnsayoGuardado = nullptr;
    TConformEnsAmort Bloque{};
    int CiclosProm = 1; // N
    TBarridoMovCic Barrido;
    int IdxBarrido = 0;
    TDateTime Inicio;
    double TempInicial = 0, TempFinal = 0; // degC
    bool ConModuloTemp = false;
    double PosInicial = 0, FuerzaInicial = 0;   // mm, kgf
    double PosMedicion = 0, FuerzaMedicion = 0; // at the first entry into measuring
    double Precarga = 0;                        // kgf at zero velocity, taken off every measured force
    std::vector<double> FrecCiclos;             // Hz of each averaged cycle of the current frequency

    bool GraficoLibre = false;
    TCadenaMovCic Cadena;
};

// The running or last cycling action; replaced by the command dispatcher.
extern TThreadMovCic* ThreadMovCic;
