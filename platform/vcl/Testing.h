#pragma once
// Test hooks of the layer. The responder answers every window that would wait for a user: a test scripts the
// answers of the next windows in order, and the responder records what each window showed. A window that
// finds no scripted answer fails the running test at once and is closed with Cancel, so nothing ever hangs.
//
// Message boxes are answered now. Modal forms and the common dialogs (open, save, colour, picture, print)
// take their answers from the same script: they add their kind below, fill the fields of Shown they show and
// read the fields of Reply they need (act edits a form's controls before its modal result is chosen).

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Types.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TControl;
class TForm;

namespace vcl::testing {

enum class WindowKind {
    MessageBox,
    ModalForm,
    OpenDialog,
    SaveDialog,
    ColorDialog,
    PictureDialog,
    PrintDialog
};

// What one window showed and how it was answered.
struct Shown {
    WindowKind kind = WindowKind::MessageBox;
    AnsiString text;    // message boxes: the text as the box shows it
    AnsiString caption; // the window title
    int buttons = 0;    // message boxes: MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL
    int icon = 0;   // message boxes: MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION or 0
    int result = 0; // what the window returned to the program
    bool scripted = false;
    AnsiString fileName; // open, save and picture dialogs: the file name they started with
    AnsiString filter;   // open, save and picture dialogs: the filter as the program gave it
    int color = 0;       // colour dialogs: the colour they started with, 0x00BBGGRR
};

// One scripted answer.
struct Reply {
    WindowKind kind = WindowKind::MessageBox;
    int result = 0;           // message boxes: IDOK, IDCANCEL, IDYES or IDNO, given by pressing that button
    bool closeWindow = false; // close with the window button instead
    // Runs inside the window's own loop before the answer (timers, synchronised calls and, for forms, edits
    // of the controls happen there as with a user).
    std::function<void()> act;
    // When set, the answer waits inside the window's loop until this holds (checked every millisecond,
    // given up with a test failure after untilLimitMs of real time).
    std::function<bool()> until;
    int untilLimitMs = 10000;
    // Open, save and picture dialogs: the file the user chooses (with result IDOK).
    AnsiString fileName;
    // Colour dialogs: the colour the user chooses (with result IDOK), 0x00BBGGRR.
    int color = 0;
};

// Press the button of a message box that returns id.
Reply Answer(int id);
// Close a message box with its window button (the program then sees IDCANCEL).
Reply CloseWindow();
// A modal form: act edits its controls (or presses its buttons); then, unless act closed it, its
// ModalResult becomes result (mrNone leaves the closing to act).
Reply AnswerModal(int result, std::function<void()> act = {});
// A modal form closed with its window button.
Reply CloseModal();
// An open, save or picture dialog that returns fileName, or one that is cancelled.
Reply ChooseFile(WindowKind kind, const AnsiString& fileName);
Reply CancelFile(WindowKind kind);
// A colour dialog that returns color (0x00BBGGRR), or one that is cancelled.
Reply ChooseColor(int color);
Reply CancelColor();

// Installs or removes the responder; while it is not installed, windows wait for a real user.
void InstallResponder();
void UninstallResponder();
bool ResponderInstalled();
// Called with a description of every fault the responder finds; the test main turns it into a test failure.
void SetFailureHandler(std::function<void(const std::string&)> handler);

// On: message boxes open no window. Each is recorded and answered at once with its scripted button (the
// reply's act and until are not run), IDCANCEL when it has none. For programs that meet thousands of boxes,
// such as the fuzz targets, where a real window per box would cost more than the work around it.
void AnswerBoxesWithoutWindow(bool on);

// Appends answers to the script.
void Script(Reply reply);
void Script(std::initializer_list<Reply> replies);
// Every window shown since the last reset, in order.
std::vector<Shown> ShownWindows();
// The last window shown; an empty Shown when none was.
Shown LastShown();
// Answers still unused, and windows that came without one.
std::size_t PendingReplies();
int UnscriptedWindows();
// Forgets script and records (the test main does it before every test).
void ResetResponder();

// Timers: stepped (the test main's default) fire only inside StepTimers, in due order, as if that many
// milliseconds had passed; real ones follow the clock.
void UseSteppedTimers(bool stepped);
bool SteppedTimers();
void StepTimers(unsigned milliseconds);

// Synchronize calls of worker threads waiting for the GUI thread.
std::size_t PendingSynchronizeCalls();

// The user's decimal separator (and the thousand separator, the other of '.' and ',') while it lives.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char decimal);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char decimal_, thousand_;
};

// Terminate is final for a program; tests that ran Application->Terminate start the next test afresh.
void ResetTerminated();

// Test main: offscreen toolkit application that never quits on its own, with the responder installed and
// '.' as the decimal separator. The environment variable VENTRIX_TEST_QPA_PLATFORM names another platform
// for the tests that need a real display (the window-manager tests run on "xcb" under Xvfb).
void InitTestApplication(int& argc, char** argv);

// For the tests on a real display. The toolkit platform in use ("offscreen", "xcb").
std::string PlatformName();
// In screen coordinates: the work area of the primary screen (without the window manager's panels), a
// top-level form's frame (title bar and borders included), a control's own area.
TRect WorkArea();
TRect FrameRect(const TForm* form);
TRect ScreenRect(const TControl* control);
// Serves events until done holds, at most limitMs of real time: for what another process (the window
// manager) does. False when it never held.
bool WaitUntil(const std::function<bool()>& done, int limitMs);
// As a window manager that resizes a shown top-level form several times before the program reads the first
// notice: the window system gives the window each client area (screen coordinates) in turn, and the notices
// wait for the next serving of events.
void ResizeByWindowSystem(const TForm* form, const std::vector<TRect>& inTurn);

} // namespace vcl::testing
