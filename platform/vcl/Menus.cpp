/*
 * Builds menus from a tree of TMenuItem objects, each owning one QAction that the toolkit's menus
 * and bar merely show. Attach and Remove keep the tree and the display in step: below an ordinary
 * item the action goes into that item's QMenu, while a change directly below a menu's hidden root
 * calls ItemsChanged, which fills the bar or the popup again. Choosing an item and pressing its
 * shortcut both end in Click.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/PopupRecord.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

} // namespace

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    vcl::detail::EnsureApplication();
    action_ = new QAction();
    // Chosen from a menu, the item runs once the menu has closed, as the toolkit's own loop unwinds.
    QObject::connect(
        action_, &QAction::triggered, action_, [this] { Click(); }, Qt::QueuedConnection);
}

TMenuItem::~TMenuItem() {
    while (!items_.empty())
        delete items_.back(); // each one leaves this item
    // Leaving the parent comes before the action is deleted, as Remove still takes that action out
    // of the parent's menu.
    if (parent_) parent_->Remove(this);
    delete menu_;
    delete action_;
}

void TMenuItem::UpdateText() {
    action_->setSeparator(caption_ == "-");
    QString text = QStr(caption_);
    // Text after a tab is shown as the shortcut column: "Copy" with Ctrl+C becomes "Copy\tCtrl+C".
    // The action gets no shortcut of its own; keys are matched by FindShortCut.
    if (shortCut_ != 0) text += QLatin1Char('\t') + QStr(ShortCutToText(shortCut_));
    action_->setText(text);
}

void TMenuItem::setCaption(const AnsiString& caption) {
    caption_ = caption;
    UpdateText();
}

void TMenuItem::setChecked(bool checked) {
    checked_ = checked;
    // Qt ignores setChecked on an action that is not checkable, so this comes first. Once checked,
    // an item stays checkable after it is unchecked.
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
}

void TMenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

void TMenuItem::setVisible(bool visible) {
    visible_ = visible;
    action_->setVisible(visible);
}

void TMenuItem::setShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    UpdateText();
}

TMenuItem* TMenuItem::getItem(int index) const {
    return index >= 0 && index < getCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Made on first need, because an action with a menu opens it instead of being chosen; an item
// without children must have none.
QMenu* TMenuItem::menu() {
    if (menu_ == nullptr) {
        menu_ = new QMenu();
        action_->setMenu(menu_);
    }
    return menu_;
}

void TMenuItem::Add(TMenuItem* item) {
    Attach(getCount(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An index past either end is pulled in: 9 among three items adds at the end, -1 at the front.
    Attach(std::clamp(index, 0, getCount()), item);
}

void TMenuItem::Attach(int index, TMenuItem* item) {
    if (item == nullptr || item == this) return;
    // An item has one parent at a time, so adding it elsewhere moves it.
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.insert(items_.begin() + index, item);
    if (rootOf_ == nullptr) {
        // The item is already in the list, so its follower is at index + 1. Inserted at 1 among
        // three, it goes before the action now at 2; the last one gets nullptr, which appends.
        QAction* before =
            index + 1 < getCount() ? items_[static_cast<std::size_t>(index + 1)]->action_ : nullptr;
        menu()->insertAction(before, item->action_);
    } else {
        rootOf_->ItemsChanged();
    }
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    // This only takes the action out of the menu; the item still owns it and can be added again.
    if (menu_) menu_->removeAction(item->action_);
    if (rootOf_) rootOf_->ItemsChanged();
}

void TMenuItem::Delete(int index) {
    // The item's destructor takes it out of items_, so nothing is erased here. Clear relies on the
    // same to finish its loop.
    if (TMenuItem* item = getItem(index)) delete item;
}

void TMenuItem::Clear() {
    while (!items_.empty())
        delete items_.back();
}

void TMenuItem::Click() {
    if (OnClick) vcl::Dispatch([&] { OnClick(this); });
}

// Searches depth first, in menu order, and returns the first match. A disabled item does not
// match, but the items below it are still searched.
TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    for (TMenuItem* item : items_) {
        if (item->shortCut_ == shortCut && item->enabled_) return item;
        if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

// ---- TMenu ----

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    items_->rootOf_ = this;
}

TMenu::~TMenu() {
    items_->rootOf_ = nullptr; // no more updates of the bar while the items go
    delete items_;
}

void TMenu::ItemsChanged() {
    QMenu* menu = items_->menu();
    menu->clear(); // the actions belong to their items
    for (int i = 0; i < items_->getCount(); ++i)
        menu->addAction(items_->getItem(i)->action());
}

bool TMenu::IsShortCut(const TWMKey& key) {
    // The key is packed the way items store theirs: C (0x43) with Ctrl gives 0x4043. Other
    // modifiers make another value, so Ctrl+Shift+C does not match.
    TMenuItem* item = items_->FindShortCut(ShortCut(key.CharCode, key.Shift));
    if (item == nullptr) return false;
    item->Click();
    return true;
}

// ---- TMainMenu ----

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner), bar_(new QMenuBar()) {}

TMainMenu::~TMainMenu() {
    // Called while the bar still exists, so that whoever set it can let go of the bar first.
    if (onRelease) onRelease();
    delete bar_;
}

// Shows the root's children side by side in the bar, in place of the root's own QMenu that the
// base class fills.
void TMainMenu::ItemsChanged() {
    bar_->clear();
    TMenuItem* root = getItems();
    for (int i = 0; i < root->getCount(); ++i)
        bar_->addAction(root->getItem(i)->action());
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    // Runs before the menu is shown, with popupPoint_ already set, so that a handler can still
    // change the items the user is about to see.
    if (OnPopup) vcl::Dispatch([&] { OnPopup(this); });
    vcl::detail::RecordPopup(this);
    // Returns at once without waiting for a choice; the chosen item's Click comes later through
    // the event loop.
    getItems()->menu()->popup(QPoint(x, y));
}
