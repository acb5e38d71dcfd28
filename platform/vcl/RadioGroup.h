#pragma once
// A framed group of radio buttons built from a list of texts, laid out in columns (the first column filled
// top to bottom, then the next). ItemIndex is the checked item, -1 for none; OnClick fires whenever it
// changes, chosen by the user or set in code, as in the original library. The buttons are its controls, in
// item order. Disabled, the group blocks input without greying its buttons.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"

#include <memory>
#include <vector>

class TRadioButton;

class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // Changing the items rebuilds the buttons and leaves none checked.
    TStrings* getItems() const { return items_.get(); }
    int getColumns() const { return columns_; }
    // At least 1.
    void setColumns(int columns);
    int getItemIndex() const { return itemIndex_; }
    // An index outside the items checks none (-1).
    void setItemIndex(int index);

protected:
    bool isContainer() const override { return true; }
    void ApplyBounds() override;

private:
    void Rebuild();
    void Place();

    std::unique_ptr<TStrings> items_;
    std::vector<TRadioButton*> buttons_;
    AnsiString caption_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool setting_ = false;
};
