/*
 * Gives a cycle record its defaults, guards its fixed-width name and upgrades the version 13
 * record. Whatever writes Nombre here zeroes the whole field and keeps at most 50 characters, so
 * its last byte stays a terminator.
 */
#include "records/InfoCic.h"

#include "records/historic/InfoCic_V13.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

void TInfoCic::PorDefecto() {
    CantMuestras = 0;
    Mascara = 0;
    PeriodoMuestreo = 1.0;
    IdxVelMax = 0;
    IdxVelMin = 0;
    TiempoInicio = 0;
    Frecuencia = 1.0;
    std::memset(Nombre, 0, sizeof Nombre);
    NumPaso = 0;
    BorrarLimites();
}

void TInfoCic::BorrarLimites() {
    LimMinExp = 0;
    LimMaxExp = 0;
    LimMinComp = 0;
    LimMaxComp = 0;
}

AnsiString TInfoCic::getNombre() const {
    // Without a zero the search stops at the array's end, so a raw name gives 51 characters
    // instead of running on.
    const char* fin = std::find(std::begin(Nombre), std::end(Nombre), '\0');
    return AnsiString(Nombre, static_cast<std::size_t>(fin - Nombre));
}

void TInfoCic::setNombre(const AnsiString& nombre) {
    // Supplies the terminator: of a 60-character name 50 bytes are copied and Nombre[50] stays 0.
    std::memset(Nombre, 0, sizeof Nombre);
    std::memcpy(Nombre, nombre.data(), std::min<std::size_t>(nombre.Length(), kLargoNombre));
}

void TInfoCic::ConvertirDeV13(const TInfoCic_V13& v) {
    // One block for everything ahead of Nombre; it relies on both layouts agreeing up to that
    // field.
    std::memcpy(static_cast<void*>(this), &v, offsetof(TInfoCic_V13, Nombre));
    // At most 50 characters, as setNombre keeps them: a name filling the field without a terminator would
    // reach the charting library unterminated and make the saved file unreadable.
    const char* fin = std::find(v.Nombre, v.Nombre + kLargoNombre, '\0');
    std::fill(std::begin(Nombre), std::end(Nombre), '\0');
    std::copy(v.Nombre, fin, Nombre);
    Carrera = v.Carrera;
    NumPaso = v.NumPaso;
    IdxFila = v.IdxFila;
    CicloFila = v.CicloFila;
    CiclosFila = v.CiclosFila;
    BorrarLimites();
}
