/*
 * Keeps one mutex-guarded list of class descriptors, filled and emptied by AfxClassInit objects
 * and searched by name. Creation by name looks up the descriptor, then runs its factory after the
 * lock is released.
 */
#include "platform/framework/CRuntimeClass.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassList {
    std::mutex mutex;
    std::vector<const CRuntimeClass*> classes;
};

ClassList& classList()
{
    // Built on first use, since registrars in other source files may run before this file's
    // statics; finished before the first registrar is, it also outlives them all.
    static ClassList list;
    return list;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; a null base
    // matches nothing.
    for (const CRuntimeClass* current = this; current; current = current->m_pBaseClass) {
        if (current == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    if (!className)
        return nullptr;
    auto& list = classList();
    std::lock_guard lock(list.mutex);
    // Searched from the newest entry back, so of two classes with the same name the later
    // registered one is found.
    auto found = std::find_if(list.classes.rbegin(), list.classes.rend(),
        [&](const CRuntimeClass* c) { return std::strcmp(c->m_lpszClassName, className) == 0; });
    return found == list.classes.rend() ? nullptr : *found;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

AfxClassInit::AfxClassInit(const CRuntimeClass* runtimeClass) : m_class(runtimeClass)
{
    auto& list = classList();
    std::lock_guard lock(list.mutex);
    list.classes.push_back(runtimeClass);
}

AfxClassInit::~AfxClassInit()
{
    auto& list = classList();
    std::lock_guard lock(list.mutex);
    std::erase(list.classes, m_class);
}
