#pragma once
// Stand-in for the printed report, created on the main window's first resize. Replaced by the charts'
// report object when it joins.

class TImpresion {
public:
    TImpresion() = default;
};

extern TImpresion* Impresion;
