#pragma once
// What a test's main window leaves behind when it was never closed, or only partly: the service threads, the
// test configuration window and the tool windows, the open files, devices and settings, then the window and
// the objects of its first resize, in the order the closing deletes them.

#include "charts/AdaptadorGraficosAccion.h"
#include "charts/AdaptadorGraficosCiclo.h"
#include "charts/Graficos.h"
#include "charts/Impresion.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/CopyData.h"
#include "records/Entorno.h"
#include "setup_dialogs/VentanaHerramienta.h"
#include "shell/Form1.h"
#include "shell/GeneradorMaquinaActiva.h"
#include "shell/ThreadProg.h"
#include "test_dialogs/DialogConfigEnsayo.h"

inline void LiberarPrograma(TForm1*& form) {
    delete ThreadComu;
    ThreadComu = nullptr;
    delete ThreadProg;
    ThreadProg = nullptr;
    delete DialogConfigEnsayo;
    TVentanaHerramienta::BorrarTodas();
    if (form)
        for (TTreeNode* n = form->TreeView->getItems()->getFirstNode(); n;) {
            auto* archivo = static_cast<TArchivo*>(n->getData());
            n = n->getNextSibling();
            if (archivo != ArchivoDefault) delete archivo;
        }
    delete ArchivoDefault;
    ArchivoDefault = nullptr;
    delete ControlExterno;
    ControlExterno = nullptr;
    delete ModuloTemp;
    ModuloTemp = nullptr;
    TGeneradorMaquinaActiva::Retirar();
    for (TMaquina*& m : Maquinas) {
        delete m;
        m = nullptr;
    }
    TAdaptadorGraficosAccion::Retirar();
    TAdaptadorGraficosCiclo::Retirar();
    if (Graficos) Graficos->DestruirVentanas();
    delete Entorno;
    Entorno = nullptr;
    delete form;
    form = nullptr;
    delete Graficos;
    Graficos = nullptr;
    delete CopyData;
    CopyData = nullptr;
    delete Impresion;
    Impresion = nullptr;
}
