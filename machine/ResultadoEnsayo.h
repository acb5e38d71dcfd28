#pragma once
// What every test action does with a finished test and with the control box's lamps: during a test lamp 0
// is lit; at its end lamp 1 says accepted, lamp 2 rejected by the master curve, lamp 3 ended otherwise.

#include "platform/vcl/DateTime.h"

#include <cstdint>
#include <memory>

class TArchivo;
class TEnsayo;

// Lamp 0 on, the three end lamps off.
void SenalesInicioEnsayo();
// Lamp 0 off. A normal end fills the gauge and, when a test was stored, lights lamp 1 or lamp 2 with the
// mismatch message; any other end lights lamp 3.
void SenalesFinEnsayo(std::int32_t motivo, const TEnsayo* guardado);
// Names it by the file, dates it from inicio to now, compares it with the file's master curve and adds it to
// the file, the tree and the charts. Returns the test, now the file's.
TEnsayo* AgregarEnsayoTerminado(TArchivo& archivo, std::unique_ptr<TEnsayo> ensayo, TDateTime inicio);
