/*
 * Checks how message patterns become text and where those patterns are looked up. One group of
 * cases drives the formatting functions directly with patterns and inserts; the others go through
 * message tables by code and language. messageText joins both halves: it takes the pattern for an
 * HRESULT from the server's table or else from the system's, fills in the inserts and drops the
 * final line break. Formatting alone keeps a line break that belongs to the pattern, so the two
 * steps are tested apart.
 */
#include "platform/com/MessageTable.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FormatMessage, ExpandsInsertsAndEscapes)
{
    struct Case {
        const char* pattern;
        // Patterns number inserts from 1 while the vector starts at 0, so %1 takes the first
        // element. Rows mix signed, unsigned and string inserts.
        std::vector<MessageInsert> inserts;
        const char* expected;
        const char* why;
    };
    // The format decides how an insert's bits are read, not the insert's own type: 0xFFFFFFF9
    // under d is 2^32 - 7 and prints as -7, while -1 under u prints as 4294967295. A part that
    // cannot be carried out stays in the result as written, so a wrong pattern still gives
    // readable text instead of a failure.
    const Case cases[] = {
        {"The given stream version (%1!d!) is invalid.%0", {7}, "The given stream version (7) is invalid.", "%0 ends the text"},
        {"version (%1!d!)", {-7}, "version (-7)", "negative decimal"},
        {"%1!d!", {0xFFFFFFF9u}, "-7", "an unsigned insert read as signed"},
        {"%1!u!", {-1}, "4294967295", "a negative insert read as unsigned"},
        {"Code: %1!08x!", {static_cast<int>(0x8000FFFF)}, "Code: 8000ffff", "negative code as eight hex digits"},
        {"Code: %1!08x!", {0x2A}, "Code: 0000002a", "leading zeros"},
        {"%1!X!", {255}, "FF", "upper-case hex"},
        {"%1!x!", {-1}, "ffffffff", "32-bit hex of a negative value"},
        {"%1!5d!|%1!-5d!|", {42}, "   42|42   |", "width and alignment"},
        {"%1!s! and %2", {std::string("file.trc"), std::string("more")}, "file.trc and more", "string inserts"},
        {"%2 before %1", {1, 2}, "2 before 1", "inserts in any order, plain numbers in decimal"},
        {"%10!d!", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10", "two-digit insert numbers"},
        {"a%nb", {}, "a\r\nb", "%n is a line break"},
        {"100%% sure%. %!", {}, "100% sure. !", "escaped characters"},
        {"line\r\n", {}, "line\r\n", "the table's own line break is kept by formatting"},
        {"%3 missing", {1}, "%3 missing", "an insert that was not given stays as written"},
        {"%1!d!", {std::string("x")}, "%1!d!", "a format that does not fit the insert stays as written"},
        {"%1!*d!", {5}, "%1!*d!", "an unsupported format stays as written"},
        {"50%", {}, "50%", "a lone percent at the end"},
        {"%q", {}, "%q", "an unknown escape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMessage(c.pattern, c.inserts), c.expected) << c.why;
}

// A break is CR LF or a lone LF; a lone CR counts as text. Where a text ends with two breaks, the
// first one stays.
TEST(FormatMessage, RemovesOnlyOneTrailingLineBreak)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Invalid pointer\r\n", "Invalid pointer"},
        {"text\n", "text"},
        {"text\r", "text\r"},
        {"text\r\n\r\n", "text\r\n"},
        {"", ""},
        {"\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutTrailingLineBreak(c.text), c.expected) << c.text;
}

TEST(MessageTable, ServerTableComesBeforeTheSystemTable)
{
    // The third entry uses the value of E_POINTER, so it competes with a system text. The last one
    // exists only under language 1031 and is reached through the fallback.
    const MessageTable server{
        {0xC0040400, "The given stream format is invalid.%0"},
        {0xC0040401, "The given stream version (%1!d!) is invalid.%0"},
        {0x80004003, "Server's own pointer text\r\n"},
        {0xC0040402, "Nur deutsch\r\n", 1031},
    };
    // A named object, because the loop passes its address with a length of 1. The same insert goes
    // to every row, and patterns without a placeholder ignore it.
    const MessageInsert seven = 7;
    struct Case {
        const MessageTable* table;
        HRESULT code;
        // An empty optional keeps "no table knows this code" apart from a message that is merely
        // empty.
        std::optional<std::string> expected;
        const char* why;
    };
    const Case cases[] = {
        {&server, hresultOf(0xC0040400), "The given stream format is invalid.", "server text"},
        {&server, hresultOf(0xC0040401), "The given stream version (7) is invalid.", "server text with insert"},
        {&server, E_POINTER, "Server's own pointer text", "the server's table wins"},
        {&server, E_INVALIDARG, "The parameter is incorrect.", "system text, line break removed"},
        {nullptr, E_UNEXPECTED, "Catastrophic failure", "no server table"},
        {nullptr, E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation.",
            "system text"},
        {nullptr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.",
            "a Win32 error as HRESULT"},
        {nullptr, E_ACCESSDENIED, "Access is denied.", "a standard code of FACILITY_WIN32"},
        {nullptr, HRESULT_FROM_WIN32(ERROR_DISK_FULL), "No space left on the device.",
            "a full disk, as a user can act on it"},
        {nullptr, STG_E_MEDIUMFULL, "No space left on the device.", "a stream's full disk, in the same words"},
        {nullptr, HRESULT_FROM_WIN32(1392), "The file or directory is corrupted and unreadable.",
            "a damaged file (a GN Nettest file's reader answers it), not an application error code"},
        {&server, hresultOf(0xC0040402), "Nur deutsch", "language 0 falls back to any language"},
        {&server, hresultOf(0x80041234), std::nullopt, "known to no table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageText(c.table, c.code, {&seven, 1}), c.expected) << c.why;
}

TEST(MessageTable, SystemTextsEndWithCrLf)
{
    for (HRESULT code : {E_POINTER, E_INVALIDARG, E_UNEXPECTED, E_FAIL, E_NOINTERFACE, E_NOTIMPL,
             CLASS_E_NOAGGREGATION, CLASS_E_CLASSNOTAVAILABLE, REGDB_E_CLASSNOTREG, CO_E_CLASSSTRING, DISP_E_MEMBERNOTFOUND,
             DISP_E_TYPEMISMATCH, STG_E_INVALIDFUNCTION, STG_E_MEDIUMFULL}) {
        // The table is keyed by the unsigned code. The cast keeps the bit pattern: E_FAIL is
        // -2147467259 as an HRESULT and 0x80004005 as a DWORD.
        auto text = MessageTable::system().find(static_cast<DWORD>(code));
        // Stops here when a code has no entry, since the next line dereferences the optional.
        ASSERT_TRUE(text) << std::hex << code;
        EXPECT_TRUE(text->ends_with("\r\n")) << *text;
    }
}

TEST(MessageTable, LanguagesAreKeptApart)
{
    // The first text is added without a language and found the same way. A search that names a
    // language without an entry, 1036 here, gets nothing rather than a text in some other
    // language.
    MessageTable table;
    table.add(1, "one");
    table.add(1, "eins", 1031);
    EXPECT_EQ(table.find(1), "one");
    EXPECT_EQ(table.find(1, 1031), "eins");
    EXPECT_EQ(table.find(1, 1036), std::nullopt);
}

TEST(MessageTable, ApplicationErrorTextHasEightLowerCaseHexDigits)
{
    EXPECT_EQ(applicationErrorText(hresultOf(0x8004ABCD)), "Application error.  Code: 8004abcd");
    EXPECT_EQ(applicationErrorText(0x1F), "Application error.  Code: 0000001f");
    // systemErrorText prefers a system text and uses the generic sentence with the code only where
    // there is none.
    EXPECT_EQ(systemErrorText(hresultOf(0x8004ABCD)), "Application error.  Code: 8004abcd");
    EXPECT_EQ(systemErrorText(E_FAIL), "Unspecified error");
}
