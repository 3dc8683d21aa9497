#include "print/qvtpr16/CPrintData.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qvtp {
namespace {

using Bytes = std::vector<unsigned char>;

// A settings folder of the test's own.
class PrintSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("print-settings");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    Bytes Read(const char* name) const { return duve::testing::readWholeFile(m_folder / name); }
    void Write(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CString Folder() const { return CString(m_folder.c_str()); }

    std::filesystem::path m_folder;
};

void putInt(Bytes& bytes, int value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(unsigned(value) >> (8 * i)));
}

TEST_F(PrintSettings, ADuveRecordWithItsDefaultsIsTheseBytes)
{
    CPrintSetupDuve record(Folder(), "");
    record.m_strPrinterName = "PDF";
    ASSERT_EQ(record.SaveFile(), 1);
    Bytes expected(40, 0);
    const std::string header = "RERA_PRINTSETUP_DUVE";
    std::copy(header.begin(), header.end(), expected.begin());
    for (unsigned char b : { 0x07, 0x00, 0x00, 0x00, 0x00 })
        expected.push_back(b);
    for (int value : { 3, 1, 2, 3, /*title*/ 0, /*zoom*/ 1, /*ABBA*/ 0, /*span*/ 0, /*copies*/ 1 })
        putInt(expected, value);
    expected.push_back(0); // no signature path
    // Use signature, linearity errors only, wavelength in title, cover page, mode, section, traces.
    for (int value : { 0, 1, 0, 0, 0, 0, 0 })
        putInt(expected, value);
    for (int b : { 3, int('P'), int('D'), int('F'), /*paper*/ 0, 0, /*orientation*/ 1, 0 })
        expected.push_back(b);
    putInt(expected, 1); // print footer, last
    EXPECT_EQ(Read("PRNOTDR.CFG"), expected);
    EXPECT_EQ(expected.size(), 119u + 3u);
}

struct VersionCase {
    unsigned char m_major;
    unsigned char m_minor;
    unsigned char m_revision;
    bool m_read;
    const char* m_why;
};

TEST_F(PrintSettings, OnlyTheRecordsMajorVersionAtAnOlderOrEqualMinorVersionIsRead)
{
    const VersionCase cases[] = {
        { 7, 0, 0, true, "the current version" },
        { 6, 0, 0, false, "an older major version" },
        { 8, 0, 0, false, "a newer major version" },
        { 7, 1, 0, false, "a newer minor version" },
        { 7, 0, 1, false, "a newer revision of the same minor version" },
        { 7, 0, 0xFF, true, "revision -1 is older" },
    };
    CPrintSetupDuve written(Folder(), "");
    written.m_nCopies = 4;
    ASSERT_EQ(written.SaveFile(), 1);
    const Bytes original = Read("PRNOTDR.CFG");
    for (const auto& c : cases) {
        Bytes bytes = original;
        bytes[40] = c.m_major;
        bytes[42] = c.m_minor;
        bytes[44] = c.m_revision;
        Write("PRNOTDR.CFG", bytes);
        CPrintSetupDuve record(Folder(), "");
        EXPECT_EQ(record.LoadFile(), 1) << c.m_why;
        EXPECT_EQ(record.m_nCopies, c.m_read ? 4 : 1) << c.m_why;
    }
}

TEST_F(PrintSettings, AnotherRecordsFileIsRefusedAndChangesNothing)
{
    CPrintSetupOsa osa(Folder());
    ASSERT_EQ(osa.SaveFile(), 1);
    std::filesystem::rename(m_folder / "PRNOSA.CFG", m_folder / "PRNWLM.CFG");
    CPrintSetupWlm wlm(Folder());
    wlm.m_nCopies = 3;
    EXPECT_EQ(wlm.LoadFile(), 0);
    EXPECT_EQ(wlm.m_nCopies, 3);
    EXPECT_EQ(wlm.m_aContent, (std::vector<int> { 15, 18, 17 }));
}

