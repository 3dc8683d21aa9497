/*
 * Writes and removes the registry entries of a server's classes and type library, and hands out or
 * registers their class objects. Registering and unregistering each work inside one transaction,
 * committed only when every step succeeded. The keys written here are the ones that activation and
 * ProgID lookup read, so both sides must agree on their layout. For use within one process,
 * registerInProcess writes the entries first and then registers the class objects.
 */
#include "platform/server/Registration.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/registry/Transaction.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace server {
namespace {

// Remembers the first failure and skips every write after it, so a long run of writes needs only
// one check of the status at the end.
class KeyWriter {
public:
    void write(const std::string& path, std::string_view name, std::string_view value)
    {
        if (m_status == ERROR_SUCCESS)
            m_status = registry::writeString(HKEY_CLASSES_ROOT, path, name, value);
    }
    void create(const std::string& path)
    {
        if (m_status == ERROR_SUCCESS)
            m_status = registry::createKey(HKEY_CLASSES_ROOT, path);
    }
    LONG status() const { return m_status; }

private:
    LONG m_status = ERROR_SUCCESS;
};

// Lets a key be spelled differently from the ProgID stored as a value; without a spelling of its
// own the key is the ProgID. Removal must use the same rule to find the key again.
std::string keyOf(std::string_view spelling, std::string_view value)
{
    return std::string(spelling.empty() ? value : spelling);
}

std::string typeLibVersionKey(const TypeLibEntry& typeLib)
{
    char version[16];
    // Version numbers are written in hexadecimal: 10.2 becomes "a.2". Registering and
    // unregistering both take the key from here.
    std::snprintf(version, sizeof version, "%x.%x", typeLib.major, typeLib.minor);
    return "TypeLib\\" + guidToString(typeLib.libid) + "\\" + version;
}

void writeClass(KeyWriter& keys, const ClassEntry& entry, std::string_view modulePath, const TypeLibEntry* typeLib)
{
    const std::string clsid = guidToString(entry.clsid);
    if (!entry.progId.empty()) {
        const std::string key = keyOf(entry.progIdKey, entry.progId);
        keys.write(key, "", entry.description);
        keys.write(key + "\\CLSID", "", clsid);
    }
    if (!entry.versionIndependentProgId.empty()) {
        const std::string key = keyOf(entry.versionIndependentProgIdKey, entry.versionIndependentProgId);
        keys.write(key, "", entry.description);
        keys.write(key + "\\CLSID", "", clsid);
        // CurVer can point only to a versioned ProgID, so it is left out when the class has none.
        if (!entry.progId.empty())
            keys.write(key + "\\CurVer", "", entry.progId);
    }
    const std::string classKey = "CLSID\\" + clsid;
    keys.write(classKey, "", entry.description);
    if (!entry.progId.empty())
        keys.write(classKey + "\\ProgID", "", entry.progId);
    if (!entry.versionIndependentProgId.empty())
        keys.write(classKey + "\\VersionIndependentProgID", "", entry.versionIndependentProgId);
    // CoGetClassObject reads this default value to find the library, and an empty one makes the
    // class count as unregistered.
    keys.write(classKey + "\\InprocServer32", "", modulePath);
    keys.write(classKey + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
    if (typeLib)
        keys.write(classKey + "\\TypeLib", "", guidToString(typeLib->libid));
    if (entry.programmable)
        keys.create(classKey + "\\Programmable");
}

LONG removeProgIdKey(std::string_view spelling, std::string_view progId, REFCLSID clsid)
{
    if (progId.empty())
        return ERROR_SUCCESS;
    const std::string key = keyOf(spelling, progId);
    auto named = registry::readString(HKEY_CLASSES_ROOT, key + "\\CLSID");
    // A ProgID key that now names another class is left alone, for example when a newer version
    // has taken over the version-independent name. Text that is not a GUID also compares unequal
    // and is kept, while a key without a CLSID is deleted.
    if (named && parseGuid(*named) != clsid)
        return ERROR_SUCCESS;
    return registry::deleteTree(HKEY_CLASSES_ROOT, key);
}

HRESULT resultOf(LONG status)
{
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<std::uint32_t>(status));
}

} // namespace

