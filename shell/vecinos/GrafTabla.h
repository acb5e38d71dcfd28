#pragma once
// Stand-in for the data-table graph window, with the call of the main window's closing. Replaced by the
// charts' table window when it joins; until then the window does not exist and the pointer stays null.

class TGrafTabla {
public:
    // Copies the column widths into the settings record.
    void GuardarAnchoColumnas();
};

extern TGrafTabla* GrafTabla;
