/*
 * Finds a window text by origin and key: library texts in the table here, program texts among the
 * shared literals, in the language of the settings.
 */
#include "charts/base/TextosGrafico.h"

#include "records/Entorno.h"
#include "records/Textos.h"

#include <vector>

namespace {

struct TFilaTexto {
    int literal;            // row of TextosLiterales
    const char* biblioteca; // the charting library's own
};

// Rows follow the order of TTextoGrafico, whose value is the index.
constexpr TFilaTexto kTextos[kCantTextosGrafico] = {
    {58, "Differential"},
    {195, "Scale settings"},
    {196, "Ends"},
    {191, "Minimum"},
    {190, "Maximum"},
    {193, "Auto"},
    {192, "Grid"},
    {187, "Ok"},
    {188, "Cancel"},
    {261, "The amplitude of the scale"},
    {262, "The size of the grid"},
    {330, "must be greater than"},
    {263, "zero"},
    {264, "Invalid values"},
};

} // namespace

int IdiomaPrograma() {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

const AnsiString& TextoGrafico(TTextosGrafico origen, TTextoGrafico texto) {
    static const auto biblioteca = [] {
        std::vector<AnsiString> t;
        for (const TFilaTexto& f : kTextos)
            t.emplace_back(f.biblioteca);
        return t;
    }();
    if (origen == TTextosGrafico::Biblioteca) return biblioteca[texto];
    // Literals lie in pairs, English then Spanish: tgMinimo has row 191, so 382 or 383.
    return TextosLiterales[2 * kTextos[texto].literal + IdiomaPrograma()];
}
