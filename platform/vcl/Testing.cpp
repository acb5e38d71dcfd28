/*
 * Plays the user for code that shows windows, from a script of replies and a list of records kept
 * behind one mutex. A test fills the script through Script; ResponderOnShow records a window and
 * takes the front reply, and ResponderResult stores the outcome under the index handed out in the
 * turn. A window without a matching reply is counted, given a cancelling one and reported through
 * ResponderFail. InitTestApplication starts the toolkit application that the geometry and waiting
 * helpers rely on; those helpers use none of the responder's state.
 */
#include "platform/vcl/Testing.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/Responder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <cstdlib>
#include <deque>
#include <mutex>

namespace vcl::testing {
namespace {

// The mutex guards the other fields and is not recursive, so code that runs while it is held must
// not call a function here that locks it again. Replies leave script from the front; shown only
// grows between resets, which keeps an index into it valid until ResetResponder.
struct State {
    std::mutex mutex;
    bool installed = false;
    bool boxesWithoutWindow = false;
    std::function<void(const std::string&)> onFailure;
    std::deque<Reply> script;
    std::vector<Shown> shown;
    int unscripted = 0;
};

// Built on first use, so a call made during static initialisation already finds it constructed.
State& state() {
    static State s;
    return s;
}

const char* KindName(WindowKind kind) {
    switch (kind) {
    case WindowKind::MessageBox:
        return "message box";
    case WindowKind::ModalForm:
        return "modal form";
    case WindowKind::OpenDialog:
        return "open dialog";
    case WindowKind::SaveDialog:
        return "save dialog";
    case WindowKind::ColorDialog:
        return "colour dialog";
    case WindowKind::PictureDialog:
        return "picture dialog";
    case WindowKind::PrintDialog:
        return "print dialog";
    }
    return "window";
}

// ResponderOnShow calls this with the mutex held, so it works on its argument alone and takes no
// lock.
std::string Describe(const Shown& s) {
    return std::string(KindName(s.kind)) + " \"" + s.text.ToUtf8() + "\" captioned \"" + s.caption.ToUtf8() +
           "\"";
}

} // namespace

// kind keeps its default, MessageBox, so ResponderOnShow gives this reply to message boxes only.
Reply Answer(int id) {
    Reply r;
    r.result = id;
    return r;
}

Reply CloseWindow() {
    Reply r;
    r.closeWindow = true;
    r.result = IDCANCEL;
    return r;
}

Reply AnswerModal(int result, std::function<void()> act) {
    Reply r;
    r.kind = WindowKind::ModalForm;
    r.result = result;
    r.act = std::move(act);
    return r;
}

Reply CloseModal() {
    Reply r = CloseWindow();
    r.kind = WindowKind::ModalForm;
    return r;
}

Reply ChooseFile(WindowKind kind, const AnsiString& fileName) {
    Reply r;
    r.kind = kind;
    r.result = IDOK;
    r.fileName = fileName;
    return r;
}

Reply CancelFile(WindowKind kind) {
    Reply r;
    r.kind = kind;
    r.result = IDCANCEL;
    return r;
}

Reply ChooseColor(int color) {
    Reply r;
    r.kind = WindowKind::ColorDialog;
    r.result = IDOK;
    r.color = color;
    return r;
}

// CancelFile sets nothing but the kind and IDCANCEL, so it serves colour dialogs as well.
Reply CancelColor() {
    return CancelFile(WindowKind::ColorDialog);
}

void InstallResponder() {
    std::lock_guard lock(state().mutex);
    state().installed = true;
}

void AnswerBoxesWithoutWindow(bool on) {
    std::lock_guard lock(state().mutex);
    state().boxesWithoutWindow = on;
}

// Script and records stay in place; ResetResponder is what clears them.
void UninstallResponder() {
    std::lock_guard lock(state().mutex);
    state().installed = false;
}

bool ResponderInstalled() {
    std::lock_guard lock(state().mutex);
    return state().installed;
}

void SetFailureHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(state().mutex);
    state().onFailure = std::move(handler);
}

void Script(Reply reply) {
    std::lock_guard lock(state().mutex);
    state().script.push_back(std::move(reply));
}

// Takes no lock of its own, because each Script(r) locks the mutex itself.
void Script(std::initializer_list<Reply> replies) {
    for (const Reply& r : replies)
        Script(r);
}

// Returns a copy, so the caller can walk it without the lock while further windows are recorded.
std::vector<Shown> ShownWindows() {
    std::lock_guard lock(state().mutex);
    return state().shown;
}

Shown LastShown() {
    std::lock_guard lock(state().mutex);
    return state().shown.empty() ? Shown{} : state().shown.back();
}

std::size_t PendingReplies() {
    std::lock_guard lock(state().mutex);
    return state().script.size();
}

int UnscriptedWindows() {
    std::lock_guard lock(state().mutex);
    return state().unscripted;
}

// The installed flag, the box mode and the failure handler survive a reset.
void ResetResponder() {
    std::lock_guard lock(state().mutex);
    state().script.clear();
    state().shown.clear();
    state().unscripted = 0;
}

