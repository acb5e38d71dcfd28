/*
 * Turns a raw position reading into gross and net values; Medir runs first because Netos works
 * from the gross positions and velocity it leaves.
 */
#include "machine/MuestraMaquina.h"

void TBloquePosicion::Medir(std::int32_t cuentaCruda, std::uint32_t latch, std::uint16_t estado,
                            double escala, const TBloquePosicion* previo) {
    // Wraps like the board's own 32-bit count rather than overflowing.
    Cuenta = (estado & EstadoMasUno) ? static_cast<std::int32_t>(static_cast<std::uint32_t>(cuentaCruda) + 1u)
                                     : cuentaCruda;
    TiempoLatch = latch;
    Estado = estado;
    BrutaCruda = cuentaCruda * escala;
    Bruta = Cuenta * escala;
    if (!previo) {
        DeltaT = 0.0;
        Velocidad = 0.0;
        TiempoAcum = 0.0;
        return;
    }
    // Unsigned subtraction survives a wrap of the clock: from 4294967290 to 10 is 16 ticks, or 160
    // ns. previo must be another block, as this one's latch is already overwritten.
    DeltaT = static_cast<std::uint32_t>(latch - previo->TiempoLatch) * 1e-8;
    if (estado & EstadoVelCero)
        Velocidad = 0.0;
    else if (DeltaT == 0.0)
        Velocidad = previo->Velocidad;
    else
        Velocidad = (static_cast<double>(Cuenta) - previo->Cuenta) * escala / DeltaT;
    TiempoAcum = previo->TiempoAcum + DeltaT;
}

void TBloquePosicion::Netos(double cero, double signo) {
    NetaCruda = (BrutaCruda - cero) * signo;
    Neta = (Bruta - cero) * signo;
    VelocidadNeta = signo * Velocidad;
}
