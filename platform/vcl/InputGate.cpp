/*
 * Filters the events of the whole application, swallowing input meant for blocked widgets and
 * offering other key presses to keyRouter. Containers are blocked by a plain on/off set, top-level
 * windows by a count, so that nested blocks of a window can overlap. Both are keyed by widget
 * pointer, and an entry goes when its widget is destroyed. BlockShownWindows returns the list that
 * UnblockWindows must later be given to undo it.
 */
#include "platform/vcl/internal/InputGate.h"

#include "platform/vcl/internal/Gui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vcl::detail {

InputGate& InputGate::Instance() {
    static InputGate* gate = nullptr;
    if (gate == nullptr) {
        // The application has to exist before the filter can be installed on qApp.
        EnsureApplication();
        gate = new InputGate();
        qApp->installEventFilter(gate);
    }
    return *gate;
}

InputGate::InputGate() = default;

void InputGate::Forget(QObject* object) {
    // When destroyed is emitted the QWidget part is already gone, so the pointer serves only as a
    // key and must not be dereferenced.
    const auto* w = static_cast<const QWidget*>(object);
    containers_.erase(w);
    windows_.erase(w);
}

void InputGate::SetBlocked(QWidget* container, bool blocked) {
    if (blocked) {
        // Blocking twice counts once, so a single call with false frees the container.
        if (containers_.insert(container).second)
            connect(container, &QObject::destroyed, this, [this](QObject* o) { Forget(o); });
    } else {
        containers_.erase(container);
    }
}

void InputGate::BlockWindow(QWidget* window) {
    // Two blocks make the count 2, and one unblock leaves 1, still blocked.
    if (windows_[window]++ == 0)
        connect(window, &QObject::destroyed, this, [this](QObject* o) { Forget(o); });
}

void InputGate::UnblockWindow(QWidget* window) {
    auto it = windows_.find(window);
    // The entry is erased at zero because IsBlocked takes mere presence in the map as blocked.
    if (it != windows_.end() && --it->second <= 0) windows_.erase(it);
}

bool InputGate::IsBlocked(const QWidget* widget) const {
    if (widget == nullptr) return false;
    if (!windows_.empty() && windows_.count(widget->window()) > 0) return true;
    // A widget is blocked when it or any parent up the chain is a blocked container.
    for (const QWidget* w = widget; w && !containers_.empty(); w = w->parentWidget())
        if (containers_.count(w) > 0) return true;
    return false;
}

std::vector<QPointer<QWidget>> InputGate::BlockShownWindows() {
    std::vector<QPointer<QWidget>> blocked;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isEnabled()) {
            BlockWindow(w);
            blocked.emplace_back(w);
        }
    return blocked;
}

void InputGate::UnblockWindows(const std::vector<QPointer<QWidget>>& windows) {
    for (const QPointer<QWidget>& w : windows)
        if (w) UnblockWindow(w);
}

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    // An application filter also sees objects that are not widgets; these pass through.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    // FocusIn is no input event, so it is handled apart. If the search comes round the chain
    // without a match, focus stays where it is.
    if (type == QEvent::FocusIn && !containers_.empty() && IsBlocked(widget)) {
        // Focus moves on to the next control that takes input.
        for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
             next = next->nextInFocusChain())
            if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
                !IsBlocked(next)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        return false;
    }
    if (!IsInput(type)) return false;
    if (IsBlocked(widget)) return true;
    if (type == QEvent::KeyPress && keyRouter) {
        // Qt offers an unaccepted key press to the parent as the same event object. Seeing it
        // again on an ancestor of the last receiver means it was routed already, so keyRouter is
        // not asked twice.
        if (event == lastKey_ && lastReceiver_ && lastReceiver_ != widget &&
            widget->isAncestorOf(lastReceiver_))
            return false;
        lastKey_ = event;
        lastReceiver_ = widget;
        return keyRouter(widget, static_cast<QKeyEvent*>(event));
    }
    return false;
}

} // namespace vcl::detail
