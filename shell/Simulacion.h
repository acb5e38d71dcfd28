#pragma once
// Simulated devices inside the program, so that it runs with a working machine where there is no hardware.
// The environment variable VENTRIX_SIMULATOR names them, comma-separated, each as its USB description and
// serial number: "KELII:SIMKEL01,PYRLO:SIMPYR01,KEL-CR:SIMCR01" (descriptions KELII, BROMII, BROMIII, PYRLO,
// Pyrlo-Tc and KEL-CR). Every Brom III of the list, each a main board with its analog module, sits on one
// bus, numbered 1, 2, ... in list order, its traverse zero already located. They are listed beside any real
// device and run on real time until the object goes.

#include "sim/ModeloFisico.h"

#include <memory>
#include <string>
#include <vector>

class SimKelCr;
class SimPyrlo;
class TSimBromII;
class TSimBromIII;
class TSimBusBromIII;
class TSimKelII;
class TThread;

class TSimulacion {
public:
    static constexpr const char* Variable = "VENTRIX_SIMULATOR";

    TSimulacion();
    ~TSimulacion();
    TSimulacion(const TSimulacion&) = delete;
    TSimulacion& operator=(const TSimulacion&) = delete;

    // Creates and plugs the devices of the list; entries it does not understand are left out and returned.
    std::vector<std::string> Crear(const std::string& lista);
    // Starts their clocks.
    void Iniciar();
    int getCantDispositivos() const;

    // The boards' own clocks run by themselves; the modules are advanced from here.
    void AvanzarModulos(double segundos);

    // The machine behind a simulated Kel II: a damper on the shock actuator, and a spring fixed to the
    // traverse where it stands, so that a compression test presses it and a traction test stretches it.
    static TModeloFisico::TParametros FisicaKelII();

private:
    std::vector<std::unique_ptr<TSimKelII>> Placas;
    std::vector<std::unique_ptr<TSimBromII>> PlacasBromII;
    // The bus outlives the boards on it.
    std::unique_ptr<TSimBusBromIII> BusBromIII;
    std::vector<std::unique_ptr<TSimBromIII>> PlacasBromIII;
    std::vector<std::unique_ptr<SimPyrlo>> Temperaturas;
    std::vector<std::unique_ptr<SimKelCr>> Cajas;
    std::unique_ptr<TThread> Reloj;
};
