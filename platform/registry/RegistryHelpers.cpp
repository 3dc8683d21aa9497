#include "platform/registry/RegistryHelpers.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryStore.h"

#include <cstring>

namespace registry {
namespace {

// Closes a key handle on every way out.
struct OpenKey {
    HKEY key = nullptr;
    ~OpenKey()
    {
        if (key)
            RegCloseKey(key);
    }
};

LONG openKey(HKEY root, std::string_view path, REGSAM access, OpenKey& out)
{
    return RegOpenKeyExW(root, utf8ToUtf16(path).c_str(), 0, access, &out.key);
}

LONG createKey(HKEY root, std::string_view path, OpenKey& out)
{
    return RegCreateKeyExW(root, utf8ToUtf16(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
        nullptr, &out.key, nullptr);
}

std::optional<std::vector<BYTE>> readValue(HKEY root, std::string_view path, std::string_view name, DWORD& type)
{
    OpenKey key;
    if (openKey(root, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string wideName = utf8ToUtf16(name);
    for (;;) {
        DWORD size = 0;
        if (RegQueryValueExW(key.key, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> data(size);
        LONG status = RegQueryValueExW(key.key, wideName.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue; // another writer made it longer in between
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return data;
    }
}

LONG writeValue(HKEY root, std::string_view path, std::string_view name, DWORD type, const void* data, size_t size)
{
    OpenKey key;
    if (LONG status = createKey(root, path, key); status != ERROR_SUCCESS)
        return status;
    return RegSetValueExW(key.key, utf8ToUtf16(name).c_str(), 0, type, static_cast<const BYTE*>(data),
        static_cast<DWORD>(size));
}

} // namespace

void setRootFolder(const std::filesystem::path& folder)
{
    RegistryStore::instance().setRootFolder(folder);
}

std::filesystem::path rootFolder()
{
    return RegistryStore::instance().rootFolder();
}

std::optional<std::string> readString(HKEY root, std::string_view path, std::string_view name)
{
    DWORD type = REG_NONE;
    auto data = readValue(root, path, name, type);
    if (!data || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::u16string text(data->size() / 2, u'\0');
    std::memcpy(text.data(), data->data(), text.size() * 2);
    return utf16ToUtf8(std::u16string_view(text.c_str()));
}

std::optional<DWORD> readDword(HKEY root, std::string_view path, std::string_view name)
{
    DWORD type = REG_NONE;
    auto data = readValue(root, path, name, type);
    if (!data || type != REG_DWORD || data->size() != sizeof(DWORD))
        return std::nullopt;
    DWORD value;
    std::memcpy(&value, data->data(), sizeof value);
    return value;
}

LONG createKey(HKEY root, std::string_view path)
{
    OpenKey key;
    return createKey(root, path, key);
}

LONG writeString(HKEY root, std::string_view path, std::string_view name, std::string_view value)
{
    std::u16string text = utf8ToUtf16(value);
    return writeValue(root, path, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

LONG writeDword(HKEY root, std::string_view path, std::string_view name, DWORD value)
{
    return writeValue(root, path, name, REG_DWORD, &value, sizeof value);
}

bool keyExists(HKEY root, std::string_view path)
{
    OpenKey key;
    return openKey(root, path, KEY_READ, key) == ERROR_SUCCESS;
}

bool valueExists(HKEY root, std::string_view path, std::string_view name)
{
    DWORD type = REG_NONE;
    return readValue(root, path, name, type).has_value();
}

LONG deleteTree(HKEY root, std::string_view path)
{
    LONG status = RegDeleteTreeW(root, utf8ToUtf16(path).c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LONG deleteValue(HKEY root, std::string_view path, std::string_view name)
{
    OpenKey key;
    if (LONG status = openKey(root, path, KEY_SET_VALUE, key); status != ERROR_SUCCESS)
        return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
    LONG status = RegDeleteValueW(key.key, utf8ToUtf16(name).c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

std::vector<std::string> subKeyNames(HKEY root, std::string_view path)
{
    std::vector<std::string> names;
    OpenKey key;
    if (openKey(root, path, KEY_READ, key) != ERROR_SUCCESS)
        return names;
    char16_t buffer[kMaxKeyNameLength + 1];
    for (DWORD index = 0;; ++index) {
        DWORD length = kMaxKeyNameLength + 1;
        if (RegEnumKeyExW(key.key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(utf16ToUtf8(std::u16string_view(buffer, length)));
    }
}

std::vector<std::string> valueNames(HKEY root, std::string_view path)
{
    std::vector<std::string> names;
    OpenKey key;
    if (openKey(root, path, KEY_READ, key) != ERROR_SUCCESS)
        return names;
    std::u16string buffer(kMaxValueNameLength + 1, u'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = kMaxValueNameLength + 1;
        if (RegEnumValueW(key.key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(utf16ToUtf8(std::u16string_view(buffer.data(), length)));
    }
}

} // namespace registry
