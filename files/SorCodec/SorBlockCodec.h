#pragma once
// One reader and one writer per block record. The readers take the block's fields after its
// name header and check every count and string against the block's bytes; the writers emit the
// fields only. Fields that only revision 2 has are read and written when the revision is 200 or
// more. EncodeBlock and DecodeBlock add and take off the name header of a whole block.

#include "files/SorCodec/SorBlocks.h"
#include "files/SorCodec/SorReader.h"
#include "files/SorCodec/SorWriter.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint16_t SorRevision1 = 100;
inline constexpr std::uint16_t SorRevision2 = 200;

constexpr bool hasRevision2Layout(std::uint16_t revision) { return revision >= SorRevision2; }

void ReadBlock(SorReader& in, std::uint16_t revision, CGeneralParametersBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CSuppliersParametersBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CFixedParametersBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CKeyEventsBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CLinkParametersBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CDataPointsBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CSpecialProprietaryBlockObj& block);
void ReadBlock(SorReader& in, std::uint16_t revision, CChecksumBlockObj& block);

// Writers throw SorError for a record that the layout cannot hold (a count beyond 16 bits,
// fewer pulse-width entries than the stated number).
void WriteBlock(SorWriter& out, std::uint16_t revision, const CGeneralParametersBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CSuppliersParametersBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CFixedParametersBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CKeyEventsBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CLinkParametersBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CDataPointsBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CSpecialProprietaryBlockObj& block);
void WriteBlock(SorWriter& out, std::uint16_t revision, const CChecksumBlockObj& block);

// Steps over the block's name and its NUL when the block begins with them (revision 2 files).
void SkipNameHeader(SorReader& in, std::string_view name);
void WriteNameHeader(SorWriter& out, std::uint16_t revision, std::string_view name);

template <class Block>
std::vector<std::uint8_t> EncodeBlock(const Block& block, std::uint16_t revision)
{
    SorWriter out;
    WriteNameHeader(out, revision, block.name());
    WriteBlock(out, revision, block);
    return out.take();
}

template <class Block>
void DecodeBlock(std::span<const std::uint8_t> bytes, std::uint16_t revision, Block& block,
    std::size_t fileOffset = 0)
{
    SorReader in(bytes, std::string(block.name()), fileOffset);
    SkipNameHeader(in, block.name());
    ReadBlock(in, revision, block);
}
