#pragma once
// What the machine actions show on the main window: the action status panels, the progress gauge and the
// pending trip to the lowest point. The main window lives above this folder, so it implements this and
// installs it in VentanaAccion; while it is null the actions show nothing there.

#include "platform/vcl/AnsiString.h"

class TVentanaAccion {
public:
    // PanelEstadoAccion and PanelValorAccion to empty text.
    virtual void LimpiarPanelesAccion() = 0;
    // The texts of PanelEstadoAccion (what the action does), PanelFrecVel and PanelValorAccion.
    virtual void setTextoEstadoAccion(const AnsiString& texto) = 0;
    virtual void setTextoFrecVel(const AnsiString& texto) = 0;
    virtual void setTextoValorAccion(const AnsiString& texto) = 0;
    // The gauge Progreso.
    virtual void setProgreso(int posicion) = 0;
    virtual int getProgresoMax() = 0;
    virtual void setProgresoMax(int maximo) = 0;
    // AmortToPosMinPendiente: the shock actuator must go to its lowest point before the next frequency test.
    virtual void setAmortToPosMinPendiente(bool pendiente) = 0;

protected:
    ~TVentanaAccion() = default;
};

extern TVentanaAccion* VentanaAccion;

// "label [unit]: value" in the settings' language and unit system: TextosLiterales row literal, the label
// of SistUnidades row unidad, the value (already in the display unit) with five significant digits.
AnsiString TextoMedida(int literal, int unidad, double valor);

// The traverse actions' mean velocity: every 16 samples, the magnitude of their mean on PanelFrecVel as
// "Vel [unit]: value", in inches per second with imperial units.
class TVelocidadMedia {
public:
    static constexpr int kMuestras = 16;

    void Reiniciar();
    // A sample's net velocity, mm/s.
    void Sumar(double mmps);

private:
    double Suma = 0.0; // mm/s
    int Cantidad = 0;
};
