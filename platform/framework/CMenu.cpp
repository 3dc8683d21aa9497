#include "platform/framework/CMenu.h"

#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

// The temporary wrappers of this thread, dropped at idle time with the windows' ones.
std::vector<std::unique_ptr<CMenu>>& temporaryMenus()
{
    thread_local std::vector<std::unique_ptr<CMenu>> menus;
    return menus;
}

} // namespace

void CWnd::DeleteTempMenus()
{
    for (auto& menu : temporaryMenus())
        menu->Detach();
    temporaryMenus().clear();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto& menus = temporaryMenus();
    for (auto& wrapper : menus) {
        if (wrapper->m_hMenu == menu)
            return wrapper.get();
    }
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = menu;
    wrapper->m_owned = false;
    menus.push_back(std::move(wrapper));
    return menus.back().get();
}

BOOL CMenu::DestroyMenu()
{
    auto menu = Detach();
    bool owned = std::exchange(m_owned, true);
    return menu && owned && ::DestroyMenu(menu);
}

BOOL CMenu::Attach(HMENU menu)
{
    DestroyMenu();
    m_hMenu = menu;
    return menu != nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text)
{
    auto wide = CString(text ? text : "").toUtf16();
    return ::AppendMenuW(m_hMenu, flags, idOrPopup, text ? wide.c_str() : nullptr);
}
