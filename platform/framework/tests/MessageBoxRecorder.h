#pragma once
// Message boxes recorded instead of shown: the text of each is kept and it is answered with OK.

#include "platform/controls/DialogApi.h"

#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::u16string> g_boxes;

inline int recordAndPressOk(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxes.emplace_back(text);
    return IDOK;
}
