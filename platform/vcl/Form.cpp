/*
 * Implements forms over Qt: a TForm drives a FormWidget, which lays an optional menu bar above a
 * client widget, and an MDI child's FormWidget sits in a QMdiSubWindow inside its frame's area.
 * Code for bounds, state and visibility therefore asks first whether form_->sub() is set, and acts
 * on that window frame or on the widget itself. Key strokes come in through RouteKey, the window
 * button through Close, and a modal answer through setModalResult, which ends the wait in
 * ShowModal. gForms, gNewestFrame and a frame's children_ hold plain pointers, so the destructor
 * has to take the form out of them.
 */
#include "platform/vcl/Form.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/FormWidget.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/InputGate.h"
#include "platform/vcl/internal/KeyMap.h"
#include "platform/vcl/internal/Responder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

using vcl::detail::FormWidget;
using vcl::detail::InputGate;

namespace {

std::vector<TForm*> gForms;    // every form, in order of creation
TForm* gNewestFrame = nullptr; // the MDI frame children go to when the main form is none

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

// Declared ahead because the FormWidget constructor installs it, while its body needs FormOf and
// FindButton, which come later.
bool RouteKey(QWidget* receiver, QKeyEvent* event);

} // namespace

// ---- the toolkit window ----

namespace vcl::detail {

FormWidget::FormWidget(TForm* form) : form_(form), client_(new QWidget(this)) {
    // A static initialiser runs once, so the first form built installs the key router and later
    // forms leave it alone.
    static const bool routed = [] {
        InputGate::Instance().keyRouter = RouteKey;
        return true;
    }();
    (void)routed;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// The area is made on first use and belongs to client_. It gets its place and size later, from
// TForm::AlignedRest.
QMdiArea* FormWidget::CreateMdi() {
    if (mdi_ == nullptr) {
        mdi_ = new QMdiArea(client_);
        mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdi_->show();
    }
    return mdi_;
}

void FormWidget::SetBar(QMenuBar* bar) {
    if (bar_ == bar) return;
    if (bar_) {
        // Taking the old bar out of this widget keeps it from being deleted along with the widget;
        // the menu that supplied it still refers to it.
        bar_->hide();
        bar_->setParent(nullptr);
    }
    bar_ = bar;
    if (bar_) {
        bar_->setParent(this);
        // setParent hides a widget, so the bar has to be shown again.
        bar_->show();
    }
    LayOut();
}

// Uses the size hint and not the current height, so the figure is right before the bar was ever
// laid out. Without a bar it is 0.
int FormWidget::BarHeight() const {
    return bar_ ? bar_->sizeHint().height() : 0;
}

// Puts the bar across the top and gives the client the rest: a widget of 320 by 240 with a bar 20
// high leaves the client 320 by 220 at y 20. A window lower than its bar gives a client height of
// 0, not a negative one.
void FormWidget::LayOut() {
    const int top = BarHeight();
    if (bar_) bar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The window button asks the form, whose OnClose decides.
    event->ignore();
    vcl::Dispatch([this] { form_->Close(); });
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void FormWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt also sends this event to widgets inside the window. The isWindow test leaves out an MDI
    // child's widget, so a child gets no OnActivate or OnDeactivate by this path.
    if (event->type() == QEvent::ActivationChange && isWindow()) form_->Activated(isActiveWindow());
}

// Climbs from the widget's control through its parents to the nearest form, the control itself
// included. A widget without a control, or a control outside any form, gives nullptr.
TForm* FormOf(const QWidget* widget) {
    for (TControl* c = ControlOf(widget); c; c = c->getParent())
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    return nullptr;
}

void ShowMainForm(TForm* form) {
    // A form already visible is left alone, so its OnShow does not run a second time.
    if (form && !form->getVisible()) form->Show();
}

} // namespace vcl::detail

namespace {

// The first button, depth first, that matches.
TButton* FindButton(TWinControl* parent, bool (*wanted)(const TButton*)) {
    for (int i = 0; i < parent->getControlCount(); ++i) {
        TControl* c = parent->getControl(i);
        // A hidden or disabled container is skipped with all it holds, so a button on a hidden
        // panel cannot answer Enter or Esc.
        if (!c->getVisible() || !c->getEnabled()) continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && wanted(b)) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            if (TButton* found = FindButton(w, wanted)) return found;
        }
    }
    return nullptr;
}

