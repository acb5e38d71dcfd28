#pragma once
// One measured point handed to the charting library: channel name to a pointer at its value, metric units.
// Keys "Tiempo" (s), "Fuerza" (kgf), "Posicion" (mm), "Velocidad" (mm/s) and, when the test records the
// analog sensor, "SensorExterno". The pointers are valid only during the call that receives the map.

#include <map>
#include <string>

using MapaMediciones = std::map<std::string, float*>;
