#pragma once
// The texts of the base chart window and the axis dialog. The program shows them in the language of the
// settings; the charting library shows its own, always in English, whatever the settings say.

#include "platform/vcl/AnsiString.h"

enum class TTextosGrafico { Programa, Biblioteca };

enum TTextoGrafico {
    tgDiferencial,  // header of a readout relative to the reference point
    tgTituloEscala, // caption of the axis dialog
    tgExtremos,     // its range group
    tgMinimo,
    tgMaximo,
    tgAuto,
    tgGrilla,
    tgOk,
    tgCancelar,
    tgAmplitudEscala,  // subject of the range message
    tgTamanoGrilla,    // subject of the grid message
    tgDebeSerMayorQue, // relation of both messages
    tgCero,
    tgValoresInvalidos, // not framed
    kCantTextosGrafico
};

const AnsiString& TextoGrafico(TTextosGrafico origen, TTextoGrafico texto);
// 0 English, 1 Spanish: the language of the settings, Spanish while there are none.
int IdiomaPrograma();
