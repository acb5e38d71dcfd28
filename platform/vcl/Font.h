#pragma once
// The font of a control: face name, size (points, or pixels through a negative Height), bold and italic,
// and the text colour.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <functional>

enum TFontStyle { fsBold, fsItalic, fsUnderline };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles& operator<<(TFontStyle s) {
        bits_ |= 1u << s;
        return *this;
    }
    constexpr bool Contains(TFontStyle s) const { return (bits_ >> s) & 1u; }
    friend constexpr bool operator==(const TFontStyles&, const TFontStyles&) = default;

private:
    unsigned bits_ = 0;
};

class TFont : public TObject {
public:
    AnsiString getName() const { return name_; }
    void setName(const AnsiString& name);
    // Points.
    int getSize() const { return size_; }
    void setSize(int points);
    // Pixels: negative for the character height (as forms give it); 0 when the size is in points.
    int getHeight() const { return height_; }
    void setHeight(int height);
    TFontStyles getStyle() const { return style_; }
    void setStyle(TFontStyles style);
    TColor getColor() const { return color_; }
    void setColor(TColor color);

    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange) OnChange();
    }
    AnsiString name_;
    int size_ = 0;
    int height_ = 0;
    TFontStyles style_;
    TColor color_ = clDefault;
};
