#pragma once
// What the shell's commands and windows share: the rows of the text tables in the current language, the
// active machine, whether the jog panel is the active form, unit labels and numbers as shown, the file filter
// of the file dialogs, the plain "can not be opened" message and the comparison of two paths.

#include "platform/vcl/AnsiString.h"

class TMaquina;

namespace shell {

// 0 English, 1 Spanish; Spanish while there are no settings.
int Idioma();
const AnsiString& Mensaje(int fila); // framed by ten blanks, as stored
const AnsiString& Texto(int fila);
const AnsiString& Literal(int fila);

// "Standard file (.ext)|*.ext": one entry for every name with the extension (given with its dot).
AnsiString FiltroArchivos(const AnsiString& extension);
// What between double quotes, a blank and "can not be opened", not framed.
void AvisarNoSePuedeAbrir(const AnsiString& que);

// The machine of MaquinaActiva; null without settings.
TMaquina* MaquinaActiva();
// The traverse jog panel exists and is the active form: its edits stand for the tool bar's.
bool PanelCtrlTravActivo();
// A unit label of the current unit system.
const AnsiString& Unidad(int fila);
bool Imperial();
// General format, 5 significant digits.
AnsiString Numero(double x);

// The same text, or two spellings of one file ("./", "..", links).
bool MismoArchivo(const AnsiString& a, const AnsiString& b);

} // namespace shell
