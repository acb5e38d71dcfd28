/*
 * Looks up the operator message for an end reason: the code picks an entry of a fixed table, which
 * names one of two text tables and a row in it, and the language picks the column. Both text
 * tables hold the two languages side by side, so a row takes two consecutive entries.
 */
#include "machine/MotivoFin.h"

#include "platform/vcl/SysUtils.h"
#include "records/Textos.h"

namespace {

// Ninguna comes first, so a reason added to the count without an entry in kTextos is zero-filled
// and gives an empty message.
enum class Tabla : std::uint8_t { Ninguna, Mensajes, Literales };

struct Texto {
    Tabla tabla;
    int fila;
};

// Indexed by reason. Mensajes rows are stored framed; TextosLiterales rows are framed here.
constexpr Texto kTextos[kCantMotivosFin] = {
    {Tabla::Mensajes, 17},   {Tabla::Ninguna, 0},     {Tabla::Ninguna, 0},     {Tabla::Ninguna, 0},
    {Tabla::Literales, 246}, {Tabla::Mensajes, 46},   {Tabla::Literales, 257}, {Tabla::Literales, 258},
    {Tabla::Literales, 259}, {Tabla::Literales, 260}, {Tabla::Mensajes, 19},   {Tabla::Mensajes, 27},
    {Tabla::Mensajes, 29},   {Tabla::Mensajes, 28},   {Tabla::Mensajes, 18},   {Tabla::Mensajes, 26},
    {Tabla::Mensajes, 20},   {Tabla::Mensajes, 23},   {Tabla::Mensajes, 24},   {Tabla::Mensajes, 25},
    {Tabla::Mensajes, 22},   {Tabla::Mensajes, 30},   {Tabla::Mensajes, 33},   {Tabla::Mensajes, 34},
    {Tabla::Mensajes, 35},   {Tabla::Literales, 102}, {Tabla::Literales, 100}, {Tabla::Literales, 101},
    {Tabla::Literales, 103}, {Tabla::Literales, 245}, {Tabla::Literales, 224}, {Tabla::Literales, 225},
    {Tabla::Literales, 226}, {Tabla::Literales, 254}, {Tabla::Literales, 178}, {Tabla::Literales, 320},
    {Tabla::Literales, 324}, {Tabla::Literales, 325}, {Tabla::Literales, 326}, {Tabla::Literales, 146},
    {Tabla::Ninguna, 0},     {Tabla::Literales, 392},
};

} // namespace

AnsiString MensajeMotivoFin(std::int32_t motivo, int idioma) {
    if (motivo < 0 || motivo >= kCantMotivosFin) return AnsiString();
    const int lengua = idioma == 0 ? 0 : 1;
    const Texto t = kTextos[motivo];
    switch (t.tabla) {
    case Tabla::Mensajes:
        // Reason 13 has row 28, so its English text is entry 56 and its Spanish text entry 57.
        return Mensajes[2 * t.fila + lengua];
    case Tabla::Literales:
        return Format("          %s          ", TextosLiterales[2 * t.fila + lengua]);
    case Tabla::Ninguna:
        break;
    }
    return AnsiString();
}
