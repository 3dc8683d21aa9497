#pragma once
// The process's table of registered names: window class names and registered window messages
// share it, so a class and a message of the same name get the same number, as on Windows.

#include "platform/win/WinTypes.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class AtomTable {
public:
    static AtomTable& instance();

    // Returns the number of the name, adding it when new; 0 when the name is empty or the
    // table is full.
    ATOM add(std::u16string_view name);
    ATOM find(std::u16string_view name) const;
    std::u16string name(ATOM atom) const;

private:
    static std::u16string fold(std::u16string_view name);

    mutable std::mutex m_mutex;
    std::unordered_map<std::u16string, ATOM> m_byName;
    std::vector<std::u16string> m_names;
};
