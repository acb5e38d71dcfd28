#pragma once
// Driver of the Brom II board (machine model 4), a traverse-only board. It builds each command under the
// device lock, sends it after releasing the lock, and reads the board's frames into the machine's ring and
// block. Command 1 is followed by 400 ms and command 3 by 4,000 ms in the calling thread. Positions and
// forces arrive net: the board applies the local zeros itself and never the local signs.
//
// The board could take a curve table too, but nothing in the program loads one into it: Sondear has nothing
// to do and the table commands keep the seam's refusal.

#include "machine/PayloadPlaca.h"
#include "machine/PlacaBrom.h"

#include <cstddef>
#include <cstdint>

class TBromII : public TPlacaBrom {
public:
    explicit TBromII(TMaquina& maquina) : Maquina(maquina) {}
    TBromII(const TBromII&) = delete;
    TBromII& operator=(const TBromII&) = delete;

    // The device number is not used by this board.
    bool Detener(int disp) override;
    bool MoverVelocidad(int disp, double direccion, double velocidad) override;
    bool MoverAPosicion(int disp, double posicion, double velocidad, double velLimite) override;
    bool MoverAFuerza(double fuerza, double tasa, double velLimite) override;
    bool BuscarCero(int disp, double velocidad, double velLimite) override;

    bool EnviarConfig(const TConfigMaq& c) override;
    // The block with the calibration replaced, sent whole; false while the block is incomplete. Only the
    // main board's force input (device 0, channel 0) exists.
    bool setCalibFuerza(int disp, int canal, float ganancia, float offset) override;
    bool setCalibPosTrav(float escala) override;
    bool RecargarConfig(int disp) override;
    bool GuardarConfig(int disp) override;

    void ProcesarTrama(const std::uint8_t* p, std::size_t n) override;

private:
    bool Enviar(const TPayloadPlaca& p);
    template <class Armar> bool ArmarYEnviar(Armar armar);
    template <class Cambiar> bool Reescribir(Cambiar cambiar);

    TMaquina& Maquina;
};
