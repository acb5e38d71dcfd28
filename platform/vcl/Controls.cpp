/*
 * Ties a control to the Qt widget it owns and keeps the two in step. An event filter on the widget
 * turns resizes, moves and mouse input into calls to the control's virtual methods, which raise
 * the handlers through vcl::Dispatch. The other way round, setters store the field first and then
 * push it to the widget. The settingBounds_ and aligning_ flags stop one direction from feeding
 * back into the other. A parent lists its children without owning them, and lays out the aligned
 * ones again when one joins, leaves or changes.
 */
#include "platform/vcl/Controls.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/InputGate.h"
#include "platform/vcl/internal/Painting.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace vcl::detail {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s << ssShift;
    if (modifiers & Qt::ControlModifier) s << ssCtrl;
    if (modifiers & Qt::AltModifier) s << ssAlt;
    if (buttons & Qt::LeftButton) s << ssLeft;
    if (buttons & Qt::RightButton) s << ssRight;
    if (buttons & Qt::MiddleButton) s << ssMiddle;
    return s;
}

// A mouse move carries Qt::NoButton, which falls to the default and becomes mbLeft; the move path
// ignores that value.
TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

Qt::MouseButton QtButtonOf(TMouseButton button) {
    switch (button) {
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

// Climbs from an inner widget, such as a viewport, to the nearest one that carries a control's
// address. A control being destroyed has cleared its property, so the search passes over it to the
// control around it.
TControl* ControlOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant v = widget->property(kControlProperty);
        if (v.isValid()) return reinterpret_cast<TControl*>(v.value<quintptr>());
    }
    return nullptr;
}

