/*
 * Splits a text at line feeds and packs each paragraph into lines no wider than the given width,
 * measured on the canvas with the font it has at the call. The canvas is only borrowed, so it must
 * outlive the wrapper. The latest wrapper made is the one the global pointer gives.
 */
#include "charts/Texto.h"

#include "platform/vcl/Canvas.h"

#include <string>

TTexto* Texto = nullptr;

TTexto::TTexto(TCanvas* canvas, int ancho) : canvas_(canvas), ancho_(ancho) {
    Texto = this;
}

TTexto::~TTexto() {
    // A newer wrapper may have taken the global over, so only the one it points to clears it.
    if (Texto == this) Texto = nullptr;
}

std::vector<AnsiString> TTexto::Lineas(const AnsiString& texto) const {
    std::vector<AnsiString> lineas;
    if (texto.IsEmpty()) return lineas;
    const auto cabe = [&](const std::string& s) { return canvas_->TextWidth(AnsiString(s)) <= ancho_; };
    std::string parrafo;
    const std::string& todo = texto.str();
    std::size_t inicio = 0;
    for (;;) {
        std::size_t fin = todo.find('\n', inicio);
        parrafo = todo.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        if (!parrafo.empty() && parrafo.back() == '\r') parrafo.pop_back();
        // Greedy: words while they fit; a word alone too long is cut between characters.
        std::string linea;
        std::size_t i = 0;
        bool alguna = false;
        while (i < parrafo.size()) {
            std::size_t j = parrafo.find(' ', i);
            if (j == std::string::npos) j = parrafo.size();
            const std::string palabra = parrafo.substr(i, j - i);
            const std::string candidata = linea.empty() ? palabra : linea + " " + palabra;
            if (cabe(candidata)) {
                linea = candidata;
            } else {
                if (!linea.empty()) {
                    lineas.emplace_back(linea);
                    alguna = true;
                    linea.clear();
                }
                std::string resto = palabra;
                while (!resto.empty() && !cabe(resto)) {
                    // Starts at one character even if that is too wide; otherwise nothing would be
                    // removed and the loop would not end.
                    std::size_t n = 1;
                    while (n < resto.size() && cabe(resto.substr(0, n + 1)))
                        ++n;
                    lineas.emplace_back(resto.substr(0, n));
                    alguna = true;
                    resto.erase(0, n);
                }
                linea = resto;
            }
            // Skips one blank only: a second one yields an empty word, which keeps the double
            // blank inside a line.
            i = j + 1;
        }
        // An empty paragraph still gives one empty line; a paragraph already fully written adds
        // none.
        if (!linea.empty() || !alguna) lineas.emplace_back(linea);
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    return lineas;
}
