// The clipboard: opening by one window at a time, ownership, the text formats made from each
// other, and the blocks it owns.

#include "MessageLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Copies the bytes into a movable block, the kind SetClipboardData takes. The block has no address
// until it is locked. Once the clipboard accepts it the caller must not free it.
HGLOBAL blockOf(const void* bytes, std::size_t size)
{
    auto block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

void putText(HWND owner, UINT format, const std::string& bytes)
{
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    // One byte more than the string's size, for the terminating zero that marks the end of
    // clipboard text.
    ASSERT_TRUE(SetClipboardData(format, blockOf(bytes.c_str(), bytes.size() + 1)));
    ASSERT_TRUE(CloseClipboard());
}

void putUnicode(HWND owner, const std::u16string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    // The size is in bytes: the four units of "a\r\nb" and the terminator make 10.
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, blockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t))));
    ASSERT_TRUE(CloseClipboard());
}

// Copies the text out while the clipboard is still open, as the block remains the clipboard's and
// may go at the next emptying. No text gives an empty string. EXPECT is used since ASSERT can't
// leave a function that returns a value.
std::string ansiOnClipboard()
{
    EXPECT_TRUE(OpenClipboard(nullptr));
    std::string text;
    if (auto block = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

std::u16string unicodeOnClipboard()
{
    EXPECT_TRUE(OpenClipboard(nullptr));
    std::u16string text;
    if (auto block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const char16_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// What is put on the clipboard and what both formats must then read. For CF_UNICODETEXT the input
// is m_unicode and m_bytes is ignored; otherwise m_bytes goes in as it stands.
struct TextCase {
    UINT m_format;
    std::string m_bytes;
    std::string m_ansi;
    std::u16string m_unicode;
    const char* m_why;
};

class ClipboardText : public ::testing::TestWithParam<TextCase> { };

TEST_P(ClipboardText, EachTextFormatIsMadeFromTheOther)
{
    const auto& c = GetParam();
    if (c.m_format == CF_UNICODETEXT)
        putUnicode(nullptr, c.m_unicode);
    else
        putText(nullptr, c.m_format, c.m_bytes);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << c.m_why;
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << c.m_why;
    // Only the text formats stand in for each other; text must not make a picture format appear.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(ansiOnClipboard(), c.m_ansi) << c.m_why;
    EXPECT_EQ(unicodeOnClipboard(), c.m_unicode) << c.m_why;
}

// The literal "\xB0" "C" is split because C is a hex digit and would be read as part of the
// escape. In the λ case, U+00CE and U+00BB exist in Windows-1252 and keep their values, while
// U+03BB does not and turns into a question mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardText,
    ::testing::Values(TextCase{CF_TEXT, "fibre 1", "fibre 1", u"fibre 1", "plain text both ways"},
                      TextCase{CF_TEXT, "12\xB0" "C", "12\xB0" "C", u"12\u00B0C", "ANSI bytes are Windows-1252"},
                      TextCase{CF_UNICODETEXT, "", "-3 dB \xB5s", u"-3 dB \u00B5s", "a character the code page has"},
                      TextCase{CF_UNICODETEXT, "", "\xCE\xBB?", u"\u00CE\u00BB\u03BB", "one it lacks becomes ?"},
                      TextCase{CF_UNICODETEXT, "", "a\r\nb", u"a\r\nb", "line breaks kept"}));

TEST(Clipboard, OnlyTheOpenerUsesItAndEmptyingMakesItsWindowTheOwner)
{
    auto window = createLogged(nullptr, WS_POPUP, 0, 0, 10, 10);
    auto other = createLogged(nullptr, WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(GetOpenClipboardWindow(), window);
    EXPECT_FALSE(OpenClipboard(other)) << "another window waits until it is closed";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    BOOL openedElsewhere = TRUE;
    // A null window makes no difference: the clipboard is still held by the thread that opened it.
    std::thread([&] { openedElsewhere = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(openedElsewhere) << "so does another thread";
    EXPECT_TRUE(EmptyClipboard());
    // Opening alone does not change the owner; it is the emptying that hands ownership to the
    // window named at opening.
    EXPECT_EQ(GetClipboardOwner(), window);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_TRUE(CloseClipboard());
    // A second close has nothing open to close, and the error code tells this from a clipboard
    // held by someone else.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(EmptyClipboard()) << "closed";
    EXPECT_FALSE(GetClipboardData(CF_TEXT)) << "closed";
    DestroyWindow(window);
    DestroyWindow(other);
}

TEST(Clipboard, ABlockGivenToItIsItsOwnAndANullOneIsRefused)
{
    putText(nullptr, CF_TEXT, "first");
    // putText closed the clipboard, and reading a block needs it open again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto first = GetClipboardData(CF_TEXT);
    EXPECT_EQ(GetClipboardData(CF_TEXT), first) << "the same block until emptied";
    EXPECT_FALSE(SetClipboardData(CF_TEXT, nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // A size of 0 is how GlobalSize answers for a handle that is no longer valid, so the old
    // handle serves to show that the block is gone.
    EXPECT_EQ(GlobalSize(first), 0u) << "emptying frees the blocks";
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

} // namespace
