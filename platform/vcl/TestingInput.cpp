/*
 * Turns test calls into Qt mouse and key events and sends them straight to a control's widget.
 * Events go through QApplication::sendEvent, so the program's handlers have run by the time a call
 * returns. The cell helpers are built from the mouse and key ones, and further helpers read back
 * what a control shows. Popup menus are noted by RecordPopup in two variables that tests read and
 * reset.
 */
#include "platform/vcl/TestingInput.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/FormWidget.h"
#include "platform/vcl/internal/InputGate.h"
#include "platform/vcl/internal/KeyMap.h"
#include "platform/vcl/internal/Pictures.h"
#include "platform/vcl/internal/PopupRecord.h"
#include "platform/vcl/internal/TreeWidget.h"

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {
TPopupMenu* gLastPopup = nullptr;
int gPopups = 0;
} // namespace

namespace vcl::detail {

// Keeps the bare pointer without taking ownership.
void RecordPopup(TPopupMenu* menu) {
    gLastPopup = menu;
    ++gPopups;
}

} // namespace vcl::detail

namespace vcl::testing {

namespace {

using vcl::detail::ControlAccess;

// The coordinates are local to the widget MouseWidget returns. Qt's list of held buttons describes
// the state after the event, so a press includes its own button and a release reports none.
// sendEvent does not take ownership, which lets the event live on the stack.
void SendMouse(TControl* control, QEvent::Type type, TMouseButton button, TShiftState shift, int x, int y) {
    QWidget* target = ControlAccess::MouseWidget(control);
    const QPointF local(x, y);
    const QPointF global = target->mapToGlobal(local);
    const Qt::MouseButton qtButton = vcl::detail::QtButtonOf(button);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(qtButton) : Qt::NoButton;
    QMouseEvent event(type, local, global, qtButton, held, vcl::detail::QtModifiersOf(shift));
    QApplication::sendEvent(target, &event);
}

} // namespace

void MousePress(TControl* control, TMouseButton button, TShiftState shift, int x, int y) {
    SendMouse(control, QEvent::MouseButtonPress, button, shift, x, y);
}

void MouseRelease(TControl* control, TMouseButton button, TShiftState shift, int x, int y) {
    SendMouse(control, QEvent::MouseButtonRelease, button, shift, x, y);
}

// A move is caused by no button, so the button argument is NoButton and those in shift go into the
// held set. That is why SendMouse does not serve here.
void MouseMove(TControl* control, TShiftState shift, int x, int y) {
    QWidget* target = ControlAccess::MouseWidget(control);
    const QPointF local(x, y);
    Qt::MouseButtons held;
    if (shift.Contains(ssLeft)) held |= Qt::LeftButton;
    if (shift.Contains(ssRight)) held |= Qt::RightButton;
    if (shift.Contains(ssMiddle)) held |= Qt::MiddleButton;
    QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, held,
                      vcl::detail::QtModifiersOf(shift));
    QApplication::sendEvent(target, &event);
}

void MouseClick(TControl* control, TMouseButton button, TShiftState shift, int x, int y) {
    MousePress(control, button, shift, x, y);
    MouseRelease(control, button, shift, x, y);
}

TPopupMenu* LastPopup() {
    return gLastPopup;
}

int PopupCount() {
    return gPopups;
}

void ResetPopups() {
    gLastPopup = nullptr;
    gPopups = 0;
}

// The target is chosen once, so the release reaches the same widget even if the press moved the
// focus. Qt carries the typed character beside the key code, so it is worked out here: 'A' (65)
// without Shift becomes 65 + 32 = 97, 'a'. Letters with Ctrl or Alt, and digits with anything in
// shift, carry no text.
void PressKey(TControl* control, WORD key, TShiftState shift) {
    QWidget* target = ControlAccess::Widget(control);
    if (auto* form = dynamic_cast<TForm*>(control)) {
        QWidget* focus = vcl::detail::FormAccess::Widget(form)->focusWidget();
        if (focus) target = focus;
    }
    const int qtKey = vcl::detail::QtKeyOf(key);
    const Qt::KeyboardModifiers mods = vcl::detail::QtModifiersOf(shift);
    QString text;
    if (key >= 'A' && key <= 'Z' && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
        text = QChar(shift.Contains(ssShift) ? key : key + 32);
    else if (key >= '0' && key <= '9' && shift.Empty())
        text = QChar(key);
    vcl::detail::InputGate::Instance().ForgetKey();
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &release);
    vcl::detail::InputGate::Instance().ForgetKey();
}