Qt::KeyboardModifiers QtModifiersOf(TShiftState shift) {
    Qt::KeyboardModifiers m;
    if (shift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

} // namespace vcl::detail

namespace {

using vcl::detail::ControlAccess;

// Size changes of the widget, and the mouse of controls that take it as it comes.
class ControlHook : public QObject {
public:
    // The widget is the hook's QObject parent, so the hook is deleted along with it and needs no
    // other owner.
    ControlHook(TControl* control, QWidget* widget) : QObject(widget), control_(control), widget_(widget) {
        widget->installEventFilter(this);
    }

    // Runs before the widget sees the event. Returning false lets the widget handle it too;
    // returning true withholds it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_) return false;
        switch (event->type()) {
        case QEvent::Resize: {
            // Not the event's size: when the window manager resized a window twice before we read the first
            // notice, the toolkit hands that notice on with its old size while the widget already has the
            // last one, and the later notice never comes.
            const QSize size = widget_->size();
            ControlAccess::Resized(control_, size.width(), size.height());
            break;
        }
        case QEvent::Move: {
            const QPoint pos = static_cast<QMoveEvent*>(event)->pos();
            ControlAccess::Moved(control_, pos.x(), pos.y());
            break;
        }
        case QEvent::MouseButtonRelease:
            // A button clicks on the release before its OnMouseUp, which then sees the new state.
            if (routeMouse && qobject_cast<QAbstractButton*>(widget_)) {
                // The click handler may delete the control and with it the widget and this hook,
                // its child. The QPointer then reads null, and no member may be used after that.
                const QPointer<QWidget> alive(widget_);
                // Calling event() directly skips the event filters, so this hook is not entered
                // again. The cast is needed because event() is public in QObject but protected in
                // QWidget. As the button has now had its release, the branch returns true to avoid
                // a second one.
                static_cast<QObject*>(widget_)->event(event);
                if (alive) Mouse(static_cast<QMouseEvent*>(event));
                return true;
            }
            if (routeMouse) Mouse(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (routeMouse) Mouse(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::ContextMenu:
            // The mouse's menu comes with the release of the right button; the keyboard's comes here.
            if (routeMouse && ControlAccess::WantsContextPopup(control_)) {
                if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
                    bool handled = false;
                    ControlAccess::ContextPopup(control_, TPoint(-1, -1), handled);
                }
                // Also taken for a menu asked for by mouse, so that the widget does not open a
                // menu of its own beside the control's.
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

    // While false, mouse and context menu events go to the widget without reaching the control;
    // resizes and moves are still reported.
    bool routeMouse = true;

private:
    void Mouse(QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        // Qt's buttons() is the state after the event: a left press includes ssLeft, while the
        // left release no longer does.
        const TShiftState shift = vcl::detail::ShiftOf(e->modifiers(), e->buttons());
        const TMouseButton button = vcl::detail::ButtonOf(e->button());
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            ControlAccess::MouseDown(control_, button, shift, p.x(), p.y());
            break;
        case QEvent::MouseButtonRelease:
            ControlAccess::MouseUp(control_, button, shift, p.x(), p.y());
            // Dragging off the widget before letting go cancels the click. For a widget 100 pixels
            // wide, a release at x = 99 clicks and one at x = 100 does not.
            if (button == mbLeft && ControlAccess::ClicksFromMouse(control_) && widget_->rect().contains(p))
                ControlAccess::Click(control_);
            if (button == mbRight && ControlAccess::WantsContextPopup(control_)) {
                bool handled = false;
                ControlAccess::ContextPopup(control_, TPoint(p.x(), p.y()), handled);
            }
            break;
        // Qt sends this in place of the second press, so a double click raises DblClick without
        // another MouseDown; its release still arrives as a MouseUp.
        case QEvent::MouseButtonDblClick:
            ControlAccess::DblClick(control_);
            break;
        default:
            ControlAccess::MouseMove(control_, shift, p.x(), p.y());
            break;
        }
    }

    TControl* control_;
    QWidget* widget_;
};

} // namespace

// ---- TControl ----

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    vcl::detail::EnsureApplication();
    new ControlHook(this, widget_);
    // Stored as a TControl address, the type ControlOf casts it back to; storing a derived pointer
    // instead could give a different address.
    widget_->setProperty(vcl::detail::kControlProperty,
                         QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    const QSize size = widget_->size();
    width_ = size.width();
    height_ = size.height();
}

TControl::~TControl() {
    // Cleared first, so that ControlOf cannot return this half-destroyed control during the steps
    // below.
    widget_->setProperty(vcl::detail::kControlProperty, QVariant());
    if (parent_) {
        auto& list = parent_->controls_;
        // Must leave the list before the parent aligns, or the layout would place a control that
        // is being destroyed.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_->AlignControls();
    }
    delete widget_;
}

void TControl::setParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_->AlignControls();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        // QWidget::setParent hides the widget, so visible_ has to be applied again afterwards. The
        // bounds go first so that it appears in its place. In the branch without a parent the
        // widget simply stays hidden.
        widget_->setParent(parent_->clientWidget());
        ApplyBounds();
        widget_->setVisible(visible_);
        parent_->AlignControls();
    } else {
        widget_->setParent(nullptr);
    }
}

// Negative sizes become 0. For an aligned control the parent has the last word: an only child with
// alTop given (10, 40, 50, 30) in a client area 200 wide ends at (0, 0, 200, 30). The requested
// position still matters, since it decides the order among controls of the same alignment.
void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ApplyBounds();
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::ApplyBounds() {
    // Qt can deliver the resize and move events from inside these calls. The flag keeps
    // WidgetResized and WidgetMoved from overwriting the requested bounds with what the widget
    // made of them, for instance after applying its minimum size.
    settingBounds_ = true;
    // A window without a parent gets only its size here; left_ and top_ are not pushed to it.
    if (widget_->isWindow() && parent_ == nullptr)
        widget_->resize(width_, height_);
    else
        widget_->setGeometry(left_, top_, width_, height_);
    settingBounds_ = false;
}

// The toolkit resized the widget (a window resized by the user, a layout): the control follows.
void TControl::WidgetResized(int width, int height) {
    if (!settingBounds_) {
        width_ = width;
        height_ = height;
    }
    // Done even when the resize came from ApplyBounds. This is how a layout spreads downwards: a
    // parent sizes a container, whose resize event then lays out the container's own children.
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->AlignControls();
    Resize();
}

void TControl::WidgetMoved(int left, int top) {
    if (settingBounds_) return;
    left_ = left;
    top_ = top;
}

int TControl::getClientWidth() const {
    return width_;
}

int TControl::getClientHeight() const {
    return height_;
}

void TControl::setAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::setVisible(bool visible) {
    visible_ = visible;
    // Without a parent only the flag is kept, because showing a parentless widget would open it as
    // a separate window. setParent applies the flag later.
    if (parent_) {
        widget_->setVisible(visible);
        // The layout skips hidden controls, so the others take up the space of one that hides and
        // give it back when it returns.
        if (align_ != alNone) parent_->AlignControls();
    }
}

bool TControl::getShowing() const {
    if (!visible_) return false;
    // Climbs through the parents' flags; at the top the widget itself is asked, so a control
    // outside any shown window gives false.
    return parent_ ? parent_->getShowing() : widget_->isVisible();
}

void TControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    ApplyEnabled();
}

