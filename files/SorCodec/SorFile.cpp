/*
 * Turns the bytes of a SOR file into a CSorFile and back. Reading starts with the Map, which gives
 * each block its offset and size; each Map entry is then dispatched by name to a reader that
 * decodes it into its slot or keeps its bytes as an unknown block. Writing encodes the held blocks
 * first, because the Map at the front needs their sizes, and fills in the checksum last, because
 * it covers all the bytes before it. The functions that take a path add file access and name the
 * path in their errors.
 */
#include "files/SorCodec/SorFile.h"

#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorCrc16.h"
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorMap.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>


namespace {

using Bytes = std::span<const std::uint8_t>;

// Copies the bytes, so the kept block does not depend on the input span staying alive.
void keepUnknown(CSorFile& file, const SorMapEntry& entry, Bytes body)
{
    file.unknownBlocks.push_back({ entry.name, entry.revision, { body.begin(), body.end() } });
}

// The first block of a kind claims the slot. With two KeyEvents entries the first is decoded and
// the second goes to unknownBlocks. With readBody false the slot is still engaged, holding
// defaults, so a caller can tell that the Map listed the block.
template <class Block>
void readStandard(CSorFile& file, std::optional<Block>& slot, const SorMapEntry& entry, Bytes body, bool readBody)
{
    if (slot) {
        keepUnknown(file, entry, body);
        return;
    }
    // The slot is engaged before decoding, so a DecodeBlock that throws leaves it engaged; a
    // caller that carries on after the error has to reset it, as readLandmarks does.
    slot.emplace();
    if (readBody)
        DecodeBlock(body, entry.revision, *slot, entry.offset);
}

// The landmarks are read by nothing here: a block of a layout this reader cannot decode is
// stepped over like an unknown one, and the rest of the file still reads.
void readLandmarks(CSorFile& file, const SorMapEntry& entry, Bytes body, bool readBody)
{
    try {
        readStandard(file, file.LinkParameters, entry, body, readBody);
    } catch (const SorError&) {
        // Only a failed decode gets here, and a repeat returns before decoding, so this reset
        // cannot discard an earlier block that was read well.
        file.LinkParameters.reset();
        keepUnknown(file, entry, body);
    }
}

// Repeats are all kept, in Map order, and the body is decoded whatever alwaysReadBellcore says. A
// SorError from decoding ends the whole read, unlike for landmarks.
void readProprietary(CSorFile& file, EProprietaryBlockType kind, const SorMapEntry& entry, Bytes body)
{
    CSpecialProprietaryBlockObj block;
    block.ProprietaryBlockType = kind;
    DecodeBlock(body, entry.revision, block, entry.offset);
    file.proprietaryBlocks.push_back(std::move(block));
}

// Takes the whole file, not just the block's body, because the CRC runs from the first byte of the
// file.
void readChecksum(CSorFile& file, const SorMapEntry& entry, Bytes bytes)
{
    if (file.checksum) {
        keepUnknown(file, entry, bytes.subspan(entry.offset, static_cast<std::size_t>(entry.size)));
        return;
    }
    SorReader in(bytes.subspan(entry.offset, static_cast<std::size_t>(entry.size)), "Cksum", entry.offset);
    SkipNameHeader(in, CChecksumBlockObj::name());
    // Must be taken after the name header and before ReadBlock: the CRC covers the header but not
    // the stored value itself.
    const auto valueOffset = in.fileOffset();
    CChecksumBlockObj block;
    ReadBlock(in, entry.revision, block);
    file.checksum = block;
    file.computedChecksum = SorCrc16(SorCrcInitial, bytes.first(valueOffset));
}

// The result indexes map.entries, where the Map itself has no entry. The loop does not stop at a
// match, so the last one wins.
int lastNativeBlock(const SorMap& map)
{
    int index = -1;
    for (std::size_t i = 0; i < map.entries.size(); ++i) {
        if (SorBlockTypeOf(map.entries[i].name) == SorBlockType::NativeProprietary)
            index = static_cast<int>(i);
    }
    return index;
}

// subspan does not check its range, so this relies on ReadSorMap having placed every entry inside
// the file.
void readEntry(CSorFile& file, const SorMapEntry& entry, Bytes bytes, bool standardBodies)
{
    const auto body = bytes.subspan(entry.offset, static_cast<std::size_t>(entry.size));
    switch (SorBlockTypeOf(entry.name)) {
    case SorBlockType::GenParams:
        return readStandard(file, file.GeneralParameters, entry, body, standardBodies);
    case SorBlockType::SupParams:
        return readStandard(file, file.SuppliersParameters, entry, body, standardBodies);
    case SorBlockType::FxdParams:
        return readStandard(file, file.FixedParameters, entry, body, standardBodies);
    case SorBlockType::KeyEvents:
        return readStandard(file, file.KeyEvents, entry, body, standardBodies);
    case SorBlockType::LnkParams:
        return readLandmarks(file, entry, body, standardBodies);
    case SorBlockType::DataPts:
        return readStandard(file, file.DataPoints, entry, body, standardBodies);
    case SorBlockType::NativeProprietary:
        return readProprietary(file, ReraNewProprietaryBlock01, entry, body);
    case SorBlockType::MakerKeyEvents:
        return readProprietary(file, ReraKeyEvents, entry, body);
    case SorBlockType::MakerKeyEventsFrom65:
        return readProprietary(file, ReraKeyEventsFrom65Id, entry, body);
    case SorBlockType::Cksum:
        return readChecksum(file, entry, bytes);
    case SorBlockType::Unknown:
        return keepUnknown(file, entry, body);
    }
}

// Entries and images grow in step, so entries[i] describes images[i]. The offset stays 0 because
// WriteSorMap does not store offsets.
template <class Block>
void appendBlock(std::vector<SorMapEntry>& entries, std::vector<std::vector<std::uint8_t>>& images,
    const Block& block, std::uint16_t revision)
{
    auto image = EncodeBlock(block, revision);
    // The Map stores a size as a signed 32-bit number, so the limit is checked before the cast
    // below.
    if (image.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SorError(std::string(block.name()) + ": the block is too large for a SOR file");
    entries.push_back({ std::string(block.name()), revision, static_cast<std::int32_t>(image.size()), 0 });
    images.push_back(std::move(image));
}

template <class Block>
void appendIfHeld(std::vector<SorMapEntry>& entries, std::vector<std::vector<std::uint8_t>>& images,
    const std::optional<Block>& block, std::uint16_t revision)
{
    if (block)
        appendBlock(entries, images, *block, revision);
}

std::string systemError(const std::string& what, const std::filesystem::path& path, int error = errno)
{
    return what + " '" + path.string() + "': " + std::strerror(error);
}

} // namespace

CSorFile ParseSorFile(std::span<const std::uint8_t> bytes, bool alwaysReadBellcore)
{
    CSorFile file;
    file.map = ReadSorMap(bytes);
    file.revision = file.map.revision;
    file.nativeBlockIndex = lastNativeBlock(file.map);
    // Settled before any block is read, since the native block may be listed after the standard
    // ones it affects.
    const bool standardBodies = alwaysReadBellcore || file.nativeBlockIndex < 0;
    for (const auto& entry : file.map.entries)
        readEntry(file, entry, bytes, standardBodies);
    return file;
}

CSorFile ReadSorFile(const std::filesystem::path& path, bool alwaysReadBellcore)
{
    // A file that cannot be a SOR file is refused on its first bytes, one larger than any trace
    // file before it is read; neither reads more than the bound from a device or pipe.
    const auto read = ReadFileWithin(path, { kLargestTraceFile, kSorStartSize, IsSorFileStart });
    if (read.m_outcome == BoundedReadOutcome::Failed)
        throw SorError(systemError(read.m_error == ENOENT ? "Cannot open" : "Cannot read", path, read.m_error));
    // The shift turns bytes into whole MB for the message: 67108864 >> 20 is 64.
    if (read.m_outcome == BoundedReadOutcome::TooLarge)
        throw SorError(path.string() + ": larger than any trace file (" + std::to_string(kLargestTraceFile >> 20)
            + " MB)");
    try {
        // The Map says what is wrong with the start of a file of another kind.
        return ParseSorFile(read.m_bytes, alwaysReadBellcore);
    } catch (const SorError& error) {
        throw SorError(path.string() + ": " + error.what());
    }
}

std::vector<std::uint8_t> SerialiseSorFile(const CSorFile& file, std::uint16_t revision)
{
    std::vector<SorMapEntry> entries;
    std::vector<std::vector<std::uint8_t>> images;
    appendIfHeld(entries, images, file.GeneralParameters, revision);
    appendIfHeld(entries, images, file.SuppliersParameters, revision);
    appendIfHeld(entries, images, file.FixedParameters, revision);
    appendIfHeld(entries, images, file.KeyEvents, revision);
    appendIfHeld(entries, images, file.LinkParameters, revision);
    appendIfHeld(entries, images, file.DataPoints, revision);
    for (const auto& block : file.proprietaryBlocks)
        appendBlock(entries, images, block, revision);
    // Reserves room for the checksum; any checksum held in the file is ignored. It must be the
    // last block, because the CRC is stored over the final two bytes of the image.
    appendBlock(entries, images, CChecksumBlockObj {}, revision);

    auto image = WriteSorMap(revision, entries);
    for (const auto& block : images) {
        // Comparing with the room left avoids an overflowing sum. The image stays within the limit
        // after each pass, so the subtraction cannot wrap.
        if (block.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - image.size())
            throw SorError("The SOR file would be larger than 2 GB");
        image.insert(image.end(), block.begin(), block.end());
    }
    // The CRC covers everything but its own two bytes and is stored low byte first: 0x1234 ends
    // the file as 34 12.
    const auto crc = SorCrc16(SorCrcInitial, Bytes(image).first(image.size() - 2));
    image[image.size() - 2] = static_cast<std::uint8_t>(crc);
    image[image.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return image;
}

void WriteSorFile(const std::filesystem::path& path, const CSorFile& file, std::uint16_t revision)
{
    // Done before the target is created, so a block that cannot be encoded fails without touching
    // the disk.
    const auto image = SerialiseSorFile(file, revision);
    AtomicFile target(path);
    if (const int error = target.create())
        throw SorError(systemError("Cannot create", path, error));
    if (const int error = target.write(image.data(), image.size()))
        throw SorError(systemError("Cannot write", path, error));
    if (const int error = target.commit())
        throw SorError(systemError("Cannot replace", path, error));
}
