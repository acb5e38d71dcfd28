/*
 * Picks texts and unit labels from tables that store two entries per row, and converts numbers
 * between held and shown units. The settings are consulted at every call, so a value shown under
 * one unit system must be read back under the same one.
 */
#include "setup_dialogs/Presentacion.h"

#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

int TPresentacion::Idioma() {
    // Column 1 is Spanish and also serves a missing settings object and any language number other
    // than 0.
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

bool TPresentacion::Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

const AnsiString& TPresentacion::Literal(int fila) {
    // The two languages of a row are neighbours: row 330 is entry 660 or 661. The row is not range
    // checked here.
    return TextosLiterales[2 * fila + Idioma()];
}

const AnsiString& TPresentacion::Mensaje(int fila) {
    return Mensajes[2 * fila + Idioma()];
}

const AnsiString& TPresentacion::Texto(int fila) {
    return Textos[2 * fila + Idioma()];
}

const AnsiString& TPresentacion::Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

AnsiString TPresentacion::Etiqueta(const AnsiString& nombre) {
    return nombre + ":";
}

AnsiString TPresentacion::Etiqueta(const AnsiString& nombre, const AnsiString& unidad) {
    return nombre + " [" + unidad + "]:";
}

AnsiString TPresentacion::Numero(double mostrado) {
    return FloatToStrF(mostrado, ffGeneral, 5, 0);
}

double TPresentacion::AMostrado(double valor, TMagnitud m) {
    switch (m) {
    case TMagnitud::Longitud:
        return Imperial() ? valor * PulgadasPorMm : valor;
    case TMagnitud::Fuerza:
        return Imperial() ? valor * LbfPorKgf : valor;
    case TMagnitud::Porcentaje:
        return valor * 100.0;
    case TMagnitud::Temperatura:
        // The factor 9/5 is written as 9 * 0.2: 100 degrees C gives 180 + 32 = 212.
        return Imperial() ? valor * 9 * 0.2 + 32 : valor;
    case TMagnitud::Pura:
        break;
    }
    return valor;
}

double TPresentacion::AValor(double mostrado, TMagnitud m) {
    switch (m) {
    case TMagnitud::Longitud:
        return Imperial() ? mostrado * MmPorPulgada : mostrado;
    case TMagnitud::Fuerza:
        return Imperial() ? mostrado * KgfPorLbf : mostrado;
    case TMagnitud::Porcentaje:
        return mostrado * 0.01;
    case TMagnitud::Temperatura:
        return Imperial() ? (mostrado - 32) * 5 * (1.0 / 9) : mostrado;
    case TMagnitud::Pura:
        break;
    }
    return mostrado;
}
