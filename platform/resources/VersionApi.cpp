// Version information: the VS_VERSIONINFO block of a loaded module, or found in a file's bytes.

#include "platform/com/Bstr.h"
#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"
#include "platform/com/LastError.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderBytes = 6;
constexpr size_t kFixedInfoBytes = sizeof(VS_FIXEDFILEINFO);

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
size_t alignUp(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

WORD wordAt(const BYTE* bytes, size_t offset)
{
    // Copied bytewise because the offset may not be aligned for a WORD.
    WORD value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// One node: length, value length, type, key, value, children. Every offset is checked against the
// node's own length and the bytes that are there.
struct VersionNode {
    size_t start = 0;
    // One past the node's last byte, children included.
    size_t end = 0;
    std::u16string key;
    // As stored: UTF-16 units for text, bytes for binary; valueBytes holds the size in bytes.
    WORD valueLength = 0;
    WORD type = 0;
    size_t valueOffset = 0;
    size_t valueBytes = 0;
    size_t childrenOffset = 0;
};

// Reads the node at start, which must end at or before limit. For a root at 0 with the 15-unit key
// VS_VERSION_INFO, the key begins at 6 and its NUL at 36, so the value starts at alignUp(38) = 40;
// a 52-byte value then puts the children at 92. Rounding counts from bytes, not from start.
std::optional<VersionNode> readNode(const BYTE* bytes, size_t limit, size_t start)
{
    if (start + kHeaderBytes > limit)
        return std::nullopt;
    VersionNode node;
    node.start = start;
    node.end = start + wordAt(bytes, start);
    node.valueLength = wordAt(bytes, start + 2);
    node.type = wordAt(bytes, start + 4);
    // A length shorter than the header is refused, so an accepted node has an end beyond its start
    // and a walk over siblings moves forward.
    if (node.end < start + kHeaderBytes || node.end > limit || node.type > 1)
        return std::nullopt;
    size_t offset = start + kHeaderBytes;
    for (; offset + 2 <= node.end && wordAt(bytes, offset) != 0; offset += 2)
        node.key.push_back(static_cast<char16_t>(wordAt(bytes, offset)));
    // The loop also stops when the node runs out; without a terminator inside the node the key is
    // malformed.
    if (offset + 2 > node.end)
        return std::nullopt;
    node.valueOffset = alignUp(offset + 2);
    node.valueBytes = node.type == 1 ? size_t(node.valueLength) * 2 : node.valueLength;
    // An empty value is exempt because rounding may push its offset past the end: a node ending
    // right after its key at 38 has valueOffset 40.
    if (node.valueOffset + node.valueBytes > node.end && node.valueBytes > 0)
        return std::nullopt;
    node.childrenOffset = alignUp(node.valueOffset + node.valueBytes);
    return node;
}

// Ignores case for ASCII letters only; other characters must match exactly.
bool sameKey(std::u16string_view a, std::u16string_view b)
{
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return std::ranges::equal(a, b, {}, upper, upper);
}

// Walks the siblings in order and returns the first with that key. A parent without children has
// childrenOffset at or past its end, so the loop does not run.
std::optional<VersionNode> findChild(const BYTE* bytes, const VersionNode& parent, std::u16string_view key)
{
    for (size_t offset = parent.childrenOffset; offset < parent.end;) {
        auto child = readNode(bytes, parent.end, offset);
        // A malformed child ends the search, since its length cannot be used to find the next one.
        if (!child || child->end == offset)
            return std::nullopt;
        if (sameKey(child->key, key))
            return child;
        // The padding between siblings is not part of a child's length.
        offset = alignUp(child->end);
    }
    return std::nullopt;
}

// Tells a real block from a chance occurrence of the key text: the header must be consistent and
// the value either absent or a fixed info with its signature.
bool isVersionRoot(const BYTE* bytes, size_t limit, size_t start)
{
    auto node = readNode(bytes, limit, start);
    if (!node || node->key != u"VS_VERSION_INFO" || node->type != 0)
        return false;
    if (node->valueBytes == 0)
        return true;
    DWORD signature = 0;
    if (node->valueBytes != kFixedInfoBytes)
        return false;
    std::memcpy(&signature, bytes + node->valueOffset, sizeof signature);
    return signature == VS_FFI_SIGNATURE;
}

std::vector<BYTE> fromModule(HMODULE module)
{
    auto resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!resource)
        return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return std::vector<BYTE>(data, data + SizeofResource(module, resource));
}

// A file that is not loaded: the block is looked for by its key among the file's bytes.
std::vector<BYTE> fromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The key as little-endian UTF-16 bytes, the form it has in a file; built once, on the first
    // call.
    static const auto key = [] {
        std::u16string text(u"VS_VERSION_INFO");
        std::vector<BYTE> result;
        for (char16_t c : text)
            result.insert(result.end(), { static_cast<BYTE>(c & 0xFF), static_cast<BYTE>(c >> 8) });
        return result;
    }();
    std::boyer_moore_horspool_searcher searcher(key.begin(), key.end());
    // A rejected match advances by one byte only, so a real block later in the file is still
    // found.
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), searcher)) != bytes.end(); ++at) {
        auto position = static_cast<size_t>(at - bytes.begin());
        // The key follows the 6-byte header, so the node starts 6 bytes earlier. The first test
        // keeps that subtraction from wrapping below zero.
        if (position < kHeaderBytes || !isVersionRoot(bytes.data(), bytes.size(), position - kHeaderBytes))
            continue;
        auto start = position - kHeaderBytes;
        // The first WORD is the whole block's length, already checked against the file's size by
        // isVersionRoot.
        return std::vector<BYTE>(bytes.begin() + start, bytes.begin() + start + wordAt(bytes.data(), start));
    }
    return {};
}

