#pragma once
// The dispatcher's handlers of the dialog codes, the environment dialog (50), the language and unit-system
// dialogs (51, 52), the two scale dialogs (53, 54), the test configuration window (70), the about box (100),
// the import (105) and the print settings with the report (109), and of the file commands, codes 101 to 113:
// save, save-as with the written file reopened, save all, open, export, the report text, close, delete tests
// and paste, each on the current file (the file of the tree's current node). They run in the GUI thread while
// the program is idle.

class TThreadProg;

class TComandosArchivo {
public:
    static void Instalar(TThreadProg* prog);

    static void ConfigEntorno();         // 50
    static void ConfigIdioma();          // 51
    static void ConfigSistUnidades();    // 52
    static void SetEscalasGraf_EnsDin(); // 53
    static void SetEscalasGraf_EnsEst(); // 54
    static void ConfigEnsayo();          // 70
    static void AcercaDe();              // 100
    static void Guardar();               // 101
    static void GuardarComo();           // 102
    static void GuardarTodo();           // 103
    static void Abrir();                 // 104
    static void Exportar();              // 106
    static void Reportar();              // 107
    static void Cerrar();                // 108
    static void Importar();              // 105
    static void Imprimir();              // 109
    static void BorrarEnsayos();         // 110
    static void BorrarSeleccionados();   // 112
    static void Pegar();                 // 113
};