// Offers a key stroke to the forms and controls in a fixed order and returns true as soon as one
// has used it; false leaves the stroke to the receiver's own handling.
bool RouteKey(QWidget* receiver, QKeyEvent* event) {
    const WORD vk = vcl::detail::VkOf(event->key());
    // Keys without a virtual code, and Shift, Ctrl or Alt pressed alone, go past every handler
    // below.
    if (vk == 0 || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return false;
    // An open menu, or the menu bar that the keyboard walks, takes its keys before any form's shortcuts.
    if (qobject_cast<QMenu*>(receiver) || qobject_cast<QMenuBar*>(receiver)) return false;
    TForm* form = vcl::detail::FormOf(receiver);
    TControl* control = vcl::detail::ControlOf(receiver);
    TWMKey msg{vk, vcl::detail::ShiftOf(event->modifiers())};

    if (form && form->IsShortCut(msg)) return true;
    TForm* main = Application->getMainForm();
    // The main form is asked only when it is another form, so its shortcuts are not tried twice,
    // and only while no modal form blocks it.
    if (main && main != form && !InputGate::Instance().IsBlocked(vcl::detail::FormAccess::Widget(main)) &&
        main->IsShortCut(msg))
        return true;
    // This comes before the OnKeyDown handlers: when a button takes Esc or Enter, neither the
    // form's nor the control's handler sees the key. If no button is found, the key goes on as
    // usual.
    if (form && (vk == VK_ESCAPE || vk == VK_RETURN)) {
        TButton* button = nullptr;
        // Esc looks for the Cancel button wherever the focus is. Enter prefers a focused button
        // over the Default one.
        if (vk == VK_ESCAPE)
            button = FindButton(form, [](const TButton* b) { return b->getCancel(); });
        else if (auto* focused = dynamic_cast<TButton*>(control))
            button = focused;
        else if (dynamic_cast<TMemo*>(control))
            button = nullptr; // a memo takes Enter as a line break
        else
            button = FindButton(form, [](const TButton* b) { return b->getDefault(); });
        if (button) {
            button->Click();
            return true;
        }
    }
    // The handlers get this copy by reference and set it to 0 to use up the key. A changed value
    // from the form's handler is what the control's handler then sees.
    WORD key = vk;
    if (form && form->getKeyPreview() && form->OnKeyDown) {
        vcl::Dispatch([&] { form->OnKeyDown(form, key, msg.Shift); });
        if (key == 0) return true;
    }
    auto* target = dynamic_cast<TWinControl*>(control);
    // When the form itself has the focus it is also the target; the test keeps its handler from
    // running twice for one key.
    if (target && target != form && target->OnKeyDown) {
        vcl::Dispatch([&] { target->OnKeyDown(target, key, msg.Shift); });
        if (key == 0) return true;
    }
    const QString text = event->text();
    // OnKeyPress is only for single characters from the space upwards; Enter (0x0D) or Backspace
    // (0x08) reach OnKeyDown but not OnKeyPress.
    if (text.size() == 1 && text.at(0).unicode() >= 0x20) {
        unsigned char c = 0;
        // A character that has no place in code page 1252 cannot be handed over as a char, so it
        // goes on to the receiver without OnKeyPress.
        if (!UnicodeToCp1252(text.at(0).unicode(), c)) return false;
        char ch = static_cast<char>(c);
        if (form && form->getKeyPreview() && form->OnKeyPress)
            vcl::Dispatch([&] { form->OnKeyPress(form, ch); });
        // The form's handler ran first; if it set ch to 0, the control's handler is passed over
        // and the stroke ends here.
        if (ch != 0 && target && target != form && target->OnKeyPress)
            vcl::Dispatch([&] { target->OnKeyPress(target, ch); });
        if (ch == 0) return true;
        if (ch != static_cast<char>(c)) {
            // The handler typed another character in place of this one.
            const QString other = QString::fromUtf8(AnsiString(ch).ToUtf8());
            // The receiver gets a fresh event carrying the new text, for example a point where a
            // comma was typed, and returning true drops the original stroke.
            QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), other);
            InputGate::Instance().ForgetKey();
            QApplication::sendEvent(receiver, &replaced);
            return true;
        }
    }
    return false;
}

} // namespace

namespace vcl::detail {

// Follows the window frame of an MDI child.
class SubWindowHook : public QObject {
public:
    // The hook is a child of the window it watches, so both are deleted together and the filter
    // cannot outlive sub_.
    SubWindowHook(TForm* form, QMdiSubWindow* sub) : QObject(sub), form_(form), sub_(sub) {
        sub->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == sub_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            FormAccess::SubChanged(form_, sub_->geometry());
        // The event is only observed; returning true would keep the window frame from handling its
        // own move or resize.
        return false;
    }

private:
    TForm* form_;
    QMdiSubWindow* sub_;
};

} // namespace vcl::detail

