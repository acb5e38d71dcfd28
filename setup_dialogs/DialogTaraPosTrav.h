#pragma once
// The traverse position tare of the active machine: the local zero the machine subtracts from the raw
// traverse position, typed in display units or taken from the raw position of the newest sample (which
// makes the present position read 0). OK puts it in effect for the next samples and writes the machine file.

#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/MaquinaVentana.h"
#include "setup_dialogs/ValoresMostrados.h"
#include "setup_dialogs/VentanaHerramienta.h"

class TDialogTaraPosTrav : public TVentanaHerramienta {
public:
    explicit TDialogTaraPosTrav(TComponent* owner);

    TGroupBox* GroupBoxTara;
    TLabel* LabelTara;
    TEdit* EditTara;
    TButton* ButtonGetPosAct;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonGetPosActClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
    void ButtonCancelClick(TObject* Sender);

private:
    TMaquinaVentana Maquina;
    TValoresMostrados Valores;
};

extern TDialogTaraPosTrav* DialogTaraPosTrav;
