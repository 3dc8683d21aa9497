/*
 * Keeps message texts in a map ordered by code and then language, and turns them into finished
 * messages. A lookup through messageText tries the given table, then the system table, expands the
 * inserts in the pattern it found and strips the final line break. systemErrorText adds a last
 * resort, so it yields a text for every code. A table's shared mutex lets lookups run side by side
 * while add has it alone, and find returns copies, so a result does not depend on the table
 * afterwards.
 */
#include "platform/com/MessageTable.h"

#include <charconv>
#include <cstdio>
#include <mutex>

MessageTable::MessageTable(std::initializer_list<Entry> entries)
{
    // No lock is needed while the table is still being constructed. When a code and language occur
    // twice, the later entry wins.
    for (const Entry& entry : entries)
        m_texts.insert_or_assign({entry.code, entry.language}, std::string(entry.text));
}

void MessageTable::add(DWORD code, std::string_view text, LANGID language)
{
    std::unique_lock lock(m_mutex);
    // Replaces the text already held for this code and language, if there is one.
    m_texts.insert_or_assign({code, language}, std::string(text));
}

std::optional<std::string> MessageTable::find(DWORD code, LANGID language) const
{
    std::shared_lock lock(m_mutex);
    auto exact = m_texts.find({code, language ? language : kLanguageEnglishUs});
    if (exact != m_texts.end())
        return exact->second;
    // A language asked for by number is matched exactly or not at all; only language 0 goes on to
    // the search below.
    if (language != 0)
        return std::nullopt;
    // Keys sort by code first, so this lands on the lowest language number of the code. A code
    // held only in 1031 and 1036 gives the 1031 text. When the code is absent, the iterator stands
    // on a later code or at the end, hence the test that follows.
    auto any = m_texts.lower_bound({code, 0});
    if (any != m_texts.end() && any->first.first == code)
        return any->second;
    return std::nullopt;
}

// The table is built once, on the first call, and the language rules for static locals make that
// hold when several threads arrive together. Callers get a const reference, so they can look up
// but not add.
const MessageTable& MessageTable::system()
{
    // Other Win32 errors are found by their bare code when asked for as HRESULTs of FACILITY_WIN32.
    static const MessageTable table{
        {0x80004001, "Not implemented\r\n"},
        {0x80004002, "No such interface supported\r\n"},
        {0x80004003, "Invalid pointer\r\n"},
        {0x80004004, "Operation aborted\r\n"},
        {0x80004005, "Unspecified error\r\n"},
        {0x8000FFFF, "Catastrophic failure\r\n"},
        {0x80070005, "Access is denied.\r\n"},
        {0x80070006, "The handle is invalid.\r\n"},
        {0x8007000E, "Not enough memory resources are available to complete this operation.\r\n"},
        {0x80070057, "The parameter is incorrect.\r\n"},
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {6, "The handle is invalid.\r\n"},
        {8, "Not enough memory resources are available to process this command.\r\n"},
        {14, "Not enough memory resources are available to complete this operation.\r\n"},
        {29, "The system cannot write to the specified device.\r\n"},
        {30, "The system cannot read from the specified device.\r\n"},
        {80, "The file exists.\r\n"},
        {50, "The request is not supported.\r\n"},
        {87, "The parameter is incorrect.\r\n"},
        {112, "No space left on the device.\r\n"},
        {223, "The file size exceeds the limit allowed and cannot be saved.\r\n"},
        {232, "The pipe is being closed.\r\n"},
        {233, "No process is on the other end of the pipe.\r\n"},
        {1921, "The name of the file cannot be resolved by the system.\r\n"},
        {122, "The data area passed to a system call is too small.\r\n"},
        {126, "The specified module could not be found.\r\n"},
        {127, "The specified procedure could not be found.\r\n"},
        {1392, "The file or directory is corrupted and unreadable.\r\n"},
        {0x800401F0, "CoInitialize has not been called.\r\n"},
        {0x800401F3, "Invalid class string\r\n"},
        {0x800401F8, "DLL for class not found\r\n"},
        {0x800401F9, "Error in the DLL\r\n"},
        {0x800401FD, "Object is not connected to server\r\n"},
        {0x80040007, "Uninitialized object\r\n"},
        {0x80040110, "Class does not support aggregation (or class object is remote)\r\n"},
        {0x80040111, "ClassFactory cannot supply requested class\r\n"},
        {0x80040150, "Could not read key from registry\r\n"},
        {0x80040151, "Could not write key to registry\r\n"},
        {0x80040154, "Class not registered\r\n"},
        {0x80040155, "Interface not registered\r\n"},
        {0x80030001, "Unable to perform requested operation.\r\n"},
        {0x80030002, "%1 could not be found.\r\n"},
        {0x80030003, "The path %1 could not be found.\r\n"},
        {0x80030005, "Access Denied.\r\n"},
        {0x80030008, "There is insufficient memory available to complete operation.\r\n"},
        {0x80030009, "Invalid pointer error.\r\n"},
        {0x80030019, "An error occurred during a seek operation.\r\n"},
        {0x8003001D, "A disk error occurred during a write operation.\r\n"},
        {0x8003001E, "A disk error occurred during a read operation.\r\n"},
        {0x80030050, "%1 already exists.\r\n"},
        {0x80030057, "Invalid parameter error.\r\n"},
        // In the words of a full disk (112), which the same full device gives through other calls.
        {0x80030070, "No space left on the device.\r\n"},
        {0x800300FF, "Invalid flag error.\r\n"},
        {0x80020001, "Unknown interface.\r\n"},
        {0x80020003, "Member not found.\r\n"},
        {0x80020004, "Parameter not found.\r\n"},
        {0x80020005, "Type mismatch.\r\n"},
        {0x80020006, "Unknown name.\r\n"},
        {0x80020007, "No named arguments.\r\n"},
        {0x80020008, "Bad variable type.\r\n"},
        {0x80020009, "Exception occurred.\r\n"},
        {0x8002000A, "Out of present range.\r\n"},
        {0x8002000B, "Invalid index.\r\n"},
        {0x8002000C, "Unknown language.\r\n"},
        {0x8002000D, "Memory is locked.\r\n"},
        {0x8002000E, "Invalid number of parameters.\r\n"},
        {0x8002000F, "Parameter not optional.\r\n"},
        {0x8002801D, "Library not registered.\r\n"},
        {0x8002802B, "Element not found.\r\n"},
        {0x80029C4A, "Error loading type library/DLL.\r\n"},
    };
    return table;
}

