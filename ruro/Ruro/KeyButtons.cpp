#include "ruro/Ruro/KeyButtons.h"

namespace {

constexpr int kToggleMode = 0;

bool isButtonClass(HWND window)
{
    char16_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::u16string_view(name) == u"Button";
}

} // namespace

void KeyButtons::subclass(CWnd& dialog)
{
    for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!isButtonClass(child))
            continue;
        const DWORD type = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & BS_TYPEMASK;
        auto key = std::make_unique<CButtonGraph>();
        if (!key->SubclassWindow(child))
            continue;
        key->ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        key->SetAcceptFocus(FALSE);
        if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)
            key->SetMode(kToggleMode);
        m_keys.push_back(std::move(key));
    }
}

void KeyButtons::setDown(int id, BOOL down)
{
    for (const auto& key : m_keys) {
        if (key->GetDlgCtrlID() == id)
            key->SetState(down, TRUE);
    }
}
