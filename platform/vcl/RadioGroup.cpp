#include "platform/vcl/RadioGroup.h"

#include "platform/vcl/StdCtrls.h"

#include <QGroupBox>

#include <algorithm>

namespace {

constexpr int kMargen = 8;  // left, right and bottom
constexpr int kArriba = 18; // below the caption

} // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner, new QGroupBox()), items_(new TStrings()) {
    SetBounds(0, 0, 185, 105);
    items_->OnChange = [this] { Rebuild(); };
}

TRadioGroup::~TRadioGroup() {
    items_->OnChange = nullptr;
}

void TRadioGroup::setCaption(const AnsiString& caption) {
    caption_ = caption;
    static_cast<QGroupBox*>(widget())->setTitle(QString::fromUtf8(caption.ToUtf8()));
}

void TRadioGroup::setColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    Place();
}

void TRadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) index = -1;
    if (index == itemIndex_) return;
    setting_ = true;
    if (index >= 0)
        buttons_[static_cast<std::size_t>(index)]->setChecked(true); // unchecks the others
    else
        for (TRadioButton* b : buttons_)
            b->setChecked(false);
    setting_ = false;
    itemIndex_ = index;
    Click();
}

void TRadioGroup::Rebuild() {
    for (TRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    itemIndex_ = -1;
    for (int i = 0; i < items_->getCount(); ++i) {
        auto* b = new TRadioButton(this);
        b->setCaption(items_->getString(i));
        b->setParent(this);
        // A button becomes checked: by the user, or by setItemIndex, which clicks once itself.
        b->OnClick = [this, i](TObject*) {
            if (setting_) return;
            itemIndex_ = i;
            Click();
        };
        buttons_.push_back(b);
    }
    Place();
}

// As the original library places them: column-major, as many rows as the fullest column needs, each
// button a cell of equal size below the caption.
void TRadioGroup::Place() {
    const int n = static_cast<int>(buttons_.size());
    if (n == 0) return;
    const int rows = (n + columns_ - 1) / columns_;
    const int width = std::max(0, (getWidth() - 2 * kMargen) / columns_);
    const int height = std::max(0, (getHeight() - kArriba - kMargen) / rows);
    for (int i = 0; i < n; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetBounds(kMargen + (i / rows) * width,
                                                         kArriba + (i % rows) * height, width, height);
}

void TRadioGroup::ApplyBounds() {
    TWinControl::ApplyBounds();
    Place();
}