// ---- TForm ----

TForm::TForm(TComponent* owner) : TWinControl(owner, new FormWidget(this)) {
    form_ = static_cast<FormWidget*>(widget());
    setVisibleFlag(false);
    gForms.push_back(this);
    SetBounds(0, 0, 320, 240);
}

// Unhooks the form from everything that holds a pointer to it: the application, its MDI children,
// its own frame, its menu and the list of forms.
TForm::~TForm() {
    if (Application->getMainForm() == this) Application->setMainForm(nullptr);
    // Works on a copy, because DetachFromFrame removes each child from children_ during the loop.
    // The children are not deleted; they end up hidden and without a frame.
    for (TForm* child : std::vector<TForm*>(children_))
        child->DetachFromFrame();
    if (gNewestFrame == this) gNewestFrame = nullptr;
    DetachFromFrame();
    // The callback captures this form, so a menu that lives longer must not keep it.
    if (menu_) menu_->onRelease = nullptr;
    form_->SetBar(nullptr);
    gForms.erase(std::remove(gForms.begin(), gForms.end(), this), gForms.end());
}

// Controls are placed in the client widget and not in the form's own, so their coordinates start
// below the menu bar.
QWidget* TForm::clientWidget() const {
    return form_->client();
}

void TForm::setCaption(const AnsiString& caption) {
    caption_ = caption;
    form_->setWindowTitle(QStr(caption));
    if (form_->sub()) form_->sub()->setWindowTitle(QStr(caption));
}

// Leaves the old style first, then enters the new one. Only the change to an MDI child can throw.
void TForm::setFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    if (formStyle_ == fsMDIChild) DetachFromFrame();
    formStyle_ = style;
    if (style == fsMDIForm) {
        form_->CreateMdi();
        // The newest frame is remembered for children created while the main form is not an MDI
        // frame.
        gNewestFrame = this;
        AlignControls();
    } else if (style == fsMDIChild) {
        TForm* frame = Application->getMainForm();
        if (frame == nullptr || frame->formStyle_ != fsMDIForm) frame = gNewestFrame;
        if (frame == nullptr) {
            // The style is put back before the throw, so a caller that catches the exception holds
            // a normal form and not a child without a frame.
            formStyle_ = fsNormal;
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        }
        frame_ = frame;
        frame->children_.push_back(this);
        auto* sub = new QMdiSubWindow();
        // Closing must not delete the window frame: the form still points to it, and
        // DetachFromFrame deletes it.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(form_);
        sub->setWindowTitle(QStr(caption_));
        frame->form_->mdi()->addSubWindow(sub);
        // Needed before ApplyBounds, which chooses between window frame and widget by this
        // pointer. The frame then takes the bounds the form already had.
        form_->setSub(sub);
        new vcl::detail::SubWindowHook(this, sub);
        ApplyBounds();
        Show(); // MDI children are shown from the start
    }
    ApplyWindowFlags();
}

// Undoes what setFormStyle built for a child, and does nothing for a form without a frame.
// formStyle_ stays as it is, so the caller sets it where it matters.
void TForm::DetachFromFrame() {
    if (frame_ == nullptr) return;
    auto& list = frame_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    QMdiSubWindow* sub = form_->sub();
    form_->setSub(nullptr);
    form_->hide();
    form_->setParent(nullptr); // the window frame must not take the form's widget with it
    // This deletes the SubWindowHook too, as it is a child of the window.
    delete sub;
    frame_ = nullptr;
}

void TForm::setBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    // Window flags would turn the widget into a window of its own and pull it out of its MDI
    // frame.
    if (form_->sub()) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        // Assigned and not added to: the window gets a title and a close button but no minimise or
        // maximise button. The stay-on-top flag is added after the switch, so it works with each
        // border style.
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    default:
        break;
    }
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a visible widget, so one that was on screen has to be shown again.
    const bool shown = form_->isVisible();
    form_->setWindowFlags(flags);
    if (shown) form_->show();
}

void TForm::ApplyBounds() {
    if (QMdiSubWindow* sub = form_->sub())
        sub->setGeometry(getLeft(), getTop(), getWidth(), getHeight());
    else
        form_->setGeometry(getLeft(), getTop(), getWidth(), getHeight());
}

