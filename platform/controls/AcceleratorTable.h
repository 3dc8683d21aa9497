#pragma once
// An accelerator table behind an HACCEL: keys with their modifiers and commands. A destroyed
// table's handle is refused.

#include "platform/controls/ControlTypes.h"

#include <optional>
#include <vector>

class AcceleratorTable {
public:
    explicit AcceleratorTable(std::vector<ACCEL> entries) : m_entries(std::move(entries)) { }

    static HACCEL add(std::vector<ACCEL> entries);
    static AcceleratorTable* from(HACCEL handle);
    static bool destroy(HACCEL handle);

    const std::vector<ACCEL>& entries() const { return m_entries; }
    // The command of the entry that a key message matches.
    std::optional<WORD> match(const MSG& msg) const;

private:
    std::vector<ACCEL> m_entries;
};
