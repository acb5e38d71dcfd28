#pragma once
// The rows of TextosLiterales that the graph windows and the graph manager show, in the language of the
// settings.

#include "platform/vcl/AnsiString.h"

constexpr int kLitPosicion = 0;
constexpr int kLitVelocidad = 4;
constexpr int kLitFuerza = 5;
constexpr int kLitTasaFuerza = 8;
constexpr int kLitTasaAcumulada = 9;
constexpr int kLitConteo = 10;
constexpr int kLitDesviacion = 11;
constexpr int kLitCantidad = 12;
constexpr int kLitFrecuencia = 13;
constexpr int kLitTiempo = 14;
constexpr int kLitCurvaSeguimiento = 319;
constexpr int kLitFuerzaMinima = 352;

const AnsiString& LiteralGrafico(int fila);
