/*
 * Reads and checks the edits that two column-by-column sections share, and keeps their column
 * combos in step with the count. The readers convert shown units to held ones, store the value at
 * once and only then test its range. The first failure goes through Fallar, which shows the
 * message and hands back the false that the reader returns. The outputs therefore count only after
 * a true return.
 */
#include "test_dialogs/Track.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConformTrack.h"
#include "records/Entorno.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionEnsTrav.h"

#include <algorithm>

using namespace dialogos;

namespace {

constexpr int kLitVelTravMayor = 222, kLitVelTravMenor = 223, kLitVelPosInvalida = 242,
              kLitValoresInvalidos = 264;
constexpr int kLitFactorCompensacion = 317, kLitInvalida = 322, kLitMayorCero = 331, kLitMayorIgual = 332;
constexpr int kLitMenorIgual = 335, kLitPosicionFinal = 393;

} // namespace

namespace track {

void LlenarCuentas(TComboBox* combo, int n) {
    combo->getItems()->Clear();
    for (int i = 1; i <= n; ++i)
        combo->getItems()->Add(IntToStr(i));
}

int RehacerColumnas(TComboBox* cantidad, TComboBox* columna) {
    // Read before LlenarCuentas, because clearing the list drops the selection. With index 4
    // selected and three columns chosen, the clamp to 0..2 selects index 2.
    const int antes = columna->getItemIndex();
    // With nothing selected the index is -1; raising the count to 1 keeps the clamp range below
    // valid.
    const int n = std::max(1, cantidad->getItemIndex() + 1);
    LlenarCuentas(columna, n);
    columna->setDropDownCount(n);
    columna->setItemIndex(std::clamp(antes, 0, n - 1));
    return columna->getItemIndex();
}

bool Fallar(const AnsiString& mensaje) {
    ShowMessage(Enmarcado(mensaje));
    return false;
}

bool LeerFactor(TEdit* edit, double& factor) {
    double v = 0;
    if (!TryStrToFloat(edit->getText(), v)) return Fallar(Literal(kLitValoresInvalidos));
    factor = v * 0.01;
    if (factor < 0)
        return Fallar(Format("\"%s\" %s 0%%", Literal(kLitFactorCompensacion), Literal(kLitMayorIgual)));
    if (factor > 1)
        return Fallar(Format("\"%s\" %s 100%%", Literal(kLitFactorCompensacion), Literal(kLitMenorIgual)));
    return true;
}

bool LeerPosicionamiento(TEdit* velocidad, TEdit* posicionFinal, TConformTrack& bloque) {
    const TConfigEntorno& e = Entorno->Config;
    auto limite = [](int literal, double mmPorSegundo) {
        return Fallar(Format("%s %s %s", Literal(literal), Numero(LongitudMostrada(mmPorSegundo)),
                             Unidad(kUnidadVelocidad)));
    };
    double v = 0;
    if (!TryStrToFloat(velocidad->getText(), v)) return Fallar(Literal(kLitVelPosInvalida));
    // Converted first, because the limits are in held units; limite converts the one that was
    // passed back for the message.
    bloque.VelPosicionamiento = LongitudLeida(v);
    if (bloque.VelPosicionamiento < e.VelMinTrav) return limite(kLitVelTravMayor, e.VelMinTrav);
    if (bloque.VelPosicionamiento > e.VelMaxTrav) return limite(kLitVelTravMenor, e.VelMaxTrav);

    if (!TryStrToFloat(posicionFinal->getText(), v))
        return Fallar(Format("\"%s\" %s", Literal(kLitPosicionFinal), Literal(kLitInvalida)));
    bloque.PosicionFinal = LongitudLeida(v);
    if (bloque.PosicionFinal < 0)
        return Fallar(Format("\"%s\" %s", Literal(kLitPosicionFinal), Literal(kLitMayorCero)));
    return true;
}

void RegresoEnsTrav(TDialogConfigEnsayo& dialogo, TObject* sender) {
    // The cast gives null when the section is absent or of another class, and the call is then
    // skipped.
    if (auto* estatico = dynamic_cast<TSeccionEnsTrav*>(dialogo.SeccionEnsTrav.get()))
        estatico->CheckBoxEnsTravRegresoMouseUp(sender);
}

} // namespace track
