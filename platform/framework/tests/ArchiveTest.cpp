#include "platform/framework/CArchive.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class ArchiveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("duve-archive-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / "settings.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    template <class Store>
    std::vector<BYTE> store(Store&& write)
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        write(archive);
        archive.Close();
        file.Close();
        return bytes();
    }
    std::vector<BYTE> bytes() const { return duve::testing::readWholeFile(m_path); }
    void writeBytes(const std::vector<BYTE>& data) const
    {
        std::ofstream out(m_path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }

    std::filesystem::path m_folder;
    std::string m_path;
};

TEST_F(ArchiveFile, NumbersAreLittleEndianAtTheirOwnWidth)
{
    auto image = store([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << SHORT(-2) << int(-3) << UINT(0x89ABCDEF) << 1.5f << -2.0 << true;
    });
    const std::vector<BYTE> expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB,
        0x89, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x01};
    EXPECT_EQ(image, expected);

    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    SHORT s = 0;
    int i = 0;
    UINT u = 0;
    float f = 0;
    double d = 0;
    bool flag = false;
    ar >> b >> w >> s >> i >> u >> f >> d >> flag;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(u, 0x89ABCDEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_TRUE(flag);
}

struct StringCase {
    CString text;
    std::vector<BYTE> prefix;
    std::size_t totalSize;
    const char* why;
};

TEST_F(ArchiveFile, StringLengthPrefixTakesTheMfcForms)
{
    const StringCase cases[] = {
        {"", {0x00}, 1, "empty text: one zero byte"},
        {"abc", {0x03, 'a', 'b', 'c'}, 4, "short text: a byte of length"},
        {CString('x', 254), {0xFE, 'x'}, 255, "254 characters still take one byte"},
        {CString('x', 255), {0xFF, 0xFF, 0x00, 'x'}, 258, "255 characters: 0xFF and a 16-bit length"},
        {CString('x', 0xFFFD), {0xFF, 0xFD, 0xFF, 'x'}, 3 + 0xFFFD, "65533: still 16 bits"},
        {CString('x', 0xFFFE), {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 'x'}, 7 + 0xFFFE,
            "65534: 0xFF, 0xFFFF and a 32-bit length"},
        {"µé€", {0x03, 0xB5, 0xE9, 0x80}, 4, "Windows-1252 characters as single bytes"},
        {"Ω", {0xFF, 0xFE, 0xFF, 0x01, 0xA9, 0x03}, 6, "other characters in the wide form"},
    };
    for (const auto& c : cases) {
        auto image = store([&](CArchive& ar) { ar << c.text; });
        ASSERT_GE(image.size(), c.prefix.size()) << c.why;
        EXPECT_EQ(std::vector<BYTE>(image.begin(), image.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.why;
        EXPECT_EQ(image.size(), c.totalSize) << c.why;

        CFile file(m_path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, c.text) << c.why;
    }
}

struct TruncatedCase {
    std::vector<BYTE> data;
    const char* why;
};

TEST_F(ArchiveFile, ReadingPastTheEndThrowsEndOfFile)
{
    const TruncatedCase cases[] = {
        {{}, "nothing at all"},
        {{0x01, 0x02, 0x03}, "three bytes of a four-byte integer"},
        {{0x05, 'a', 'b'}, "a text shorter than its length"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, "a huge length over a short file"},
    };
    for (const auto& c : cases) {
        writeBytes(c.data);
        CFile file(m_path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        try {
            if (c.data.size() == 3) {
                int value = 0;
                ar >> value;
            } else {
                CString text;
                ar >> text;
            }
            ADD_FAILURE() << "no exception: " << c.why;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.why;
            EXPECT_EQ(e.m_strFileName, m_path.c_str()) << c.why;
        }
    }
}

TEST_F(ArchiveFile, DataBeyondOneBufferRoundTrips)
{
    store([](CArchive& ar) {
        for (int i = 0; i < 5000; ++i)
            ar << i << double(i) / 3;
    });
    CFile file(m_path.c_str(), CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 5000u * 12);
    CArchive ar(&file, CArchive::load);
    for (int i = 0; i < 5000; ++i) {
        int n = 0;
        double d = 0;
        ar >> n >> d;
        ASSERT_EQ(n, i);
        ASSERT_EQ(d, double(i) / 3);
    }
}

TEST_F(ArchiveFile, ReadingFromAStoringArchiveIsRefused)
{
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    int value = 0;
    EXPECT_THROW(ar >> value, CArchiveException);
}

TEST_F(ArchiveFile, TextLinesDropTheirLineEnds)
{
    writeBytes({'o', 'n', 'e', '\r', '\n', 't', 'w', 'o'});
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString line;
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(ar.ReadString(line));
}

TEST_F(ArchiveFile, AFailedSaveLeavesTheOldFileInPlace)
{
    writeBytes({1, 2, 3});
    try {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << int(99);
        throw CArchiveException(CArchiveException::genericException);
    } catch (const CArchiveException&) {
    }
    EXPECT_EQ(bytes(), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(ArchiveFile, OpeningAMissingFileFillsTheExceptionRecord)
{
    CFile file;
    CFileException error;
    auto missing = (m_folder / "missing.bin").string();
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing.c_str());
    EXPECT_THROW(CFile(missing.c_str(), CFile::modeRead), CFileException);
    auto noFolder = (m_folder / "none" / "x.bin").string();
    EXPECT_FALSE(file.Open(noFolder.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(ArchiveFile, SeekAndLengthOfAnOpenFile)
{
    writeBytes({0, 1, 2, 3, 4, 5, 6, 7});
    CFile file(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.Seek(-3, CFile::end), 5u);
    BYTE rest[8] = {};
    EXPECT_EQ(file.Read(rest, sizeof rest), 3u);
    EXPECT_EQ(rest[0], 5);
    EXPECT_EQ(file.GetPosition(), 8u);
    EXPECT_THROW(file.Seek(-20, CFile::current), CFileException);
    EXPECT_EQ(file.GetFileName(), "settings.bin");
}

} // namespace
