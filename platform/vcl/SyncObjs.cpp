/*
 * Builds the pause on the standard library; it may outlast the milliseconds asked.
 */
#include "platform/vcl/SyncObjs.h"

#include <chrono>
#include <thread>

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
