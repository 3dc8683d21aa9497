// A failed file operation in the program's words: the text with the file's name, the icon and
// buttons of each code, the answer, and whether the caller runs the operation again.

#include "app/Duve/files/FileErrorReport.h"

#include "platform/controls/DialogApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the last message box was asked to show, and how many were asked for since SetUp.
struct ShownBox {
    std::u16string text;
    UINT type = 0;
    int shown = 0;
};
// Global because the hook is a plain function and has no object to keep its record in.
ShownBox g_box;
// The button to press; 0: the box's way out (OK, else Cancel).
int g_press = 0;

// Takes the place of the real message box: it records text and type and answers at once, so no
// test waits for a user. The window and the title are not recorded.
int recordBox(HWND, std::u16string_view text, std::u16string_view, UINT type)
{
    g_box.text = text;
    g_box.type = type;
    ++g_box.shown;
    if (g_press)
        return g_press;
    // The mask drops the icon bits and leaves the button set: 0x10 leaves 0, a lone OK, and gives
    // IDOK; 0x15 leaves 5, Retry and Cancel, and gives IDCANCEL.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

// Installs the recording hook around each test and hands the previous one back, so that other
// tests in the program keep theirs.
class FileErrorReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals are reset, or the count and the chosen button of one test would leak into
        // the next.
        g_box = {};
        g_press = 0;
        m_previous = SetMessageBoxHook(recordBox);
    }
    void TearDown() override { SetMessageBoxHook(m_previous); }

    MessageBoxHook m_previous = nullptr;
};

constexpr HRESULT win32(unsigned error)
{
    // Wraps a Win32 error number as the HRESULT of the Win32 facility: 19 becomes 0x80070013. The
    // number must fit into the low 16 bits.
    return static_cast<HRESULT>(0x80070000u | error);
}

TEST_F(FileErrorReport, TheTextNamesTheFileAndTheButtonPressedComesBack)
{
    // No button was chosen, so the hook answers a box that has only OK with IDOK.
    EXPECT_EQ(ReportFileError(static_cast<HRESULT>(0x80030002), "C:\\a.trc"), IDOK);
    EXPECT_EQ(g_box.text, u"File not found.\r\n\r\nFile: C:\\a.trc");
    EXPECT_EQ(g_box.type, UINT(MB_ICONERROR | MB_OK));
}

TEST_F(FileErrorReport, CodesGiveTheirTextsAndBoxes)
{
    // The type is the icon plus the button set: 0x15 is the error icon 0x10 with Retry and Cancel,
    // 5. The overwrite question comes in two forms, 0x31 with OK and Cancel and 0x13 with Yes, No
    // and Cancel, depending on the code.
    const struct {
        HRESULT code;
        const char16_t* text;
        UINT type;
    } cases[] = {
        { win32(3), u"Path not found.", 0x10 },
        { static_cast<HRESULT>(0x80040206), u"Access denied", 0x10 },
        { win32(14), u"Not enough memory to process this command.", 0x10 },
        { win32(19), u"The storage medium is write-protected.", 0x15 },
        { win32(21), u"Device not ready.", 0x15 },
        { static_cast<HRESULT>(0x80040209), u"The file or directory is corrupt and unreadable.", 0x10 },
        { static_cast<HRESULT>(0x80040207), u"This file is already being used by another application.", 0x10 },
        { static_cast<HRESULT>(0x80030050), u"This file already exists. Do you want to overwrite it?", 0x31 },
        { win32(183), u"This file already exists. Do you want to overwrite it?", 0x13 },
        { win32(112), u"There is not enough disk space.", 0x10 },
        { static_cast<HRESULT>(0xC0040418), u"Incompatible file type.", 0x10 },
        { static_cast<HRESULT>(0xC0040424),
            u"Unable to initialize the File Access Component (HiveFile.dll).  Reinstall the application to make sure "
            u"that the component is present and registered.",
            0 },
    };
    for (const auto& c : cases) {
        // The answer is of no interest here; each call overwrites the recorded text and type,
        // which are compared straight afterwards.
        ReportFileError(c.code, "x.sor");
        EXPECT_EQ(g_box.text, std::u16string(c.text) + u"\r\n\r\nFile: x.sor") << std::hex << c.code;
        EXPECT_EQ(g_box.type, c.type) << std::hex << c.code;
    }
}

TEST_F(FileErrorReport, ACodeWithoutWordsShowsNothing)
{
    for (HRESULT code : { static_cast<HRESULT>(0x80040208), static_cast<HRESULT>(0xC0040423), E_FAIL })
        EXPECT_EQ(ReportFileError(code, "x.trc"), -1) << std::hex << code;
    // The count proves that no box was asked for at all; -1 alone would only show what was
    // returned.
    EXPECT_EQ(g_box.shown, 0);
}

// Yes, Retry, and OK to the question whether to overwrite run the operation again; No, Cancel
// and an OK that only acknowledged give up, whatever the code that asked.
TEST_F(FileErrorReport, TheAnswerDecidesWhetherTheOperationRunsAgain)
{
    const HRESULT exists = static_cast<HRESULT>(0x80030050);
    // IDOK appears with both outcomes: it repeats the operation for the overwrite question but not
    // for a file that was not found. That is why RetryAfterFileError needs the code as well as the
    // answer.
    const struct {
        HRESULT code;
        int press;
        bool again;
    } cases[] = {
        { win32(19), IDRETRY, true },
        { win32(19), IDCANCEL, false },
        { exists, IDOK, true },
        { exists, IDCANCEL, false },
        { win32(80), IDYES, true },
        { win32(80), IDNO, false },
        { win32(80), IDCANCEL, false },
        { static_cast<HRESULT>(0x80030002), IDOK, false },
    };
    for (const auto& c : cases) {
        // The hook returns this button, so the answer passed on below is the one a user would have
        // given.
        g_press = c.press;
        const int answer = ReportFileError(c.code, "x.sor");
        EXPECT_EQ(answer, c.press);
        EXPECT_EQ(RetryAfterFileError(c.code, answer), c.again) << std::hex << c.code << " " << c.press;
    }
    // The -1 of a code that shows no box must not be taken for a wish to repeat.
    EXPECT_FALSE(RetryAfterFileError(E_FAIL, -1));
}

} // namespace
