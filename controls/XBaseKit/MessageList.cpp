#include "controls/XBaseKit/MessageList.h"

#include <algorithm>

void MessageList::add(LONG message)
{
    if (message == kAll) {
        m_all = true;
        return;
    }
    if (m_all) {
        m_all = false;
        m_table.assign(1, message);
        return;
    }
    if (std::find(m_table.begin(), m_table.end(), message) != m_table.end())
        return;
    if (auto free = std::find(m_table.begin(), m_table.end(), kFree); free != m_table.end())
        *free = message;
    else
        m_table.push_back(message);
}

void MessageList::remove(LONG message)
{
    if (message == kAll) {
        clear();
        return;
    }
    if (m_all)
        return;
    if (auto found = std::find(m_table.begin(), m_table.end(), message); found != m_table.end())
        *found = kFree;
}

void MessageList::clear()
{
    m_all = false;
    m_table.clear();
}

bool MessageList::selects(LONG message) const
{
    return m_all || (message != kFree && std::find(m_table.begin(), m_table.end(), message) != m_table.end());
}
