#pragma once
// Test hook: a control as it is drawn now, written into a PNG file for a reviewer to look at.

#include "platform/vcl/AnsiString.h"

class TControl;

namespace vcl::testing {

// The control with its children (a form: its client area and frame as the toolkit draws them offscreen).
// False when the file cannot be written.
bool SaveCapturePng(TControl* control, const AnsiString& fileName);

} // namespace vcl::testing
