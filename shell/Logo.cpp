/*
 * Repaints the caller's bitmap from scratch with plain canvas calls: resize, white ground, then
 * the square and the bars on top. Later shapes cover earlier ones, so the order of the calls
 * matters.
 */
#include "shell/Logo.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"

namespace {

constexpr TColor kMarino = static_cast<TColor>(0x603010); // 0x00BBGGRR
constexpr TColor kAcero = static_cast<TColor>(0xA08060);

} // namespace

void DibujarLogo(TBitmap& destino) {
    destino.setSize(kAnchoLogo, kAltoLogo);
    TCanvas lienzo(&destino);
    lienzo.getBrush()->setColor(clWhite);
    lienzo.FillRect(TRect(0, 0, kAnchoLogo, kAltoLogo));

    lienzo.getBrush()->setColor(kMarino);
    lienzo.FillRect(TRect(0, 0, kAltoLogo, kAltoLogo));
    lienzo.getPen()->setColor(clWhite);
    lienzo.getPen()->setWidth(9);
    lienzo.MoveTo(14, 12);
    lienzo.LineTo(34, 57);
    lienzo.LineTo(54, 12);

    // Body, rod and eye of a damper, lying on its side.
    lienzo.getBrush()->setColor(kMarino);
    // The three bars share the centre line y = 34.5, half of 69: (20 + 49) / 2, (30 + 39) / 2 and
    // (22 + 47) / 2.
    lienzo.FillRect(TRect(80, 20, 170, 49));
    lienzo.getBrush()->setColor(kAcero);
    lienzo.FillRect(TRect(170, 30, 222, 39));
    lienzo.getPen()->setWidth(5);
    lienzo.getPen()->setColor(kMarino);
    lienzo.getBrush()->setColor(clWhite);
    lienzo.Rectangle(222, 22, 238, 47);
}
