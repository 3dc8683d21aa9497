#include "ruro/Ruro/CRegistryAccess.h"

#include "platform/com/Bstr.h"
#include "platform/registry/CaseFold.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    bool open(HKEY root, LPCSTR subKey, REGSAM access)
    {
        return RegOpenKeyExW(root, utf8ToUtf16(subKey ? subKey : "").c_str(), 0, access, &m_key) == ERROR_SUCCESS;
    }
    bool create(HKEY root, LPCSTR subKey)
    {
        return RegCreateKeyExW(root, utf8ToUtf16(subKey ? subKey : "").c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                   KEY_ALL_ACCESS, nullptr, &m_key, &m_disposition)
            == ERROR_SUCCESS;
    }
    bool created() const { return m_disposition == REG_CREATED_NEW_KEY; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
    DWORD m_disposition = 0;
};

std::u16string wide(LPCSTR text) { return utf8ToUtf16(text ? text : ""); }

// The whole text, however long: a stored value never comes back unterminated or cut.
std::optional<CString> readText(HKEY key, LPCSTR valueName)
{
    DWORD type = 0;
    DWORD size = 0;
    auto name = wide(valueName);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    std::vector<BYTE> data(size + sizeof(char16_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string text(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    text.resize(std::u16string_view(text.c_str()).size());
    return CString(std::u16string_view(text));
}

std::optional<long> readNumber(HKEY key, LPCSTR valueName)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, wide(valueName).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return static_cast<long>(static_cast<std::int32_t>(value));
}

bool writeText(HKEY key, LPCSTR valueName, LPCSTR value)
{
    auto text = wide(value);
    auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    return RegSetValueExW(key, wide(valueName).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes)
        == ERROR_SUCCESS;
}

bool writeNumber(HKEY key, LPCSTR valueName, long value)
{
    auto number = static_cast<DWORD>(value);
    return RegSetValueExW(key, wide(valueName).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
               sizeof number)
        == ERROR_SUCCESS;
}

} // namespace

CString CRegistryAccess::GetStringFromRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR defaultText, HKEY root,
    bool create)
{
    if (!create)
        return GetStringFromRegistry(subKey, valueName, defaultText, root);
    OpenKey key;
    if (!key.create(root, subKey))
        return CString();
    if (!key.created() && CheckForNameInKey(key.get(), valueName))
        return readText(key.get(), valueName).value_or(CString(defaultText));
    writeText(key.get(), valueName, defaultText);
    return CString(defaultText);
}

CString CRegistryAccess::GetStringFromRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR defaultText, HKEY root)
{
    OpenKey key;
    if (!key.open(root, subKey, KEY_READ) || !CheckForNameInKey(key.get(), valueName))
        return CString(defaultText);
    return readText(key.get(), valueName).value_or(CString(defaultText));
}

long CRegistryAccess::GetLongFromRegistry(LPCSTR subKey, LPCSTR valueName, long defaultValue, HKEY root, bool create)
{
    OpenKey key;
    if (!create) {
        if (!key.open(root, subKey, KEY_READ) || !CheckForNameInKey(key.get(), valueName))
            return defaultValue;
        return readNumber(key.get(), valueName).value_or(defaultValue);
    }
    if (!key.create(root, subKey))
        return defaultValue;
    if (!key.created() && CheckForNameInKey(key.get(), valueName))
        return readNumber(key.get(), valueName).value_or(defaultValue);
    writeNumber(key.get(), valueName, defaultValue);
    return defaultValue;
}

BOOL CRegistryAccess::SetStringInRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR value, HKEY root)
{
    OpenKey key;
    return key.create(root, subKey) && writeText(key.get(), valueName, value) ? TRUE : FALSE;
}

BOOL CRegistryAccess::SetLongInRegistry(LPCSTR subKey, LPCSTR valueName, long value, HKEY root)
{
    OpenKey key;
    return key.create(root, subKey) && writeNumber(key.get(), valueName, value) ? TRUE : FALSE;
}

void CRegistryAccess::CreateRegistryKey(LPCSTR subKey)
{
    OpenKey key;
    key.create(HKEY_LOCAL_MACHINE, subKey);
}

BOOL CRegistryAccess::CheckForNameInKey(HKEY key, LPCSTR valueName)
{
    auto wanted = registry::foldCase(wide(valueName));
    for (DWORD index = 0;; ++index) {
        char16_t name[200] = {};
        DWORD length = 200;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return FALSE;
        if (registry::foldCase(std::u16string_view(name, length)) == wanted)
            return TRUE;
    }
}
