/*
 * Gives each class one descriptor linked to its base's, so a type test follows pointers and
 * compares addresses, and an object can be made from a name alone. A DECLARE_ macro inside the
 * class pairs with the IMPLEMENT_ macro of the same kind in a single source file. The latter also
 * defines a static AfxClassInit, which lists the descriptor for as long as it lives.
 */
#pragma once
// Run-time class information: a class's name, schema, base and, for dynamically creatable
// classes, its factory. Classes register by name when their library loads.

#include "platform/framework/AfxTypes.h"

class CObject;

inline constexpr UINT VERSIONABLE_SCHEMA = 0x80000000;

struct CRuntimeClass {
    LPCSTR m_lpszClassName = nullptr;
    int m_nObjectSize = 0;
    UINT m_wSchema = 0xFFFF;
    CObject* (*m_pfnCreateObject)() = nullptr;
    const CRuntimeClass* m_pBaseClass = nullptr;

    // A new object the caller owns; null for a class that is not creatable.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    static const CRuntimeClass* FromName(LPCSTR className);
    static CObject* CreateObject(LPCSTR className);
};

// Registers a class by name for FromName; made by the IMPLEMENT_ macros.
class AfxClassInit {
public:
    explicit AfxClassInit(const CRuntimeClass* runtimeClass);
    ~AfxClassInit();
    // A copy's destructor would take the class off the list while the original still stands for
    // it.
    AfxClassInit(const AfxClassInit&) = delete;
    AfxClassInit& operator=(const AfxClassInit&) = delete;

private:
    const CRuntimeClass* m_class;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access level public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name)                     \
public:                                                 \
    static const CRuntimeClass* GetThisClass();         \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Building the descriptor calls the base's GetThisClass, which builds its own on demand, so
// start-up order across source files does not matter. The initialisers follow the field order of
// CRuntimeClass and must change with it. class_name is pasted into a variable name, so it must be
// unqualified.
#define DUVE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, factory)                         \
    const CRuntimeClass* class_name::GetThisClass()                                                        \
    {                                                                                                      \
        static const CRuntimeClass runtimeClass{#class_name, static_cast<int>(sizeof(class_name)), schema, \
            factory, base_class_name::GetThisClass()};                                                     \
        return &runtimeClass;                                                                              \
    }                                                                                                      \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }                    \
    static const AfxClassInit duveClassInit##class_name(class_name::GetThisClass());

// The null factory leaves the class findable by name, but CreateObject returns null for it.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    DUVE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The factory calls new without arguments, so the class needs a default constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                    \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    DUVE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

// Differs from IMPLEMENT_DYNCREATE only in recording the given schema instead of 0xFFFF.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                               \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    DUVE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, &class_name::CreateObject)
