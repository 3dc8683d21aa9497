#pragma once
// The registered window classes of the process.

#include "platform/win/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

struct WindowClass {
    ATOM m_atom = 0;
    std::u16string m_name;
    UINT m_style = 0;
    WNDPROC m_proc = nullptr;
    int m_classExtra = 0;
    int m_windowExtra = 0;
    HINSTANCE m_instance = nullptr;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    HCURSOR m_cursor = nullptr;
    HBRUSH m_background = nullptr;
    std::u16string m_menuName;
};

class WindowClassTable {
public:
    static WindowClassTable& instance();

    // Returns the class atom, or 0 with the last error set.
    ATOM add(const WNDCLASSEXW& description);
    bool remove(LPCWSTR nameOrAtom);
    // Looks a class up by name or by atom (a MAKEINTATOM value).
    std::shared_ptr<WindowClass> find(LPCWSTR nameOrAtom) const;

private:
    ATOM atomOf(LPCWSTR nameOrAtom) const;

    mutable std::mutex m_mutex;
    std::unordered_map<ATOM, std::shared_ptr<WindowClass>> m_classes;
};
