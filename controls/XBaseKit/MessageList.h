#pragma once
// A list of window messages an owner wants to see: none, all (-1), or a table of message numbers
// in which deleted entries are marked free and reused.

#include "platform/com/Types.h"

#include <vector>

class MessageList {
public:
    static constexpr LONG kAll = -1;

    // -1 makes the list all messages; a message added to an all-messages list narrows it to that one.
    void add(LONG message);
    // -1 empties the list; other messages leave an all-messages list as it is.
    void remove(LONG message);
    void clear();
    bool selects(LONG message) const;
    // 0 none, -1 all, else the table's length.
    LONG count() const { return m_all ? kAll : static_cast<LONG>(m_table.size()); }

private:
    static constexpr LONG kFree = -1;
    bool m_all = false;
    std::vector<LONG> m_table;
};
