#pragma once
// The main window's tree of open files, as the file, test and cycle objects keep their nodes in it. The shell
// implements it and installs it in VistaArchivos; while none is installed the objects make no nodes.

#include "platform/vcl/Graphics.h"

class TImageList;
class TTreeNode;
class TTreeView;

// Pictures of ImageListEnsayos: seven fixed ones, then one colour square per file, test and cycle node.
constexpr int kImagenBaseIcono = 0;     // drawn over to make a colour square
constexpr int kEstadoArchivo = 1;       // state picture of every file node
constexpr int kEstadoArchivoActual = 2; // state picture of the current file's node
constexpr int kEstadoRechazado = 3;     // state picture of a rejected test
constexpr int kCantImagenesFijas = 7;

class TVistaArchivos {
public:
    virtual TTreeView* getTreeView() = 0;
    virtual TImageList* getImageListEnsayos() = 0;
    // The top-level node of the current file, nullptr when nothing is selected.
    virtual TTreeNode* getNodoArchivoActual() = 0;
    // Deletes picture indice and lets every open file lower the picture indexes above it
    // (TArchivo::CorregirIndicesIconos).
    virtual void BorrarImagenListaEnsayos(int indice) = 0;

protected:
    ~TVistaArchivos() = default;
};

extern TVistaArchivos* VistaArchivos;

// A copy of the base picture with a filled square in the colour, added to ImageListEnsayos: its index, or -1
// without a view or a base picture.
int AgregarIconoColor(TColor color);
// Redraws the square of picture indice in the colour, in place.
void PintarIconoColor(int indice, TColor color);
