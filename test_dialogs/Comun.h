#pragma once
// What the dialogs of this folder share: their texts in the settings language, framed messages, numbers with
// five significant digits, the rounding to four decimals, the lengths and velocities they show, and boxes
// set in code.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Controls.h"

#include <utility>

namespace dialogos {

constexpr double kPi = 3.141592653589793;

// Rows of SistUnidades.
constexpr int kUnidadTiempo = 0;
constexpr int kUnidadFuerza = 1;
constexpr int kUnidadTasaFuerza = 2;
constexpr int kUnidadLongitud = 3;
constexpr int kUnidadVelocidad = 4;
constexpr int kUnidadFrecuencia = 5;
constexpr int kUnidadTemperatura = 7;

// 0 English, 1 Spanish (also while there are no settings); 0 metric, 1 imperial.
int Idioma();
bool Imperial();

const AnsiString& Literal(int fila);
const AnsiString& Texto(int fila);
// Stored framed.
const AnsiString& Mensaje(int fila);
const AnsiString& Unidad(int fila);
// Ten blanks on each side, as every message box of the program shows its text.
AnsiString Enmarcado(const AnsiString& texto);

// General format, at most five significant digits.
AnsiString Numero(double valor);
// x 10000, half away from zero, truncated, x 0.0001.
double Redondear4(double valor);

// Lengths and velocities: held in mm and mm/s, shown in in and in/s in the imperial system.
double LongitudMostrada(double mm);
double LongitudLeida(double mostrada);
// Forces (and rates of force): held in kgf, shown in lbf in the imperial system.
double FuerzaMostrada(double kgf);
double FuerzaLeida(double mostrada);
// Degrees C held, F shown in the imperial system.
double TemperaturaMostrada(double celsius);
double TemperaturaLeida(double mostrada);

// A control of the window's, shown inside padre at the given place.
template <class C>
C* CrearControl(TComponent* owner, TWinControl* padre, int left, int top, int width, int height) {
    auto* c = new C(owner);
    c->setParent(padre);
    c->SetBounds(left, top, width, height);
    return c;
}

// Checks or unchecks a check box or radio button in code without running what a change by the user runs.
template <class Caja> void MarcarEnCodigo(Caja* caja, bool marcada) {
    TNotifyEvent alCambiar = std::move(caja->OnClick);
    caja->OnClick = nullptr;
    caja->setChecked(marcada);
    caja->OnClick = std::move(alCambiar);
}

} // namespace dialogos
