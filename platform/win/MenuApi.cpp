// Menus: a table of item lists by handle, and the menus of windows.

#include "platform/win/WinApi.h"

#include "platform/win/WindowInternals.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

struct MenuItem {
    UINT m_flags = 0;
    UINT_PTR m_id = 0;
    HMENU m_popup = nullptr;
    std::u16string m_text;
};

struct Menu {
    std::vector<MenuItem> m_items;
};

struct MenuTable {
    std::recursive_mutex m_mutex;
    std::map<ULONG_PTR, Menu> m_menus;
    std::map<HWND, HMENU> m_windowMenus;
    std::map<HWND, HMENU> m_systemMenus;
    ULONG_PTR m_next = 0x50000;
};

MenuTable& table()
{
    static auto* menus = new MenuTable;
    return *menus;
}

Menu* menuOf(HMENU menu)
{
    auto& menus = table().m_menus;
    auto it = menus.find(reinterpret_cast<ULONG_PTR>(menu));
    if (it == menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return &it->second;
}

HMENU makeMenu()
{
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    auto handle = t.m_next;
    t.m_next += 4;
    t.m_menus.emplace(handle, Menu{});
    return reinterpret_cast<HMENU>(handle);
}

void destroyLocked(HMENU menu)
{
    auto* found = menuOf(menu);
    if (!found)
        return;
    auto items = std::move(found->m_items);
    table().m_menus.erase(reinterpret_cast<ULONG_PTR>(menu));
    for (auto& item : items) {
        if (item.m_popup)
            destroyLocked(item.m_popup);
    }
}

// The menu that holds the item and its position there; by command, pop-ups are searched too.
struct Found {
    Menu* m_menu = nullptr;
    std::size_t m_position = 0;
};

std::optional<Found> findItem(HMENU menu, UINT item, UINT flags)
{
    auto* found = menuOf(menu);
    if (!found)
        return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (item >= found->m_items.size())
            return std::nullopt;
        return Found{found, item};
    }
    for (std::size_t i = 0; i < found->m_items.size(); ++i) {
        const auto& candidate = found->m_items[i];
        if (candidate.m_popup) {
            if (auto inner = findItem(candidate.m_popup, item, flags))
                return inner;
            continue;
        }
        if (!(candidate.m_flags & MF_SEPARATOR) && candidate.m_id == item)
            return Found{found, i};
    }
    return std::nullopt;
}

bool removeItem(HMENU menu, UINT item, UINT flags, bool destroyPopup)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, item, flags);
    if (!found)
        return false;
    auto popup = found->m_menu->m_items[found->m_position].m_popup;
    found->m_menu->m_items.erase(found->m_menu->m_items.begin() + static_cast<std::ptrdiff_t>(found->m_position));
    if (popup && destroyPopup)
        destroyLocked(popup);
    return true;
}

HMENU makeSystemMenu()
{
    auto menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, SC_RESTORE, u"&Restore");
    AppendMenuW(menu, MF_STRING, SC_MOVE, u"&Move");
    AppendMenuW(menu, MF_STRING, SC_SIZE, u"&Size");
    AppendMenuW(menu, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
    AppendMenuW(menu, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
    return menu;
}

} // namespace

namespace win {

void forgetWindowMenus(HWND hwnd)
{
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    for (auto* menus : {&t.m_windowMenus, &t.m_systemMenus}) {
        auto it = menus->find(hwnd);
        if (it == menus->end())
            continue;
        destroyLocked(it->second);
        menus->erase(it);
    }
}

bool isSystemCommandEnabled(HWND hwnd, UINT command)
{
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    auto it = t.m_systemMenus.find(hwnd);
    if (it == t.m_systemMenus.end())
        return true;
    auto found = findItem(it->second, command, MF_BYCOMMAND);
    return !found || !(found->m_menu->m_items[found->m_position].m_flags & (MF_GRAYED | MF_DISABLED));
}

} // namespace win

HMENU CreateMenu()
{
    return makeMenu();
}

HMENU CreatePopupMenu()
{
    return makeMenu();
}

BOOL DestroyMenu(HMENU menu)
{
    std::lock_guard lock(table().m_mutex);
    if (!menuOf(menu))
        return FALSE;
    destroyLocked(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    std::lock_guard lock(table().m_mutex);
    return table().m_menus.count(reinterpret_cast<ULONG_PTR>(menu)) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    std::lock_guard lock(table().m_mutex);
    auto* found = menuOf(menu);
    if (!found)
        return FALSE;
    MenuItem item;
    item.m_flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        item.m_popup = reinterpret_cast<HMENU>(idOrPopup);
        if (!menuOf(item.m_popup) || item.m_popup == menu)
            return FALSE;
    } else {
        item.m_id = idOrPopup;
    }
    if (text && !(flags & MF_SEPARATOR))
        item.m_text = text;
    found->m_items.push_back(std::move(item));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags)
{
    return removeItem(menu, item, flags, true) ? TRUE : FALSE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags)
{
    return removeItem(menu, item, flags, false) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu)
{
    std::lock_guard lock(table().m_mutex);
    auto* found = menuOf(menu);
    return found ? static_cast<int>(found->m_items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (!found || position < 0)
        return static_cast<UINT>(-1);
    const auto& item = found->m_menu->m_items[found->m_position];
    return item.m_popup ? static_cast<UINT>(-1) : static_cast<UINT>(item.m_id);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return found && position >= 0 ? found->m_menu->m_items[found->m_position].m_popup : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, item, flags);
    return found ? found->m_menu->m_items[found->m_position].m_flags : static_cast<UINT>(-1);
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int bufferChars, UINT flags)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, item, flags);
    if (!found)
        return 0;
    const auto& text = found->m_menu->m_items[found->m_position].m_text;
    if (!buffer || bufferChars <= 0)
        return static_cast<int>(text.size());
    auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferChars - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, item, enable & MF_BYPOSITION);
    if (!found)
        return static_cast<UINT>(-1);
    auto& flags = found->m_menu->m_items[found->m_position].m_flags;
    auto previous = flags & (MF_GRAYED | MF_DISABLED);
    flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    std::lock_guard lock(table().m_mutex);
    auto found = findItem(menu, item, check & MF_BYPOSITION);
    if (!found)
        return static_cast<DWORD>(-1);
    auto& flags = found->m_menu->m_items[found->m_position].m_flags;
    auto previous = flags & MF_CHECKED;
    flags = (flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

HMENU GetMenu(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    auto it = t.m_windowMenus.find(hwnd);
    return it == t.m_windowMenus.end() ? nullptr : it->second;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if (!IsWindow(hwnd) || (style & WS_CHILD))
        return FALSE;
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    if (menu && !menuOf(menu))
        return FALSE;
    if (menu)
        t.m_windowMenus[hwnd] = menu;
    else
        t.m_windowMenus.erase(hwnd);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    return IsWindow(hwnd);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    if (!IsWindow(hwnd))
        return nullptr;
    auto& t = table();
    std::lock_guard lock(t.m_mutex);
    auto it = t.m_systemMenus.find(hwnd);
    if (revert) {
        if (it != t.m_systemMenus.end()) {
            destroyLocked(it->second);
            t.m_systemMenus.erase(it);
        }
        return nullptr;
    }
    if (it != t.m_systemMenus.end())
        return it->second;
    auto menu = makeSystemMenu();
    t.m_systemMenus.emplace(hwnd, menu);
    return menu;
}
