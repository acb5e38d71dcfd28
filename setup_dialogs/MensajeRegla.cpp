/*
 * Builds each message by plain concatenation: a Campo text and a Final ending go into Componer,
 * which adds the quotes and the relation phrase and passes the result to Enmarcado for the
 * padding. Phrases are looked up in the settings' language at each call, so nothing is kept
 * between calls.
 */
#include "setup_dialogs/MensajeRegla.h"

#include "platform/vcl/SysUtils.h"
#include "setup_dialogs/Presentacion.h"

namespace {

const char* const kMarco = "          ";

const AnsiString& L(int fila) {
    return TPresentacion::Literal(fila);
}

} // namespace

AnsiString TMensajeRegla::Campo(int nombre) {
    return L(nombre);
}

AnsiString TMensajeRegla::Campo(int grupo, int nombre) {
    return L(grupo) + " - " + L(nombre);
}

AnsiString TMensajeRegla::Campo(int grupo, int nombre, int subgrupo) {
    return L(grupo) + " - " + L(nombre) + " (" + L(subgrupo) + ")";
}

AnsiString TMensajeRegla::FinalEntero(int cota) {
    return " " + IntToStr(cota);
}

AnsiString TMensajeRegla::FinalCota(double mostrada, const AnsiString& unidad) {
    AnsiString s = " " + TPresentacion::Numero(mostrada);
    if (!unidad.IsEmpty()) s += " " + unidad;
    return s;
}

AnsiString TMensajeRegla::FinalPorciento() {
    return " 100%";
}

AnsiString TMensajeRegla::FinalCampo(const AnsiString& campo) {
    return " \"" + campo + "\"";
}

AnsiString TMensajeRegla::Componer(const AnsiString& campo, TRelacion relacion, const AnsiString& final) {
    // The enumerator's value is itself the row number, so Menor looks up row 334 directly.
    return Enmarcado(("\"" + campo + "\" ") + L(relacion) + final);
}

AnsiString TMensajeRegla::Enmarcado(const AnsiString& texto) {
    return kMarco + texto + kMarco;
}
