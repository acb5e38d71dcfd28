#pragma once
// Main and popup menus. Items are components (their owner deletes them) arranged in a tree of their own;
// deleting an item deletes its sub-items. An item's shortcut works while the item is enabled, also when it
// is hidden, and is checked by the form before the focused control sees the key.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // "-" makes a separator.
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    bool getChecked() const { return checked_; }
    void setChecked(bool checked);
    bool getEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);
    TShortCut getShortCut() const { return shortCut_; }
    void setShortCut(TShortCut shortCut);
    AnsiString getHint() const { return hint_; }
    void setHint(const AnsiString& hint) { hint_ = hint; }

    TMenuItem* getParent() const { return parent_; }
    int getCount() const { return static_cast<int>(items_.size()); }
    TMenuItem* getItem(int index) const;
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out without deleting it.
    void Remove(TMenuItem* item);
    // Deletes the sub-item.
    void Delete(int index);
    void Clear();

    // Runs OnClick, as choosing the item does.
    virtual void Click();
    TNotifyEvent OnClick;

    // Inside the layer.
    QAction* action() const { return action_; }
    QMenu* menu();
    // The item or sub-item, enabled, whose shortcut this is; nullptr when none.
    TMenuItem* FindShortCut(TShortCut shortCut);

private:
    friend class TMenu;
    void UpdateText();
    void Attach(int index, TMenuItem* item);

    AnsiString caption_;
    AnsiString hint_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TShortCut shortCut_ = 0;
    TMenuItem* parent_ = nullptr;
    TMenu* rootOf_ = nullptr; // set on a menu's root item
    std::vector<TMenuItem*> items_;
    QAction* action_;
    QMenu* menu_ = nullptr;
};

class TMenu : public TComponent {
public:
    ~TMenu() override;
    // The root item: its sub-items are the menu.
    TMenuItem* getItems() const { return items_; }
    // Runs the item whose shortcut this is; false when no enabled item has it.
    bool IsShortCut(const TWMKey& key);

protected:
    explicit TMenu(TComponent* owner);
    // Shows the root's sub-items where the menu appears.
    virtual void ItemsChanged();

private:
    friend class TMenuItem;
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    // Inside the layer: the bar a form shows, and how that form hears that the menu goes.
    QMenuBar* bar() const { return bar_; }
    std::function<void()> onRelease;

protected:
    void ItemsChanged() override;

private:
    QMenuBar* bar_;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);

    // Opens at a screen point after OnPopup has run; returns at once.
    void Popup(int x, int y);
    TPoint getPopupPoint() const { return popupPoint_; }
    // Whether a right click on a control that carries the menu opens it.
    bool getAutoPopup() const { return autoPopup_; }
    void setAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    // The control the menu was last opened for.
    TComponent* getPopupComponent() const { return popupComponent_; }
    void setPopupComponent(TComponent* component) { popupComponent_ = component; }

    TNotifyEvent OnPopup;

private:
    TPoint popupPoint_{-1, -1};
    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
};
