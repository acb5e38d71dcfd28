/*
 * Connects the report code to the windows it needs through one adapter object, which looks up the
 * global pointers at each call, so dialogs may come and go between calls.
 */
#include "shell/EnlaceImpresion.h"

#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "shell/DialogConfigImpresion.h"
#include "shell/Form1.h"

namespace {

class TEnlaceImpresionPrograma : public TEnlaceImpresion {
public:
    // Without a main window the answer is false, the same as a cancelled dialog.
    bool EjecutarPrintDialog() override { return Form1 && Form1->PrintDialog->Execute(); }
    TImage* getImageLogoCorvane() override {
        return DialogConfigImpresion ? DialogConfigImpresion->ImageLogoCorvane : nullptr;
    }
    TImage* getImageLogoCliente() override {
        return DialogConfigImpresion ? DialogConfigImpresion->ImageLogoCliente : nullptr;
    }
    TMemo* getMemoTextoCliente() override {
        return DialogConfigImpresion ? DialogConfigImpresion->MemoTextoCliente : nullptr;
    }
    TTreeView* getTreeView() override { return Form1 ? Form1->TreeView : nullptr; }
    TForm* getVentanaGrafico(int id) override {
        // An id of -1 or kCantVentanasGraficos gives null.
        return id >= 0 && id < kCantVentanasGraficos ? VentanasGraficos[id] : nullptr;
    }
};

} // namespace

void InstalarEnlaceImpresion() {
    // Static, so the global pointer stays valid after return.
    static TEnlaceImpresionPrograma enlace;
    EnlaceImpresion = &enlace;
}
