/*
 * Implements the registry calls over RegistryStore, which resolves a handle to a hive, a path of
 * names and an access mask. A typical call checks its arguments, resolves the handle through
 * target, then walks the path from the hive's root inside a read or write callback. Handles thus
 * hold names, not node pointers, and a key deleted through one handle shows up as
 * ERROR_KEY_DELETED through another. Write callbacks set changed when they alter the tree. The
 * leading path parts counted by implicitDepth may be missing: reads see an empty key there, while
 * creating a subkey or setting a value makes them.
 */
#include "platform/registry/Registry.h"

#include "platform/com/Interfaces.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstring>
#include <optional>

using registry::KeyNode;
using registry::KeyRef;
using registry::RegistryStore;

namespace {

// Lets reads work through a handle whose implicit part does not exist yet: lookups find nothing
// and enumerations end at once, without a node being made.
const KeyNode kEmptyKey;

std::u16string_view viewOf(LPCOLESTR text)
{
    // A null name and an empty one become the same view, so both address the value with the empty
    // name.
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Splits "A\B\C"; nothing for an empty component or a name over the length limit.
std::optional<std::vector<std::u16string>> splitPath(LPCOLESTR subKey)
{
    std::vector<std::u16string> names;
    std::u16string_view rest = viewOf(subKey);
    // One trailing backslash is forgiven: "A\B\" gives A and B, and a lone "\" gives no names,
    // which means the key itself.
    if (rest.ends_with(u'\\'))
        rest.remove_suffix(1);
    while (!rest.empty()) {
        size_t cut = rest.find(u'\\');
        std::u16string_view name = rest.substr(0, cut);
        if (name.empty() || name.size() > kMaxKeyNameLength)
            return std::nullopt;
        names.emplace_back(name);
        // The last name must leave the loop here: npos + 1 wraps to 0, so remove_prefix would take
        // nothing off and the same name would be added forever.
        if (cut == std::u16string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
        // With one trailing backslash already gone, an empty rest after a cut means that the path
        // ended in two.
        if (rest.empty())
            return std::nullopt;
    }
    return names;
}

// The node a handle names; the empty key while its implicit part is missing, null once deleted.
const KeyNode* findKey(const KeyNode& root, const KeyRef& ref)
{
    const KeyNode* node = &root;
    for (size_t i = 0; i < ref.path.size(); ++i) {
        node = node->child(ref.path[i]);
        // With an implicitDepth of 2, a part missing at index 0 or 1 gives the empty key, and one
        // missing at index 2 gives null.
        if (!node)
            return i < ref.implicitDepth ? &kEmptyKey : nullptr;
    }
    return node;
}

// Walks like findKey but adds missing implicit parts and reports them through changed. A missing
// part past implicitDepth gives null, so writing through an old handle does not bring a deleted
// key back.
KeyNode* findKeyForChange(KeyNode& root, const KeyRef& ref, bool& changed)
{
    KeyNode* node = &root;
    for (size_t i = 0; i < ref.path.size(); ++i) {
        KeyNode* child = node->child(ref.path[i]);
        if (!child && i >= ref.implicitDepth)
            return nullptr;
        if (!child) {
            child = &node->addChild(ref.path[i]);
            changed = true;
        }
        node = child;
    }
    return node;
}

// Neither adds nodes nor falls back on the empty key: a missing part gives null, and an empty path
// gives the root.
KeyNode* findExisting(KeyNode& root, const std::vector<std::u16string>& path)
{
    KeyNode* node = &root;
    for (const auto& name : path) {
        node = node->child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

struct Target {
    KeyRef ref;
    LONG status = ERROR_SUCCESS;
};

// Resolves a handle and checks that it was opened with the access a call needs.
Target target(HKEY key, REGSAM needed)
{
    auto ref = RegistryStore::instance().resolve(key);
    if (!ref)
        return {{}, ERROR_INVALID_HANDLE};
    // Every needed bit must have been granted; a needed mask of 0 accepts a handle opened with any
    // access.
    if ((ref->access & needed) != needed)
        return {*ref, ERROR_ACCESS_DENIED};
    return {*ref, ERROR_SUCCESS};
}

// The node is lent to visit only during the hive's read call, so visitors copy out what they need
// and keep no pointer to it.
LONG readKey(HKEY key, REGSAM needed, const std::function<LONG(const KeyNode&)>& visit)
{
    Target t = target(key, needed);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    return t.ref.hive->read([&](const KeyNode& root) {
        const KeyNode* node = findKey(root, t.ref);
        return node ? visit(*node) : ERROR_KEY_DELETED;
    });
}

// Copies bytes out the Windows way: a size query without a buffer, ERROR_MORE_DATA with the
// needed size when the buffer is short.
LONG copyData(const std::vector<BYTE>& source, BYTE* data, DWORD* dataSize)
{
    if (!dataSize)
        return ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(source.size());
    // For 10 stored bytes and room for 4, the size becomes 10 and the buffer stays untouched. With
    // no buffer the same size is reported as success.
    if (data && *dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (data && needed)
        std::memcpy(data, source.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

// Copies a name with its NUL; the length in and out counts characters, without the NUL on the way out.
LONG copyName(const std::u16string& source, LPOLESTR name, DWORD* nameLength)
{
    // Equality fails too, because the NUL needs a place: a name of 5 characters takes a length of
    // at least 6. Unlike copyData, a failure leaves the length as it was.
    if (*nameLength <= source.size())
        return ERROR_MORE_DATA;
    std::copy(source.begin(), source.end(), name);
    name[source.size()] = 0;
    *nameLength = static_cast<DWORD>(source.size());
    return ERROR_SUCCESS;
}

void clearClassAndTime(LPOLESTR keyClass, DWORD* classLength, FILETIME* lastWriteTime)
{
    if (keyClass && classLength && *classLength)
        keyClass[0] = 0;
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        *lastWriteTime = FILETIME{0, 0};
}

} // namespace

LONG RegCreateKeyExW(HKEY key, LPCOLESTR subKey, DWORD, LPOLESTR, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
    HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto names = splitPath(subKey);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    // An empty path only opens the key again and needs no right; any name needs
    // KEY_CREATE_SUB_KEY, even if the subkey turns out to exist.
    Target t = target(key, names->empty() ? 0 : KEY_CREATE_SUB_KEY);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    // The copy keeps the parent's implicitDepth, so the names appended below count as explicit,
    // and the new handle reports their later deletion.
    KeyRef opened = t.ref;
    opened.access = access;
    bool created = false;
    LONG status = t.ref.hive->write([&](KeyNode& root, bool& changed) {
        KeyNode* node = findKeyForChange(root, t.ref, changed);
        if (!node)
            return ERROR_KEY_DELETED;
        for (const auto& name : *names) {
            KeyNode* child = node->child(name);
            if (!child) {
                child = &node->addChild(name);
                // One new key anywhere along the path is enough for REG_CREATED_NEW_KEY, since
                // missing parents are made on the way.
                created = changed = true;
            }
            node = child;
            // The stored spelling goes into the path, not the caller's, which may differ in case.
            opened.path.push_back(node->name());
        }
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        return status;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = RegistryStore::instance().open(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY key, LPCOLESTR subKey, DWORD, REGSAM access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto names = splitPath(subKey);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    Target t = target(key, 0);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    KeyRef opened = t.ref;
    opened.access = access;
    // The base may be the empty key: an empty path then still opens, while any name below it gives
    // ERROR_FILE_NOT_FOUND.
    LONG status = readKey(key, 0, [&](const KeyNode& base) {
        const KeyNode* node = &base;
        for (const auto& name : *names) {
            node = node->child(name);
            if (!node)
                return ERROR_FILE_NOT_FOUND;
            opened.path.push_back(node->name());
        }
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        return status;
    *result = RegistryStore::instance().open(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    return RegistryStore::instance().close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCOLESTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        const auto* value = node.value(viewOf(valueName));
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // The type is set before the copy, so the caller has it even when the copy returns
        // ERROR_MORE_DATA.
        if (type)
            *type = value->type;
        return copyData(value->data, data, dataSize);
    });
}

LONG RegSetValueExW(HKEY key, LPCOLESTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    std::u16string_view name = viewOf(valueName);
    if (name.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    Target t = target(key, KEY_SET_VALUE);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    std::vector<BYTE> bytes(data, data + dataSize);
    return t.ref.hive->write([&](KeyNode& root, bool& changed) {
        KeyNode* node = findKeyForChange(root, t.ref, changed);
        if (!node)
            return ERROR_KEY_DELETED;
        node->setValue(name, type, std::move(bytes));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueW(HKEY key, LPCOLESTR valueName)
{
    Target t = target(key, KEY_SET_VALUE);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    return t.ref.hive->write([&](KeyNode& root, bool& changed) {
        // findKey tells a deleted key from an implicit one not made yet. The latter passes here,
        // is null in findExisting, and so gives ERROR_FILE_NOT_FOUND without being created.
        const KeyNode* found = findKey(root, t.ref);
        if (!found)
            return ERROR_KEY_DELETED;
        KeyNode* node = findExisting(root, t.ref.path);
        if (!node || !node->removeValue(viewOf(valueName)))
            return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

namespace {

enum class DeleteMode { LeafOnly, Tree };

LONG deleteKey(HKEY key, LPCOLESTR subKey, DeleteMode mode)
{
    auto names = splitPath(subKey);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    Target t = target(key, 0);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    std::vector<std::u16string> path = t.ref.path;
    path.insert(path.end(), names->begin(), names->end());
    // The implicit part of a path cannot be deleted: with an implicitDepth of 2 and a path of two
    // names, 2 <= 2 refuses. The check also leaves at least one name, which end() - 1 and back()
    // below rely on.
    if (path.size() <= t.ref.implicitDepth)
        return ERROR_ACCESS_DENIED;
    return t.ref.hive->write([&](KeyNode& root, bool& changed) {
        if (!findKey(root, t.ref))
            return ERROR_KEY_DELETED;
        KeyNode* parent = findExisting(root, std::vector<std::u16string>(path.begin(), path.end() - 1));
        KeyNode* victim = parent ? parent->child(path.back()) : nullptr;
        if (!victim)
            return ERROR_FILE_NOT_FOUND;
        // Only subkeys hold back a LeafOnly delete; the key's values go with it.
        if (mode == DeleteMode::LeafOnly && !victim->children().empty())
            return ERROR_ACCESS_DENIED;
        parent->removeChild(path.back());
        changed = true;
        return ERROR_SUCCESS;
    });
}

} // namespace

LONG RegDeleteKeyW(HKEY key, LPCOLESTR subKey)
{
    // Passed on, a null would read as an empty path and delete the handle's own key. Only an
    // explicit empty string may ask for that.
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    return deleteKey(key, subKey, DeleteMode::LeafOnly);
}

LONG RegDeleteTreeW(HKEY key, LPCOLESTR subKey)
{
    if (subKey)
        return deleteKey(key, subKey, DeleteMode::Tree);
    Target t = target(key, 0);
    if (t.status != ERROR_SUCCESS)
        return t.status;
    return t.ref.hive->write([&](KeyNode& root, bool& changed) {
        const KeyNode* found = findKey(root, t.ref);
        if (!found)
            return ERROR_KEY_DELETED;
        KeyNode* node = findExisting(root, t.ref.path);
        // The key itself stays. If it is already empty or was never made, the call succeeds
        // without marking the hive as changed.
        if (node && (!node->children().empty() || !node->values().empty())) {
            node->clear();
            changed = true;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPOLESTR name, DWORD* nameLength, DWORD*, LPOLESTR keyClass,
    DWORD* classLength, FILETIME* lastWriteTime)
{
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const KeyNode& node) {
        // The index is a position in the current list, so deleting a key moves later ones down:
        // after removing index 0, the next key is at 0 again.
        if (index >= node.children().size())
            return ERROR_NO_MORE_ITEMS;
        LONG status = copyName(node.children()[index]->name(), name, nameLength);
        if (status == ERROR_SUCCESS)
            clearClassAndTime(keyClass, classLength, lastWriteTime);
        return status;
    });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPOLESTR valueName, DWORD* valueNameLength, DWORD*, DWORD* type, BYTE* data,
    DWORD* dataSize)
{
    if (!valueName || !valueNameLength || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        if (index >= node.values().size())
            return ERROR_NO_MORE_ITEMS;
        const auto& value = node.values()[index];
        // The name is copied first, and its length is overwritten on success. If the data then
        // proves too long, a caller that retries must set the name length again.
        LONG status = copyName(value.name, valueName, valueNameLength);
        if (status != ERROR_SUCCESS)
            return status;
        if (type)
            *type = value.type;
        return copyData(value.data, data, dataSize);
    });
}

LONG RegQueryInfoKeyW(HKEY key, LPOLESTR keyClass, DWORD* classLength, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLength,
    DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
    DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    // Name lengths are in characters without the NUL, so a buffer for the enumeration calls needs
    // one more; the largest data is in bytes. Subkey figures too need only KEY_QUERY_VALUE.
    return readKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) {
        auto set = [](DWORD* out, size_t value) {
            if (out)
                *out = static_cast<DWORD>(value);
        };
        size_t longestKey = 0, longestName = 0, largestData = 0;
        for (const auto& child : node.children())
            longestKey = std::max(longestKey, child->name().size());
        for (const auto& value : node.values()) {
            longestName = std::max(longestName, value.name.size());
            largestData = std::max(largestData, value.data.size());
        }
        clearClassAndTime(keyClass, classLength, lastWriteTime);
        set(subKeys, node.children().size());
        set(maxSubKeyLength, longestKey);
        set(maxClassLength, 0);
        set(values, node.values().size());
        set(maxValueNameLength, longestName);
        set(maxValueLength, largestData);
        set(securityDescriptorSize, 0);
        return ERROR_SUCCESS;
    });
}

LONG RegFlushKey(HKEY key)
{
    return RegistryStore::instance().resolve(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