void TControl::ApplyEnabled() {
    widget_->setEnabled(enabled_);
}

namespace {
// A hint "short|long" shows its short part.
QString ShortHint(const AnsiString& hint) {
    // Positions count from 1, and 0 means no bar. "Open|Opens a file" has its bar at 5, so
    // characters 1 to 4 give "Open". A leading bar gives an empty text and thus no tooltip.
    const int bar = hint.Pos("|");
    return QString::fromUtf8(bar > 0 ? hint.SubString(1, bar - 1).ToUtf8() : hint.ToUtf8());
}
} // namespace

void TControl::setHint(const AnsiString& hint) {
    hint_ = hint;
    widget_->setToolTip(showHint_ ? ShortHint(hint_) : QString());
}

void TControl::setShowHint(bool show) {
    showHint_ = show;
    widget_->setToolTip(showHint_ ? ShortHint(hint_) : QString());
}

void TControl::setCursor(TCursor cursor) {
    cursor_ = cursor;
    if (cursor == crDefault) {
        widget_->unsetCursor();
        return;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor) {
    case crCross:
        shape = Qt::CrossCursor;
        break;
    case crIBeam:
        shape = Qt::IBeamCursor;
        break;
    case crSizeNS:
        shape = Qt::SizeVerCursor;
        break;
    case crSizeWE:
        shape = Qt::SizeHorCursor;
        break;
    case crHourGlass:
        shape = Qt::WaitCursor;
        break;
    case crHandPoint:
        shape = Qt::PointingHandCursor;
        break;
    default:
        break;
    }
    widget_->setCursor(shape);
}

void TControl::Invalidate() {
    widget_->update();
}

// Paints before returning, whereas Invalidate queues a paint that Qt can merge with others
// pending.
void TControl::Repaint() {
    widget_->repaint();
}

TPoint TControl::ClientToScreen(const TPoint& point) const {
    const QPoint p = widget_->mapToGlobal(QPoint(point.X, point.Y));
    return {p.x(), p.y()};
}

TPoint TControl::ScreenToClient(const TPoint& point) const {
    const QPoint p = widget_->mapFromGlobal(QPoint(point.X, point.Y));
    return {p.x(), p.y()};
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) vcl::Dispatch([&] { OnMouseDown(this, button, shift, x, y); });
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) vcl::Dispatch([&] { OnMouseUp(this, button, shift, x, y); });
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) vcl::Dispatch([&] { OnMouseMove(this, shift, x, y); });
}

void TControl::Click() {
    if (OnClick) vcl::Dispatch([&] { OnClick(this); });
}

void TControl::DblClick() {
    if (OnDblClick) vcl::Dispatch([&] { OnDblClick(this); });
}

