#pragma once
// Re-entrant lock: the same thread may enter it again, as the device and link locks need.

#include <mutex>

class TCriticalSection {
public:
    void Acquire() { m_.lock(); }
    void Release() { m_.unlock(); }
    void Enter() { m_.lock(); }
    void Leave() { m_.unlock(); }
    bool TryEnter() { return m_.try_lock(); }

    // BasicLockable, for std::lock_guard.
    void lock() { m_.lock(); }
    void unlock() { m_.unlock(); }

private:
    std::recursive_mutex m_;
};

// Pauses the calling thread.
void Sleep(unsigned milliseconds);
