#pragma once
// The colour chooser. Execute shows it modally and returns true with Color set to the colour the user chose;
// a cancelled dialog leaves Color as it was. Under test the responder answers it.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner);

    // The colour the dialog starts with, and after OK the one chosen.
    TColor getColor() const { return color_; }
    void setColor(TColor color) { color_ = color; }

    bool Execute();

private:
    TColor color_ = clBlack;
};