HRESULT registerServer(std::span<const ClassEntry> classes, std::string_view modulePath, const TypeLibEntry* typeLib)
{
    registry::Transaction transaction(HKEY_CLASSES_ROOT);
    if (transaction.status() != ERROR_SUCCESS)
        return resultOf(transaction.status());
    // Writes go through HKEY_CLASSES_ROOT while the transaction is open; a failed one returns
    // below without reaching the commit.
    KeyWriter keys;
    for (const auto& entry : classes)
        writeClass(keys, entry, modulePath, typeLib);
    if (typeLib) {
        const std::string versionKey = typeLibVersionKey(*typeLib);
        keys.write(versionKey, "", typeLib->helpString);
        // For version 1.0 this is TypeLib\{libid}\1.0\0\linux, where 0 is the language-neutral
        // locale.
        keys.write(versionKey + "\\0\\linux", "", modulePath);
    }
    if (keys.status() != ERROR_SUCCESS)
        return resultOf(keys.status());
    return resultOf(transaction.commit());
}

HRESULT unregisterServer(std::span<const ClassEntry> classes, const TypeLibEntry* typeLib)
{
    registry::Transaction transaction(HKEY_CLASSES_ROOT);
    if (transaction.status() != ERROR_SUCCESS)
        return resultOf(transaction.status());
    LONG status = ERROR_SUCCESS;
    // The argument is evaluated before the call, so later removals are still attempted after a
    // failure. Only the first error is kept, and it prevents the commit.
    auto step = [&](LONG result) {
        if (status == ERROR_SUCCESS)
            status = result;
    };
    for (const auto& entry : classes) {
        step(removeProgIdKey(entry.progIdKey, entry.progId, entry.clsid));
        step(removeProgIdKey(entry.versionIndependentProgIdKey, entry.versionIndependentProgId, entry.clsid));
        step(registry::deleteTree(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(entry.clsid)));
    }
    if (typeLib) {
        const std::string libraryKey = "TypeLib\\" + guidToString(typeLib->libid);
        step(registry::deleteTree(HKEY_CLASSES_ROOT, typeLibVersionKey(*typeLib)));
        // Checked after this version's key is deleted: the library key goes only when no other
        // version remains under it.
        if (registry::subKeyNames(HKEY_CLASSES_ROOT, libraryKey).empty())
            step(registry::deleteTree(HKEY_CLASSES_ROOT, libraryKey));
    }
    if (status != ERROR_SUCCESS)
        return resultOf(status);
    return resultOf(transaction.commit());
}

HRESULT getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Entries without a getClassObject function are passed over; among the rest the first match
    // answers, even with a failure.
    for (const auto& entry : classes)
        if (entry.clsid == clsid && entry.getClassObject)
            return entry.getClassObject(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Stops at the first failure, and classes registered before it stay registered. Entries without a
// getClassObject function are skipped, not treated as errors.
HRESULT serveClasses(std::span<const ClassEntry> classes, DWORD clsContext)
{
    for (const auto& entry : classes) {
        if (!entry.getClassObject)
            continue;
        ComPtr<IUnknown> factory;
        HRESULT hr = entry.getClassObject(IID_IUnknown, factory.putVoid());
        DWORD cookie = 0;
        // The table takes its own reference, so the local one may go at the end of each round.
        if (SUCCEEDED(hr))
            hr = CoRegisterClassObject(entry.clsid, factory.get(), clsContext, REGCLS_MULTIPLEUSE, &cookie);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT registerInProcess(std::span<const ClassEntry> classes, const TypeLibEntry* typeLib)
{
    // The address of the class table identifies the module, so the table must be static data of
    // the server's own binary. One built on the heap or the stack belongs to no module and gives
    // an empty path.
    const HRESULT registered = registerServer(classes, modulePathOf(classes.data()), typeLib);
    return FAILED(registered) ? registered : serveClasses(classes, CLSCTX_INPROC_SERVER);
}

std::string modulePathOf(const void* address)
{
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    // The stored path has to work from any working directory, so links and relative parts are
    // resolved. If that fails, the loader's own name for the module is used as it is.
    auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

} // namespace server
