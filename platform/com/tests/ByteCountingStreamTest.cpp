/*
 * Exercises a stream that keeps no data and only adds up how many bytes are written to it, which
 * gives the size of an output without storing it. Write raises the count, and Seek and Stat report
 * it. Reading yields nothing, and the object lives on the stack, outside reference counting.
 */
#include "platform/com/ByteCountingStream.h"

#include <gtest/gtest.h>

TEST(ByteCountingStream, CountsPast4GiBAndAnswersTheBytesWritten)
{
    ByteCountingStream stream;
    ULONG written = 0;
    // The null source works because the bytes are never looked at. 0xFFFFFFFF + 2 is 0x100000001,
    // a total that a 32-bit counter would wrap to 1.
    EXPECT_EQ(stream.Write(nullptr, 0xFFFFFFFFu, &written), S_OK);
    EXPECT_EQ(written, 0xFFFFFFFFu);
    EXPECT_EQ(stream.Write(nullptr, 2, nullptr), S_OK);
    EXPECT_EQ(stream.count(), 0x100000001ull);
    ULARGE_INTEGER position {};
    // Even a seek to offset 0 from the start answers the count as the position.
    EXPECT_EQ(stream.Seek(LARGE_INTEGER {}, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 0x100000001ull);
    STATSTG stat {};
    EXPECT_EQ(stream.Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 0x100000001ull);
}

TEST(ByteCountingStream, KeepsNothingAndIsNotReferenceCounted)
{
    ByteCountingStream stream;
    const char bytes[600] {};
    EXPECT_EQ(stream.Write(bytes, 600, nullptr), S_OK);
    char back[4] = { 1, 1, 1, 1 };
    // Starts at 7 so that the 0 afterwards must have come from Read.
    ULONG read = 7;
    EXPECT_EQ(stream.Read(back, 4, &read), S_OK);
    EXPECT_EQ(read, 0u);
    IStream* clone = &stream;
    EXPECT_EQ(stream.Clone(&clone), S_OK);
    EXPECT_EQ(clone, nullptr);
    // Both calls answer a constant 1, and Release destroys nothing, so the creator's scope decides
    // how long the stream lives.
    EXPECT_EQ(stream.AddRef(), 1u);
    EXPECT_EQ(stream.Release(), 1u);
}

TEST(ByteCountingStream, AnswersOnlyForStreamAndUnknown)
{
    ByteCountingStream stream;
    struct Case {
        const char* what;
        IID iid;
        bool withOut;
        HRESULT expected;
    };
    // The interface is judged before the out pointer: an unsupported one gives E_NOINTERFACE even
    // without a pointer, and E_POINTER comes up only for a supported one. ISequentialStream is
    // refused although IStream derives from it.
    const Case cases[] = {
        { "IStream", IID_IStream, true, S_OK },
        { "IUnknown", IID_IUnknown, true, S_OK },
        { "ISequentialStream", IID_ISequentialStream, true, E_NOINTERFACE },
        { "IPersistStream with an out pointer", IPersistStream::iid, true, E_NOINTERFACE },
        { "IPersistStream without one", IPersistStream::iid, false, E_NOINTERFACE },
        { "IStream without an out pointer", IID_IStream, false, E_POINTER },
    };
    for (const auto& c : cases) {
        // Begins as a non-null address, so a refusal has to clear it to pass the check below.
        void* out = &stream;
        EXPECT_EQ(stream.QueryInterface(c.iid, c.withOut ? &out : nullptr), c.expected) << c.what;
        if (c.withOut && FAILED(c.expected)) {
            EXPECT_EQ(out, nullptr) << c.what;
        }
    }
}
