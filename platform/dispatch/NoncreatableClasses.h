#pragma once
// The classes the loaded type libraries declare not creatable by clients (their noncreatable
// coclasses): a server makes them for its own objects only, and its factory refuses clients with
// CLASS_E_CLASSNOTAVAILABLE. A generated library lists its own while its module is loaded.

#include "platform/com/Guid.h"
#include "platform/com/Types.h"

#include <initializer_list>
#include <vector>

class NoncreatableClasses {
public:
    NoncreatableClasses(std::initializer_list<CLSID> classes);
    ~NoncreatableClasses();
    NoncreatableClasses(const NoncreatableClasses&) = delete;
    NoncreatableClasses& operator=(const NoncreatableClasses&) = delete;

    static bool contains(REFCLSID clsid);

private:
    std::vector<CLSID> m_classes;
};
