// The fibre-identification storage: its file byte for byte, its defaults and a file of another
// version.

#include "app/Duve/core/CFiberIdStorage.h"

#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// All tests of this fixture use one fixed path, so they depend on running one after another in a
// build folder.
class FiberIdStorage : public ::testing::Test {
protected:
    // Leaves an existing folder without the file, whatever an earlier run left behind. Neither
    // call fails if its work is already done.
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder);
        std::filesystem::remove(m_path);
    }
    std::vector<unsigned char> bytes() const
    {
        return duve::testing::readWholeFile(m_path);
    }
    // Builds the expected file: a header of 40 bytes filled up with zeros, five bytes that begin
    // with the major version, two texts and the option. With "Ribbon B", "0001" and 0 that makes
    // 40 + 5 + 9 + 5 + 4 = 63 bytes.
    static std::vector<unsigned char> golden(const std::string& name, const std::string& number, int option,
        unsigned char major = 3)
    {
        std::vector<unsigned char> expected(40, 0);
        const std::string header = "File Header FiberIdStorage Rera";
        std::copy(header.begin(), header.end(), expected.begin());
        expected.insert(expected.end(), {major, 0, 0, 0, 0});
        for (const std::string* text : {&name, &number}) {
            // The length takes a single byte, so this helper suits short texts only.
            expected.push_back(static_cast<unsigned char>(text->size()));
            expected.insert(expected.end(), text->begin(), text->end());
        }
        // Lowest byte first: 0x01020304 becomes 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            expected.push_back(static_cast<unsigned char>(option >> shift));
        return expected;
    }

    std::filesystem::path m_folder = duve::testing::inBuild("DuveCore_tests-work/fibre-id");
    std::filesystem::path m_path = m_folder / CFiberIdStorage::kFileName;
};

TEST_F(FiberIdStorage, FirstStartWithoutTheFileHasTheDefaults)
{
    CFiberIdStorage storage;
    // A missing file still answers 1, and loading must not create it.
    EXPECT_EQ(storage.LoadFrom(m_path.string().c_str()), 1);
    EXPECT_EQ(storage.GetName(), "");
    EXPECT_EQ(storage.GetNumber(), "0001");
    EXPECT_EQ(storage.GetOption(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(FiberIdStorage, EachSaveWritesAllThreeValuesByteForByte)
{
    CFiberIdStorage storage;
    storage.LoadFrom(m_path.string().c_str());
    storage.SaveName("Ribbon B");
    EXPECT_EQ(bytes(), golden("Ribbon B", "0001", 0));
    // Four different bytes, so a wrong byte order would show in the comparison.
    storage.SaveOption(0x01020304);
    storage.SaveNumber("0042");
    EXPECT_EQ(bytes(), golden("Ribbon B", "0042", 0x01020304));

    // A fresh object proves that the values come from the file and not from memory.
    CFiberIdStorage again;
    again.LoadFrom(m_path.string().c_str());
    EXPECT_EQ(again.GetName(), "Ribbon B");
    EXPECT_EQ(again.GetNumber(), "0042");
    EXPECT_EQ(again.GetOption(), 0x01020304);
}

TEST_F(FiberIdStorage, AFileOfVersionTwoLeavesTheDefaultsAndIsRewrittenAsThree)
{
    // Differs from a current file in the major version alone, so nothing else can be the reason
    // for its refusal.
    const auto old = golden("Old", "0100", 7, 2);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), std::streamsize(old.size()));
    CFiberIdStorage storage;
    storage.LoadFrom(m_path.string().c_str());
    EXPECT_EQ(storage.GetName(), "");
    EXPECT_EQ(storage.GetNumber(), "0001");
    storage.SaveOption(1);
    EXPECT_EQ(bytes(), golden("", "0001", 1));
}

// The configuration folder comes as the instrument writes it, its file name joined with a backslash.
TEST_F(FiberIdStorage, APathWithTheInstrumentsSeparatorIsTheFileInThatFolder)
{
    const CString written = (m_folder.string() + "\\" + CFiberIdStorage::kFileName).c_str();
    CFiberIdStorage storage;
    storage.LoadFrom(written);
    storage.SaveNumber("0042");
    // Reads through the native path, so the save must have reached the same file and not one with
    // a backslash in its name.
    EXPECT_EQ(bytes(), golden("", "0042", 0));
    CFiberIdStorage again;
    again.LoadFrom(written);
    EXPECT_EQ(again.GetNumber(), "0042");
}

TEST_F(FiberIdStorage, AForeignFileGivesTheDefaults)
{
    // With 54 bytes the text is longer than the header and version together, so the content
    // decides, not a lack of bytes.
    std::ofstream(m_path, std::ios::binary) << "not a settings file at all, of any kind whatsoever....";
    CFiberIdStorage storage;
    storage.SaveNumber("7"); // no path yet: nothing written, nothing lost
    storage.LoadFrom(m_path.string().c_str());
    // The "7" set before loading is gone: a refused file resets the values to the defaults.
    EXPECT_EQ(storage.GetNumber(), "0001");
}

} // namespace