namespace {

// Upper limit in bytes for one formatted string insert. It bounds the allocation that a width can
// ask for: "70000s" is refused and stays in the message as written.
constexpr int kLongestInsert = 1 << 16;

// Must not be called with a string insert, for which std::get throws; formatInsert rules strings
// out first. An int keeps its bits, so -1 becomes 0xFFFFFFFF.
std::uint32_t asUnsigned(const MessageInsert& insert)
{
    if (const int* value = std::get_if<int>(&insert))
        return static_cast<std::uint32_t>(*value);
    return std::get<unsigned>(insert);
}

// Applies one printf conversion ("d", "08x", "-10s" ...) to an insert; nothing when it does not fit.
std::optional<std::string> formatInsert(std::string_view spec, const MessageInsert& insert)
{
    if (spec.empty())
        return std::nullopt;
    std::string flags;
    // The last character is the conversion and everything before it is flags, width or precision.
    // For "08lx" the l is dropped, the format becomes "%08x", and 255 prints as 000000ff.
    for (char c : spec.substr(0, spec.size() - 1)) {
        // Length modifiers change nothing: every numeric insert is a 32-bit value.
        if (c == 'l' || c == 'h' || c == 'w')
            continue;
        // The text goes into a printf format, so other characters are refused. A '*', for one,
        // would make snprintf read a width argument that is not passed.
        if (std::string_view("-+ #0123456789.").find(c) == std::string_view::npos)
            return std::nullopt;
        flags.push_back(c);
    }
    char conversion = spec.back();
    std::string format = "%" + flags;
    char buffer[512];
    int length = -1;
    switch (conversion) {
    case 'd':
    case 'i':
        if (std::holds_alternative<std::string>(insert))
            return std::nullopt;
        format += 'd';
        // An unsigned insert is read as signed here, so 4294967295 prints as -1.
        length = std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<std::int32_t>(asUnsigned(insert)));
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
    case 'c':
        if (std::holds_alternative<std::string>(insert))
            return std::nullopt;
        format += conversion;
        // The character conversion takes an int argument and the others an unsigned one, so the
        // two calls differ only in the cast.
        length = conversion == 'c' ? std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<int>(asUnsigned(insert)))
                                   : std::snprintf(buffer, sizeof buffer, format.c_str(), asUnsigned(insert));
        break;
    case 's':
    case 'S': {
        const std::string* text = std::get_if<std::string>(&insert);
        if (!text)
            return std::nullopt;
        format += 's';
        // The first call only measures, since a string insert may exceed the fixed buffer. The
        // result gets one byte more for the terminator, which is removed after printing. "-10s"
        // with "abc" needs 10 bytes, allocates 11 and returns abc followed by seven spaces.
        int needed = std::snprintf(nullptr, 0, format.c_str(), text->c_str());
        if (needed < 0 || needed > kLongestInsert)
            return std::nullopt;
        std::string result(static_cast<size_t>(needed) + 1, '\0');
        std::snprintf(result.data(), result.size(), format.c_str(), text->c_str());
        result.pop_back();
        return result;
    }
    default:
        return std::nullopt;
    }
    // snprintf returns the length it wanted, so a value at or above the buffer size means the
    // output was cut. "600d" ends here and gives nothing.
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer)
        return std::nullopt;
    // The length is passed along because a 'c' conversion of zero yields a NUL byte that belongs
    // to the result.
    return std::string(buffer, static_cast<size_t>(length));
}

