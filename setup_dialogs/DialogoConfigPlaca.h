#pragma once
// The pattern every dialog of the family shares: a modal form that reads one configuration group of the
// active machine (Maquinas[MaquinaActiva]) when it is built, lets the operator edit it and, on OK, parses the
// edits in one guarded step, checks its rules in order, writes the group and has the board store it.
//
// A dialog derives from it, creates its controls, reads its group and calls Presentar, which on a failed
// read hides the editing controls, disables OK and shows "There is no valid machine configuration"; the
// held values (zero) are shown all the same and Cancel always works. Its ButtonOkClick uses Interpretar,
// Regla and Concluir, in that order. Nothing reaches the board before OK.

#include "machine/Maquina.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrls.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/MensajeRegla.h"
#include "setup_dialogs/ValoresMostrados.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDialogoConfigPlaca : public TForm {
public:
    TPanel* Panel_NoValidConfMaq;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    // Maquinas[MaquinaActiva of the settings]; null when there is none.
    static TMaquina* MaquinaActiva();

    // The board model read at construction; -1 when the machine was not connected.
    int getModelo() const { return Modelo; }
    TMaquina* getMaquina() const { return Maquina; }

    virtual void ButtonOkClick(TObject* Sender) = 0;

protected:
    explicit TDialogoConfigPlaca(TComponent* owner);

    // Construction once the group is read: on a failed read 'editables' is hidden, OK disabled and the panel,
    // laid over the same place, shows its text; then the buttons are captioned.
    void Presentar(bool leido, TControl* editables);

    // The guarded parse: false, after "Invalid typed values" (or the dialog's own Mensajes row), when leer
    // met a text that is not a number (EConvertError). What leer stored before that stays stored.
    bool Interpretar(const std::function<void()>& leer, int mensaje = filas::MsgValoresInvalidos);
    // One range rule: false, after its composed message, when it does not hold.
    static bool Regla(bool cumple, const AnsiString& campo, TMensajeRegla::TRelacion relacion,
                      const AnsiString& final = AnsiString());
    // After the write: a write the connected board takes and did not get, or a failed store, shows "Check
    // the connection to the machine" and keeps the dialog open (false); else the board stored its
    // configuration (4,000 ms) and the dialog closes with OK.
    bool Concluir(bool escrito, bool placaLaToma, int disp);
    static void AvisarConexion();

    bool EsBromIII() const { return Modelo == TMaquina::ModeloBromIII; }
    static std::uint32_t Bit(const TCheckBox* casilla, std::uint32_t bit) {
        return casilla->getChecked() ? bit : 0u;
    }

    // Components, named as the design names them.
    TGroupBox* NuevoGrupo(TWinControl* padre, const char* nombre);
    TLabel* NuevaEtiqueta(TWinControl* padre, const char* nombre);
    TEdit* NuevoEdit(TWinControl* padre, const char* nombre);
    TCheckBox* NuevaCasilla(TWinControl* padre, const char* nombre);

    // Layout of a column of rows: a check box or another control alone, or a label with its edit, the
    // edits lined up right of the widest label. Placed from (x, y); the size the rows take is returned.
    struct TFila {
        TControl* control;
        TLabel* etiqueta = nullptr;
    };
    struct TTamano {
        int ancho, alto;
    };
    TTamano DisponerFilas(const std::vector<TFila>& filas, int x, int y);
    // A group box of rows alone on the form: sized to its rows, the panel over it, the buttons below.
    void DisponerGrupo(TGroupBox* grupo, const std::vector<TFila>& filas);
    // The form around an area already laid out at (Margen, Margen).
    void DisponerForm(int ancho, int alto);
    static int AnchoTexto(const AnsiString& texto);

    static constexpr int Margen = 8;

    TMaquina* Maquina;
    int Modelo;
    TValoresMostrados Valores;
};
