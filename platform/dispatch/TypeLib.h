#pragma once
// A generated type library: its identity (LIBID, version, help string, as registration writes
// them), the type information of its interfaces and, after them, of its coclasses. Each generated library registers
// itself in a process-wide list while the module that holds it is loaded.

#include "platform/dispatch/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TypeLib {
public:
    TypeLib(const char16_t* name, REFGUID libid, WORD majorVersion, WORD minorVersion, const char16_t* helpString,
        std::span<const InterfaceDesc* const> interfaces, std::span<const CoclassDesc> coclasses);
    TypeLib(const TypeLib&) = delete;
    TypeLib& operator=(const TypeLib&) = delete;

    std::u16string_view name() const { return m_name; }
    const GUID& libid() const { return m_libid; }
    WORD majorVersion() const { return m_majorVersion; }
    WORD minorVersion() const { return m_minorVersion; }
    std::u16string_view helpString() const { return m_helpString; }
    // The same text for the registry, which stores UTF-8.
    std::string_view helpStringUtf8() const { return m_helpStringUtf8; }
    std::span<const CoclassDesc> coclasses() const { return m_coclasses; }
    UINT typeInfoCount() const { return static_cast<UINT>(m_typeInfos.size()); }

    // As ITypeLib's calls: the type information of an interface or a coclass by index or by its
    // IID or CLSID (TYPE_E_ELEMENTNOTFOUND when the library has none).
    HRESULT GetTypeInfo(UINT index, ITypeInfo** typeInfo) const;
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) const;
    const CoclassDesc* findCoclass(REFCLSID clsid) const;

    // The loaded library with this LIBID, null when none is.
    static const TypeLib* find(REFGUID libid);
    static std::vector<const TypeLib*> loaded();

private:
    friend class TypeLibRegistration;
    static void add(const TypeLib* library);
    static void remove(const TypeLib* library);

    std::u16string_view m_name;
    GUID m_libid;
    WORD m_majorVersion;
    WORD m_minorVersion;
    std::u16string_view m_helpString;
    std::string m_helpStringUtf8;
    std::span<const CoclassDesc> m_coclasses;
    std::vector<std::unique_ptr<TypeInfo>> m_typeInfos;
};

// Lists a library among the loaded ones for as long as it lives (a static object of its module).
class TypeLibRegistration {
public:
    explicit TypeLibRegistration(const TypeLib& library) : m_library(library) { TypeLib::add(&m_library); }
    ~TypeLibRegistration() { TypeLib::remove(&m_library); }
    TypeLibRegistration(const TypeLibRegistration&) = delete;
    TypeLibRegistration& operator=(const TypeLibRegistration&) = delete;

private:
    const TypeLib& m_library;
};
