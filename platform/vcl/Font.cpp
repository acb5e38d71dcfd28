/*
 * Each setter stores its value and calls OnChange, even for an equal value; size and height zero
 * each other, so the one set last holds.
 */
#include "platform/vcl/Font.h"

void TFont::setName(const AnsiString& name) {
    name_ = name;
    Changed();
}

void TFont::setSize(int points) {
    size_ = points;
    height_ = 0;
    Changed();
}

void TFont::setHeight(int height) {
    height_ = height;
    size_ = 0;
    Changed();
}

void TFont::setStyle(TFontStyles style) {
    style_ = style;
    Changed();
}

void TFont::setColor(TColor color) {
    color_ = color;
    Changed();
}
