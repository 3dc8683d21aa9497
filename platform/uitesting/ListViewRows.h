#pragma once
// A list view's items as a test reads them: by the text of their first column.

#include "platform/controls/ControlTypes.h"
#include "platform/win/WinApi.h"

#include <string>
#include <string_view>

namespace duve::testing {

inline int listViewCount(HWND list)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

inline std::u16string listViewText(HWND list, int item)
{
    char16_t text[260] = {};
    LVITEMW row;
    row.pszText = text;
    row.cchTextMax = 260;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    return text;
}

// The item of that text; -1 when there is none.
inline int listViewItem(HWND list, std::u16string_view text)
{
    for (int item = 0; item < listViewCount(list); ++item) {
        if (listViewText(list, item) == text)
            return item;
    }
    return -1;
}

} // namespace duve::testing
