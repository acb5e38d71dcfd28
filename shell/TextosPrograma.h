#pragma once
// The four program texts that are the same in every language.

#include "platform/vcl/AnsiString.h"

constexpr int kTituloPrograma = 0;         // application title and main window caption
constexpr int kVersionPrograma = 1;        // shown by the about box
constexpr int kArchivoEntorno = 2;         // the settings file
constexpr int kArchivoImagenImpresion = 3; // the customer logo of the printed report

extern const AnsiString TextosPrograma[4];
