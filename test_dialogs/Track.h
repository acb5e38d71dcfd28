#pragma once
// What the customized-curve and frequency-and-stroke sections share: both edit block C, one column (one
// machine) at a time, with the same column combos, positioning and compensation-factor checks.

#include "platform/vcl/AnsiString.h"

class TComboBox;
class TDialogConfigEnsayo;
class TEdit;
class TObject;
struct TConformTrack;

namespace track {

// Fills a combo with "1" to "n".
void LlenarCuentas(TComboBox* combo, int n);
// The column list for the count chosen in cantidad: "1" to n, n entries shown, the selection kept or lowered
// to the last column. Returns the column selected.
int RehacerColumnas(TComboBox* cantidad, TComboBox* columna);

// Shows the message, framed, and returns false.
bool Fallar(const AnsiString& mensaje);
// The column's compensation factor from its edit in percent: "Invalid values" for a text that is no number,
// the range messages outside 0..100 %.
bool LeerFactor(TEdit* edit, double& factor);
// The positioning velocity within the traverse's limits and a final position not below 0.
bool LeerPosicionamiento(TEdit* velocidad, TEdit* posicionFinal, TConformTrack& bloque);

// The static section's return handler, which the return and analog-sensor boxes of both sections carry.
void RegresoEnsTrav(TDialogConfigEnsayo& dialogo, TObject* sender);

} // namespace track
