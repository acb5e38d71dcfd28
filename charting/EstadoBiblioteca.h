#pragma once
// What the library keeps beside its factory: the main form of the first getInstance and the live points
// counted over all graphs. The main form's going ends the factory, its graphs, their windows and the picture
// list, so a later getInstance starts afresh; components the library only points at tell it when they go.

#include "charting/Tessaro.h"

class TEstadoBiblioteca {
public:
    static VekGrafFactory* Fabrica();
    // nullptr when the first getInstance had none.
    static TForm* Principal();
    // The first getInstance: remembers the form and watches it.
    static VekGrafFactory* Iniciar(TForm* principal);
    // One live point more; true, with the count back to 0, at the 2000th.
    static bool ContarMedicion();
    static void Liberar();

    // Watch components the graphs point at.
    static void VigilarVentana(TGraf* ventana);
    static void VigilarBoton(TToolButton* boton);
    static void VigilarCaja(TCheckBox* caja);
    static void VigilarImagenes(TImageList* imagenes);
};
