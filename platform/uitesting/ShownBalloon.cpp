/*
 * Walks the visible top-level tooltip windows and asks each for the text of the tool identified by
 * the edit's own handle, returning the first answer that is not empty.
 */
#include "platform/uitesting/ShownBalloon.h"

#include "platform/controls/ToolTipApi.h"
#include "platform/win/WinApi.h"

namespace duve::testing {

std::optional<std::u16string> shownBalloonText(HWND edit)
{
    // Passing the previous tip resumes the search behind it.
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
        tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        if (!IsWindowVisible(tip))
            continue;
        char16_t text[512] = {};
        TOOLINFOW tool;
        tool.hwnd = edit;
        tool.uId = reinterpret_cast<UINT_PTR>(edit);
        tool.lpszText = text;
        if (SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool)) > 0)
            return std::u16string(text);
    }
    return std::nullopt;
}

} // namespace duve::testing
