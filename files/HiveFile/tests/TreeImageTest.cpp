/*
 * Checks the image around a tree body: a 36-byte header, then the body either plain or cut into
 * length-prefixed packed pieces. Helpers build headers and pieces by hand, so the reader meets
 * images the writer would not produce, such as delta-packed chunks, wrong sizes and damaged
 * streams. Written images are checked against hex, by unpacking their pieces directly with zlib,
 * and by reading them back. The tests also fix what happens to the target tree: a header failure
 * leaves it alone, a failure after the header empties it.
 */
#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/TreeBody.h"
#include "files/HiveFile/TreeImage.h"

#include "TreeBodyBytes.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstring>

using namespace hive_test;

namespace {

std::vector<std::uint8_t> imageOf(const CNodeTree& tree, bool compress)
{
    std::vector<std::uint8_t> image;
    EXPECT_TRUE(TreeFileWriter(tree, compress, image).ok());
    return image;
}

// Builds the 36 bytes by hand: the magic padded with zeros to 20 bytes, then version, body size,
// packed flag and a zero, each as 32 bits little-endian. A negative version goes through as its
// two's complement, so -5 becomes FBFFFFFF. The magic may have at most 20 characters, or the copy
// would overrun the field.
std::vector<std::uint8_t> header(const char* magic, std::int32_t version, std::uint32_t bodySize, std::uint32_t compressed)
{
    std::vector<std::uint8_t> bytes(20, 0);
    std::memcpy(bytes.data(), magic, std::strlen(magic));
    for (auto value : { static_cast<std::uint32_t>(version), bodySize, compressed, 0u }) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// The 4-byte length counts the stored bytes that follow and does not include itself.
void appendPiece(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& stored)
{
    const auto length = longBytes(static_cast<std::int32_t>(stored.size()));
    image.insert(image.end(), length.begin(), length.end());
    image.insert(image.end(), stored.begin(), stored.end());
}

// compressBound gives the largest size the output can need, so compress2 cannot run out of room.
// It sets size to the bytes really used, and the buffer is cut to that.
std::vector<std::uint8_t> zlibPiece(std::span<const std::uint8_t> input)
{
    std::vector<std::uint8_t> stored(compressBound(static_cast<uLong>(input.size())));
    uLongf size = static_cast<uLongf>(stored.size());
    EXPECT_EQ(compress2(stored.data(), &size, input.data(), static_cast<uLong>(input.size()), 9), Z_OK);
    stored.resize(size);
    return stored;
}

// Stores a body in delta-packed chunks using raw slots only: enough to exercise the reader.
std::vector<std::uint8_t> rawDeltaChunk(std::span<const std::uint8_t> input)
{
    const std::size_t size = input.size();
    // A group covers 32 input bytes with two 16-byte slots, one for the bytes at even positions
    // and one for those at odd positions. An input of an exact multiple of 32 gets one further
    // group of zeros.
    const std::size_t groups = size / 32 + 1;
    std::vector<std::uint8_t> chunk { static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
        static_cast<std::uint8_t>(size >> 16) };
    // After the 3-byte size come the slot flags, 2 bits per slot and so 4 bits per group. A
    // 16-byte body has one group, hence 1 flag byte and 2 slots, and the chunk takes 3 + 1 + 32 =
    // 36 bytes.
    chunk.resize(3 + size / 64 + 1, 0);
    for (std::size_t slot = 0; slot < 2 * groups; ++slot) {
        // Sets the lower of the slot's two flag bits, the value 1, which marks a raw slot. Slots 0
        // and 1 set bits 0 and 2, giving the flag byte 0x05.
        chunk[3 + (2 * slot) / 8] |= static_cast<std::uint8_t>(1 << ((2 * slot) % 8));
        for (std::size_t k = 0; k < 16; ++k) {
            // Slot 1 with k = 3 takes input byte 0 + 1 + 6 = 7. Positions past the end of the
            // input are filled with zeros.
            const std::size_t position = (slot / 2) * 32 + slot % 2 + 2 * k;
            chunk.push_back(position < size ? input[position] : 0);
        }
    }
    return chunk;
}

// Walks the pieces behind the header and unpacks each one by itself to learn how many body bytes
// went into it. It expects a compressed image; a plain body would be misread as piece lengths.
std::vector<std::uint32_t> storedPieceInputSizes(const std::vector<std::uint8_t>& image)
{
    std::vector<std::uint32_t> sizes;
    std::size_t position = kTreeHeaderSize;
    while (position + 4 <= image.size()) {
        std::uint32_t length = 0;
        std::memcpy(&length, image.data() + position, 4);
        std::vector<std::uint8_t> out(kTreePieceRoom);
        uLongf size = static_cast<uLongf>(out.size());
        uLong storedSize = length;
        EXPECT_EQ(uncompress2(out.data(), &size, image.data() + position + 4, &storedSize), Z_OK);
        sizes.push_back(static_cast<std::uint32_t>(size));
        // Steps over the 4-byte length and the stored bytes to the next piece.
        position += 4 + length;
    }
    return sizes;
}

// For tests that do not care how many bytes of the image were used.
TreeResult readImage(CNodeTree& tree, const std::vector<std::uint8_t>& image, bool readOnly = false)
{
    std::size_t consumed = 0;
    return TreeFileReader(tree, image, readOnly, consumed);
}

} // namespace

TEST(TreeImageHeader, WrittenHeadersMatchTheirByteImages)
{
    CCachedNodeTree empty;
    EXPECT_EQ(imageOf(empty, false),
        fromHex("4170705265672046696C6520466F726D6174 0000" // "AppReg File Format"
                "01000000 10000000 00000000 00000000"
                "00000000 08000000 0000000000000000"));
    // The packed bytes depend on the zlib in use, so just the header is compared. Its size field
    // holds 0x10 = 16, the size of the unpacked body.
    const auto compressed = imageOf(empty, true);
    ASSERT_GE(compressed.size(), kTreeHeaderSize);
    EXPECT_EQ(std::vector<std::uint8_t>(compressed.begin(), compressed.begin() + kTreeHeaderSize),
        fromHex("41707052656720466F726D6174204578 2020 0000" // "AppReg Format Ex  "
                "02000000 10000000 01000000 00000000"));
}

TEST(TreeImageHeader, HeadersDecideHowTheBodyIsRead)
{
    const auto body = fromHex("00000000 08000000 0000000000000000");
    struct Case {
        const char* why;
        std::vector<std::uint8_t> image;
        ETreeResult expected;
    };
    auto image = [&](std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& rest) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    auto piece = [&](const std::vector<std::uint8_t>& stored) {
        std::vector<std::uint8_t> out;
        appendPiece(out, stored);
        return out;
    };
    // The flag decides whether there are pieces and the version decides how they are packed: 1
    // means delta-packed chunks, 2 means zlib. The magic does not choose the decoder, but it must
    // match in full, so one missing trailing blank is refused. Version 3 is too high, while 0 and
    // negative values pass. The short header is one byte below the required 36.
    const std::vector<Case> cases {
        { "plain magic, plain body", image(header(kPlainTreeMagic, 1, 16, 0), body), ETreeResult::Success },
        { "compressed magic with a plain body", image(header(kCompressedTreeMagic, 2, 16, 0), body), ETreeResult::Success },
        { "version 0 is read plainly", image(header(kPlainTreeMagic, 0, 16, 0), body), ETreeResult::Success },
        { "negative version passes", image(header(kPlainTreeMagic, -5, 16, 0), body), ETreeResult::Success },
        { "plain magic, version 2, flag 1 reads zlib pieces", image(header(kPlainTreeMagic, 2, 16, 1), piece(zlibPiece(body))), ETreeResult::Success },
        { "version 1, flag 1 reads delta-packed chunks", image(header(kPlainTreeMagic, 1, 16, 1), piece(rawDeltaChunk(body))), ETreeResult::Success },
        { "version 1 pieces are not zlib", image(header(kPlainTreeMagic, 1, 16, 1), piece(zlibPiece(body))), ETreeResult::ReadFailed },
        { "version 3", image(header(kPlainTreeMagic, 3, 16, 0), body), ETreeResult::BadVersion },
        { "unknown magic", image(header("AppReg File Formax", 1, 16, 0), body), ETreeResult::BadFormat },
        { "magic with one trailing blank", image(header("AppReg Format Ex ", 2, 16, 0), body), ETreeResult::BadFormat },
        { "short header", std::vector<std::uint8_t>(35, 0), ETreeResult::ReadFailed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CCachedNodeTree tree;
        const auto result = readImage(tree, c.image);
        EXPECT_EQ(result.code, c.expected) << result.detail;
    }
}

TEST(TreeImagePieces, BodyIsCutIntoPiecesOf32KB)
{
    struct Case {
        std::size_t bodySize;
        std::vector<std::uint32_t> pieces;
    };
    const std::array cases {
        Case { 65536, { 32768, 32768 } },
        Case { 65537, { 32768, 32768, 1 } },
        Case { 100, { 100 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bodySize);
        // One byte value named "v" under the root: 46 bytes of body besides its data.
        CCachedNodeTree tree;
        // The 46 bytes are the root header of 8, its 3-slot table of 12, the record of 16, the
        // name "v" with its NUL and 8 closing zeros.
        std::vector<std::uint8_t> data(c.bodySize - 46);
        // The term i * 7 alone repeats after 256 bytes, and 32768 is a multiple of 256, so two
        // full pieces would hold the same data and swapping them would go unnoticed. Adding i /
        // 300 makes them differ.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
        tree.WriteValue(u"", u"v", data, ByteNode);
        ASSERT_EQ(ImageSize(tree), c.bodySize);
        const auto image = imageOf(tree, true);
        // A body of exactly 65536 bytes must not end in an empty third piece, while one byte more
        // needs a piece of its own.
        EXPECT_EQ(storedPieceInputSizes(image), c.pieces);

        CCachedNodeTree copy;
        ASSERT_TRUE(readImage(copy, image).ok());
        EXPECT_EQ(bodyOf(copy), bodyOf(tree));
    }
}

TEST(TreeImagePieces, StoredLengthLimitIs36054)
{
    const auto body = fromHex("00000000 08000000 0000000000000000");
    auto padded = zlibPiece(body);
    // Bytes after the end of a piece's zlib stream are not read.
    padded.resize(kTreePieceRoom, 0x5A);
    auto accepted = header(kCompressedTreeMagic, 2, 16, 1);
    appendPiece(accepted, padded);
    CCachedNodeTree tree;
    EXPECT_TRUE(readImage(tree, accepted).ok());

    padded.push_back(0x5A);
    auto refused = header(kCompressedTreeMagic, 2, 16, 1);
    appendPiece(refused, padded);
    // The zlib stream inside is the same as in the accepted image, so one extra padding byte in
    // the stored length is the sole cause of the refusal.
    EXPECT_EQ(readImage(tree, refused).code, ETreeResult::BadPieceLength);
}

TEST(TreeImagePieces, BodyThatDoesNotDecodeToItsStatedSizeIsRefused)
{
    CCachedNodeTree sample;
    fillSampleTree(sample);
    const auto body = bodyOf(sample);
    const auto full = zlibPiece(body);
    struct Case {
        const char* why;
        std::uint32_t statedSize;
        std::vector<std::vector<std::uint8_t>> pieces;
    };
    // In the damaged piece, 789C is a valid zlib header, but the FF after it selects a block type
    // that deflate does not define, so decoding fails in the data itself. An empty list of pieces
    // marks the delta-packed case.
    const std::vector<Case> cases {
        { "stated size larger: the pieces stop early", static_cast<std::uint32_t>(body.size() + 100), { full } },
        { "stated size smaller: a piece decodes past it", static_cast<std::uint32_t>(body.size() - 1), { full } },
        { "damaged zlib data", static_cast<std::uint32_t>(body.size()), { fromHex("789C FFFFFFFF") } },
        { "zlib stream cut short", static_cast<std::uint32_t>(body.size()), { std::vector<std::uint8_t>(full.begin(), full.begin() + 10) } },
        { "delta chunk larger than the body", static_cast<std::uint32_t>(body.size() - 1), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Version 1 sends the reader to the delta decoder, version 2 to zlib.
        auto image = header(kCompressedTreeMagic, c.pieces.empty() ? 1 : 2, c.statedSize, 1);
        if (c.pieces.empty())
            appendPiece(image, rawDeltaChunk(body));
        for (const auto& piece : c.pieces)
            appendPiece(image, piece);
        CCachedNodeTree tree;
        // Gives the tree some content, so that finding it empty afterwards proves the failed read
        // cleared it.
        tree.WriteValue(u"", u"before", longBytes(1), LongNode);
        const auto result = readImage(tree, image);
        EXPECT_EQ(result.code, ETreeResult::ReadFailed);
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(tree.root().occupiedCount(), 0u) << "a failure after the header leaves the tree empty";
    }
}

// Pieces of zeros pack a thousandfold: a small file could ask for gigabytes of body.
TEST(TreeImagePieces, BodyAboveTheLimitIsRefusedBeforeItIsDecoded)
{
    const std::vector<std::uint8_t> zeros(kTreePieceSize, 0);
    const auto piece = zlibPiece(zeros);
    // Goes one piece above the limit, and the loop below supplies pieces for the full stated size.
    // The image is therefore consistent, and the limit is what refuses it.
    const std::uint32_t stated = kTreeBodyLimit + kTreePieceSize;
    auto image = header(kCompressedTreeMagic, 2, stated, 1);
    for (std::uint32_t i = 0; i < stated / kTreePieceSize; ++i)
        appendPiece(image, piece);
    ASSERT_LT(image.size(), 1u << 20) << "a small file";
    CCachedNodeTree tree;
    const auto result = readImage(tree, image);
    EXPECT_EQ(result.code, ETreeResult::ReadFailed);
    EXPECT_NE(result.detail.find("above the limit of 67108864 bytes"), std::string::npos) << result.detail;
}

TEST(TreeImageRead, HeaderFailureLeavesTheTreeAsItWas)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    const auto before = describe(tree);
    // Both headers come without a body. The codes expected here show that the magic and the
    // version are judged before any body is needed.
    EXPECT_EQ(readImage(tree, header("Not a tree file", 1, 16, 0)).code, ETreeResult::BadFormat);
    EXPECT_EQ(readImage(tree, header(kPlainTreeMagic, 9, 16, 0)).code, ETreeResult::BadVersion);
    EXPECT_EQ(describe(tree), before);
}

TEST(TreeImageRoundTrip, PlainAndCompressedImagesGiveTheSameTree)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    for (bool compress : { false, true }) {
        for (bool readOnly : { false, true }) {
            SCOPED_TRACE(std::string(compress ? "compressed" : "plain") + (readOnly ? ", read-only" : ""));
            auto image = imageOf(tree, compress);
            image.push_back(0x99); // whatever follows the image is not read
            CCachedNodeTree copy;
            std::size_t consumed = 0;
            ASSERT_TRUE(TreeFileReader(copy, image, readOnly, consumed).ok());
            // The extra 0x99 must not be counted as part of the image, whether plain or packed.
            EXPECT_EQ(consumed, image.size() - 1);
            EXPECT_EQ(describe(copy), describe(tree));
            EXPECT_EQ(bodyOf(copy), bodyOf(tree));
        }
    }
}

TEST(TreeImageRoundTrip, ReadOnlyLoadKeepsEmptySlotsWhereTheImageHasThem)
{
    // A stored table with its child in the last of three slots, as another writer may leave it.
    const auto body = fromHex("0C000000 08000000 00000000 00000000 14000000"
                              "28000000 01000000 04000000 24000000 2A000000 7600 0000000000000000");
    auto image = header(kPlainTreeMagic, 1, static_cast<std::uint32_t>(body.size()), 0);
    image.insert(image.end(), body.begin(), body.end());

    CCachedNodeTree kept;
    ASSERT_TRUE(readImage(kept, image, true).ok());
    EXPECT_EQ(describe(kept, true), "root slots 3\n  -\n  -\n  v kind 1 data 2A000000\n");
    // Although v sits in the last slot, it is child 0: the index counts occupied slots and skips
    // the empty ones.
    EXPECT_EQ(kept.ChildInfo(u"", 0)->name, u"v");

    CCachedNodeTree compacted;
    ASSERT_TRUE(readImage(compacted, image, false).ok());
    EXPECT_EQ(describe(compacted, true), "root slots 3\n  v kind 1 data 2A000000\n  -\n  -\n");
}

TEST(TreeImageRoundTrip, UnknownKindSurvivesALoadAndASave)
{
    // The record at 20 has kind 7, with 2 data bytes at 36 and the name at 38. The table already
    // has its child first and 3 slots in all, as the writer lays it out, so saving can give back
    // identical bytes.
    const auto body = fromHex("0C000000 08000000 14000000 00000000 00000000"
                              "26000000 07000000 02000000 24000000 ABCD 7600 0000000000000000");
    auto image = header(kPlainTreeMagic, 1, static_cast<std::uint32_t>(body.size()), 0);
    image.insert(image.end(), body.begin(), body.end());
    CCachedNodeTree tree;
    ASSERT_TRUE(readImage(tree, image).ok());
    EXPECT_EQ(tree.ChildInfo(u"", 0)->kind, 7);
    // Kind and data have to pass through unchanged, so loading and saving a file does not lose
    // values of a kind the program does not know.
    EXPECT_EQ(imageOf(tree, false), image);
}
