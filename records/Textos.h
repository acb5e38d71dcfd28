#pragma once
// The program's bilingual text tables. Pair tables hold {English, Spanish} side by side: row r in language L is
// entry 2 * r + L (unit labels: 2 * r + unit system). NombresGraficos is language-major: 20 * L + kind.
// Every text is Windows-1252; Mensajes texts carry their ten framing blanks as stored.

#include "platform/vcl/AnsiString.h"

constexpr int kFilasMensajes = 89;
constexpr int kFilasTextos = 143;
constexpr int kFilasTextosLiterales = 403;
constexpr int kFilasSistUnidades = 8;
constexpr int kCantNombresGraficos = 20;

extern const AnsiString Mensajes[2 * kFilasMensajes];
extern const AnsiString Textos[2 * kFilasTextos];
extern const AnsiString TextosLiterales[2 * kFilasTextosLiterales];
extern const AnsiString SistUnidades[2 * kFilasSistUnidades];
extern const AnsiString NombresGraficos[2 * kCantNombresGraficos];

// Lists of TextosLiterales rows; item i in language L is TextosLiterales[2 * List[i] + L].
extern const int NombresTiposEnsayo[5];
extern const int TitulosTiposEnsayo[5];
extern const int NombresTiposEnsTrav[4];
extern const int NombresTiposPreciclado[3];
