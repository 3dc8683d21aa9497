#pragma once
// A whole SOR file: the Map and the blocks it lists, read from bytes or a file and written back.

#include "files/SorCodec/SorBlocks.h"
#include "files/SorCodec/SorMap.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

struct CSorFile {
    std::uint16_t revision = 100; // the Map's revision: 100 and 200 are the two layouts

    // Of each standard kind the first block the Map lists; a later repeat is kept as unknown.
    std::optional<CGeneralParametersBlockObj> GeneralParameters;
    std::optional<CSuppliersParametersBlockObj> SuppliersParameters;
    std::optional<CFixedParametersBlockObj> FixedParameters;
    std::optional<CKeyEventsBlockObj> KeyEvents;
    std::optional<CLinkParametersBlockObj> LinkParameters;
    std::optional<CDataPointsBlockObj> DataPoints;
    std::vector<CSpecialProprietaryBlockObj> proprietaryBlocks; // in Map order

    // Filled by reading only; writing ignores them (unknown blocks are never written back and
    // the Map and checksum are computed afresh).
    SorMap map;
    int nativeBlockIndex = -1; // entry index of the last "ReraNewProprietaryBlock 01", or -1
    std::vector<CUnknownBlockObj> unknownBlocks;
    std::optional<CChecksumBlockObj> checksum;
    std::optional<std::uint16_t> computedChecksum; // over every byte before the stored value

    bool checksumMatches() const { return checksum && computedChecksum && checksum->Checksum == *computedChecksum; }
};

// With `alwaysReadBellcore` false, a file that holds the maker's native block yields that block
// and the other proprietary blocks only: its standard blocks are present with their defaults.
// Throws SorError for a file that is not a SOR file, or is truncated or corrupt.
CSorFile ParseSorFile(std::span<const std::uint8_t> bytes, bool alwaysReadBellcore = true);
CSorFile ReadSorFile(const std::filesystem::path& path, bool alwaysReadBellcore = true);

// The image of the file: the Map, the held blocks in the standard order, the proprietary blocks,
// then the checksum. Every block carries `revision`; 200 and above take the revision-2 layout.
std::vector<std::uint8_t> SerialiseSorFile(const CSorFile& file, std::uint16_t revision);
// Writes beside the target and renames over it, so that a failure (a short write included)
// leaves any earlier file in place. Throws SorError naming the path and the system error.
void WriteSorFile(const std::filesystem::path& path, const CSorFile& file, std::uint16_t revision);
