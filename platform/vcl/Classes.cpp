/*
 * Keeps the ownership tree of components and runs worker threads, with their start and their calls
 * into the GUI thread under control. A thread not created suspended waits in gPending until
 * ReleaseStartGates launches it from the event loop, or until Start or WaitFor takes it out and
 * launches it at once. Synchronize puts a call in the queue and blocks; the GUI thread serves it
 * from a posted event or inside WaitFor. The queue's mutex also guards the setting of finished_,
 * so one condition variable can report both calls and finished threads.
 */
#include "platform/vcl/Classes.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/internal/Gui.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sys/resource.h>
#include <unistd.h>

// ---- components ----

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Deletes the newest first. The list is read again each time because the child's destructor
    // shortens it, and owned components must come from new.
    while (!components_.empty())
        delete components_.back(); // each one removes itself
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TComponent::setName(const AnsiString& name) {
    if (owner_ && !name.IsEmpty()) {
        const TComponent* other = owner_->FindComponent(name);
        // FindComponent ignores case, so a component may change the case of its own name, but
        // siblings cannot differ by case alone. The throw comes before name_ changes.
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    if (name.IsEmpty()) return nullptr;
    const AnsiString wanted = name.UpperCase();
    for (TComponent* c : components_)
        if (c->name_.UpperCase() == wanted) return c;
    return nullptr;
}

TComponent* TComponent::getComponent(int index) const {
    return index >= 0 && index < getComponentCount() ? components_[static_cast<std::size_t>(index)] : nullptr;
}

// ---- the queue of synchronised calls ----
//
// A worker pushes its call and waits on a condition variable; the GUI thread serves calls one at a time,
// woken by a posted event, or inside WaitFor. (Qt's blocking queued connections deadlock when two threads'
// calls are queued together and a handler waits for the other thread.)

namespace {

// Lives on the stack of the thread blocked in Synchronize; the queue holds only a pointer to it.
struct SyncCall {
    const std::function<void()>* method;
    std::exception_ptr error;
    bool done = false;
};

struct SyncQueue {
    std::mutex mutex;
    std::condition_variable served;  // a call is done
    std::condition_variable guiWake; // a call is waiting, or a thread finished
    std::deque<SyncCall*> calls;
};

SyncQueue& Queue() {
    static SyncQueue q;
    return q;
}

// Runs the oldest waiting call; false when none waits.
bool ServeOne() {
    SyncQueue& q = Queue();
    SyncCall* call = nullptr;
    {
        std::lock_guard lock(q.mutex);
        if (q.calls.empty()) return false;
        call = q.calls.front();
        // Taken out before it runs, with the lock released after: if the method itself calls
        // WaitFor, the nested ServeOne goes on to the next call, and other threads can still queue
        // theirs.
        q.calls.pop_front();
    }
    try {
        (*call->method)();
    } catch (...) {
        call->error = std::current_exception();
    }
    {
        std::lock_guard lock(q.mutex);
        // Once done is set and the lock released, the waiting thread may return and destroy the
        // call, so it must not be touched again.
        call->done = true;
    }
    // All callers wait on the same condition variable and each tests its own done, so waking just
    // one could wake the wrong one.
    q.served.notify_all();
    return true;
}

void ServeAll() {
    while (ServeOne()) {
    }
}

// ---- start gates ----

struct PendingStart {
    TThread* thread;
    int depth;
};

std::mutex gGateMutex;
std::vector<PendingStart> gPending;

} // namespace

struct ThreadAccess {
    static void Launch(TThread* t) { t->Launch(); }
};

namespace vcl::detail {

// Opens the gates of the threads created at this modal depth or deeper; posted to the GUI loop.
void ReleaseStartGates() {
    const int depth = ModalDepth();
    std::vector<TThread*> ready;
    {
        std::lock_guard lock(gGateMutex);
        for (auto it = gPending.begin(); it != gPending.end();) {
            // At depth 1, threads created at depths 1 and 2 are launched, while one created at
            // depth 0 waits for a release that runs at depth 0.
            if (it->depth >= depth) {
                ready.push_back(it->thread);
                it = gPending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (TThread* t : ready)
        vcl::Dispatch([t] { ThreadAccess::Launch(t); });
}

void PostReleaseStartGates() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { ReleaseStartGates(); }, Qt::QueuedConnection);
}

} // namespace vcl::detail

namespace {

bool TakePending(TThread* t) {
    std::lock_guard lock(gGateMutex);
    const auto it =
        std::find_if(gPending.begin(), gPending.end(), [t](const PendingStart& p) { return p.thread == t; });
    if (it == gPending.end()) return false;
    gPending.erase(it);
    return true;
}

} // namespace

// ---- threads ----

TThread::TThread(bool createSuspended) {
    if (createSuspended) return;
    if (!vcl::detail::IsGuiThread()) {
        std::fprintf(stderr, "TThread: a thread created off the GUI thread must be created suspended\n");
        assert(false && "thread created running off the GUI thread");
        return;
    }
    {
        std::lock_guard lock(gGateMutex);
        gPending.push_back({this, vcl::detail::ModalDepth()});
    }
    // The launch waits for the event loop because Body calls Execute, and the derived part of the
    // object does not exist yet in this constructor.
    vcl::detail::PostReleaseStartGates();
}

TThread::~TThread() {
    // Keeps a later ReleaseStartGates from launching a destroyed object.
    TakePending(this);
    if (started_) {
        Terminate();
        // A std::thread destroyed while still joinable ends the program, so a started thread is
        // joined here.
        WaitFor();
    }
}

void TThread::Start() {
    TakePending(this);
    Launch();
}

void TThread::Launch() {
    std::lock_guard lock(joinMutex_);
    // A second Start, or one after the gate opened, does nothing.
    if (started_) return;
    thread_ = std::thread([this] { Body(); });
    started_ = true;
}

void TThread::Body() {
    threadId_ = std::this_thread::get_id();
    osThreadId_ = static_cast<int>(gettid());
    ApplyPriority();
    try {
        Execute();
    } catch (...) {
        // An exception leaving the thread function would terminate the program, so it is kept
        // here.
        fatal_ = std::current_exception();
    }
    // Runs while finished_ is still false, so WaitFor on another thread returns only after the
    // handler is through. An exception from the handler is dropped.
    if (OnTerminate) {
        try {
            Synchronize([this] { vcl::Dispatch([this] { OnTerminate(this); }); });
        } catch (...) {
        }
    }
    {
        // Set under the queue's mutex so that it cannot slip in between a waiter's test and its
        // sleep, which would lose the wake-up.
        std::lock_guard lock(Queue().mutex);
        finished_ = true;
    }
    Queue().guiWake.notify_all();
}

int TThread::WaitFor() {
    if (std::this_thread::get_id() == threadId_) {
        std::fprintf(stderr, "TThread::WaitFor: a thread cannot wait for itself\n");
        assert(false && "a thread waits for itself");
        std::abort();
    }
    // A GUI thread waiting here does not get back to its event loop, so a gate still closed would
    // never open; the thread is launched directly.
    if (TakePending(this)) Launch();
    if (!started_) return returnValue_;
    SyncQueue& q = Queue();
    if (vcl::detail::IsGuiThread()) {
        while (!finished_) {
            // The worker may be blocked in Synchronize and need this very thread, so calls are
            // served between the waits.
            if (ServeOne()) continue;
            std::unique_lock lock(q.mutex);
            q.guiWake.wait(lock, [&] { return finished_ || !q.calls.empty(); });
        }
    } else {
        std::unique_lock lock(q.mutex);
        q.guiWake.wait(lock, [&] { return finished_.load(); });
    }
    std::lock_guard lock(joinMutex_);
    // A repeated WaitFor finds the thread already joined and just returns the value.
    if (thread_.joinable()) thread_.join();
    return returnValue_;
}

void TThread::setPriority(TThreadPriority priority) {
    priority_ = priority;
    // Before the thread runs the value is only stored, and Body applies it. After the end the
    // system may have given the id to another thread.
    if (osThreadId_ != 0 && !finished_) ApplyPriority();
}

// Nice values per priority; raising a thread above normal needs privileges and is skipped without them.
void TThread::ApplyPriority() {
    static constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -15};
    const int tid = osThreadId_;
    if (tid != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kNice[priority_.load()]);
}

void TThread::Synchronize(const std::function<void()>& method) {
    // A call queued from the GUI thread would wait for itself, and without an application there is
    // no event loop to serve it.
    if (QCoreApplication::instance() == nullptr || vcl::detail::IsGuiThread()) {
        method();
        return;
    }
    SyncQueue& q = Queue();
    SyncCall call{&method, nullptr, false};
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back(&call);
    }
    // Two wake-ups are needed: this one reaches a GUI thread asleep in WaitFor, the posted event
    // one that is in its event loop.
    q.guiWake.notify_all();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { ServeAll(); }, Qt::QueuedConnection);
    {
        std::unique_lock lock(q.mutex);
        q.served.wait(lock, [&] { return call.done; });
    }
    // The method's exception comes out in the calling thread, as if it had run there.
    if (call.error) std::rethrow_exception(call.error);
}

std::size_t vcl::testing::PendingSynchronizeCalls() {
    std::lock_guard lock(Queue().mutex);
    // A call being run has already left the queue and is not counted.
    return Queue().calls.size();
}
