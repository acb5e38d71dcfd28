/*
 * Exercises component ownership and naming, then threads whose synchronised calls run in the GUI
 * thread. The test body itself plays the GUI thread: it serves a worker's calls while it sits in
 * WaitFor or in an open message box, and a thread created unsuspended begins only once control
 * reaches the message loop or WaitFor. Workers hand results back through captured locals. Those
 * locals are declared before the worker, so they outlive it, and the worker's destructor waits for
 * the thread to end.
 */
#include "platform/vcl/Classes.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes its tag to the log when destroyed, so the log shows the order of destruction. The log is
// held by reference and must outlive the component.
class Counted : public TComponent {
public:
    Counted(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TComponent(owner), log_(log), tag_(std::move(name)) {}
    ~Counted() override { log_.push_back(tag_); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Runs a function as its Execute.
class Worker : public TThread {
public:
    // The base is constructed before body_, so this relies on the thread not starting inside
    // TThread's constructor; otherwise Execute could call a function not yet stored.
    explicit Worker(std::function<void(Worker&)> body, bool suspended = false)
        : TThread(suspended), body_(std::move(body)) {}
    // Waits here because body_ and this class's Execute are gone by the time the base destructor
    // runs.
    ~Worker() override { WaitFor(); }
    using TThread::setReturnValue;
    using TThread::Synchronize;

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(Worker&)> body_;
};

} // namespace

TEST(Component, OwnerDeletesItsComponentsLastFirstAndForgetsOnesDeletedAlone) {
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    new Counted(owner, log, "a");
    auto* b = new Counted(owner, log, "b");
    new Counted(owner, log, "c");
    // Deleting b alone must also take it off the owner's list, or the owner would delete it a
    // second time.
    delete b;
    EXPECT_EQ(owner->getComponentCount(), 2);
    delete owner;
    // b went first by hand; the owner then deletes the remaining two in reverse order of creation,
    // c before a.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(Component, FindsComponentsByNameWithoutCaseAndRefusesDuplicates) {
    TComponent owner(nullptr);
    auto* edit = new TComponent(&owner);
    edit->setName("EditFrecuencia");
    auto* other = new TComponent(&owner);
    EXPECT_EQ(owner.FindComponent("editfrecuencia"), edit);
    EXPECT_EQ(owner.FindComponent("EditCarrera"), nullptr);
    EXPECT_THROW(other->setName("EDITFRECUENCIA"), EComponentError);
    // The refused name is not stored, so the component stays unnamed.
    EXPECT_TRUE(other->getName().IsEmpty());
    edit->setName("EditFrecuencia"); // its own name again is fine
}

TEST(Thread, StartsOnlyAfterTheWholeDerivedConstructorEvenWhenItShowedABox) {
    struct Late : public TThread {
        std::atomic<int> seen{0};
        int value = 0;
        bool startedDuringConstructor = true;
        Late() : TThread(false) {
            // The box runs a modal loop that delivers posted events; the start gate must stay closed.
            vcl::testing::Script(vcl::testing::Answer(IDOK));
            ShowMessage("constructing");
            startedDuringConstructor = getStarted();
            // Set as the last step: a thread started during the box would have copied 0 into seen
            // instead of 42.
            value = 42;
        }
        ~Late() override { WaitFor(); }
        void Execute() override { seen = value; }
    };
    Late t;
    EXPECT_FALSE(t.startedDuringConstructor);
    EXPECT_FALSE(t.getStarted()) << "control has not returned to the loop yet";
    Application->ProcessMessages();
    EXPECT_TRUE(t.getStarted());
    t.WaitFor();
    EXPECT_EQ(t.seen, 42);
}

TEST(Thread, SuspendedThreadRunsOnlyAfterStartAndWaitForOnANeverStartedOneReturns) {
    std::atomic<bool> ran{false};
    Worker idle([&](Worker&) { ran = true; }, true);
    // Running the loop would start an ordinary thread; a suspended one has to stay idle through
    // it.
    Application->ProcessMessages();
    EXPECT_FALSE(idle.getStarted());
    idle.WaitFor();
    EXPECT_FALSE(ran);

    Worker started([&](Worker& w) { w.setReturnValue(7); }, true);
    started.Start();
    EXPECT_EQ(started.WaitFor(), 7);
}

TEST(Thread, SynchronizeRunsInTheGuiThreadWhileWaitForServesIt) {
    const std::thread::id gui = std::this_thread::get_id();
    std::vector<int> order;
    // order needs no lock, because the worker never touches it directly: the pushes all happen in
    // the GUI thread.
    Worker w([&](Worker& self) {
        for (int i = 0; i < 50; ++i)
            self.Synchronize([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), gui);
                order.push_back(i);
            });
    });
    // A plain join would hang here: the worker blocks in its first Synchronize until the GUI
    // thread serves the call.
    w.WaitFor();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(Thread, SynchronizeOnTheGuiThreadCallsDirectly) {
    bool called = false;
    // The GUI thread cannot queue a call and wait for it, since it would be waiting for itself.
    TThread::Synchronize([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST(Thread, ExceptionOfASynchronisedCallReachesTheCallingThread) {
    std::string caught;
    Worker w([&](Worker& self) {
        try {
            // Thrown in the GUI thread but caught in the worker, with its type and message kept.
            self.Synchronize([] { throw EConvertError("'x' is not a valid floating point value"); });
        } catch (const EConvertError& e) {
            caught = e.Message.str();
        }
    });
    w.WaitFor();
    EXPECT_EQ(caught, "'x' is not a valid floating point value");
}

TEST(Thread, HandlerWaitingForAnotherSynchronisingThreadDoesNotDeadlock) {
    // A's synchronised call waits for B, which synchronises too: the nested WaitFor serves B's calls.
    std::atomic<int> bCalls{0};
    // Created suspended so that it starts only inside A's call, and declared before a because a's
    // body uses it.
    Worker b(
        [&](Worker& self) {
            for (int i = 0; i < 20; ++i)
                self.Synchronize([&] { ++bCalls; });
        },
        true);
    Worker a([&](Worker& self) {
        self.Synchronize([&] {
            b.Start();
            b.WaitFor();
        });
    });
    // This WaitFor runs A's call, which starts B and enters a second WaitFor; that one serves B's
    // 20 calls and returns, and only then can A finish.
    a.WaitFor();
    EXPECT_EQ(bCalls, 20);
}

TEST(Thread, OnTerminateRunsInTheGuiThreadAfterExecuteAlsoAfterAnEscapedException) {
    const std::thread::id gui = std::this_thread::get_id();
    std::vector<std::string> log;
    Worker w([&](Worker&) {
        log.push_back("execute");
        throw std::runtime_error("board gone");
    });
    // Can still be assigned after construction, because the thread does not begin before WaitFor
    // below.
    w.OnTerminate = [&](TObject* sender) {
        EXPECT_EQ(sender, &w);
        EXPECT_EQ(std::this_thread::get_id(), gui);
        log.push_back("terminate");
    };
    w.WaitFor();
    EXPECT_EQ(log, (std::vector<std::string>{"execute", "terminate"}));
    EXPECT_TRUE(w.getFinished());
    // The escaped exception is kept in the thread object for its owner to inspect, and does not
    // end the program.
    EXPECT_THROW(std::rethrow_exception(w.getFatalException()), std::runtime_error);
}

TEST(Thread, TerminateEndsALoopingExecuteAndPriorityIsAccepted) {
    std::atomic<long> passes{0};
    Worker w([&](Worker& self) {
        // Ending is cooperative: Execute has to poll Terminated itself.
        while (!self.Terminated())
            ++passes;
    });
    w.setPriority(tpTimeCritical);
    w.Start();
    // Waits for a first pass, so that Terminate is tested on a loop that is really running.
    while (passes == 0)
        std::this_thread::yield();
    w.setPriority(tpLower);
    w.Terminate();
    w.WaitFor();
    EXPECT_TRUE(w.getFinished());
    EXPECT_EQ(w.getPriority(), tpLower);
}

TEST(Thread, MessageBoxFromAWorkerIsShownByTheGuiThread) {
    vcl::testing::Script(vcl::testing::Answer(IDNO));
    int result = 0;
    Worker w([&](Worker&) { result = MessageBox("Exit application?", "Ventrix", MB_YESNO); });
    w.WaitFor();
    EXPECT_EQ(result, IDNO);
}

TEST(Thread, SynchronisedCallsAreServedWhileAMessageBoxIsOpen) {
    std::atomic<bool> served{false};
    vcl::testing::Reply reply = vcl::testing::Answer(IDOK);
    Worker w([&](Worker& self) { self.Synchronize([&] { served = true; }); }, true);
    // The worker starts only once the box is open, and the box is answered only after the call was
    // served.
    reply.act = [&] { w.Start(); };
    reply.until = [&] { return served.load(); };
    vcl::testing::Script(reply);
    ShowMessage("waiting");
    EXPECT_TRUE(served);
    w.WaitFor();
}

TEST(Thread, CallQueuedBeforeAMessageBoxOpensIsServedInsideIt) {
    std::atomic<bool> served{false};
    Worker w([&](Worker& self) { self.Synchronize([&] { served = true; }); });
    w.Start();
    // Spins without running the message loop, so the call is still waiting in the queue when the
    // box opens.
    while (vcl::testing::PendingSynchronizeCalls() == 0)
        std::this_thread::yield();
    vcl::testing::Reply reply = vcl::testing::Answer(IDOK);
    reply.until = [&] { return served.load(); };
    vcl::testing::Script(reply);
    ShowMessage("waiting");
    EXPECT_TRUE(served);
}
