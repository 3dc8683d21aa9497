/*
 * Pins down what CString answers for fixed input, with tables where many cases share one check.
 * Each test builds its own strings, so the tests do not depend on one another. Slicing and
 * searching leave their source alone and return text or a position. The editing calls change the
 * string in place, so their checks either build on one another in order or start from a fresh
 * copy. Buffer access and UTF-16 conversion come last, where the caller has to close the buffer
 * and free the BSTR.
 */
#include "platform/framework/CString.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* format;
    CString expected;
    const char* why;
};

TEST(CStringFormat, PrintfConversionsGiveTheOriginalsText)
{
    CString name("fibre");
    const FormatCase cases[] = {
        {"%d", "-42", "signed integer"},
        {"%5d|", "   17|", "width pads on the left"},
        {"%-5d|", "17   |", "minus pads on the right"},
        {"%x", "ff", "lower-case hexadecimal"},
        {"%08X", "0000ABCD", "zero-padded upper-case hexadecimal"},
        {"%.2f", "3.14", "fixed decimals"},
        {"%g", "1e-05", "general form switches to exponent"},
        {"%s km", "fibre km", "CString passed for %s"},
        {"%%", "%", "a literal percent"},
    };
    // Each result is formatted in its own lambda, and results[i] belongs to cases[i]. The
    // assertion below compares only the counts, so a new case must go to the same place in both
    // arrays.
    const CString results[] = {
        [] { CString s; s.Format("%d", -42); return s; }(),
        [] { CString s; s.Format("%5d|", 17); return s; }(),
        [] { CString s; s.Format("%-5d|", 17); return s; }(),
        [] { CString s; s.Format("%x", 255); return s; }(),
        [] { CString s; s.Format("%08X", 0xABCDu); return s; }(),
        [] { CString s; s.Format("%.2f", 3.14159); return s; }(),
        [] { CString s; s.Format("%g", 0.00001); return s; }(),
        [&] { CString s; s.Format("%s km", name); return s; }(),
        [] { CString s; s.Format("%%"); return s; }(),
    };
    static_assert(std::size(cases) == std::size(results));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(results[i], cases[i].expected) << cases[i].why << " (" << cases[i].format << ")";
}

TEST(CStringFormat, LongResultsAreNotCut)
{
    CString text;
    // The length, 300 + 1 + 300 = 601, and the last two letters show that neither argument was cut
    // short.
    text.Format("%s|%s", std::string(300, 'a'), CString('b', 300));
    EXPECT_EQ(text.GetLength(), 601);
    EXPECT_EQ(text.Right(2), "bb");
}

TEST(CStringFormat, AppendFormatAddsToTheEnd)
{
    CString text("Loss: ");
    text.AppendFormat("%.3f dB", 0.25);
    EXPECT_EQ(text, "Loss: 0.250 dB");
}

struct SliceCase {
    CString (*slice)(const CString&);
    CString expected;
    const char* why;
};

TEST(CStringSlices, OutOfRangeArgumentsAreClamped)
{
    // Arguments out of range are pulled to the nearest end, not refused. Mid(-2, 3) moves the
    // start to 0 and keeps the count at 3, giving "Wav" and not the single letter that would
    // remain if the count shrank too.
    const SliceCase cases[] = {
        {[](const CString& s) { return s.Left(3); }, "Wav", "left part"},
        {[](const CString& s) { return s.Left(99); }, "Wavelength", "left beyond the end"},
        {[](const CString& s) { return s.Left(-1); }, "", "negative count"},
        {[](const CString& s) { return s.Mid(4); }, "length", "rest from a position"},
        {[](const CString& s) { return s.Mid(4, 3); }, "len", "middle part"},
        {[](const CString& s) { return s.Mid(20, 3); }, "", "start beyond the end"},
        {[](const CString& s) { return s.Mid(-2, 3); }, "Wav", "negative start"},
        {[](const CString& s) { return s.Right(6); }, "length", "right part"},
        {[](const CString& s) { return s.Right(40); }, "Wavelength", "right beyond the start"},
        {[](const CString& s) { return s.SpanIncluding("aWv"); }, "Wav", "leading characters of a set"},
        {[](const CString& s) { return s.SpanExcluding("lg"); }, "Wave", "up to a character of a set"},
    };
    const CString text("Wavelength");
    for (const auto& c : cases)
        EXPECT_EQ(c.slice(text), c.expected) << c.why;
}

