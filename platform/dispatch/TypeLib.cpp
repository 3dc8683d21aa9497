#include "platform/dispatch/TypeLib.h"

#include "platform/com/Bstr.h"

#include <algorithm>
#include <mutex>

namespace {

struct LoadedLibraries {
    std::mutex mutex;
    std::vector<const TypeLib*> libraries;
};

LoadedLibraries& loadedLibraries()
{
    static LoadedLibraries instance;
    return instance;
}

} // namespace

TypeLib::TypeLib(const char16_t* name, REFGUID libid, WORD majorVersion, WORD minorVersion,
    const char16_t* helpString, std::span<const InterfaceDesc* const> interfaces, std::span<const CoclassDesc> coclasses)
    : m_name(name), m_libid(libid), m_majorVersion(majorVersion), m_minorVersion(minorVersion),
      m_helpString(helpString), m_helpStringUtf8(utf16ToUtf8(m_helpString)), m_coclasses(coclasses)
{
    for (const InterfaceDesc* desc : interfaces)
        m_typeInfos.push_back(std::make_unique<TypeInfo>(*desc));
    for (const CoclassDesc& coclass : m_coclasses)
        m_typeInfos.push_back(std::make_unique<TypeInfo>(coclass, *this));
}

HRESULT TypeLib::GetTypeInfo(UINT index, ITypeInfo** typeInfo) const
{
    if (!typeInfo)
        return E_POINTER;
    *typeInfo = nullptr;
    if (index >= m_typeInfos.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *typeInfo = m_typeInfos[index].get();
    return S_OK;
}

HRESULT TypeLib::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) const
{
    if (!typeInfo)
        return E_POINTER;
    *typeInfo = nullptr;
    for (const auto& info : m_typeInfos) {
        if (info->desc().iid == guid) {
            *typeInfo = info.get();
            return S_OK;
        }
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

const CoclassDesc* TypeLib::findCoclass(REFCLSID clsid) const
{
    for (const CoclassDesc& coclass : m_coclasses)
        if (coclass.clsid == clsid)
            return &coclass;
    return nullptr;
}

const TypeLib* TypeLib::find(REFGUID libid)
{
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard lock(loaded.mutex);
    for (const TypeLib* library : loaded.libraries)
        if (library->libid() == libid)
            return library;
    return nullptr;
}

std::vector<const TypeLib*> TypeLib::loaded()
{
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard lock(loaded.mutex);
    return loaded.libraries;
}

void TypeLib::add(const TypeLib* library)
{
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard lock(loaded.mutex);
    loaded.libraries.push_back(library);
}

void TypeLib::remove(const TypeLib* library)
{
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard lock(loaded.mutex);
    std::erase(loaded.libraries, library);
}
