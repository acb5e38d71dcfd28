#pragma once
// Inside the layer only: how a window asks the test responder for its answer.

#include "platform/vcl/Testing.h"

#include <cstddef>
#include <string>

namespace vcl::detail {

struct ResponderTurn {
    bool active = false;   // false: no responder, the window waits for a user
    testing::Reply reply;  // the answer to give; an unscripted window gets "close with the window button"
    std::size_t index = 0; // of the record, for ResponderResult
};

// Records the window and takes the next scripted answer; reports a failure when none fits.
ResponderTurn ResponderOnShow(const testing::Shown& shown);
void ResponderResult(std::size_t index, int result);
void ResponderFail(const std::string& what);
bool BoxesWithoutWindow();

} // namespace vcl::detail