TEST(CStringSearch, FindReportsPositionsOrMinusOne)
{
    const CString text("1310 nm, 1550 nm");
    EXPECT_EQ(text.Find('n'), 5);
    EXPECT_EQ(text.Find('n', 6), 14);
    EXPECT_EQ(text.Find("nm", 7), 14);
    EXPECT_EQ(text.Find("1625"), -1);
    EXPECT_EQ(text.Find('1', 99), -1);
    EXPECT_EQ(text.ReverseFind('1'), 9);
    EXPECT_EQ(text.FindOneOf(",;"), 7);
}

TEST(CStringEdit, ReplaceRemoveInsertDeleteCountWhatTheyDid)
{
    CString text("a-b-c");
    EXPECT_EQ(text.Replace('-', '+'), 2);
    EXPECT_EQ(text, "a+b+c");
    EXPECT_EQ(text.Replace("+", "--"), 2);
    EXPECT_EQ(text, "a--b--c");
    EXPECT_EQ(text.Replace("", "x"), 0) << "an empty pattern replaces nothing";
    EXPECT_EQ(text.Remove('-'), 4);
    EXPECT_EQ(text, "abc");
    // Insert and Delete answer the new length, unlike Replace and Remove, which count changes.
    // Position 99 is pulled to the end, and deleting 50 from position 3 stops at the end of
    // "abc!", leaving 3 characters.
    EXPECT_EQ(text.Insert(1, "XY"), 5);
    EXPECT_EQ(text.Insert(99, '!'), 6);
    EXPECT_EQ(text, "aXYbc!");
    EXPECT_EQ(text.Delete(1, 2), 4);
    EXPECT_EQ(text.Delete(3, 50), 3);
    EXPECT_EQ(text, "abc");
}

TEST(CStringEdit, TrimAndCaseChanges)
{
    CString text(" \t value \r\n");
    // Trim and its relatives change the string they are called on, so each check works on a copy.
    EXPECT_EQ(CString(text).Trim(), "value");
    EXPECT_EQ(CString(text).TrimLeft(), "value \r\n");
    EXPECT_EQ(CString(text).TrimRight(), " \t value");
    EXPECT_EQ(CString("xx12xx").Trim("x"), "12");
    EXPECT_EQ(CString("xxxx").TrimRight("x"), "");
    EXPECT_EQ(CString("Ab1é").MakeUpper(), "AB1é") << "only ASCII letters change";
    EXPECT_EQ(CString("Ab1").MakeLower(), "ab1");
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
}

TEST(CStringCompare, NoCaseComparesAsciiLettersAlike)
{
    EXPECT_EQ(CString("Fiber").CompareNoCase("FIBER"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CStringTokenize, WalksTokensAndEndsWithMinusOne)
{
    const CString text(";1310;;1550;");
    int position = 0;
    std::vector<CString> tokens;
    // The loop tests position, not the token: Tokenize moves it past each token and sets it to -1
    // when no token is left. Leading and doubled semicolons yield no empty tokens.
    for (CString token = text.Tokenize(";", position); position != -1; token = text.Tokenize(";", position))
        tokens.push_back(token);
    EXPECT_EQ(tokens, (std::vector<CString>{"1310", "1550"}));
}

TEST(CStringBuffer, ReleaseBufferTakesTheLengthUpToTheTerminator)
{
    CString text;
    char* buffer = text.GetBuffer(16);
    // GetBuffer(16) gives room for 16 characters and the terminator, hence the 17.
    std::snprintf(buffer, 17, "%s", "abc");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(text.GetLength(), 3);
}

TEST(CStringConversion, Utf16RoundTripKeepsNonAsciiText)
{
    CString text(u"µW 1550 nm ✓");
    EXPECT_EQ(text, "µW 1550 nm ✓");
    EXPECT_EQ(text.toUtf16(), u"µW 1550 nm ✓");
    BSTR bstr = text.AllocSysString();
    EXPECT_EQ(std::u16string(bstr), u"µW 1550 nm ✓");
    // AllocSysString hands out a copy that the caller has to free.
    SysFreeString(bstr);
}

} // namespace
