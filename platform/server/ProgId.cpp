/*
 * Translates between ProgIDs and CLSIDs by reading HKEY_CLASSES_ROOT, and gives error objects the
 * same lookup from CLSID to ProgID.
 */
#include "platform/server/ComApi.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/TaskMemory.h"
#include "platform/registry/RegistryHelpers.h"

#include <cstring>

namespace {

std::optional<CLSID> clsidOfKey(const std::string& progId)
{
    auto text = registry::readString(HKEY_CLASSES_ROOT, progId + "\\CLSID");
    // Text that does not parse as a GUID counts as missing, which sends CLSIDFromProgID on to
    // CurVer.
    return text ? parseGuid(*text) : std::nullopt;
}

} // namespace

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    if (progId[0] == u'{')
        return CLSIDFromString(progId, clsid);
    std::string name = utf16ToUtf8(progId);
    // The name's own CLSID wins over CurVer. CurVer is followed for one step only, so a chain of
    // such keys is not resolved.
    auto found = clsidOfKey(name);
    // A version-independent ProgID without its own CLSID names the current version's.
    if (!found)
        if (auto current = registry::readString(HKEY_CLASSES_ROOT, name + "\\CurVer"); current && !current->empty())
            found = clsidOfKey(*current);
    if (!found)
        return CO_E_CLASSSTRING;
    *clsid = *found;
    return S_OK;
}

HRESULT CLSIDFromProgIDEx(LPCOLESTR progId, CLSID* clsid)
{
    return CLSIDFromProgID(progId, clsid);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId)
{
    if (!progId)
        return E_INVALIDARG;
    *progId = nullptr;
    auto text = registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(clsid) + "\\ProgID");
    if (!text)
        return REGDB_E_CLASSNOTREG;
    std::u16string wide = utf8ToUtf16(*text);
    // The extra unit is for the terminator: a ProgID of three characters takes four units, and the
    // copy below includes it.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(OLECHAR));
    *progId = copy;
    return S_OK;
}

namespace {

// Error objects name their class by the ProgID registered for it.
const bool kProgIdLookupInstalled = [] {
    // Installed by the initialiser of a namespace-scope constant, whose value matters to nothing
    // here. A class without a ProgID yields no name rather than an error.
    setProgIdLookup([](REFCLSID clsid) -> std::optional<std::u16string> {
        auto text = registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(clsid) + "\\ProgID");
        if (!text)
            return std::nullopt;
        return utf8ToUtf16(*text);
    });
    return true;
}();

} // namespace
