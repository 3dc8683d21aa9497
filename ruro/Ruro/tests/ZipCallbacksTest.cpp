// Compressor callbacks: memory input, file output, file input up to the marker, bounded memory
// output, and the pattern search.

#include "ruro/Ruro/ZipCallbacks.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZipMemScan, FindsTheFirstOccurrence)
{
    // Lengths are passed explicitly, so neither string needs a terminating zero. The result is the
    // offset of the first match, or -1, which is also the answer for an empty pattern and for one
    // longer than the data.
    auto scan = [](std::string data, std::string pattern) {
        return zip_MemScan(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size()),
            reinterpret_cast<const BYTE*>(pattern.data()), static_cast<UINT>(pattern.size()));
    };
    EXPECT_EQ(scan("abc", "abc"), 0);
    EXPECT_EQ(scan("xxabc", "abc"), 2);
    EXPECT_EQ(scan("abab", "ba"), 1);
    EXPECT_EQ(scan("abc", "abcd"), -1);
    EXPECT_EQ(scan("", "a"), -1);
    EXPECT_EQ(scan("abc", ""), -1);
    EXPECT_EQ(scan("abc", "x"), -1);
}

TEST(ZipCallbacks, ImplodeReadsMemoryAndWritesTheFile)
{
    ruro::testing::ScratchFolder folder;
    std::string input = "0123456789";
    ZipStreamDescriptor stream;
    // The read callback moves this cursor and counts inputRemaining down: 10 bytes are handed out
    // as 8, then 2, then 0 for the end of the input.
    stream.memoryCursor = reinterpret_cast<BYTE*>(input.data());
    stream.inputRemaining = 10;
    char buffer[8];
    UINT size = 8;
    EXPECT_EQ(zip_ImplodeRead(buffer, &size, &stream), 8U);
    // `size` is not set again between the calls. It stays at 8 even after a short read, and the
    // write below therefore puts out 8 of the 10 bytes.
    EXPECT_EQ(zip_ImplodeRead(buffer, &size, &stream), 2U);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(zip_ImplodeRead(buffer, &size, &stream), 0U);

    stream.file = std::fopen(folder.file("out.bin").c_str(), "wb");
    ASSERT_NE(stream.file, nullptr);
    zip_ImplodeWrite(input.data(), &size, &stream);
    EXPECT_EQ(stream.writeShortfall, 0U);
    // Closing flushes the buffered bytes, so it has to come before the file is read back.
    std::fclose(stream.file);
    EXPECT_EQ(ruro::testing::readWholeFile(folder.file("out.bin")).size(), 8U);
}

TEST(ZipCallbacks, ExplodeStopsAtTheMarkerAndLeavesTheFileAfterIt)
{
    ruro::testing::ScratchFolder folder;
    std::string content = "compressed-bytes#END#tail";
    auto path = folder.file("in.bin");
    ruro::testing::writeWholeFile(path, std::vector<std::uint8_t>(content.begin(), content.end()));
    // The marker takes bytes 16 to 20. Reads of 4 split it over two chunks, 16 ends just before
    // it, and 100 takes the whole file of 25 bytes at once.
    for (UINT chunk : {4U, 16U, 100U}) {
        ZipStreamDescriptor stream;
        stream.endMarker = "#END#";
        stream.file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(stream.file, nullptr);
        std::string read;
        std::vector<char> buffer(chunk);
        // The limit ends the loop even if the callback does not return 0; the smallest chunk needs
        // only a handful of reads.
        for (int guard = 0; guard < 100; ++guard) {
            // Set again for each call, as the callback gets a pointer to it.
            UINT size = chunk;
            UINT n = zip_ExplodeRead(buffer.data(), &size, &stream);
            if (n == 0)
                break;
            read.append(buffer.data(), n);
        }
        EXPECT_EQ(read, "compressed-bytes") << "chunk " << chunk;
        char rest[8] = {};
        // Reading may have gone past the marker, so the callback has to put the file position back
        // to byte 21, just behind it. The zeroed buffer ends the string after four characters.
        EXPECT_EQ(std::fread(rest, 1, 4, stream.file), 4U);
        EXPECT_EQ(std::string(rest), "tail") << "chunk " << chunk;
        std::fclose(stream.file);
    }
}

TEST(ZipCallbacks, ExplodeWriteDropsWhatExceedsTheOutput)
{
    BYTE output[6] = {};
    ZipStreamDescriptor stream;
    stream.memoryCursor = output;
    stream.outputCapacity = 6;
    char data[] = "abcd";
    UINT size = 4;
    zip_ExplodeWrite(data, &size, &stream);
    // Only 2 bytes are left for these 4. The whole block is dropped, with no part of it stored,
    // the capacity goes to 0 and the total still grows to 8. A total above the buffer's size is
    // thus the sign of an overflow.
    zip_ExplodeWrite(data, &size, &stream);
    EXPECT_EQ(stream.outputCapacity, 0U);
    EXPECT_EQ(stream.outputTotal, 8U);
    // The length is given because the expected text contains zeros; without it the string would
    // end at "abcd".
    EXPECT_EQ(std::string(reinterpret_cast<char*>(output), 6), std::string("abcd\0\0", 6));
    zip_ExplodeWrite(data, &size, &stream);
    EXPECT_EQ(stream.outputTotal, 8U) << "nothing more once the output overflowed";
}

} // namespace