// Sets error only when the result is empty, so callers test the block first and then pass error
// on.
std::vector<BYTE> versionBlock(LPCWSTR fileName, DWORD& error)
{
    if (!fileName || !*fileName) {
        error = ERROR_INVALID_PARAMETER;
        return {};
    }
    std::filesystem::path path(utf16ToUtf8(fileName));
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = ERROR_FILE_NOT_FOUND;
        return {};
    }
    // A loaded module answers from its registered resources; only otherwise are the file's bytes
    // searched.
    auto module = ModuleTable::instance().findByPath(path);
    auto block = module ? fromModule(module) : fromFile(path);
    if (block.empty())
        error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return block;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle)
{
    if (handle)
        *handle = 0;
    DWORD error = 0;
    auto block = versionBlock(fileName, error);
    if (block.empty())
        SetLastError(error);
    return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD bufferSize, LPVOID data)
{
    DWORD error = 0;
    auto block = versionBlock(fileName, error);
    if (block.empty()) {
        SetLastError(error);
        return FALSE;
    }
    // Needs at least the size that GetFileVersionInfoSizeW reports; bytes beyond the block are
    // left as they were.
    if (!data || bufferSize < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::ranges::copy(block, static_cast<BYTE*>(data));
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (!block || !subBlock || !buffer)
        return FALSE;
    const auto* bytes = static_cast<const BYTE*>(block);
    // The block's own first WORD serves as the limit, so the caller must pass a block that is
    // complete.
    auto node = readNode(bytes, wordAt(bytes, 0), 0);
    if (!node)
        return FALSE;
    // Follows the path one key at a time: "\StringFileInfo\040904B0\ProductName" descends three
    // levels from the root.
    std::u16string_view path(subBlock);
    bool root = true;
    while (!path.empty()) {
        auto separator = path.find(u'\\');
        auto key = path.substr(0, separator);
        path = separator == path.npos ? std::u16string_view() : path.substr(separator + 1);
        // Empty parts come from a leading or doubled backslash. A path of just "\" therefore stays
        // at the root and asks for the fixed info.
        if (key.empty())
            continue;
        node = findChild(bytes, *node, key);
        if (!node)
            return FALSE;
        root = false;
    }
    // The root answers only when it carries a full VS_FIXEDFILEINFO; a block without one can still
    // be queried by key.
    if (root && node->valueBytes != kFixedInfoBytes)
        return FALSE;
    *buffer = const_cast<BYTE*>(bytes + node->valueOffset);
    // Text values are counted in UTF-16 units and binary ones in bytes. The returned pointer leads
    // into the caller's block and lasts only as long as that does.
    if (length)
        *length = node->valueLength;
    return TRUE;
}
