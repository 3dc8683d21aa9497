#pragma once
// A combo box's dropped list as a test finds it: on the screen, just below the field, as a finger
// finds it. Header only.

#include "platform/win/WinApi.h"

#include <string>

namespace duve::testing {

// The list below the field; null when no dropped list lies there.
inline HWND droppedList(HWND combo)
{
    RECT field {};
    ::GetWindowRect(combo, &field);
    HWND list = ::WindowFromPoint(POINT {field.left + 10, field.bottom + 4});
    char16_t kind[32] = {};
    ::GetClassNameW(list, kind, 32);
    return std::u16string(kind) == u"ComboLBox" ? list : nullptr;
}

} // namespace duve::testing
