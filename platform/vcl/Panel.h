#pragma once
// A plain container with an optional centred caption. Disabled, it blocks the input of what it holds without
// greying it.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    TPanelBevel getBevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TPanelBevel bevel);

protected:
    bool isContainer() const override { return true; }
    bool clicksFromMouse() const override { return true; }

private:
    AnsiString caption_;
    TPanelBevel bevelOuter_ = bvRaised;
};
