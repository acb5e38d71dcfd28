#pragma once
// The chart side of a cycle, a test and a file: a cycle's series in the program's graph windows (19 slots,
// one per plotted quantity) and in the charting library, a test's two summary series in the
// force-versus-peak-velocity window and a file's count, deviation and histogram series.

#include <cstdint>

#include "platform/vcl/Graphics.h"

class TArchivo;
class TCiclado;
class TEnsayo;

constexpr int kCantSlotsCiclo = 19;

// Graph id (window) of a slot, 0 to 18.
int IdGraficoSlot(int slot);

// Deletes the cycle's per-kind series, then makes an empty series in every slot whose window exists and is
// enabled in the settings, in slot order.
void CrearSeriesPorTipo(TCiclado& ciclo, TColor color, bool puntos);
// Every series of the cycle anew: the per-kind slots of the graph ids in mascara, filled from the cycle's
// samples, and the library's series. divisor: of the minimum-force plot (0 plots nothing).
void CrearSeriesCiclo(TCiclado& ciclo, std::uint32_t mascara, TColor color, bool puntos,
                      double offsetPosicion, double offsetFuerza, double offsetSensorExterno,
                      double offsetTiempo, bool offsetsLibreria, double divisor);
void CrearSeriesResumenEnsayo(TEnsayo& ensayo);
// Called with the file's old summary series deleted and only when it holds tests.
void CrearGraficosResumenArchivo(TArchivo& archivo);
