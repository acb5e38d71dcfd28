/*
 * Paints the program's small pictures in code and adds them to image lists. Each public function
 * hands Tira a cell count and a painter, and Tira calls the painter once per cell from left to
 * right on a shared canvas. The painter divides its x offset by the cell width to learn which
 * picture to draw, so the cell order must match the icon constants. Pen and brush settings carry
 * over from one cell to the next.
 */
#include "shell/Iconos.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kLado = 16;
// No picture may use this colour for a visible part, since AddMasked turns every pixel of it
// transparent.
constexpr TColor kFondo = clFuchsia;                    // transparent in the list
// Blue comes first in the hex value: 0xA04010 is blue A0, green 40, red 10.
constexpr TColor kAzul = static_cast<TColor>(0xA04010); // 0x00BBGGRR
constexpr TColor kVerde = static_cast<TColor>(0x00A000);
constexpr TColor kRojo = static_cast<TColor>(0x0000C8);
constexpr TColor kGris = static_cast<TColor>(0x505050);
constexpr TColor kAmarillo = static_cast<TColor>(0x00C8E8);

// Draws each picture into its cell of one strip, then adds the strip to the list.
void Tira(TImageList* lista, int cantidad, const std::function<void(TCanvas&, int)>& pintar) {
    // The list cuts the strip into images by its own image width, so that width must be 16.
    // Nothing clips a painter to its cell: drawing outside x to x + 15 would spoil a neighbour.
    TBitmap tira;
    tira.setSize(kLado * cantidad, kLado);
    TCanvas lienzo(&tira);
    lienzo.getBrush()->setColor(kFondo);
    lienzo.FillRect(TRect(0, 0, kLado * cantidad, kLado));
    for (int i = 0; i < cantidad; ++i)
        pintar(lienzo, i * kLado);
    lista->AddMasked(&tira, kFondo);
}

void Caja(TCanvas& c, int x1, int y1, int x2, int y2, TColor color) {
    c.getBrush()->setColor(color);
    c.FillRect(TRect(x1, y1, x2, y2));
}

// Sets the width on every call, so a thick line drawn earlier does not affect the next one.
void Linea(TCanvas& c, int x1, int y1, int x2, int y2, TColor color, int ancho = 1) {
    c.getPen()->setColor(color);
    c.getPen()->setWidth(ancho);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Triangulo(TCanvas& c, int x, TColor color) { // pointing right
    for (int i = 0; i < 10; ++i) {
        // alto runs 0, 1, 2, 3, 4, 4, 3, 2, 1, 0. LineTo leaves out its end point, so the rows are
        // 1, 3, 5, 7, 9 pixels long and then shrink again.
        const int alto = i < 5 ? i : 9 - i;
        Linea(c, x + 5, 3 + i, x + 6 + alto * 2, 3 + i, color);
    }
}

void Disco(TCanvas& c, int x, int y) {
    Caja(c, x, y, x + 11, y + 11, kAzul);
    Caja(c, x + 2, y + 1, x + 9, y + 5, clWhite);
    Caja(c, x + 3, y + 7, x + 8, y + 11, kGris);
}

void Flecha(TCanvas& c, int x, bool abajo, TColor color) {
    Caja(c, x + 6, 2, x + 10, 14, color);
    for (int i = 0; i < 5; ++i) {
        const int y = abajo ? 13 - i : 2 + i;
        Linea(c, x + 3 + i, y, x + 13 - i, y, color);
    }
}

void Detener(TCanvas& c, int x) {
    Caja(c, x + 3, 3, x + 13, 13, kRojo);
}

} // namespace

void DibujarIconosEnsayo(TImageList* lista) {
    Tira(lista, 7, [](TCanvas& c, int x) {
        switch (x / kLado) {
        case icAbrir:
            Caja(c, x + 1, 4, x + 15, 14, kAmarillo);
            Caja(c, x + 1, 2, x + 7, 4, kAmarillo);
            Linea(c, x + 1, 14, x + 15, 14, kGris);
            break;
        case icGuardar:
            Disco(c, x + 2, 2);
            break;
        case icGuardarTodo:
            // The rear disk goes first, so the front one, up and to the left, covers part of it.
            Disco(c, x + 4, 4);
            Disco(c, x + 1, 1);
            break;
        case icImprimir:
            Caja(c, x + 4, 1, x + 12, 7, clWhite);
            Caja(c, x + 1, 7, x + 15, 13, kGris);
            Caja(c, x + 4, 11, x + 12, 15, clWhite);
            break;
        case icConfigEns:
            Caja(c, x + 3, 1, x + 13, 15, clWhite);
            // Draws four text lines, at y = 4, 7, 10 and 13.
            for (int y = 4; y < 14; y += 3)
                Linea(c, x + 5, y, x + 11, y, kAzul);
            break;
        case icComenzarEns:
            Triangulo(c, x, kVerde);
            break;
        default:
            Detener(c, x);
            break;
        }
    });
}

