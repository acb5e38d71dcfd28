/*
 * Translates between virtual key codes and Qt key codes in both directions, and spells a shortcut
 * as text. All three functions treat letters, digits and F1 to F12 by arithmetic and look the
 * other keys up in one shared table. A key in none of these groups gives 0, or an empty text.
 */
#include "platform/vcl/Keys.h"

#include "platform/vcl/internal/KeyMap.h"

#include <Qt>

namespace {

struct KeyName {
    WORD vk;
    int qt;
    const char* name;
};

// A row added here takes effect in both translations and in the shortcut text.
constexpr KeyName kKeys[] = {
    {VK_BACK, Qt::Key_Backspace, "BkSp"},
    {VK_TAB, Qt::Key_Tab, "Tab"},
    {VK_RETURN, Qt::Key_Return, "Enter"},
    {VK_ESCAPE, Qt::Key_Escape, "Esc"},
    {VK_SPACE, Qt::Key_Space, "Space"},
    {VK_PRIOR, Qt::Key_PageUp, "PgUp"},
    {VK_NEXT, Qt::Key_PageDown, "PgDn"},
    {VK_END, Qt::Key_End, "End"},
    {VK_HOME, Qt::Key_Home, "Home"},
    {VK_LEFT, Qt::Key_Left, "Left"},
    {VK_UP, Qt::Key_Up, "Up"},
    {VK_RIGHT, Qt::Key_Right, "Right"},
    {VK_DOWN, Qt::Key_Down, "Down"},
    {VK_INSERT, Qt::Key_Insert, "Ins"},
    {VK_DELETE, Qt::Key_Delete, "Del"},
    {VK_SHIFT, Qt::Key_Shift, "Shift"},
    {VK_CONTROL, Qt::Key_Control, "Ctrl"},
    {VK_MENU, Qt::Key_Alt, "Alt"},
};

} // namespace

namespace vcl::detail {

WORD VkOf(int qtKey) {
    // Both Enter keys become VK_RETURN; QtKeyOf turns that back into Key_Return only.
    if (qtKey == Qt::Key_Enter) return VK_RETURN;
    // Letters and digits have the same codes on both sides, such as 65 for A.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const KeyName& k : kKeys)
        if (k.qt == qtKey) return k.vk;
    return 0;
}

int QtKeyOf(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + (vk - VK_F1);
    for (const KeyName& k : kKeys)
        if (k.vk == vk) return k.qt;
    return 0;
}

} // namespace vcl::detail

AnsiString ShortCutToText(TShortCut shortCut) {
    // The low 12 bits hold the key; the modifier flags are tested separately below.
    const WORD vk = shortCut & 0x0FFF;
    AnsiString key;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = AnsiString(static_cast<char>(vk));
    else if (vk >= VK_F1 && vk < VK_F1 + 12)
        key = "F" + AnsiString(std::to_string(vk - VK_F1 + 1));
    else
        for (const KeyName& k : kKeys)
            if (k.vk == vk) key = k.name;
    // Without a known key the modifiers alone give no text, rather than a dangling "Ctrl+".
    if (key.IsEmpty()) return AnsiString();
    AnsiString text;
    // The order is fixed: scCtrl, scShift and 'S' together give "Shift+Ctrl+S".
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + key;
}
