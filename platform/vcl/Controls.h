#pragma once
// Visual controls: TControl (position, alignment, visibility, the control's own Enabled flag, hints, mouse
// events) and TWinControl, which holds child controls and lays out the aligned ones.
//
// A control is a component: its owner deletes it. Its parent is the control it is shown in; a parent that
// goes first leaves its children without a parent (hidden) until their owner deletes them.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TFont;
class TPopupMenu;
class TWinControl;

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Mouse pointer shapes over a control, with the original library's values; crDefault takes the parent's.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of keys and buttons held down: TShiftState() << ssCtrl, shift.Contains(ssShift).
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState& operator<<(TShiftStateItem item) {
        bits_ |= 1u << item;
        return *this;
    }
    constexpr TShiftState& operator>>(TShiftStateItem item) {
        bits_ &= ~(1u << item);
        return *this;
    }
    constexpr bool Contains(TShiftStateItem item) const { return (bits_ >> item) & 1u; }
    constexpr bool Empty() const { return bits_ == 0; }
    friend constexpr bool operator==(const TShiftState&, const TShiftState&) = default;

private:
    unsigned bits_ = 0;
};

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// MousePos in client pixels, (-1, -1) when asked from the keyboard. Set Handled to keep the automatic menu.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

namespace vcl::detail {
struct ControlAccess;
}

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* getParent() const { return parent_; }
    // Shows the control inside parent (nullptr takes it out, hidden).
    virtual void setParent(TWinControl* parent);

    int getLeft() const { return left_; }
    int getTop() const { return top_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void setLeft(int left) { SetBounds(left, top_, width_, height_); }
    void setTop(int top) { SetBounds(left_, top, width_, height_); }
    void setWidth(int width) { SetBounds(left_, top_, width, height_); }
    void setHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);
    // The area inside the control's frame, from (0, 0).
    virtual int getClientWidth() const;
    virtual int getClientHeight() const;

    TAlign getAlign() const { return align_; }
    void setAlign(TAlign align);

    bool getVisible() const { return visible_; }
    virtual void setVisible(bool visible);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    // Visible here and in every parent up to a shown window.
    bool getShowing() const;

    // The control's own flag: a disabled control takes no input. How it looks follows the flag of this
    // control alone, never its parents'.
    bool getEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    AnsiString getHint() const { return hint_; }
    virtual void setHint(const AnsiString& hint);
    bool getShowHint() const { return showHint_; }
    void setShowHint(bool show);

    // Opened by a right click when the menu pops up on its own and OnContextPopup left it alone.
    TPopupMenu* getPopupMenu() const { return popupMenu_; }
    void setPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    TFont* getFont();
    // The background: clBtnFace, edits and memos clWindow.
    TColor getColor() const { return color_; }
    void setColor(TColor color);

    TCursor getCursor() const { return cursor_; }
    // A shape the layer does not know shows the arrow.
    void setCursor(TCursor cursor);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }

    TPoint ClientToScreen(const TPoint& point) const;
    TPoint ScreenToClient(const TPoint& point) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnResize;

protected:
    // Takes the widget; it goes with the control.
    TControl(TComponent* owner, QWidget* widget);

    QWidget* widget() const { return widget_; }
    // Where mouse events arrive (the viewport of a scrolled control).
    virtual QWidget* mouseWidget() const { return widget_; }

    // Each runs its event through vcl::Dispatch.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void ContextPopup(TPoint mousePos, bool& handled);
    virtual void Resize();
    // A left press and release on the control is its click (controls without a click of their own).
    virtual bool clicksFromMouse() const { return false; }

    // Applies the own Enabled flag to the widget; containers override it to block input without greying.
    virtual void ApplyEnabled();
    // Paints the background in Color; controls whose text area is the toolkit's base colour override it.
    virtual void ApplyColor();
    // The class's own default, applied to nothing.
    void setColorFlag(TColor color) { color_ = color; }
    virtual void ApplyBounds();
    void setVisibleFlag(bool visible) { visible_ = visible; }
    // The toolkit moved or resized the window: the fields follow without laying anything out.
    void setBoundsFlags(int left, int top, int width, int height) {
        left_ = left, top_ = top, width_ = width, height_ = height;
    }
    bool settingBounds() const { return settingBounds_; }

    // The toolkit resized or moved the widget.
    virtual void WidgetResized(int width, int height);
    virtual void WidgetMoved(int left, int top);

private:
    friend class TWinControl;
    friend struct vcl::detail::ControlAccess;

    QWidget* widget_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    bool settingBounds_ = false;
    AnsiString hint_;
    int tag_ = 0;
    TCursor cursor_ = crDefault;
    TColor color_ = clBtnFace;
    TPopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<TFont> font_;
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    int getControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* getControl(int index) const;

    void SetFocus();
    bool Focused() const;
    // The Tab key stops at the control; one that is not a tab stop still takes the focus from a click.
    bool getTabStop() const { return tabStop_; }
    void setTabStop(bool tabStop);
    // Showing and enabled, inside no disabled container, in a window that no modal window shown after it
    // (a message box, a modal form) blocks.
    bool CanFocus() const;

    // Lays the aligned children out in the client area: top ones first, then bottom, left, right, and the
    // client one in the space left; controls of one kind keep the order of their positions.
    virtual void AlignControls();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Key is a virtual key code; setting it to 0 keeps the key from the control.
    std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    // For containers: a disabled one drops the input of everything inside without greying it.
    void ApplyEnabled() override;
    virtual bool isContainer() const { return false; }
    // The space the aligned children left, in client pixels.
    virtual void AlignedRest(const TRect&) {}
    // The widget children are placed in.
    virtual QWidget* clientWidget() const { return widget(); }

private:
    friend class TControl;
    friend struct vcl::detail::ControlAccess;
    std::vector<TControl*> controls_;
    bool aligning_ = false;
    bool tabStop_ = false;
    int focusPolicy_ = 0; // the widget's own, as built
};
