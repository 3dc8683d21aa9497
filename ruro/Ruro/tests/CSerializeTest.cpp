// Settings files: the prefix of header and version triple, golden images per header and version,
// and loads that fail (missing, other header, truncated, corrupt) leaving the object as it was.

#include "ruro/Ruro/CSerialize.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using ruro::testing::hexBytes;
using ruro::testing::readWholeFile;
using ruro::testing::writeWholeFile;

namespace {

// A settings record as the programs derive them: a number, a word and a text.
class SampleSettings : public CSerialize {
public:
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            if (failWhileStoring)
                throw std::runtime_error("disk gone");
            archive << number << word << text;
            return;
        }
        archive >> number >> word >> text;
    }

    int number = 0x01020304;
    WORD word = 0xBEEF;
    CString text = "ab";
    bool failWhileStoring = false;
};

const char* const kData = "04 03 02 01 ef be 02 61 62";

std::string headerHex(const std::string& header)
{
    std::string hex;
    for (std::size_t i = 0; i < CSerialize::kHeaderSize; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x ", i < header.size() ? static_cast<unsigned char>(header[i]) : 0);
        hex += byte;
    }
    return hex;
}

void setHeader(CSerialize& object, const std::string& header)
{
    object.SetHeader(reinterpret_cast<const BYTE*>(header.data()), static_cast<UINT>(header.size()));
}

struct LayoutCase {
    const char* name;
    std::string header;
    WORD major;
    WORD minor;
    char revision;
    std::string expected;
};

class SettingsFileTest : public testing::Test {
protected:
    std::string path() const { return m_folder.file("settings.dat"); }

    ruro::testing::ScratchFolder m_folder;
};

TEST_F(SettingsFileTest, SavedImageHasTheHeaderAndTheVersionTripleOnlyWhenTheyApply)
{
    const LayoutCase cases[] = {
        {"no header, no version: only the data", "", 0, 0, 0, kData},
        {"no header: the version is not written", "", 3, 1, 'a', kData},
        {"header, both versions 0: header then data", "ABC", 0, 0, 0, headerHex("ABC") + kData},
        {"header and version: the triple at 40", "ABC", 1, 2, 'c', headerHex("ABC") + "01 00 02 00 63 " + kData},
        {"only the minor version set still writes the triple", "QVT SETUP", 0, 7, 0,
            headerHex("QVT SETUP") + "00 00 07 00 00 " + kData},
        {"a header of 48 characters keeps its first 40", std::string(40, 'H') + "12345678", 2, 0, 1,
            headerHex(std::string(40, 'H')) + "02 00 00 00 01 " + kData},
    };
    for (const auto& c : cases) {
        SampleSettings settings;
        setHeader(settings, c.header);
        settings.SetMajorVersion(c.major);
        settings.SetMinorVersion(c.minor);
        settings.SetRevision(c.revision);
        ASSERT_TRUE(settings.Save(path().c_str())) << c.name;
        EXPECT_EQ(readWholeFile(path()), hexBytes(c.expected)) << c.name;
    }
}

TEST_F(SettingsFileTest, LoadReadsTheTripleIntoTheLoadedVersionAndTheFieldsBack)
{
    SampleSettings saved;
    setHeader(saved, "ABC");
    saved.SetMajorVersion(1);
    saved.SetMinorVersion(2);
    saved.SetRevision('c');
    saved.number = 42;
    saved.text = "long enough";
    ASSERT_TRUE(saved.Save(path().c_str()));

    SampleSettings loaded;
    setHeader(loaded, "ABC");
    loaded.SetMajorVersion(5);
    ASSERT_TRUE(loaded.Load(path().c_str()));
    EXPECT_EQ(loaded.GetLoadedMajorVersion(), 1);
    EXPECT_EQ(loaded.GetLoadedMinorVersion(), 2);
    EXPECT_EQ(loaded.GetLoadedRevision(), 'c');
    EXPECT_EQ(loaded.number, 42);
    EXPECT_EQ(loaded.text, "long enough");
}

TEST_F(SettingsFileTest, WhetherTheTripleIsReadDependsOnTheLoadingObjectsVersion)
{
    // Saved at 0.0: no triple in the file, but a loader at version 3 takes five data bytes for it.
    SampleSettings saved;
    setHeader(saved, "ABC");
    ASSERT_TRUE(saved.Save(path().c_str()));
    std::vector<std::uint8_t> image = readWholeFile(path());
    std::vector<std::uint8_t> padded(image.begin(), image.begin() + 40);
    for (auto b : hexBytes("09 00 08 00 07"))
        padded.push_back(b);
    padded.insert(padded.end(), image.begin() + 40, image.end());
    writeWholeFile(path(), padded);

    SampleSettings loader;
    setHeader(loader, "ABC");
    loader.SetMajorVersion(3);
    ASSERT_TRUE(loader.Load(path().c_str()));
    EXPECT_EQ(loader.GetLoadedMajorVersion(), 9);
    EXPECT_EQ(loader.GetLoadedMinorVersion(), 8);
    EXPECT_EQ(loader.GetLoadedRevision(), 7);
    EXPECT_EQ(loader.number, 0x01020304);

    SampleSettings unversioned;
    setHeader(unversioned, "ABC");
    writeWholeFile(path(), image);
    ASSERT_TRUE(unversioned.Load(path().c_str()));
    EXPECT_EQ(unversioned.GetLoadedMajorVersion(), 0) << "no triple read: the loaded version stays 0";
}

