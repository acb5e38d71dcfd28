#pragma once
// What the force and analog calibration dialogs share: a factor (gain) and a zero (the offset negated, in
// display units) read from the board when the dialog is built, validated by both Measure and OK (the factor
// must be greater than zero), tried on the board by Measure together with the dialog's live window, written
// and stored by OK, and undone by any other close (the device reloads its stored configuration, trial or
// not).
//
// The live window Measure opened writes the zero it took into Edit_Cero when it closes; OK first closes it
// when it is still shown, so that zero is what OK stores, and a close without OK closes it before the
// reload, so it cannot try offsets on the board once nothing undoes them. A write or store the board takes
// and did not get shows "Check the connection to the machine" and keeps the dialog open (on a Kel II or a
// Brom II that is also the block still incomplete after a trial: a second OK goes once the board's replies
// are in); a write the board does not take stays silent.

#include "setup_dialogs/DialogoConfigPlaca.h"
#include "setup_dialogs/VentanaMedicionCero.h"

class TDialogoCalibracion : public TDialogoConfigPlaca {
public:
    TPanel* Panel_NoValidConf; // the family's panel under its calibration name
    TGroupBox* GroupBox1;
    TLabel* Label_Cero;
    TEdit* Edit_Cero;

    void ButtonOkClick(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The zero a live window took: the offset it tried last, shown negated.
    void MostrarOffset(double offset);

    double getFactor() const { return Factor; }
    double getOffset() const { return Offset; }

protected:
    struct TNombres {
        const char* etiquetaFactor;
        const char* factor;
        const char* medir;
    };
    // magnitud: how the zero shows; unidad its label.
    TDialogoCalibracion(TComponent* owner, const TNombres& nombres, TMagnitud magnitud,
                        const AnsiString& unidad);

    // The calibration read (or not): held, shown, the panel on a failed read.
    void Presentar(bool leido, double factor, double offset);
    void Medir();

    // The trial and the write: Factor and Offset to the device; whether they were sent.
    virtual bool Aplicar() = 0;
    // The connected board takes the write.
    virtual bool PlacaLaToma() const = 0;
    virtual int Disp() const = 0;
    // The live window, opened through the tool-window life cycle and kept in its pointer.
    virtual TVentanaMedicionCero* AbrirVentana() = 0;
    // What that pointer holds now.
    virtual TVentanaMedicionCero* VentanaActual() const = 0;

    TLabel* EtiquetaFactor;
    TEdit* EditFactor;
    TButton* BotonMedir;
    double Factor = 0;
    double Offset = 0;

private:
    bool Validar();
    void CerrarVentana();

    const TMagnitud Magnitud;
    TVentanaMedicionCero* Ventana = nullptr; // the one this dialog opened
};
