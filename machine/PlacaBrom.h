#pragma once
// What a machine asks of its Brom II (model 4) or Brom III (model 5) board driver. Those drivers live apart
// and join through the factory below, which every machine calls at construction; without one, both models
// answer false to every command and their frames are dropped. The Kel II driver is the machine's own member.
//
// Calls come from the machine with the connected model checked; the setters hold the device lock around the
// call, as the machine's lock rules say. A command the board lacks keeps the default: false, nothing sent.

#include <cstddef>
#include <cstdint>
#include <memory>

class TMaquina;
struct TConfigMaq;

class TPlacaBrom {
public:
    virtual ~TPlacaBrom() = default;

    // Motion. disp is the Brom III device number (0 main board), ignored by the Brom II. Positions and forces
    // come gross for the Brom III and net for the Brom II, which adds the zero itself.
    virtual bool Detener(int disp) = 0;
    virtual bool MoverVelocidad(int disp, double direccion, double velocidad) = 0;
    virtual bool MoverAPosicion(int disp, double posicion, double velocidad, double velLimite) = 0;
    virtual bool MoverAFuerza(double fuerza, double tasa, double velLimite) = 0;
    virtual bool BuscarCero(int disp, double velocidad, double velLimite) = 0;
    // Gross positions, copied by the driver.
    virtual bool CargarTabla(const float* /*posiciones*/, int /*n*/) { return false; }
    virtual bool IniciarTabla(int /*disp*/) { return false; }

    // Configuration: the whole block (Brom II), block rewrites (Brom II) or one group (Brom III).
    virtual bool EnviarConfig(const TConfigMaq& /*c*/) { return false; }
    virtual bool setCalibFuerza(int /*disp*/, int /*canal*/, float /*ganancia*/, float /*offset*/) {
        return false;
    }
    virtual bool setCalibPosTrav(float /*escala*/) { return false; }
    virtual bool setConfDisp(int /*disp*/, std::uint16_t /*flags*/, std::uint16_t /*numero*/) {
        return false;
    }
    virtual bool setFlagsFue(int /*disp*/, int /*canal*/, std::uint32_t /*flags*/) { return false; }
    virtual bool setFlagsPos(std::uint32_t /*flags*/) { return false; }
    virtual bool setFlagsCtrl(std::uint32_t /*flags*/) { return false; }
    virtual bool setCtrlPos(float /*tau*/, float /*errorFinal*/) { return false; }
    virtual bool setCtrlFue(float /*tau*/, float /*errorFinal*/, float /*corrDeltaT*/, float /*tauFiltro*/) {
        return false;
    }
    virtual bool setRefDrive(float /*paso*/, float /*velMin*/, float /*velMax*/) { return false; }
    // The lower force comes already negated.
    virtual bool setLimites(float /*posMin*/, float /*posMax*/, float /*fueRev*/, float /*fueFor*/) {
        return false;
    }
    virtual bool CargarConfigDefecto(int /*disp*/) { return false; }
    virtual bool RecargarConfig(int disp) = 0;
    virtual bool GuardarConfig(int disp) = 0;

    // Receive pump: the periodic step (curve-table download) and one received payload, under the device lock.
    virtual void Sondear() {}
    virtual void ProcesarTrama(const std::uint8_t* p, std::size_t n) = 0;
};

// Creates the driver of model 4 or 5 for a machine, or null.
using TFabricaPlacaBrom = std::unique_ptr<TPlacaBrom> (*)(TMaquina& maquina, int modelo);

// Installs the factory (null removes it); returns the previous one. Machines built before keep their drivers.
TFabricaPlacaBrom setFabricaPlacaBrom(TFabricaPlacaBrom f);
TFabricaPlacaBrom getFabricaPlacaBrom();
