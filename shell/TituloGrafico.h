#pragma once
// The graph windows as the environment dialogs see them: by graph id, with the caption they show.

#include "platform/vcl/AnsiString.h"

class TForm;

namespace shell {

// Null while the window does not exist.
TForm* VentanaGrafico(int id);
// The window's caption; before the window exists, the name its caption will take in the current language.
AnsiString TituloGrafico(int id);

} // namespace shell
