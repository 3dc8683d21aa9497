/*
 * Reads, checks and writes the Map that opens a SOR file, and ties block names to block types.
 * ReadSorMap parses the entries, checks the stated size and the required blocks, then derives each
 * block's offset by adding up sizes, so later code can slice the file by entry. IsSorFileStart is
 * a cheap test on the first bytes that applies the same limits on the block count.
 */
#include "files/SorCodec/SorMap.h"

#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorReader.h"
#include "files/SorCodec/SorWriter.h"
#include "platform/com/LittleEndian.h"

#include <array>
#include <cctype>
#include <limits>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, SorBlockType>, 10> kBlockTypes { {
    { "GenParams", SorBlockType::GenParams },
    { "SupParams", SorBlockType::SupParams },
    { "FxdParams", SorBlockType::FxdParams },
    { "KeyEvents", SorBlockType::KeyEvents },
    { "LnkParams", SorBlockType::LnkParams },
    { "DataPts", SorBlockType::DataPts },
    { "ReraNewProprietaryBlock 01", SorBlockType::NativeProprietary },
    { "Rera Key Events", SorBlockType::MakerKeyEvents },
    { "ReraKeyEvents From65", SorBlockType::MakerKeyEventsFrom65 },
    { "Cksum", SorBlockType::Cksum },
} };

constexpr std::string_view kMapName = "Map";
constexpr std::size_t kEntryFixedBytes = 2 + 4; // revision and size after the name's NUL

// The name is matched without regard to case, so "MAP" and a zero also passes. A file without it
// starts directly with the revision.
bool beginsWithMapName(std::span<const std::uint8_t> file)
{
    if (file.size() < kMapName.size() + 1 || file[kMapName.size()] != 0)
        return false;
    for (std::size_t i = 0; i < kMapName.size(); ++i) {
        if (std::tolower(file[i]) != std::tolower(static_cast<unsigned char>(kMapName[i])))
            return false;
    }
    return true;
}

void requireBlock(const SorMap& map, SorBlockType type, std::string_view name)
{
    for (const auto& entry : map.entries) {
        if (SorBlockTypeOf(entry.name) == type)
            return;
    }
    throw SorError("Map: the file has no " + std::string(name) + " block; it is not a SOR file");
}

// Blocks follow one another from the end of the Map: with a Map of 200 bytes and sizes 50 and 30,
// the offsets are 200 and 250 and the file needs at least 280 bytes. Bytes after the last block
// are accepted. The caller must have refused a negative map.size, which the cast would turn into a
// huge offset.
void placeBlocks(SorMap& map, std::size_t fileSize)
{
    auto offset = static_cast<std::size_t>(map.size);
    for (auto& entry : map.entries) {
        if (entry.size < 0)
            throw SorError("Map: block " + entry.name + " has a negative size " + std::to_string(entry.size));
        entry.offset = offset;
        offset += static_cast<std::size_t>(entry.size);
        if (offset > fileSize)
            throw SorError("Map: block " + entry.name + " at file offset " + std::to_string(entry.offset)
                + " with " + std::to_string(entry.size) + " bytes runs past the end of the file ("
                + std::to_string(fileSize) + " bytes); the file is truncated or corrupt");
    }
}

} // namespace

SorBlockType SorBlockTypeOf(std::string_view name)
{
    for (const auto& [text, type] : kBlockTypes) {
        if (text == name)
            return type;
    }
    return SorBlockType::Unknown;
}

bool IsSorFileStart(std::span<const std::uint8_t> start)
{
    // The count follows a 2-byte revision and a 4-byte size, so it lies at byte 6, or at byte 10
    // after "Map" and its zero.
    const std::size_t at = beginsWithMapName(start) ? kMapName.size() + 1 : 0;
    if (start.size() < at + 8)
        return false;
    // Read as signed, as ReadSorMap does: FF FF is -1 and is refused.
    const auto blocks = static_cast<std::int16_t>(readU16(start, at + 6));
    return blocks >= kSorMinBlocks && blocks <= kSorMaxBlocks;
}

SorMap ReadSorMap(std::span<const std::uint8_t> file)
{
    SorReader in(file, "Map");
    if (beginsWithMapName(file))
        in.skip(kMapName.size() + 1);
    SorMap map;
    map.revision = in.u16();
    map.size = in.i32();
    const int blocks = in.i16();
    if (blocks < kSorMinBlocks || blocks > kSorMaxBlocks)
        throw SorError("Map: " + std::to_string(blocks) + " blocks listed, a SOR file lists "
            + std::to_string(kSorMinBlocks) + " to " + std::to_string(kSorMaxBlocks));
    // Starts at 1 because the count includes the Map, which has no entry of its own: a count of 6
    // means 5 entries.
    for (int i = 1; i < blocks; ++i) {
        SorMapEntry entry;
        entry.name = in.string();
        entry.revision = in.u16();
        entry.size = in.i32();
        map.entries.push_back(std::move(entry));
    }
    // A stated size larger than the entries is accepted, and the first block then starts after the
    // gap. A smaller one would place that block on top of the entries.
    if (map.size < 0 || static_cast<std::size_t>(map.size) < in.position())
        throw SorError("Map: its stated size " + std::to_string(map.size) + " is smaller than its "
            + std::to_string(in.position()) + " bytes of entries");
    requireBlock(map, SorBlockType::GenParams, "GenParams");
    requireBlock(map, SorBlockType::SupParams, "SupParams");
    requireBlock(map, SorBlockType::FxdParams, "FxdParams");
    placeBlocks(map, file.size());
    return map;
}

std::vector<std::uint8_t> WriteSorMap(std::uint16_t revision, std::span<const SorMapEntry> entries)
{
    if (entries.size() + 1 > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw SorError("Map: too many blocks");
    // Worked out ahead because the size is written before the entries, so it must match the bytes
    // written below. One "GenParams" entry takes 9 + 1 + 6 = 16 bytes; with the fixed part the Map
    // is 24 bytes, or 28 with the name header of revision 2.
    std::size_t size = (hasRevision2Layout(revision) ? kMapName.size() + 1 : 0) + 2 + 4 + 2;
    for (const auto& entry : entries)
        size += entry.name.size() + 1 + kEntryFixedBytes;

    SorWriter out;
    WriteNameHeader(out, revision, kMapName);
    out.u16(revision);
    out.i32(static_cast<std::int32_t>(size));
    out.i16(static_cast<std::int16_t>(entries.size() + 1));
    for (const auto& entry : entries) {
        out.string(entry.name);
        out.u16(revision);
        out.i32(entry.size);
    }
    return out.take();
}
