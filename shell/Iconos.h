#pragma once
// The tool-button pictures of the main window, drawn in code: 16 x 16, in the order the buttons take them
// from their bar's image list.

class TImageList;

// The index of each picture in its list.
enum TIconoEnsayo { icAbrir, icGuardar, icGuardarTodo, icImprimir, icConfigEns, icComenzarEns, icDetenerEns };
enum TIconoAmort {
    icAmortToPosMin,
    icSetVpMovAmort,
    icRtPlotEnabled,
    icCerarFueCicAmort,
    icClearRtPlot,
    icCiclarAmort,
    icDetenerAmort
};
enum TIconoTrav {
    icBuscarCeroPosTrav,
    icAbrirPanelCtrlTrav,
    icBajarTrav,
    icSubirTrav,
    icTravToPosAbs,
    icDetenerTrav
};

void DibujarIconosEnsayo(TImageList* lista);
void DibujarIconosAmort(TImageList* lista);
// One picture per graph id, 0 to 19.
void DibujarIconosGraficos(TImageList* lista);
void DibujarIconosTrav(TImageList* lista);
