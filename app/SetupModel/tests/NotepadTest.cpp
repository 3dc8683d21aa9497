/*
 * Tests the notepad file format by saving, loading and hand-building images. An image is a run of
 * records, each a 16-bit line number, a 16-bit length and that many single-byte characters, low
 * byte first, closed by the end record 00 7D, which is 32000. filledNotepad supplies a notepad
 * with text in every line, and record writes a single record as hex, including ones the format
 * forbids. Problems met while reading are looked up through ReadProblem.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CDataNotepadDuve.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

CDataNotepadDuve filledNotepad()
{
    CDataNotepadDuve notepad;
    for (int line = 0; line < CDataNotepadDuve::kLineCount; ++line)
        notepad[line] = CString("Line ") + CString(std::to_string(line));
    // Set after the loop, which would otherwise overwrite it. The degree sign, µ and é take two
    // bytes each in UTF-8 but one on disk, so the round trip covers the conversion as well.
    notepad[CDataNotepadDuve::Comment] = "Splice 0.05 dB at 20°C, µ-bend near café";
    return notepad;
}

// One record of the notepad file.
std::string record(int line, int length, const std::string& text = {})
{
    char head[16];
    std::snprintf(head, sizeof head, "%02X %02X %02X %02X", line & 0xFF, (line >> 8) & 0xFF, length & 0xFF,
        (length >> 8) & 0xFF);
    std::string hex = head;
    // unsigned char matters: a negative char would be widened and printed as eight digits, too
    // long for the four-byte buffer.
    for (unsigned char ch : text) {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02X", ch);
        hex += byte;
    }
    // The trailing space keeps the next record's first byte apart when records are joined.
    return hex + " ";
}

} // namespace

TEST(Notepad, SixtyFourLinesRoundTrip)
{
    ScratchFolder folder;
    const auto path = folder.file("DUVE.NPD");
    auto notepad = filledNotepad();
    ASSERT_TRUE(notepad.SaveFile(path.c_str(), nullptr));
    CDataNotepadDuve loaded;
    ASSERT_TRUE(loaded.LoadFile(path.c_str()));
    EXPECT_TRUE(loaded.ReadProblem().empty());
    for (int line = 0; line < CDataNotepadDuve::kLineCount; ++line)
        EXPECT_EQ(loaded[line], notepad[line]) << line;
    EXPECT_EQ(readWholeFile(path), notepad.Image(nullptr));
}

TEST(Notepad, RecordBytesAreSingleByteText)
{
    CDataNotepadDuve notepad;
    notepad[0] = "µ°é";
    const SHORT onlyFirst[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
        50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 32000};
    EXPECT_EQ(ToHex(notepad.Image(onlyFirst)), "00 00 03 00 B5 B0 E9 00 7D");
}

TEST(Notepad, ExclusionsOnSaveAndClear)
{
    auto notepad = filledNotepad();
    const SHORT withoutComment[] = {29, 32000};
    const auto image = notepad.Image(withoutComment);
    CDataNotepadDuve loaded;
    loaded.ReadImage(image);
    EXPECT_EQ(loaded[CDataNotepadDuve::Comment], CString());
    EXPECT_EQ(loaded[28], CString("Line 28"));
    const SHORT keep[] = {0, 1, 2, 3, 32000};
    notepad.ClearExcept(keep);
    EXPECT_EQ(notepad[3], CString("Line 3"));
    EXPECT_EQ(notepad[4], CString());
    EXPECT_EQ(notepad[63], CString());
}

TEST(Notepad, LongCommentsAreReadWholeAndCappedOnWrite)
{
    CDataNotepadDuve notepad;
    notepad[CDataNotepadDuve::Comment] = CString('c', 1760);
    // In 16 bits 70000 would become 4464 and the reader would take the remaining characters for
    // records. The text is cut to 1999 characters instead.
    notepad[CDataNotepadDuve::Information] = CString('i', 70000); // would wrap the 16-bit length
    CDataNotepadDuve loaded;
    loaded.ReadImage(notepad.Image(nullptr));
    EXPECT_TRUE(loaded.ReadProblem().empty()) << loaded.ReadProblem();
    EXPECT_EQ(loaded[CDataNotepadDuve::Comment].GetLength(), 1760);
    EXPECT_EQ(loaded[CDataNotepadDuve::Information], CString('i', 1999));
    EXPECT_EQ(loaded[CDataNotepadDuve::ColorId], CString());
}

// What a reader does with each kind of record: the table of the notepad file's edge cases.
TEST(Notepad, ReadingStopsOnRecordsOutsideTheFormat)
{
    struct Case {
        const char* what;
        std::string hex;
        const char* line0;
        const char* line5;
        const char* problem;
    };
    const std::string skipped(2500, 'x');
    const Case cases[] = {
        {"only the end record", "00 7D", "Old 0", "Old 5", ""},
        {"line 70 ends the reading", record(0, 1, "A") + record(70, 1, "B") + record(5, 1, "C") + "00 7D", "A", "Old 5",
            "line number 70 at byte 5"},
        {"length 2500 leaves the line empty", record(0, 2500, skipped) + record(5, 1, "C") + "00 7D", "", "C", ""},
        {"negative line number", record(0, 1, "A") + record(0xFFFF, 1, "B") + "00 7D", "A", "Old 5",
            "line number -1 at byte 5"},
        {"negative length", record(0, 1, "A") + record(5, 0x8000) + "00 7D", "A", "Old 5", "negative length at byte 7"},
        {"end of file before the end record", record(0, 1, "A") + record(5, 1, "C"), "A", "C",
            "CDataNotepadDuve at byte 10: the file ends 2 byte(s) early"},
        {"end of file inside a line", record(0, 1, "A") + record(5, 40, "short"), "A", "",
            "the file ends inside line 5 at byte 9"},
    };
    for (const auto& c : cases) {
        CDataNotepadDuve notepad;
        notepad[0] = "Old 0";
        notepad[5] = "Old 5";
        notepad.ReadImage(Hex(c.hex));
        EXPECT_EQ(notepad[0], CString(c.line0)) << c.what;
        EXPECT_EQ(notepad[5], CString(c.line5)) << c.what;
        EXPECT_EQ(notepad.ReadProblem(), c.problem) << c.what;
    }
}

TEST(Notepad, StampFillsDateAndTime)
{
    CDataNotepadDuve notepad;
    notepad.StampDateTime();
    // The values depend on the clock, so only their presence is checked.
    EXPECT_FALSE(notepad[CDataNotepadDuve::TestDate].IsEmpty());
    EXPECT_FALSE(notepad[CDataNotepadDuve::TestTime].IsEmpty());
}
