/*
 * Looks up texts and converts numbers for the dialogs. Language and unit system are read from
 * Entorno on each call, so a changed setting shows in the next text or number asked for.
 */
#include "test_dialogs/Comun.h"

#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

#include <cmath>

namespace dialogos {

int Idioma() {
    // Any language code but 0 selects the second column.
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades != 0;
}

const AnsiString& Literal(int fila) {
    // The two languages alternate in the table: row 3 is entry 6 in English and 7 in Spanish. The
    // row is not checked.
    return TextosLiterales[2 * fila + Idioma()];
}

const AnsiString& Texto(int fila) {
    return Textos[2 * fila + Idioma()];
}

const AnsiString& Mensaje(int fila) {
    return Mensajes[2 * fila + Idioma()];
}

const AnsiString& Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

AnsiString Enmarcado(const AnsiString& texto) {
    const char* const marco = "          ";
    return marco + texto + marco;
}

AnsiString Numero(double valor) {
    return FloatToStrF(valor, ffGeneral, 5, 0);
}

double Redondear4(double valor) {
    const double t = valor * 10000 + (valor > 0 ? 0.5 : -0.5);
    // 1.23456 becomes 12346.1, then 12346, then 1.2346; the negative value mirrors it.
    return std::trunc(t) * 0.0001;
}

double LongitudMostrada(double mm) {
    return Imperial() ? mm * 0.03937007874015748 : mm;
}

double LongitudLeida(double mostrada) {
    return Imperial() ? mostrada * 25.4 : mostrada;
}

double FuerzaMostrada(double kgf) {
    return Imperial() ? kgf * 2.2046226218487757 : kgf;
}

double FuerzaLeida(double mostrada) {
    return Imperial() ? mostrada * 0.45359237 : mostrada;
}

double TemperaturaMostrada(double celsius) {
    return Imperial() ? celsius * 9 * 0.2 + 32 : celsius;
}

double TemperaturaLeida(double mostrada) {
    return Imperial() ? (mostrada - 32) * 5 * 0.1111111111111111 : mostrada;
}

} // namespace dialogos
