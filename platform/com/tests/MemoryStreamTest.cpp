/*
 * Tests the in-memory IStream through its COM interface, with MemoryStream::bytesOf as the view of
 * the bytes behind it. Many tests start from the ten bytes of kTen, where a byte's value equals
 * its offset, so a result shows which positions it came from. Clones share the bytes but have
 * positions of their own, so the checks look at bytes and position separately. Several failing
 * calls are checked for what they leave unchanged as well as for their error codes.
 */
#include "platform/com/MemoryStream.h"
#include "platform/com/tests/StreamOffset.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

ULARGE_INTEGER count(ULONGLONG value)
{
    ULARGE_INTEGER result;
    result.QuadPart = value;
    return result;
}

// A move by zero from the current position reports the position without changing it.
ULONGLONG positionOf(IStream* stream)
{
    ULARGE_INTEGER position{};
    stream->Seek(offset(0), STREAM_SEEK_CUR, &position);
    return position.QuadPart;
}

const Bytes kTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

} // namespace

TEST(MemoryStream, ReadAnswersSFalseWithTheBytesThatAreThere)
{
    struct Case {
        LONGLONG start;
        ULONG asked;
        HRESULT expected;
        Bytes bytes;
        const char* why;
    };
    // S_FALSE goes with fewer bytes than asked for, not with reaching the end: four bytes from 6
    // end exactly at 10 and give S_OK, and so does asking for none.
    const Case cases[] = {
        {0, 4, S_OK, {0, 1, 2, 3}, "inside"},
        {6, 4, S_OK, {6, 7, 8, 9}, "exactly to the end"},
        {8, 4, S_FALSE, {8, 9}, "short read at the end"},
        {10, 4, S_FALSE, {}, "at the end"},
        {20, 4, S_FALSE, {}, "past the end"},
        {3, 0, S_OK, {}, "nothing asked"},
    };
    for (const Case& c : cases) {
        auto stream = createMemoryStream(kTen);
        stream->Seek(offset(c.start), STREAM_SEEK_SET, nullptr);
        // The spare byte catches a write past the count and keeps the buffer from being empty when
        // nothing is asked for. 0xEE does not occur in kTen.
        Bytes buffer(c.asked + 1, 0xEE);
        // Starts at 99 so that a Read which finds no bytes still has to set the count to 0.
        ULONG read = 99;
        EXPECT_EQ(stream->Read(buffer.data(), c.asked, &read), c.expected) << c.why;
        ASSERT_EQ(read, c.bytes.size()) << c.why;
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + read), c.bytes) << c.why;
        EXPECT_EQ(buffer[read], 0xEE) << c.why << ": nothing written beyond what was read";
        // From 8 the short read of two lands at 10; from 20 nothing is read and the position stays
        // at 20 instead of being pulled back to the end.
        EXPECT_EQ(positionOf(stream), static_cast<ULONGLONG>(c.start) + read) << c.why;
    }
}

TEST(MemoryStream, SeeksFromEachOriginAndRefusesNegativePositions)
{
    struct Case {
        LONGLONG move;
        DWORD origin;
        HRESULT expected;
        ULONGLONG position;
        const char* why;
    };
    const Case cases[] = {
        {3, STREAM_SEEK_SET, S_OK, 3, "from the start"},
        {2, STREAM_SEEK_CUR, S_OK, 6, "forward from the current position"},
        {-4, STREAM_SEEK_CUR, S_OK, 0, "back from the current position"},
        {-1, STREAM_SEEK_END, S_OK, 9, "back from the end"},
        {5, STREAM_SEEK_END, S_OK, 15, "past the end is allowed"},
        {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 4, "before the start"},
        {-5, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 4, "back before the start"},
        {-11, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 4, "back from the end before the start"},
        {0, 3, STG_E_INVALIDFUNCTION, 4, "an unknown origin"},
    };
    for (const Case& c : cases) {
        auto stream = createMemoryStream(kTen);
        // Each case starts from 4, so a move of 2 lands at 6 and one of -5 would land at -1 and is
        // refused. From the end, 10 - 1 gives 9 and 10 + 5 gives 15.
        stream->Seek(offset(4), STREAM_SEEK_SET, nullptr);
        ULARGE_INTEGER landed = count(1234);
        EXPECT_EQ(stream->Seek(offset(c.move), c.origin, &landed), c.expected) << c.why;
        // In the refused rows the expected position is the untouched 4, which the reported value
        // need not match; positionOf checks it below.
        if (c.expected == S_OK) {
            EXPECT_EQ(landed.QuadPart, c.position) << c.why;
        }
        EXPECT_EQ(positionOf(stream), c.position) << c.why;
    }
}

