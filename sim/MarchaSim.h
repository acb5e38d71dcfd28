#pragma once
// How every simulated device runs its clock: whole milliseconds at a time, stepped by hand or free-running on
// a thread of its own at a multiple of real time. The owner keeps its own lock and its millisecond step; this
// holds the fraction that carries over and the thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class TMarchaSim {
public:
    TMarchaSim() = default;
    ~TMarchaSim() { Parar(); }
    TMarchaSim(const TMarchaSim&) = delete;
    TMarchaSim& operator=(const TMarchaSim&) = delete;

    // Adds this much time (a negative one counts as none) and returns the whole milliseconds now due.
    // Called under the owner's lock.
    std::int64_t Debidos(double segundos);

    // Calls avanzar about once a millisecond with the real time since the last call times factor, until
    // Parar. A run already going is stopped first.
    void Arrancar(std::function<void(double segundos)> avanzar, double factor);
    // Waits for the thread to end; the owner calls it before its state goes.
    void Parar();

private:
    double Resto = 0.0;
    std::thread Hilo;
    std::atomic<bool> Corriendo{false};
};
