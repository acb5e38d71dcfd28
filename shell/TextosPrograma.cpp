/*
 * Defines the program's string table, whose entry order must match the header's indices.
 */
#include "shell/TextosPrograma.h"

const AnsiString TextosPrograma[4] = {
    "Zudero zez Urizodi Roriroz Idivozer",
    "105.22",
    "Entorno.cfg",
    "ImagenImpr.jpg",
};
