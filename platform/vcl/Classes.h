#pragma once
// Components with an owner, and threads that hand work to the GUI thread.
//
// Start of a thread created running: the OS thread is launched only when control returns to the GUI
// thread's event loop at the level where the object was created (a posted event opens the gate), so the
// whole derived constructor has finished, even when it showed a message box. Start() or WaitFor() launch it
// at once. A thread created off the GUI thread has no such loop: it must be created suspended and started.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/SysUtils.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// Deletes the components it owns when it goes (last created first); a component deleted on its own leaves
// its owner's list. Names are unique among an owner's components, compared without case.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* getOwner() const { return owner_; }
    AnsiString getName() const { return name_; }
    // Throws EComponentError when another component of the owner has that name.
    void setName(const AnsiString& name);
    // Among the owned components, by name without case; nullptr when none.
    TComponent* FindComponent(const AnsiString& name) const;
    int getComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* getComponent(int index) const;

private:
    TComponent* owner_;
    AnsiString name_;
    std::vector<TComponent*> components_;
};

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
public:
    explicit TThread(bool createSuspended);
    // Terminates and waits for a thread still running; a thread never started runs nothing. A derived
    // class whose Execute uses its own members must be stopped (Terminate, WaitFor) before it is deleted.
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Launches a suspended thread, or one whose start gate is still closed.
    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Waits until Execute returned and OnTerminate ran. On the GUI thread it keeps serving Synchronize
    // calls meanwhile. Returns at once for a thread never started. A thread waiting for itself asserts.
    int WaitFor();
    bool getStarted() const { return started_; }
    bool getFinished() const { return finished_; }

    // Applied to the running thread where the system allows it (raising it needs privileges).
    void setPriority(TThreadPriority priority);
    TThreadPriority getPriority() const { return priority_; }

    // An exception that escaped Execute; the thread ended there.
    std::exception_ptr getFatalException() const { return fatal_; }
    int getReturnValue() const { return returnValue_; }

    // Runs in the GUI thread after Execute returned.
    TNotifyEvent OnTerminate;

    // Runs method in the GUI thread and waits for it; on the GUI thread it is called directly. An exception
    // thrown by method is rethrown here, in the calling thread.
    static void Synchronize(const std::function<void()>& method);

protected:
    virtual void Execute() = 0;
    void setReturnValue(int value) { returnValue_ = value; }

private:
    friend struct ThreadAccess;
    void Launch();
    void Body();
    void ApplyPriority();

    std::atomic<bool> terminated_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> finished_{false};
    std::atomic<TThreadPriority> priority_{tpNormal};
    std::atomic<int> osThreadId_{0};
    std::atomic<int> returnValue_{0};
    std::exception_ptr fatal_;
    std::thread thread_;
    std::mutex joinMutex_;
    std::atomic<std::thread::id> threadId_{};
};
