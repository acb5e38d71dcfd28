#pragma once
// A list of texts the user highlights one or, with MultiSelect, several of (Ctrl and Shift clicks, as the
// original library's extended selection). Each item may carry an integer of the program's beside its text.
// An item keeps its highlight while other items are added or deleted.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"
#include "platform/vcl/Types.h"

#include <memory>

class QListWidget;

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* getItems() const { return items_.get(); }
    int getCount() const { return items_->getCount(); }
    // The item with its integer; the integer stays with the text while the list changes.
    int AddItem(const AnsiString& text, int data);
    int getItemData(int index) const;
    void Clear() { items_->Clear(); }

    bool getMultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool multiSelect);
    // Highlighted items; false for an index out of range.
    bool getSelected(int index) const;
    void setSelected(int index, bool selected);
    int getSelCount() const;
    // The item with the focus (the only highlighted one without MultiSelect); -1 when none.
    int getItemIndex() const;
    void setItemIndex(int index);
    // Where item index is drawn, in client pixels; empty when it is out of range.
    TRect ItemRect(int index) const;

protected:
    QWidget* mouseWidget() const override;

private:
    void Reload();
    QListWidget* list_;
    std::unique_ptr<TStrings> items_;
    bool multiSelect_ = false;
};
