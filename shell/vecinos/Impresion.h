#pragma once
// Stand-in for the printed report, created on the main window's first resize. Replaced by the charts'
// report object when it joins; until then printing only counts its calls.

class TImpresion {
public:
    TImpresion() = default;
    // The report of the files and tests selected in the tree, taking its pictures and customer text from the
    // print settings dialog, which must exist while it runs.
    void Imprimir();

    int Llamadas = 0;
    int LlamadasConDialogo = 0; // of those, the ones that found the print settings dialog
};

extern TImpresion* Impresion;
