/*
 * Converts a tree of nodes to the flat body of a tree image and back. Writing takes two passes:
 * treeBodySize measures the tree, then BodyWriter fills a zeroed buffer of exactly that size, so
 * the size functions and the writer must agree byte for byte. Reading starts from the table size
 * and offset in the first eight bytes and follows offsets recursively, with each range checked
 * before it is used. The first failure ends the read and is passed up unchanged.
 */
#include "files/HiveFile/TreeBody.h"

#include "platform/com/LittleEndian.h"

#include <cstring>
#include <limits>
#include <unordered_set>

namespace {

constexpr std::uint32_t kRootHeaderSize = 8;
// Four 32-bit fields, in the order writeSubtree stores them and readRecord reads them.
constexpr std::uint32_t kRecordHeaderSize = 16;
constexpr std::uint32_t kTrailerSize = 8;
// Paths hold at most 259 characters, so no tree written through them nests this deep.
constexpr int kMaxDepth = 256;

// Stores the lowest byte first: 0x01020304 becomes 04 03 02 01. It overwrites and never grows the
// vector, so the four bytes must already exist.
void writeU32(std::vector<std::uint8_t>& body, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        body[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string at(std::uint64_t offset) { return " at body offset " + std::to_string(offset); }

class BodyWriter {
public:
    explicit BodyWriter(std::vector<std::uint8_t>& body) : m_body(body) { }

    void writeTable(const TreeNode& folder, std::uint32_t tableOffset)
    {
        // Counts occupied slots only, so children move to the front of the table and the unused
        // entries at its end stay zero. Slots {A, empty, B} are stored as A, B, 0.
        std::uint32_t slot = 0;
        for (const auto& child : folder.slots) {
            if (!child)
                continue;
            // The entry must be written before the recursion, because writeSubtree moves m_next
            // past the child and all its descendants.
            writeU32(m_body, tableOffset + 4 * slot++, m_next);
            writeSubtree(*child);
        }
    }

    void start(std::uint32_t offset) { m_next = offset; }

private:
    // Lays out header, data and name in one run. A value of 4 bytes named "ab" at offset 20 has
    // its data at 36 and its name at 40, and leaves m_next at 43. The 32-bit casts lose nothing,
    // since writeTreeBody has already refused larger bodies.
    void writeSubtree(const TreeNode& node)
    {
        const auto record = m_next;
        const auto size = static_cast<std::uint32_t>(node.dataSize());
        const auto dataOffset = record + kRecordHeaderSize;
        const auto nameOffset = dataOffset + size;
        writeU32(m_body, record, nameOffset);
        writeU32(m_body, record + 4, static_cast<std::uint32_t>(node.kind));
        writeU32(m_body, record + 8, size);
        writeU32(m_body, record + 12, dataOffset);
        if (!node.isFolder() && size > 0)
            std::memcpy(m_body.data() + dataOffset, node.data.data(), size);
        if (!node.name.empty())
            std::memcpy(m_body.data() + nameOffset, node.name.data(), node.name.size());
        // The extra byte is the name's NUL, already zero in the buffer. m_next has to be past the
        // name before writeTable runs, since a folder's children are placed from there.
        m_next = nameOffset + static_cast<std::uint32_t>(node.name.size()) + 1;
        if (node.isFolder())
            writeTable(node, dataOffset);
    }

    std::vector<std::uint8_t>& m_body;
    std::uint32_t m_next = 0;
};

class BodyReader {
public:
    BodyReader(std::span<const std::uint8_t> body, bool keepSlots) : m_body(body), m_keepSlots(keepSlots) { }

    TreeResult readTable(std::uint64_t offset, std::uint64_t size, TreeNode& folder, int depth)
    {
        if (size % 4 != 0)
            return fail("a child table of " + std::to_string(size) + " bytes is not a whole number of slots" + at(offset));
        if (!fits(offset, size))
            return fail("a child table of " + std::to_string(size) + " bytes runs past the body" + at(offset));
        if (depth > kMaxDepth)
            return fail("folders nest deeper than " + std::to_string(kMaxDepth) + " levels" + at(offset));
        for (std::uint64_t slot = 0; slot < size / 4; ++slot) {
            const auto record = readU32(m_body, offset + 4 * slot);
            // Offset zero marks an empty slot; no record can start there, as the root's header
            // occupies it.
            if (record == 0) {
                if (m_keepSlots)
                    folder.slots.emplace_back();
                continue;
            }
            auto child = std::make_unique<TreeNode>();
            if (auto result = readRecord(record, *child, depth); !result.ok())
                return result;
            folder.slots.push_back(std::move(child));
        }
        // Rounds the number of slots up to a multiple of three, leaving the added ones empty: 4
        // children give (4 + 2) / 3 * 3 = 6 slots, while 3 stay 3 and 0 stays 0.
        if (!m_keepSlots)
            folder.slots.resize((folder.slots.size() + 2) / 3 * 3);
        return {};
    }

private:
    TreeResult readRecord(std::uint32_t record, TreeNode& node, int depth)
    {
        if (!fits(record, kRecordHeaderSize))
            return fail("a node record runs past the body" + at(record));
        // Without this, a folder whose table points back to one of its ancestors would be read
        // again and again. It also means that each node has exactly one parent.
        if (!m_visited.insert(record).second)
            return fail("a node record is reached twice" + at(record));
        const auto nameOffset = readU32(m_body, record);
        node.kind = static_cast<std::int32_t>(readU32(m_body, record + 4));
        const auto size = readU32(m_body, record + 8);
        const auto dataOffset = readU32(m_body, record + 12);
        if (auto result = readName(nameOffset, node.name); !result.ok())
            return result;
        // For a folder, the size and offset describe its child table, which readTable checks
        // itself; the check below is for values.
        if (node.isFolder())
            return readTable(dataOffset, size, node, depth + 1);
        if (!fits(dataOffset, size))
            return fail("a value of " + std::to_string(size) + " bytes runs past the body" + at(dataOffset));
        node.data.assign(m_body.begin() + dataOffset, m_body.begin() + dataOffset + size);
        return {};
    }

    TreeResult readName(std::uint32_t offset, std::string& name)
    {
        if (offset >= m_body.size())
            return fail("a node name lies outside the body" + at(offset));
        const auto rest = m_body.subspan(offset);
        const auto* begin = reinterpret_cast<const char*>(rest.data());
        // The search is limited to the rest of the body, so a missing NUL gives null and not a
        // read beyond the end.
        const auto* end = static_cast<const char*>(std::memchr(begin, 0, rest.size()));
        if (!end)
            return fail("a node name has no terminating NUL" + at(offset));
        name.assign(begin, end);
        return {};
    }

    // The offset is compared first, so the subtraction cannot wrap. In a body of 100 bytes, offset
    // 90 fits size 10 but not 11.
    bool fits(std::uint64_t offset, std::uint64_t size) const { return offset <= m_body.size() && size <= m_body.size() - offset; }

    static TreeResult fail(std::string detail) { return TreeResult::failure(ETreeResult::ReadFailed, "corrupt tree body: " + std::move(detail)); }

    std::span<const std::uint8_t> m_body;
    bool m_keepSlots;
    std::unordered_set<std::uint32_t> m_visited;
};

// Must match what writeSubtree consumes: the example value of 4 bytes named "ab" takes 16 + 4 + 2
// + 1 = 23 bytes. A folder's dataSize() stands for its table.
std::uint64_t subtreeSize(const TreeNode& node)
{
    std::uint64_t size = kRecordHeaderSize + node.dataSize() + node.name.size() + 1;
    for (const auto& child : node.slots) {
        if (child)
            size += subtreeSize(*child);
    }
    return size;
}

} // namespace

std::uint64_t treeBodySize(const TreeNode& root)
{
    // The root has neither record nor name, only its table, so it adds no record header here.
    std::uint64_t size = kRootHeaderSize + kTrailerSize + root.dataSize();
    for (const auto& child : root.slots) {
        if (child)
            size += subtreeSize(*child);
    }
    return size;
}

bool writeTreeBody(const TreeNode& root, std::vector<std::uint8_t>& body)
{
    const auto size = treeBodySize(root);
    if (size > std::numeric_limits<std::uint32_t>::max())
        return false;
    // The zero fill supplies the empty slots, the NUL after each name and the trailer, none of
    // which is written explicitly. A tree that is too large returns before this and leaves body as
    // it was.
    body.assign(size, 0);
    const auto tableSize = static_cast<std::uint32_t>(root.dataSize());
    writeU32(body, 0, tableSize);
    writeU32(body, 4, kRootHeaderSize);
    BodyWriter writer(body);
    // Must come before writeTable: m_next starts at 0, and the first record would otherwise land
    // on the root's header.
    writer.start(kRootHeaderSize + tableSize);
    writer.writeTable(root, kRootHeaderSize);
    return true;
}

TreeResult readTreeBody(std::span<const std::uint8_t> body, bool keepSlots, TreeNode& root)
{
    if (body.size() < kRootHeaderSize)
        return TreeResult::failure(ETreeResult::ReadFailed,
            "corrupt tree body: " + std::to_string(body.size()) + " bytes cannot hold the root's table header");
    // From here on the old content of root is gone, and a failed read can leave it partly filled.
    root = TreeNode {};
    BodyReader reader(body, keepSlots);
    return reader.readTable(readU32(body, 4), readU32(body, 0), root, 0);
}
