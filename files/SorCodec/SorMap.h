#pragma once
// The Map block: the file's revision and, for every other block in file order, its name,
// revision and size. Blocks follow the Map without gaps in the order the Map lists them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class SorBlockType {
    GenParams,
    SupParams,
    FxdParams,
    KeyEvents,
    LnkParams,
    DataPts,
    NativeProprietary,
    MakerKeyEvents,
    MakerKeyEventsFrom65,
    Cksum,
    Unknown,
};

// A block is recognised by its exact name only; any other name is an unknown block.
SorBlockType SorBlockTypeOf(std::string_view name);

struct SorMapEntry {
    std::string name;
    std::uint16_t revision = 0;
    std::int32_t size = 0; // the name header included in revision 2
    std::size_t offset = 0; // of the block in the file

    bool operator==(const SorMapEntry&) const = default;
};

struct SorMap {
    std::uint16_t revision = 100;
    std::int32_t size = 0;
    std::vector<SorMapEntry> entries; // every block but the Map itself

    bool operator==(const SorMap&) const = default;
};

// The number of blocks a Map may list, the Map included.
inline constexpr int kSorMinBlocks = 6;
inline constexpr int kSorMaxBlocks = 100;

// The bytes that tell a SOR file from any other: "Map" and a zero in revision 2, then the Map's
// revision, size and count of blocks.
inline constexpr std::size_t kSorStartSize = 12;
// Whether the start of a file can be the start of a SOR file: its count of blocks within bounds.
bool IsSorFileStart(std::span<const std::uint8_t> start);

// Reads and checks the Map at the start of a file: the block count within bounds, the three
// required blocks listed, every block lying inside the file. Throws SorError otherwise.
SorMap ReadSorMap(std::span<const std::uint8_t> file);

// The Map of blocks with the given names and sizes, every entry carrying `revision`.
std::vector<std::uint8_t> WriteSorMap(std::uint16_t revision, std::span<const SorMapEntry> entries);
