#pragma once
// Test hooks of the controls: the user's mouse and keys as the toolkit delivers them, and what a control
// shows on screen. Positions are in the control's client pixels.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

class TComboBox;
class TPopupMenu;
class TStringGrid;

namespace vcl::testing {

void MousePress(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
void MouseRelease(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
// A move to (x, y) with the buttons of shift (ssLeft, ssRight, ssMiddle) held.
void MouseMove(TControl* control, TShiftState shift, int x, int y);
// Press and release at one point.
void MouseClick(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
// Presses and releases a key on the control, as the toolkit delivers a key of the focused control; a form
// takes it at its focused control, or itself when none has the focus.
void PressKey(TControl* control, WORD key, TShiftState shift = TShiftState());
// Types into the editor the control has open (a tree's rename), else into the control.
void TypeText(TControl* control, const AnsiString& text);
// Opens the box's list as a click on its arrow does (OnDropDown runs first), then closes it without a
// choice. A box that takes no input (disabled, or blocked by its container or a modal window) stays shut.
void DropDown(TComboBox* combo);
// Shows a control that has no parent as a window of its own, for tests that need no form around it.
void ShowAlone(TControl* control, int width, int height);
// The popup menu opened last (nullptr after a reset) and how many were opened since.
TPopupMenu* LastPopup();
int PopupCount();
void ResetPopups();
// The client area of the control as it is drawn now; SaveCapture writes it to a PNG file (false when it
// cannot be written).
void Capture(TControl* control, TBitmap* picture);
bool SaveCapture(TControl* control, const AnsiString& pngFile);
// The pointer shape the toolkit shows over the control, crDefault when the control sets none.
TCursor ShownCursor(TControl* control);

// A mouse button pressed and released over the centre of a cell.
void ClickCell(TStringGrid* grid, TMouseButton button, int col, int row);
// As a user replaces a cell's value: a click on the cell, F2 (the editor opens with its text selected), the
// text typed and Enter.
void TypeIntoCell(TStringGrid* grid, int col, int row, const AnsiString& text);

} // namespace vcl::testing