// An MDI child's place and size are those of its window frame inside the MDI area.
void TForm::WidgetResized(int width, int height) {
    if (QMdiSubWindow* sub = form_->sub()) {
        width = sub->width();
        height = sub->height();
    }
    TWinControl::WidgetResized(width, height);
    // Tile asks for one more pass once the window is maximised. The flag is cleared first, so the
    // first resize that finds the form maximised tiles and later ones do not.
    if (tileWhenMaximized_ && form_->isMaximized()) {
        tileWhenMaximized_ = false;
        TileNow();
    }
}

void TForm::WidgetMoved(int left, int top) {
    if (form_->sub()) return; // the frame's own move reports it
    TWinControl::WidgetMoved(left, top);
}

void TForm::SubChanged(int left, int top, int width, int height) {
    if (settingBounds()) return;
    // Worked out before the new bounds are stored, while getWidth and getHeight still give the old
    // ones. A plain move stores the position but neither aligns the controls nor calls Resize.
    const bool resized = width != getWidth() || height != getHeight();
    setBoundsFlags(left, top, width, height);
    if (resized) {
        AlignControls();
        Resize();
    }
}

// The MDI area fills whatever rectangle the aligned controls leave over.
void TForm::AlignedRest(const TRect& rest) {
    if (QMdiArea* mdi = form_->mdi()) mdi->setGeometry(rest.Left, rest.Top, rest.Width(), rest.Height());
}

int TForm::getClientWidth() const {
    return form_->sub() ? form_->width() : getWidth();
}

// The menu bar counts as outside the client area: a form 240 high with a bar of 20 gives 220. For
// an MDI child the height is that of the widget inside its window frame.
int TForm::getClientHeight() const {
    return std::max(0, (form_->sub() ? form_->height() : getHeight()) - form_->BarHeight());
}

// Adds the present difference between outer and client width. If an MDI child is 328 wide with a
// client of 320, asking for 400 sets 400 + 328 - 320 = 408.
void TForm::setClientWidth(int width) {
    SetBounds(getLeft(), getTop(), width + getWidth() - getClientWidth(), getHeight());
}

// The same sum for the height, where the difference includes the menu bar: 240 outside and 220
// inside turn a request for 300 into 320.
void TForm::setClientHeight(int height) {
    SetBounds(getLeft(), getTop(), getWidth(), height + getHeight() - getClientHeight());
}

TWindowState TForm::getWindowState() const {
    const QWidget* w = form_->sub() ? static_cast<QWidget*>(form_->sub()) : form_;
    // A hidden window reports the state it will be shown with. A visible one is asked directly,
    // since the user may have changed it. Minimised is tested first because a window can be both
    // minimised and maximised.
    if (!w->isVisible()) return windowState_;
    if (w->isMinimized()) return wsMinimized;
    if (w->isMaximized()) return wsMaximized;
    return wsNormal;
}

namespace {

// Only the window manager maximises: a geometry of our own sent beside the request can arrive after its
// maximise and leave the window at that size. The normal geometry, which a restore brings back, is first
// brought within the work area, its frame placed there rather than its client area, so that the title bar
// stays on the screen.
void ShowTopLevelMaximized(QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QApplication::primaryScreen();
    if (screen && !w->isMaximized()) {
        const QRect area = screen->availableGeometry();
        // The frame less the client is the space the decorations take. With an area of 1920 by
        // 1080, a client of 2000 by 900 and decorations of 10 by 40, the limit is 1910 by 1040 and
        // the client becomes 1910 by 900.
        const QRect frame = w->frameGeometry();
        // The decorations are known once the window was mapped; 0 before.
        const QSize size = w->size().boundedTo(area.size() - (frame.size() - w->size()));
        // right() and bottom() are the last pixel inside the area, hence the + 1. std::max keeps
        // the upper limit from falling below the lower one, which std::clamp does not allow.
        const int x =
            std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
        const int y =
            std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
        w->resize(size);
        w->move(x, y);
    }
    w->showMaximized();
}

} // namespace

void TForm::setWindowState(TWindowState state) {
    windowState_ = state;
    QWidget* w = form_->sub() ? static_cast<QWidget*>(form_->sub()) : form_;
    // While the form is hidden the state is only stored; ShowWindow applies it.
    if (!w->isVisible()) return;
    switch (state) {
    case wsMinimized:
        w->showMinimized();
        break;
    case wsMaximized:
        if (form_->sub())
            w->showMaximized();
        else
            ShowTopLevelMaximized(w);
        break;
    default:
        w->showNormal();
        break;
    }
}

