#pragma once
// The printed report's way to the main window, the print settings dialog and the graph windows.

// Installs it for the rest of the run (the main window's first resize does).
void InstalarEnlaceImpresion();
