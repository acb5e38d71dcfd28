#pragma once
// The force and analog live windows: a live measurement whose present average can become the sensor's new
// zero (Take zero: zero + average, the average then 0) or whose zero can be cleared (the average gets the
// zero back, the zero is 0). The derived window says where the zero goes (AplicarCero); a setter that
// fails is not reported and the window's zero and labels change anyway.
//
// Panel1 holds the measurement; when the sensor's calibration cannot be read, Panel_NoValidConfMaq replaces
// it with "There is no valid machine configuration" and only ButtonClose is left.

#include "platform/vcl/Panel.h"
#include "setup_dialogs/MaquinaVentana.h"
#include "setup_dialogs/VentanaMedicion.h"

class TVentanaMedicionCero : public TVentanaMedicion {
public:
    TPanel* Panel_NoValidConfMaq;
    TPanel* Panel1;
    TLabel* LabelCero;
    TButton* ButtonBorrarCero;
    TButton* ButtonTomarCero;

    void ButtonTomarCeroClick(TObject* Sender);
    void ButtonBorrarCeroClick(TObject* Sender);

    double getCero() const { return Cero; }

protected:
    TVentanaMedicionCero(TComponent* owner, int n, const AnsiString& unidad, TMagnitud magnitud);

    // Once the calibration is read: on a failed read the panel replaces Panel1; then the zero word (Literal
    // row) is taken, the buttons captioned and the zero shown.
    void Presentar(bool leido, double cero, int palabraCero);
    virtual void AplicarCero() = 0;
    void MostrarCero();

    // The active machine when the window was made, while it is still there.
    TMaquinaVentana Maquina;
    double Cero = 0;

private:
    AnsiString PalabraCero;
};
