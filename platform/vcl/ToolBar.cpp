/*
 * Puts Qt tool buttons and other controls in a row on a frame. Most state lives in plain fields,
 * and TToolButton::UpdateLook pushes it to the QToolButton in one pass, reading pictures, flatness
 * and hint settings from the parent bar. A change on the bar, or in its image list through the
 * change link, runs Refresh, which repeats that pass for its buttons. Changes of size, style or
 * visibility go to AlignControls, which places the visible controls from left to right.
 */
#include "platform/vcl/ToolBar.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Painting.h"

#include <QFrame>
#include <QPixmap>
#include <QToolButton>

namespace {

QToolButton* Tool(QWidget* w) {
    return static_cast<QToolButton*>(w);
}

constexpr int kSeparatorWidth = 8;

} // namespace

// ---- TToolButton ----

TToolButton::TToolButton(TComponent* owner) : TControl(owner, new QToolButton()) {
    Tool(widget())->setAutoRaise(true);
    QObject::connect(Tool(widget()), &QToolButton::clicked, widget(), [this] { Click(); });
    SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::bar() const {
    return dynamic_cast<TToolBar*>(getParent());
}

// The parent must be set before UpdateLook, since bar() finds the tool bar through it.
void TToolButton::setParent(TWinControl* parent) {
    TControl::setParent(parent);
    UpdateLook();
}

void TToolButton::setStyle(TToolButtonStyle style) {
    style_ = style;
    UpdateLook();
    if (TToolBar* b = bar()) b->AlignControls();
}

void TToolButton::setImageIndex(int index) {
    imageIndex_ = index;
    UpdateLook();
}

void TToolButton::setDown(bool down) {
    down_ = down;
    UpdateLook();
}

void TToolButton::setCaption(const AnsiString& caption) {
    caption_ = caption;
    UpdateLook();
}

void TToolButton::setEnabled(bool enabled) {
    TControl::setEnabled(enabled);
    UpdateLook();
}

void TToolButton::setHint(const AnsiString& hint) {
    TControl::setHint(hint);
    UpdateLook();
}

void TToolButton::setVisible(bool visible) {
    TControl::setVisible(visible);
    if (TToolBar* b = bar()) b->AlignControls();
}

// For a check button, setDown ends in setChecked(down_), which brings Qt's own toggle from the
// click in line with down_. It emits no clicked signal, so Click is not entered again.
void TToolButton::Click() {
    if (style_ == tbsSeparator || style_ == tbsDivider) return;
    if (style_ == tbsCheck) setDown(!down_);
    TControl::Click();
}

void TToolButton::UpdateLook() {
    QToolButton* b = Tool(widget());
    const bool separator = style_ == tbsSeparator || style_ == tbsDivider;
    b->setEnabled(getEnabled() && !separator);
    b->setCheckable(true); // shows Down; clicks are handled above
    b->setChecked(down_);
    b->setAutoRaise(!bar() || bar()->getFlat());
    b->setText(QString::fromUtf8(caption_.ToUtf8()));
    const TToolBar* owner = bar();
    const bool hints = owner ? owner->getShowHint() || getShowHint() : getShowHint();
    const AnsiString hint = getHint();
    // Only the part before the bar becomes the tool tip: in "Open|Opens a file" Pos gives 5 and
    // SubString(1, 4) gives "Open". A hint that starts with the bar gives an empty tip.
    const int cut = hint.Pos("|");
    b->setToolTip(hints ? QString::fromUtf8((cut > 0 ? hint.SubString(1, cut - 1) : hint).ToUtf8())
                        : QString());
    QIcon icon;
    if (!separator && owner && owner->getImages())
        if (const auto* p = owner->getImages()->picture(imageIndex_))
            icon = QIcon(QPixmap::fromImage(p->image));
    b->setIcon(icon);
    b->setToolButtonStyle(icon.isNull() && !caption_.IsEmpty() ? Qt::ToolButtonTextOnly
                                                               : Qt::ToolButtonIconOnly);
    // A widget without a parent would open as a window of its own, so it stays hidden until it has
    // one. Separators are hidden too and show as a gap.
    b->setVisible(getVisible() && !separator && getParent() != nullptr);
}

// ---- TToolBar ----

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, new QFrame()) {
    imagesLink_.OnChange = [this] { Refresh(); };
    // Drops the pointer before the refresh, so that no button asks the released list for a
    // picture.
    imagesLink_.OnRelease = [this] {
        images_ = nullptr;
        Refresh();
    };
    SetBounds(0, 0, 150, 29);
}

void TToolBar::setImages(TImageList* images) {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = images;
    if (images_) images_->RegisterChanges(&imagesLink_);
    Refresh();
}

void TToolBar::setShowHint(bool show) {
    showHint_ = show;
    Refresh();
}

void TToolBar::setFlat(bool flat) {
    flat_ = flat;
    Refresh();
}

void TToolBar::setButtonWidth(int width) {
    buttonWidth_ = width;
    AlignControls();
}

void TToolBar::setButtonHeight(int height) {
    buttonHeight_ = height;
    AlignControls();
}

void TToolBar::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AlignControls();
}

int TToolBar::getButtonCount() const {
    int n = 0;
    for (int i = 0; i < getControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(getControl(i))) ++n;
    return n;
}

// Counts buttons only: index goes down just when the control is a button. A negative or too large
// index gives nullptr.
TToolButton* TToolBar::getButtons(int index) const {
    for (int i = 0; i < getControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(getControl(i)); b && index-- == 0) return b;
    return nullptr;
}

void TToolBar::Refresh() {
    for (int i = 0; i < getControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(getControl(i))) b->UpdateLook();
}

// Buttons get the bar's button size, separators their own width, other controls keep theirs.
void TToolBar::AlignControls() {
    int x = 0;
    for (int i = 0; i < getControlCount(); ++i) {
        TControl* c = getControl(i);
        // Asks the control, not the Qt widget: a separator's widget is hidden, yet it must still
        // take its 8 pixels.
        if (!c->getVisible()) continue;
        if (auto* b = dynamic_cast<TToolButton*>(c)) {
            const bool separator = b->getStyle() == tbsSeparator || b->getStyle() == tbsDivider;
            b->SetBounds(x, 0, separator ? kSeparatorWidth : buttonWidth_, buttonHeight_);
        } else {
            // Centres other controls on the button height: 16 high in 22 gives y = 3, while a
            // taller one starts at 0.
            c->SetBounds(x, std::max(0, (buttonHeight_ - c->getHeight()) / 2), c->getWidth(), c->getHeight());
        }
        x += c->getWidth();
    }
    if (autoSize_ && x != getWidth()) SetBounds(getLeft(), getTop(), x, getHeight());
}
