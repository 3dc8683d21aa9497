#pragma once
// Message tables: the texts of status codes per language, a server's own and the system's, and
// FormatMessage-style formatting of their inserts. Texts are UTF-8.

#include "platform/com/Types.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

using LANGID = WORD;
inline constexpr LANGID kLanguageEnglishUs = 1033;

// An insert value: %1!d! and %1!x! read the integers as 32-bit values, %1 and %1!s! the string.
using MessageInsert = std::variant<int, unsigned, std::string>;
using MessageInserts = std::span<const MessageInsert>;

class MessageTable {
public:
    struct Entry {
        DWORD code;
        std::string_view text;
        LANGID language = kLanguageEnglishUs;
    };

    MessageTable() = default;
    MessageTable(std::initializer_list<Entry> entries);
    MessageTable(const MessageTable&) = delete;
    MessageTable& operator=(const MessageTable&) = delete;

    void add(DWORD code, std::string_view text, LANGID language = kLanguageEnglishUs);
    // Language 0 means US English when the table has it, else any language that has the code.
    std::optional<std::string> find(DWORD code, LANGID language = 0) const;

    // The standard texts of the standard codes; each ends with CR LF, as the system's texts do.
    static const MessageTable& system();

private:
    mutable std::shared_mutex m_mutex;
    std::map<std::pair<DWORD, LANGID>, std::string> m_texts;
};

// Expands %1 .. %99 (with an optional printf format between '!': %1!d!, %1!08x!, %2!s!), %0 (ends the
// text, no line break after it), %n (CR LF), %r, %t, %b (space), %% %. %! and "% ". An insert
// number beyond the inserts given, or a format that cannot be applied, is left as written.
std::string formatMessage(std::string_view pattern, MessageInserts inserts = {});

// Removes a trailing LF and a CR before it.
std::string withoutTrailingLineBreak(std::string text);

// The formatted text of a code from the server's table (may be null), else from the system
// table, without the trailing line break; nothing when neither table has the code.
std::optional<std::string> messageText(const MessageTable* table, HRESULT code, MessageInserts inserts = {});

// "Application error.  Code: " and the code in eight lower-case hexadecimal digits.
std::string applicationErrorText(HRESULT code);

// The system's text for a code, else the application error text; no trailing line break.
std::string systemErrorText(HRESULT code);
