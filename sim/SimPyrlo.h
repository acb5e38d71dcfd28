#pragma once
// The temperature module from its own side, in either model: "PYRLO" sends 80 and a big-endian signed count
// of 0.015259 degC, "Pyrlo-Tc" sends 81, a little-endian status word and a little-endian signed count of
// 0.25 degC. Readings go out at a fixed period of the module's clock. The temperature follows a small model
// of the damper body: it warms at a set rate while the shock actuator cycles and relaxes toward ambient
// otherwise; it can also be set outright.

#include "sim/SimLink.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SimPyrlo {
public:
    enum class Model { Pyrlo, PyrloTc };

    explicit SimPyrlo(Model model, std::string serial = "TP0001");

    SimLink& link() { return link_; }
    Model model() const { return model_; }
    void plug() { link_.plug(); }
    void unplug() { link_.unplug(); }

    void setTemperature(double celsius) { temperature_ = celsius; }
    double temperature() const { return temperature_; }
    void setAmbient(double celsius) { ambient_ = celsius; }
    // degC/s gained while cycling.
    void setHeatingRate(double celsiusPerSecond) { heating_ = celsiusPerSecond; }
    // Time constant of the relaxation toward ambient, s (0: no cooling).
    void setCoolingTime(double seconds) { cooling_ = seconds; }
    void setCycling(bool on) { cycling_ = on; }
    // Thermocouple model: the status word of the next readings.
    void setStatus(std::uint16_t status) { status_ = status; }
    // s between readings (at least 1 ms); 0.1 s unless set.
    void setReportPeriod(double seconds);

    // Moves the module's clock on: the temperature evolves and every reading due by then is sent.
    void advance(double seconds);
    double now() const { return now_; }
    // One reading of the present temperature, now.
    void sendReading();
    // A reading of this raw count, whatever the temperature.
    void sendRaw(std::int16_t raw);
    std::size_t readingsSent() const { return readings_; }

    // The count the converter gives for a temperature, rounded and saturated to 16 bits.
    std::int16_t rawFor(double celsius) const;

private:
    void evolve(double seconds);

    SimLink link_;
    Model model_;
    double temperature_ = 25.0;
    double ambient_ = 25.0;
    double heating_ = 0.5;
    double cooling_ = 600.0;
    bool cycling_ = false;
    std::uint16_t status_ = 0;
    double period_ = 0.1;
    double now_ = 0.0;
    double nextReading_ = 0.0;
    std::size_t readings_ = 0;
};
