// The text model of edit controls: selection, replacement within the limit, deletion across line
// breaks, lines.

#include "platform/controls/EditBuffer.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

// The anchor may lie after the caret, which makes a backward selection. The member fits is the
// expected result of replaceSelection: false as soon as part of the typed text had to be left out.
struct ReplaceCase {
    const char* reason;
    std::u16string text;
    std::size_t anchor;
    std::size_t caret;
    std::size_t limit;
    std::u16string typed;
    std::u16string expected;
    std::size_t expectedCaret;
    bool fits;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << c.reason;
}

class Replacing : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacing, ReplacesTheSelectionWithinTheLimit)
{
    const auto& c = GetParam();
    EditBuffer buffer;
    buffer.setText(c.text);
    // The limit is set after the text, so these cases say nothing about how setText itself treats
    // a limit.
    buffer.setLimit(c.limit);
    buffer.select(c.anchor, c.caret);
    EXPECT_EQ(buffer.replaceSelection(c.typed), c.fits) << c.reason;
    EXPECT_EQ(buffer.text(), c.expected) << c.reason;
    EXPECT_EQ(buffer.caret(), c.expectedCaret) << c.reason;
    // A replacement must leave a bare caret behind the inserted text, or the next typed character
    // would replace what was just typed.
    EXPECT_FALSE(buffer.hasSelection()) << c.reason;
}

// With limit 5, "abc" leaves room for two characters: of "defg" only "de" goes in, the caret ends
// at 3 + 2 = 5 and the result is false. When all of "abcde" is selected, its five places count as
// free and "vwxyz" fits whole. The backward selection from 4 to 1 covers "bcd", which becomes "-".
INSTANTIATE_TEST_SUITE_P(
    EditBuffer, Replacing,
    ::testing::Values(ReplaceCase{"insert at the caret", u"abc", 1, 1, 30, u"X", u"aXbc", 2, true},
                      ReplaceCase{"a backward selection is replaced too", u"abcdef", 4, 1, 30, u"-", u"a-ef", 2, true},
                      ReplaceCase{"the limit cuts what is typed", u"abc", 3, 3, 5, u"defg", u"abcde", 5, false},
                      ReplaceCase{"the selection's room counts", u"abcde", 0, 5, 5, u"vwxyz", u"vwxyz", 5, true},
                      ReplaceCase{"a full edit takes nothing", u"abcde", 5, 5, 5, u"f", u"abcde", 5, false},
                      ReplaceCase{"positions past the end are clamped", u"ab", 9, 9, 30, u"c", u"abc", 3, true},
                      ReplaceCase{"limit 0 means no limit", u"", 0, 0, 0, u"0123456789", u"0123456789", 10,
                                  true}));

// The member backward chooses between the two keys: true deletes before the caret as Backspace
// does, false after it as Delete does.
struct EraseCase {
    const char* reason;
    std::u16string text;
    std::size_t caret;
    bool backward;
    std::u16string expected;
    std::size_t expectedCaret;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const EraseCase& c, std::ostream* out)
{
    *out << c.reason;
}

class Erasing : public ::testing::TestWithParam<EraseCase> {};

TEST_P(Erasing, DeletesOneCharacterOrAWholeLineBreak)
{
    const auto& c = GetParam();
    EditBuffer buffer;
    buffer.setText(c.text);
    // The false moves the caret without selecting, so erase has a single neighbour to delete and
    // not a range.
    buffer.moveCaret(c.caret, false);
    buffer.erase(c.backward);
    EXPECT_EQ(buffer.text(), c.expected) << c.reason;
    EXPECT_EQ(buffer.caret(), c.expectedCaret) << c.reason;
}

// In "ab\r\ncd" the carriage return is at 2 and the line feed at 3. Backspace from 4 and Delete
// from 2 both remove the pair, giving "abcd" with the caret at 2; removing only one of them would
// leave a broken line end.
INSTANTIATE_TEST_SUITE_P(EditBuffer, Erasing,
                         ::testing::Values(EraseCase{"backspace", u"abc", 2, true, u"ac", 1},
                                           EraseCase{"delete", u"abc", 1, false, u"ac", 1},
                                           EraseCase{"backspace at the start does nothing", u"abc", 0, true, u"abc", 0},
                                           EraseCase{"delete at the end does nothing", u"abc", 3, false, u"abc", 3},
                                           EraseCase{"backspace joins lines", u"ab\r\ncd", 4, true, u"abcd", 2},
                                           EraseCase{"delete joins lines", u"ab\r\ncd", 2, false, u"abcd", 2}));

TEST(EditBuffer, ACaretIsNeverLeftBetweenCarriageReturnAndLineFeed)
{
    EditBuffer buffer;
    buffer.setText(u"ab\r\ncd");
    // Position 3 falls between the carriage return at 2 and the line feed at 3, so the caret is
    // pushed forward to 4, the start of "cd".
    buffer.moveCaret(3, false);
    EXPECT_EQ(buffer.caret(), 4u);
}

TEST(EditBuffer, LinesAreSplitAtCarriageReturnLineFeed)
{
    EditBuffer buffer;
    buffer.setText(u"first\r\n\r\nthird");
    EXPECT_EQ(buffer.lineCount(), 3u);
    EXPECT_EQ(buffer.line(0), u"first");
    EXPECT_EQ(buffer.line(1), u"");
    EXPECT_EQ(buffer.line(2), u"third");
    EXPECT_EQ(buffer.lineIndex(2), 9u);
    EXPECT_EQ(buffer.lineFromChar(5), 0u);
    EXPECT_EQ(buffer.lineFromChar(7), 1u);
    EXPECT_EQ(buffer.lineFromChar(14), 2u);
    EXPECT_EQ(buffer.lineLength(2), 5u);
}

TEST(EditBuffer, UndoRestoresTheTextBeforeTheLastChange)
{
    EditBuffer buffer;
    buffer.setText(u"abc");
    // Setting the text is a fresh start and not a change that can be undone.
    EXPECT_FALSE(buffer.canUndo());
    buffer.moveCaret(3, false);
    buffer.replaceSelection(u"def");
    ASSERT_TRUE(buffer.canUndo());
    buffer.undo();
    EXPECT_EQ(buffer.text(), u"abc");
    // The caret comes back too: it stood at 3 before the insertion moved it to 6.
    EXPECT_EQ(buffer.caret(), 3u);
}

TEST(EditBuffer, WordsStopAtBlanks)
{
    EditBuffer buffer;
    // The words start at 0, 7 and 12. The start of the word around 9 is 7, and wordEnd skips the
    // blanks behind a word: from 0 it passes both blanks to reach 7, from 7 it passes one to reach
    // 12.
    buffer.setText(u"fibre  link end");
    EXPECT_EQ(buffer.wordStart(9), 7u);
    EXPECT_EQ(buffer.wordEnd(0), 7u);
    EXPECT_EQ(buffer.wordEnd(7), 12u);
}

} // namespace
