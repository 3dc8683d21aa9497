#pragma once
// The framework's string: UTF-8 text with the MFC operations. Lengths and positions count bytes,
// as the single-byte original counted characters. Format is printf's, and a CString argument may
// be passed for %s directly.

#include "platform/com/Bstr.h"
#include "platform/framework/AfxTypes.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

class CString {
public:
    CString() = default;
    CString(LPCTSTR text) : m_text(text ? text : "") { }
    CString(LPCTSTR text, int length) : m_text(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0) { }
    CString(char ch, int repeat = 1) : m_text(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) { }
    CString(std::string text) : m_text(std::move(text)) { }
    CString(std::string_view text) : m_text(text) { }
    explicit CString(std::u16string_view text) : m_text(utf16ToUtf8(text)) { }
    explicit CString(LPCWSTR text) : m_text(text ? utf16ToUtf8(text) : std::string()) { }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, char ch) { m_text.at(static_cast<std::size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::u16string toUtf16() const { return utf8ToUtf16(m_text); }
    BSTR AllocSysString() const;

    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.m_text == (b ? b : ""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR other);
    CString& operator+=(char ch);
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, LPCTSTR b) { return a += b; }
    friend CString operator+(LPCTSTR a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, char b) { return a += b; }

    // Out-of-range counts and positions are clamped, as MFC does.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;
    CString Tokenize(LPCTSTR delimiters, int& start) const;

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(LPCTSTR text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    // The number of replacements or removals.
    int Replace(char oldChar, char newChar);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(char ch);
    // The new length.
    int Insert(int index, char ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(LPCTSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(LPCTSTR targets);
    CString& TrimRight();
    CString& TrimRight(LPCTSTR targets);
    // ASCII letters only: the original's code page rules are not reproduced for other characters.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    template <class... Args>
    void Format(LPCTSTR format, const Args&... args)
    {
        m_text = formatText(format, formatArg(args)...);
    }
    template <class... Args>
    void AppendFormat(LPCTSTR format, const Args&... args)
    {
        m_text += formatText(format, formatArg(args)...);
    }
    // The format is the string resource; false, with the string empty, when it is missing.
    template <class... Args>
    bool Format(UINT formatId, const Args&... args)
    {
        CString format;
        if (!format.LoadString(formatId)) {
            Empty();
            return false;
        }
        Format(format.GetString(), args...);
        return true;
    }

    // From the string tables of the resource chain; false, with the string unchanged, when missing.
    bool LoadString(UINT id);

    // Room for at least minLength bytes plus the terminator; ReleaseBuffer takes the length back
    // (-1: up to the first NUL).
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    template <class T>
    static decltype(auto) formatArg(const T& value)
    {
        if constexpr (std::is_same_v<T, CString>)
            return value.GetString();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.c_str();
        else
            return value;
    }
    template <class... Args>
    static std::string formatText(LPCTSTR format, Args... args)
    {
        if (!format)
            return {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        int size = std::snprintf(nullptr, 0, format, args...);
        if (size <= 0)
            return {};
        std::string text(static_cast<std::size_t>(size), '\0');
        std::snprintf(text.data(), text.size() + 1, format, args...);
#pragma GCC diagnostic pop
        return text;
    }

    std::string m_text;
};