TEST(MemoryStream, WritePastTheEndFillsTheGapWithZeros)
{
    auto stream = createMemoryStream(Bytes{1, 2});
    // Two bytes past the end of a two-byte stream. The write then makes six bytes, with zeros at
    // offsets 2 and 3.
    stream->Seek(offset(4), STREAM_SEEK_SET, nullptr);
    const BYTE tail[] = {7, 8};
    ULONG written = 0;
    EXPECT_EQ(stream->Write(tail, 2, &written), S_OK);
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(MemoryStream::bytesOf(stream), (Bytes{1, 2, 0, 0, 7, 8}));
    EXPECT_EQ(stream->Write(nullptr, 1, &written), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, SetSizeGrowsWithZerosAndShrinksKeepingThePosition)
{
    auto stream = createMemoryStream(kTen);
    stream->Seek(offset(8), STREAM_SEEK_SET, nullptr);
    // The size falls to 3 while the position stays at 8, now beyond the end.
    EXPECT_EQ(stream->SetSize(count(3)), S_OK);
    EXPECT_EQ(MemoryStream::bytesOf(stream), (Bytes{0, 1, 2}));
    EXPECT_EQ(positionOf(stream), 8u);
    EXPECT_EQ(stream->SetSize(count(5)), S_OK);
    // Offsets 3 and 4 come back as zeros: the bytes cut off above must not reappear when the
    // stream grows.
    EXPECT_EQ(MemoryStream::bytesOf(stream), (Bytes{0, 1, 2, 0, 0}));
    EXPECT_EQ(stream->SetSize(count(1ull << 40)), STG_E_MEDIUMFULL);
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), 5u) << "a failed SetSize changes nothing";
}

TEST(MemoryStream, StatGivesSizeAndTypeAndNoName)
{
    auto stream = createMemoryStream(kTen);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    // The default flag asks for a name, but this stream has none to give, so the caller has
    // nothing to free.
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_EQ(stream->Stat(nullptr, STATFLAG_DEFAULT), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, CloneSharesTheBytesButNotThePosition)
{
    auto stream = createMemoryStream(kTen);
    stream->Seek(offset(2), STREAM_SEEK_SET, nullptr);
    ComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(clone.put()), S_OK);
    EXPECT_EQ(positionOf(clone), 2u) << "a clone starts where the original is";

    const BYTE marker = 0x55;
    // The clone writes at its own position 2 and moves to 3; the original is still at 2 and so
    // reads that very byte.
    clone->Write(&marker, 1, nullptr);
    EXPECT_EQ(positionOf(clone), 3u);
    EXPECT_EQ(positionOf(stream), 2u);
    BYTE seen = 0;
    stream->Read(&seen, 1, nullptr);
    EXPECT_EQ(seen, marker) << "a write through the clone is seen by the original";
}

TEST(MemoryStream, CopyToCountsExactlyWhatWasReadAndWritten)
{
    struct Case {
        LONGLONG start;
        ULONGLONG asked;
        ULONGLONG copied;
    };
    // A copy ends at the source's end without an error: from 7, ten bytes are asked for and three
    // copied. The 200000 goes far beyond the ten bytes there are.
    const Case cases[] = {{0, 4, 4}, {7, 10, 3}, {10, 5, 0}, {0, 200000, 10}};
    for (const Case& c : cases) {
        auto source = createMemoryStream(kTen);
        // The target's position is 0, so the first byte copied replaces 0xAA; it survives only
        // when nothing is copied.
        auto target = createMemoryStream(Bytes{0xAA});
        source->Seek(offset(c.start), STREAM_SEEK_SET, nullptr);
        ULARGE_INTEGER read = count(99), written = count(99);
        EXPECT_EQ(source->CopyTo(target, count(c.asked), &read, &written), S_OK);
        EXPECT_EQ(read.QuadPart, c.copied);
        EXPECT_EQ(written.QuadPart, c.copied);
        const auto from = kTen.begin() + std::min<LONGLONG>(c.start, 10);
        const Bytes expected = c.copied == 0 ? Bytes{0xAA} : Bytes(from, from + c.copied);
        EXPECT_EQ(MemoryStream::bytesOf(target), expected) << "the target is written from its own position";
        EXPECT_EQ(positionOf(source), static_cast<ULONGLONG>(c.start) + c.copied);
    }
    auto source = createMemoryStream(kTen);
    EXPECT_EQ(source->CopyTo(nullptr, count(1), nullptr, nullptr), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, CopyToItsOwnCloneDoesNotDeadlock)
{
    auto stream = createMemoryStream(kTen);
    ComPtr<IStream> clone;
    stream->Clone(clone.put());
    clone->Seek(offset(0), STREAM_SEEK_END, nullptr);
    // The clone shares the bytes being read, so a copy that kept them locked while writing to the
    // clone would wait for itself. The count of 10 also bounds the copy, since the appended bytes
    // become readable to the source: 10 + 10 gives 20.
    EXPECT_EQ(stream->CopyTo(clone, count(10), nullptr, nullptr), S_OK);
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), 20u);
}

TEST(MemoryStream, TransactionsAndLocksAreNotSupported)
{
    auto stream = createMemoryStream();
    // Writes take effect directly, so Commit and Revert have nothing to do and answer S_OK, while
    // region locks are refused with an error.
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(stream->Revert(), S_OK);
    EXPECT_EQ(stream->LockRegion(count(0), count(1), 0), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->UnlockRegion(count(0), count(1), 0), STG_E_INVALIDFUNCTION);
}

TEST(MemoryStream, CreateStreamOnHGlobalMakesAnEmptyStream)
{
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), S_OK);
    EXPECT_EQ(MemoryStream::bytesOf(stream), Bytes{});
    EXPECT_TRUE(stream.as<ISequentialStream>());
    int block = 0;
    // The address of a local serves as a non-null handle: a caller's own memory block is refused,
    // and just the null handle above gives a new stream.
    EXPECT_EQ(CreateStreamOnHGlobal(&block, TRUE, stream.put()), E_INVALIDARG);
    EXPECT_FALSE(MemoryStream::bytesOf(nullptr));
}