// The old pair is saved before either separator changes. With ',' the thousand separator becomes
// '.'; with '.' it becomes ','. Nested objects unwind in reverse order, so each restores what it
// found.
ScopedDecimalSeparator::ScopedDecimalSeparator(char decimal)
    : decimal_(FormatSettings.DecimalSeparator), thousand_(FormatSettings.ThousandSeparator) {
    FormatSettings.DecimalSeparator = decimal;
    FormatSettings.ThousandSeparator = decimal == ',' ? '.' : ',';
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() {
    FormatSettings.DecimalSeparator = decimal_;
    FormatSettings.ThousandSeparator = thousand_;
}

namespace {

// The offscreen platform warns about window features it lacks on every box; that noise hides real output.
QtMessageHandler gNextHandler = nullptr;

// Drops the listed warnings and hands the rest to the handler that was in place before
// InitTestApplication installed this one.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")) ||
        message.contains(QLatin1String("does not support raise()")) ||
        message.contains(QLatin1String("does not support grabbing the keyboard")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (gNextHandler) gNextHandler(type, context, message);
}

} // namespace

// The order matters: Qt reads QT_QPA_PLATFORM when the application object is created, so it is set
// before Initialize, and the message handler is in place by then to catch startup warnings. The
// separators come after Initialize, since the start of the application reads the user's own. An
// empty VENTRIX_TEST_QPA_PLATFORM counts as unset and gives "offscreen".
void InitTestApplication(int& argc, char** argv) {
    const char* platform = std::getenv("VENTRIX_TEST_QPA_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
    gNextHandler = qInstallMessageHandler(QuietHandler);
    Application->Initialize(argc, argv);
    // Tests see the same numbers on every machine; a test wants another separator through the scoped one.
    FormatSettings.DecimalSeparator = '.';
    FormatSettings.ThousandSeparator = ',';
    InstallResponder();
}

void ResetTerminated() {
    if (Application) Application->terminated_ = false;
}

namespace {

// Adds width and height instead of using QRect::right() and bottom(), which name the last pixel
// inside: left 10 and width 100 give Right 110, where right() would say 109.
TRect RectOf(const QRect& r) {
    return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace

std::string PlatformName() {
    return QGuiApplication::platformName().toStdString();
}

TRect WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? RectOf(screen->availableGeometry()) : TRect();
}

TRect FrameRect(const TForm* form) {
    const QWidget* w = form ? vcl::detail::ControlAccess::Widget(form) : nullptr;
    return w ? RectOf(w->window()->frameGeometry()) : TRect();
}

// Maps the widget's own corner to the screen, so unlike FrameRect it leaves out a window's title
// bar and borders. A null control or one without a widget gives an empty rectangle.
TRect ScreenRect(const TControl* control) {
    const QWidget* w = control ? vcl::detail::ControlAccess::Widget(control) : nullptr;
    if (!w) return TRect();
    return RectOf(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// done is asked before the clock, so it gets one chance even with a limit of 0. The short sleep
// keeps the loop from spinning when no events are pending; a round under way at the deadline is
// finished first, so the wait can run slightly over.
bool WaitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() >= limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Does nothing unless the form's widget is a top-level one that already has its native window. No
// events are served between the calls, so the program gets no turn here between two sizes.
void ResizeByWindowSystem(const TForm* form, const std::vector<TRect>& inTurn) {
    const QWidget* w = form ? vcl::detail::ControlAccess::Widget(form) : nullptr;
    QWindow* window = w && w->isWindow() ? w->windowHandle() : nullptr;
    if (!window) return;
    for (const TRect& r : inTurn)
        window->setGeometry(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace vcl::testing

namespace vcl::detail {

// Decides under one lock, so the record, its index and the reply taken belong together even when
// windows come from several threads. Only the front reply is looked at: if the script holds one
// for a modal form and a message box appears, the box gets the cancelling reply, the unscripted
// count rises by one and the form's reply stays for a later window.
ResponderTurn ResponderOnShow(const testing::Shown& shown) {
    auto& st = testing::state();
    ResponderTurn turn;
    std::string fault;
    {
        std::lock_guard lock(st.mutex);
        if (!st.installed) return turn;
        turn.active = true;
        turn.index = st.shown.size();
        st.shown.push_back(shown);
        if (!st.script.empty() && st.script.front().kind == shown.kind) {
            turn.reply = std::move(st.script.front());
            st.script.pop_front();
            st.shown.back().scripted = true;
        } else {
            ++st.unscripted;
            fault = st.script.empty() ? "no scripted answer for " + testing::Describe(shown)
                                      : std::string("the next scripted answer is for a ") +
                                            testing::KindName(st.script.front().kind) + ", not for " +
                                            testing::Describe(shown);
            turn.reply = testing::CloseWindow();
            turn.reply.kind = shown.kind;
        }
    }
    // Reported after the lock is released, because ResponderFail takes the same mutex.
    if (!fault.empty()) ResponderFail(fault);
    return turn;
}

bool BoxesWithoutWindow() {
    auto& st = testing::state();
    std::lock_guard lock(st.mutex);
    return st.installed && st.boxesWithoutWindow;
}

// An index past the end, as after a reset that emptied the records, is ignored.
void ResponderResult(std::size_t index, int result) {
    auto& st = testing::state();
    std::lock_guard lock(st.mutex);
    if (index < st.shown.size()) st.shown[index].result = result;
}

// The handler is copied under the lock and called outside it, so it may itself call functions such
// as LastShown or ResetResponder. Without a handler the fault passes silently.
void ResponderFail(const std::string& what) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(testing::state().mutex);
        handler = testing::state().onFailure;
    }
    if (handler) handler(what);
}

} // namespace vcl::detail
