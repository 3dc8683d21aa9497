/*
 * Wraps the registry calls for callers that use UTF-8 text and standard containers. Each value or
 * key operation converts its path and names to UTF-16, opens or creates the key for that one call,
 * and closes it through OpenKey. Readers turn a failure into an empty optional, false or a shorter
 * list, while writers and deleters return the status code. The two deleters count something
 * already missing as success.
 */
#include "platform/registry/RegistryHelpers.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryStore.h"

#include <cstring>

namespace registry {
namespace {

// Closes a key handle on every way out.
struct OpenKey {
    // A failed open leaves this null, so nothing is closed. The struct owns its handle and is
    // passed by reference, as a copy would close it a second time.
    HKEY key = nullptr;
    ~OpenKey()
    {
        if (key)
            RegCloseKey(key);
    }
};

// Paths and names are taken only as well-formed UTF-8: one with its ill-formed bytes replaced
// would name another key or value.
template <class Call>
LONG withUtf16(std::string_view text, Call call)
{
    const auto wide = utf8ToUtf16Strict(text);
    return wide ? call(wide->c_str()) : ERROR_NO_UNICODE_TRANSLATION;
}

LONG openKey(HKEY root, std::string_view path, REGSAM access, OpenKey& out)
{
    return withUtf16(path, [&](LPCOLESTR widePath) { return RegOpenKeyExW(root, widePath, 0, access, &out.key); });
}

LONG createKey(HKEY root, std::string_view path, OpenKey& out)
{
    return withUtf16(path, [&](LPCOLESTR widePath) {
        return RegCreateKeyExW(root, widePath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &out.key,
            nullptr);
    });
}

// Asks for the size first and then for the bytes. Another writer may act between the two calls, so
// the type and size from the second call are the ones that count.
std::optional<std::vector<BYTE>> readValue(HKEY root, std::string_view path, std::string_view name, DWORD& type)
{
    OpenKey key;
    if (openKey(root, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return std::nullopt;
    const auto wideName = utf8ToUtf16Strict(name);
    if (!wideName)
        return std::nullopt;
    for (;;) {
        DWORD size = 0;
        if (RegQueryValueExW(key.key, wideName->c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> data(size);
        LONG status = RegQueryValueExW(key.key, wideName->c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue; // another writer made it longer in between
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        // The value may have become shorter in between: with 20 bytes announced and 12 read, the
        // last 8 are cut off.
        data.resize(size);
        return data;
    }
}

LONG writeValue(HKEY root, std::string_view path, std::string_view name, DWORD type, const void* data, size_t size)
{
    // The name is checked before the key is made: a refused write leaves nothing behind.
    return withUtf16(name, [&](LPCOLESTR wideName) {
        OpenKey key;
        if (LONG status = createKey(root, path, key); status != ERROR_SUCCESS)
            return status;
        return RegSetValueExW(key.key, wideName, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
    });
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
    // Halving drops an odd last byte: 7 bytes give 3 characters.
    std::u16string text(data->size() / 2, u'\0');
    std::memcpy(text.data(), data->data(), text.size() * 2);
    // Going through c_str ends the text at its first NUL, which removes the stored terminator.
    // Data stored without one ends at the string's own. REG_EXPAND_SZ text comes back unexpanded.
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
    // The value is converted before writeValue creates the key, so ill-formed text leaves no empty
    // key behind.
    const auto text = utf8ToUtf16Strict(value);
    if (!text)
        return ERROR_NO_UNICODE_TRANSLATION;
    // The terminating NUL is stored too: "abc" takes (3 + 1) * 2 = 8 bytes.
    return writeValue(root, path, name, REG_SZ, text->c_str(), (text->size() + 1) * sizeof(char16_t));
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
    // An empty path arrives as an empty string, not a null, so RegDeleteTreeW takes its deleting
    // branch and not the one that only empties the key.
    const LONG status = withUtf16(path, [&](LPCOLESTR widePath) { return RegDeleteTreeW(root, widePath); });
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LONG deleteValue(HKEY root, std::string_view path, std::string_view name)
{
    OpenKey key;
    // If the key is missing, so is the value, and the caller's goal is already met.
    if (LONG status = openKey(root, path, KEY_SET_VALUE, key); status != ERROR_SUCCESS)
        return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
    const LONG status = withUtf16(name, [&](LPCOLESTR wideName) { return RegDeleteValueW(key.key, wideName); });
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
        // The call overwrites the length with that of the name it copied, so it is set anew each
        // turn. Left at 2 after "ab", it would be too short for the next two-character name and
        // end the list early.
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
    // Room for 16383 characters and the NUL, about 32 KB, is allocated once on the heap and reused
    // for each name.
    std::u16string buffer(kMaxValueNameLength + 1, u'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = kMaxValueNameLength + 1;
        if (RegEnumValueW(key.key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(utf16ToUtf8(std::u16string_view(buffer.data(), length)));
    }
}

} // namespace registry