void TForm::setVisible(bool visible) {
    // Both the flag and the widget must already agree. If they differ, as when the flag is set but
    // the widget is not on screen, the call goes through.
    if (visible == getVisible() && visible == form_->isVisible()) return;
    // Set before OnShow, so that a handler calling Hide finds the form visible and really clears
    // the flag. OnShow runs before the window appears and OnHide after it has gone.
    setVisibleFlag(visible);
    if (visible) {
        if (OnShow) vcl::Dispatch([&] { OnShow(this); });
        if (getVisible()) ShowWindow(); // OnShow may have hidden it again
    } else {
        HideWindow();
        if (OnHide) vcl::Dispatch([&] { OnHide(this); });
    }
}

void TForm::ShowWindow() {
    if (QMdiSubWindow* sub = form_->sub()) {
        // The widget inside needs its own show, since showing the window frame does not bring back
        // a child that was hidden explicitly.
        form_->show();
        switch (windowState_) {
        case wsMinimized:
            sub->showMinimized();
            break;
        case wsMaximized:
            sub->showMaximized();
            break;
        default:
            sub->show();
            break;
        }
        frame_->form_->mdi()->setActiveSubWindow(sub);
        return;
    }
    // The centring is worked out at each show and replaces the stored position. A form of 320 by
    // 240 in a work area of 1920 by 1040 at the origin goes to 800, 400. Both form-centred
    // settings use the main form, or the work area if that form is not visible.
    if (position_ == poScreenCenter || position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        QRect area =
            QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
        TForm* main = Application->getMainForm();
        if (position_ != poScreenCenter && main && main != this && main->form_->isVisible())
            area = main->form_->geometry();
        if (!area.isEmpty())
            SetBounds(area.left() + (area.width() - getWidth()) / 2,
                      area.top() + (area.height() - getHeight()) / 2, getWidth(), getHeight());
    }
    switch (windowState_) {
    case wsMinimized:
        form_->showMinimized();
        break;
    case wsMaximized:
        ShowTopLevelMaximized(form_);
        break;
    default:
        form_->show();
        break;
    }
    BringToFront();
}

void TForm::HideWindow() {
    if (QMdiSubWindow* sub = form_->sub()) {
        QMdiArea* mdi = frame_->form_->mdi();
        // Read before the hide, which may change the active window.
        const bool wasActive = mdi->activeSubWindow() == sub;
        sub->hide();
        if (wasActive) {
            // The toolkit would keep the hidden window active; the next shown child takes over.
            QMdiSubWindow* next = nullptr;
            // The stacking order runs from bottom to top, so walking it backwards finds the
            // topmost other child that is visible. With none left, nullptr clears the active
            // window.
            const auto order = mdi->subWindowList(QMdiArea::StackingOrder);
            for (auto it = order.rbegin(); it != order.rend() && next == nullptr; ++it)
                if (*it != sub && (*it)->isVisible()) next = *it;
            mdi->setActiveSubWindow(next);
        }
        return;
    }
    form_->hide();
}

void TForm::BringToFront() {
    if (QMdiSubWindow* sub = form_->sub()) {
        sub->raise();
        frame_->form_->mdi()->setActiveSubWindow(sub);
        return;
    }
    form_->raise();
    form_->activateWindow();
    // activateWindow only sends a request to the window system. This sets the application's own
    // record, which getActive reads.
    QApplication::setActiveWindow(form_);
}

bool TForm::getActive() const {
    // A child counts as active when it is the current one in its frame, even if the frame is not
    // the active window.
    if (QMdiSubWindow* sub = form_->sub()) return frame_->form_->mdi()->activeSubWindow() == sub;
    return QApplication::activeWindow() == form_;
}

void TForm::Activated(bool active) {
    if (active && OnActivate) vcl::Dispatch([&] { OnActivate(this); });
    if (!active && OnDeactivate) vcl::Dispatch([&] { OnDeactivate(this); });
}

bool TForm::CloseQuery() {
    // The first child that refuses stops the round, and the frame's own OnCloseQuery is then not
    // run. The loop uses a copy because a handler may change children_.
    if (formStyle_ == fsMDIForm)
        for (TForm* child : std::vector<TForm*>(children_))
            if (!child->CloseQuery()) return false;
    bool canClose = true;
    if (OnCloseQuery) vcl::Dispatch([&] { OnCloseQuery(this, canClose); });
    return canClose;
}

