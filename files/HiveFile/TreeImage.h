#pragma once

#include "files/HiveFile/NodeTree.h"
#include "files/HiveFile/TreeResult.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

// One tree image: a 36-byte header, then the body, plain or cut into zlib pieces.
inline constexpr std::size_t kTreeHeaderSize = 36;
// Each piece holds 32 KB of body; its stored form may not exceed 36054 bytes.
inline constexpr std::size_t kTreePieceSize = 32768;
inline constexpr std::size_t kTreePieceRoom = 36054;
// The largest body a compressed image may declare: far above any document's, and low enough
// that a small file of well-packed pieces cannot make a reader decode gigabytes.
inline constexpr std::uint32_t kTreeBodyLimit = 64u << 20;
inline constexpr char kPlainTreeMagic[] = "AppReg File Format";
// The two trailing blanks are part of the magic.
inline constexpr char kCompressedTreeMagic[] = "AppReg Format Ex  ";

inline constexpr std::size_t kTreeMagicSize = 20;

// The magic at the start of the bytes: up to its first NUL within the magic's field.
inline std::string_view TreeFileMagicOf(std::span<const std::uint8_t> bytes)
{
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    return {text, strnlen(text, std::min(bytes.size(), kTreeMagicSize))};
}

// Whether the first bytes of a file (up to its header) can start a tree image: one of the magics.
// Inline, so that a client of the class can tell a tree file from its first bytes.
inline bool IsTreeFileStart(std::span<const std::uint8_t> start)
{
    const auto magic = TreeFileMagicOf(start);
    return magic == kPlainTreeMagic || magic == kCompressedTreeMagic;
}

struct TreeFileHeader {
    bool compressedMagic = false;
    std::int32_t version = 1;
    std::uint32_t bodySize = 0;
    std::uint32_t compressed = 0;
};

TreeResult readTreeFileHeader(std::span<const std::uint8_t> bytes, TreeFileHeader& header);
void writeTreeFileHeader(const TreeFileHeader& header, std::vector<std::uint8_t>& out);

std::uint64_t ImageSize(const CNodeTree& tree);

// Appends one image of the tree to out.
TreeResult TreeFileWriter(const CNodeTree& tree, bool compress, std::vector<std::uint8_t>& out);

// Reads the image at the start of bytes into the tree and tells how many bytes it took. A
// failure in the header leaves the tree as it was; any later failure leaves it empty. readOnly
// keeps every folder's stored slots, as the in-place form of the original did.
TreeResult TreeFileReader(CNodeTree& tree, std::span<const std::uint8_t> bytes, bool readOnly, std::size_t& consumed);

// The decoded body of the image at the start of bytes, for tools that show it as it is.
TreeResult readTreeImageBody(std::span<const std::uint8_t> bytes, TreeFileHeader& header,
    std::vector<std::uint8_t>& body, std::size_t& consumed);
