/*
 * Mostrar records an edit's text and value, and Leer compares the edit's present text with that
 * record before falling back on LeerTecleado. Leer32 narrows what Leer returns, while LeerEntero
 * ignores the records.
 */
#include "setup_dialogs/ValoresMostrados.h"

#include "machine/PayloadPlaca.h"

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"

#include <cmath>

void TValoresMostrados::Mostrar(TEdit* edit, double valor, TMagnitud m) {
    Mostrar(edit, valor, TPresentacion::Numero(TPresentacion::AMostrado(valor, m)));
}

void TValoresMostrados::Mostrar(TEdit* edit, double valor, const AnsiString& texto) {
    edit->setText(texto);
    Mostrados[edit] = {texto, valor};
}

double TValoresMostrados::Leer(const TEdit* edit, TMagnitud m) const {
    const auto it = Mostrados.find(edit);
    // In imperial units 10 mm shows as 0.3937, which parsed again would give 9.99998; the
    // unchanged text returns the remembered 10 instead.
    if (it != Mostrados.end() && it->second.texto == edit->getText()) return it->second.valor;
    return LeerTecleado(edit, m);
}

double TValoresMostrados::LeerTecleado(const TEdit* edit, TMagnitud m) {
    const double v = TPresentacion::AValor(StrToFloat(edit->getText()), m);
    // A number too large to convert is no number either.
    if (!std::isfinite(v)) throw EConvertError("'" + edit->getText() + "' is out of range");
    return v;
}

float TValoresMostrados::Leer32(const TEdit* edit, TMagnitud m) const {
    return placa::Real32(Leer(edit, m));
}

int TValoresMostrados::LeerEntero(const TEdit* edit) {
    return StrToInt(edit->getText());
}