void TForm::Close() {
    // A modal form only gets a result here. The loop in ShowModal then calls CloseModal, which
    // runs OnCloseQuery and OnClose, so they are not run twice.
    if (modal_) {
        setModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    const bool isMain = Application->getMainForm() == this;
    TCloseAction action = isMain ? caFree : formStyle_ == fsMDIChild ? caMinimize : caHide;
    if (OnClose) vcl::Dispatch([&] { OnClose(this, action); });
    if (action == caNone) return;
    // For the main form any action other than caNone ends the application, so caHide or caMinimize
    // from OnClose makes no difference.
    if (isMain) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        setWindowState(wsMinimized);
        break;
    default:
        Release();
        break;
    }
}

void TForm::Release() {
    // A second call does nothing, so only one deletion is ever queued. Until the event loop runs
    // it, the form is hidden but still counted in Screen's list.
    if (releasing_) return;
    releasing_ = true;
    Hide();
    // Tied to the widget: if the form goes first, the deletion is called off with it.
    QTimer::singleShot(0, form_, [this] { delete this; });
}

void TForm::setModalResult(TModalResult result) {
    modalResult_ = result;
    // The empty event wakes the loop in ShowModal, which sleeps until events arrive and could
    // otherwise miss the new result until something else happened.
    if (modal_ && result != mrNone) QCoreApplication::postEvent(qApp, new QEvent(QEvent::None));
}

void TForm::setMenu(TMainMenu* menu) {
    // The old menu must forget this form, or its later release would remove the new menu's bar.
    if (menu_) menu_->onRelease = nullptr;
    menu_ = menu;
    form_->SetBar(menu ? menu->bar() : nullptr);
    if (menu_)
        menu_->onRelease = [this] {
            // Runs when the menu goes before the form does; without it menu_ and the bar would be
            // left pointing at freed objects.
            menu_ = nullptr;
            form_->SetBar(nullptr);
        };
    // The bar changes the client height, so the controls are aligned afresh.
    AlignControls();
}

TWinControl* TForm::getActiveControl() const {
    // This is the focus within the form, which Qt remembers even while another window is active.
    QWidget* focus = form_->focusWidget();
    return focus ? dynamic_cast<TWinControl*>(vcl::detail::ControlOf(focus)) : nullptr;
}

void TForm::setActiveControl(TWinControl* control) {
    if (control) control->SetFocus();
}

bool TForm::IsShortCut(TWMKey& key) {
    bool handled = false;
    if (OnShortCut) vcl::Dispatch([&] { OnShortCut(key, handled); });
    // A key that OnShortCut has handled is not offered to the menu.
    if (handled) return true;
    return menu_ && menu_->IsShortCut(key);
}

// ---- modal ----

namespace {

// Answers a modal form from inside its loop, as a user would: the reply's action, its condition, then the
// modal result or a close by the window button.
class ModalResponse : public QObject {
public:
    ModalResponse(TForm* form, const vcl::testing::Reply& reply) : form_(form), reply_(reply) {
        clock_.start();
        // With a condition to wait for, the timer asks every millisecond; without one it fires as
        // soon as the loop has nothing else to do.
        timer_.setInterval(reply.until ? 1 : 0);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }
    // Read by ShowModal, which then closes the form without asking its handlers.
    bool forced = false;

private:
    void Tick() {
        // An action that opens a modal window runs a loop inside this call, where the timer keeps
        // firing; those ticks must not go on to answer this form.
        if (busy_) return; // the action itself opened a window
        busy_ = true;
        if (!acted_) {
            // Set before the action runs, so that it happens once however many ticks follow.
            acted_ = true;
            if (reply_.act) vcl::Dispatch(reply_.act);
        }
        // The action may have closed the form already, for example by clicking a button, and the
        // scripted answer is then not needed.
        if (form_->getModalResult() != mrNone) {
            Done();
            return;
        }
        if (reply_.until && !answered_) {
            bool ready = false;
            vcl::Dispatch([&] { ready = reply_.until(); });
            if (!ready) {
                // The clock started with this object, so the time the action took counts towards
                // the limit.
                if (clock_.elapsed() > reply_.untilLimitMs)
                    Force("the condition of a scripted answer never held");
                busy_ = false;
                return;
            }
        }
        // The answer was given on an earlier tick, yet the result is mrNone again or still: a
        // handler refused the close, or the reply held no answer. Waiting longer would leave the
        // test hanging.
        if (answered_) {
            Force("the modal form \"" + form_->getCaption().ToUtf8() +
                  "\" stayed open after its scripted answer");
            return;
        }
        answered_ = true;
        if (reply_.closeWindow)
            form_->Close();
        else if (reply_.result != mrNone)
            form_->setModalResult(reply_.result);
        busy_ = false;
    }
    void Done() {
        timer_.stop();
        busy_ = false;
    }
    // Reports the failure and then cancels the form, so that the run can go on.
    void Force(const std::string& why) {
        vcl::detail::ResponderFail(why);
        forced = true;
        form_->setModalResult(mrCancel);
        Done();
    }

