#include "platform/win/WindowClassTable.h"

#include "platform/win/AtomTable.h"
#include "platform/win/WinApi.h"

WindowClassTable& WindowClassTable::instance()
{
    static WindowClassTable table;
    return table;
}

ATOM WindowClassTable::atomOf(LPCWSTR nameOrAtom) const
{
    if (!nameOrAtom)
        return 0;
    if (IS_INTRESOURCE(nameOrAtom))
        return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    return AtomTable::instance().find(nameOrAtom);
}

// Classes are process-wide whatever module registers them: every server shares one process
// and one class table here.
ATOM WindowClassTable::add(const WNDCLASSEXW& description)
{
    if (!description.lpszClassName || IS_INTRESOURCE(description.lpszClassName) || !description.lpfnWndProc ||
        description.cbClsExtra < 0 || description.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto atom = AtomTable::instance().add(description.lpszClassName);
    if (!atom) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->m_atom = atom;
    cls->m_name = description.lpszClassName;
    cls->m_style = description.style;
    cls->m_proc = description.lpfnWndProc;
    cls->m_classExtra = description.cbClsExtra;
    cls->m_windowExtra = description.cbWndExtra;
    cls->m_instance = description.hInstance;
    cls->m_icon = description.hIcon;
    cls->m_smallIcon = description.hIconSm;
    cls->m_cursor = description.hCursor;
    cls->m_background = description.hbrBackground;
    if (description.lpszMenuName && !IS_INTRESOURCE(description.lpszMenuName))
        cls->m_menuName = description.lpszMenuName;

    std::lock_guard lock(m_mutex);
    if (!m_classes.emplace(atom, std::move(cls)).second) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return atom;
}

bool WindowClassTable::remove(LPCWSTR nameOrAtom)
{
    auto atom = atomOf(nameOrAtom);
    std::lock_guard lock(m_mutex);
    if (!m_classes.erase(atom)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    return true;
}

std::shared_ptr<WindowClass> WindowClassTable::find(LPCWSTR nameOrAtom) const
{
    auto atom = atomOf(nameOrAtom);
    std::lock_guard lock(m_mutex);
    auto it = m_classes.find(atom);
    return it == m_classes.end() ? nullptr : it->second;
}
