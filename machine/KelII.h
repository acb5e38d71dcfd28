#pragma once
// Driver of the Kel II board (machine model 3): it builds each command from the machine's block under the
// device lock, sends it after releasing the lock, and reads the board's frames into the machine's ring and
// block. It never waits for a reply; commands 2 and 30 are followed by 400 ms and command 3 by 4,000 ms in
// the calling thread. A machine operation that holds the (re-entrant) lock around a call keeps it through
// both.

#include "machine/ConfigMaq.h"
#include "machine/PayloadPlaca.h"

#include <cstddef>
#include <cstdint>

class TMaquina;

class TKelII {
public:
    explicit TKelII(TMaquina& maquina) : Maquina(maquina) {}
    TKelII(const TKelII&) = delete;
    TKelII& operator=(const TKelII&) = delete;

    // Each true when its frame was handed to the link.
    bool Detener();
    // direccion -1 or +1; mm/s.
    bool MoverVelocidad(double direccion, double velocidad);
    // Gross position mm; speed and limit speed mm/s.
    bool MoverAPosicion(double posicion, double velocidad, double velLimite);
    // Gross force kgf; rate kgf/s; limit speed mm/s.
    bool MoverAFuerza(double fuerza, double tasa, double velLimite);
    bool BuscarCero(double velocidad, double velLimite);
    bool DetenerCiclado();
    bool IrAReposo();
    bool IniciarCiclado(double hz);
    bool IniciarCicladoMedicion(double hz);

    bool EnviarConfig(const TConfigMaq& c);
    // The block with the calibration replaced, sent whole; false while the block is incomplete.
    bool setCalibFuerza(float ganancia, float offset);
    bool setCalibPosTrav(float escala);
    bool setCalibPosAmort(float escala);
    bool setCarreraMin(float carreraMin);
    bool PedirCarreraMin();
    bool CargarConfigDefecto();
    bool RecargarConfig();
    bool GuardarConfig();

    void Sondear() {}
    // One payload from the board; under the device lock.
    void ProcesarTrama(const std::uint8_t* p, std::size_t n);

private:
    bool Enviar(const TPayloadPlaca& p);
    bool Simple(std::uint16_t codigo);
    template <class Armar> bool ArmarYEnviar(Armar armar);
    template <class Cambiar> bool Reescribir(Cambiar cambiar);

    TMaquina& Maquina;
};
