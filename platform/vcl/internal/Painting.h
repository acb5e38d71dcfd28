#pragma once
// Inside the layer only: colours and the pictures of image lists in the toolkit's terms.

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

namespace vcl::detail {

// 0x00BBGGRR to the toolkit; clNone is transparent, the system colours are the application palette's.
inline QColor QColorOf(TColor color) {
    if (color == clNone) return QColor(0, 0, 0, 0);
    if (color == clBtnFace) return QGuiApplication::palette().color(QPalette::Window);
    if (color == clWindow) return QGuiApplication::palette().color(QPalette::Base);
    const int c = color == clDefault ? 0 : static_cast<int>(color);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor TColorOf(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

} // namespace vcl::detail

struct TImageList::Picture {
    QImage image; // Format_ARGB32, Width x Height
};
