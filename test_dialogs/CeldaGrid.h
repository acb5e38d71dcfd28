#pragma once
// One number between a string-grid cell, in the units the settings show, and a record, always metric. Both
// read the unit system of the settings on every call, so a change of the preference shows at the next fill.
// Rows and columns count as the grid does, from 0, title row included.

class TStringGrid;

// Quantity codes; any other code converts nothing.
constexpr int kMagnitudLongitud = 0;    // mm and mm/s, or in and in/s
constexpr int kMagnitudFuerza = 1;      // kgf or lbf
constexpr int kMagnitudTemperatura = 2; // degrees C or F
constexpr int kMagnitudRigidez = 3;     // kgf/cm or lbf/in

// The cell's number in metric units. A text that is not a number, the empty one included, throws the layer's
// EConvertError: the caller reports it in its own words.
double LeerCeldaGrid(TStringGrid* grid, int fila, int columna, int magnitud);
// The metric value in display units, narrowed to 32 bits and written with five significant digits.
void EscribirCeldaGrid(float valor, TStringGrid* grid, int fila, int columna, int magnitud);
