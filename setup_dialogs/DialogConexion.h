#pragma once
// Connects one device object of the program (the active machine, the temperature module or the control box)
// to an attached USB device chosen by its serial number, or disconnects it. The object lists, opens and
// closes; the dialog shows the state and the choice, and saves nothing: the object's connection record goes
// to its file when the program ends.
//
// The list holds at most ten serial numbers of the attached devices of the object's models, in listing
// order, the object's stored serial number chosen when it is there, else the first; while connected only
// the connected serial number, and the box cannot be changed. It is filled at construction, every time it
// drops down and after every connect or disconnect. A connect or disconnect that fails shows nothing and
// leaves the state as it was.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TKelCr;
class TMaquina;
class TModuloExterno;
class TPyrlo;

// The device object as its own class: a machine connects and disconnects with its own operations, which
// also empty its analog-channel rings, and the base class has no virtual ones to reach them through.
class TDispositivoConexion {
public:
    TDispositivoConexion(TMaquina* maquina);
    TDispositivoConexion(TPyrlo* modulo);
    TDispositivoConexion(TKelCr* caja);

    // A null object is never connected and lists nothing.
    bool getConectado() const;
    void getNumSerie(char (&out)[16]) const;
    int ListarDispositivos(char (*series)[16], char (*descripciones)[64], int max) const;
    bool ConectarNumSerie(const char* serie) const;
    bool Desconectar() const;

private:
    TModuloExterno* Modulo;
    bool (*Conectar_)(TModuloExterno*, const char*);
    bool (*Desconectar_)(TModuloExterno*);
};

class TDialogConexion : public TForm {
public:
    static constexpr int MaxDispositivos = 10;

    TDialogConexion(TComponent* owner, const TDispositivoConexion& dispositivo);

    TGroupBox* GroupBoxEstConexion;
    TLabel* Label_UsbDisp;
    TComboBox* ComboBoxPuerto;
    TButton* ButtonConexion;
    TLabel* LabelEstConexion;
    TButton* ButtonClose;

    void ButtonConexionClick(TObject* Sender);
    void ComboBoxPuertoDropDown(TObject* Sender);

    bool getConectado() const { return Conectado; }

private:
    void MostrarEstado(bool conectado);
    void LlenarLista();
    AnsiString Serie(const char (&serie)[16]) const;

    TDispositivoConexion Dispositivo;
    bool Conectado = false;
    char NumSerie[16] = {};
    char Series[MaxDispositivos][16] = {};
    char Descripciones[MaxDispositivos][64] = {};
    int Cantidad = 0;
};

extern TDialogConexion* DialogConexion;