// The original let the archive's end-of-file error out of the load.
TEST_F(PrintSettings, AFileCutShortKeepsTheRecordAsItWas)
{
    CPrintSetupDuve written(Folder(), "");
    written.m_nCopies = 5;
    written.m_aContent = { { 11, 1 }, { 11, 1 } };
    ASSERT_EQ(written.SaveFile(), 1);
    Bytes bytes = Read("PRNOTDR.CFG");
    bytes.resize(70);
    Write("PRNOTDR.CFG", bytes);
    CPrintData data(Folder(), "");
    data.LoadData();
    EXPECT_EQ(data.GetNbOfCopies(InstrumentDuve), 1);
    EXPECT_EQ(data.GetItemCount(InstrumentDuve), 3);
}

TEST_F(PrintSettings, ANegativeContentCountIsAnEmptyList)
{
    CPrintSetupMultitest written(Folder());
    written.m_aContent.clear();
    written.m_nCopies = 2;
    ASSERT_EQ(written.SaveFile(), 1);
    Bytes bytes = Read("PRNMULTI.CFG");
    for (int i = 45; i < 49; ++i)
        bytes[std::size_t(i)] = 0xFF;
    Write("PRNMULTI.CFG", bytes);
    CPrintSetupMultitest record(Folder());
    EXPECT_EQ(record.LoadFile(), 1);
    EXPECT_TRUE(record.m_aContent.empty());
    EXPECT_EQ(record.m_nCopies, 2);
}

TEST_F(PrintSettings, TheDuveFileNameIsAppendedToTheFolderAsItIs)
{
    CPrintSetupDuve record(CString("D:\\Data"), CString("\\Print1.cfg"));
    EXPECT_EQ(record.GetPath(), CString("D:\\Data\\Print1.cfg"));
    record.SetFolderAndName(CString("D:\\Data"), CString("Print1.cfg"));
    EXPECT_EQ(record.GetPath(), CString("D:\\DataPrint1.cfg"));
}

TEST(PrintData, ANewObjectHasTheDefaultListsOfEachInstrument)
{
    CPrintData data;
    const std::pair<int, std::vector<int>> lists[] = {
        { InstrumentDuve, { 1, 2, 3 } }, { InstrumentOsa, { 1, 2, 3 } },
        { InstrumentMultiTest, { 1, 2, 10 } }, { InstrumentWlm, { 15, 18, 17 } },
    };
    for (const auto& [instrument, list] : lists) {
        ASSERT_EQ(data.GetItemCount(instrument), int(list.size()));
        for (int i = 0; i < int(list.size()); ++i)
            EXPECT_EQ(data.GetItemToPrint(instrument, i), list[std::size_t(i)]);
        EXPECT_EQ(data.GetNbOfCopies(instrument), 1);
    }
    EXPECT_EQ(data.GetPrintFooter(), 1);
}

TEST(PrintData, CodesOfNoInstrumentAndOptionsAnInstrumentLacksAreIgnored)
{
    CPrintData data;
    EXPECT_EQ(data.GetItemCount(3), -1);
    EXPECT_EQ(data.GetNbOfCopies(3), 0);
    data.SetNbOfCopies(16, 5);
    data.SetZoomMarker(InstrumentMultiTest, 1);
    EXPECT_EQ(data.GetZoomMarker(InstrumentMultiTest), 0);
    data.SetSignatureFile(InstrumentDuve, 1, "sig.bmp");
    int use = -1;
    CString path("x");
    data.GetSignatureFile(InstrumentOsa, use, path);
    EXPECT_EQ(use, 0);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(data.GetItemToPrint(InstrumentDuve, 3), 0) << "beyond the list";
    data.FlushList(InstrumentDuve);
    data.AddItemToPrint(InstrumentDuve, 11);
    data.AddItemToPrint(InstrumentDuve, 11);
    EXPECT_EQ(data.GetItemCount(InstrumentDuve), 2);
    EXPECT_EQ(data.GetItemToPrint(InstrumentDuve, 1), 11);
}

} // namespace
} // namespace qvtp