void TControl::ContextPopup(TPoint mousePos, bool& handled) {
    // The next line reads handled, and the lambda captures by reference, so this relies on
    // Dispatch having run the handler when it returns.
    if (OnContextPopup) vcl::Dispatch([&] { OnContextPopup(this, mousePos, handled); });
    if (handled || popupMenu_ == nullptr || !popupMenu_->getAutoPopup()) return;
    // The keyboard's (-1, -1) is a marker and not a place: the menu then opens at the control's
    // top left corner.
    const TPoint at = mousePos == TPoint(-1, -1) ? ClientToScreen(TPoint(0, 0)) : ClientToScreen(mousePos);
    popupMenu_->setPopupComponent(this);
    popupMenu_->Popup(at.X, at.Y);
}

// Created on first use from the widget's current font and owned by the control. OnChange is
// attached only after the fields are filled, so merely asking for the font does not write it back
// to the widget.
TFont* TControl::getFont() {
    if (!font_) {
        font_ = std::make_unique<TFont>();
        const QFont f = widget_->font();
        font_->setName(AnsiString::FromUtf8(f.family().toStdString()));
        // Qt gives -1 as the point size of a font set in pixels; 8 stands in for it.
        font_->setSize(f.pointSize() > 0 ? f.pointSize() : 8);
        font_->OnChange = [this] {
            QFont f = widget_->font();
            if (!font_->getName().IsEmpty()) f.setFamily(QString::fromUtf8(font_->getName().ToUtf8()));
            // A height other than 0 wins over the size, and its sign is dropped: -11 and 11 both
            // give 11 pixels.
            if (font_->getHeight() != 0)
                f.setPixelSize(font_->getHeight() < 0 ? -font_->getHeight() : font_->getHeight());
            else if (font_->getSize() > 0)
                f.setPointSize(font_->getSize());
            f.setBold(font_->getStyle().Contains(fsBold));
            f.setItalic(font_->getStyle().Contains(fsItalic));
            f.setUnderline(font_->getStyle().Contains(fsUnderline));
            widget_->setFont(f);
            // clDefault leaves the palette alone. Otherwise both roles are set, because labels
            // draw with WindowText and edit fields with Text.
            if (font_->getColor() != clDefault) {
                QPalette p = widget_->palette();
                p.setColor(QPalette::WindowText, vcl::detail::QColorOf(font_->getColor()));
                p.setColor(QPalette::Text, vcl::detail::QColorOf(font_->getColor()));
                widget_->setPalette(p);
            }
        };
    }
    return font_.get();
}

void TControl::setColor(TColor color) {
    color_ = color;
    ApplyColor();
}

void TControl::ApplyColor() {
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, vcl::detail::QColorOf(color_));
    widget_->setPalette(p);
    // Without this a child widget may leave its background unpainted, and the parent's would show
    // through instead of color_.
    widget_->setAutoFillBackground(true);
}

void TControl::Resize() {
    if (OnResize) vcl::Dispatch([&] { OnResize(this); });
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner, QWidget* widget)
    : TControl(owner, widget), tabStop_((widget->focusPolicy() & Qt::TabFocus) != 0),
      focusPolicy_(widget->focusPolicy()) {}

// Children outlive their parent until their owner deletes them: take their widgets out first, so that they
// are not deleted with this one.
TWinControl::~TWinControl() {
    // Lifted here while the widget still exists; the base destructor deletes it.
    vcl::detail::InputGate::Instance().SetBlocked(widget(), false);
    for (TControl* child : controls_) {
        // A child deleted later must not reach into this parent's list from its own destructor.
        child->parent_ = nullptr;
        child->widget_->setParent(nullptr);
    }
    controls_.clear();
}

void TWinControl::ApplyEnabled() {
    // QWidget::setEnabled(false) would disable and grey the child widgets as well, so a container
    // goes through the gate.
    if (isContainer())
        vcl::detail::InputGate::Instance().SetBlocked(widget(), !getEnabled());
    else
        TControl::ApplyEnabled();
}