void DibujarIconosAmort(TImageList* lista) {
    Tira(lista, 7, [](TCanvas& c, int x) {
        switch (x / kLado) {
        case icAmortToPosMin:
            Flecha(c, x, true, kAzul);
            Linea(c, x + 2, 15, x + 14, 15, kGris);
            break;
        case icSetVpMovAmort: // "V" of velocity
            Linea(c, x + 3, 3, x + 8, 13, kAzul, 2);
            Linea(c, x + 8, 13, x + 13, 3, kAzul, 2);
            break;
        case icRtPlotEnabled:
        case icCerarFueCicAmort:
        // Three icons share the axes and the wave. The braces keep color local, since C++ forbids
        // jumping to a later label past its initialization.
        case icClearRtPlot: {
            Linea(c, x + 1, 14, x + 15, 14, kGris);
            Linea(c, x + 1, 1, x + 1, 15, kGris);
            const TColor color = x / kLado == icClearRtPlot ? kGris : kVerde;
            // The cast drops the fraction, so the wave stays within 4 pixels of y = 8, inside the
            // cell.
            for (int i = 2; i < 15; ++i)
                c.setPixel(x + i, 8 - static_cast<int>(5 * std::sin(i * 0.7)), color);
            // Zeroing adds a red line at the wave's middle, and clearing crosses out a grey wave.
            if (x / kLado == icCerarFueCicAmort) Linea(c, x + 2, 8, x + 15, 8, kRojo);
            if (x / kLado == icClearRtPlot) Linea(c, x + 4, 4, x + 13, 13, kRojo, 2);
            break;
        }
        case icCiclarAmort:
            for (int i = 0; i < 16; ++i)
                c.setPixel(x + i, 8 - static_cast<int>(6 * std::sin(i * 0.8)), kVerde);
            // Drawn after the wave so that the triangle lies on top.
            Triangulo(c, x, kVerde);
            break;
        default:
            Detener(c, x);
            break;
        }
    });
}

// Axes and a curve whose colour and shape differ by graph id.
void DibujarIconosGraficos(TImageList* lista) {
    Tira(lista, 20, [](TCanvas& c, int x) {
        const int id = x / kLado;
        Caja(c, x + 1, 1, x + 15, 15, clWhite);
        Linea(c, x + 2, 13, x + 15, 13, kGris);
        Linea(c, x + 2, 1, x + 2, 14, kGris);
        const TColor colores[] = {kAzul, kVerde, kRojo, static_cast<TColor>(0x800080)};
        for (int i = 3; i < 15; ++i) {
            // t runs from 0 at the first column to 1 at the last.
            const double t = (i - 3) / 11.0;
            // The remainder by 3 picks the shape (sine, straight line or parabola) and the
            // remainder by 4 picks the colour and the number of sine periods. Id 5 gives 2 and 1,
            // a green parabola; id 6 gives 0 and 2, a red sine with three periods.
            const double y = id % 3 == 0 ? std::sin(t * 6.28 * (1 + id % 4)) : (id % 3 == 1 ? t : t * t);
            // Pixel y grows downward, hence the subtraction. The sine swings about row 7, and the
            // other curves climb from row 12 to row 2.
            const int py = id % 3 == 0 ? 7 - static_cast<int>(4 * y) : 12 - static_cast<int>(10 * y);
            c.setPixel(x + i, py, colores[id % 4]);
        }
    });
}

void DibujarIconosTrav(TImageList* lista) {
    Tira(lista, 6, [](TCanvas& c, int x) {
        switch (x / kLado) {
        case icBuscarCeroPosTrav: // a zero
            c.getPen()->setColor(kAzul);
            c.getPen()->setWidth(2);
            // With a clear brush the inside keeps the background colour and so turns transparent.
            // The solid style is put back because later cells fill with the same brush.
            c.getBrush()->setStyle(bsClear);
            c.Rectangle(x + 4, 2, x + 12, 14);
            c.getBrush()->setStyle(bsSolid);
            break;
        case icAbrirPanelCtrlTrav:
            Caja(c, x + 1, 2, x + 15, 14, kGris);
            Caja(c, x + 3, 4, x + 13, 12, clWhite);
            Flecha(c, x, false, kAzul);
            break;
        case icBajarTrav:
            Flecha(c, x, true, kAzul);
            break;
        case icSubirTrav:
            Flecha(c, x, false, kAzul);
            break;
        case icTravToPosAbs:
            Flecha(c, x, true, kVerde);
            Linea(c, x + 1, 15, x + 15, 15, kRojo);
            break;
        default:
            Detener(c, x);
            break;
        }
    });
}
