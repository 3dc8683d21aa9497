/*
 * Reports entries with a synchronous SendMessage to the window set for messages, and does nothing
 * when none is set; the id is the parent's only if its class name is exactly ComboBox.
 */
#include "ruro/Ruro/CEditSoft.h"

#include "ruro/Ruro/RuroMessages.h"

#include <string_view>
#include <strings.h>

int CEditSoft::entryControlId() const
{
    HWND parent = ::GetParent(GetSafeHwnd());
    char16_t className[64] = {};
    if (parent && ::GetClassNameW(parent, className, 64) > 0 && std::u16string_view(className) == u"ComboBox")
        return ::GetDlgCtrlID(parent);
    return GetDlgCtrlID();
}

void CEditSoft::reportEntry(LPARAM kind)
{
    if (auto* window = GetWndForMessage())
        window->SendMessage(RURO_WM_ENTRY, static_cast<WPARAM>(entryControlId()), kind);
}
