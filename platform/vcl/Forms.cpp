#include "platform/vcl/Forms.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/internal/FormWidget.h"
#include "platform/vcl/internal/Gui.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QThread>

#include <atomic>
#include <clocale>

namespace {

// Last resort: our own code called straight from notify. Handlers are wrapped by vcl::Dispatch, because an
// exception cannot unwind through the toolkit's own frames.
class LayerApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Application->HandleException(std::current_exception());
            return false;
        }
    }
};

int gDefaultArgc = 1;
char gDefaultName[] = "Ventrix";
char* gDefaultArgv[] = {gDefaultName, nullptr};

std::atomic<int> gModalDepth{0};

TApplication gApplication;

} // namespace

TApplication* Application = &gApplication;

namespace vcl::detail {

void EnsureApplication() {
    Application->Initialize();
}

bool IsGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

int ModalDepth() {
    return gModalDepth.load();
}

ModalScope::ModalScope() {
    ++gModalDepth;
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::None));
}

ModalScope::~ModalScope() {
    --gModalDepth;
    PostReleaseStartGates();
}

} // namespace vcl::detail

TApplication::TApplication() : TComponent(nullptr) {}

// The toolkit application is left to the end of the process: windows that outlive main still need it.
TApplication::~TApplication() = default;

void TApplication::Initialize() {
    Initialize(gDefaultArgc, gDefaultArgv);
}

namespace {

// Separators of the user's locale, as single Windows-1252 characters.
void ReadLocaleSeparators() {
    const QLocale locale = QLocale::system();
    auto one = [](const QString& s, char fallback) {
        unsigned char c = 0;
        return s.size() == 1 && UnicodeToCp1252(s.at(0).unicode(), c) ? static_cast<char>(c) : fallback;
    };
    FormatSettings.DecimalSeparator = one(locale.decimalPoint(), '.');
    FormatSettings.ThousandSeparator = one(locale.groupSeparator(), ' ');
    if (FormatSettings.ThousandSeparator == FormatSettings.DecimalSeparator)
        FormatSettings.ThousandSeparator = FormatSettings.DecimalSeparator == '.' ? ',' : '.';
}

} // namespace

void TApplication::Initialize(int& argc, char** argv) {
    if (QCoreApplication::instance() == nullptr) {
        new LayerApplication(argc, argv);
        // The toolkit switched the C library to the user's locale; numbers in files must keep '.', and the
        // layer formats what the user sees with FormatSettings instead.
        std::setlocale(LC_NUMERIC, "C");
        ReadLocaleSeparators();
    }
    // The application ends by Terminate, never because a lone message box was closed.
    if (auto* gui = qobject_cast<QApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false);
}

AnsiString TApplication::getTitle() const {
    return title_;
}

void TApplication::setTitle(const AnsiString& title) {
    title_ = title;
}

void TApplication::Run() {
    Initialize();
    if (terminated_) return;
    vcl::detail::ShowMainForm(mainForm_);
    running_ = true;
    QCoreApplication::exec();
    running_ = false;
}

// Outside Run there is no loop to end; quitting then would make the next modal loops return at once.
void TApplication::Terminate() {
    terminated_ = true;
    if (running_) QCoreApplication::exit(0);
}

bool TApplication::getTerminated() const {
    return terminated_;
}

void TApplication::ProcessMessages() {
    Initialize();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::isGuiThread() const {
    return vcl::detail::IsGuiThread();
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        ShowException(e.Message);
    } catch (const std::exception& e) {
        ShowException(AnsiString(e.what()));
    } catch (...) {
        ShowException("Unknown exception");
    }
}

void TApplication::ShowException(const AnsiString& message) noexcept {
    try {
        MessageBox(message, title_, MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing left to tell the user with; the loop must go on.
    }
}
