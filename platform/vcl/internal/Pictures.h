#pragma once
// Inside the layer only: the pixels behind a graphic, for the controls and the printer that draw it.

#include "platform/vcl/Graphics.h"

#include <QImage>

struct TGraphic::Impl {
    QImage image; // Format_RGB32 or Format_ARGB32; null while empty
};
