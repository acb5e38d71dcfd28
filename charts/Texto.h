#pragma once
// The report's word wrapper.

#include "platform/vcl/AnsiString.h"

#include <vector>

class TCanvas;

// Breaks text into the lines that fit a width on a canvas, with the canvas's font: at blanks, a longer word
// between characters, and at every line feed.
class TTexto {
public:
    TTexto(TCanvas* canvas, int ancho);
    ~TTexto();
    TTexto(const TTexto&) = delete;
    TTexto& operator=(const TTexto&) = delete;

    // An empty text gives no lines.
    std::vector<AnsiString> Lineas(const AnsiString& texto) const;

private:
    TCanvas* canvas_;
    int ancho_;
};

// Points to the word wrapper while one exists.
extern TTexto* Texto;