// Used when the pattern gives no format. Integers come out in decimal by their own signedness, so
// int -1 gives -1 and unsigned 0xFFFFFFFF gives 4294967295.
std::string plainInsert(const MessageInsert& insert)
{
    if (const std::string* text = std::get_if<std::string>(&insert))
        return *text;
    if (const int* value = std::get_if<int>(&insert))
        return std::to_string(*value);
    return std::to_string(std::get<unsigned>(insert));
}

} // namespace

// Makes one pass from left to right. Inserted text is appended to the output and not scanned
// again, so a percent sign inside an insert stays as it is.
std::string formatMessage(std::string_view pattern, MessageInserts inserts)
{
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        // A percent sign at the very end is copied like ordinary text, which also guarantees that
        // the next character exists below.
        if (c != '%' || i + 1 == pattern.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        char next = pattern[i + 1];
        switch (next) {
        case '0':
            // Whatever follows %0 in the pattern is dropped.
            return out;
        case 'n':
            out += "\r\n";
            i += 2;
            // Here and in the cases below, continue goes on with the while loop, past the insert
            // handling after the switch.
            continue;
        case 'r':
            out += '\r';
            i += 2;
            continue;
        case 't':
            out += '\t';
            i += 2;
            continue;
        case 'b':
        case ' ':
            out += ' ';
            i += 2;
            continue;
        case '%':
        case '.':
        case '!':
            out += next;
            i += 2;
            continue;
        default:
            break;
        }
        // Only the percent sign is copied for an unknown escape; the next round handles the
        // character after it, so "%x" comes out unchanged.
        if (next < '1' || next > '9') {
            out.push_back(c);
            ++i;
            continue;
        }
        // At most two digits belong to the number: "%100" is insert 10 followed by a plain 0.
        size_t end = i + 2;
        if (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
            ++end;
        unsigned number = 0;
        // The range holds one or two digits and starts with 1 to 9, so the number is 1 to 99 and
        // subtracting one for the index cannot wrap.
        std::from_chars(pattern.data() + i + 1, pattern.data() + end, number);
        std::optional<std::string_view> spec;
        if (end < pattern.size() && pattern[end] == '!') {
            size_t close = pattern.find('!', end + 1);
            // Without a closing '!' the opening one is ordinary text: "%1!d" with the insert 5
            // gives "5!d".
            if (close != std::string_view::npos) {
                spec = pattern.substr(end + 1, close - end - 1);
                end = close + 1;
            }
        }
        std::optional<std::string> text;
        if (number <= inserts.size())
            text = spec ? formatInsert(*spec, inserts[number - 1]) : plainInsert(inserts[number - 1]);
        // The text stays empty when the number is too high or the format was refused; then the
        // whole placeholder, format included, is copied. "%3!d!" with two inserts stays "%3!d!".
        out += text ? *text : std::string(pattern.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string withoutTrailingLineBreak(std::string text)
{
    // Removes one line break at most. A CR with no LF after it is kept.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    return text;
}

namespace {

std::optional<std::string> systemText(HRESULT code)
{
    const MessageTable& table = MessageTable::system();
    // The full code goes first, so a code such as 0x8007000E finds its own entry before the bare
    // Win32 error is tried.
    if (auto text = table.find(static_cast<DWORD>(code)))
        return text;
    // 0x80070002 has no entry of its own, but its facility is Win32 and it is a failure, so its
    // low 16 bits, 2, find "The system cannot find the file specified."
    if (HRESULT_FACILITY(code) == FACILITY_WIN32 && FAILED(code))
        return table.find(HRESULT_CODE(code));
    return std::nullopt;
}

} // namespace

std::optional<std::string> messageText(const MessageTable* table, HRESULT code, MessageInserts inserts)
{
    std::optional<std::string> pattern;
    // The given table comes first, so its text wins over the system's for the same code. The
    // lookup uses language 0 and therefore accepts any language the table has.
    if (table)
        pattern = table->find(static_cast<DWORD>(code));
    if (!pattern)
        pattern = systemText(code);
    if (!pattern)
        return std::nullopt;
    // The line break is stripped after formatting, so one that came from %n or from the end of an
    // insert goes as well.
    return withoutTrailingLineBreak(formatMessage(*pattern, inserts));
}

std::string applicationErrorText(HRESULT code)
{
    const MessageInsert insert = static_cast<unsigned>(code);
    // The span points at the local insert, which outlives the call. For 5 the result ends in
    // 00000005.
    return formatMessage("Application error.  Code: %1!08x!", {&insert, 1});
}

std::string systemErrorText(HRESULT code)
{
    // No inserts are passed, so a system text with a placeholder keeps it: 0x80030002 gives "%1
    // could not be found."
    if (auto text = messageText(nullptr, code))
        return *text;
    return applicationErrorText(code);
}
