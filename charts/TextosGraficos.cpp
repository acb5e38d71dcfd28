/*
 * Finds a literal at twice its row plus the language index, so row 4 starts at 8.
 */
#include "charts/TextosGraficos.h"

#include "charts/base/TextosGrafico.h"
#include "records/Textos.h"

const AnsiString& LiteralGrafico(int fila) {
    return TextosLiterales[2 * fila + IdiomaPrograma()];
}
