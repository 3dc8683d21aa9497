/*
 * Turns a tree into a tree image and back. TreeFileWriter has the body built in memory, then
 * appends a header and the body, either as it is or cut into compressed pieces. TreeFileReader
 * goes the other way: header, body, nodes, and only then the caller's tree. Each image is
 * self-contained and the reader reports the bytes it took, so images can follow one another in a
 * single buffer.
 */
#include "files/HiveFile/TreeImage.h"

#include "files/HiveFile/DeltaChunk.h"
#include "files/HiveFile/TreeBody.h"
#include "platform/com/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The version selects how a piece is decoded; the header's compressed field decides whether there
// are pieces at all. TreeFileWriter pairs version 1 with a plain body and version 2 with pieces.
constexpr std::int32_t kPlainVersion = 1;
constexpr std::int32_t kCompressedVersion = 2;

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

TreeResult readFailure(std::string detail) { return TreeResult::failure(ETreeResult::ReadFailed, std::move(detail)); }

std::string pieceAt(std::size_t index, std::size_t offset)
{
    return "piece " + std::to_string(index + 1) + " at image offset " + std::to_string(offset);
}

// Stores each piece as a 32-bit length followed by that many bytes. A body of 70000 bytes is cut
// into inputs of 32768, 32768 and 4464 bytes; an empty body gives no pieces.
TreeResult appendPieces(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out)
{
    std::vector<std::uint8_t> piece(kTreePieceRoom);
    for (std::size_t start = 0; start < body.size(); start += kTreePieceSize) {
        const auto input = body.subspan(start, std::min(kTreePieceSize, body.size() - start));
        // Has to be set afresh for each piece: compress2 takes it as the room available and
        // returns the compressed length in it.
        uLongf stored = kTreePieceRoom;
        if (compress2(piece.data(), &stored, input.data(), static_cast<uLong>(input.size()), Z_BEST_COMPRESSION) != Z_OK)
            return TreeResult::failure(ETreeResult::WriteFailed, "zlib could not compress a piece of the body");
        appendU32(out, static_cast<std::uint32_t>(stored));
        out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(stored));
    }
    return {};
}

// Decodes one stored piece into room, never past it.
bool decodePiece(std::int32_t version, std::span<const std::uint8_t> stored, std::span<std::uint8_t> room,
    std::size_t& produced, std::string& problem)
{
    // Only version 1 uses delta chunks. Every other version that the header check lets through,
    // zero and negative ones included, is decoded by zlib.
    if (version == kPlainVersion) {
        const auto result = unpackDeltaChunk(stored, room);
        produced = result.produced;
        problem = result.ok() ? "" : result.problem;
        return result.ok();
    }
    // In and out: the room on entry, the number of bytes decoded on return. The room is the hard
    // limit on what zlib may write.
    uLongf size = static_cast<uLongf>(room.size());
    uLong storedSize = static_cast<uLong>(stored.size());
    const int status = uncompress2(room.data(), &size, stored.data(), &storedSize);
    produced = size;
    if (status == Z_OK)
        return true;
    problem = status == Z_BUF_ERROR ? "its zlib stream is cut short or decodes past the end of the body"
                                    : "its zlib stream is damaged";
    return false;
}

// The output room of a piece: what is left of the body, no more than the piece can give, so that
// a damaged size field does not make us allocate gigabytes before the piece is refused.
std::size_t pieceRoom(std::int32_t version, std::span<const std::uint8_t> stored, std::size_t left)
{
    if (version != kPlainVersion)
        return std::min(left, kTreePieceRoom);
    // A delta chunk gives its size in its first three bytes. A shorter one gets no room and is
    // left for the decoder to judge. With 100000 bytes left and a size field of 5000, the room is
    // 5000.
    if (stored.size() < 3)
        return 0;
    const std::size_t packedSize = readU24(stored);
    return std::min(left, packedSize);
}

// Expects position just past the header and moves it past each piece once that piece has decoded.
// The loop is driven by decoded bytes, not by a count of pieces, so a declared size of zero reads
// none.
TreeResult readPieces(std::span<const std::uint8_t> bytes, const TreeFileHeader& header,
    std::vector<std::uint8_t>& body, std::size_t& position)
{
    if (header.bodySize > kTreeBodyLimit)
        return readFailure("the compressed body declares " + std::to_string(header.bodySize) + " bytes, above the limit of "
            + std::to_string(kTreeBodyLimit) + " bytes a tree file may hold");
    std::size_t total = 0;
    for (std::size_t index = 0; total < header.bodySize; ++index) {
        // The subtraction cannot wrap: position starts at 36, which the header check has shown to
        // be present, and moves on only over bytes found to be there.
        if (bytes.size() - position < 4)
            return readFailure("the compressed body ends after " + std::to_string(total) + " of its "
                + std::to_string(header.bodySize) + " bytes");
        const auto length = readU32(bytes, position);
        if (length > kTreePieceRoom)
            return TreeResult::failure(ETreeResult::BadPieceLength,
                pieceAt(index, position) + " has a stored length of " + std::to_string(length) + " bytes, above "
                    + std::to_string(kTreePieceRoom));
        // The 4 bytes of the length are known to exist by now, so taking them off first cannot
        // wrap either, whereas position + 4 + length is never formed unchecked.
        if (bytes.size() - position - 4 < length)
            return readFailure(pieceAt(index, position) + " is cut short");
        const auto stored = bytes.subspan(position + 4, length);
        const auto room = pieceRoom(header.version, stored, header.bodySize - total);
        // Grow before taking the span, because a resize may move the storage. The room never
        // exceeds what is left, so total cannot pass the declared size.
        body.resize(total + room);
        std::size_t produced = 0;
        std::string problem;
        if (!decodePiece(header.version, stored, std::span(body).subspan(total, room), produced, problem))
            return readFailure(pieceAt(index, position) + " does not decode: " + problem);
        total += produced;
        // Trims the unused room, so that the next piece continues directly after the bytes really
        // produced.
        body.resize(total);
        // Moves on by at least 4 even if the piece decoded to nothing, so the loop ends at the
        // latest when the input runs out.
        position += 4 + length;
    }
    return {};
}

} // namespace

