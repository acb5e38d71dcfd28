#pragma once
// Virtual key codes with the Windows values, and shortcuts: a key code with scShift, scCtrl and scAlt.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

using WORD = unsigned short;
using TShortCut = unsigned short;

constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
// Letters and digits are their upper-case ASCII codes ('A', '0').
constexpr WORD VK_F1 = 0x70; // VK_F1 + n - 1 up to F12

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(WORD key, TShiftState shift) {
    TShortCut s = key & 0x0FFF;
    if (shift.Contains(ssShift)) s |= scShift;
    if (shift.Contains(ssCtrl)) s |= scCtrl;
    if (shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

// "Ctrl+Alt+C", "Alt+Up", "F1", "Esc"; empty for none.
AnsiString ShortCutToText(TShortCut shortCut);

// A key stroke offered as a shortcut.
struct TWMKey {
    WORD CharCode = 0;
    TShiftState Shift;
};

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// Set Handled to keep the key from the menus and the focused control.
using TShortCutEvent = std::function<void(TWMKey& Msg, bool& Handled)>;