// Each char is converted to Unicode on its own and sent with key code 0, so a receiver sees text
// but no key; keys such as Enter need PressKey. An open tree editor is looked up once, before the
// first character.
void TypeText(TControl* control, const AnsiString& text) {
    QWidget* target = ControlAccess::Widget(control);
    if (auto* tree = dynamic_cast<vcl::detail::TreeWidget*>(target); tree && tree->Editor())
        target = tree->Editor();
    for (char c : text.str()) {
        const QString s = QString::fromUtf8(AnsiString(c).ToUtf8());
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
        QApplication::sendEvent(target, &release);
    }
}

// showPopup would open the list whatever the box's state, so the conditions that stop a real click
// are tested first. Events are served after opening and again after closing, so that both have
// taken effect on return.
void DropDown(TComboBox* combo) {
    auto* box = static_cast<QComboBox*>(ControlAccess::Widget(combo));
    if (!box->isEnabled() || !combo->getShowing() || vcl::detail::InputGate::Instance().IsBlocked(box))
        return;
    box->showPopup();
    QCoreApplication::processEvents();
    box->hidePopup();
    QCoreApplication::processEvents();
}

// The size is set before the widget is shown, so it appears with it. The window is made active for
// the sake of keyboard focus, and the pending show events are served before returning.
void ShowAlone(TControl* control, int width, int height) {
    control->SetBounds(0, 0, width, height);
    QWidget* w = ControlAccess::Widget(control);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}

// Converting to ARGB32 gives the picture one pixel format whatever format grab produced.
void Capture(TControl* control, TBitmap* picture) {
    QWidget* w = ControlAccess::MouseWidget(control);
    picture->impl().image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool SaveCapture(TControl* control, const AnsiString& pngFile) {
    QWidget* w = ControlAccess::MouseWidget(control);
    // As SavePng does: a test may be the first to write into its folder of pictures.
    const std::filesystem::path path(pngFile.ToUtf8());
    // A folder that cannot be created raises no exception; the save below then fails and returns
    // false. A bare file name has no parent path and skips this step.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return w->grab().save(QString::fromStdString(path.string()), "PNG");
}

TCursor ShownCursor(TControl* control) {
    const QWidget* w = ControlAccess::Widget(control);
    // Without this test a widget that sets no cursor would report the one it inherits.
    if (!w->testAttribute(Qt::WA_SetCursor)) return crDefault;
    switch (w->cursor().shape()) {
    case Qt::CrossCursor:
        return crCross;
    case Qt::IBeamCursor:
        return crIBeam;
    case Qt::SizeVerCursor:
        return crSizeNS;
    case Qt::SizeHorCursor:
        return crSizeWE;
    case Qt::WaitCursor:
        return crHourGlass;
    case Qt::PointingHandCursor:
        return crHandPoint;
    // Shapes without a case above, the plain arrow among them, come back as crArrow.
    default:
        return crArrow;
    }
}

// A cell spanning 64 to 128 across is clicked at (64 + 128) / 2 = 96.
void ClickCell(TStringGrid* grid, TMouseButton button, int col, int row) {
    const TRect r = grid->CellRect(col, row);
    MouseClick(grid, button, TShiftState(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void TypeIntoCell(TStringGrid* grid, int col, int row, const AnsiString& text) {
    ClickCell(grid, mbLeft, col, row);
    // Function key codes are consecutive, so VK_F1 + 1 is F2. It has to follow the click, which
    // picks the cell to edit.
    PressKey(grid, VK_F1 + 1);
    TypeText(grid, text);
    PressKey(grid, VK_RETURN);
}

} // namespace vcl::testing