TreeResult readTreeFileHeader(std::span<const std::uint8_t> bytes, TreeFileHeader& header)
{
    if (bytes.size() < kTreeHeaderSize)
        return readFailure("the file holds " + std::to_string(bytes.size()) + " bytes, fewer than the "
            + std::to_string(kTreeHeaderSize) + " of a tree-file header");
    if (!IsTreeFileStart(bytes))
        return TreeResult::failure(ETreeResult::BadFormat, "the header does not start with a tree-file magic");
    // Parsed into a local, so the caller's header changes only when all checks have passed.
    TreeFileHeader parsed;
    parsed.compressedMagic = TreeFileMagicOf(bytes) == kCompressedTreeMagic;
    parsed.version = static_cast<std::int32_t>(readU32(bytes, 20));
    parsed.bodySize = readU32(bytes, 24);
    parsed.compressed = readU32(bytes, 28);
    // Signed on purpose: files with version 0 or below are read as the original read them.
    if (parsed.version > kCompressedVersion)
        return TreeResult::failure(ETreeResult::BadVersion,
            "the tree-file header gives version " + std::to_string(parsed.version)
                + "; this program reads versions up to " + std::to_string(kCompressedVersion));
    header = parsed;
    return {};
}

void writeTreeFileHeader(const TreeFileHeader& header, std::vector<std::uint8_t>& out)
{
    // Zeroed first, so the bytes after the text are defined. Both magics have 18 characters, which
    // with their NUL take 19 of the 20 bytes.
    char magic[kTreeMagicSize] = {};
    std::strcpy(magic, header.compressedMagic ? kCompressedTreeMagic : kPlainTreeMagic);
    out.insert(out.end(), magic, magic + kTreeMagicSize);
    appendU32(out, static_cast<std::uint32_t>(header.version));
    appendU32(out, header.bodySize);
    appendU32(out, header.compressed);
    // Fills the header up to 36 bytes: 20 of magic and four fields of 4. readTreeFileHeader does
    // not look at this last field.
    appendU32(out, 0);
}

// The size of the uncompressed body alone; the 36 bytes of header are not included.
std::uint64_t ImageSize(const CNodeTree& tree) { return treeBodySize(tree.root()); }

TreeResult TreeFileWriter(const CNodeTree& tree, bool compress, std::vector<std::uint8_t>& out)
{
    std::vector<std::uint8_t> body;
    if (!writeTreeBody(tree.root(), body))
        return TreeResult::failure(ETreeResult::WriteFailed, "the tree is too large for the 32-bit sizes of a tree file");
    TreeFileHeader header;
    header.compressedMagic = compress;
    header.version = compress ? kCompressedVersion : kPlainVersion;
    header.bodySize = static_cast<std::uint32_t>(body.size());
    header.compressed = compress ? 1 : 0;
    // Remembers where this image begins, since out may already hold an earlier one. If a piece
    // fails, cutting back to here removes the header and the finished pieces but keeps that
    // earlier image.
    const auto start = out.size();
    writeTreeFileHeader(header, out);
    if (!compress) {
        out.insert(out.end(), body.begin(), body.end());
        return {};
    }
    auto result = appendPieces(body, out);
    if (!result.ok())
        out.resize(start);
    return result;
}

// Sets consumed only on success. A plain body of 100 bytes gives 36 + 100 = 136; for a compressed
// one it is the position after the last piece. On failure, body may hold the pieces decoded so
// far.
TreeResult readTreeImageBody(std::span<const std::uint8_t> bytes, TreeFileHeader& header,
    std::vector<std::uint8_t>& body, std::size_t& consumed)
{
    if (auto result = readTreeFileHeader(bytes, header); !result.ok())
        return result;
    std::size_t position = kTreeHeaderSize;
    body.clear();
    if (header.compressed != 0) {
        if (auto result = readPieces(bytes, header, body, position); !result.ok())
            return result;
        consumed = position;
        return {};
    }
    // A plain body is limited by the bytes actually present, so this check must come before the
    // copy.
    if (bytes.size() - position < header.bodySize)
        return readFailure("the plain body of " + std::to_string(header.bodySize) + " bytes is cut short after "
            + std::to_string(bytes.size() - position));
    body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position),
        bytes.begin() + static_cast<std::ptrdiff_t>(position + header.bodySize));
    consumed = position + header.bodySize;
    return {};
}

TreeResult TreeFileReader(CNodeTree& tree, std::span<const std::uint8_t> bytes, bool readOnly, std::size_t& consumed)
{
    TreeFileHeader header;
    // readTreeImageBody parses the header again, but this first pass has to come before Clear, so
    // that bytes which are no tree image do not cost the caller the tree already loaded.
    if (auto result = readTreeFileHeader(bytes, header); !result.ok())
        return result;
    tree.Clear();
    std::vector<std::uint8_t> body;
    std::size_t taken = 0;
    if (auto result = readTreeImageBody(bytes, header, body, taken); !result.ok())
        return result;
    // Nodes are built in a local root and moved in only when complete, so a body that fails
    // halfway never shows up as a partial tree.
    TreeNode root;
    if (auto result = readTreeBody(body, readOnly, root); !result.ok())
        return result;
    tree.ReplaceContent(std::move(root));
    consumed = taken;
    return {};
}
