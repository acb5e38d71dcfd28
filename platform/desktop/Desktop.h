#pragma once
// What the program asks of the user's desktop: opening a web address in the default browser.

#include "platform/vcl/AnsiString.h"

#include <functional>

namespace desktop {

// Opens an "http://" or "https://" address in the user's browser and returns at once. Any other address
// is refused (false) so that no text can start a program or open a local file.
bool OpenWebAddress(const AnsiString& address);

namespace testing {
// While set, OpenWebAddress hands every address it would open to the hook instead of the browser.
void SetWebAddressHook(std::function<void(const AnsiString&)> hook);
} // namespace testing

} // namespace desktop
