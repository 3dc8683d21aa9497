#include "app/Duve/core/TouchTextFields.h"

#include "platform/win/WinApi.h"

#include <string_view>

namespace {

CString labelOf(HWND field)
{
    HWND before = ::GetWindow(field, GW_HWNDPREV);
    char16_t name[16] = {};
    if (!before || ::GetClassNameW(before, name, 16) == 0 || std::u16string_view(name) != u"Static")
        return CString();
    return CWnd::FromHandle(before)->GetWindowText();
}

} // namespace

void TouchTextFields::Attach(CWnd& dialog, std::initializer_list<Field> fields)
{
    for (const Field& field : fields) {
        HWND window = ::GetDlgItem(dialog.GetSafeHwnd(), field.id);
        if (!window || CWnd::FromHandlePermanent(window))
            continue;
        auto edit = std::make_unique<CQvtAlphaNumEdit>();
        if (!edit->SubclassWindow(window))
            continue;
        CString title = field.title ? CString(field.title) : labelOf(window);
        if (title.IsEmpty())
            title = dialog.GetWindowText();
        edit->SetTitle(title.GetString());
        m_edits.push_back(std::move(edit));
    }
}
