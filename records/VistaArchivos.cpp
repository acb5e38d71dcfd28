/*
 * Makes and recolours square icons in the installed view's image list. Both functions copy a
 * picture out, paint the square on the copy and put it back, as a new entry or over the old one.
 */
#include "records/VistaArchivos.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImgList.h"

TVistaArchivos* VistaArchivos = nullptr;

namespace {

// The colour square covers x 2..9, y 6..14 of the 16 x 16 picture.
void PintarCuadro(TBitmap& imagen, TColor color) {
    TCanvas canvas(&imagen);
    canvas.getPen()->setStyle(psSolid);
    canvas.getPen()->setColor(color);
    canvas.getBrush()->setStyle(bsSolid);
    canvas.getBrush()->setColor(color);
    // Right and bottom edges are exclusive: 10 and 15 paint up to x 9, y 14.
    canvas.Rectangle(2, 6, 10, 15);
}

} // namespace

int AgregarIconoColor(TColor color) {
    TImageList* lista = VistaArchivos ? VistaArchivos->getImageListEnsayos() : nullptr;
    if (!lista) return -1;
    TBitmap imagen;
    if (!lista->GetBitmap(kImagenBaseIcono, &imagen)) return -1;
    PintarCuadro(imagen, color);
    return lista->Add(&imagen, nullptr);
}

void PintarIconoColor(int indice, TColor color) {
    TImageList* lista = VistaArchivos ? VistaArchivos->getImageListEnsayos() : nullptr;
    if (!lista || indice < 0) return;
    TBitmap imagen;
    if (!lista->GetBitmap(indice, &imagen)) return;
    PintarCuadro(imagen, color);
    // Replacing keeps the index, so nodes that refer to it stay valid.
    lista->Replace(indice, &imagen, nullptr);
}
