#include "files/TraceFileIO/CAppRegTree.h"

#include "files/HiveFile/DeltaChunk.h"
#include "files/HiveFile/TreeBody.h"
#include "files/HiveFile/TreeImage.h"
#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMagicSize = 20;
constexpr std::size_t kChunkRoom = 36054;

std::u16string wide(std::string_view text)
{
    return widenNodeName(text);
}

// Texts are stored as UTF-16; characters beyond one byte read as '?'.
std::string narrowText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(readU16(bytes, i));
        if (c == 0)
            break;
        text.push_back(c < 256 ? static_cast<char>(c) : '?');
    }
    return text;
}

std::vector<std::uint8_t> wideText(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * (text.size() + 1));
    for (auto c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

template <class Value>
Value valueOf(const std::vector<std::uint8_t>& bytes)
{
    Value value {};
    if (!bytes.empty())
        std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
    return value;
}

template <class Value>
std::span<const std::uint8_t> bytesOf(const Value& value)
{
    return { reinterpret_cast<const std::uint8_t*>(&value), sizeof value };
}

// Unpacks the chunks that follow the header. The body must come out exactly as long as the
// header says: a body cut short is refused rather than read with zeros in place of its end.
CAppRegTree::Result readChunks(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& body)
{
    std::size_t position = kTreeHeaderSize;
    std::size_t produced = 0;
    while (file.size() - position >= 4) {
        const auto length = readU32(file, position);
        position += 4;
        if (length > kChunkRoom)
            return CAppRegTree::ChunkTooLong;
        if (file.size() - position < length)
            return CAppRegTree::ReadFailed;
        const auto result = unpackDeltaChunk(file.subspan(position, length), std::span(body).subspan(produced));
        if (!result.ok())
            return CAppRegTree::ReadFailed;
        produced += result.produced;
        position += length;
    }
    return produced == body.size() ? CAppRegTree::Success : CAppRegTree::ReadFailed;
}

} // namespace

CAppRegTree::Result CAppRegTree::Load(std::span<const std::uint8_t> file)
{
    m_tree.Clear();
    if (file.size() < kTreeHeaderSize)
        return ReadFailed;
    const auto* magic = reinterpret_cast<const char*>(file.data());
    if (std::string_view(magic, strnlen(magic, kMagicSize)) != kPlainTreeMagic)
        return BadMagic;
    const auto bodySize = readU32(file, 24);
    const bool chunked = readU32(file, 28) != 0;
    if (!chunked && file.size() - kTreeHeaderSize < bodySize)
        return ReadFailed;
    // A chunk gives at most 64 bytes per stored byte; a larger claim cannot be met.
    if (chunked && bodySize / 64 > file.size())
        return ReadFailed;
    std::vector<std::uint8_t> body;
    if (chunked) {
        body.assign(bodySize, 0);
        if (auto result = readChunks(file, body))
            return result;
    } else {
        body.assign(file.begin() + kTreeHeaderSize, file.begin() + kTreeHeaderSize + bodySize);
    }
    TreeNode root;
    if (!readTreeBody(body, false, root).ok())
        return ReadFailed;
    m_tree.ReplaceContent(std::move(root));
    return Success;
}

CAppRegTree::Result CAppRegTree::Save(std::vector<std::uint8_t>& file) const
{
    std::vector<std::uint8_t> body;
    if (!writeTreeBody(m_tree.root(), body))
        return WriteFailed;
    file.clear();
    writeTreeFileHeader({ false, 1, static_cast<std::uint32_t>(body.size()), 0 }, file);
    file.insert(file.end(), body.begin(), body.end());
    return Success;
}

std::optional<std::vector<std::uint8_t>> CAppRegTree::read(std::string_view path, std::string_view name,
    std::optional<std::span<const std::uint8_t>> defaultBytes, bool create, std::int32_t kind)
{
    std::vector<std::uint8_t> value;
    if (!m_tree.ReadValue(wide(path), wide(name), defaultBytes, value, create, kind))
        return std::nullopt;
    return value;
}

std::int32_t CAppRegTree::GetLong(std::string_view path, std::string_view name, std::int32_t defaultValue, bool create)
{
    return valueOf<std::int32_t>(*read(path, name, bytesOf(defaultValue), create, LongNode));
}

double CAppRegTree::GetDouble(std::string_view path, std::string_view name, double defaultValue, bool create)
{
    return valueOf<double>(*read(path, name, bytesOf(defaultValue), create, DoubleNode));
}

std::string CAppRegTree::GetString(std::string_view path, std::string_view name, const char* defaultText,
    std::size_t maxLength, bool create)
{
    std::optional<std::vector<std::uint8_t>> stored;
    if (defaultText) {
        const auto defaultBytes = wideText(defaultText);
        stored = read(path, name, std::span<const std::uint8_t>(defaultBytes), create, UnicodeNode);
    } else {
        stored = read(path, name, std::nullopt, false, UnicodeNode);
    }
    auto text = stored ? narrowText(*stored) : std::string();
    if (text.size() > maxLength)
        text.resize(maxLength);
    return text;
}

std::optional<std::vector<std::uint8_t>> CAppRegTree::GetBytes(std::string_view path, std::string_view name)
{
    return read(path, name, std::nullopt, false, ByteNode);
}

void CAppRegTree::SetLong(std::string_view path, std::string_view name, std::int32_t value)
{
    m_tree.WriteValue(wide(path), wide(name), bytesOf(value), LongNode);
}

void CAppRegTree::SetDouble(std::string_view path, std::string_view name, double value)
{
    m_tree.WriteValue(wide(path), wide(name), bytesOf(value), DoubleNode);
}

void CAppRegTree::SetString(std::string_view path, std::string_view name, std::string_view text)
{
    m_tree.WriteValue(wide(path), wide(name), wideText(text), UnicodeNode);
}

void CAppRegTree::SetBytes(std::string_view path, std::string_view name, std::span<const std::uint8_t> bytes)
{
    m_tree.WriteValue(wide(path), wide(name), bytes, ByteNode);
}

std::optional<CAppRegTree::Child> CAppRegTree::GetChild(std::string_view path, std::size_t index)
{
    auto info = m_tree.ChildInfo(wide(path), index);
    if (!info)
        return std::nullopt;
    std::string name;
    for (auto c : info->name)
        name.push_back(static_cast<char>(c));
    return Child { std::move(name), info->kind };
}
