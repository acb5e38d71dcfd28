#pragma once
// Driver of the Brom III board (machine model 5): a network of devices on one bus (0 main board, 10 analog
// module, 0xFF all), addressed in every command. Motion commands convert with the calibration the newest
// data frame carried and are refused until a frame has given it. Set commands are followed by 400 ms and
// the store command by 4,000 ms in the calling thread; motion and table commands by nothing.
//
// It also downloads a curve table: chunks of at most 14 values, at most 16 a step, while the board asks for
// data and is not busy, then the end command. The table lives under the machine's device lock: the GUI
// thread loads it, the receive pump continues it, never at the same time.

#include "machine/PayloadPlaca.h"
#include "machine/PlacaBrom.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TBromIII : public TPlacaBrom {
public:
    static constexpr int TramosPorPaso = 16;

    explicit TBromIII(TMaquina& maquina) : Maquina(maquina) {}
    TBromIII(const TBromIII&) = delete;
    TBromIII& operator=(const TBromIII&) = delete;

    // The table stays held: a stopped run can be started again.
    bool Detener(int disp) override;
    bool MoverVelocidad(int disp, double direccion, double velocidad) override;
    bool MoverAPosicion(int disp, double posicion, double velocidad, double velLimite) override;
    // Always to the main board.
    bool MoverAFuerza(double fuerza, double tasa, double velLimite) override;
    bool BuscarCero(int disp, double velocidad, double velLimite) override;

    // Gross positions, mm. Keeps a copy, replacing any previous table, and sends the first step at once.
    // A table holding a value that is not finite is refused and the previous one is kept.
    bool CargarTabla(const float* posiciones, int n) override;
    // The start command (0xFF: every device on the bus); refused while no table is held.
    bool IniciarTabla(int disp) override;
    // Receive pump, every 8th pass: the next step of the download while the board asks for data.
    void Sondear() override;

    bool setConfDisp(int disp, std::uint16_t flags, std::uint16_t numero) override;
    bool setCalibFuerza(int disp, int canal, float ganancia, float offset) override;
    bool setCalibPosTrav(float escala) override;
    bool setFlagsFue(int disp, int canal, std::uint32_t flags) override;
    bool setFlagsPos(std::uint32_t flags) override;
    bool setFlagsCtrl(std::uint32_t flags) override;
    bool setCtrlPos(float tau, float errorFinal) override;
    bool setCtrlFue(float tau, float errorFinal, float corrDeltaT, float tauFiltro) override;
    bool setRefDrive(float paso, float velMin, float velMax) override;
    bool setLimites(float posMin, float posMax, float fueRev, float fueFor) override;
    bool CargarConfigDefecto(int disp) override;
    bool RecargarConfig(int disp) override;
    bool GuardarConfig(int disp) override;

    // Data frames into the sample ring, channel frames into the analog rings, replies into the block.
    void ProcesarTrama(const std::uint8_t* p, std::size_t n) override;

private:
    bool Enviar(const TPayloadPlaca& p);
    template <class Armar> bool ArmarYEnviar(Armar armar);
    bool Configurar(const TPayloadPlaca& p, unsigned pausaMs);
    bool EnviarTabla();
    bool EnviarTramoTabla();
    bool FinTabla();

    TMaquina& Maquina;
    std::unique_ptr<float[]> Tabla; // gross positions, mm
    int LargoTabla = 0;
    int SiguienteTabla = 0;
};