TControl* TWinControl::getControl(int index) const {
    return index >= 0 && index < getControlCount() ? controls_[static_cast<std::size_t>(index)] : nullptr;
}

void TWinControl::SetFocus() {
    widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::setTabStop(bool tabStop) {
    tabStop_ = tabStop;
    // Starts from the policy the widget was built with, so switching off and on again loses
    // nothing: StrongFocus becomes ClickFocus and then StrongFocus again. A widget built with
    // NoFocus gets StrongFocus as a tab stop and returns to NoFocus.
    const auto own = static_cast<Qt::FocusPolicy>(focusPolicy_);
    if (tabStop)
        widget()->setFocusPolicy(own == Qt::NoFocus ? Qt::StrongFocus : own);
    else
        widget()->setFocusPolicy((own & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
}

bool TWinControl::Focused() const {
    return widget()->hasFocus();
}

// Nor inside a disabled container, nor in a window that a modal window shown after it blocks, as with the
// original library.
bool TWinControl::CanFocus() const {
    return getShowing() && getEnabled() && !vcl::detail::InputGate::Instance().IsBlocked(widget());
}

void TWinControl::AlignControls() {
    // Placing a child can run its OnResize handler, which may change bounds and ask for another
    // layout. Such a nested request is dropped, not postponed.
    if (aligning_) return;
    aligning_ = true;
    // The space still free, cut down as children are placed. In a 200 by 100 area, a top bar 20
    // high gets (0, 0, 200, 20), a left panel 50 wide gets (0, 20, 50, 80), and the client control
    // gets (50, 20, 150, 80), each as left, top, width, height.
    TRect r(0, 0, getClientWidth(), getClientHeight());
    auto placeAll = [&](TAlign kind) {
        // Sorting a copy leaves controls_, and so the indexes of getControl, in the order of
        // insertion.
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == kind && c->visible_) list.push_back(c);
        // Same-aligned controls keep their order of position, as the user arranged them.
        std::stable_sort(list.begin(), list.end(), [kind](const TControl* a, const TControl* b) {
            switch (kind) {
            case alTop:
                return a->top_ < b->top_;
            case alBottom:
                // Bottom and right controls are placed from the edge inwards, so the furthest goes
                // first. In a height of 100, bars 20 high at 60 and 80 keep their places;
                // ascending order would swap them at each layout.
                return a->top_ > b->top_;
            case alLeft:
                return a->left_ < b->left_;
            case alRight:
                return a->left_ > b->left_;
            default:
                return false;
            }
        });
        for (TControl* c : list) {
            switch (kind) {
            case alTop:
                c->left_ = r.Left, c->top_ = r.Top, c->width_ = r.Width();
                r.Top += c->height_;
                break;
            case alBottom:
                c->left_ = r.Left, c->top_ = r.Bottom - c->height_, c->width_ = r.Width();
                r.Bottom -= c->height_;
                break;
            case alLeft:
                // Bars can use up more than there is: two of 30 in a height of 50 leave -10, which
                // becomes 0.
                c->left_ = r.Left, c->top_ = r.Top, c->height_ = std::max(0, r.Height());
                r.Left += c->width_;
                break;
            case alRight:
                c->left_ = r.Right - c->width_, c->top_ = r.Top, c->height_ = std::max(0, r.Height());
                r.Right -= c->width_;
                break;
            default:
                // The free space is not reduced, so several client controls get the same area and
                // overlap.
                c->left_ = r.Left, c->top_ = r.Top;
                c->width_ = std::max(0, r.Width()), c->height_ = std::max(0, r.Height());
                break;
            }
            // The fields were written directly because SetBounds would ask this parent to align
            // again.
            c->ApplyBounds();
        }
    };
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient})
        placeAll(kind);
    // Still under the aligning_ flag, so an override that moves aligned children here does not
    // start another layout.
    AlignedRest(r);
    aligning_ = false;
}