struct BadFileCase {
    const char* name;
    std::string image;
};

TEST_F(SettingsFileTest, LoadOfABadFileFailsAndLeavesTheObjectAsItWas)
{
    const BadFileCase cases[] = {
        {"another header", headerHex("ABD") + "01 00 02 00 63 " + kData},
        {"a padding byte of the header differs", headerHex("ABC").replace(3 * 20, 2, "01") + "01 00 02 00 63 " + kData},
        {"twenty bytes where a header is expected", "41 42 43 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"truncated in the triple", headerHex("ABC") + "01 00 02"},
        {"truncated in the data", headerHex("ABC") + "01 00 02 00 63 04 03 02 01 ef"},
        {"a text length beyond the bytes left", headerHex("ABC") + "01 00 02 00 63 04 03 02 01 ef be ff ff ff ff ff ff ff 61"},
        {"a text length of 200 with 2 bytes left", headerHex("ABC") + "01 00 02 00 63 04 03 02 01 ef be c8 61 62"},
    };
    for (const auto& c : cases) {
        writeWholeFile(path(), hexBytes(c.image));
        SampleSettings settings;
        setHeader(settings, "ABC");
        settings.SetMajorVersion(4);
        settings.number = 77;
        settings.word = 5;
        settings.text = "kept";
        EXPECT_FALSE(settings.Load(path().c_str())) << c.name;
        EXPECT_EQ(settings.number, 77) << c.name;
        EXPECT_EQ(settings.word, 5) << c.name;
        EXPECT_EQ(settings.text, "kept") << c.name;
        EXPECT_EQ(settings.GetLoadedMajorVersion(), 0) << c.name;
        EXPECT_EQ(settings.GetLoadedMinorVersion(), 0) << c.name;
        EXPECT_EQ(settings.GetLoadedRevision(), 0) << c.name;
    }
}

TEST_F(SettingsFileTest, AFailedLoadKeepsTheVersionOfTheLastGoodLoad)
{
    SampleSettings saved;
    setHeader(saved, "ABC");
    saved.SetMajorVersion(2);
    saved.SetMinorVersion(1);
    ASSERT_TRUE(saved.Save(path().c_str()));
    SampleSettings settings;
    setHeader(settings, "ABC");
    settings.SetMajorVersion(3);
    ASSERT_TRUE(settings.Load(path().c_str()));
    writeWholeFile(path(), hexBytes(headerHex("ABC") + "06 00 06 00 06 04 03"));
    EXPECT_FALSE(settings.Load(path().c_str()));
    EXPECT_EQ(settings.GetLoadedMajorVersion(), 2);
    EXPECT_EQ(settings.GetLoadedMinorVersion(), 1);
}

TEST_F(SettingsFileTest, AMissingFileFailsWithTheFileErrorDetails)
{
    SampleSettings settings;
    CFileException error;
    EXPECT_FALSE(settings.Load(m_folder.file("absent.dat").c_str(), &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(settings.Save(m_folder.file("no-folder/settings.dat").c_str(), &error));
}

TEST_F(SettingsFileTest, ASaveThatFailsMidwayLeavesThePreviousFileWhole)
{
    SampleSettings settings;
    setHeader(settings, "ABC");
    ASSERT_TRUE(settings.Save(path().c_str()));
    auto before = readWholeFile(path());
    settings.number = 99;
    settings.failWhileStoring = true;
    EXPECT_THROW(settings.Save(path().c_str()), std::runtime_error);
    EXPECT_EQ(readWholeFile(path()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), std::filesystem::directory_iterator()), 1)
        << "no temporary is left beside the file";
}

TEST(SettingsObject, IsACreatableVersionedSerialClassWithZeroVersions)
{
    auto* runtimeClass = CRuntimeClass::FromName("CSerialize");
    ASSERT_NE(runtimeClass, nullptr);
    EXPECT_EQ(runtimeClass->m_wSchema, VERSIONABLE_SCHEMA | 1);
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    auto* settings = dynamicDowncast<CSerialize>(object.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetLoadedMajorVersion(), 0);
    EXPECT_EQ(settings->GetLoadedMinorVersion(), 0);
    EXPECT_EQ(settings->GetLoadedRevision(), 0);
}

} // namespace
