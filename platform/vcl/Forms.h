#pragma once
// The application object: title, message loop and the default display of exceptions that escape an event
// handler. Forms join later; TApplication is ready to own them.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"

#include <exception>
#include <utility>

class TForm;

// A component: forms and dialogs created with the application as owner go with it.
namespace vcl::testing {
void ResetTerminated();
}

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the toolkit application once; every other call creates it on demand with a default argv.
    void Initialize();
    void Initialize(int& argc, char** argv);

    AnsiString getTitle() const;
    void setTitle(const AnsiString& title);

    // Runs the message loop until Terminate; returns at once when Terminate came first.
    void Run();
    // Ends Run and every modal loop running inside it.
    void Terminate();
    bool getTerminated() const;
    // Handles the events already queued, then returns.
    void ProcessMessages();

    // The default display: a message box with the exception's text, captioned with the title. Never throws.
    void HandleException(std::exception_ptr error) noexcept;
    void ShowException(const AnsiString& message) noexcept;

    bool isGuiThread() const;

    friend void vcl::testing::ResetTerminated();

    // Run shows it; closing it ends Run. The first form made by CreateForm, unless set otherwise.
    TForm* getMainForm() const { return mainForm_; }
    void setMainForm(TForm* form) { mainForm_ = form; }
    // Makes a form owned by the application; a form that needs its global pointer early sets it itself.
    template <class T> T* CreateForm() {
        T* form = new T(this);
        if (mainForm_ == nullptr) mainForm_ = form;
        return form;
    }

private:
    TForm* mainForm_ = nullptr;
    AnsiString title_;
    bool terminated_ = false;
    bool running_ = false;
};

extern TApplication* Application;

namespace vcl {

// Every event handler the layer calls runs through here, so an exception never crosses the toolkit's loop
// (its libraries have no unwind tables): it is shown by the application and the loop goes on.
template <class F> void Dispatch(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}

} // namespace vcl
