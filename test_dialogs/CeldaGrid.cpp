/*
 * Carries single numbers between grid cells in display units and metric values. Reading and
 * writing apply opposite factors for the same quantity code, and in the metric system the number
 * passes unconverted.
 */
#include "test_dialogs/CeldaGrid.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"

namespace {

// Without settings the answer is metric.
bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades != 0;
}

} // namespace

// The factors are applied in extended precision, as the stored values were once converted.
double LeerCeldaGrid(TStringGrid* grid, int fila, int columna, int magnitud) {
    long double v = StrToFloat(grid->getCells(columna, fila));
    if (Imperial()) switch (magnitud) {
        case kMagnitudLongitud:
            v *= 25.4L;
            break;
        case kMagnitudFuerza:
            v *= 0.45359237L;
            break;
        case kMagnitudTemperatura:
            // The offset comes off before scaling: 212 gives 180 * 5 / 9 = 100.
            v = (v - 32) * 5 * (1.0L / 9);
            break;
        case kMagnitudRigidez:
            v *= 0.178579673228L;
            break;
        default:
            break;
        }
    return static_cast<double>(v);
}

void EscribirCeldaGrid(float valor, TStringGrid* grid, int fila, int columna, int magnitud) {
    long double v = valor;
    if (Imperial()) switch (magnitud) {
        case kMagnitudLongitud:
            v *= 0.039370078740157479769L;
            break;
        case kMagnitudFuerza:
            v *= 2.2046226218487756654L;
            break;
        case kMagnitudTemperatura:
            // Here the offset goes on last: 100 gives 180 + 32 = 212.
            v = v * 9 * 0.2L + 32;
            break;
        case kMagnitudRigidez:
            v *= 5.599741459506754282L;
            break;
        default:
            break;
        }
    // Five digits make a round trip lossy: 123.456 is written as 123.46.
    grid->setCells(columna, fila, FloatToStrF(static_cast<float>(v), ffGeneral, 5, 0));
}