    TForm* form_;
    vcl::testing::Reply reply_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool acted_ = false;
    bool answered_ = false;
    bool busy_ = false;
};

} // namespace

// Decides whether a result that was set may end the loop. The action starts as caHide for every
// form here, and caMinimize also just ends the loop.
bool TForm::CloseModal() {
    if (forceClose_) return true;
    bool canClose = CloseQuery();
    TCloseAction action = caHide;
    if (canClose && OnClose) vcl::Dispatch([&] { OnClose(this, action); });
    if (!canClose || action == caNone) {
        // Clearing the result sends ShowModal back to waiting; left set, it would end the wait at
        // once and ask the handlers again without pause.
        modalResult_ = mrNone;
        return false;
    }
    // Release only queues the deletion, so ShowModal can still finish its work on this object.
    if (action == caFree) Release();
    return true;
}

TModalResult TForm::ShowModal() {
    if (modal_ || form_->isVisible() || formStyle_ == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    // A QPointer turns null when its widget is deleted, so the restore at the end skips windows
    // that went away during the dialog.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QWidget> active = QApplication::activeWindow();
    // The form itself is not shown yet.
    const std::vector<QPointer<QWidget>> blocked = InputGate::Instance().BlockShownWindows();
    // Set up before Show, because OnShow may already call Close or set a result. Close then sees a
    // modal form, and the result is not wiped afterwards.
    modal_ = true;
    forceClose_ = false;
    modalResult_ = mrNone;

    vcl::testing::Shown shown;
    shown.kind = vcl::testing::WindowKind::ModalForm;
    shown.caption = caption_;
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);

    Show();
    {
        vcl::detail::ModalScope scope;
        std::unique_ptr<ModalResponse> response;
        if (turn.active) response = std::make_unique<ModalResponse>(this, turn.reply);
        QEventLoop loop;
        while (true) {
            while (modalResult_ == mrNone && !Application->getTerminated())
                loop.processEvents(QEventLoop::WaitForMoreEvents);
            // When the application is ending, the form is cancelled without running OnCloseQuery
            // or OnClose.
            if (Application->getTerminated()) {
                modalResult_ = mrCancel;
                break;
            }
            forceClose_ = response && response->forced;
            if (CloseModal()) break;
        }
    }
    // Kept in a local because Hide runs OnHide, whose handler could change modalResult_.
    const TModalResult result = modalResult_;
    modal_ = false;
    Hide();
    // The windows are unblocked before one of them is made active and given the focus again.
    InputGate::Instance().UnblockWindows(blocked);
    if (active) QApplication::setActiveWindow(active);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    if (turn.active) vcl::detail::ResponderResult(turn.index, result);
    return result;
}

// ---- MDI ----

namespace {

std::vector<QMdiSubWindow*> Shown(QMdiArea* mdi, bool minimized) {
    std::vector<QMdiSubWindow*> list;
    // A form without an MDI area yields an empty list, and that is how Cascade, TileNow and
    // ArrangeIcons come to do nothing on it.
    if (mdi == nullptr) return list;
    // Shown in the frame, whether or not the frame is on the screen yet: a program tiles from its first
    // resize, which comes before its main window shows.
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisibleTo(mdi) && sub->isMinimized() == minimized) list.push_back(sub);
    return list;
}

} // namespace

// Each shown window keeps its size and steps down and right by a title bar, the active one last and on top.
void TForm::Cascade() {
    QMdiArea* mdi = form_->mdi();
    const auto list = Shown(mdi, false);
    if (list.empty()) return;
    // With a title bar of 24 the step is 28, so the windows go to 0, 28 and 56 in both directions
    // and each title stays readable.
    const int step = mdi->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi) + 4;
    int i = 0;
    for (QMdiSubWindow* sub : list) {
        // A maximised window is restored first, so that the move applies to its normal size.
        if (sub->isMaximized()) sub->showNormal();
        sub->move(i * step, i * step);
        sub->raise();
        ++i;
    }
    mdi->setActiveSubWindow(list.back());
}

