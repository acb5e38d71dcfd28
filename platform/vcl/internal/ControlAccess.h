#pragma once
// Inside the layer only: the widget behind a control and the toolkit's input turned into the layer's terms.

#include "platform/vcl/Controls.h"

#include <Qt>

class QColor;

namespace vcl::detail {

// The dynamic property of a control's widget that points back at the control.
inline constexpr const char* kControlProperty = "vclControl";
// The control of the widget or of its nearest ancestor that has one.
TControl* ControlOf(const QWidget* widget);

struct ControlAccess {
    static QWidget* Widget(const TControl* control) { return control->widget(); }
    static QWidget* MouseWidget(const TControl* control) { return control->mouseWidget(); }
    static QWidget* ClientWidget(const TWinControl* control) { return control->clientWidget(); }
    static void MouseDown(TControl* c, TMouseButton b, TShiftState s, int x, int y) {
        c->MouseDown(b, s, x, y);
    }
    static void MouseUp(TControl* c, TMouseButton b, TShiftState s, int x, int y) { c->MouseUp(b, s, x, y); }
    static void MouseMove(TControl* c, TShiftState s, int x, int y) { c->MouseMove(s, x, y); }
    static void DblClick(TControl* c) { c->DblClick(); }
    static void Click(TControl* c) { c->Click(); }
    static bool ClicksFromMouse(const TControl* c) { return c->clicksFromMouse(); }
    static bool WantsContextPopup(const TControl* c) { return c->OnContextPopup || c->popupMenu_; }
    static void ContextPopup(TControl* c, TPoint p, bool& handled) { c->ContextPopup(p, handled); }
    static void Resized(TControl* c, int width, int height) { c->WidgetResized(width, height); }
    static void Moved(TControl* c, int left, int top) { c->WidgetMoved(left, top); }
};

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
TMouseButton ButtonOf(Qt::MouseButton button);
Qt::MouseButton QtButtonOf(TMouseButton button);
Qt::KeyboardModifiers QtModifiersOf(TShiftState shift);

} // namespace vcl::detail
