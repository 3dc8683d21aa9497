#include "platform/dispatch/NoncreatableClasses.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex& listMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<const NoncreatableClasses*>& lists()
{
    static std::vector<const NoncreatableClasses*> all;
    return all;
}

} // namespace

NoncreatableClasses::NoncreatableClasses(std::initializer_list<CLSID> classes) : m_classes(classes)
{
    std::lock_guard lock(listMutex());
    lists().push_back(this);
}

NoncreatableClasses::~NoncreatableClasses()
{
    std::lock_guard lock(listMutex());
    std::erase(lists(), this);
}

bool NoncreatableClasses::contains(REFCLSID clsid)
{
    std::lock_guard lock(listMutex());
    return std::any_of(lists().begin(), lists().end(), [&](const NoncreatableClasses* list) {
        return std::find(list->m_classes.begin(), list->m_classes.end(), clsid) != list->m_classes.end();
    });
}