// Shown windows share the space above the minimised ones: in rows, at most three rows before columns.
void TForm::Tile() {
    if (form_->mdi() && !form_->isVisible()) {
        // Several calls before the form is shown lead to one queued pass. The call is bound to
        // form_, so it is dropped if the widget is destroyed first.
        if (!tilePending_) {
            tilePending_ = true;
            QMetaObject::invokeMethod(
                form_,
                [this] {
                    tilePending_ = false;
                    TileNow();
                    // The window manager's maximising may come in steps; the windows then share the final
                    // area.
                    tileWhenMaximized_ = windowState_ == wsMaximized;
                },
                Qt::QueuedConnection);
        }
        return;
    }
    TileNow();
}

void TForm::TileNow() {
    QMdiArea* mdi = form_->mdi();
    const auto list = Shown(mdi, false);
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    // Up to three windows are stacked in one column. Five give ceil(sqrt(5)) = 3 rows and (5 + 2)
    // / 3 = 2 columns, ten give 4 rows and 3 columns.
    const int rows = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int cols = (n + rows - 1) / rows;
    // A frame not shown yet has not laid out its viewport.
    const QSize area = mdi->isVisible() ? mdi->viewport()->size() : mdi->contentsRect().size();
    // One title bar's height is kept free at the bottom as soon as any window is minimised,
    // however many there are.
    const int iconRows = Shown(mdi, true).empty() ? 0 : 1;
    const int height = area.height() - iconRows * mdi->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = list[static_cast<std::size_t>(i)];
        if (sub->isMaximized()) sub->showNormal();
        // Cells are filled down each column: with 3 rows, window 3 starts the second column. With
        // five windows the last cell stays empty.
        const int col = i / rows, row = i % rows;
        // Both edges come from the same formula, so neighbours meet without gaps: a width of 1000
        // in 3 columns splits at 333 and 666, and the last column takes the odd pixel.
        const int x0 = area.width() * col / cols, x1 = area.width() * (col + 1) / cols;
        const int y0 = height * row / rows, y1 = height * (row + 1) / rows;
        sub->setGeometry(x0, y0, x1 - x0, y1 - y0);
    }
}

// Minimised windows line up from the bottom left corner.
void TForm::ArrangeIcons() {
    QMdiArea* mdi = form_->mdi();
    const auto icons = Shown(mdi, true);
    const QSize area = mdi ? mdi->viewport()->size() : QSize();
    int x = 0, y = area.height();
    for (QMdiSubWindow* sub : icons) {
        const QSize size = sub->size();
        // Starts a new row above when the icon does not fit. In an area of 500 by 400, icons of
        // 200 by 30 go to x 0 and 200 at y 370, the third to 0, 340. The x > 0 test lets an icon
        // wider than the area stay in an empty row.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void TForm::Next() {
    if (QMdiArea* mdi = form_->mdi()) mdi->activateNextSubWindow();
}

void TForm::Previous() {
    if (QMdiArea* mdi = form_->mdi()) mdi->activatePreviousSubWindow();
}

TForm* TForm::getActiveMDIChild() const {
    QMdiArea* mdi = form_->mdi();
    QMdiSubWindow* sub = mdi ? mdi->activeSubWindow() : nullptr;
    // The area can still name a hidden window as active, and a hidden child does not count.
    if (sub == nullptr || !sub->isVisible()) return nullptr;
    return vcl::detail::FormOf(sub->widget());
}

TForm* TForm::getMDIChildren(int index) const {
    return index >= 0 && index < getMDIChildCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// ---- TScreen ----

namespace {
TScreen gScreen;
}

// Points to a static object, so it can be used without creating a screen first.
TScreen* Screen = &gScreen;

TForm* TScreen::getActiveForm() const {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr) return nullptr;
    QWidget* focus = active->focusWidget();
    // Starting from the focused widget finds the MDI child that holds the focus, where the active
    // window alone would give its frame. If the focus leads to no form, the window itself is
    // tried.
    TForm* form = vcl::detail::FormOf(focus ? focus : active);
    return form ? form : vcl::detail::FormOf(active);
}

int TScreen::getFormCount() const {
    return static_cast<int>(gForms.size());
}

TForm* TScreen::getForms(int index) const {
    // An index out of range gives nullptr. Indexes shift down when an earlier form is deleted, so
    // a loop that deletes forms should not rely on them.
    return index >= 0 && index < getFormCount() ? gForms[static_cast<std::size_t>(index)] : nullptr;
}

// The full width of the primary screen, including any part outside the work area; 0 when there is
// no screen.
int TScreen::getWidth() const {
    const QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::getHeight() const {
    const QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}
